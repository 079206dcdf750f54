// Set-up of the node equations: one pass over the cells' edges notes, for
// every node and axis, the node at the edge's upper end (an edge shared by
// up to four cells is noted once); the pattern is built from those edges
// (counted first, then stored) with the zones' links, and each edge's lower
// position is found once for the whole calculation.
#include "parven/model/calc/EquationSystem.h"

#include "parven/model/calc/FixedNodes.h"
#include "parven/model/calc/ZoneAssembly.h"
#include "parven/model/mesh/CellEdges.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <new>

namespace parven {

namespace {

// Calls link(a, b, axis) for every edge of every coloured cell between two
// nodes, a lying at the lower end.
template <class Link> void ForEachEdge(const CalcMesh& mesh, Link&& link)
{
    mesh.ForEachCell([&](const MeshCell& cell) {
        for (const CellEdge& e : kCellEdges) {
            const std::int32_t a = cell.nodes[std::size_t(e.lower)];
            const std::int32_t b = cell.nodes[std::size_t(e.upper)];
            if (a >= 0 && b >= 0)
                link(a, b, e.axis);
        }
    });
}

// sys.edge at 3·a + axis: the node at the upper end of the edge from a
// along the axis, kNoEntry when no coloured cell has that edge.
void NoteEdges(const CalcMesh& mesh, EquationSystem& sys)
{
    sys.edge.assign(3 * std::size_t(mesh.NodeCount()), kNoEntry);
    ForEachEdge(mesh, [&](std::int32_t a, std::int32_t b, int axis) {
        sys.edge[3 * std::size_t(a) + std::size_t(axis)] = kernels::LowerPosition(b);
    });
}

// Calls link(a, b) for every noted edge, in the order of the nodes.
template <class Link> void ForEachNotedEdge(const EquationSystem& sys, Link&& link)
{
    for (std::size_t e = 0; e < sys.edge.size(); ++e)
        if (sys.edge[e] != kNoEntry)
            link(std::int32_t(e / 3), std::int32_t(sys.edge[e]));
}

// Replaces each noted edge's upper node by the lower position of its coupling.
void FindEdgePositions(EquationSystem& sys)
{
    for (std::size_t e = 0; e < sys.edge.size(); ++e)
        if (sys.edge[e] != kNoEntry) {
            const std::int32_t a = std::int32_t(e / 3), b = std::int32_t(sys.edge[e]);
            sys.edge[e] = kernels::LowerPosition(sys.pattern->Find(std::max(a, b), std::min(a, b)));
        }
}

} // namespace

void SetUpEquationSystem(const ShapeModel& m, const CalcMesh& mesh, EquationSystem& sys, EngineHost& host,
                         int threads, const ZoneSet* zones)
{
    const kernels::Index g = mesh.NodeCount();
    const kernels::Index n = zones ? zones->nodeCount : g;
    const kernels::EscCheck esc = kernels::EscCheckOf(host);
    try {
        NoteEdges(mesh, sys);
        CheckEscAbort(host);
        sys.pattern = std::make_unique<kernels::SymmetricPattern>(kernels::BuildSymmetricPattern(
            n, g,
            [&](auto&& link) {
                ForEachNotedEdge(sys, link);
                if (zones)
                    ForEachZoneLink(*zones, [&](std::int32_t a, std::int32_t b) { link(a, b); });
            },
            esc));
        CheckEscAbort(host);
        FindEdgePositions(sys);
        sys.matrix = std::make_unique<kernels::SymmetricMatrix>(*sys.pattern);
        sys.rhs.assign(std::size_t(n), 0.0);
        sys.fixed = FindFixedNodes(m, mesh);
        sys.work.team = kernels::ThreadTeam(threads);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    CheckEscAbort(host);
}

} // namespace parven
