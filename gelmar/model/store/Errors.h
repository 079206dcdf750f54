// Failures of the Gelmar engine: an EngineError of the kit (common/core) with
// Gelmar's codes and messages, holding the values its message names (the
// file and line, the colour and cell, the flow or control), built where the
// failure happens; the command that started the work shows Message(). An Esc
// press ends the work with EscAbort, which shows nothing.
//
// The process-wide error code (common/core/ErrorCode.h) is only the windows'
// view of the last failure: the commands that show a message may set and
// reset it, the engine's work never reads it.
#pragma once
#include "common/core/EngineError.h"
#include "common/core/WorkOutcome.h"

#include <string>

namespace kernels {
struct GridLengthFault;
enum class SystemFault;
}

namespace gelmar {

using common::EscAbort;

enum class ErrorCode : int {
    // The codes every program shares, with the kit's messages.
    None = common::kErrorNone,
    Memory = common::kErrorMemory,
    FileOpen = common::kErrorFileOpen,
    Syntax = common::kErrorSyntax,
    SeparatedZones = 4,      // a BC colour in two separated cavities
    DifferentBcTypes = 5,    // a cavity touching a BC of another type
    Bitmap = 6,              // a picture's bitmap could not be created
    VentilationFlow = 7,     // a ventilation flow between colours that cannot carry it
    VentilationNetwork = 8,  // the ventilation network is singular
    SolarFunctions = 9,      // "G01" or "D01" missing in a solar model
    SolarContact = 10,       // an EQUIMAT colour touching a solar zone
    Control = 11,            // a control that cannot work
    TransmatBesideVoid = 12, // a transparent material beside void space
    GridLength = 13,         // a grid interval without a finite positive length
    NotFiniteAssembly = 14,  // the assembled equations hold a value that is not finite
    NotFiniteSolve = 15,     // the solver gave a temperature that is not finite
    NotFiniteResults = 16,   // the step's colour results or solar fluxes are not finite
    NoBoundary = 17,         // nothing fixes the temperatures of a part of the system a run solves
    HeatWithoutWayOut = 18,  // heat put into a part of that system that nothing leads it out of
    // A file opened for writing that could not be written whole, with the
    // kit's message and reason.
    FileWrite = common::kErrorFileWrite,
};

// The grid cell a model-check message names, and how the model shows its
// axes: X, Y, Z line indices, or (rcl set) rows, columns and layers of a
// model of `layers` cells along z.
struct ErrorCell {
    int i = 0, j = 0, k = 0;
    bool rcl = false;
    int layers = 0;
};

class EngineError : public common::ProgramError<EngineError> {
  public:
    explicit EngineError(const common::EngineError& e) : ProgramError(e) {}

    // Codes 4, 5 and 12: the cavity colour and the cell where the check found it.
    static EngineError CavityFault(ErrorCode code, int colour, ErrorCell cell);
    static EngineError Bitmap();
    // Flow: 1-based number of the first bad ventilation flow.
    static EngineError VentilationFlow(int flow);
    static EngineError VentilationNetwork();
    static EngineError SolarFunctions();
    static EngineError SolarContact(int cavityColour, int solarColour);
    // Control: 0-based number of the failing control.
    static EngineError Control(int control);
    // Code 13: the interval of the grid without a finite positive length,
    // named as the model shows its axes (kernels::GridLengthText).
    static EngineError GridLength(const kernels::GridLengthFault& fault, bool rcl);
    // Codes 14, 15 and 16: the step (counter) of the run that stopped.
    static EngineError NotFinite(ErrorCode code, int step);
    // Code 17: a run a part of which nothing of known temperature reaches,
    // named by a colour of that part (kernels::UndeterminedTemperaturesText).
    static EngineError NoBoundary(int colour);
    // Code 18: heat put into a part of a run that nothing of known
    // temperature reaches, or onto a node that no term couples, named by a
    // colour of that part (kernels::HeatWithoutWayOutText).
    static EngineError HeatWithoutWayOut(int colour);
    // The one of the two that a refused system's fault says
    // (kernels::SystemFault: HeatWithoutWayOut, else NoKnownTemperature).
    static EngineError SystemRefusal(kernels::SystemFault fault, int colour);

    ErrorCode Code() const { return static_cast<ErrorCode>(CodeValue()); }
    ErrorCell Cell() const
    {
        const common::ErrorContext& c = Context();
        return {c.i, c.j, c.k, c.rcl, c.layers};
    }
    // The flow (1-based), control (0-based), solar colour, grid interval
    // (1-based) or step the message names.
    int Item() const { return Context().item; }
};

// How a piece of work ended, and the guard that runs it.
using WorkOutcome = common::WorkOutcome<EngineError>;
using common::CalcResult;

template <typename Work> WorkOutcome RunGuarded(Work&& work)
{
    return common::RunGuarded<EngineError>(std::forward<Work>(work));
}

// The code of the error an outcome holds; None when it holds none.
inline ErrorCode CodeOf(const WorkOutcome& outcome)
{
    return outcome.error ? outcome.error->Code() : ErrorCode::None;
}

} // namespace gelmar
