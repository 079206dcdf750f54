// The Derived Thermal Properties rules (see DerivedRules.h).
#include "dralo/app/core/DerivedRules.h"

#include "dralo/model/lines/LineWalk.h"
#include "dralo/model/store/BitmapModel.h"

#include <algorithm>

namespace dralo {

// Clamps into 0..4, so 6 gives 4 (Distance), -1 gives 0 and 2 stays 2.
int SideChoice(int v)
{
    return std::min(std::max(v, 0), static_cast<int>(kSideChoiceDistance));
}

int SideDistance(int v)
{
    // Distance values start at 4, so 5 gives number 2; any border (below 4) shows number 1.
    return v >= kSideChoiceDistance ? v - 3 : 1;
}

int SideValue(int choice, int distance)
{
    // Inverse of SideDistance for the Distance choice: number 2 gives 5; a border choice is its
    // own value.
    return choice >= kSideChoiceDistance ? distance + 3 : choice;
}

std::array<bool, 4> AvailableBorders(const BitmapModel& m)
{
    const ReportSettings& r = m.report;
    // Left, right, top, bottom, in the same order as the border index b below.
    const float enforced[4] = {r.ulfc, r.urfc, r.utfc, r.ubfc};
    std::array<bool, 4> available{};
    for (int b = 0; b < 4; ++b)
        available[static_cast<std::size_t>(b)] = enforced[b] > 0 || IsLineUValueComputable(m, b);
    return available;
}

int OpeningSide(int v, const std::array<bool, 4>& available, bool second)
{
    // A distance is kept whatever the borders; a negative v always goes to the search.
    if (v >= kSideChoiceDistance || (v >= 0 && available[static_cast<std::size_t>(v)]))
        return v;
    static constexpr int kFirst[4] = {0, 1, 2, 3};
    static constexpr int kSecond[4] = {1, 0, 3, 2};
    // For example, a second element with the right border unavailable tries 1, 0, 3, 2 and gets 0
    // when left is available.
    for (int b : second ? kSecond : kFirst)
        if (available[static_cast<std::size_t>(b)])
            return b;
    // No border is available: value 4, which SideDistance shows as distance number 1.
    return kSideChoiceDistance;
}

} // namespace dralo
