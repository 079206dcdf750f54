// The keyed line reader shared by every text-file reader of the four
// programs. A file is read line by line; each line may start with a key of a
// fixed width taken from the caller's key table (keys matched without regard
// to case), and the caller parses the values that follow the key. Files whose
// keys may be indented (Parven's) have the leading spaces of each line
// skipped before the key is matched.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// What a line's leading spaces are: text (the default) or indentation before
// the key, which the reader skips (spaces only, never tabs).
enum class LeadingSpaces { Keep, Skip };

// What a line longer than the limit is: text read in pieces of the limit's
// length, each a line of its own (the default), or one line that is refused
// (for files of pairs of lines, where a piece would shift every later pair).
enum class LongLines { Pieces, Refuse };

enum class LineStatus {
    End,     // end of file, no line read
    Line,    // a line (or a piece of a long one) was read; it may carry no key
    Refused, // the line holds a NUL byte, or the file is damaged (Damaged());
             // the caller reports a syntax error
    TooLong, // with LongLines::Refuse only: the line exceeds the limit
};

// A line its caller does not read: one holding a NUL byte, or one too long
// where long lines are refused.
inline bool IsRefused(LineStatus status)
{
    return status == LineStatus::Refused || status == LineStatus::TooLong;
}

// The files a program writes and reads back (results, mesh, view factors)
// never hold a line longer than the limit: such a line is damage, refused
// whole.
inline constexpr LongLines kResultFileLines = LongLines::Refuse;

class KeywordLineReader {
  public:
    // Longest line content (without its line end) read as one line; a
    // longer one comes in pieces of this length, or is refused whole.
    static constexpr std::size_t kMaxLine = 255;

    explicit KeywordLineReader(LeadingSpaces spaces = LeadingSpaces::Keep, LongLines longLines = LongLines::Pieces)
        : m_spaces(spaces), m_longLines(longLines)
    {
    }
    ~KeywordLineReader();
    KeywordLineReader(const KeywordLineReader&) = delete;
    KeywordLineReader& operator=(const KeywordLineReader&) = delete;

    // Opens the file (bytes as stored, Windows-1252); false when it cannot be
    // read or is no regular file (a folder, a pipe or a device: the open
    // never waits on one). The line counter starts at 0.
    bool Open(const std::string& path);
    // Opens bytes held in memory as the file they are to be (the file a
    // Save is about to write, read as its reader will read it); false when
    // there are none.
    bool OpenBytes(std::string bytes);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    // The size the file had at the open: no more of it is read.
    std::uint64_t Size() const { return m_size; }

    // Reads the next line and strips only its line end (the rule of
    // LineEnds.h: LF, CR LF, CR CR LF and a lone CR alike); a final line
    // without a line end is read whole; with LeadingSpaces::Skip the
    // line's leading spaces go as well. keys holds keys of exactly
    // keyLength characters one after the other; the reader indexes them once,
    // so a key table keeps its text while it is passed (a literal or a string
    // that lives through the read). keyIndex is the position of
    // the first key that the line starts with, or -1; Value() is then the rest
    // of the line after the key (the whole line for -1). A refused line
    // holding a NUL byte still tells its key, so that a message can name it,
    // but its value is not to be read.
    LineStatus ReadKeywordLine(std::string_view keys, std::size_t keyLength, int& keyIndex);

    // A file that gives more than the size it had at the open (a file that
    // reads without end, or one that grew), or whose read fails, is
    // damaged: after the last line read within that size comes Refused,
    // without a key, at the line after it, and the reading then ends.
    bool Damaged() const { return m_damaged; }

    // Number of lines read so far (the line a message names); with
    // LongLines::Pieces each piece counts.
    int LineCounter() const { return m_lineCounter; }
    // With LongLines::Pieces: the character of the file's line that follows
    // the text just read, '\0' when that text ends its line.
    char Following() const { return m_following; }
    // The text after the key, zero-terminated; valid until the next read.
    const char* Value() const { return m_text + m_valueOffset; }
    std::string_view ValueView() const { return {Value(), m_length - m_valueOffset}; }

  private:
    // The state of a file just opened.
    void Start();
    LineStatus ReadLine(std::string_view keys, std::size_t keyLength, int& keyIndex);
    // Moves the unread rest to the front of the buffer and reads more after
    // it; false at the end of the file (or of what a damaged file gave).
    bool Refill();
    // The keys by their first two letters, built once for the key table in use.
    void IndexKeys(std::string_view keys, std::size_t keyLength);
    LineStatus SkipLongLine();
    // The first kMaxLine characters of the line at start, copied aside; the
    // rest is read next.
    char* TakePiece(char* start);
    // Takes the line end at m_pos (its first byte a CR or an LF), reading
    // on as far as it needs; the line's text of `length` bytes at `line` is
    // copied aside first when more must be read. Returns where the text is.
    char* TakeLineEnd(char* line, std::size_t length);

    LeadingSpaces m_spaces;
    LongLines m_longLines;
    char m_following = '\0';
    std::array<char, kMaxLine + 1> m_piece{};
    std::FILE* m_file = nullptr;
    std::string m_bytes; // what a file opened from memory reads
    std::uint64_t m_size = 0;
    int m_lineCounter = 0;
    // The current line lives in the read-ahead buffer, its line end replaced
    // by a zero, so lines are never copied.
    char* m_text = nullptr;
    std::size_t m_length = 0;
    std::size_t m_valueOffset = 0;
    std::size_t m_lastKey = 0;
    // Per bucket of the lower-case first two letters the first key in it,
    // and per key the next one in its bucket (-1 ends a chain), in table
    // order.
    static constexpr std::size_t kBuckets = 1024;
    const char* m_indexedKeys = nullptr;
    std::size_t m_indexedSize = 0, m_indexedLength = 0;
    std::array<int, kBuckets> m_firstWith{};
    std::vector<int> m_nextWith;
    static constexpr std::size_t kBlock = 1 << 16;
    std::string m_block; // kBlock bytes and room for a terminating zero
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
    bool m_damaged = false;
    bool m_damageTold = false;
    // Empty lines still to give: the further CRs of a run of CRs that no LF
    // ended.
    std::size_t m_emptyLines = 0;
};

} // namespace common
