// The reading loop of the programs' keyed data files: the lines whose key the
// reader's key string holds go to the program's handler, which stores their
// values or ends the reading; a bad value ends it at its line. Also the
// largest count of a list that such a file may give.
#pragma once
#include "common/core/KeyTable.h"
#include "common/core/KeywordLineReader.h"

#include <new>
#include <string_view>

namespace common {

// Largest count of a list with a 32-bit count that a data file may give; it
// keeps a damaged count from asking for gigabytes.
inline constexpr long long kMaxListCount = 1000000;

// A bad value at the reader's current line.
struct BadLine {};

// How the reading of the lines ended.
enum class KeyedRead {
    End,      // the end of the file
    Stopped,  // the handler ended the reading
    BadLine,  // a bad value, or a line longer than the reader's limit
    NoMemory, // memory that could not be had
};

// Reads the rest of the file: each line whose key the key string holds (five
// characters each) and take(key) accepts goes to handle(key, values), values
// being the text after the key. handle returns false to end the reading and
// throws BadLine for a bad value (std::bad_alloc for memory it cannot have).
// The reader's line counter then names the line where the reading ended.
template <class Take, class Handle>
KeyedRead ReadKeyedLines(KeywordLineReader& reader, std::string_view keys, Take&& take, Handle&& handle)
{
    int key = -1;
    for (;;) {
        const LineStatus st = reader.ReadKeywordLine(keys, kKeyLength, key);
        if (st == LineStatus::End)
            return KeyedRead::End;
        if (st == LineStatus::Refused)
            return KeyedRead::BadLine;
        if (key < 0 || !take(key))
            continue;
        try {
            if (!handle(key, reader.Value()))
                return KeyedRead::Stopped;
        } catch (const BadLine&) {
            return KeyedRead::BadLine;
        } catch (const std::bad_alloc&) {
            return KeyedRead::NoMemory;
        }
    }
}

} // namespace common
