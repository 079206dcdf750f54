// The damaged forms of a text file that every reader of the programs reads
// as the file with LF line ends: other line ends (CR LF, CR CR LF of a file
// converted twice, a lone CR, a mix of them), no line end after the last
// line, and long lines without a key between the lines (each read in pieces
// that carry no key, so no line after them moves). Each program's readers
// are checked over this one table.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace common::testing {

struct TextVariant {
    std::string name;
    std::string bytes;
};

// The lines of a text of LF or CR LF line ends, written by hand rather than
// through the readers' own line splitting.
inline std::vector<std::string> SplitLfLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The lines joined with the ends given (cycled); a lone CR is never put
// before an empty line whose end holds an LF, as the two would be CR CR LF,
// one line end.
inline std::string JoinWithEnds(const std::vector<std::string>& lines, const std::vector<std::string>& ends,
                                bool lastEnd = true, const std::string& between = {})
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        if (i + 1 == lines.size() && !lastEnd)
            break;
        std::string end = ends[i % ends.size()];
        if (end == "\r" && i + 1 < lines.size() && lines[i + 1].empty())
            end = "\n";
        bytes += end;
        if (!between.empty() && i + 1 < lines.size())
            bytes += between + end;
    }
    return bytes;
}

// The LF file first, then its damaged forms.
inline std::vector<TextVariant> LineEndVariants(std::string_view text)
{
    const std::vector<std::string> lines = SplitLfLines(text);
    // 600 characters: three pieces, none of which begins with a key.
    const std::string longLine = std::string(600, '-');
    return {
        {"LF", JoinWithEnds(lines, {"\n"})},
        {"CR LF", JoinWithEnds(lines, {"\r\n"})},
        {"CR CR LF", JoinWithEnds(lines, {"\r\r\n"})},
        {"lone CR", JoinWithEnds(lines, {"\r"})},
        {"mixed", JoinWithEnds(lines, {"\r", "\n", "\r\n", "\r\r\n", "\r\r\r\n"})},
        {"no end after the last line", JoinWithEnds(lines, {"\r\n"}, false)},
        {"long lines between, lone CR", JoinWithEnds(lines, {"\r"}, true, longLine)},
        {"long lines between, CR LF", JoinWithEnds(lines, {"\r\n"}, true, longLine)},
    };
}

} // namespace common::testing
