// Failures of the Novelk engine: an EngineError of the kit (common/core)
// with Novelk's codes and messages, built where the failure happens; the
// command that started the work catches it and shows Message(). An Esc press
// ends the work with EscAbort, which shows nothing.
#pragma once
#include "common/core/EngineError.h"
#include "common/kernels/FiniteValues.h"

#include <string>

namespace novelk {

enum class ErrorCode : int {
    // Memory, file and syntax failures: the kit's codes and texts.
    None = common::kErrorNone,
    Memory = common::kErrorMemory,
    FileOpen = common::kErrorFileOpen,
    Syntax = common::kErrorSyntax,
    SeparatedZones = 4,       // "BC (colour %d) occurs in separated zones." + location
    DifferentBcTypes = 5,     // "BC (colour %d) touches other BC of different type." + location
    Bitmap = 6,               // "Bitmap creation failed.\nBitmap size too large."
    TransmatBesideVoid = 7,   // "TRANSMAT (colour %d) bordering void space.\n" + location
    TooManyGridIntervals = 8, // an axis would need more than 65535 cells
    GridLength = 9,           // a grid interval without a finite positive length
    // A value beyond single precision stopped the calculation.
    NotFiniteAssembly = 10, // in the equations of a cycle
    NotFiniteSolve = 11,    // in the temperatures the solver gave (or its start)
    NotFiniteResults = 12,  // in the heat flows or heat-flux densities
    TooManyBlocks = 13,     // an inserted file would take the model past 65535 blocks
    NoBoundary = 14,        // nothing fixes a temperature: the steady temperatures are not determined
    HeatWithoutWayOut = 15, // heat put where nothing leads it to a known temperature
    // A file opened for writing that could not be written whole, with the
    // kit's message and reason.
    FileWrite = common::kErrorFileWrite,
};

// The grid point a model-check message names, and whether the axes are named
// R, C, L (else X, Y, Z).
struct ErrorLocation {
    int i = 0, j = 0, k = 0;
    bool rcl = false;
};

using common::EscAbort;

class EngineError : public common::ProgramError<EngineError> {
  public:
    explicit EngineError(const common::EngineError& e) : ProgramError(e) {}

    // Codes 4, 5 and 7, with the colour and the grid point they name.
    static EngineError ModelCheck(ErrorCode code, int colour, ErrorLocation where);
    static EngineError Bitmap();
    static EngineError TooManyGridIntervals();
    static EngineError TooManyBlocks();
    // Code 9: the interval of the grid without a finite positive length,
    // named as the model shows its axes (kernels::GridLengthText).
    static EngineError GridLength(const kernels::GridLengthFault& fault, bool rcl);
    // Codes 10 to 12: the cycle of the calculation that stopped.
    static EngineError NotFinite(ErrorCode code, int cycle);
    // Code 14: a part of the model that nothing of known temperature
    // reaches, named by a colour of that part
    // (kernels::UndeterminedTemperaturesText).
    static EngineError NoBoundary(int colour);
    // Code 15: heat put into a part of the model that nothing of known
    // temperature reaches, named by a colour of that part
    // (kernels::HeatWithoutWayOutText); or, where no cell touches the grid
    // point a node BC puts its power on (colour -1), by that point.
    static EngineError HeatWithoutWayOut(int colour, ErrorLocation where = {});

    ErrorCode Code() const { return static_cast<ErrorCode>(CodeValue()); }
    ErrorLocation Where() const { return {Context().i, Context().j, Context().k, Context().rcl}; }
};

} // namespace novelk
