// The CPU picks through a real camera: block corners at their projected
// pixels (the Blocks table's current block first, the excluded point left
// out), the nearest triangle under the pointer against a ray test through
// the inverse matrix, and the read-out of a linear field.
#include "common/kernels/picture/PictureMatrix.h"
#include "common/kernels/picture/ViewCamera.h"
#include "parven/graphics/core/Picks.h"
#include "parven/graphics/core/Readout.h"
#include "parven/graphics/core/SceneSurfaces.h"
#include "parven/model/tests/FillFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace parven::testing {
namespace {

class PicksTest : public FillTest {
  protected:
    void SetUp() override
    {
        FillTest::SetUp();
        SetColour(1, 10);
        SetColour(2, 10);
    }
    // The forward matrix of the 3D view's camera at 30 and 30 degrees.
    void Camera(int cx = 640, int cy = 480)
    {
        ComputeModelBounds(engine.model);
        kernels::ViewCamera camera;
        camera.m_cx = cx, camera.m_cy = cy;
        float az = 30, alt = 30;
        const ModelBounds& b = engine.model.bounds;
        kernels::ViewExtent extent{{b.centre[0], b.centre[1], b.centre[2]}, b.halfDiagonal};
        kernels::ForwardPictureMatrix(camera, {az, alt}, extent, false, forward);
        matrix.SetForward(forward);
    }
    void Pixel(const float p[3], double& x, double& y)
    {
        double depth;
        matrix.Project(p[0], p[1], p[2], x, y, depth);
    }
    double forward[16] = {};
    kernels::PictureMatrix matrix;
};

TEST_F(PicksTest, BlockCornersArePickedAtTheirPixels)
{
    AddBox(1, {0, 0, 0}, {1, 1, 1});
    AddBox(2, {1, 1, 1}, {2, 2, 2});
    Camera();
    const ShapeModel& m = engine.model;
    for (std::uint32_t b = 0; b < 2; ++b)
        for (int c = 0; c < 8; ++c) {
            if ((b == 0 && c == 7) || (b == 1 && c == 0))
                continue; // the shared corner
            BlockPointQuery q;
            Pixel(m.blocks[b].points[c], q.x, q.y);
            q.x = std::floor(q.x) + 1, q.y = std::floor(q.y);
            const auto hit = PickBlockPoint(m, forward, q);
            ASSERT_TRUE(hit.has_value()) << b << " " << c;
            EXPECT_EQ(hit->block, b);
            EXPECT_EQ(hit->corner, c);
        }
    // The shared corner: the current block's, else the nearer (the same: the
    // later block is met first).
    BlockPointQuery q;
    Pixel(m.blocks[0].points[7], q.x, q.y);
    q.currentBlock = 0;
    EXPECT_EQ(PickBlockPoint(m, forward, q)->block, 0u);
    EXPECT_EQ(PickBlockPoint(m, forward, q)->corner, 7);
    q.currentBlock = 1;
    EXPECT_EQ(PickBlockPoint(m, forward, q)->corner, 0);
    // Excluding the dragged point leaves nothing there.
    q.exclude = m.blocks[0].points[7];
    EXPECT_FALSE(PickBlockPoint(m, forward, q).has_value());
    // A hidden colour is not picked; far from every corner nothing is.
    engine.model.colours[2].shown = 0;
    q.exclude = nullptr;
    q.currentBlock = -1;
    EXPECT_EQ(PickBlockPoint(m, forward, q)->block, 0u);
    q.x = 3, q.y = 3;
    EXPECT_FALSE(PickBlockPoint(m, forward, q).has_value());
}

// Moeller-Trumbore: the ray parameter of the hit, or -1.
double RayHit(const double o[3], const double d[3], const float* t)
{
    double e1[3], e2[3], s[3];
    for (int k = 0; k < 3; ++k)
        e1[k] = t[3 + k] - t[k], e2[k] = t[6 + k] - t[k], s[k] = o[k] - t[k];
    const double p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
    const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    if (std::fabs(det) < 1e-15)
        return -1;
    const double u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) / det;
    const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
    const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / det;
    if (u < 0 || v < 0 || u + v > 1)
        return -1;
    return (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
}

TEST_F(PicksTest, TheNearestTriangleAgreesWithARayTestOnRandomPixels)
{
    SetCells(4, 4, 4, [](int i, int j, int k) { return (i + j + k) % 3 == 0 ? 2 : 1; });
    engine.mesh.fillStage = 2;
    for (int a = 0; a < 3; ++a)
        engine.model.clipLo[a] = 0, engine.model.clipHi[a] = 4;
    AddBox(1, {0, 0, 0}, {0.4, 0.4, 0.4}); // for the bounds only
    Camera();
    kernels::TriangleMesh mesh;
    PickTriangles picks;
    EmitCellScene(engine.model, engine.mesh, nullptr, {}, mesh, &picks);
    std::mt19937 random(3);
    std::uniform_int_distribution<int> px(0, 639), py(0, 479);
    int hits = 0;
    for (int n = 0; n < 400; ++n) {
        const double x = px(random) + 0.5, y = py(random) + 0.5;
        double o[3], f[3], d[3];
        matrix.Unproject(x, y, -1, o[0], o[1], o[2]);
        matrix.Unproject(x, y, 1, f[0], f[1], f[2]);
        for (int k = 0; k < 3; ++k)
            d[k] = f[k] - o[k];
        double best = 2;
        for (std::size_t t = 0; t < picks.Count(); ++t) {
            const double s = RayHit(o, d, &picks.positions[9 * t]);
            if (s >= 0 && s < best)
                best = s;
        }
        const auto hit = PickNearestTriangle(picks, forward, x, y);
        ASSERT_EQ(hit.has_value(), best <= 1) << x << " " << y;
        if (!hit)
            continue;
        ++hits;
        EXPECT_NEAR(RayHit(o, d, &picks.positions[9 * *hit]), best, 1e-6);
    }
    EXPECT_GT(hits, 50);
}

TEST_F(PicksTest, ThePointUnderThePointerIsReadExactlyInPerspective)
{
    AddBox(1, {0, 0, 0}, {1, 1, 1});
    Camera();
    const float tri[3][3] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    const auto field = [](const double* p) { return 3 + 2 * p[0] - p[1] + 0.5 * p[2]; };
    ReadoutCorner corners[3];
    double window[3][2], clipW[3];
    for (int k = 0; k < 3; ++k) {
        double w[3];
        for (int a = 0; a < 3; ++a)
            corners[k].p[a] = tri[k][a];
        corners[k].t = field(corners[k].p);
        ASSERT_TRUE(ProjectPoint(forward, corners[k].p, w, &clipW[k]));
        window[k][0] = w[0], window[k][1] = w[1];
    }
    // The pixel of a point inside: the read-out gives that point and its value.
    const double inside[3] = {0.3, 0.2, 1};
    double w[3];
    ASSERT_TRUE(ProjectPoint(forward, inside, w));
    const auto weights = BarycentricWeights(window, w[0], w[1]);
    ASSERT_TRUE(weights.has_value());
    const auto exact = PerspectiveWeights(*weights, clipW);
    double p[3] = {}, t = 0;
    for (int k = 0; k < 3; ++k) {
        for (int a = 0; a < 3; ++a)
            p[a] += exact[std::size_t(k)] * corners[k].p[a];
        t += exact[std::size_t(k)] * corners[k].t;
    }
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(p[a], inside[a], 1e-9);
    EXPECT_NEAR(t, field(inside), 1e-9);
}

TEST(Readout, ALinearFieldIsReadExactly)
{
    // Window x = 10 x, y = 100 - 10 y on the plane z = 0.
    const ReadoutCorner c[3] = {{{0, 0, 0}, 3}, {{4, 0, 0}, 3 + 8}, {{0, 2, 0}, 3 - 2}};
    const double w[3][2] = {{0, 100}, {40, 100}, {0, 80}};
    const auto weights = BarycentricWeights(w, 13, 95);
    ASSERT_TRUE(weights.has_value());
    // T = 3 + 2 x - y at (1.3, 0.5).
    EXPECT_EQ(FormatPointValue(c, *weights, true, 3), "1.30  0.50  0.00  5.100\xC2\xB0" "C");
    EXPECT_EQ(FormatPointValue(c, *weights, false, 3), "1.30  0.50  0.00");
    // Within a pixel of a corner: the corner itself.
    EXPECT_EQ(FormatPointValue(c, *BarycentricWeights(w, 39.2, 100.9), true, 1), "4.00  0.00  0.00  11.0\xC2\xB0" "C");
    // Outside: nothing.
    EXPECT_FALSE(BarycentricWeights(w, 30, 90).has_value());
    // A missing corner value: the point only.
    const ReadoutCorner missing[3] = {c[0], {{4, 0, 0}, -1000}, c[2]};
    EXPECT_EQ(FormatPointValue(missing, *weights, true, 3), "1.30  0.50  0.00");
    // A triangle seen edge on: along its longest span.
    const double flat[3][2] = {{0, 50}, {40, 50}, {20, 50}};
    const auto along = BarycentricWeights(flat, 10, 50);
    ASSERT_TRUE(along.has_value());
    EXPECT_DOUBLE_EQ((*along)[0], 0.75);
    EXPECT_DOUBLE_EQ((*along)[1], 0.25);
    EXPECT_FALSE(BarycentricWeights(flat, 45, 50).has_value());
}

TEST(Readout, APointerOnAnEdgeIsReadAsOnIt)
{
    // Points along the edges of triangles at awkward window coordinates (as
    // the pointer on a grid line between two cell faces): each is read, at
    // the edge's point, with no weight on the corner across.
    struct Case {
        double w[3][2];
    };
    const Case cases[] = {
        {{{0.1, 0.2}, {10.3, 0.7}, {3.3, 9.9}}},
        {{{123.456, 78.9}, {401.7, 311.3}, {98.1, 402.25}}},
        {{{640.3, 10.1}, {10.7, 480.9}, {633.3, 470.1}}},
        {{{0, 0}, {1000.0 / 3, 1000.0 / 7}, {1000.0 / 11, 1000.0 / 13}}},
    };
    for (const Case& c : cases)
        for (int edge = 0; edge < 3; ++edge) {
            const int a = edge, b = (edge + 1) % 3, across = (edge + 2) % 3;
            for (int k = 1; k < 40; ++k) {
                const double t = k / 40.0;
                const double x = c.w[a][0] + t * (c.w[b][0] - c.w[a][0]);
                const double y = c.w[a][1] + t * (c.w[b][1] - c.w[a][1]);
                bool nearCorner = false; // a corner's pixel reads the corner itself
                for (const auto& corner : c.w)
                    nearCorner = nearCorner || (std::fabs(x - corner[0]) <= 1 && std::fabs(y - corner[1]) <= 1);
                if (nearCorner)
                    continue;
                const auto weights = BarycentricWeights(c.w, x, y);
                ASSERT_TRUE(weights.has_value()) << "edge " << edge << " at " << t;
                EXPECT_LE((*weights)[std::size_t(across)], 1e-9);
                double rx = 0, ry = 0;
                for (std::size_t n = 0; n < 3; ++n)
                    rx += (*weights)[n] * c.w[n][0], ry += (*weights)[n] * c.w[n][1];
                EXPECT_NEAR(rx, x, 1e-9);
                EXPECT_NEAR(ry, y, 1e-9);
            }
            // A pixel outside the edge's middle is outside.
            const double mx = (c.w[a][0] + c.w[b][0]) / 2, my = (c.w[a][1] + c.w[b][1]) / 2;
            const double cx = (c.w[0][0] + c.w[1][0] + c.w[2][0]) / 3, cy = (c.w[0][1] + c.w[1][1] + c.w[2][1]) / 3;
            const double len = std::hypot(mx - cx, my - cy);
            EXPECT_FALSE(BarycentricWeights(c.w, mx + (mx - cx) / len, my + (my - cy) / len).has_value());
        }
}

} // namespace
} // namespace parven::testing
