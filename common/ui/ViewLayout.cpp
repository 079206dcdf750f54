// The fixed tiling of the child windows: the graphics group at the upper
// left, the axis and list tables in a right column, the block and colour
// tables in a lower band, each group widening to the space left free.
#include "common/ui/ViewLayout.h"

namespace common {

ClientRect PlaceInClient(const FractionRect& f, int width, int height)
{
    const float w = float(width), h = float(height);
    return {int(f.x0 * w), int(f.y0 * h), int((f.x1 - f.x0) * w), int((f.y1 - f.y0) * h)};
}

std::array<std::optional<FractionRect>, 5> ComputeViewLayout(const std::array<bool, 5>& open)
{
    const bool graphics = open[size_t(ViewGroup::Graphics)];
    const bool axis = open[size_t(ViewGroup::AxisTables)];
    const bool list = open[size_t(ViewGroup::ListTables)];
    const bool block = open[size_t(ViewGroup::BlockTables)];
    const bool colour = open[size_t(ViewGroup::ColourTables)];
    const bool lowerBand = block || colour;

    std::array<std::optional<FractionRect>, 5> r;
    if (graphics)
        r[size_t(ViewGroup::Graphics)] =
            FractionRect{0, (axis || list) ? kGraphWidth : 1, 0, lowerBand ? kLowerSplit : 1};
    if (axis)
        r[size_t(ViewGroup::AxisTables)] = FractionRect{graphics ? kGraphWidth : 0, 1, 0,
                                                        list        ? kAxisHeight
                                                        : lowerBand ? kLowerSplit
                                                                    : 1};
    const float lowerTop = (graphics || axis || list) ? kLowerSplit : 0;
    if (block)
        r[size_t(ViewGroup::BlockTables)] = FractionRect{0, colour ? kLowerColumnSplit : 1, lowerTop, 1};
    if (colour)
        r[size_t(ViewGroup::ColourTables)] = FractionRect{block ? kLowerColumnSplit : 0, 1, lowerTop, 1};
    if (list)
        r[size_t(ViewGroup::ListTables)] =
            FractionRect{graphics ? kGraphWidth : 0, 1, axis ? kAxisHeight : 0, lowerBand ? kLowerSplit : 1};
    return r;
}

FractionRect ColumnOfGroup(const FractionRect& group, int index, int count)
{
    if (count <= 1)
        return group;
    const float width = (group.x1 - group.x0) / float(count);
    FractionRect r = group;
    r.x0 = group.x0 + width * float(index);
    r.x1 = index + 1 == count ? group.x1 : group.x0 + width * float(index + 1);
    return r;
}

} // namespace common
