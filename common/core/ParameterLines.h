// The programs' parameter files ("Gelmar.prm", "Novelk.prm", "Dralo.prm",
// "Parven.prm" in the program folder) over their key tables: a line per key,
// "key=value". They are read at start-up and written at exit when a setting
// changed; a missing file keeps the built-in values and is never an error,
// and nothing in a file is ever said: a line the program cannot take keeps
// its setting's value.
#pragma once
#include "common/core/DrawableRange.h"
#include "common/core/KeyTable.h"
#include "common/core/KeywordLineReader.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// A row of a parameter file's table: the field, the range a value must meet
// and the form of a real; its reset value is the field's built-in value.
template <class Params>
constexpr KeyEntry<Params> ParameterEntry(std::string_view key, std::int32_t Params::*field,
                                        ValueRange range = ValueRange::Any)
{
    return {key, KeyWrite::Always, {IntValue<Params, Params>(field, range, field)}};
}
template <class Params>
constexpr KeyEntry<Params> ParameterEntry(std::string_view key, float Params::*field,
                                        ValueRange range = ValueRange::Any, ValueForm form = ValueForm::Real)
{
    return {key, KeyWrite::Always, {RealValue<Params, Params>(field, range, field, form)}};
}

// A range of the pictures read from a parameter file that they cannot draw
// takes its built-in limits and increment again, all three.
inline void KeepDrawableRange(float& lower, float& upper, float& inc, float builtInLower, float builtInUpper,
                              float builtInInc)
{
    if (IsDrawableRange(lower, upper, inc))
        return;
    lower = builtInLower;
    upper = builtInUpper;
    inc = builtInInc;
}

// The temperature and heat-flux ranges (limits and first increment) of a
// program's parameters named tmin/tmax/tin1 and qmin/qmax/qin1 that the
// pictures cannot draw take their built-in values again.
template <class P> void KeepDrawableBlockRanges(P& p)
{
    const P builtIn{};
    KeepDrawableRange(p.tmin, p.tmax, p.tin1, builtIn.tmin, builtIn.tmax, builtIn.tin1);
    KeepDrawableRange(p.qmin, p.qmax, p.qin1, builtIn.qmin, builtIn.qmax, builtIn.qin1);
}

// Reads the file's lines into the parameters, without a word: a line whose
// key the table holds takes its value when the field accepts it (the field's
// type and the key's range, the values the program cannot use; integers
// truncated toward zero); a line without a known key is skipped, and so is
// one whose value does not parse or is refused, or that holds a NUL byte,
// its setting keeping the value it had. Lines of the extra keys (a key
// string of their own) go to onExtra with their key's position in it and
// the text after the key. With LeadingSpaces::Skip keys may be indented.
// False when the file could not be opened (the parameters unchanged).
template <class Params>
bool ReadParameterLines(const std::string& path, std::span<const KeyEntry<Params>> table, Params& params,
                        std::string_view extraKeys = {},
                        const std::function<void(int key, const char* text)>& onExtra = {},
                        LeadingSpaces spaces = LeadingSpaces::Keep)
{
    KeywordLineReader reader(spaces);
    if (!reader.Open(path))
        return false;
    const std::string keys = KeysOf(table) + std::string(extraKeys);
    const int tableKeys = static_cast<int>(table.size());
    int key = -1;
    for (LineStatus st; (st = reader.ReadKeywordLine(keys, kKeyLength, key)) != LineStatus::End;) {
        // A NUL byte: the line's value is not read.
        if (key < 0 || st == LineStatus::Refused)
            continue;
        if (key >= tableKeys) {
            if (onExtra)
                onExtra(key - tableKeys, reader.Value());
            continue;
        }
        ReadKeyValues(table[static_cast<std::size_t>(key)], reader.Value(), params, params);
    }
    return true;
}

// Writes every key of the table in its order, then what `more` adds; false
// when the file cannot be written (the old file stays).
template <class Params>
bool WriteParameterLines(const std::string& path, std::span<const KeyEntry<Params>> table, const Params& params,
                         RealForm reals, const std::function<void(KeyedLineWriter&)>& more = {})
{
    KeyedLineWriter out(reals);
    for (const auto& e : table)
        WriteKeyLine(out, e, params, params);
    if (more)
        more(out);
    return out.Save(path);
}

} // namespace common
