// Whether a result file's text holds a number that is not finite: "nan" or
// "inf" in any case, not part of a longer word ("-nan", "1.#INF" and "Inf"
// count; "Infiltration" does not). Header-only, without GoogleTest, for the
// tests and the fuzz targets.
#pragma once
#include "platform/core/Ascii.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace common::testing {

inline bool HoldsNonFiniteWord(std::string_view text)
{
    auto letter = [&text](std::size_t at) { return platform::IsAsciiAlpha(text[at]); };
    for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
        std::string word(3, ' ');
        for (std::size_t k = 0; k < 3; ++k)
            word[k] = platform::AsciiLower(text[at + k]);
        if ((word == "nan" || word == "inf") && (at == 0 || !letter(at - 1)) &&
            (at + 3 == text.size() || !letter(at + 3)))
            return true;
    }
    return false;
}

// The same for a file's whole text; false when it cannot be read.
inline bool FileHoldsNonFiniteWord(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return HoldsNonFiniteWord(std::string(std::istreambuf_iterator<char>(in), {}));
}

} // namespace common::testing
