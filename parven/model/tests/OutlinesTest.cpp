// Colour and border-face outlines against a brute-force scan of every grid
// edge with the four cells around it, written out axis by axis; the shapes
// whose outlines are known (one cell, a 2 x 1 box, a diagonal pair), the
// list's growth, and the material BC list.
#include "parven/model/editing/Outlines.h"

#include "parven/model/tests/FillFixture.h"

#include <algorithm>
#include <random>
#include <set>
#include <tuple>

namespace {

using namespace parven;
using namespace parven::testing;

using Segment = std::tuple<int, int, int, int, int, int>;

class OutlinesTest : public FillTest {
  protected:
    std::set<Segment> Built() const
    {
        std::set<Segment> out;
        for (std::size_t n = 0; n < engine.outlines.count; ++n) {
            const OutlineSegment& s = engine.outlines[n];
            out.insert({s.start[0], s.start[1], s.start[2], s.end[0], s.end[1], s.end[2]});
        }
        EXPECT_EQ(out.size(), engine.outlines.count); // no segment twice
        return out;
    }
    std::set<Segment> Colour(int c)
    {
        BuildColourOutline(engine.model, engine.mesh, host, engine.outlines, c);
        return Built();
    }
    std::set<Segment> Border(int a, int b)
    {
        ShapeModel& m = engine.model;
        m.borderBcs.count = 1;
        InitBorderBc(m, 0);
        m.borderBcs[0].colour1 = std::int16_t(a);
        m.borderBcs[0].colour2 = std::int16_t(b);
        BuildBorderFaceOutline(m, engine.mesh, host, engine.outlines, 0);
        return Built();
    }

    // The colour within the clip box, -1 outside it.
    int Clipped(int i, int j, int k) const
    {
        const ShapeModel& m = engine.model;
        const int cell[3] = {i, j, k};
        for (int axis = 0; axis < 3; ++axis)
            if (cell[axis] < m.clipLo[axis] || cell[axis] >= m.clipHi[axis])
                return -1;
        return Cell(i, j, k);
    }
    // Every edge from a point of the clip box with its cells a, b, c, d:
    // along z (i-1, j-1), (i, j-1), (i-1, j), (i, j) at k; along y (i-1, k-1),
    // (i, k-1), (i-1, k), (i, k) at j; along x (j-1, k-1), (j, k-1),
    // (j-1, k), (j, k) at i. a and d, b and c lie diagonally.
    template <typename Rule> std::set<Segment> Scan(Rule&& rule) const
    {
        const ShapeModel& m = engine.model;
        std::set<Segment> out;
        for (int i = m.clipLo[0]; i <= m.clipHi[0]; ++i)
            for (int j = m.clipLo[1]; j <= m.clipHi[1]; ++j)
                for (int k = m.clipLo[2]; k <= m.clipHi[2]; ++k) {
                    const int z[4] = {Clipped(i - 1, j - 1, k), Clipped(i, j - 1, k), Clipped(i - 1, j, k),
                                      Clipped(i, j, k)};
                    const int y[4] = {Clipped(i - 1, j, k - 1), Clipped(i, j, k - 1), Clipped(i - 1, j, k),
                                      Clipped(i, j, k)};
                    const int x[4] = {Clipped(i, j - 1, k - 1), Clipped(i, j, k - 1), Clipped(i, j - 1, k),
                                      Clipped(i, j, k)};
                    if (rule(z))
                        out.insert({i, j, k, i, j, k + 1});
                    if (rule(y))
                        out.insert({i, j, k, i, j + 1, k});
                    if (rule(x))
                        out.insert({i, j, k, i + 1, j, k});
                }
        return out;
    }
    std::set<Segment> ScanColour(int c) const
    {
        return Scan([c](const int* q) {
            const bool a = q[0] == c, b = q[1] == c, cc = q[2] == c, d = q[3] == c;
            const int n = a + b + cc + d;
            const bool faces = (a && b) || (b && d) || (d && cc) || (cc && a);
            return n >= 1 && n <= 3 && !(n == 2 && faces);
        });
    }
    std::set<Segment> ScanBorder(int ca, int cb) const
    {
        return Scan([ca, cb](const int* q) {
            int na = 0, nb = 0;
            for (int n = 0; n < 4; ++n) {
                na += q[n] == ca;
                nb += q[n] == cb;
            }
            if (na < 1 || na > 3 || nb < 1 || nb > 3)
                return false;
            // Two of each side by side: a shares a face with b or c in
            // the colour it has.
            if (na == 2 && nb == 2 && (q[0] == q[1] || q[0] == q[2]))
                return false;
            const auto neither = [&](int n) { return q[n] != ca && q[n] != cb; };
            if (na == 1 && nb == 1 && ((neither(0) && neither(3)) || (neither(1) && neither(2))))
                return false;
            return true;
        });
    }
};

TEST_F(OutlinesTest, KnownShapes)
{
    // One cell: its 12 edges.
    SetCells(3, 3, 3, [](int i, int j, int k) { return i == 1 && j == 1 && k == 1 ? 5 : 2; });
    std::set<Segment> cell = Colour(5);
    EXPECT_EQ(cell.size(), 12u);
    EXPECT_EQ(cell, ScanColour(5));
    EXPECT_TRUE(cell.count({1, 1, 1, 2, 1, 1}) && cell.count({2, 2, 1, 2, 2, 2}) && cell.count({1, 2, 2, 2, 2, 2}));

    // A 2 x 1 box: 8 unit segments along x, 4 along y, 4 along z; none on
    // the face between its cells.
    SetCells(4, 3, 3, [](int i, int j, int k) { return (i == 1 || i == 2) && j == 1 && k == 1 ? 5 : -1; });
    const std::set<Segment> box = Colour(5);
    EXPECT_EQ(box.size(), 16u);
    EXPECT_EQ(box, ScanColour(5));
    EXPECT_FALSE(box.count({2, 1, 1, 2, 2, 1}));

    // Two cells meeting along one edge: each cell's 12, the shared edge once.
    SetCells(3, 3, 2, [](int i, int j, int k) { return (i == j && i < 2 && k == 0) ? 5 : -1; });
    const std::set<Segment> diagonal = Colour(5);
    EXPECT_EQ(diagonal.size(), 23u);
    EXPECT_TRUE(diagonal.count({1, 1, 0, 1, 1, 1}));
    EXPECT_EQ(diagonal, ScanColour(5));
}

TEST_F(OutlinesTest, BorderFaceRows)
{
    // Colours 1 and 3 never touch; a row with no second colour builds nothing.
    SetCells(4, 1, 1, [](int i, int, int) { return i == 0 ? 1 : i == 1 ? 2 : 3; });
    EXPECT_TRUE(Border(1, 3).empty());
    EXPECT_EQ(engine.outlines.count, 0u);
    EXPECT_TRUE(Border(1, -1).empty());
    // 1 and 2 share one face: its four edges.
    const std::set<Segment> face = Border(1, 2);
    EXPECT_EQ(face, (std::set<Segment>{{1, 0, 0, 1, 0, 1}, {1, 1, 0, 1, 1, 1}, {1, 0, 0, 1, 1, 0}, {1, 0, 1, 1, 1, 1}}));
    EXPECT_EQ(face, ScanBorder(1, 2));
    // A row that does not exist.
    BuildBorderFaceOutline(engine.model, engine.mesh, host, engine.outlines, 4);
    EXPECT_EQ(engine.outlines.count, 0u);
}

TEST_F(OutlinesTest, RandomGridsAndClipBoxesMatchTheScan)
{
    std::mt19937 random(144);
    std::uniform_int_distribution<int> colour(-1, 3);
    for (int round = 0; round < 20; ++round) {
        std::vector<int> cells(5 * 4 * 3);
        for (int& c : cells)
            c = colour(random);
        SetCells(5, 4, 3, [&](int i, int j, int k) { return cells[std::size_t((i * 4 + j) * 3 + k)]; });
        ShapeModel& m = engine.model;
        if (round % 2 == 1)
            for (int axis = 0; axis < 3; ++axis) {
                const int n = m.axes[std::size_t(axis)].n;
                m.clipLo[axis] = std::uniform_int_distribution<int>(0, n - 1)(random);
                m.clipHi[axis] = std::uniform_int_distribution<int>(m.clipLo[axis] + 1, n)(random);
            }
        for (int c = 0; c <= 3; ++c)
            ASSERT_EQ(Colour(c), ScanColour(c)) << "round " << round << " colour " << c;
        for (const auto& [a, b] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}, std::pair{3, 1}})
            ASSERT_EQ(Border(a, b), ScanBorder(a, b)) << "round " << round << " colours " << a << ", " << b;
    }
}

TEST_F(OutlinesTest, AGridChangedSinceTheFillReadsNoCellBeyondTheTable)
{
    SetCells(3, 3, 3, [](int i, int j, int k) { return i == 2 && j == 2 && k == 2 ? 5 : 2; });
    for (int axis = 0; axis < 3; ++axis)
        SetAxis(axis, 0, 0.1, 6);
    EXPECT_EQ(Colour(5).size(), 12u);
    EXPECT_EQ(Colour(5), ScanColour(5));
}

TEST_F(OutlinesTest, TheListGrowsByDoublingAndAnUnfilledGridBuildsNothing)
{
    BuildColourOutline(engine.model, engine.mesh, host, engine.outlines, 1);
    EXPECT_EQ(engine.outlines.count, 0u);
    EXPECT_EQ(engine.outlines.capacity, 0u);
    // A checkerboard: every edge with a cell of the colour is an outline edge.
    const auto checker = [](int i, int j, int k) { return (i + j + k) % 2 == 0 ? 1 : 2; };
    const std::pair<int, std::uint32_t> cases[] = {{10, 10000u}, {15, 20000u}, {20, 40000u}};
    for (const auto& [n, capacity] : cases) {
        SetCells(n, n, n, checker);
        const std::set<Segment> built = Colour(1);
        EXPECT_EQ(engine.outlines.capacity, capacity) << n;
        EXPECT_EQ(built, ScanColour(1)) << n;
    }
    FreeOutlineSegments(engine.outlines);
    EXPECT_EQ(engine.outlines.capacity, 0u);
    EXPECT_TRUE(engine.outlines.data.empty());
}

TEST_F(OutlinesTest, MaterialBcRowsGrowKeepAndStartEmpty)
{
    ShapeModel& m = engine.model;
    ASSERT_TRUE(GrowMaterialBcArray(m, 2));
    m.materialBcs.count = 2;
    InitMaterialBcRecord(m, 1);
    m.materialBcs[1].colour = 7;
    m.materialBcs[1].power = 12.5f;
    ASSERT_TRUE(GrowMaterialBcArray(m, 50));
    EXPECT_EQ(m.materialBcs.capacity, 50u);
    EXPECT_EQ(m.materialBcs.count, 2u);
    EXPECT_EQ(m.materialBcs[1].power, 12.5f);
    InitMaterialBcRecord(m, 1);
    EXPECT_EQ(m.materialBcs[1], (MaterialBcRecord{-1, MATERIAL_TEMP, 0.0f, 0.0f}));
    FreeMaterialBcArray(m);
    EXPECT_EQ(m.materialBcs.count, 0u);
    EXPECT_EQ(m.materialBcs.capacity, 0u);
    EXPECT_TRUE(m.materialBcs.data.empty());
}

} // namespace
