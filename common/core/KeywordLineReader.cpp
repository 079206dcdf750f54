// Implementation of the keyed line reader: block reads split into lines in
// place with memchr, so that a long file is read at close to the speed of a
// plain line loop.
#include "common/core/KeywordLineReader.h"

#include "common/core/LineEnds.h"
#include "platform/core/Ascii.h"
#include "platform/core/FileAccess.h"

#include <cstring>

namespace common {

namespace {

bool EqualNoCase(const char* a, const char* b, std::size_t n)
{
    return platform::EqualAsciiNoCase(std::string_view(a, n), std::string_view(b, n));
}

char g_empty[1] = {'\0'};

// The bucket of a key or line that starts with at least keyLength characters.
std::size_t Bucket(const char* text, std::size_t keyLength, std::size_t buckets)
{
    const auto a = static_cast<unsigned char>(platform::AsciiLower(text[0]));
    const auto b = keyLength > 1 ? static_cast<unsigned char>(platform::AsciiLower(text[1])) : 0u;
    return (a * 31u + b) & (buckets - 1);
}

} // namespace

KeywordLineReader::~KeywordLineReader()
{
    Close();
}

bool KeywordLineReader::Open(const std::string& path)
{
    Close();
    // Regular files only: a folder reads as nothing, and a pipe or a device
    // could wait for ever or never end.
    m_size = 0;
    m_file = platform::OpenRegularFile(path, &m_size);
    if (!m_file)
        return false;
    Start();
    return true;
}

bool KeywordLineReader::OpenBytes(std::string bytes)
{
    Close();
    if (bytes.empty())
        return false;
    m_bytes = std::move(bytes);
    m_size = m_bytes.size();
    m_file = ::fmemopen(m_bytes.data(), m_bytes.size(), "r");
    if (!m_file)
        return false;
    Start();
    return true;
}

void KeywordLineReader::Start()
{
    m_block.assign(kBlock + 1, '\0');
    m_pos = m_end = 0;
    m_eof = false;
    m_damaged = m_damageTold = false;
    m_emptyLines = 0;
    m_lineCounter = 0;
    m_lastKey = 0;
    m_text = g_empty;
    m_length = m_valueOffset = 0;
}

void KeywordLineReader::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

bool KeywordLineReader::Refill()
{
    if (m_eof || !m_file)
        return false;
    const std::size_t rest = m_end - m_pos;
    std::memmove(m_block.data(), m_block.data() + m_pos, rest);
    m_pos = 0;
    m_end = rest;
    const std::size_t got = std::fread(m_block.data() + rest, 1, kBlock - rest, m_file);
    // More than the file's size, or a failed read: the lines read so far are
    // the file's, and it is refused after them.
    if (std::ferror(m_file))
        m_damaged = m_eof = true;
    if (got == 0)
        m_eof = true;
    m_end += got;
    return got > 0;
}

LineStatus KeywordLineReader::SkipLongLine()
{
    // Drop everything up to the line's end, and the end.
    for (;;) {
        char* start = m_block.data() + m_pos;
        const char* end = FindLineEnd(start, m_block.data() + m_end);
        m_pos = static_cast<std::size_t>(end - m_block.data());
        if (m_pos < m_end) {
            TakeLineEnd(start, 0);
            break;
        }
        if (!Refill())
            break;
    }
    ++m_lineCounter;
    return LineStatus::TooLong;
}

char* KeywordLineReader::TakePiece(char* start)
{
    std::memcpy(m_piece.data(), start, kMaxLine);
    m_piece[kMaxLine] = '\0';
    m_following = start[kMaxLine];
    m_pos = static_cast<std::size_t>(start - m_block.data()) + kMaxLine;
    return m_piece.data();
}

char* KeywordLineReader::TakeLineEnd(char* line, std::size_t length)
{
    LineEndReader end;
    m_pos += end.Take(m_block.data() + m_pos, m_end - m_pos);
    if (!end.Known()) {
        // The next block overwrites the buffer: keep the text aside.
        std::memcpy(m_piece.data(), line, length);
        line = m_piece.data();
        while (!end.Known()) {
            if (!Refill()) {
                end.Finish();
                break;
            }
            m_pos += end.Take(m_block.data() + m_pos, m_end - m_pos);
        }
    }
    m_emptyLines = end.EmptyLinesAfter();
    return line;
}

void KeywordLineReader::IndexKeys(std::string_view keys, std::size_t keyLength)
{
    if (keys.data() == m_indexedKeys && keys.size() == m_indexedSize && keyLength == m_indexedLength)
        return;
    const std::size_t count = keys.size() / keyLength;
    m_firstWith.fill(-1);
    m_nextWith.assign(count, -1);
    // Built from the last key back, so that every chain runs in table order
    // and the first matching key wins.
    for (std::size_t k = count; k-- > 0;) {
        int& first = m_firstWith[Bucket(keys.data() + k * keyLength, keyLength, kBuckets)];
        m_nextWith[k] = first;
        first = static_cast<int>(k);
    }
    m_indexedKeys = keys.data();
    m_indexedSize = keys.size();
    m_indexedLength = keyLength;
}

LineStatus KeywordLineReader::ReadKeywordLine(std::string_view keys, std::size_t keyLength, int& keyIndex)
{
    if (m_damageTold) {
        keyIndex = -1;
        m_text = g_empty;
        m_length = m_valueOffset = 0;
        return LineStatus::End;
    }
    const LineStatus status = ReadLine(keys, keyLength, keyIndex);
    if (status != LineStatus::End || !m_damaged)
        return status;
    m_damageTold = true;
    ++m_lineCounter;
    return LineStatus::Refused;
}

LineStatus KeywordLineReader::ReadLine(std::string_view keys, std::size_t keyLength, int& keyIndex)
{
    keyIndex = -1;
    m_text = g_empty;
    m_length = m_valueOffset = 0;
    m_following = '\0';
    if (!m_file)
        return LineStatus::End;
    if (m_emptyLines > 0) {
        --m_emptyLines;
        ++m_lineCounter;
        return LineStatus::Line;
    }

    char* line = nullptr;
    std::size_t length = 0;
    for (;;) {
        char* start = m_block.data() + m_pos;
        const std::size_t avail = m_end - m_pos;
        // A line within the limit has its end among its first kMaxLine + 1
        // bytes, so a long line is never searched whole.
        const std::size_t window = avail < kMaxLine + 1 ? avail : kMaxLine + 1;
        const char* end = FindLineEnd(start, start + window);
        if (end != start + window) {
            line = start;
            length = static_cast<std::size_t>(end - start);
            m_pos += length;
            line = TakeLineEnd(line, length);
            break;
        }
        if (window == kMaxLine + 1) {
            if (m_longLines == LongLines::Refuse)
                return SkipLongLine();
            // A piece never holds a line end, so none is ever split.
            line = TakePiece(start);
            length = kMaxLine;
            break;
        }
        if (!Refill()) {
            if (m_end == m_pos)
                return LineStatus::End;
            line = m_block.data() + m_pos;
            length = m_end - m_pos;
            m_pos = m_end;
            break;
        }
    }
    ++m_lineCounter;
    const bool holdsNul = std::memchr(line, '\0', length) != nullptr;
    line[length] = '\0';
    if (m_spaces == LeadingSpaces::Skip)
        for (; *line == ' '; ++line)
            --length;
    m_text = line;
    m_length = length;

    if (keyLength > 0 && length >= keyLength) {
        const std::size_t count = keys.size() / keyLength;
        // Files repeat keys line after line (widths, blocks): the key of the
        // previous line is tried first. Keys of a table are distinct.
        if (m_lastKey < count && EqualNoCase(line, keys.data() + m_lastKey * keyLength, keyLength)) {
            keyIndex = static_cast<int>(m_lastKey);
            m_valueOffset = keyLength;
            return holdsNul ? LineStatus::Refused : LineStatus::Line;
        }
        IndexKeys(keys, keyLength);
        for (int k = m_firstWith[Bucket(line, keyLength, kBuckets)]; k >= 0;
             k = m_nextWith[static_cast<std::size_t>(k)]) {
            if (EqualNoCase(line, keys.data() + static_cast<std::size_t>(k) * keyLength, keyLength)) {
                keyIndex = k;
                m_valueOffset = keyLength;
                m_lastKey = static_cast<std::size_t>(k);
                break;
            }
        }
    }
    return holdsNul ? LineStatus::Refused : LineStatus::Line;
}

} // namespace common
