// Fill Blocks: the surfaces of touching, overlapping and contained blocks cut
// against each other and classified, checked against brute-force tests on
// the blocks' closed surfaces; the splitting's tolerances and its limit; the
// step's progress, Esc and fill stage.
#include "parven/model/mesh/FillBlocks.h"
#include "parven/model/mesh/IntersectBlockSurfaces.h"
#include "parven/model/tests/MeshFixture.h"

#include <algorithm>
#include <iterator>
#include <numbers>
#include <random>

namespace {

using namespace parven;
using namespace parven::testing;

class FillBlocksTest : public MeshTest {
  protected:
    WorkOutcome Fill() { return FillBlocks(engine.model, engine.mesh, host); }

    // Each block's closed surface as triangulated (the plane table), with its box.
    struct BlockSurface {
        std::vector<Tri> tris;
        Vec lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    };
    std::vector<BlockSurface> BlockSurfaces() const
    {
        std::vector<BlockSurface> out(engine.model.blocks.count);
        const auto& v = engine.mesh.surface.vertices;
        for (const TrianglePlane& p : engine.mesh.planes) {
            BlockSurface& s = out[p.block];
            Tri t;
            const std::uint32_t corner[3] = {p.a, p.b, p.c};
            for (int k = 0; k < 3; ++k) {
                const SurfaceVertex& x = v[corner[k]];
                t[static_cast<std::size_t>(k)] = {double(x.ix), double(x.iy), double(x.iz)};
                for (std::size_t a = 0; a < 3; ++a) {
                    s.lo[a] = std::min(s.lo[a], t[static_cast<std::size_t>(k)][a]);
                    s.hi[a] = std::max(s.hi[a], t[static_cast<std::size_t>(k)][a]);
                }
            }
            s.tris.push_back(t);
        }
        return out;
    }
    static bool InsideBlock(const BlockSurface& s, const Vec& p)
    {
        for (std::size_t a = 0; a < 3; ++a)
            if (p[a] < s.lo[a] || p[a] > s.hi[a])
                return false;
        return InsideSurface(s.tris, p);
    }
    // The highest block whose surface holds p, by brute force; -1 for none.
    static std::int64_t TopBlock(const std::vector<BlockSurface>& surfaces, const Vec& p)
    {
        for (std::size_t b = surfaces.size(); b-- > 0;)
            if (InsideBlock(surfaces[b], p))
                return std::int64_t(b);
        return -1;
    }

    // A triangle's centroid and unit outward normal (mesh units).
    static std::pair<Vec, Vec> CentroidAndNormal(const Tri& t)
    {
        const Vec g = {(t[0][0] + t[1][0] + t[2][0]) / 3, (t[0][1] + t[1][1] + t[2][1]) / 3,
                       (t[0][2] + t[1][2] + t[2][2]) / 3};
        Vec n = Cross(Sub(t[2], t[0]), Sub(t[1], t[0]));
        const double length = Norm(n);
        for (double& x : n)
            x /= length;
        return {g, n};
    }

    // Every kept triangle has its own block one unit inside and its second
    // block (or no block) one unit outside, by brute force.
    void ExpectSidesAgree()
    {
        const auto surfaces = BlockSurfaces();
        const SurfaceMesh& mesh = Surface();
        int disagreements = 0, nearOthers = 0;
        for (const SurfaceTriangle& t : mesh.triangles) {
            const auto [g, n] = CentroidAndNormal(Corners(mesh, t));
            const std::int64_t inner = TopBlock(surfaces, {g[0] - n[0], g[1] - n[1], g[2] - n[2]});
            const std::int64_t outer = TopBlock(surfaces, {g[0] + n[0], g[1] + n[1], g[2] + n[2]});
            const std::int64_t second = t.hasSecond ? std::int64_t(t.secondBlock) : -1;
            if (inner != std::int64_t(t.block) || outer != second) {
                // Within the splits' tolerance of another block's surface
                // (2 units from the triangle's corners, and the points 1
                // unit off it), either side may be taken.
                if (DistanceToOtherBlocks(surfaces, g, t.block) > 3.0)
                    ++disagreements;
                ++nearOthers;
            }
            EXPECT_EQ(t.ownColour, engine.model.blocks[t.block].colour);
            if (t.hasSecond) {
                EXPECT_EQ(t.secondColour, engine.model.blocks[t.secondBlock].colour);
                EXPECT_NE(t.secondColour, t.ownColour);
            }
        }
        EXPECT_EQ(disagreements, 0) << "of " << mesh.triangles.size();
        // Such triangles are few.
        EXPECT_LE(nearOthers, int(mesh.triangles.size() / 200));
    }
    static double DistanceToOtherBlocks(const std::vector<BlockSurface>& surfaces, const Vec& p, std::uint32_t block)
    {
        double nearest = 1e300;
        for (std::size_t b = 0; b < surfaces.size(); ++b)
            if (b != block)
                for (const Tri& t : surfaces[b].tris)
                    nearest = std::min(nearest, DistanceToTriangle(p, t));
        return nearest;
    }

    // The volume (m³) the kept triangles enclose for each colour: the
    // triangles of its blocks, and the triangles of other blocks that bound
    // it where its block's own surface does not (a block's face inside it).
    std::map<int, double> ColourVolumes() const
    {
        const auto surfaces = BlockSurfaces();
        const SurfaceMesh& mesh = Surface();
        std::map<int, double> volume;
        for (const SurfaceTriangle& t : mesh.triangles) {
            const Tri tri = Corners(mesh, t);
            const double v = InwardVolume({tri});
            volume[t.ownColour] += v;
            if (!t.hasSecond)
                continue;
            const auto [g, n] = CentroidAndNormal(tri);
            const BlockSurface& second = surfaces[t.secondBlock];
            if (InsideBlock(second, {g[0] - n[0], g[1] - n[1], g[2] - n[2]}) &&
                InsideBlock(second, {g[0] + n[0], g[1] + n[1], g[2] + n[2]}))
                volume[t.secondColour] -= v;
        }
        for (auto& [colour, v] : volume)
            v /= std::pow(Units(), 3);
        return volume;
    }

    // The interface area (m²) between each pair of colours (own, second or -1).
    std::map<std::pair<int, int>, double> InterfaceAreas() const
    {
        std::map<std::pair<int, int>, double> area;
        for (const SurfaceTriangle& t : Surface().triangles)
            area[{t.ownColour, t.hasSecond ? t.secondColour : -1}] += Area({Corners(Surface(), t)}) / (Units() * Units());
        return area;
    }
};

TEST_F(FillBlocksTest, EqualColoursTouchingMergeIntoOneClosedSurface)
{
    SetColour(1, 0.5f);
    AddBox(1, {0, 0, 0}, {1, 1, 1});
    AddBox(1, {1, 0, 0}, {2, 1, 1});
    ASSERT_TRUE(Fill().Normal());
    std::vector<const SurfaceTriangle*> all;
    for (const SurfaceTriangle& t : Surface().triangles) {
        all.push_back(&t);
        EXPECT_FALSE(t.hasSecond);
    }
    const Closure c = CheckClosure(all);
    EXPECT_TRUE(c.closed);
    EXPECT_EQ(c.euler, 2);
    EXPECT_NEAR(InwardVolume(Positions(Surface(), all)) / std::pow(Units(), 3), 2.0, 1e-12);
    EXPECT_EQ(engine.mesh.fillStage, 1);
    EXPECT_EQ(engine.model.blocks[0].filled, 1);
}

// Each block keeps its face where they touch, recording the other block and
// both colours.
TEST_F(FillBlocksTest, DifferentColoursTouchingKeepTheFaceWithBothColours)
{
    SetColour(1, 0.5f);
    SetColour(2, 0.5f);
    AddBox(1, {0, 0, 0}, {1, 1, 1});
    AddBox(2, {1, 0, 0}, {2, 1, 1});
    ASSERT_TRUE(Fill().Normal());
    double shared[2] = {0, 0};
    for (const SurfaceTriangle& t : Surface().triangles) {
        const Tri tri = Corners(Surface(), t);
        const bool onFace = tri[0][0] == Units() && tri[1][0] == Units() && tri[2][0] == Units();
        EXPECT_EQ(bool(t.hasSecond), onFace);
        if (!onFace)
            continue;
        EXPECT_EQ(t.secondBlock, 1 - t.block);
        EXPECT_EQ(t.ownColour, t.block + 1);
        EXPECT_EQ(t.secondColour, 2 - t.block);
        shared[t.block] += Area({tri});
    }
    EXPECT_DOUBLE_EQ(shared[0], Units() * Units());
    EXPECT_DOUBLE_EQ(shared[1], Units() * Units());
    ExpectSidesAgree();
}

TEST_F(FillBlocksTest, ContainedBlockVanishesAndOverlapsGoToTheHigherBlock)
{
    SetColour(1, 0.3f);
    SetColour(2, 0.3f);
    AddBox(1, {0.2, 0.2, 0.2}, {0.6, 0.6, 0.6}); // inside block 1
    AddBox(2, {0, 0, 0}, {1, 1, 1});
    AddBox(1, {0.5, 0.5, 0.5}, {1.5, 1.5, 1.5}); // over a corner of block 1
    ASSERT_TRUE(Fill().Normal());
    EXPECT_TRUE(BlockTriangles(Surface(), 0).empty());
    ExpectSidesAgree();
    const auto volume = ColourVolumes();
    EXPECT_NEAR(volume.at(1), 1.0, 1e-12);
    EXPECT_NEAR(volume.at(2), 1.0 - 0.125, 1e-12);
}

// A block standing on another's face: the face is cut along the foot's
// outline, whatever the subdivisions.
TEST_F(FillBlocksTest, FaceIsCutAlongTheOutlineOfABlockStandingOnIt)
{
    SetColour(1, 0.7f);
    SetColour(2, 0.3f);
    AddBox(1, {0, 0, 0}, {2, 2, 1});
    AddBox(2, {0.35, 0.45, 1}, {1.15, 1.05, 1.4});
    ASSERT_TRUE(Fill().Normal());
    ExpectSidesAgree();
    const auto area = InterfaceAreas();
    EXPECT_NEAR(area.at({1, 2}), 0.8 * 0.6, 1e-9);
    EXPECT_NEAR(area.at({2, 1}), 0.8 * 0.6, 1e-9);
    const auto volume = ColourVolumes();
    EXPECT_NEAR(volume.at(1), 4.0, 1e-9);
    EXPECT_NEAR(volume.at(2), 0.8 * 0.6 * 0.4, 1e-9);
}

// The volume of each colour where the highest block holding a cell's centre
// decides its colour, on the grid of all the boxes' coordinates.
std::map<int, double> UnionVolumes(const std::vector<std::pair<Vec, Vec>>& boxes, const std::vector<int>& colours)
{
    std::vector<double> lines[3];
    for (const auto& [lo, hi] : boxes)
        for (std::size_t a = 0; a < 3; ++a) {
            lines[a].push_back(lo[a]);
            lines[a].push_back(hi[a]);
        }
    for (auto& l : lines) {
        std::sort(l.begin(), l.end());
        l.erase(std::unique(l.begin(), l.end()), l.end());
    }
    std::map<int, double> volume;
    for (std::size_t i = 0; i + 1 < lines[0].size(); ++i)
        for (std::size_t j = 0; j + 1 < lines[1].size(); ++j)
            for (std::size_t k = 0; k + 1 < lines[2].size(); ++k) {
                const Vec c = {(lines[0][i] + lines[0][i + 1]) / 2, (lines[1][j] + lines[1][j + 1]) / 2,
                               (lines[2][k] + lines[2][k + 1]) / 2};
                for (std::size_t b = boxes.size(); b-- > 0;) {
                    const auto& [lo, hi] = boxes[b];
                    if (c[0] > lo[0] && c[0] < hi[0] && c[1] > lo[1] && c[1] < hi[1] && c[2] > lo[2] && c[2] < hi[2]) {
                        volume[colours[b]] += (lines[0][i + 1] - lines[0][i]) * (lines[1][j + 1] - lines[1][j]) *
                                              (lines[2][k + 1] - lines[2][k]);
                        break;
                    }
                }
            }
    return volume;
}

// Random boxes on a 0.1 m lattice: many touch, overlap or share faces.
TEST_F(FillBlocksTest, RandomBoxesAgreeWithBruteForceAndEncloseTheirUnions)
{
    std::mt19937 gen(4711);
    std::uniform_int_distribution<int> corner(0, 8), size(1, 5), colour(1, 3);
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE(trial);
        engine.model.blocks.count = 0;
        for (int c = 1; c <= 3; ++c)
            SetColour(c, 0.15f + 0.05f * float(c));
        std::vector<std::pair<Vec, Vec>> boxes;
        std::vector<int> colours;
        for (int n = 0; n < 6; ++n) {
            Vec lo, hi;
            for (std::size_t a = 0; a < 3; ++a) {
                lo[a] = 0.1 * corner(gen);
                hi[a] = lo[a] + 0.1 * size(gen);
            }
            colours.push_back(colour(gen));
            boxes.push_back({lo, hi});
            AddBox(colours.back(), lo, hi);
        }
        ASSERT_TRUE(Fill().Normal());
        ExpectSidesAgree();
        const auto got = ColourVolumes();
        for (const auto& [c, v] : UnionVolumes(boxes, colours))
            EXPECT_NEAR(got.count(c) ? got.at(c) : 0.0, v, 1e-9) << "colour " << c;
    }
}

// Cylinders and balls among boxes: sides agree with the brute force, and
// each colour encloses its union within the facets' error.
TEST_F(FillBlocksTest, RandomCurvedBlocksAgreeWithBruteForce)
{
    std::mt19937 gen(99);
    std::uniform_int_distribution<int> corner(0, 6), size(2, 5), colour(1, 3), shape(0, 2);
    for (int trial = 0; trial < 4; ++trial) {
        SCOPED_TRACE(trial);
        engine.model.blocks.count = 0;
        for (int c = 1; c <= 3; ++c)
            SetColour(c, 0.05f);
        struct Shape {
            Vec lo, hi;
            int kind, colour;
        };
        std::vector<Shape> shapes;
        for (int n = 0; n < 4; ++n) {
            const int kinds[] = {RECT, CYL, BAL};
            Shape s;
            s.kind = kinds[shape(gen)];
            const double edge = 0.1 * size(gen);
            for (std::size_t a = 0; a < 3; ++a) {
                s.lo[a] = 0.1 * corner(gen);
                s.hi[a] = s.lo[a] + (s.kind == RECT || (s.kind == CYL && a == 2) ? 0.1 * size(gen) : edge);
            }
            s.colour = colour(gen);
            shapes.push_back(s);
            AddBox(s.colour, s.lo, s.hi, s.kind);
        }
        ASSERT_TRUE(Fill().Normal());
        ExpectSidesAgree();
        // The union by sampling the exact shapes on a grid of 1 cm.
        std::map<int, double> want;
        const double step = 0.01;
        for (double x = step / 2; x < 1.2; x += step)
            for (double y = step / 2; y < 1.2; y += step)
                for (double z = step / 2; z < 1.2; z += step)
                    for (std::size_t b = shapes.size(); b-- > 0;) {
                        const Shape& s = shapes[b];
                        const Vec c = {(s.lo[0] + s.hi[0]) / 2, (s.lo[1] + s.hi[1]) / 2, (s.lo[2] + s.hi[2]) / 2};
                        const Vec r = {(s.hi[0] - s.lo[0]) / 2, (s.hi[1] - s.lo[1]) / 2, (s.hi[2] - s.lo[2]) / 2};
                        const Vec u = {(x - c[0]) / r[0], (y - c[1]) / r[1], (z - c[2]) / r[2]};
                        const bool inBox = std::fabs(u[0]) < 1 && std::fabs(u[1]) < 1 && std::fabs(u[2]) < 1;
                        const bool inside = s.kind == RECT  ? inBox
                                            : s.kind == CYL ? inBox && u[0] * u[0] + u[1] * u[1] < 1
                                                            : u[0] * u[0] + u[1] * u[1] + u[2] * u[2] < 1;
                        if (inside) {
                            want[s.colour] += step * step * step;
                            break;
                        }
                    }
        // The facets' error: what the curved blocks' own surfaces miss of
        // their exact volumes.
        MeshState alone;
        TriangulateBlocks(engine.model, alone, host);
        double facetError = 0;
        for (std::size_t b = 0; b < shapes.size(); ++b) {
            const Shape& s = shapes[b];
            const double exact = (s.hi[0] - s.lo[0]) * (s.hi[1] - s.lo[1]) * (s.hi[2] - s.lo[2]) *
                                 (s.kind == RECT ? 1.0 : s.kind == CYL ? std::numbers::pi / 4 : std::numbers::pi / 6);
            const double faceted =
                InwardVolume(Positions(alone.surface, BlockTriangles(alone.surface, std::uint32_t(b)))) / std::pow(Units(), 3);
            facetError += std::fabs(exact - faceted);
        }
        const auto got = ColourVolumes();
        for (const auto& [c, v] : want)
            EXPECT_NEAR(got.count(c) ? got.at(c) : 0.0, v, facetError + 0.005 * v + 5e-5) << "colour " << c;
    }
}

TEST_F(FillBlocksTest, BlockOrderDoesNotMatterWhereBlocksDoNotOverlap)
{
    // A row of touching boxes of three colours and one apart.
    const std::vector<std::pair<Vec, Vec>> boxes = {{{0, 0, 0}, {0.4, 1, 1}},     {{0.4, 0, 0}, {1, 0.6, 1}},
                                                    {{0.4, 0.6, 0}, {1, 1, 0.7}}, {{1, 0.2, 0.3}, {1.3, 0.9, 0.8}},
                                                    {{2, 0, 0}, {2.5, 0.5, 0.5}}};
    const std::vector<int> colours = {1, 2, 1, 3, 2};
    std::vector<std::size_t> order = {0, 1, 2, 3, 4};
    std::map<int, double> firstVolumes;
    std::map<std::pair<int, int>, double> firstAreas;
    std::mt19937 gen(5);
    for (int trial = 0; trial < 4; ++trial) {
        SCOPED_TRACE(trial);
        engine.model.blocks.count = 0;
        for (int c = 1; c <= 3; ++c)
            SetColour(c, 0.15f + 0.1f * float(c));
        for (std::size_t b : order)
            AddBox(colours[b], boxes[b].first, boxes[b].second);
        ASSERT_TRUE(Fill().Normal());
        ExpectSidesAgree();
        const auto volumes = ColourVolumes();
        const auto areas = InterfaceAreas();
        if (trial == 0) {
            firstVolumes = volumes;
            firstAreas = areas;
        }
        ASSERT_EQ(volumes.size(), firstVolumes.size());
        for (const auto& [c, v] : firstVolumes)
            EXPECT_NEAR(volumes.at(c), v, 1e-9) << c;
        ASSERT_EQ(areas.size(), firstAreas.size());
        for (const auto& [pair, a] : firstAreas)
            EXPECT_NEAR(areas.at(pair), a, 1e-9) << pair.first << " " << pair.second;
        std::shuffle(order.begin(), order.end(), gen);
    }
}

// Block indices beyond 32767 stay whole: block 32771 is not block 3.
TEST_F(FillBlocksTest, BlocksBeyondFifteenBitsKeepTheirIndices)
{
    SetColour(1, 0.5f);
    SetColour(2, 0.5f);
    for (int n = 0; n < 3; ++n)
        AddBox(1, {0, 0, 0}, {1, 1, 1}, 5); // no triangles
    AddBox(1, {0, 0, 0}, {1, 1, 1});
    while (engine.model.blocks.count < 32771)
        AddBox(1, {0, 0, 0}, {1, 1, 1}, 5);
    AddBox(2, {0.5, 0, 0}, {1.5, 1, 1});
    ASSERT_TRUE(Fill().Normal());
    bool seen = false;
    for (const SurfaceTriangle& t : Surface().triangles) {
        EXPECT_TRUE(t.block == 3 || t.block == 32771);
        if (t.block == 32771 && t.hasSecond) {
            EXPECT_EQ(t.secondBlock, 3u);
            EXPECT_EQ(t.secondColour, 1);
            seen = true;
        }
    }
    EXPECT_TRUE(seen);
    const auto volume = ColourVolumes();
    EXPECT_NEAR(volume.at(1), 0.5, 1e-12);
    EXPECT_NEAR(volume.at(2), 1.0, 1e-12);
}

// Triangles over the split limit stay whole, are counted and said.
TEST_F(FillBlocksTest, TrianglesLeftWholeAreCountedAndSaid)
{
    SetColour(1, 0.5f);
    SetColour(2, 0.5f);
    AddBox(1, {0, 0, 0}, {1, 1, 1});
    AddBox(2, {0.3, 0.3, 0.3}, {1.3, 1.3, 1.3});
    TriangulateBlocks(engine.model, engine.mesh, host);
    IntersectBlockSurfaces(engine.model, engine.mesh, host, 0);
    EXPECT_EQ(engine.mesh.splitCounts.splits, 0u);
    EXPECT_GT(engine.mesh.splitCounts.leftWhole, 0u);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("left whole"), std::string::npos) << host.messages[0];
    host.messages.clear();
    ASSERT_TRUE(Fill().Normal());
    EXPECT_GT(engine.mesh.splitCounts.splits, 0u);
    EXPECT_EQ(engine.mesh.splitCounts.leftWhole, 0u);
    EXPECT_TRUE(host.messages.empty());
}

// A host that keeps the status texts and, with the step shown at the time,
// the counters; Esc is pressed as the step escStep starts.
struct RecordingHost : NullEngineHost {
    struct Counter {
        std::string step;
        long long done, total;
        bool operator==(const Counter&) const = default;
    };
    void SetStatusText(std::string_view text) override
    {
        texts.emplace_back(text);
        if (!escStep.empty() && text == escStep)
            escPressed = true;
    }
    void ShowFillProgress(long long done, long long total) override
    {
        counters.push_back({texts.empty() ? "" : texts.back(), done, total});
    }
    // The counters shown under the status text step.
    std::vector<Counter> CountersOf(const std::string& step) const
    {
        std::vector<Counter> out;
        std::copy_if(counters.begin(), counters.end(), std::back_inserter(out),
                     [&](const Counter& c) { return c.step == step; });
        return out;
    }
    std::vector<std::string> texts;
    std::vector<Counter> counters;
    std::string escStep;
};

// The step's read-outs: the status texts, the counter (cleared as each step
// starts, so that no step shows the count of the one before), the bar
// stepped from 200 triangles on; Esc and errors leave fill stage 0 and give
// the memory of the surface mesh back.
TEST_F(FillBlocksTest, ProgressEscAndFillStage)
{
    for (const float csiz : {1.0f, 0.25f}) {
        SCOPED_TRACE(csiz);
        RecordingHost h;
        engine.model.blocks.count = 0;
        SetColour(1, csiz);
        AddBox(1, {0, 0, 0}, {1, 1, 1});
        ASSERT_TRUE(FillBlocks(engine.model, engine.mesh, h).Normal());
        EXPECT_EQ(h.texts, (std::vector<std::string>{"Triangulate blocks...", "Triangle intersections...", ""}));
        for (const std::string step : {"Triangulate blocks...", "Triangle intersections..."}) {
            const auto shown = h.CountersOf(step);
            ASSERT_FALSE(shown.empty()) << step;
            EXPECT_EQ(shown[0], (RecordingHost::Counter{step, 0, 0}));
        }
        const auto intersections = h.CountersOf("Triangle intersections...");
        ASSERT_GE(intersections.size(), 2u);
        EXPECT_EQ(intersections[1].done, 1);
        EXPECT_EQ(h.counters.back(), (RecordingHost::Counter{"", 0, 0}));
        // 12 triangles: no steps; 192 at csiz 0.25 (4 x 4 x 2 per face): none either.
        EXPECT_EQ(h.progressSteps, 0);
    }
    RecordingHost h;
    SetColour(1, 0.1f); // 1200 triangles
    ASSERT_TRUE(FillBlocks(engine.model, engine.mesh, h).Normal());
    EXPECT_GT(h.progressSteps, 0);
    EXPECT_EQ(engine.mesh.fillStage, 1);

    const auto expectNoSurfaceMemory = [this] {
        EXPECT_EQ(engine.mesh.surface.vertices.capacity(), 0u);
        EXPECT_EQ(engine.mesh.surface.triangles.capacity(), 0u);
        EXPECT_EQ(engine.mesh.planes.capacity(), 0u);
        EXPECT_EQ(engine.mesh.planeTree.Capacity(), 0u);
    };
    for (const std::string step : {"Triangulate blocks...", "Triangle intersections..."}) {
        SCOPED_TRACE(step);
        h.escPressed = false;
        h.escStep = step;
        EXPECT_TRUE(FillBlocks(engine.model, engine.mesh, h).Escaped());
        EXPECT_EQ(engine.mesh.fillStage, 0);
        EXPECT_EQ(h.texts.back(), "");
        expectNoSurfaceMemory();
    }

    h.escPressed = false;
    h.escStep.clear();
    ASSERT_TRUE(FillBlocks(engine.model, engine.mesh, h).Normal());
    SetColour(1, 1e-7f);
    const WorkOutcome failed = FillBlocks(engine.model, engine.mesh, h);
    ASSERT_TRUE(failed.HasError());
    EXPECT_EQ(failed.error->Code(), ErrorCode::Memory);
    EXPECT_EQ(engine.mesh.fillStage, 0);
    expectNoSurfaceMemory();
}

// On a mesh of 30000 triangles the intersections count from their first
// pass on, the merge of the vertices, and their passes as one sequence:
// the count never runs back and the total holds every pass.
TEST_F(FillBlocksTest, TheIntersectionPassesCountAsOneSequence)
{
    SetColour(1, 0.02f); // 50 x 50 x 2 triangles per face
    AddBox(1, {0, 0, 0}, {1, 1, 1});
    RecordingHost h;
    TriangulateBlocks(engine.model, engine.mesh, h);
    const auto vertices = static_cast<long long>(engine.mesh.surface.vertices.size());
    const auto triangles = static_cast<long long>(engine.mesh.surface.triangles.size());
    ASSERT_EQ(triangles, 30000);
    const std::string step = "Triangle intersections...";
    IntersectBlockSurfaces(engine.model, engine.mesh, h);
    const auto shown = h.CountersOf(step);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), (RecordingHost::Counter{step, 0, 0}));
    EXPECT_EQ(shown.back(), (RecordingHost::Counter{step, 0, 0}));
    // The merge goes over the vertices and then the triangles, each later
    // pass over the triangles (the plane tree twice: adding and placing them).
    const long long total = vertices + 6 * triangles;
    EXPECT_EQ(shown[1], (RecordingHost::Counter{step, 1, total}));
    EXPECT_EQ(shown[2], (RecordingHost::Counter{step, 10001, total}));
    for (std::size_t n = 2; n + 1 < shown.size(); ++n) {
        EXPECT_GT(shown[n].done, shown[n - 1].done) << n;
        EXPECT_LE(shown[n].done, shown[n].total) << n;
        EXPECT_EQ(shown[n].total, total) << n;
    }
    EXPECT_GT(shown[shown.size() - 2].done, total - 10000);
}

} // namespace
