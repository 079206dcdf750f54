// The picture triangles of the cell faces against a cell-by-cell reading of
// the rule: a solid cell of the clip box shows a face on the clip box's
// boundary or towards a neighbour that is neither of its colour nor solid
// (void, outside the grid, a boundary condition, a colour not shown), two
// triangles a face. Random colours in runs of random length on a small grid,
// under clip boxes that cut through them.
#include "parven/graphics/output/core/PictureTriangles.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/tests/FillFixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace parven;
using namespace parven::testing;

constexpr double kCell = 0.1;
constexpr int kSize[3] = {7, 6, 9};

// A face by its axis, grid plane, the two cell indices across the plane and
// the colour that owns it.
using FaceKey = std::array<int, 5>;

class CellFaces : public FillTest {
  protected:
    // Columns of runs: each cell continues the run below with probability
    // 0.8, else takes a random colour, mostly solid (1 and 2, materials), at
    // times void, 3 (a boundary condition) or 4 (a material not shown).
    void RandomCells(std::mt19937& random)
    {
        std::uniform_real_distribution<double> p(0.0, 1.0);
        std::discrete_distribution<int> colour({1, 1, 1, 4, 3});
        cells.assign(std::size_t(kSize[0] * kSize[1] * kSize[2]), -1);
        for (int i = 0; i < kSize[0]; ++i)
            for (int j = 0; j < kSize[1]; ++j)
                for (int k = 0; k < kSize[2]; ++k) {
                    const int c = colour(random);
                    At(i, j, k) = k > 0 && p(random) < 0.8 ? At(i, j, k - 1) : c == 0 ? -1 : c == 1 ? 3 : c == 2 ? 4 : c - 2;
                }
        SetColour(1, 10.0f);
        SetColour(2, 10.0f);
        SetColour(3, 10.0f, BC_SIMPL);
        SetColour(4, 10.0f);
        for (int c = 1; c <= 4; ++c)
            engine.model.colours[std::size_t(c)].shown = c == 4 ? 0 : 1;
        SetCells(kSize[0], kSize[1], kSize[2], [&](int i, int j, int k) { return At(i, j, k); });
    }
    int& At(int i, int j, int k) { return cells[std::size_t((i * kSize[1] + j) * kSize[2] + k)]; }
    int Colour(int i, int j, int k)
    {
        if (i < 0 || j < 0 || k < 0 || i >= kSize[0] || j >= kSize[1] || k >= kSize[2])
            return -1;
        return At(i, j, k);
    }
    bool Solid(int c) { return c == 1 || c == 2; }

    // The faces the rule shows, each twice (two triangles).
    std::vector<FaceKey> ExpectedFaces()
    {
        const ShapeModel& m = engine.model;
        std::vector<FaceKey> out;
        for (int i = m.clipLo[0]; i < m.clipHi[0]; ++i)
            for (int j = m.clipLo[1]; j < m.clipHi[1]; ++j)
                for (int k = m.clipLo[2]; k < m.clipHi[2]; ++k) {
                    const int c = Colour(i, j, k);
                    if (!Solid(c))
                        continue;
                    const int cell[3] = {i, j, k};
                    for (int f = 0; f < 6; ++f) {
                        const int a = f / 2, step = f % 2 ? 1 : -1;
                        int nb[3] = {i, j, k};
                        nb[a] += step;
                        const int n = Colour(nb[0], nb[1], nb[2]);
                        const bool onClip = step < 0 ? cell[a] <= m.clipLo[a] : cell[a] >= m.clipHi[a] - 1;
                        if (!onClip && (n == c || Solid(n)))
                            continue;
                        const int u = a == 0 ? 1 : 0, v = a == 2 ? 1 : 2;
                        const FaceKey key{a, cell[a] + (step > 0 ? 1 : 0), cell[u], cell[v], c};
                        out.push_back(key);
                        out.push_back(key);
                    }
                }
        return out;
    }

    // The faces of the triangles drawn under a slanting parallel projection,
    // mirrored or not (each face is drawn under one of the two).
    std::vector<FaceKey> DrawnFaces(bool mirrored)
    {
        const PictureProjection project = [mirrored](const Point3& p, double& x, double& y, double& z) {
            x = 40 + 300 * p.x + 70 * p.z;
            if (mirrored)
                x = 400 - x;
            y = 40 + 300 * p.y + 50 * p.z;
            z = p.z;
        };
        const TriangleSource source{engine.model, engine.mesh, nullptr, 3};
        std::vector<FaceKey> out;
        for (const PictureTriangle& t : BuildPictureTriangles(source, project, 400, 400)) {
            FaceKey key{-1, 0, 0, 0, t.colour};
            for (int a = 0; a < 3; ++a)
                if (t.world[0][a] == t.world[1][a] && t.world[1][a] == t.world[2][a]) {
                    const int u = a == 0 ? 1 : 0, v = a == 2 ? 1 : 2;
                    const double cu = (t.world[0][u] + t.world[1][u] + t.world[2][u]) / 3;
                    const double cv = (t.world[0][v] + t.world[1][v] + t.world[2][v]) / 3;
                    key = {a, int(std::lround(t.world[0][a] / kCell)), int(std::floor(cu / kCell)),
                           int(std::floor(cv / kCell)), t.colour};
                }
            out.push_back(key);
        }
        return out;
    }

    std::vector<int> cells;
};

TEST_F(CellFaces, TheTrianglesAreTheFacesTheRuleShowsUnderEveryClipBox)
{
    struct Case {
        unsigned seed;
        int lo[3], hi[3];
    };
    const Case cases[] = {
        {1, {0, 0, 0}, {7, 6, 9}}, {2, {0, 0, 0}, {7, 6, 9}}, {3, {1, 2, 2}, {6, 5, 7}},
        {4, {2, 0, 3}, {5, 6, 4}}, {5, {0, 1, 0}, {7, 2, 9}}, {6, {3, 2, 1}, {5, 4, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        std::mt19937 random(c.seed);
        RandomCells(random);
        for (int a = 0; a < 3; ++a)
            engine.model.clipLo[a] = c.lo[a], engine.model.clipHi[a] = c.hi[a];
        std::vector<FaceKey> expected = ExpectedFaces();
        std::vector<FaceKey> drawn = DrawnFaces(false), mirrored = DrawnFaces(true);
        std::sort(drawn.begin(), drawn.end());
        std::sort(mirrored.begin(), mirrored.end());
        std::vector<FaceKey> both;
        std::set_intersection(drawn.begin(), drawn.end(), mirrored.begin(), mirrored.end(),
                              std::back_inserter(both));
        EXPECT_TRUE(both.empty());
        drawn.insert(drawn.end(), mirrored.begin(), mirrored.end());
        std::sort(drawn.begin(), drawn.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(drawn, expected);
    }
}

} // namespace
