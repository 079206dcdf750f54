// Node numbering over explicit data: which entry numbers a point when two
// claim it, the line of a node BC across a single-cell axis, entries outside
// the grid, and the links of the grid neighbours; on a thread team the same
// numbers, the planes' row ranges, and cell visits that give every row its
// terms in the order of one pass.
#include "common/kernels/NodeNumbering.h"

#include "ThreadCounts.h"
#include "common/core/EngineError.h"
#include "common/kernels/Parallel.h"

#include <atomic>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace kernels {
namespace {

using test::ThreadCounts;

std::array<int, 256> Types()
{
    std::array<int, 256> t{};
    t.fill(kMaterial);
    t[5] = kBcSimple;
    return t;
}

TEST(NodeNumbering, FirstEntryWinsUnlessLaterNodeBcsOverride)
{
    // 2 x 2 x 2 cells of colour 1 with a boundary cell of colour 5.
    std::vector<std::uint16_t> cells(8, 1);
    cells[7] = 5;
    const CellGrid grid{2, 2, 2, cells};
    const std::array<int, 256> types = Types();
    const std::vector<NodeBcEntry> nodeBcs = {
        {true, 1, 1, 1}, {false, 0, 0, 0}, {true, 1, 1, 1}, {true, 9, 0, 0} /* outside: numbers nothing */};
    const std::vector<BorderBcEntry> borderBcs = {{true, 1, 5}};
    const std::vector<MaterialBcEntry> materialBcs = {{true, 1}};
    struct Case {
        bool override;
        std::int32_t centre;
    };
    for (const Case c : {Case{false, -2}, Case{true, -4}}) {
        std::vector<std::int32_t> index(27, -1);
        const Index unknowns =
            NumberGridNodes(grid, types, {nodeBcs, borderBcs, materialBcs, c.override}, index);
        const NodeGrid nodes{2, 2, 2, index};
        EXPECT_EQ(nodes.At(1, 1, 1), c.centre);
        // The border BC (number -6) takes the points between colours 1 and
        // 5 that no node BC took; the material BC (-7) every other point.
        EXPECT_EQ(nodes.At(2, 2, 1), -6);
        EXPECT_EQ(nodes.At(1, 2, 2), -6);
        EXPECT_EQ(nodes.At(0, 0, 0), -7);
        EXPECT_EQ(nodes.At(2, 2, 2), -1); // only colour 5 around it
        EXPECT_EQ(unknowns, 0);
        EXPECT_EQ(nodes.At(3, 0, 0), -1);
    }
}

TEST(NodeNumbering, NodeBcAcrossASingleCellAxisAndUnknownOrder)
{
    std::vector<std::uint16_t> cells(2, 1);
    const CellGrid grid{2, 1, 1, cells}; // one cell along y and z: z is the thin axis
    const std::vector<NodeBcEntry> nodeBcs = {{true, 0, 0, 7}};
    std::vector<std::int32_t> index(3 * 2 * 2, -1);
    const Index unknowns = NumberGridNodes(grid, Types(), {nodeBcs, {}, {}, false}, index);
    const NodeGrid nodes{2, 1, 1, index};
    EXPECT_EQ(nodes.At(0, 0, 0), -2);
    EXPECT_EQ(nodes.At(0, 0, 1), -2);
    EXPECT_EQ(unknowns, 10);
    // i outermost, k innermost.
    EXPECT_EQ(nodes.At(0, 1, 0), 0);
    EXPECT_EQ(nodes.At(0, 1, 1), 1);
    EXPECT_EQ(nodes.At(1, 0, 0), 2);
    EXPECT_EQ(nodes.At(2, 1, 1), 9);

    std::set<std::pair<Index, Index>> links;
    ForEachGridNeighbourLink(
        nodes, [&](Index a, Index b) { EXPECT_TRUE(links.insert({a, b}).second); }, {});
    // Each pair of axis neighbours that are both unknowns, once.
    for (const auto& [a, b] : links)
        EXPECT_LT(a, b);
    std::size_t pairs = 0;
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 1; ++j)
            for (int k = 0; k <= 1; ++k) {
                const int steps[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
                for (const auto& s : steps) {
                    const std::int32_t a = nodes.At(i, j, k), b = nodes.At(i + s[0], j + s[1], k + s[2]);
                    pairs += a >= 0 && b >= 0;
                }
            }
    EXPECT_EQ(links.size(), pairs);
}

// A grid large enough for the team: material (colour 1) with a slab of
// boundary cells (colour 5) on the low x side, a void tunnel along x, and a
// block of colour 2 whose points a fixed material entry takes.
struct LargeGrid {
    static constexpr int nx = 44, ny = 32, nz = 24;
    std::vector<std::uint16_t> cells;
    std::vector<std::int32_t> index;
    Index unknowns = 0;

    explicit LargeGrid(ThreadTeam* team) : cells(std::size_t(nx) * ny * nz, 1), index(Points(), -1)
    {
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    std::uint16_t& c = cells[i + std::size_t(nx) * (j + std::size_t(ny) * k)];
                    if (i < 2)
                        c = 5;
                    else if (j >= 10 && j < 14 && k >= 5 && k < 9)
                        c = 0xFFFF;
                    else if (i >= 20 && i < 26 && j < 6)
                        c = 2;
                }
        const std::vector<MaterialBcEntry> fixed = {{true, 2}};
        unknowns = NumberGridNodes(Cells(), Types(), {{}, {}, fixed, false}, index, team);
    }
    static std::size_t Points() { return std::size_t(nx + 1) * (ny + 1) * (nz + 1); }
    CellGrid Cells() const { return {nx, ny, nz, cells}; }
    NodeGrid Nodes() const { return {nx, ny, nz, index}; }
};

TEST(NodeNumbering, TeamNumbersAsOneThreadAndPlanesHoldTheirRows)
{
    const LargeGrid one(nullptr);
    ASSERT_GE(one.unknowns, kParallelRows);
    for (int threads : ThreadCounts()) {
        SCOPED_TRACE(threads);
        ThreadTeam team(threads);
        const LargeGrid many(&team);
        EXPECT_EQ(many.unknowns, one.unknowns);
        EXPECT_EQ(many.index, one.index);

        // Plane i's unknowns, counted point by point, follow those of the
        // planes before it.
        const std::vector<Index> starts = PlaneRowStarts(many.Nodes(), &team);
        ASSERT_EQ(starts.size(), std::size_t(LargeGrid::nx + 2));
        EXPECT_EQ(starts.front(), 0);
        EXPECT_EQ(starts.back(), one.unknowns);
        for (int i = 0; i <= LargeGrid::nx; ++i)
            for (int j = 0; j <= LargeGrid::ny; ++j)
                for (int k = 0; k <= LargeGrid::nz; ++k) {
                    const std::int32_t v = many.Nodes().At(i, j, k);
                    if (v >= 0) {
                        ASSERT_TRUE(v >= starts[i] && v < starts[i + 1]) << i << " " << j << " " << k;
                    }
                }
    }
    // Two unknowns of different planes swapped: the numbering no longer goes
    // plane by plane.
    LargeGrid swapped(nullptr);
    auto at = [](int i, int j, int k) { return i + std::size_t(LargeGrid::nx + 1) * (j + (LargeGrid::ny + 1) * k); };
    ASSERT_GE(swapped.index[at(5, 3, 3)], 0);
    ASSERT_GE(swapped.index[at(30, 3, 3)], 0);
    std::swap(swapped.index[at(5, 3, 3)], swapped.index[at(30, 3, 3)]);
    ThreadTeam team(2);
    EXPECT_TRUE(PlaneRowStarts(swapped.Nodes(), &team).empty());
}

// Every cell's terms, added to its corners' rows as an assembly does: each
// row takes a code of the order of the cells that reached it (a sum that
// depends on the order, as floating-point sums do).
std::vector<std::uint64_t> OrderCodes(const LargeGrid& g, ThreadTeam* team, const NodeGrid& nodes)
{
    std::vector<std::uint64_t> code(std::size_t(g.unknowns), 0);
    ForEachCellByPlanes(nodes, g.unknowns, team, {}, [&](int i, int j, int k, const RowRange& rows) {
        const std::uint64_t cell = 1 + i + std::uint64_t(g.nx) * (j + std::uint64_t(g.ny) * k);
        for (int q = 0; q < 8; ++q) {
            const std::int32_t v = nodes.At(i + (q & 1), j + ((q >> 1) & 1), k + ((q >> 2) & 1));
            if (v >= 0 && rows.Holds(v))
                code[v] = code[v] * 1000003 + cell * 8 + q;
        }
    });
    return code;
}

TEST(NodeNumbering, CellsByPlanesReachEveryRowInTheOrderOfOnePass)
{
    const LargeGrid g(nullptr);
    const std::vector<std::uint64_t> one = OrderCodes(g, nullptr, g.Nodes());
    for (std::uint64_t c : one)
        ASSERT_NE(c, 0u); // every unknown is a corner of some material cell
    for (int threads : ThreadCounts()) {
        SCOPED_TRACE(threads);
        ThreadTeam team(threads);
        EXPECT_EQ(OrderCodes(g, &team, g.Nodes()), one);
    }
    // A numbering that does not go plane by plane is visited in one pass.
    LargeGrid shuffled(nullptr);
    std::vector<std::int32_t>& index = shuffled.index;
    const auto first = std::find(index.begin(), index.end(), 0);
    const auto last = std::find(index.begin(), index.end(), std::int32_t(shuffled.unknowns - 1));
    std::iter_swap(first, last);
    ThreadTeam team(3);
    EXPECT_EQ(OrderCodes(shuffled, &team, shuffled.Nodes()), OrderCodes(shuffled, nullptr, shuffled.Nodes()));
}

TEST(NodeNumbering, CellsByPlanesLeaveByEscOnTheCallingThread)
{
    const LargeGrid g(nullptr);
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        ThreadTeam team(threads);
        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<int> polls{0}, elsewhere{0};
        std::atomic<Index> visits{0};
        auto esc = [&] {
            if (std::this_thread::get_id() != caller)
                ++elsewhere;
            return ++polls == 2 || threads > 1;
        };
        EXPECT_THROW(ForEachCellByPlanes(g.Nodes(), g.unknowns, &team, esc,
                                         [&](int, int, int, const RowRange&) { ++visits; }),
                     common::EscAbort);
        EXPECT_EQ(polls.load(), threads > 1 ? 1 : 2);
        EXPECT_EQ(elsewhere.load(), 0);
        // One thread: polled before every 10000th cell.
        if (threads == 1) {
            EXPECT_EQ(visits.load(), 19999);
        }
    }
}

} // namespace
} // namespace kernels
