// The matrix structure: every link kept however many a row has, stored once
// and found from either end, and bad links refused; a block grid's pattern
// built on a thread team is the pattern of its links built on one thread.
#include "common/kernels/GridPattern.h"
#include "common/kernels/SymmetricMatrix.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace kernels;

namespace {

SymmetricPattern FromLinks(Index rows, const std::vector<std::pair<Index, Index>>& links)
{
    return BuildSymmetricPattern(rows, rows,
                                 [&](auto&& link) {
                                     for (auto [a, b] : links)
                                         link(a, b);
                                 },
                                 {});
}

} // namespace

TEST(SymmetricPattern, RowWithManyLinksKeepsEveryCoupling)
{
    // Node 20 is linked to all 20 others: more than any fixed row size.
    std::vector<std::pair<Index, Index>> links;
    for (Index n = 0; n < 20; ++n)
        links.push_back(n % 2 ? std::pair{n, Index{20}} : std::pair{Index{20}, n});
    links.push_back({3, 7});
    SymmetricPattern p = FromLinks(21, links);
    EXPECT_EQ(p.LowerCount(), 21);
    for (auto [a, b] : links) {
        Index pos = p.Find(std::max(a, b), std::min(a, b));
        ASSERT_GE(pos, 0) << a << "-" << b;
        EXPECT_EQ(p.Columns()[pos], std::min(a, b));
    }
    SymmetricMatrix m(p);
    EXPECT_EQ(&m.Element(20, 3), &m.Element(3, 20));
    EXPECT_EQ(&m.Element(7, 3), &m.Element(3, 7));
}

TEST(SymmetricPattern, DuplicateAndSelfLinksAreStoredOnceOrNot)
{
    SymmetricPattern p = FromLinks(4, {{1, 0}, {0, 1}, {2, 2}, {3, 1}, {1, 3}, {3, 1}});
    EXPECT_EQ(p.LowerCount(), 2);
    ASSERT_EQ(p.LowerColumns(3).size(), 1u);
    EXPECT_EQ(p.LowerColumns(3)[0], 1);
    EXPECT_EQ(p.Find(2, 1), -1);
    EXPECT_EQ(p.Find(1, 1), -1);
    EXPECT_EQ(p.Find(0, 1), -1); // only the lower element is searched
    SymmetricMatrix m(p);
    EXPECT_THROW(m.Element(2, 0), std::logic_error);
}

TEST(SymmetricPattern, ColumnsAscendGridRowsFirst)
{
    SymmetricPattern p = BuildSymmetricPattern(5, 3,
                                               [](auto&& link) {
                                                   link(4, 2);
                                                   link(2, 1);
                                                   link(4, 0);
                                                   link(2, 0);
                                                   link(3, 1);
                                               },
                                               {});
    EXPECT_EQ(p.GridRowCount(), 3);
    EXPECT_EQ(p.GridLowerCount(), 2);
    std::vector<Column> row4(p.LowerColumns(4).begin(), p.LowerColumns(4).end());
    EXPECT_EQ(row4, (std::vector<Column>{0, 2}));
}

TEST(SymmetricPattern, RefusesLinksOutsideTheRowsOrNotCounted)
{
    EXPECT_THROW(FromLinks(3, {{0, 3}}), std::out_of_range);
    EXPECT_THROW(FromLinks(3, {{-1, 0}}), std::out_of_range);
    EXPECT_THROW(SymmetricPatternBuilder(3, 4), std::invalid_argument);
    SymmetricPatternBuilder builder(3, 3);
    builder.CountLink(0, 1);
    builder.BeginLinks();
    builder.AddLink(1, 0);
    EXPECT_THROW(builder.AddLink(2, 0), std::logic_error);
}

TEST(SymmetricPattern, NoRowsGivesAnEmptyMatrix)
{
    SymmetricPattern p = FromLinks(0, {});
    EXPECT_EQ(p.RowCount(), 0);
    EXPECT_EQ(p.LowerCount(), 0);
    SymmetricMatrix m(p);
    EXPECT_TRUE(m.Diagonal().empty());
}

namespace {

// A grid of 40 x 30 x 24 material cells with a void tunnel along x, and
// four zone rows behind its unknowns: each linked to some unknowns and to
// the next zone row. `repeat` adds zone links that repeat links of the grid
// (a row then keeps fewer elements than it was given) and one between two
// unknowns that are no neighbours.
struct ZonedGrid {
    static constexpr int nx = 40, ny = 30, nz = 24, zones = 4;
    std::vector<std::uint16_t> cells;
    std::vector<std::int32_t> index;
    Index unknowns = 0;
    std::vector<std::pair<Index, Index>> zoneLinks;

    explicit ZonedGrid(bool repeat) : cells(std::size_t(nx) * ny * nz, 1), index(std::size_t(nx + 1) * (ny + 1) * (nz + 1), -1)
    {
        for (int k = 9; k < 13; ++k)
            for (int j = 4; j < 8; ++j)
                for (int i = 0; i < nx; ++i)
                    cells[i + std::size_t(nx) * (j + std::size_t(ny) * k)] = 0xFFFF;
        std::vector<int> types(256, kMaterial);
        unknowns = NumberGridNodes({nx, ny, nz, cells}, types, {}, index);
        std::mt19937 rng(5);
        std::uniform_int_distribution<Index> node(0, unknowns - 1);
        for (Index z = 0; z < zones; ++z) {
            for (int n = 0; n < 30; ++n)
                zoneLinks.push_back({unknowns + z, node(rng)});
            if (z + 1 < zones)
                zoneLinks.push_back({unknowns + z + 1, unknowns + z});
        }
        if (repeat) {
            zoneLinks.push_back({index[1], index[0]});
            zoneLinks.push_back({index[nx + 1], index[0]});
            zoneLinks.push_back({5, unknowns - 5});
            zoneLinks.push_back({unknowns, unknowns});
        }
    }
    NodeGrid Nodes() const { return {nx, ny, nz, index}; }
    SymmetricPattern Build(ThreadTeam* team) const
    {
        return BuildGridPattern(
            Nodes(), unknowns + zones, unknowns,
            [&](auto&& link) {
                for (auto [a, b] : zoneLinks)
                    link(a, b);
            },
            {}, team);
    }
};

template <class T> std::vector<T> Copy(const T* data, Index n)
{
    return std::vector<T>(data, data + n);
}

} // namespace

TEST(GridPattern, TeamBuildsThePatternOfTheLinksOnOneThread)
{
    for (bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "links given twice" : "every link once");
        const ZonedGrid g(repeat);
        ASSERT_GE(g.unknowns, kParallelRows);
        const Index rows = g.unknowns + ZonedGrid::zones;
        // The reference: the generic builder over the neighbour links.
        const SymmetricPattern one = BuildSymmetricPattern(
            rows, g.unknowns,
            [&](auto&& link) {
                ForEachGridNeighbourLink(g.Nodes(), link, {});
                for (auto [a, b] : g.zoneLinks)
                    link(a, b);
            },
            {});
        // Each pair of neighbours and each zone link is one element.
        std::set<std::pair<Index, Index>> pairs;
        ForEachGridNeighbourLink(g.Nodes(), [&](Index a, Index b) { pairs.insert({b, a}); }, {});
        for (auto [a, b] : g.zoneLinks)
            if (a != b)
                pairs.insert({std::max(a, b), std::min(a, b)});
        ASSERT_EQ(one.LowerCount(), Index(pairs.size()));
        for (auto [row, col] : pairs)
            ASSERT_GE(one.Find(row, col), 0) << row << " " << col;

        for (int threads : std::set<int>{1, 2, 3, MachineThreads()}) {
            SCOPED_TRACE(threads);
            ThreadTeam team(threads);
            const SymmetricPattern many = g.Build(&team);
            ASSERT_EQ(many.RowCount(), rows);
            ASSERT_EQ(many.GridRowCount(), g.unknowns);
            ASSERT_EQ(many.LowerCount(), one.LowerCount());
            EXPECT_EQ(Copy(many.RowStarts(), rows + 1), Copy(one.RowStarts(), rows + 1));
            EXPECT_EQ(Copy(many.Columns(), one.LowerCount()), Copy(one.Columns(), one.LowerCount()));
            EXPECT_EQ(Copy(many.UpperStarts(), rows + 1), Copy(one.UpperStarts(), rows + 1));
            EXPECT_EQ(Copy(many.UpperRows(), one.LowerCount()), Copy(one.UpperRows(), one.LowerCount()));
            EXPECT_EQ(Copy(many.UpperPositions(), one.LowerCount()), Copy(one.UpperPositions(), one.LowerCount()));
            EXPECT_EQ(many.Schedule().taskChunks, one.Schedule().taskChunks);
            EXPECT_EQ(many.Schedule().waitFor, one.Schedule().waitFor);
        }
    }
}

