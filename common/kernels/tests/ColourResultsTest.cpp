// The colours' extremes over a grid whose values tie at many points: the
// first point met in the cells' order keeps a tie, an extreme the colour
// held before is kept unless beaten, and the team finds the same.
#include "common/kernels/ColourResults.h"

#include "common/kernels/Parallel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace kernels {
namespace {

struct TiedGrid {
    static constexpr int nx = 40, ny = 30, nz = 24;
    std::vector<std::uint16_t> cells;
    std::vector<std::int32_t> index;
    std::vector<double> values;

    TiedGrid() : cells(std::size_t(nx) * ny * nz, 1), index(std::size_t(nx + 1) * (ny + 1) * (nz + 1), -1)
    {
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    std::uint16_t& c = cells[i + std::size_t(nx) * (j + std::size_t(ny) * k)];
                    if (j < 8 && k < 8)
                        c = 0xFFFF; // void
                    else if (i >= 25)
                        c = 2;
                }
        std::vector<int> types(256, kMaterial);
        const Index unknowns = NumberGridNodes({nx, ny, nz, cells}, types, {}, index);
        // Whole numbers from -3 to 3: each extreme is met at many points.
        for (Index n = 0; n < unknowns; ++n)
            values.push_back(std::round(3 * std::sin(0.013 * double(n * n % 9973))));
    }
    CellGrid Cells() const { return {nx, ny, nz, cells}; }
    NodeGrid Nodes() const { return {nx, ny, nz, index}; }

    std::array<ColourExtremes, 256> Extremes(ThreadTeam* team) const
    {
        std::array<ColourExtremes, 256> e{};
        // Colour 2 held a lowest of -5 before: no point beats it.
        e[2].lowest = -5;
        e[2].lowestPoint[0] = 99;
        std::array<bool, 256> reset{};
        reset[1] = true;
        ComputeColourExtremes(Cells(), Nodes(), [&](std::int32_t n) { return values[std::size_t(n)]; }, reset, e,
                              team);
        return e;
    }
};

bool Same(const ColourExtremes& a, const ColourExtremes& b)
{
    return a.lowest == b.lowest && a.highest == b.highest &&
           std::equal(a.lowestPoint, a.lowestPoint + 3, b.lowestPoint) &&
           std::equal(a.highestPoint, a.highestPoint + 3, b.highestPoint);
}

TEST(ColourExtremes, TiesKeepTheFirstPointOnAnyTeam)
{
    const TiedGrid g;
    const std::array<ColourExtremes, 256> one = g.Extremes(nullptr);
    // Colour 1: the lowest and highest values, at the first point met with
    // each (cells i outermost, corners i, then j, then k).
    const NodeGrid nodes = g.Nodes();
    const ColourExtremes& c1 = one[1];
    EXPECT_EQ(c1.lowest, -3.0f);
    EXPECT_EQ(c1.highest, 3.0f);
    bool lowFound = false, highFound = false;
    for (int i = 0; i < g.nx && !(lowFound && highFound); ++i)
        for (int j = 0; j < g.ny; ++j)
            for (int k = 0; k < g.nz; ++k) {
                if (g.Cells().ColourAt(i, j, k) != 1)
                    continue;
                for (int a = i; a <= i + 1; ++a)
                    for (int b = j; b <= j + 1; ++b)
                        for (int c = k; c <= k + 1; ++c) {
                            const std::int32_t n = nodes.At(a, b, c);
                            if (n < 0)
                                continue;
                            const std::uint16_t point[3] = {std::uint16_t(a), std::uint16_t(b), std::uint16_t(c)};
                            if (!lowFound && g.values[n] == -3) {
                                lowFound = true;
                                EXPECT_TRUE(std::equal(point, point + 3, c1.lowestPoint)) << a << " " << b << " " << c;
                            }
                            if (!highFound && g.values[n] == 3) {
                                highFound = true;
                                EXPECT_TRUE(std::equal(point, point + 3, c1.highestPoint)) << a << " " << b << " " << c;
                            }
                        }
            }
    EXPECT_TRUE(lowFound && highFound);
    // Colour 2 keeps the lowest it held.
    EXPECT_EQ(one[2].lowest, -5.0f);
    EXPECT_EQ(one[2].lowestPoint[0], 99);
    EXPECT_EQ(one[2].highest, 3.0f);

    for (int threads : std::set<int>{2, 3, MachineThreads()}) {
        SCOPED_TRACE(threads);
        ThreadTeam team(threads);
        const std::array<ColourExtremes, 256> many = g.Extremes(&team);
        for (int c = 0; c < 256; ++c)
            EXPECT_TRUE(Same(many[c], one[c])) << "colour " << c;
    }
}

} // namespace
} // namespace kernels
