// Bound columns and Transform Coordinates of the Blocks tables.
#include "common/kernels/BlockRows.h"

#include "common/kernels/AxisLines.h"
#include "common/kernels/TableAxes.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace kernels {

// Outside the R/C/L naming the raw line index is shown. In R/C/L the two third-axis columns swap
// and mirror: with nz 10 and z1 2, z2 5, column 4 shows NodeNumber(5) and column 5 shows
// NodeNumber(8). Every other R/C/L column shows its index's node number.
int ShownBlockBound(const BlockBox& box, int bound, int nz, bool rcl)
{
    if (!rcl)
        return box[static_cast<std::size_t>(bound)];
    if (bound == 4)
        return NodeNumber(nz - box[5]);
    if (bound == 5)
        return NodeNumber(nz - box[4]);
    return NodeNumber(box[static_cast<std::size_t>(bound)]);
}

bool EditBlockBound(BlockBox& box, int bound, int entered, const int n[3], bool rcl)
{
    // A value typed in the R/C/L naming is turned back into a line index first, so the range test
    // below always works on indices.
    const int v = rcl ? LineOfNodeNumber(entered) : entered;
    const int axis = bound / 2;
    const bool lower = bound % 2 == 0;
    const int count = n[axis];
    // A lower column accepts 0..count-1 and an upper one 1..count. With count 4, a lower 4 or an
    // upper 0 is refused before the box is touched.
    if (lower ? !(v >= 0 && v < count) : !(v >= 1 && v <= count))
        return false;
    int& lo = box[static_cast<std::size_t>(2 * axis)];
    int& hi = box[static_cast<std::size_t>(2 * axis + 1)];
    // The third axis listed from the top: its lower column sets the upper
    // bound and the other way round.
    const bool setsLower = rcl && axis == 2 ? !lower : lower;
    // The mirror keeps the result in range: a lower-column v in 0..count-1 gives an upper bound
    // count - v in 1..count, and an upper-column v in 1..count gives a lower bound in 0..count-1.
    const int value = rcl && axis == 2 ? count - v : v;
    if (setsLower) {
        lo = value;
        // Pushing the other bound keeps lo < hi. Since lo is at most count - 1, the pushed hi
        // never passes count.
        if (lo >= hi)
            hi = lo + 1;
    } else {
        hi = value;
        // Since hi is at least 1, the pushed lo never drops below 0.
        if (hi <= lo)
            lo = hi - 1;
    }
    return true;
}

namespace {

// One quarter turn about the axis: X (x, y, z) -> (x, -z, y), Y -> (z, y, -x),
// Z -> (-y, x, z).
void QuarterTurn(float p[3], int axis)
{
    // The old coordinates are copied first, because in each branch one line overwrites a
    // coordinate that the other line still reads.
    const float x = p[0], y = p[1], z = p[2];
    if (axis == 0) {
        p[1] = -z;
        p[2] = y;
    } else if (axis == 1) {
        p[0] = z;
        p[2] = -x;
    } else {
        p[0] = -y;
        p[1] = x;
    }
}

} // namespace

bool TransformBoxCoordinates(float c[6], const TransformSettings& s, const float origin[3])
{
    // Coordinates are made relative to the origin so that rotation and scaling act about it; the
    // origin is added back during the snap below.
    for (int a = 0; a < 3; ++a) {
        c[2 * a] -= origin[a];
        c[2 * a + 1] -= origin[a];
    }
    switch (s.type) {
    case 0:
        for (int a = 0; a < 3; ++a) {
            c[2 * a] += s.translation[a];
            c[2 * a + 1] += s.translation[a];
        }
        break;
    case 1: {
        float lo[3] = {c[0], c[2], c[4]}, hi[3] = {c[1], c[3], c[5]};
        // The loop runs angle + 1 times: angle 0 gives one quarter turn and angle 2 gives three.
        // Any other angle is clamped into 0..2 first.
        for (int turn = 0; turn <= std::clamp(s.angle, 0, 2); ++turn) {
            QuarterTurn(lo, s.axis);
            QuarterTurn(hi, s.axis);
        }
        // A quarter turn maps an axis-aligned box onto another axis-aligned box, so the two turned
        // corners still span it, only possibly swapped on an axis; min and max restore the order.
        for (int a = 0; a < 3; ++a) {
            c[2 * a] = std::min(lo[a], hi[a]);
            c[2 * a + 1] = std::max(lo[a], hi[a]);
        }
        break;
    }
    case 2:
        for (int a = 0; a < 3; ++a) {
            c[2 * a] *= s.scale[a];
            c[2 * a + 1] *= s.scale[a];
            // A negative scale reverses the pair, so it is swapped back. A zero scale makes the
            // pair equal, which the thickness test then reports.
            if (c[2 * a] > c[2 * a + 1])
                std::swap(c[2 * a], c[2 * a + 1]);
        }
        break;
    // An unknown type leaves the coordinates unchanged apart from the snap.
    default:
        break;
    }
    bool thick = true;
    for (int a = 0; a < 3; ++a) {
        for (int k = 2 * a; k <= 2 * a + 1; ++k)
            c[k] = static_cast<float>(SnapToLengthQuantum(static_cast<double>(c[k]) + origin[a], kLengthQuantum));
        // Thickness is tested after snapping, so a pair that snaps to one value counts as
        // vanished.
        thick = thick && c[2 * a] < c[2 * a + 1];
    }
    return thick;
}

std::string BlockSizeText(const GridAxes& axes, float gridUnit, const BlockBox& box)
{
    std::string text;
    for (std::size_t k = 0; k < 3; ++k) {
        // Each axis length is the coordinate difference between the box's upper and lower lines,
        // scaled by gridUnit into metres.
        const double length = (static_cast<double>(LineCoordinate(axes[k], std::size_t(box[2 * k + 1]))) -
                               LineCoordinate(axes[k], std::size_t(box[2 * k]))) *
                              gridUnit;
        if (k > 0)
            text += " x ";
        text += LengthText(length);
    }
    return text;
}

std::string LengthText(double metres)
{
    const auto general3 = [](double value) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 3);
        return std::string(buf, r.ptr);
    };
    // For example, 1.2345 gives "1.23 m" and 0.005 gives "5 mm". Every value below 0.01, negative
    // ones included, takes the millimetre branch.
    return metres >= 0.01 ? general3(metres) + " m" : general3(metres * 1000) + " mm";
}

} // namespace kernels
