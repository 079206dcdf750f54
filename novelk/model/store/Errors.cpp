// Novelk's message table and the errors built from it.
#include "novelk/model/store/Errors.h"

#include "common/kernels/ArrangeBlocks.h"
#include "common/kernels/FiniteValues.h"
#include "common/kernels/KnownTemperature.h"

#include <string>

namespace novelk {

namespace {

// Each entry pairs a code with its text, which common::FormatError looks up by the code value. The
// model-check texts take the colour for their %d.
constexpr common::ErrorMessage kMessages[] = {
    {static_cast<int>(ErrorCode::SeparatedZones), "BC (colour %d) occurs in separated zones.\n"},
    {static_cast<int>(ErrorCode::DifferentBcTypes), "BC (colour %d) touches other BC of different type.\n"},
    {static_cast<int>(ErrorCode::Bitmap), "Bitmap creation failed.\nBitmap size too large."},
    {static_cast<int>(ErrorCode::TransmatBesideVoid), "TRANSMAT (colour %d) bordering void space.\n"},
    {static_cast<int>(ErrorCode::TooManyGridIntervals),
     "Too many grid intervals: an axis holds at most 65535 intervals."},
    {static_cast<int>(ErrorCode::TooManyBlocks), kernels::kArrangeTooManyBlocksText},
    {static_cast<int>(ErrorCode::NotFiniteAssembly), kernels::kMsgNotFiniteAssembly},
    {static_cast<int>(ErrorCode::NotFiniteSolve), kernels::kMsgNotFiniteSolve},
    {static_cast<int>(ErrorCode::NotFiniteResults), kernels::kMsgNotFiniteResults},
};

// Every builder goes through here, so each novelk EngineError wraps a kit error with the numeric
// code, its context and the finished text.
EngineError Make(ErrorCode code, common::ErrorContext context, std::string message)
{
    return EngineError(common::EngineError(static_cast<int>(code), std::move(context), std::move(message)));
}

// Names the axes by the model's convention. For example, i=3, j=4, k=5 with rcl set gives "See
// R=3, C=4, L=5."
std::string LocationLine(const ErrorLocation& w)
{
    const char* names = w.rcl ? "RCL" : "XYZ";
    return std::string("See ") + names[0] + "=" + std::to_string(w.i) + ", " + names[1] + "=" +
           std::to_string(w.j) + ", " + names[2] + "=" + std::to_string(w.k) + ".";
}

} // namespace

// Any code other than SeparatedZones and DifferentBcTypes becomes TransmatBesideVoid, so the
// result always carries one of the three model-check texts. Each of those ends in a newline, ahead
// of the location line.
EngineError EngineError::ModelCheck(ErrorCode code, int colour, ErrorLocation where)
{
    if (code != ErrorCode::SeparatedZones && code != ErrorCode::DifferentBcTypes)
        code = ErrorCode::TransmatBesideVoid;
    common::ErrorContext context = common::CellContext(colour, where.i, where.j, where.k, where.rcl);
    const int c = static_cast<int>(code);
    return Make(code, std::move(context), common::FormatError(kMessages, c, colour) + LocationLine(where));
}

EngineError EngineError::Bitmap()
{
    return Make(ErrorCode::Bitmap, {}, common::FormatError(kMessages, static_cast<int>(ErrorCode::Bitmap)));
}

EngineError EngineError::TooManyGridIntervals()
{
    const int c = static_cast<int>(ErrorCode::TooManyGridIntervals);
    return Make(ErrorCode::TooManyGridIntervals, {}, common::FormatError(kMessages, c));
}

EngineError EngineError::TooManyBlocks()
{
    const int c = static_cast<int>(ErrorCode::TooManyBlocks);
    return Make(ErrorCode::TooManyBlocks, {}, common::FormatError(kMessages, c));
}

// The context keeps the interval and axis for the host, and the text comes from
// kernels::GridLengthText with the same axis naming.
EngineError EngineError::GridLength(const kernels::GridLengthFault& fault, bool rcl)
{
    common::ErrorContext context;
    context.item = fault.interval;
    context.axis = fault.axis;
    context.rcl = rcl;
    return Make(ErrorCode::GridLength, std::move(context), kernels::GridLengthText(fault, rcl));
}

// The cycle goes both into the context's step and into the formatted text. The caller picks which
// of codes 10 to 12 applies.
EngineError EngineError::NotFinite(ErrorCode code, int cycle)
{
    common::ErrorContext context;
    context.step = cycle;
    return Make(code, std::move(context), common::FormatError(kMessages, static_cast<int>(code), cycle));
}

namespace {
// The BCs of a model that fix a temperature, as the refusals name them.
constexpr const char* kFixers = "node BC, border-face BC or material BC";
} // namespace

// Only the colour is kept in the context, since this failure names a part of the model rather than
// a grid point.
EngineError EngineError::NoBoundary(int colour)
{
    common::ErrorContext context;
    context.colour = colour;
    return Make(ErrorCode::NoBoundary, std::move(context),
                kernels::UndeterminedTemperaturesText(colour, "cell", kFixers));
}

// A colour of zero or more takes the colour-named text. Any negative colour takes the grid-point
// branch instead.
EngineError EngineError::HeatWithoutWayOut(int colour, ErrorLocation where)
{
    if (colour >= 0) {
        common::ErrorContext context;
        context.colour = colour;
        return Make(ErrorCode::HeatWithoutWayOut, std::move(context),
                    kernels::HeatWithoutWayOutText(colour, "cell", kFixers));
    }
    // Here the negative colour goes into the cell context as given, and the message ends with the
    // point's location line.
    common::ErrorContext context = common::CellContext(colour, where.i, where.j, where.k, where.rcl);
    return Make(ErrorCode::HeatWithoutWayOut, std::move(context),
                "The model puts the power of a node BC on a grid point that no cell touches: the heat has no way "
                "out, and no temperature balances it. It is not calculated.\n" +
                    LocationLine(where));
}

} // namespace novelk
