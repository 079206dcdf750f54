// The keys of the Dralo data file (".drl"), in the order of the reader's
// table: a key's number is its position (Key("colr=")). Each key is four
// letters and "=".
#pragma once
#include "common/core/SectionFileKeys.h"

#include <string_view>

namespace dralo {

inline constexpr std::size_t kDataKeyLength = common::kKeyLength;
inline constexpr std::string_view kDataKeys = common::kSectionFileKeys;
inline constexpr std::size_t kDataKeyCount = kDataKeys.size() / kDataKeyLength;

// The number of a key of the table; a key not in it does not compile.
consteval int Key(std::string_view key)
{
    return common::KeyPosition(kDataKeys, key);
}

// The text of a key by its number.
constexpr std::string_view KeyText(int key)
{
    return kDataKeys.substr(static_cast<std::size_t>(key) * kDataKeyLength, kDataKeyLength);
}

} // namespace dralo
