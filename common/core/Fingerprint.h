// A fingerprint of what a stored result was computed from (a model's cells,
// a mesh's settings, a cavity's faces), written into the result file so
// that a later run takes the file only for the input that made it. 64-bit
// FNV-1a over the values' bytes: the same values always give the same
// fingerprint, on every machine this code runs on.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace common {

class Fingerprint {
  public:
    Fingerprint& AddBytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            m_hash ^= p[i];
            m_hash *= 0x100000001b3ull;
        }
        return *this;
    }
    // A number by its value: -0.0 counts as 0.0, an int as its 64-bit value.
    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
    Fingerprint& Add(T value)
    {
        if constexpr (std::is_floating_point_v<T>) {
            double d = value == 0 ? 0.0 : static_cast<double>(value);
            return AddBytes(&d, sizeof d);
        } else {
            std::int64_t i = static_cast<std::int64_t>(value);
            return AddBytes(&i, sizeof i);
        }
    }
    // A text with its length, so that ("ab", "c") and ("a", "bc") differ.
    Fingerprint& AddText(std::string_view text)
    {
        Add(text.size());
        return AddBytes(text.data(), text.size());
    }
    std::uint64_t Value() const { return m_hash; }
    // 16 lower-case hexadecimal digits.
    std::string Hex() const
    {
        static const char kDigits[] = "0123456789abcdef";
        std::string hex(16, '0');
        for (int i = 0; i < 16; ++i)
            hex[15 - i] = kDigits[(m_hash >> (4 * i)) & 0xf];
        return hex;
    }

  private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

} // namespace common
