// The bound edits of the area and flanking-element boxes (see
// IndexBoxEdits.h).
#include "novelk/model/editing/IndexBoxEdits.h"

#include <cstdlib>
#include <string>

namespace novelk {

namespace {

bool ThirdAxisReversed(const ModelStore& m, int column)
{
    return m.rcl != 0 && BoundColumnAxis(column) == 2;
}

// The low and high bound of a column's axis.
std::uint16_t& Low(AreaRecord& b, int axis)
{
    return axis == 0 ? b.x1 : axis == 1 ? b.y1 : b.z1;
}
std::uint16_t& High(AreaRecord& b, int axis)
{
    return axis == 0 ? b.x2 : axis == 1 ? b.y2 : b.z2;
}

} // namespace

int BoxColumnIndex(const ModelStore& m, const AreaRecord& box, int column)
{
    if (column < 1 || column > 6)
        return 0;
    AreaRecord& b = const_cast<AreaRecord&>(box);
    const int axis = BoundColumnAxis(column);
    const bool low = column % 2 == 1;
    // With the third axis reversed, the low column shows n minus the high bound and the high
    // column shows n minus the low bound. For example, with n = 10, z1 = 2 and z2 = 7, column 5
    // shows 3 and column 6 shows 8.
    if (ThirdAxisReversed(m, column))
        return static_cast<int>(m.axes[2].n) - (low ? High(b, 2) : Low(b, 2));
    return low ? Low(b, axis) : High(b, axis);
}

int BoxColumnNumber(const ModelStore& m, const AreaRecord& box, int column)
{
    const int index = BoxColumnIndex(m, box, column);
    // R/C/L numbers are always odd, so index 3 shows as 7. EnteredBoxIndex undoes this with a
    // shift, turning 7 back into 3.
    return m.rcl != 0 ? 2 * index + 1 : index;
}

bool SetBoxBound(const ModelStore& m, AreaRecord& box, int column, int value)
{
    if (column < 1 || column > 6)
        return false;
    const int axis = BoundColumnAxis(column);
    const int n = static_cast<int>(m.axes[static_cast<std::size_t>(axis)].n);
    if (value < 0 || value > n)
        return false;
    bool low = column % 2 == 1;
    // This mirrors the value and swaps which bound it sets, the inverse of BoxColumnIndex. With n
    // = 10, entering 3 in column 5 sets z2 = 7.
    if (ThirdAxisReversed(m, column)) {
        value = n - value;
        low = !low;
    }
    const auto v = static_cast<std::uint16_t>(value);
    std::uint16_t& lo = Low(box, axis);
    std::uint16_t& hi = High(box, axis);
    // Moving one bound past the other drags the other along. The box can shrink to a single line
    // but can never invert.
    if (low) {
        lo = v;
        if (hi < v)
            hi = v;
    } else {
        hi = v;
        if (lo > v)
            lo = v;
    }
    return true;
}

int EnteredBoxIndex(const ModelStore& m, const std::string& text)
{
    const int v = std::atoi(text.c_str());
    return m.rcl != 0 ? v >> 1 : v;
}

} // namespace novelk
