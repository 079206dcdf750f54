// Dragging a block point moves it by whole steps of the resolution towards
// the pointer, clamped to the coordinate limits; Set Black Point makes the
// picked corner corner 0 of the same hexahedron.
#include "parven/graphics/core/DragPoint.h"

#include <gtest/gtest.h>

namespace parven {
namespace {

// An oblique window projection: x and y steps are not perpendicular.
void Project(const double p[3], double& x, double& y)
{
    x = 100 + 7 * p[0] + 2 * p[1] + 1 * p[2];
    y = 200 + 1 * p[0] - 3 * p[1] - 5 * p[2];
}

TEST(DragPoint, MovesByWholeStepsTowardsThePointer)
{
    ModelSettings s;
    s.reso = 0.5f;
    float p[3] = {1, 2, 3};
    // The pointer at the pixel of (1 + 5 q, 2 - 3 q, 3), plus a third of a step.
    double x, y;
    const double target[3] = {1 + 2.5 + 0.15, 2 - 1.5, 3};
    Project(target, x, y);
    EXPECT_TRUE(DragPointSolve(s, p, x, y, false, Project));
    EXPECT_FLOAT_EQ(p[0], 3.5f);
    EXPECT_FLOAT_EQ(p[1], 0.5f);
    EXPECT_FLOAT_EQ(p[2], 3.0f);
    // Vertical: z only.
    const double up[3] = {3.5, 0.5, 3 + 2.0};
    Project(up, x, y);
    EXPECT_TRUE(DragPointSolve(s, p, x, y, true, Project));
    EXPECT_FLOAT_EQ(p[0], 3.5f);
    EXPECT_FLOAT_EQ(p[2], 5.0f);
}

TEST(DragPoint, LessThanHalfAStepLeavesThePointAndLimitsClamp)
{
    ModelSettings s;
    s.reso = 1;
    float p[3] = {4, 4, 4};
    double x, y;
    const double near[3] = {4.3, 3.8, 4};
    Project(near, x, y);
    EXPECT_FALSE(DragPointSolve(s, p, x, y, false, Project));
    EXPECT_EQ(p[0], 4);
    EXPECT_EQ(p[1], 4);
    const float limit = float(CoordinateLimit(s));
    float q[3] = {limit - 2, 0, 0};
    const double beyond[3] = {double(limit) + 20, 0, 0};
    Project(beyond, x, y);
    EXPECT_TRUE(DragPointSolve(s, q, x, y, false, Project));
    EXPECT_EQ(q[0], limit);
    EXPECT_EQ(q[1], 0);
}

TEST(DragPoint, ADegenerateDirectionTakesTheOtherAlone)
{
    ModelSettings s;
    s.reso = 1;
    // y has no window extent: x alone follows the pointer.
    const auto flat = [](const double p[3], double& x, double& y) {
        x = 10 * p[0];
        y = 50;
    };
    float p[3] = {0, 0, 0};
    EXPECT_TRUE(DragPointSolve(s, p, 36, 70, false, flat));
    EXPECT_EQ(p[0], 4);
    EXPECT_EQ(p[1], 0);
}

TEST(SetBlackPoint, ThePickedCornerBecomesCornerZeroOfTheSameHexahedron)
{
    static constexpr int kOffset[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                          {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    float box[8][3];
    for (int c = 0; c < 8; ++c)
        for (int k = 0; k < 3; ++k)
            box[c][k] = float(kOffset[c][k] * (k + 2));
    for (int p = 0; p < 8; ++p) {
        float corners[8][3];
        std::copy(&box[0][0], &box[0][0] + 24, &corners[0][0]);
        SetBlackPoint(corners, p);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(corners[0][k], box[p][k]);
        // Every corner is corner 0 plus its offsets along the new edges
        // 0-1, 0-2, 0-3: the numbering of a hexahedron.
        for (int c = 0; c < 8; ++c)
            for (int k = 0; k < 3; ++k) {
                const float expected = corners[0][k] + kOffset[c][0] * (corners[1][k] - corners[0][k]) +
                                       kOffset[c][1] * (corners[2][k] - corners[0][k]) +
                                       kOffset[c][2] * (corners[3][k] - corners[0][k]);
                EXPECT_EQ(corners[c][k], expected) << "p " << p << " corner " << c;
            }
        // The same eight points.
        for (const auto& old : box) {
            bool found = false;
            for (const auto& now : corners)
                found = found || (now[0] == old[0] && now[1] == old[1] && now[2] == old[2]);
            EXPECT_TRUE(found);
        }
        if (p == 0)
            EXPECT_TRUE(std::equal(&box[0][0], &box[0][0] + 24, &corners[0][0]));
    }
}

} // namespace
} // namespace parven
