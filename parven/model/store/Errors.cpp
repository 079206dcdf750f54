// Parven's message table and the errors built from it.
#include "parven/model/store/Errors.h"

#include "common/kernels/FiniteValues.h"
#include "common/kernels/KnownTemperature.h"

namespace parven {

namespace {

// Each row maps a code to its printf-style format. ZAxisTooLong, NoBoundary, HeatWithoutWayOut and
// Conversion have no row: their makers below write the text themselves.
constexpr common::ErrorMessage kMessages[] = {
    {static_cast<int>(ErrorCode::Memory), "Not enough memory"},
    {static_cast<int>(ErrorCode::FileOpen), "Cannot open file %s"},
    {static_cast<int>(ErrorCode::Syntax), "Syntax error in file %s, line %d"},
    {static_cast<int>(ErrorCode::FileWrite), "Cannot write file %s"},
    {static_cast<int>(ErrorCode::SeparatedZones),
     "Error: BC (colour %d) occurs in separated zones.\nSee grid coordinates X=%d, Y=%d, Z=%d."},
    {static_cast<int>(ErrorCode::DifferentBcTypes),
     "Error: BC (colour %d) touches other BC of different type.\nSee grid coordinates X=%d, Y=%d, Z=%d."},
    {static_cast<int>(ErrorCode::FitGrid),
     "Error: Fit Grid failed for volume element\nwith grid numbers X=%d-%d, Y=%d-%d, Z=%d-%d"},
    {static_cast<int>(ErrorCode::TransmatBesideVoid),
     "Error: TRANSMAT (colour %d) bordering void space.\nSee grid coordinates X=%d, Y=%d, Z=%d."},
    {static_cast<int>(ErrorCode::NotFiniteAssembly), kernels::kMsgNotFiniteAssembly},
    {static_cast<int>(ErrorCode::NotFiniteSolve), kernels::kMsgNotFiniteSolve},
    {static_cast<int>(ErrorCode::NotFiniteResults), kernels::kMsgNotFiniteResults},
};

template <typename... Values> std::string Text(ErrorCode code, Values... values)
{
    // The values fill the row's %s and %d in order, so strings are passed as C strings and the
    // count must match the format.
    return common::FormatError(kMessages, static_cast<int>(code), values...);
}

EngineError Make(ErrorCode code, common::ErrorContext context, std::string message)
{
    // Goes through the converting constructor, so the text passes through ParvenText once more; a
    // code outside its four cases keeps the message given here.
    return EngineError(common::EngineError(static_cast<int>(code), std::move(context), std::move(message)));
}

common::ErrorContext Cell(int colour, int x, int y, int z)
{
    common::ErrorContext context;
    context.colour = colour;
    context.i = x;
    context.j = y;
    context.k = z;
    return context;
}

} // namespace

std::string MemoryText()
{
    return Text(ErrorCode::Memory);
}

std::string FileOpenText(const std::string& path)
{
    return Text(ErrorCode::FileOpen, path.c_str());
}

std::string SyntaxErrorText(const std::string& path, int line)
{
    return Text(ErrorCode::Syntax, path.c_str(), line);
}

std::string FileWriteText(const std::string& path, const std::string& reason)
{
    // With path "a.stl" and reason "disk full" this gives "Cannot write file a.stl", a line break,
    // then "disk full"; an empty reason adds nothing.
    return Text(ErrorCode::FileWrite, path.c_str()) + (reason.empty() ? "" : "\n" + reason);
}

namespace {

// Parven's text of a shared code; the kit's message for any other.
std::string ParvenText(const common::EngineError& e)
{
    // Only the kit's four shared codes are reworded; every other code keeps the kit's message.
    switch (e.CodeValue()) {
    case common::kErrorMemory:
        return MemoryText();
    case common::kErrorFileOpen:
        // A file that could not be made for writing names its cause.
        return FileOpenText(e.Path()) + (e.Reason().empty() ? "" : "\n" + e.Reason());
    case common::kErrorSyntax:
        return SyntaxErrorText(e.Path(), e.Line());
    case common::kErrorFileWrite:
        return FileWriteText(e.Path(), e.Reason());
    default:
        return e.Message();
    }
}

} // namespace

EngineError::EngineError(const common::EngineError& e)
    : ProgramError(common::EngineError(e.CodeValue(), e.Context(), ParvenText(e)))
{
}

EngineError EngineError::ModelCheck(ErrorCode code, int colour, int x, int y, int z)
{
    // Any code other than 4 or 5 becomes code 8, so, for example, FitGrid passed here yields the
    // TRANSMAT text.
    if (code != ErrorCode::SeparatedZones && code != ErrorCode::DifferentBcTypes)
        code = ErrorCode::TransmatBesideVoid;
    return Make(code, Cell(colour, x, y, z), Text(code, colour, x, y, z));
}

EngineError EngineError::FitGrid(int x, int y, int z)
{
    // For x=3, y=0, z=5 the text reads "X=3-4, Y=0-1, Z=5-6", one cell along each axis.
    return Make(ErrorCode::FitGrid, Cell(-1, x, y, z),
                Text(ErrorCode::FitGrid, x, x + 1, y, y + 1, z, z + 1));
}

EngineError EngineError::ZAxisTooLong(int cells)
{
    return Make(ErrorCode::ZAxisTooLong, common::ErrorContext{},
                "The grid has " + std::to_string(cells) + " cells along z; Fill Grid holds at most 65534.");
}

EngineError EngineError::NotFinite(ErrorCode code, int cycle)
{
    common::ErrorContext context;
    // The cycle is kept as the context's step and is the one value given to the format.
    context.step = cycle;
    return Make(code, std::move(context), Text(code, cycle));
}

EngineError EngineError::NoBoundary(int colour)
{
    common::ErrorContext context;
    context.colour = colour;
    // The kernel's text is worded for this engine: "cell" and the kinds of condition that fix
    // temperatures here.
    return Make(ErrorCode::NoBoundary, std::move(context),
                kernels::UndeterminedTemperaturesText(colour, "cell", "border-face BC or material BC"));
}

EngineError EngineError::HeatWithoutWayOut(int colour)
{
    common::ErrorContext context;
    context.colour = colour;
    return Make(ErrorCode::HeatWithoutWayOut, std::move(context),
                kernels::HeatWithoutWayOutText(colour, "cell", "border-face BC or material BC"));
}

EngineError EngineError::Conversion(const std::string& what, const std::string& path)
{
    common::ErrorContext context;
    context.path = path;
    // For what "X" and path "m.prm" the message is "X", a line break, then "m.prm".
    return Make(ErrorCode::Conversion, std::move(context), what + "\n" + path);
}

} // namespace parven
