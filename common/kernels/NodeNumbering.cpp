// Boundary and unknown node numbers of the grid points.
#include "common/kernels/NodeNumbering.h"

#include "common/kernels/Parallel.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

namespace kernels {

namespace {

// Bundles the cell grid, the colour types and the node-index array; grid points run 0..nx, 0..ny,
// 0..nz, one more than the cells along each axis.
struct Numberer {
    const CellGrid& cells;
    std::span<const int> types;
    std::span<std::int32_t> index;
    int nx, ny, nz;

    bool Inside(int i, int j, int k) const { return i >= 0 && j >= 0 && k >= 0 && i <= nx && j <= ny && k <= nz; }
    std::int32_t& At(int i, int j, int k)
    {
        // Point (i, j, k) lies at i + (nx+1)·(j + (ny+1)·k), the layout NodeGrid reads back.
        return index[std::size_t(i) + std::size_t(nx + 1) * (std::size_t(j) + std::size_t(ny + 1) * std::size_t(k))];
    }
    template <class Test> bool AnySurroundingCell(int i, int j, int k, Test&& test) const
    {
        // The eight cells around a point are those with a corner there, a, b and c each one below
        // or equal to the point's index; the first cell that passes the test ends the search.
        for (int c = k - 1; c <= k; ++c)
            for (int b = j - 1; b <= j; ++b)
                for (int a = i - 1; a <= i; ++a)
                    if (test(cells.ColourAt(a, b, c)))
                        return true;
        return false;
    }
    // Do two face-sharing cells of the eight around the point carry c1 and
    // c2, one each?
    bool HasBorderPair(int i, int j, int k, int c1, int c2) const
    {
        // The pair matches in either order, so c1 and c2 may be given either way round.
        auto pair = [&](int u, int v) { return (u == c1 && v == c2) || (u == c2 && v == c1); };
        for (int c = k - 1; c <= k; ++c)
            for (int b = j - 1; b <= j; ++b)
                for (int a = i - 1; a <= i; ++a) {
                    const int here = cells.ColourAt(a, b, c);
                    // Each face-sharing pair of the 2×2×2 block is tested once, from its lower
                    // member along the shared axis, so none is counted twice.
                    if ((a == i - 1 && pair(here, cells.ColourAt(a + 1, b, c))) ||
                        (b == j - 1 && pair(here, cells.ColourAt(a, b + 1, c))) ||
                        (c == k - 1 && pair(here, cells.ColourAt(a, b, c + 1))))
                        return true;
                }
        return false;
    }
    template <class Visit> void ForEachPoint(Visit&& visit)
    {
        for (int i = 0; i <= nx; ++i)
            for (int j = 0; j <= ny; ++j)
                for (int k = 0; k <= nz; ++k)
                    visit(i, j, k);
    }
    // A negative colour is never conductive, and the types lookup holds for 0..255 because
    // NumberGridNodes requires 256 types.
    bool Conductive(int colour) const { return colour >= 0 && IsConductiveColourType(types[std::size_t(colour)]); }
};

} // namespace

bool IsConductiveColourType(int type)
{
    return type == kMaterial || type == kEquivalentMaterial || type == kTransparentMaterial;
}

Index NumberGridNodes(const CellGrid& cells, std::span<const int> colourTypes, const NodeNumberingRules& rules,
                      std::span<std::int32_t> index, ThreadTeam* team)
{
    if (colourTypes.size() < 256)
        throw std::invalid_argument("colour types must cover all 256 colours");
    Numberer n{cells, colourTypes, index, cells.nx, cells.ny, cells.nz};
    if (index.size() < std::size_t(n.nx + 1) * std::size_t(n.ny + 1) * std::size_t(n.nz + 1))
        throw std::invalid_argument("node-index array smaller than the grid");
    const int flat = SelectThinAxis(n.nx, n.ny, n.nz);
    // One number per entry, decremented whether or not the entry is fixed or numbers anything, so
    // entry n of the three lists taken in turn gets -2 - n; with two node BCs the first border BC
    // gets -4.
    std::int32_t number = -2;
    for (const NodeBcEntry& r : rules.nodeBcs) {
        if (r.fixed) {
            int p[3] = {r.i, r.j, r.k};
            // In a grid one cell thick along axis flat, the BC's coordinate on that axis is
            // replaced by 0 and then 1, fixing both points of the line across the cell.
            for (int layer = 0; layer <= (flat >= 0 ? 1 : 0); ++layer) {
                if (flat >= 0)
                    p[flat] = layer;
                // A point outside the grid numbers nothing, but the entry's number is still used
                // up.
                if (!n.Inside(p[0], p[1], p[2]))
                    continue;
                std::int32_t& at = n.At(p[0], p[1], p[2]);
                // A node BC takes only a point still -1 unless later ones override; border and
                // material BCs below never replace any number already set.
                if (at == -1 || rules.laterNodeBcOverrides)
                    at = number;
            }
        }
        --number;
    }
    for (const BorderBcEntry& r : rules.borderBcs) {
        if (r.fixed && r.colour1 >= 0 && r.colour2 >= 0)
            n.ForEachPoint([&](int i, int j, int k) {
                std::int32_t& at = n.At(i, j, k);
                if (at == -1 && n.HasBorderPair(i, j, k, r.colour1, r.colour2))
                    at = number;
            });
        --number;
    }
    for (const MaterialBcEntry& r : rules.materialBcs) {
        // The colour < 256 test keeps the types lookup in range; a material BC on a non-conductive
        // colour numbers nothing.
        if (r.fixed && r.colour >= 0 && r.colour < 256 && n.Conductive(r.colour))
            n.ForEachPoint([&](int i, int j, int k) {
                std::int32_t& at = n.At(i, j, k);
                if (at == -1 && n.AnySurroundingCell(i, j, k, [&](int c) { return c == r.colour; }))
                    at = number;
            });
        --number;
    }
    // The unknowns plane by plane (i constant): each plane's points are
    // counted, then numbered from the count of the planes before it, the
    // planes on the team's threads; the numbers are those of one pass over
    // all points in order.
    auto unknown = [&](int i, int j, int k) {
        // An unknown is a point no BC fixed that touches at least one conductive cell.
        return n.At(i, j, k) == -1 && n.AnySurroundingCell(i, j, k, [&](int c) { return n.Conductive(c); });
    };
    const Index planes = Index{n.nx} + 1;
    // A small grid drops the team and runs every plane on the calling thread.
    if (OnOneThread(team, Index(index.size())))
        team = nullptr;
    std::vector<Index> first(planes + 1, 0);
    // Each plane writes only its own slot first[i + 1], so the planes can be counted at once
    // without sharing state.
    ForEachPiece(planes, 1, team, {}, [&](Index i, Index) {
        Index count = 0;
        for (int j = 0; j <= n.ny; ++j)
            for (int k = 0; k <= n.nz; ++k)
                count += unknown(int(i), j, k) ? 1 : 0;
        first[i + 1] = count;
    });
    for (Index i = 0; i < planes; ++i)
        first[i + 1] += first[i];
    // Node numbers are 32-bit in the node-index array and the matrix.
    if (first[planes] > std::numeric_limits<std::int32_t>::max())
        throw std::bad_alloc();
    // Plane i numbers its points from first[i], j then k, writing only its own points; the numbers
    // come out as one ordered pass would give them. Example: counts 3, 0, 2 give starts 0, 3, 3
    // and total 5.
    ForEachPiece(planes, 1, team, {}, [&](Index i, Index) {
        auto number = static_cast<std::int32_t>(first[i]);
        for (int j = 0; j <= n.ny; ++j)
            for (int k = 0; k <= n.nz; ++k)
                if (unknown(int(i), j, k))
                    n.At(int(i), j, k) = number++;
    });
    return first[planes];
}

std::vector<Index> PlaneRowStarts(const NodeGrid& nodes, ThreadTeam* team)
{
    // An index array smaller than the grid gives no starts.
    if (nodes.index.size() < nodes.PointCount())
        return {};
    const Index planes = Index{nodes.nx} + 1;
    const Index sy = Index{nodes.nx} + 1, sz = sy * (Index{nodes.ny} + 1);
    if (OnOneThread(team, Index(nodes.PointCount())))
        team = nullptr;
    // An empty plane keeps lowest at the maximum and highest at -1, and the range test below skips
    // it.
    std::vector<Index> count(planes, 0), lowest(planes, 0), highest(planes, -1);
    ForEachPiece(planes, 1, team, {}, [&](Index i, Index) {
        Index n = 0, lo = std::numeric_limits<Index>::max(), hi = -1;
        for (Index k = 0; k <= nodes.nz; ++k)
            for (Index j = 0; j <= nodes.ny; ++j) {
                const std::int32_t v = nodes.index[std::size_t(i + j * sy + k * sz)];
                if (v < 0)
                    continue;
                ++n;
                lo = std::min<Index>(lo, v);
                hi = std::max<Index>(hi, v);
            }
        count[i] = n;
        lowest[i] = lo;
        highest[i] = hi;
    });
    std::vector<Index> starts(planes + 1, 0);
    // Example: plane 0 holds 3 unknowns and plane 1 holds 2, so starts are 0, 3, 5, and plane 1's
    // lowest must be 3 and its highest 4.
    for (Index i = 0; i < planes; ++i) {
        starts[i + 1] = starts[i] + count[i];
        // The plane's unknowns are exactly its range when the lowest and the
        // highest lie in it (and so, being distinct, all of them).
        if (count[i] > 0 && (lowest[i] != starts[i] || highest[i] != starts[i + 1] - 1))
            return {};
    }
    return starts;
}

void ForEachCellByPlanes(const NodeGrid& nodes, Index gridRows, ThreadTeam* team, const EscCheck& esc,
                         const std::function<void(int i, int j, int k, const RowRange& rows)>& visit)
{
    const Index planes = Index{nodes.nx} + 1;
    // The plane-wise path needs a team worth using and at least four planes; otherwise no starts
    // are asked for.
    const std::vector<Index> planeRows =
        OnOneThread(team, gridRows) || planes < 4 ? std::vector<Index>{} : PlaneRowStarts(nodes, team);
    // Also falls back when the planes' unknowns do not add up to gridRows.
    if (planeRows.empty() || planeRows.back() != gridRows) {
        const RowRange all;
        Index visited = 0;
        for (int i = 0; i < nodes.nx; ++i)
            for (int j = 0; j < nodes.ny; ++j)
                for (int k = 0; k < nodes.nz; ++k) {
                    if (++visited % 10000 == 0)
                        PollEsc(esc);
                    visit(i, j, k, all);
                }
        return;
    }
    // Cell plane i touches the grid planes i and i + 1: a piece of the grid
    // planes [first, end) visits the cell planes first - 1 to end - 1, the
    // first of them for its own first plane alone. A few pieces per thread,
    // each of at least two planes, keep that repeated work small.
    const Index perPiece = std::max<Index>(2, (planes + 3 * team->Size() - 1) / (3 * team->Size()));
    // Example: a team of 4 and 100 planes give (100 + 11) / 12 = 9 planes per piece, about three
    // pieces per thread.
    ForEachPiece(planes, perPiece, team, esc, [&](Index first, Index end) {
        const RowRange rows{planeRows[first], planeRows[end]};
        // Grid plane nx has no cell plane nx beside it, so the cell planes end at nx - 1.
        const int endCell = static_cast<int>(std::min<Index>(end, nodes.nx));
        // Starting one cell plane early gives plane first the terms of the cells on its lower
        // side; e.g. planes [5, 9) visit cell planes 4 to 8, and cell plane 4 adds only to plane
        // 5's rows.
        for (int i = static_cast<int>(std::max<Index>(first - 1, 0)); i < endCell; ++i)
            for (int j = 0; j < nodes.ny; ++j)
                for (int k = 0; k < nodes.nz; ++k)
                    visit(i, j, k, rows);
    });
}

} // namespace kernels
