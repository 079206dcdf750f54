// Gelmar's message table and the errors built from it.
#include "gelmar/model/store/Errors.h"

#include "common/kernels/FiniteValues.h"
#include "common/kernels/KnownTemperature.h"
#include "common/kernels/SystemGroups.h"

#include <cstdio>
#include <utility>

namespace gelmar {

namespace {

// This lets enum codes key the message table and the kit's integer code.
constexpr int Int(ErrorCode code)
{
    return static_cast<int>(code);
}

// The program's codes; the cavity checks add the line that names their cell
// (LocationLine).
constexpr common::ErrorMessage kMessages[] = {
    {Int(ErrorCode::SeparatedZones), "BC (colour %d) occurs in separated zones."},
    {Int(ErrorCode::DifferentBcTypes), "BC (colour %d) touches other BC of different type."},
    {Int(ErrorCode::Bitmap), "Bitmap creation failed.\nBitmap size too large."},
    {Int(ErrorCode::VentilationFlow), "Syntax error in ventilation flow %d"},
    {Int(ErrorCode::VentilationNetwork), "Error in ventilation system"},
    {Int(ErrorCode::SolarFunctions), "Solar radiation function (G01 or D01) not present"},
    {Int(ErrorCode::SolarContact), "EQUIMAT (colour %d) touches solar zone (colour %d)"},
    {Int(ErrorCode::Control), "Error in control no. %d"},
    {Int(ErrorCode::TransmatBesideVoid), "TRANSMAT (colour %d) bordering void space.\n"},
    {Int(ErrorCode::NotFiniteAssembly), "The calculation stopped in time step %d:\nthe equations of the step hold "
                                        "a value that is not a finite number."},
    {Int(ErrorCode::NotFiniteSolve),
     "The calculation stopped in time step %d:\nthe solver gave a temperature that is not a finite number."},
    {Int(ErrorCode::NotFiniteResults),
     "The calculation stopped in time step %d:\nits temperatures, heat flows or solar "
     "fluxes are not finite numbers."},
};

template <typename... Values> std::string Format(ErrorCode code, Values... values)
{
    // The code's printf-style text is looked up in kMessages and filled with the values; codes
    // that have no entry here build their text through the kernels' text functions instead.
    return common::FormatError(kMessages, Int(code), values...);
}

EngineError Make(ErrorCode code, common::ErrorContext context, std::string message)
{
    return EngineError(common::EngineError(Int(code), std::move(context), std::move(message)));
}

// "See X=.., Y=.., Z=.." or, while the model is shown with rows, columns and
// layers, "See R=.., C=.., L=.." (grid line i is node 2i+1, layers counted
// from the top).
std::string LocationLine(const ErrorCell& c)
{
    char text[96];
    // In rows/columns/layers mode the indices become node numbers, with layers counted from the
    // top: with 10 layers, cell (2, 0, 3) reads R=5, C=1, L=15, since 2*(10-3)+1 = 15.
    if (c.rcl)
        std::snprintf(text, sizeof text, "See R=%lld, C=%lld, L=%lld.", 2LL * c.i + 1, 2LL * c.j + 1,
                      2LL * (static_cast<long long>(c.layers) - c.k) + 1);
    else
        std::snprintf(text, sizeof text, "See X=%d, Y=%d, Z=%d.", c.i, c.j, c.k);
    return text;
}

common::ErrorContext ItemContext(int item)
{
    common::ErrorContext context;
    context.item = item;
    return context;
}

} // namespace

EngineError EngineError::CavityFault(ErrorCode code, int colour, ErrorCell cell)
{
    // The colour and cell also go into the context, so Cell() can give them back to the windows
    // apart from the text.
    common::ErrorContext context = common::CellContext(colour, cell.i, cell.j, cell.k, cell.rcl, cell.layers);
    std::string first = Format(code, colour);
    // The first line is made to end in a newline so the location sits on its own line; the
    // TransmatBesideVoid text already ends in '\n' and gets no second one.
    if (first.empty() || first.back() != '\n')
        first += '\n';
    return Make(code, std::move(context), first + LocationLine(cell));
}

EngineError EngineError::Bitmap()
{
    return Make(ErrorCode::Bitmap, {}, Format(ErrorCode::Bitmap));
}

EngineError EngineError::VentilationFlow(int flow)
{
    return Make(ErrorCode::VentilationFlow, ItemContext(flow), Format(ErrorCode::VentilationFlow, flow));
}

EngineError EngineError::VentilationNetwork()
{
    return Make(ErrorCode::VentilationNetwork, {}, Format(ErrorCode::VentilationNetwork));
}

EngineError EngineError::SolarFunctions()
{
    return Make(ErrorCode::SolarFunctions, {}, Format(ErrorCode::SolarFunctions));
}

EngineError EngineError::SolarContact(int cavityColour, int solarColour)
{
    // The item holds the solar colour, and both colours are kept in the context in the same order
    // as the message names them.
    common::ErrorContext context = ItemContext(solarColour);
    context.colour = cavityColour;
    context.colour2 = solarColour;
    return Make(ErrorCode::SolarContact, std::move(context),
                Format(ErrorCode::SolarContact, cavityColour, solarColour));
}

EngineError EngineError::Control(int control)
{
    // The context keeps the 0-based number while the message shows it 1-based: control 0 reads
    // "Error in control no. 1".
    return Make(ErrorCode::Control, ItemContext(control), Format(ErrorCode::Control, control + 1));
}

EngineError EngineError::GridLength(const kernels::GridLengthFault& fault, bool rcl)
{
    // The interval, axis and display mode go into the context, so the context agrees with the text
    // that GridLengthText builds from the same fault.
    common::ErrorContext context = ItemContext(fault.interval);
    context.axis = fault.axis;
    context.rcl = rcl;
    return Make(ErrorCode::GridLength, std::move(context), kernels::GridLengthText(fault, rcl));
}

EngineError EngineError::NotFinite(ErrorCode code, int step)
{
    // The step is stored both as the item and as the context's step, so Item() and the step field
    // give the same number.
    common::ErrorContext context = ItemContext(step);
    context.step = step;
    return Make(code, std::move(context), Format(code, step));
}

namespace {

// What could fix a temperature of a Gelmar model beside its surfaces.
constexpr const char* kFixers = "node BC, border-face BC, material BC or ventilation flow of air of known temperature";

common::ErrorContext ColourContext(int colour)
{
    common::ErrorContext context;
    context.colour = colour;
    return context;
}

} // namespace

EngineError EngineError::NoBoundary(int colour)
{
    // The text comes from the shared kernel text, with "cell" and kFixers as Gelmar's own words
    // for the model's parts and for what fixes a temperature.
    return Make(ErrorCode::NoBoundary, ColourContext(colour),
                kernels::UndeterminedTemperaturesText(colour, "cell", kFixers));
}

EngineError EngineError::HeatWithoutWayOut(int colour)
{
    return Make(ErrorCode::HeatWithoutWayOut, ColourContext(colour),
                kernels::HeatWithoutWayOutText(colour, "cell", kFixers));
}

EngineError EngineError::SystemRefusal(kernels::SystemFault fault, int colour)
{
    // Every fault other than HeatWithoutWayOut is reported as NoBoundary.
    return fault == kernels::SystemFault::HeatWithoutWayOut ? HeatWithoutWayOut(colour) : NoBoundary(colour);
}

} // namespace gelmar
