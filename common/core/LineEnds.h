// The line ends of every text file the programs read. An LF ends a line; a
// CR ends a line too, unless only CRs follow it up to an LF, when the CRs and
// the LF are one line end. So LF, CR LF, CR CR LF (a file converted twice), a
// lone CR and any mix of them read alike, and no line holds a CR byte.
#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

namespace common {

// The first CR or LF in [first, last), or last when there is none.
inline const char* FindLineEnd(const char* first, const char* last)
{
    const auto* lf = static_cast<const char*>(std::memchr(first, '\n', static_cast<std::size_t>(last - first)));
    const char* end = lf ? lf : last;
    const auto* cr = static_cast<const char*>(std::memchr(first, '\r', static_cast<std::size_t>(end - first)));
    return cr ? cr : end;
}

// Tells one line end from its first byte (a CR or an LF) on, over bytes
// that may come in several parts (a file read a block at a time). A run of
// CRs not followed by an LF is told at once, however long: its first CR ends
// the line, and each further CR ends an empty line.
class LineEndReader {
  public:
    // Takes bytes of the line end from p on; returns how many of them belong
    // to it. When all were taken and the end is not yet known, the next
    // bytes of the file go to the next call (or Finish at the file's end).
    std::size_t Take(const char* p, std::size_t n)
    {
        std::size_t i = 0;
        if (m_crs == 0 && n > 0 && p[0] == '\n') {
            m_known = true;
            return 1;
        }
        while (i < n && p[i] == '\r')
            ++i;
        m_crs += i;
        if (i == n)
            return n;
        m_known = true;
        if (p[i] == '\n')
            return i + 1;
        m_emptyLines = m_crs - 1;
        return i;
    }
    // The file ended within a run of CRs.
    void Finish()
    {
        if (!m_known && m_crs > 0)
            m_emptyLines = m_crs - 1;
        m_known = true;
    }
    bool Known() const { return m_known; }
    // Empty lines that the CRs of the end give after the line they end.
    std::size_t EmptyLinesAfter() const { return m_emptyLines; }

  private:
    std::size_t m_crs = 0;
    std::size_t m_emptyLines = 0;
    bool m_known = false;
};

// The lines of a text held whole, each without its line end; a last line
// without a line end is a line, an empty text has none.
class TextLines {
  public:
    explicit TextLines(std::string_view text) : m_text(text) {}

    // The next line; false after the last.
    bool Next(std::string_view& line)
    {
        if (m_emptyLines > 0) {
            --m_emptyLines;
            line = {};
            ++m_number;
            return true;
        }
        if (m_pos >= m_text.size())
            return false;
        const char* first = m_text.data() + m_pos;
        const char* last = m_text.data() + m_text.size();
        const char* end = FindLineEnd(first, last);
        line = std::string_view(first, static_cast<std::size_t>(end - first));
        m_pos = static_cast<std::size_t>(end - m_text.data());
        if (end != last) {
            LineEndReader reader;
            m_pos += reader.Take(end, static_cast<std::size_t>(last - end));
            reader.Finish();
            m_emptyLines = reader.EmptyLinesAfter();
        }
        ++m_number;
        return true;
    }
    // The number of the line last given, counting from 1.
    int LineNumber() const { return m_number; }

  private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_emptyLines = 0;
    int m_number = 0;
};

} // namespace common
