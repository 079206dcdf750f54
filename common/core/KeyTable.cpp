// Value ranges and key comparison of the key tables.
#include "common/core/KeyTable.h"

namespace common {

// A NaN fails every comparison, so it is in range only for Any. ZeroOrOne needs exact equality:
// 0.5 is refused.
bool IsInRange(ValueRange range, double value)
{
    switch (range) {
    case ValueRange::Any:
        return true;
    case ValueRange::Positive:
        return value > 0;
    case ValueRange::NonNegative:
        return value >= 0;
    case ValueRange::AtLeastOne:
        return value >= 1;
    case ValueRange::ZeroOrOne:
        return value == 0 || value == 1;
    case ValueRange::ZeroToOne:
        return value >= 0 && value <= 1;
    case ValueRange::ZeroTo300:
        return value >= 0 && value <= 300;
    case ValueRange::OneToMillion:
        return value >= 1 && value <= 1e6;
    case ValueRange::ZeroToMillion:
        return value >= 0 && value <= 1e6;
    case ValueRange::AtMostMillion:
        return value <= 1e6;
    case ValueRange::AtMostThousand:
        return value <= 1000;
    case ValueRange::OneToThousand:
        return value >= 1 && value <= 1000;
    case ValueRange::AtMostNine:
        return value <= 9;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

// Only ASCII letters are folded, so "COLR=" equals "colr="; any other byte must match exactly.
bool EqualKeys(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace common
