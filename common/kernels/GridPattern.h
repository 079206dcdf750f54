// The matrix pattern of a block grid's unknowns: each unknown coupled with its
// axis neighbours (the links of ForEachGridNeighbourLink), and the zone rows
// behind them with their links.
//
// When the unknowns are numbered plane by plane (PlaneRowStarts) and the
// team has threads to share, the grid's links are counted and stored by
// pieces of planes on them: an unknown's links are given from its own point,
// to its neighbours numbered below it, so that every row is filled by one
// thread. The pattern is the one BuildSymmetricPattern makes of the same
// links, whichever way it is built.
#pragma once

#include "common/kernels/NodeNumbering.h"
#include "common/kernels/Parallel.h"
#include "common/kernels/SymmetricPattern.h"

#include <algorithm>
#include <vector>

namespace kernels {

// Calls link(b, a), b < a, for every unknown a at a point of the grid planes
// [firstPlane, endPlane) (i constant) and each of its axis neighbours b
// numbered below it.
template <class Link>
void ForEachLowerGridNeighbour(const NodeGrid& nodes, Index firstPlane, Index endPlane, Link&& link)
{
    const std::int32_t* node = nodes.index.data();
    const Index sy = Index{nodes.nx} + 1, sz = sy * (Index{nodes.ny} + 1);
    for (Index i = firstPlane; i < endPlane; ++i)
        for (Index j = 0; j <= nodes.ny; ++j)
            for (Index k = 0; k <= nodes.nz; ++k) {
                const Index p = i + j * sy + k * sz;
                const std::int32_t v = node[p];
                if (v < 0)
                    continue;
                auto tryLink = [&](bool inside, Index q) {
                    if (inside && node[q] >= 0 && node[q] < v)
                        link(Index{node[q]}, Index{v});
                };
                tryLink(i > 0, p - 1);
                tryLink(i < nodes.nx, p + 1);
                tryLink(j > 0, p - sy);
                tryLink(j < nodes.ny, p + sy);
                tryLink(k > 0, p - sz);
                tryLink(k < nodes.nz, p + sz);
            }
}

// The pattern of the grid's rowCount rows, the first gridRowCount of them
// the grid's unknowns; forEachZoneLink(link) must call link(a, b) for every
// other coupled pair, the same pairs both times it is called. Polls Esc as
// BuildSymmetricPattern does (on the team: after each piece the calling
// thread runs).
template <class ForEachZoneLink>
SymmetricPattern BuildGridPattern(const NodeGrid& nodes, Index rowCount, Index gridRowCount,
                                  ForEachZoneLink&& forEachZoneLink, const EscCheck& esc, ThreadTeam* team)
{
    const std::vector<Index> planeRows =
        OnOneThread(team, gridRowCount) ? std::vector<Index>{} : PlaneRowStarts(nodes, team);
    if (planeRows.empty() || planeRows.back() != gridRowCount)
        return BuildSymmetricPattern(
            rowCount, gridRowCount,
            [&](auto&& link) {
                ForEachGridNeighbourLink(nodes, link, esc);
                forEachZoneLink(link);
            },
            esc);
    const Index planes = Index{nodes.nx} + 1;
    const Index perPiece = std::max<Index>(1, planes / (4 * Index{team->Size()}));
    SymmetricPatternBuilder builder(rowCount, gridRowCount, team);
    auto gridLinks = [&](auto&& link) {
        ForEachPiece(planes, perPiece, team, esc,
                     [&](Index first, Index end) { ForEachLowerGridNeighbour(nodes, first, end, link); });
    };
    gridLinks([&](Index a, Index b) { builder.CountLink(a, b); });
    forEachZoneLink([&](Index a, Index b) { builder.CountLink(a, b); });
    builder.BeginLinks();
    gridLinks([&](Index a, Index b) { builder.AddLink(a, b); });
    forEachZoneLink([&](Index a, Index b) { builder.AddLink(a, b); });
    return builder.Finish(esc);
}

} // namespace kernels
