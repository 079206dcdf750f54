// The iso-surface of the single temperature: a linear field gives its plane
// at the analytical place with the area of the clip box's cross-section;
// random fields give a surface without holes, each interior edge in two
// triangles of opposite senses; the corner configurations of one cell as a
// table; the buffer's 64-bit growth and its failure; the calculated wall's
// surface at the place of the series resistances.
#include "PictureFixture.h"
#include "novelk/graphics/core/IsoSurface.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace novelk::test {
namespace {

// A grid of the given cell widths on each axis.
kernels::GridAxes Axes(const std::vector<float> (&widths)[3])
{
    kernels::GridAxes axes;
    for (int a = 0; a < 3; ++a) {
        kernels::GridAxis& axis = axes[static_cast<std::size_t>(a)];
        axis.n = static_cast<std::uint16_t>(widths[a].size());
        axis.widths = widths[a];
        axis.coords.assign(widths[a].size(), 0.0f);
        axis.flags.assign(widths[a].size() + 1, 0);
    }
    kernels::ComputeGridCoordinates(axes);
    return axes;
}

double Coordinate(const kernels::GridAxes& axes, int axis, int line)
{
    return kernels::LineCoordinate(axes[static_cast<std::size_t>(axis)], static_cast<std::size_t>(line));
}

// A field over every grid point of the axes, read from a table.
struct TableField {
    kernels::GridAxes axes;
    std::vector<float> values;
    int Index(int i, int j, int k) const { return (i * (axes[1].n + 1) + j) * (axes[2].n + 1) + k; }
    IsoSurfaceField Field(std::array<int, 6> clip = {0, 0, 0, -1, -1, -1}) const
    {
        IsoSurfaceField f{axes};
        for (int a = 0; a < 3; ++a) {
            f.clipLo[a] = static_cast<std::uint16_t>(clip[static_cast<std::size_t>(a)]);
            const int hi = clip[static_cast<std::size_t>(a) + 3];
            f.clipHi[a] = static_cast<std::uint16_t>(hi < 0 ? axes[static_cast<std::size_t>(a)].n : hi);
        }
        f.solidCell = [](int, int, int) { return true; };
        f.value = [this](int i, int j, int k) { return values[static_cast<std::size_t>(Index(i, j, k))]; };
        return f;
    }
};

const std::vector<float> kWidths[3] = {{0.5f, 0.7f, 0.4f, 0.9f, 0.6f, 0.8f}, {0.3f, 0.5f, 0.4f, 0.6f},
                                       {0.25f, 0.5f, 0.35f}};

double Area(const IsoSurfaceTriangle& t)
{
    return 0.5 * std::sqrt(double(t.normal[0]) * t.normal[0] + double(t.normal[1]) * t.normal[1] +
                           double(t.normal[2]) * t.normal[2]);
}

// ---- A linear field: the plane ----

struct PlaneCase {
    double g[3];
    int across; // the axis the plane crosses; the clip box spans it fully
};

TEST(IsoSurfaceTest, ALinearFieldGivesItsPlaneWithTheAreaOfTheClipBoxCrossSection)
{
    const PlaneCase cases[] = {{{1, 0, 0}, 0}, {{1, 0.3, 0.2}, 0}, {{-0.2, 1, -0.1}, 1}, {{0.1, -0.2, -1}, 2}};
    const std::array<int, 6> clip = {0, 1, 0, 6, 4, 3};
    for (const PlaneCase& c : cases) {
        TableField f{Axes(kWidths), {}};
        double lo[3], hi[3], mid[3];
        for (int a = 0; a < 3; ++a) {
            lo[a] = Coordinate(f.axes, a, clip[static_cast<std::size_t>(a)]);
            hi[a] = Coordinate(f.axes, a, clip[static_cast<std::size_t>(a) + 3]);
            mid[a] = (lo[a] + hi[a]) / 2;
        }
        for (int i = 0; i <= f.axes[0].n; ++i)
            for (int j = 0; j <= f.axes[1].n; ++j)
                for (int k = 0; k <= f.axes[2].n; ++k)
                    f.values.push_back(static_cast<float>(c.g[0] * Coordinate(f.axes, 0, i) +
                                                          c.g[1] * Coordinate(f.axes, 1, j) +
                                                          c.g[2] * Coordinate(f.axes, 2, k)));
        // Through the box's centre (moved off the grid's points).
        const double level = c.g[0] * mid[0] + c.g[1] * mid[1] + c.g[2] * mid[2] + 0.013;
        IsoSurfaceBuffer buffer;
        ASSERT_EQ(BuildIsoSurface(f.Field(clip), level, 1e-4, buffer), IsoBuildResult::Built);
        ASSERT_GT(buffer.Count(), 0);
        const double norm = std::sqrt(c.g[0] * c.g[0] + c.g[1] * c.g[1] + c.g[2] * c.g[2]);
        double area = 0;
        for (const IsoSurfaceTriangle& t : buffer.Triangles()) {
            for (const auto& v : t.vertices) {
                // Within the float values of the field.
                EXPECT_NEAR((c.g[0] * v[0] + c.g[1] * v[1] + c.g[2] * v[2] - level) / norm, 0, 1e-6);
                for (int a = 0; a < 3; ++a) {
                    EXPECT_GE(v[a], lo[a] - 1e-6);
                    EXPECT_LE(v[a], hi[a] + 1e-6);
                }
            }
            // The normal towards the higher values.
            EXPECT_GT(t.normal[0] * c.g[0] + t.normal[1] * c.g[1] + t.normal[2] * c.g[2], 0);
            area += Area(t);
        }
        const int u = (c.across + 1) % 3, w = (c.across + 2) % 3;
        const double section = (hi[u] - lo[u]) * (hi[w] - lo[w]) * norm / std::abs(c.g[c.across]);
        EXPECT_NEAR(area, section, 1e-5 * section) << c.g[0] << " " << c.g[1] << " " << c.g[2];
    }
}

TEST(IsoSurfaceTest, ALevelOutsideTheFieldGivesNoSurface)
{
    TableField f{Axes(kWidths), {}};
    f.values.assign(7 * 5 * 4, 10.0f);
    f.values[3] = 20.0f;
    for (double level : {-5.0, 20.5, 1e30}) {
        IsoSurfaceBuffer buffer;
        EXPECT_EQ(BuildIsoSurface(f.Field(), level, 1e-4, buffer), IsoBuildResult::Built);
        EXPECT_EQ(buffer.Count(), 0);
    }
}

// ---- Random fields: closed and oriented ----

using Point = std::tuple<float, float, float>;

// Every edge inside the clip box in exactly two triangles, once in each
// sense; every edge on the box's sides in one.
void ExpectClosedInside(const IsoSurfaceBuffer& buffer, const double lo[3], const double hi[3])
{
    std::map<Point, int> ids;
    const auto id = [&](const float v[3]) {
        return ids.emplace(Point{v[0], v[1], v[2]}, static_cast<int>(ids.size())).first->second;
    };
    std::map<std::pair<int, int>, int> directed;
    std::map<std::pair<int, int>, std::pair<const float*, const float*>> ends;
    for (const IsoSurfaceTriangle& t : buffer.Triangles())
        for (int e = 0; e < 3; ++e) {
            const int a = id(t.vertices[e]), b = id(t.vertices[(e + 1) % 3]);
            ASSERT_NE(a, b);
            ++directed[{a, b}];
            ends[{std::min(a, b), std::max(a, b)}] = {t.vertices[e], t.vertices[(e + 1) % 3]};
        }
    for (const auto& [edge, points] : ends) {
        bool onSide = false;
        for (int a = 0; a < 3; ++a)
            for (double plane : {lo[a], hi[a]})
                onSide |= points.first[a] == static_cast<float>(plane) && points.second[a] == static_cast<float>(plane);
        const int forward = directed[edge], backward = directed[{edge.second, edge.first}];
        if (onSide) {
            EXPECT_EQ(forward + backward, 1);
        } else {
            EXPECT_EQ(forward, 1);
            EXPECT_EQ(backward, 1);
        }
    }
}

TEST(IsoSurfaceTest, RandomFieldsGiveAClosedConsistentlyOrientedSurfaceInsideTheClipBox)
{
    const std::array<int, 6> clips[] = {{0, 0, 0, 6, 4, 3}, {1, 1, 0, 5, 3, 2}};
    for (unsigned seed = 1; seed <= 12; ++seed)
        for (const auto& clip : clips) {
            std::mt19937 random(seed);
            TableField f{Axes(kWidths), {}};
            // Odd seeds: values of a few steps, so that corners lie on the level.
            std::uniform_real_distribution<float> real(0.0f, 1.0f);
            std::uniform_int_distribution<int> steps(0, 2);
            for (int n = 0; n < 7 * 5 * 4; ++n)
                f.values.push_back(seed % 2 ? steps(random) * 0.5f : real(random));
            IsoSurfaceBuffer buffer;
            ASSERT_EQ(BuildIsoSurface(f.Field(clip), 0.5, 1e-3, buffer), IsoBuildResult::Built);
            EXPECT_GT(buffer.Count(), 0);
            double lo[3], hi[3];
            for (int a = 0; a < 3; ++a) {
                lo[a] = Coordinate(f.axes, a, clip[static_cast<std::size_t>(a)]);
                hi[a] = Coordinate(f.axes, a, clip[static_cast<std::size_t>(a) + 3]);
            }
            for (const IsoSurfaceTriangle& t : buffer.Triangles())
                for (const auto& v : t.vertices)
                    for (int a = 0; a < 3; ++a) {
                        EXPECT_GE(v[a], static_cast<float>(lo[a]));
                        EXPECT_LE(v[a], static_cast<float>(hi[a]));
                    }
            SCOPED_TRACE("seed " + std::to_string(seed));
            ExpectClosedInside(buffer, lo, hi);
        }
}

// ---- One cell's corner configurations ----

constexpr float kUnit[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                               {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};

struct CellCase {
    const char* name;
    std::vector<int> above; // corners at 1, the others at 0; level 0.5
    int triangles;
    // All vertices on the plane a x + b y + c z = d; none when all zero.
    float plane[4];
};

TEST(IsoSurfaceTest, TheCornerConfigurationsOfACell)
{
    const CellCase cases[] = {
        {"no corner above", {}, 0, {}},
        {"all corners above", {0, 1, 2, 3, 4, 5, 6, 7}, 0, {}},
        {"one corner", {0}, 1, {1, 1, 1, 0.5f}},
        {"one far corner", {7}, 1, {1, 1, 1, 2.5f}},
        {"seven corners", {0, 1, 2, 3, 4, 5, 6}, 1, {1, 1, 1, 2.5f}},
        {"seven, corner 0 below", {1, 2, 3, 4, 5, 6, 7}, 1, {1, 1, 1, 0.5f}},
        {"an edge pair along x", {0, 1}, 2, {0, 1, 1, 0.5f}},
        {"an edge pair along z", {3, 7}, 2, {1, 1, 0, 1.5f}},
        {"a face quad z-min", {0, 1, 2, 3}, 2, {0, 0, 1, 0.5f}},
        {"a face quad x-max", {1, 3, 5, 7}, 2, {1, 0, 0, 0.5f}},
        {"face-diagonal corners", {0, 3}, 2, {}},
        {"cube-diagonal corners", {0, 7}, 2, {}},
        {"an L of three", {0, 1, 2}, 3, {}},
        {"a tripod", {0, 1, 2, 4}, 4, {}},
        {"a chain", {0, 1, 3, 7}, 4, {}},
        {"two opposite edges", {0, 1, 6, 7}, 4, {}},
        {"a face's diagonal pair and a far corner", {0, 3, 5}, 3, {}},
        // Both runs of the z-min face in one loop of seven: fanned from its
        // centre.
        {"face-diagonal corners joined above", {0, 3, 4, 5, 7}, 7, {}},
    };
    for (const CellCase& c : cases) {
        double value[8] = {};
        for (int corner : c.above)
            value[corner] = 1;
        std::vector<IsoSurfaceTriangle> out;
        EXPECT_EQ(TriangulateIsoCell(kUnit, value, 0.5, out), c.triangles) << c.name;
        for (const IsoSurfaceTriangle& t : out) {
            EXPECT_GT(Area(t), 0) << c.name;
            for (const auto& v : t.vertices) {
                // Cut points at the middle of edges.
                int halves = 0;
                for (int a = 0; a < 3; ++a)
                    halves += v[a] == 0.5f;
                if (c.triangles < 7) {
                    EXPECT_EQ(halves, 1) << c.name;
                }
                const float* p = c.plane;
                if (p[0] != 0 || p[1] != 0 || p[2] != 0) {
                    EXPECT_FLOAT_EQ(p[0] * v[0] + p[1] * v[1] + p[2] * v[2], p[3]) << c.name;
                }
            }
        }
    }
}

// One corner keeps the cap triangle of its three edges, starting at the x
// edge, with the normal towards the corner.
TEST(IsoSurfaceTest, OneCornerGivesTheCapOfItsThreeEdges)
{
    for (int corner = 0; corner < 8; ++corner) {
        double value[8] = {};
        value[corner] = 1;
        std::vector<IsoSurfaceTriangle> out;
        ASSERT_EQ(TriangulateIsoCell(kUnit, value, 0.5, out), 1);
        const IsoSurfaceTriangle& t = out[0];
        bool edgeSeen[3] = {};
        for (int v = 0; v < 3; ++v)
            for (int a = 0; a < 3; ++a)
                if (t.vertices[v][a] == 0.5f) {
                    edgeSeen[a] = true;
                } else {
                    EXPECT_EQ(t.vertices[v][a], kUnit[corner][a]) << corner;
                }
        EXPECT_EQ(t.vertices[0][0], 0.5f);
        EXPECT_TRUE(edgeSeen[0] && edgeSeen[1] && edgeSeen[2]);
        for (int a = 0; a < 3; ++a)
            EXPECT_GT(t.normal[a] * (kUnit[corner][a] - 0.5f), 0) << corner;
    }
}

// Two cells along x over the field f(i, j, k); the second cell empty.
TEST(IsoSurfaceTest, CellsOfBoundaryColoursOrEmptyAreNotTriangulatedAndALevelCornerCountsAsAbove)
{
    TableField f{Axes({{1, 1}, {1}, {1}}), {}};
    f.values.assign(3 * 2 * 2, 0.0f);
    f.values[static_cast<std::size_t>(f.Index(0, 0, 0))] = 1.0f; // cell 0 only
    f.values[static_cast<std::size_t>(f.Index(2, 1, 1))] = 1.0f; // cell 1 only
    IsoSurfaceField field = f.Field();
    IsoSurfaceBuffer buffer;
    ASSERT_EQ(BuildIsoSurface(field, 0.5, 1e-4, buffer), IsoBuildResult::Built);
    EXPECT_EQ(buffer.Count(), 2);
    field.solidCell = [](int i, int, int) { return i == 0; };
    ASSERT_EQ(BuildIsoSurface(field, 0.5, 1e-4, buffer), IsoBuildResult::Built);
    ASSERT_EQ(buffer.Count(), 1);
    EXPECT_LT(buffer.Triangles()[0].vertices[0][0], 1.0f);
    // Corner (0, 0, 0) exactly at the level is raised: a small cap there.
    ASSERT_EQ(BuildIsoSurface(field, 1.0, 1e-4, buffer), IsoBuildResult::Built);
    ASSERT_EQ(buffer.Count(), 1);
    for (const auto& v : buffer.Triangles()[0].vertices)
        EXPECT_LT(v[0] + v[1] + v[2], 1e-3);
}

// ---- The buffer ----

TEST(IsoSurfaceTest, TheGrowthStepIsSixTrianglesPerCellFaceIn64Bits)
{
    EXPECT_EQ(IsoGrowthStep(2, 3, 4), 6 * (6 + 8 + 12));
    // Beyond 32 bits.
    EXPECT_EQ(IsoGrowthStep(65535, 65535, 65535), 18LL * 65535 * 65535);
    EXPECT_EQ(IsoGrowthStep(65535, 65535, 1), 6LL * (65535LL * 65535 + 2 * 65535));
}

// A buffer that cannot grow keeps its triangles and capacity, takes no
// more, and the build says so.
TEST(IsoSurfaceTest, AFailedGrowthStopsAddingAndNeverWritesPastTheCapacity)
{
    // A checkerboard: every cell cuts off four corners.
    const std::vector<float> six(6, 1.0f);
    TableField f{Axes({six, six, six}), {}};
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j)
            for (int k = 0; k <= 6; ++k)
                f.values.push_back(static_cast<float>((i + j + k) % 2));
    IsoSurfaceBuffer whole;
    ASSERT_EQ(BuildIsoSurface(f.Field(), 0.5, 1e-3, whole), IsoBuildResult::Built);
    EXPECT_EQ(whole.Count(), 4 * 216);
    const std::int64_t step = IsoGrowthStep(6, 6, 6);
    ASSERT_GT(whole.Count(), step);

    IsoSurfaceBuffer limited;
    limited.limit = step + step / 2;
    EXPECT_EQ(BuildIsoSurface(f.Field(), 0.5, 1e-3, limited), IsoBuildResult::OutOfMemory);
    EXPECT_EQ(limited.Capacity(), step);
    EXPECT_EQ(limited.Count(), step);
    for (std::int64_t n = 0; n < step; ++n)
        EXPECT_EQ(std::memcmp(&limited.Triangles()[static_cast<std::size_t>(n)],
                              &whole.Triangles()[static_cast<std::size_t>(n)], sizeof(IsoSurfaceTriangle)),
                  0);
    EXPECT_FALSE(limited.Grow(limited.limit + 1));
    EXPECT_EQ(limited.Capacity(), step);
    EXPECT_FALSE(limited.Add(whole.Triangles()[0], step));
    EXPECT_EQ(limited.Count(), step);
    limited.Free();
    EXPECT_EQ(limited.Capacity(), 0);
    EXPECT_EQ(limited.Count(), 0);
}

// ---- The calculated wall ----

class WallIsoSurfaceTest : public PictureTest {};

// The wall's temperatures fall along x only: the surface of 10 °C is the
// plane across the insulation where the series resistances put it, 1 m x
// 1 m, and the clip box cuts it.
TEST_F(WallIsoSurfaceTest, TheSurfaceLiesWhereTheSeriesResistancesPutTheTemperature)
{
    CalculateExample("wall");
    model.output.tsin = 10;
    IsoSurfaceBuffer buffer;
    ASSERT_EQ(BuildModelIsoSurface(model, run, buffer), IsoBuildResult::Built);
    ASSERT_GT(buffer.Count(), 0);
    const double x = WallProfile{}.X(10);
    double area = 0;
    for (const IsoSurfaceTriangle& t : buffer.Triangles()) {
        for (const auto& v : t.vertices)
            EXPECT_NEAR(v[0], x, 0.05);
        EXPECT_LT(t.normal[0], 0); // warmer inside, at lower x
        area += Area(t);
    }
    EXPECT_NEAR(area, 1000.0 * 1000.0, 1.0);

    // Clipped to the brick outside the insulation: nothing.
    model.clipLo[0] = 8;
    ASSERT_EQ(BuildModelIsoSurface(model, run, buffer), IsoBuildResult::Built);
    EXPECT_EQ(buffer.Count(), 0);
}

} // namespace
} // namespace novelk::test
