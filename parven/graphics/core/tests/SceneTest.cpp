// Parven's 3D scene without OpenGL: the colour bands tile each triangle and
// each lies in its band; the pale colour; the wireframes' chords; the cell
// faces follow the neighbour rule and the clip box; the surface triangles
// take the BCs mode's colours; the point markers by point form.
#include "common/core/EngineError.h"
#include "parven/graphics/core/Overlays.h"
#include "parven/graphics/core/SceneColours.h"
#include "parven/graphics/core/SceneSurfaces.h"
#include "parven/graphics/core/Wireframes.h"
#include "parven/model/tests/FillFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace parven::testing {
namespace {

// Band colours that name their band: red 1 below, 2 above, else 10 + the
// band's lower level over the increment.
TemperatureBands NamedBands(double tmin, double tmax, double inc)
{
    TemperatureBands b{tmin, tmax, inc, {}};
    b.colour = [tmin, tmax, inc](double f) {
        if (f < 0)
            return RGB(1, 0, 0);
        if (f > 1)
            return RGB(2, 0, 0);
        return RGB(10 + int(std::lround(f * (tmax - tmin) / inc)), 0, 0);
    };
    return b;
}

using kernels::BandVertex;

double Area2(const BandVertex& a, const BandVertex& b, const BandVertex& c)
{
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

TEST(SceneBands, BandsOfRandomTrianglesTileThemAndLieInTheirBands)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coord(-10, 10), value(-8, 28);
    const TemperatureBands bands = NamedBands(0, 20, 1);
    for (int n = 0; n < 300; ++n) {
        BandCorner c[3];
        for (auto& k : c)
            k = {{float(coord(random)), float(coord(random)), 0}, value(random)};
        // The value is linear over the triangle: its plane through the corners.
        const auto d = [&](int k, int a) { return double(c[k].p[a]) - double(c[0].p[a]); };
        const double det = d(1, 0) * d(2, 1) - d(2, 0) * d(1, 1);
        if (std::fabs(det) < 1e-3)
            continue;
        const auto valueAt = [&](double x, double y) {
            const double b = ((x - c[0].p[0]) * d(2, 1) - d(2, 0) * (y - c[0].p[1])) / det;
            const double g = (d(1, 0) * (y - c[0].p[1]) - (x - c[0].p[0]) * d(1, 1)) / det;
            return (1 - b - g) * c[0].t + b * c[1].t + g * c[2].t;
        };
        double area = 0;
        TriangleBands(c, bands, [&](const BandVertex& a, const BandVertex& b, const BandVertex& e, COLORREF colour) {
            area += Area2(a, b, e);
            const double v = valueAt((a.x + b.x + e.x) / 3.0, (a.y + b.y + e.y) / 3.0);
            const int r = GetRValue(colour);
            if (r == 1)
                EXPECT_LE(v, 0 + 1e-6);
            else if (r == 2)
                EXPECT_GE(v, 20 - 1 - 1e-6);
            else
                EXPECT_TRUE(v >= r - 10 - 1e-3 && v <= r - 10 + 1 + 1e-3) << v << " in band " << r - 10;
        });
        EXPECT_NEAR(area, std::fabs(det), 1e-9 * std::max(1.0, std::fabs(det)) + 1e-9) << "triangle " << n;
    }
}

TEST(SceneBands, AMissingCornerOrAnEmptyRangeGiveOneColour)
{
    const TemperatureBands bands = NamedBands(0, 20, 1);
    BandCorner c[3] = {{{0, 0, 0}, 5}, {{1, 0, 0}, -1000}, {{0, 1, 0}, 15}};
    int count = 0;
    TriangleBands(c, bands, [&](const BandVertex&, const BandVertex&, const BandVertex&, COLORREF colour) {
        EXPECT_EQ(colour, RGB(1, 0, 0));
        ++count;
    });
    EXPECT_EQ(count, 1);
    c[1].t = 1e30; // a surface vertex without a value
    count = 0;
    TriangleBands(c, bands, [&](const BandVertex&, const BandVertex&, const BandVertex&, COLORREF colour) {
        EXPECT_EQ(colour, RGB(1, 0, 0));
        ++count;
    });
    EXPECT_EQ(count, 1);
    // tmax <= tmin: the middle of the scale, never 0/0.
    TemperatureBands flat{10, 10, 1, [](double f) { return f == 0.5 ? RGB(7, 7, 7) : RGB(0, 0, 0); }};
    c[1].t = 8;
    double area = 0;
    TriangleBands(c, flat, [&](const BandVertex& a, const BandVertex& b, const BandVertex& d, COLORREF colour) {
        EXPECT_EQ(colour, RGB(7, 7, 7));
        area += Area2(a, b, d);
    });
    EXPECT_NEAR(area, 1.0, 1e-9);
}

TEST(SceneColours, PaleIsFiveEighthsToWhite)
{
    EXPECT_EQ(PaleColour(RGB(0, 255, 100)), RGB(159, 255, 196));
    EXPECT_EQ(PaleColour(RGB(8, 16, 248)), RGB(162, 165, 252));
}

TEST(SceneWireframes, EdgesAndChordsByShape)
{
    float corners[8][3];
    for (int c = 0; c < 8; ++c) {
        const int o[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
        for (int k = 0; k < 3; ++k)
            corners[c][k] = float(10 * o[c][k]);
    }
    const std::pair<int, std::size_t> chords[] = {{RECT, 0}, {CYL, 8}, {BAL, 24}, {PCYL, 2}, {PBAL, 3}};
    for (const auto& [shape, count] : chords) {
        kernels::SceneOverlay out;
        EmitBlockWireframe(corners, shape, 1, RGB(1, 2, 3), out);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].vertices.size(), 30u);
        EXPECT_EQ(out[1].vertices.size(), 3 * (6 + 2 * count)) << shape;
    }
    // The PCYL chord across corner 4 at 0.5858 towards corners 1 and 2.
    float from[3], to[3];
    ComputeCornerChords(corners, 4, 1, 2, 0.5858f, from, to);
    EXPECT_FLOAT_EQ(from[0], 10);
    EXPECT_FLOAT_EQ(from[1], 10 - 5.858f);
    EXPECT_FLOAT_EQ(to[0], 10 - 5.858f);
    EXPECT_FLOAT_EQ(to[1], 10);
}

TEST(SceneOverlays, MarkersByPointFormWithTheCurrentPointLast)
{
    const auto corners = [](const BlockRecord& b) {
        kernels::SceneOverlay out;
        EmitPointMarkers(b, out);
        std::vector<COLORREF> dots; // the 8 px dot of each marker names its corner
        for (std::size_t n = 1; n < out.size(); n += 2)
            dots.push_back(out[n].colour);
        return dots;
    };
    BlockRecord b;
    b.selectedPoint = 0;
    EXPECT_EQ(corners(b), (std::vector<COLORREF>{RGB(223, 223, 223), RGB(0, 0, 0)}));
    b.form = PARALLELEPIPED;
    b.selectedPoint = 2;
    EXPECT_EQ(corners(b), (std::vector<COLORREF>{RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 0, 0), RGB(0, 255, 0)}));
    b.form = HEXAHEDRON;
    EXPECT_EQ(corners(b).size(), 8u);
    b.kind = POINT;
    EXPECT_EQ(corners(b), (std::vector<COLORREF>{RGB(0, 255, 0)}));
}

class SceneGridTest : public FillTest {
  protected:
    // 3 x 3 x 3 cells of colour 1 with the centre cell of colour 2.
    void SetUp() override
    {
        FillTest::SetUp();
        SetColour(1, 10);
        SetColour(2, 10);
        SetCells(3, 3, 3, [](int i, int j, int k) { return i == 1 && j == 1 && k == 1 ? 2 : 1; });
        engine.mesh.fillStage = 2;
        for (int a = 0; a < 3; ++a)
            engine.model.clipLo[a] = 0, engine.model.clipHi[a] = 3;
    }
    std::size_t Faces(const SceneSettings& s = {})
    {
        kernels::TriangleMesh mesh;
        PickTriangles picks;
        EmitCellScene(engine.model, engine.mesh, nullptr, s, mesh, &picks);
        EXPECT_EQ(mesh.VertexCount(), 3 * picks.Count());
        return picks.Count();
    }
};

TEST_F(SceneGridTest, OnlyFacesBetweenColoursOrAtTheRangeEdgeAreEmitted)
{
    // 54 outer squares and the centre cell's six faces seen from both sides.
    EXPECT_EQ(Faces(), 2 * (54 + 6 + 6));
    engine.model.colours[2].shown = 0;
    EXPECT_EQ(Faces(), 2 * (54 + 6));
    engine.model.colours[1].shown = 0;
    EXPECT_EQ(Faces(), 0u);
    engine.model.colours[1].shown = 1;
    engine.model.colours[2].shown = 1;
    // The clip box keeps the lowest layer: its top shows.
    engine.model.clipHi[2] = 1;
    EXPECT_EQ(Faces(), 2 * (9 + 9 + 12));
}

TEST_F(SceneGridTest, CellFacesOutsideTheHighlightedLayerArePale)
{
    SceneSettings s;
    s.highlight = {0, 1, true}; // mesh 1 on x: cells i = 0
    kernels::TriangleMesh mesh;
    EmitCellScene(engine.model, engine.mesh, nullptr, s, mesh, nullptr);
    const COLORREF solid = ColourOf(engine.model.colours[1]);
    std::size_t solidCount = 0, paleCount = 0;
    for (std::size_t v = 0; v < mesh.VertexCount(); ++v) {
        const COLORREF c = RGB(mesh.colours[4 * v], mesh.colours[4 * v + 1], mesh.colours[4 * v + 2]);
        const bool inLayer = mesh.positions[3 * v] <= 0.1f + 1e-6f;
        if (c == solid) {
            ++solidCount;
            EXPECT_TRUE(inLayer);
        } else if (c == PaleColour(solid)) {
            ++paleCount;
        }
    }
    EXPECT_GT(solidCount, 0u);
    EXPECT_GT(paleCount, 0u);
}

TEST_F(SceneGridTest, BcsModeTakesTheShownBoundaryColourElsePaleYellow)
{
    SetColour(3, 10, BC_SIMPL);
    engine.model.colours[3].red = 9;
    SetCells(3, 3, 3, [](int i, int, int) { return i == 2 ? 3 : 1; });
    SceneSettings s;
    s.mode = ColourMode::BoundaryConditions;
    kernels::TriangleMesh mesh;
    EmitCellScene(engine.model, engine.mesh, nullptr, s, mesh, nullptr);
    std::size_t bc = 0, yellow = 0;
    for (std::size_t v = 0; v < mesh.VertexCount(); ++v) {
        const COLORREF c = RGB(mesh.colours[4 * v], mesh.colours[4 * v + 1], mesh.colours[4 * v + 2]);
        bc += c == ColourOf(engine.model.colours[3]);
        yellow += c == kNoBcColour;
    }
    EXPECT_EQ(bc, 9u * 2 * 3);         // the nine faces towards x = 2
    EXPECT_EQ(yellow, (9u + 4 * 6) * 2 * 3); // x- side and the four sides of two layers
    engine.model.colours[3].shown = 0;
    mesh.Clear();
    EmitCellScene(engine.model, engine.mesh, nullptr, s, mesh, nullptr);
    for (std::size_t v = 0; v < mesh.VertexCount(); ++v)
        EXPECT_EQ(RGB(mesh.colours[4 * v], mesh.colours[4 * v + 1], mesh.colours[4 * v + 2]), kNoBcColour);
}

TEST_F(SceneGridTest, EscEndsTheCellFacesKeepingWhatWasEmitted)
{
    // 30 x 30 x 30 cells in layers of two colours: three polls of Esc.
    SetCells(30, 30, 30, [](int, int, int k) { return 1 + k % 2; });
    for (int a = 0; a < 3; ++a)
        engine.model.clipHi[a] = 30;
    const std::size_t all = Faces();
    int asked = 0;
    SceneSettings s;
    s.escPressed = [&asked] { return ++asked == 3; };
    EXPECT_EQ(Faces(s), all); // Esc pressed only at the third question
    EXPECT_EQ(asked, 2);
    asked = 1;
    kernels::TriangleMesh mesh;
    PickTriangles picks;
    EXPECT_THROW(EmitCellScene(engine.model, engine.mesh, nullptr, s, mesh, &picks), common::EscAbort);
    EXPECT_EQ(asked, 3);
    // Two thirds of the cells were passed: their faces stay, the rest never came.
    EXPECT_GT(picks.Count(), all / 2);
    EXPECT_LT(picks.Count(), all);
    EXPECT_EQ(mesh.VertexCount(), 3 * picks.Count());
}

class SceneSurfaceTest : public FillTest {};

TEST_F(SceneSurfaceTest, SurfaceTrianglesOfABoxBetweenAMaterialAndABc)
{
    SetColour(1, 10);
    SetColour(4, 10, BC_SIMPL);
    engine.model.colours[4].green = 77;
    AddBox(1, {0, 0, 0}, {1, 1, 1});
    AddBox(4, {1, 0, 0}, {2, 1, 1});
    ASSERT_TRUE(FillBlocks(engine.model, engine.mesh, host).Normal());
    SceneSettings s;
    s.mode = ColourMode::BoundaryConditions;
    kernels::TriangleMesh mesh;
    PickTriangles picks;
    EmitSurfaceScene(engine.model, engine.mesh, s, mesh, &picks);
    ASSERT_GT(picks.Count(), 0u);
    // The face at x = 1 takes the BC's colour, every other face pale yellow;
    // the BC block draws nothing of its own.
    for (std::size_t v = 0; v < mesh.VertexCount(); v += 3) {
        const COLORREF c = RGB(mesh.colours[4 * v], mesh.colours[4 * v + 1], mesh.colours[4 * v + 2]);
        bool atInterface = true;
        for (std::size_t k = 0; k < 3; ++k)
            atInterface = atInterface && std::fabs(mesh.positions[3 * (v + k)] - 1.0f) < 1e-6f;
        EXPECT_EQ(c, atInterface ? ColourOf(engine.model.colours[4]) : kNoBcColour);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_LE(mesh.positions[3 * (v + k)], 1.0f + 1e-6f);
    }
    engine.model.colours[4].shown = 0;
    mesh.Clear();
    EmitSurfaceScene(engine.model, engine.mesh, s, mesh, nullptr);
    for (std::size_t v = 0; v < mesh.VertexCount(); ++v)
        EXPECT_EQ(RGB(mesh.colours[4 * v], mesh.colours[4 * v + 1], mesh.colours[4 * v + 2]), kNoBcColour);
}

} // namespace
} // namespace parven::testing
