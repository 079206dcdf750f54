// What the tests of every program check of their key tables
// (common/core/KeyTable.h): values in a key's range that differ from its
// reset value, values outside it, and every key of a table written, read
// back and reset. Header-only; used by the tests, never by a program.
#pragma once
#include "common/core/KeyTable.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace common::testing {

// A value in the range of v that differs from `from` (whole for an integer).
template <class Record, class Defaults> double ChangedValue(const KeyValue<Record, Defaults>& v, double from)
{
    if (v.range == ValueRange::ZeroOrOne)
        return from == 0 ? 1 : 0;
    if (v.range == ValueRange::ZeroToOne)
        return from > 0.5 ? from - 0.375 : from + 0.375;
    if (v.range == ValueRange::ZeroTo300)
        return from > 150 ? from - 7 : from + 7;
    if (v.range == ValueRange::AtMostNine)
        return from >= 5 ? from - 3 : from + 3;
    return from + (v.integer ? 7 : 0.375);
}

// A value outside the range; false for a range that takes any number.
inline bool OutOfRange(ValueRange range, double& value)
{
    switch (range) {
    case ValueRange::Any:
        return false;
    case ValueRange::ZeroOrOne:
    case ValueRange::ZeroToOne:
        value = 2;
        return true;
    case ValueRange::ZeroTo300:
        value = 301;
        return true;
    case ValueRange::Positive:
    case ValueRange::OneToThousand:
        value = 0;
        return true;
    case ValueRange::AtMostMillion:
        value = 2e6;
        return true;
    case ValueRange::AtMostThousand:
        value = 1001;
        return true;
    case ValueRange::AtMostNine:
        value = 10;
        return true;
    case ValueRange::NonNegative:
    case ValueRange::AtLeastOne:
    case ValueRange::OneToMillion:
    case ValueRange::ZeroToMillion:
        break;
    }
    value = -1;
    return true;
}

// Gives every value of the table a value in its range other than its reset value.
template <class Record, class Defaults>
void ChangeEveryValue(std::span<const KeyEntry<Record, Defaults>> table, Record& r, const Defaults& d)
{
    for (const auto& e : table)
        for (const auto& v : e.values)
            if (v.IsUsed())
                v.Set(r, ChangedValue(v, v.ResetValue(d)));
}

// Expects every value of the table to be the same in a and b.
template <class Record, class Defaults>
void ExpectSameValues(std::span<const KeyEntry<Record, Defaults>> table, const Record& a, const Record& b)
{
    for (const auto& e : table)
        for (const auto& v : e.values)
            if (v.IsUsed()) {
                EXPECT_EQ(v.Get(a), v.Get(b)) << e.key;
            }
}

// Expects every value of the table to hold its reset value.
template <class Record, class Defaults>
void ExpectResetValues(std::span<const KeyEntry<Record, Defaults>> table, const Record& r, const Defaults& d)
{
    for (const auto& e : table)
        for (const auto& v : e.values)
            if (v.IsUsed()) {
                EXPECT_EQ(v.Get(r), v.ResetValue(d)) << e.key;
            }
}

// True when the bytes of a keyed file hold a line of the key.
inline bool HasKeyLine(const std::string& bytes, std::string_view key)
{
    for (std::size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1))
        if (at == 0 || bytes[at - 1] == '\n')
            return true;
    return false;
}

// Expects a line of every key of the table in the bytes of a keyed file.
template <class Record, class Defaults>
void ExpectEveryKeyWritten(std::span<const KeyEntry<Record, Defaults>> table, const std::string& bytes)
{
    for (const auto& e : table)
        EXPECT_TRUE(HasKeyLine(bytes, e.key)) << e.key;
}

// Expects the table to hold exactly the keys of a key string (five
// characters each, in any order), each once.
template <class Record, class Defaults>
void ExpectKeys(std::span<const KeyEntry<Record, Defaults>> table, std::string_view keys)
{
    EXPECT_EQ(table.size() * kKeyLength, keys.size());
    for (std::size_t i = 0; i < keys.size(); i += kKeyLength) {
        const std::string_view key = keys.substr(i, kKeyLength);
        int found = 0;
        for (const auto& e : table)
            found += e.key == key;
        EXPECT_EQ(found, 1) << key;
    }
}

// A line of a parameter file and the value its key holds once the file is
// read: the line's own value where the program takes it, else the key's
// built-in one.
struct ParameterLine {
    const char* text; // "key=value"
    double expected;
};

// The lines as a parameter file's text, one a line.
inline std::string ParameterFileText(std::span<const ParameterLine> lines)
{
    std::string text;
    for (const ParameterLine& l : lines)
        text += std::string(l.text) + "\n";
    return text;
}

// Expects the key of each line to hold its expected value in the record
// read (a real key the float of it).
template <class Record, class Defaults>
void ExpectParameterValues(std::span<const KeyEntry<Record, Defaults>> table, const Record& read,
                           std::span<const ParameterLine> lines)
{
    for (const ParameterLine& l : lines) {
        const KeyEntry<Record, Defaults>* e = FindKey(table, std::string_view(l.text).substr(0, kKeyLength));
        ASSERT_NE(e, nullptr) << l.text;
        const auto& v = e->values[0];
        EXPECT_EQ(v.Get(read), v.real ? static_cast<double>(static_cast<float>(l.expected)) : l.expected) << l.text;
    }
}

} // namespace common::testing
