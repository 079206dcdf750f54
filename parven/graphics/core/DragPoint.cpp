// Drags and Set Black Point (see DragPoint.h).
#include "parven/graphics/core/DragPoint.h"

#include "parven/model/shapes/MeshUnits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace parven {

namespace {

struct Vec2 {
    double x = 0, y = 0;
};

double Dot(Vec2 a, Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}

// A step shorter than a thousandth of a window unit on both axes counts as no direction. Dividing
// by its squared length would blow the coefficient up.
bool Degenerate(Vec2 e)
{
    return std::fabs(e.x) < 0.001 && std::fabs(e.y) < 0.001;
}

// The window vector of one step from p along axis.
Vec2 StepVector(const float p[3], int axis, double q, const WindowProjection& project, Vec2 at)
{
    // The point goes into doubles before the step is added, so q is added without float rounding.
    // The result minus at is the window shift that one step along the axis gives.
    double moved[3] = {p[0], p[1], p[2]};
    moved[axis] += q;
    Vec2 e;
    project(moved, e.x, e.y);
    return {e.x - at.x, e.y - at.y};
}

// m = a ex + b ey, or the projections onto the directions that are not
// degenerate.
void SolveInPlane(Vec2 m, Vec2 ex, Vec2 ey, double& a, double& b)
{
    // With a degenerate direction the 2×2 system has no solution. Each usable direction gets the
    // plain projection of m onto it, and the other coefficient stays 0.
    if (Degenerate(ex) || Degenerate(ey)) {
        a = Degenerate(ex) ? 0 : Dot(m, ex) / Dot(ex, ex);
        b = Degenerate(ey) ? 0 : Dot(m, ey) / Dot(ey, ey);
        return;
    }
    // Cramer's rule. A near-zero determinant means ex and ey are parallel in the window, so both
    // coefficients are 0 and no step is taken.
    const double det = ex.x * ey.y - ex.y * ey.x;
    if (std::fabs(det) < 1e-10) {
        a = b = 0;
        return;
    }
    a = (m.x * ey.y - m.y * ey.x) / det;
    b = (ex.x * m.y - ex.y * m.x) / det;
}

float Moved(const ModelSettings& s, float v, double steps)
{
    const double limit = CoordinateLimit(s);
    // For example, with reso 0.5, v 1.0 and steps 3, the sum is 2.5. It is snapped to the
    // resolution and then clamped to ±CoordinateLimit.
    return float(std::clamp(SnapToLengthQuantum(s, v + steps * s.reso), -limit, limit));
}

} // namespace

double CoordinateLimit(const ModelSettings& s)
{
    return kMaxMeshCoordinate / 16.0 * s.reso;
}

bool DragPointSolve(const ModelSettings& s, float p[3], double x, double y, bool vertical,
                    const WindowProjection& project)
{
    const double q = s.reso;
    bool moved = false;
    // Each pass projects the moved point again, because the projection is any function and the
    // one-step vectors may change with position. Ten passes bound the loop.
    for (int pass = 0; pass < 10; ++pass) {
        const double at3[3] = {p[0], p[1], p[2]};
        Vec2 at;
        project(at3, at.x, at.y);
        const Vec2 m{x - at.x, y - at.y};
        if (vertical) {
            const Vec2 ez = StepVector(p, 2, q, project, at);
            // Whole steps along z: the offset projected on ez, in units of ez. An offset of 25
            // along a 10-unit step gives 2.5, which std::round takes to 3, away from zero.
            const double n = Degenerate(ez) ? 0 : std::round(Dot(m, ez) / Dot(ez, ez));
            if (n == 0)
                break;
            p[2] = Moved(s, p[2], n);
        } else {
            double a, b;
            SolveInPlane(m, StepVector(p, 0, q, project, at), StepVector(p, 1, q, project, at), a, b);
            // Rounding means the loop stops once the pointer is less than half a step from the
            // point on both axes.
            const double na = std::round(a), nb = std::round(b);
            if (na == 0 && nb == 0)
                break;
            p[0] = Moved(s, p[0], na);
            p[1] = Moved(s, p[1], nb);
        }
        moved = true;
    }
    return moved;
}

void SetBlackPoint(float corners[8][3], int p)
{
    // Row p gives, for each new corner k, the old corner it takes. Each row starts with its own
    // index, and row 0 is the identity.
    static constexpr int kPermutation[8][8] = {
        {0, 1, 2, 3, 4, 5, 6, 7}, {1, 4, 0, 5, 2, 7, 3, 6}, {2, 0, 4, 6, 1, 3, 7, 5}, {3, 6, 5, 0, 7, 2, 1, 4},
        {4, 2, 1, 7, 0, 6, 5, 3}, {5, 3, 7, 1, 6, 0, 4, 2}, {6, 7, 3, 2, 5, 4, 0, 1}, {7, 5, 6, 4, 3, 1, 2, 0}};
    // A p of 0 or outside 1..7 leaves the corners unchanged.
    if (p <= 0 || p > 7)
        return;
    // The corners are copied first because the loop reads old positions that its own earlier
    // writes would have overwritten.
    float old[8][3];
    std::memcpy(old, corners, sizeof old);
    for (int k = 0; k < 8; ++k)
        std::memcpy(corners[k], old[kPermutation[p][k]], sizeof old[0]);
}

} // namespace parven
