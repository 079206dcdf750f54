// Per-colour extremes and heat flows.
#include "common/kernels/ColourResults.h"

#include "common/kernels/Parallel.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace kernels {

namespace {

// Throws std::invalid_argument when any of the three tables holds fewer than 256 entries, so
// indexing by colour 0..255 below stays inside them; ComputeColourExtremes has only two tables and
// passes the literal 256 as the third.
void CheckColourTables(std::size_t a, std::size_t b, std::size_t c)
{
    if (a < 256 || b < 256 || c < 256)
        throw std::invalid_argument("colour tables must cover all 256 colours");
}

// The eight corners of cell (i, j, k): i, then j, then k from the cell's
// index to index + 1.
template <class Visit> void ForEachCorner(int i, int j, int k, Visit&& visit)
{
    // c runs innermost, so corner (i, j, k) comes first and (i+1, j+1, k+1) last; this order
    // decides which point a tie keeps.
    for (int a = i; a <= i + 1; ++a)
        for (int b = j; b <= j + 1; ++b)
            for (int c = k; c <= k + 1; ++c)
                visit(a, b, c);
}

} // namespace

void ComputeColourExtremes(const CellGrid& cells, const NodeGrid& nodes,
                           const std::function<double(std::int32_t node)>& value, std::span<const bool> reset,
                           std::span<ColourExtremes> extremes, ThreadTeam* team)
{
    CheckColourTables(reset.size(), extremes.size(), 256);
    // Colours without reset keep their earlier extremes, so a later call can only lower the lowest
    // or raise the highest further.
    for (std::size_t c = 0; c < 256; ++c)
        if (reset[c])
            extremes[c] = ColourExtremes{};
    // The cells of the planes [first, end) into their own extremes.
    auto scan = [&](int first, int end, std::span<ColourExtremes> into) {
        for (int i = first; i < end; ++i)
            for (int j = 0; j < cells.ny; ++j)
                for (int k = 0; k < cells.nz; ++k) {
                    const int colour = cells.ColourAt(i, j, k);
                    // A negative colour marks a cell without a colour; it adds nothing.
                    if (colour < 0)
                        continue;
                    ColourExtremes& e = into[std::size_t(colour)];
                    ForEachCorner(i, j, k, [&](int a, int b, int c) {
                        const std::int32_t n = nodes.At(a, b, c);
                        // A corner point without an unknown has node -1 and is skipped, so value
                        // is never asked for it.
                        if (n == -1)
                            return;
                        const float t = static_cast<float>(value(n));
                        auto place = [&](std::uint16_t* at) {
                            at[0] = static_cast<std::uint16_t>(a);
                            at[1] = static_cast<std::uint16_t>(b);
                            at[2] = static_cast<std::uint16_t>(c);
                        };
                        // Strict comparisons: a later equal value keeps the point found first.
                        if (t < e.lowest) {
                            e.lowest = t;
                            place(e.lowestPoint);
                        }
                        if (t > e.highest) {
                            e.highest = t;
                            place(e.highestPoint);
                        }
                    });
                }
    };
    const Index cellCount = Index{cells.nx} * cells.ny * cells.nz;
    // When OnOneThread says so for this team and cell count, or the grid has a single plane that
    // cannot be split, one scan writes straight into extremes.
    if (OnOneThread(team, cellCount) || cells.nx < 2) {
        scan(0, cells.nx, extremes);
        return;
    }
    // About four pieces per thread: for example, nx = 100 with 4 threads gives 100 / 16 = 6 planes
    // per piece and (100 + 5) / 6 = 17 pieces, the last holding planes 96..99.
    const Index perPiece = std::max<Index>(1, cells.nx / (4 * Index{team->Size()}));
    const Index pieces = (cells.nx + perPiece - 1) / perPiece;
    ColourExtremes none;
    // Each piece's tables start at plus and minus infinity rather than the ±9e9 defaults, so a
    // colour absent from a piece never wins the merge below and every finite value a piece meets
    // is recorded.
    none.lowest = std::numeric_limits<float>::infinity();
    none.highest = -std::numeric_limits<float>::infinity();
    std::vector<ColourExtremes> found(static_cast<std::size_t>(pieces * 256), none);
    ForEachPiece(cells.nx, perPiece, team, {}, [&](Index first, Index end) {
        // first / perPiece picks the piece's own 256-entry slice of found; for example, first = 12
        // with 6 planes per piece writes entries 512..767, so pieces write disjoint slices.
        scan(int(first), int(end), std::span<ColourExtremes>(found).subspan(std::size_t(first / perPiece * 256), 256));
    });
    // Merging pieces in order with the same strict tests keeps, on ties, the point of the earliest
    // piece, which is the point a single pass would keep.
    for (Index piece = 0; piece < pieces; ++piece)
        for (std::size_t c = 0; c < 256; ++c) {
            const ColourExtremes& p = found[std::size_t(piece * 256) + c];
            ColourExtremes& e = extremes[c];
            if (p.lowest < e.lowest) {
                e.lowest = p.lowest;
                std::copy(p.lowestPoint, p.lowestPoint + 3, e.lowestPoint);
            }
            if (p.highest > e.highest) {
                e.highest = p.highest;
                std::copy(p.highestPoint, p.highestPoint + 3, e.highestPoint);
            }
        }
}

void DistributeColourHeatFlows(const CellGrid& cells, const NodeGrid& nodes, std::span<double> nodeFlows,
                               std::span<const bool> reset, std::span<const bool> collect,
                               std::span<ColourFlows> flows)
{
    CheckColourTables(reset.size(), collect.size(), flows.size());
    for (std::size_t c = 0; c < 256; ++c)
        if (reset[c])
            flows[c] = ColourFlows{};
    for (int i = 0; i < cells.nx; ++i)
        for (int j = 0; j < cells.ny; ++j)
            for (int k = 0; k < cells.nz; ++k) {
                const int colour = cells.ColourAt(i, j, k);
                // Cells of colours not collected leave their corner flows in nodeFlows, where a
                // collected cell sharing the node can still take them.
                if (colour < 0 || !collect[std::size_t(colour)])
                    continue;
                ColourFlows& f = flows[std::size_t(colour)];
                ForEachCorner(i, j, k, [&](int a, int b, int c) {
                    const std::int32_t n = nodes.At(a, b, c);
                    // Skips nodes without an unknown, nodes beyond nodeFlows, and flows already
                    // taken (set to 0); the zero test also means q is never 0 below.
                    if (n < 0 || std::size_t(n) >= nodeFlows.size() || nodeFlows[std::size_t(n)] == 0.0)
                        return;
                    double& q = nodeFlows[std::size_t(n)];
                    if (q >= 0)
                        f.in += static_cast<float>(q);
                    else
                        f.out += static_cast<float>(-q);
                    // Zeroing consumes the caller's flow, so each node counts once; entries still
                    // non-zero afterwards are corners of no collected cell.
                    q = 0.0;
                });
            }
}

void DistributeSurfaceHeatFlows(const CellGrid& cells, const NodeGrid& nodes, std::span<double> nodeFlows,
                                std::span<const double> ownHeat, std::span<const FixedPointFlow> fixedPoints,
                                std::span<const bool> reset, std::span<const bool> collect,
                                std::span<ColourFlows> flows)
{
    // Only the common length of the two spans is adjusted; a node beyond ownHeat keeps its full
    // flow.
    for (std::size_t n = 0; n < std::min(nodeFlows.size(), ownHeat.size()); ++n)
        nodeFlows[n] -= ownHeat[n];
    // Fixed points are added after the node flows, each one's sign choosing in or out, as for
    // nodes.
    DistributeColourHeatFlows(cells, nodes, nodeFlows, reset, collect, flows);
    for (const FixedPointFlow& f : fixedPoints) {
        // A fixed point whose colour is negative, beyond collect, or not collected adds nothing.
        if (f.colour < 0 || std::size_t(f.colour) >= collect.size() || !collect[std::size_t(f.colour)])
            continue;
        ColourFlows& r = flows[std::size_t(f.colour)];
        if (f.flow >= 0)
            r.in += static_cast<float>(f.flow);
        else
            r.out += static_cast<float>(-f.flow);
    }
}

} // namespace kernels
