// Loading and look-ups of the sectioned text-file reader.
#include "common/core/SectionFile.h"

#include "common/core/EngineError.h"
#include "common/core/LineEnds.h"
#include "common/core/NumberPrefix.h"
#include "platform/core/FileAccess.h"
#include "platform/core/Text1252.h"

namespace common {
namespace {

bool IsBlank(char c)
{
    // Space and the ASCII controls 9 to 13 (tab, line feed, vertical tab, form feed, carriage
    // return), with no locale involved.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string TrimRight(std::string_view s)
{
    std::size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1]))
        --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    // Leading blanks are skipped first; TrimRight then drops the trailing ones.
    return TrimRight(s.substr(i));
}

} // namespace

void CSectionFile::Clear()
{
    // m_error is left as it is, so Load can set it after clearing and a failed load still reports
    // why.
    m_lines.clear();
    m_sectionIndex.clear();
    m_lineCount = 0;
}

BOOL CSectionFile::Load(const std::string& path)
{
    Clear();
    std::string bytes;
    // A file that is missing, not regular or larger than kLargestFile fails here, before any line
    // is parsed.
    if (!platform::ReadRegularFile(path, bytes, kLargestFile)) {
        m_error = "Failed to open file\n" + path;
        return FALSE;
    }
    return LoadFromBytes(bytes, path);
}

BOOL CSectionFile::LoadFromBytes(std::string_view bytes, const std::string& path)
{
    Clear();
    // A successful load leaves m_error empty.
    m_error.clear();
    TextLines lines(bytes);
    for (std::string_view raw; lines.Next(raw);) {
        // Line numbers count the comment lines too, so messages match the file, while m_lines
        // holds no comments.
        const int fileLine = lines.LineNumber();
        // The limit applies to the raw Windows-1252 bytes; after conversion a stored line may be
        // longer, since a byte above ASCII becomes two or three UTF-8 bytes.
        if (raw.size() > kMaxLineLength) {
            Clear();
            m_error = "Line " + std::to_string(fileLine) + " of file " + path + " is too long.";
            return FALSE;
        }
        // One NUL byte anywhere makes the whole file unreadable.
        if (raw.find('\0') != std::string_view::npos) {
            Clear();
            m_error = SyntaxErrorText(path, fileLine);
            return FALSE;
        }
        // Only ";" in the first column starts a comment; "  ;x" is kept as a line.
        if (!raw.empty() && raw[0] == ';')
            continue;
        std::string line = platform::Cp1252ToUtf8(raw);
        // The size test keeps "[]" from counting as a section while "[A]" does; the index stored
        // is a position in m_lines, not a file line number.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']')
            m_sectionIndex.push_back(m_lineCount);
        m_lines.push_back(std::move(line));
        ++m_lineCount;
    }
    return TRUE;
}

int CSectionFile::FindSection(const std::string& name) const
{
    const std::string header = "[" + name + "]";
    // The comparison is exact and case-sensitive against the whole line; when a section name
    // repeats, the first one wins.
    for (int index : m_sectionIndex)
        if (m_lines[static_cast<std::size_t>(index)] == header)
            return index;
    return -1;
}

bool CSectionFile::SplitEntry(const std::string& line, std::string& key, std::string& value)
{
    const std::size_t p = line.find('=');
    // "=5" has no key and "KEY=" has nothing after the "=", so neither is an entry; "A = 5" gives
    // key "A" and value "5", but a key keeps its leading blanks.
    if (p == std::string::npos || p < 1 || p + 1 >= line.size())
        return false;
    key = TrimRight(std::string_view(line).substr(0, p));
    value = Trim(std::string_view(line).substr(p + 1));
    return true;
}

int CSectionFile::FindKey(int header, const std::string& key, std::string& value) const
{
    if (m_lineCount == 0 || header < 0)
        return -1;
    std::string k, v;
    for (int i = header + 1; i < m_lineCount; ++i) {
        const std::string& line = m_lines[static_cast<std::size_t>(i)];
        // Any line starting with "[" ends the section, even one that is not a header, such as
        // "[]".
        if (!line.empty() && line[0] == '[')
            break;
        if (SplitEntry(line, k, v) && k == key) {
            value = v;
            // The first matching key wins; the result is its index in m_lines.
            return i;
        }
    }
    return -1;
}

BOOL CSectionFile::GetValue(int header, const std::string& key, std::string& value) const
{
    return header >= 0 && FindKey(header, key, value) >= 0;
}

BOOL CSectionFile::GetValueByName(const std::string& section, const std::string& key,
                                  std::string& value) const
{
    return GetValue(FindSection(section), key, value);
}

BOOL CSectionFile::GetIntValue(int header, const std::string& key, int& value) const
{
    std::string text;
    if (!GetValue(header, key, text))
        return FALSE;
    value = AtoiText(text);
    return TRUE;
}

int CSectionFile::GetSectionNames(std::vector<std::string>& names) const
{
    names.clear();
    for (int index : m_sectionIndex) {
        const std::string& line = m_lines[static_cast<std::size_t>(index)];
        // Headers are always longer than two characters, so stripping the brackets is safe.
        names.push_back(line.substr(1, line.size() - 2));
    }
    return static_cast<int>(names.size());
}

int CSectionFile::GetSectionEntries(int header, std::vector<std::string>& keys,
                                    std::vector<std::string>& values) const
{
    keys.clear();
    values.clear();
    // A section that is missing, -1 from FindSection, gives no entries.
    if (header < 0)
        return 0;
    std::string k, v;
    for (int i = header + 1; i < m_lineCount; ++i) {
        const std::string& line = m_lines[static_cast<std::size_t>(i)];
        if (!line.empty() && line[0] == '[')
            break;
        if (SplitEntry(line, k, v)) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    return static_cast<int>(keys.size());
}

int CSectionFile::GetSectionEntriesByName(const std::string& section, std::vector<std::string>& keys,
                                          std::vector<std::string>& values) const
{
    return GetSectionEntries(FindSection(section), keys, values);
}

} // namespace common
