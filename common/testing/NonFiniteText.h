// Whether a result file's text holds a number that is not finite: "nan" or
// "inf" in any case, not part of a longer word ("-nan", "1.#INF" and "Inf"
// count; "Infiltration" does not). Header-only, without GoogleTest, for the
// tests and the fuzz targets.
#pragma once
#include <cctype>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace common::testing {

inline bool HoldsNonFiniteWord(std::string_view text)
{
    auto letter = [&text](std::size_t at) { return std::isalpha(static_cast<unsigned char>(text[at])) != 0; };
    for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
        std::string word(3, ' ');
        for (std::size_t k = 0; k < 3; ++k)
            word[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + k])));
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
