// Locale-free printf forms, character-wise padding and index columns.
#include "common/core/ListingText.h"

#include <charconv>

namespace common {
namespace {

// A value that rounds to zero at the digits shown prints without a sign:
// "-0.000" (of -0.0004, or of a negative zero) is "0.000".
std::string Unsigned0(std::string text)
{
    // Only a minus followed by nothing but zeros and points loses its sign: "-0.000" becomes
    // "0.000", while "-0.001" keeps its minus.
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string RightAligned(std::string text, int width)
{
    // A width of 0 or less, or a text already that wide, leaves the text unchanged; it is never
    // cut.
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

bool IsContinuation(char c)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting only the other bytes counts
    // characters.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string FormatFixed(double value, int width, int decimals)
{
    char buf[400];
    // When the conversion fails because the text does not fit the buffer, the text is empty, so
    // the result is only blanks of the width.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return RightAligned(Unsigned0(std::string(buf, r.ec == std::errc() ? r.ptr : buf)), width);
}

std::string FormatGeneral(double value, int width)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return RightAligned(Unsigned0(std::string(buf, r.ptr)), width);
}

std::string FormatInt(long long value, int width)
{
    return RightAligned(std::to_string(value), width);
}

std::size_t TextWidth(std::string_view text)
{
    std::size_t n = 0;
    // Counts characters, not bytes: "é" as two UTF-8 bytes counts 1.
    for (char c : text)
        n += IsContinuation(c) ? 0 : 1;
    return n;
}

std::string CutText(std::string_view text, std::size_t n)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i]))
            continue;
        // The cut falls at the lead byte of character n+1, so the nth character keeps all its
        // continuation bytes; with n = 0 the result is empty.
        if (seen == n)
            return std::string(text.substr(0, i));
        ++seen;
    }
    return std::string(text);
}

void PadLineBuffer(std::string& line, std::size_t n)
{
    const std::size_t width = TextWidth(line);
    if (width < n)
        line.append(n - width, ' ');
}

std::string MakeBlankField(std::size_t n)
{
    return std::string(n, ' ');
}

void PadLineToColumn(std::string& line, std::size_t n)
{
    // Cutting before padding gives exactly n characters whether the line was longer or shorter.
    line = CutText(line, n);
    PadLineBuffer(line, n);
}

void PadBlankField(std::string& line, std::size_t n)
{
    line.assign(n, ' ');
}

void UnderscoreBlanks(std::string& line)
{
    for (char& c : line)
        if (c == ' ')
            c = '_';
}

std::string AlignRight(std::string_view text, std::size_t width)
{
    const std::size_t n = TextWidth(text);
    return std::string(n < width ? width - n : 0, ' ') + std::string(text);
}

std::string UnitLabelColumn(std::string_view label)
{
    // Rows are indexed by label length minus 3, and each row adds up to 10: length 3 takes {4,3}
    // (4+3+3), and length 9 takes {1,0}.
    static const int kBlanks[][2] = {{4, 3}, {4, 2}, {3, 2}, {3, 1}, {2, 1}, {2, 0}, {1, 0}};
    const std::size_t n = TextWidth(label);
    if (n < 3 || n > 9)
        return std::string(label);
    const auto& b = kBlanks[n - 3];
    return MakeBlankField(static_cast<std::size_t>(b[0])) + std::string(label) +
           MakeBlankField(static_cast<std::size_t>(b[1]));
}

int IndexDisplay::Shown(int axis, int index) const
{
    if (!rcl)
        return index;
    // With n[2] = 4, index 1 on the third axis shows as 2*(4-1)+1 = 7, and index 0 on the first
    // axis shows as 1.
    return 2 * (axis == 2 ? n[2] - index : index) + 1;
}

int IndexDisplay::FlatAxis() const
{
    // The search runs from the third axis down, so the third axis wins when several have a single
    // cell.
    for (int axis = 2; axis >= 0; --axis)
        if (n[axis] == 1)
            return axis;
    return -1;
}

void AppendNodeIndices(std::string& line, const IndexDisplay& display, int i, int j, int k)
{
    const int index[3] = {i, j, k};
    const int flat = display.FlatAxis();
    // The flat axis gets six blanks in place of its number, so the columns stay aligned with the
    // "%6d" fields.
    for (int axis = 0; axis < 3; ++axis)
        line += axis == flat ? MakeBlankField(6) : FormatInt(display.Shown(axis, index[axis]), 6);
}

} // namespace common
