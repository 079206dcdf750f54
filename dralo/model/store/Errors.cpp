// Dralo's message table and the errors built from it.
#include "dralo/model/store/Errors.h"

#include "common/kernels/FiniteValues.h"
#include "common/kernels/KnownTemperature.h"

#include <string>

namespace dralo {

namespace {

// FormatError looks a code up in this table and fills the printf-style placeholders with the
// values Make passes. The number, order and kind of %d and %s in each text must therefore match
// what its EngineError factory hands over. NoBoundary and HeatWithoutWayOut hold only "%s",
// because their whole text is built elsewhere and passed in as one string.
constexpr common::ErrorMessage kMessages[] = {
    {static_cast<int>(ErrorCode::SeparatedZones), "Boundary condition (colour %d) occurs in separated zones"},
    {static_cast<int>(ErrorCode::TouchingBcTypes),
     "Two boundary conditions of different type are not allowed\nto touch each other (colours %d and %d)"},
    {static_cast<int>(ErrorCode::ResultFile),
     "Cannot find solution file (with extension TRI or SOL)\nRedo Calculation (Calc System)"},
    {static_cast<int>(ErrorCode::Bitmap), kMsgBitmapTooLarge},
    {static_cast<int>(ErrorCode::Triangulation), "Triangulation failed in colour %d"},
    {static_cast<int>(ErrorCode::NotBmp), kMsgNotBmp},
    {static_cast<int>(ErrorCode::BitmapTooSmall), kMsgBitmapTooSmall},
    {static_cast<int>(ErrorCode::MissingKey), "Key %s missing in file %s"},
    {static_cast<int>(ErrorCode::NotFiniteRadiation),
     "The calculation stopped at the view factors:\nthe radiation coefficients hold a value that is not a "
     "finite number."},
    {static_cast<int>(ErrorCode::NotFiniteAssembly), kernels::kMsgNotFiniteAssembly},
    {static_cast<int>(ErrorCode::NotFiniteSolve), kernels::kMsgNotFiniteSolve},
    {static_cast<int>(ErrorCode::NotFiniteResults), kernels::kMsgNotFiniteResults},
    {static_cast<int>(ErrorCode::NoBoundary), "%s"},
    {static_cast<int>(ErrorCode::HeatWithoutWayOut), "%s"},
};

// What could fix a temperature of the pixels besides a boundary colour.
constexpr const char* kFixers = "borderline BC";

// The code becomes an int and is used both as the table key and as the stored error number. The
// message is formatted once, here, and wrapped together with its context in the common error that
// Dralo's EngineError holds.
template <typename... Values> EngineError Make(ErrorCode code, common::ErrorContext context, Values... values)
{
    const int c = static_cast<int>(code);
    return EngineError(common::EngineError(c, std::move(context), common::FormatError(kMessages, c, values...)));
}

// Context carrying only a file path.
common::ErrorContext InFile(std::string path)
{
    common::ErrorContext context;
    context.path = std::move(path);
    return context;
}

// Context naming one or two colours; b stays -1 for an error about a single colour.
common::ErrorContext Colours(int a, int b = -1)
{
    common::ErrorContext context;
    context.colour = a;
    context.colour2 = b;
    return context;
}

} // namespace

EngineError EngineError::SeparatedZones(int colour)
{
    return Make(ErrorCode::SeparatedZones, Colours(colour), colour);
}

EngineError EngineError::TouchingBcTypes(int a, int b)
{
    // Ordering the pair gives the same message and context whichever way round the colours arrive:
    // (12, 5) reads "colours 5 and 12".
    const int lo = a < b ? a : b, hi = a < b ? b : a;
    return Make(ErrorCode::TouchingBcTypes, Colours(lo, hi), lo, hi);
}

EngineError EngineError::ResultFile()
{
    return Make(ErrorCode::ResultFile, {});
}

// The message has no placeholder, so the path travels only in the context.
EngineError EngineError::ResultFile(std::string path)
{
    return Make(ErrorCode::ResultFile, InFile(std::move(path)));
}

EngineError EngineError::Bitmap()
{
    return Make(ErrorCode::Bitmap, {});
}

EngineError EngineError::NotBmp(std::string path)
{
    return Make(ErrorCode::NotBmp, InFile(std::move(path)));
}

EngineError EngineError::Bitmap(std::string path)
{
    return Make(ErrorCode::Bitmap, InFile(std::move(path)));
}

EngineError EngineError::BitmapTooSmall(std::string path)
{
    return Make(ErrorCode::BitmapTooSmall, InFile(std::move(path)));
}

EngineError EngineError::MissingKey(std::string path, const char* key)
{
    // The path is copied before it is moved into the context, so the message can still show it;
    // the text takes the key first, then the path.
    const std::string shown = path;
    return Make(ErrorCode::MissingKey, InFile(std::move(path)), key, shown.c_str());
}

EngineError EngineError::NotFinite(ErrorCode code, int cycle)
{
    common::ErrorContext context;
    // The cycle is kept as the context's step. The radiation text has no placeholder, so only the
    // other codes' texts also receive the cycle as a value.
    context.step = cycle;
    if (code == ErrorCode::NotFiniteRadiation)
        return Make(code, std::move(context));
    return Make(code, std::move(context), cycle);
}

// A plain text rather than an EngineError; the line number is written in decimal.
std::string ReadingStoppedText(const std::string& path, int line)
{
    return "Reading of file " + path + " stopped at line " + std::to_string(line) +
           ":\na graphic report entry (grep) holds fewer than eight numbers.\nThe rest of the file was not read.";
}

EngineError EngineError::Triangulation(int colour)
{
    return Make(ErrorCode::Triangulation, Colours(colour), colour);
}

EngineError EngineError::NoBoundary(int colour)
{
    // The kernel's text is a temporary, and its c_str pointer stays valid until the end of this
    // full expression, which covers Make's formatting. The words "pixel" and kFixers adapt the
    // shared text to the bitmap model.
    return Make(ErrorCode::NoBoundary, Colours(colour),
                kernels::UndeterminedTemperaturesText(colour, "pixel", kFixers).c_str());
}

EngineError EngineError::HeatWithoutWayOut(int colour)
{
    return Make(ErrorCode::HeatWithoutWayOut, Colours(colour),
                kernels::HeatWithoutWayOutText(colour, "pixel", kFixers).c_str());
}

} // namespace dralo
