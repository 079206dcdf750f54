// Checking a number typed into a table cell (see CellEntryCheck.h).
#include "common/ui/CellEntryCheck.h"

#include "platform/core/StringTable.h"
#include "platform/ui/Dialog.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace common {

bool ReadWholeNumber(const std::string& text, double& value)
{
    std::istringstream in(text);
    // The classic locale makes the point the decimal separator whatever the user's locale, so
    // "1.5" reads the same everywhere.
    in.imbue(std::locale::classic());
    in >> value;
    // A text that does not start with a number, such as "abc" or an empty text, fails here.
    if (in.fail())
        return false;
    in >> std::ws;
    // After trailing blanks are skipped, eof means nothing else follows, so "1.5x" is refused.
    // Values that are not finite are refused too.
    return in.eof() && std::isfinite(value);
}

std::string CheckWidthEntry(const std::string& text, unsigned notPositive)
{
    double width = 0;
    // Only text that reads as a number but is not above 0 gets the program's notPositive message.
    // For example, "0" and "-2" get it, while "abc" falls through to the parse message below.
    if (ReadWholeNumber(text, width) && !(width > 0))
        return platform::LoadString(notPositive);
    return CheckNumberEntry(text, kSmallestPositive, kLargestEntry);
}

std::string CheckNumberEntry(const std::string& text, double lo, double hi)
{
    double v = 0;
    if (!ReadWholeNumber(text, v))
        return ParseRealMessage();
    // Both bounds are inclusive; "2e10" against kLargestEntry gets the range message.
    if (v < lo || v > hi)
        return RealRangeMessage(lo, hi, 6);
    // An empty answer means the entry is taken.
    return {};
}

} // namespace common
