// Set-up of the node equations: two passes over the cells' edges give the
// pattern (counted first, then stored), then one more pass finds each
// edge's lower position once for the whole calculation.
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

void FindEdgePositions(const CalcMesh& mesh, EquationSystem& sys)
{
    sys.edge.assign(3 * std::size_t(mesh.NodeCount()), kNoEntry);
    ForEachEdge(mesh, [&](std::int32_t a, std::int32_t b, int axis) {
        kernels::LowerPosition& slot = sys.edge[3 * std::size_t(a) + std::size_t(axis)];
        if (slot == kNoEntry)
            slot = kernels::LowerPosition(sys.pattern->Find(std::max(a, b), std::min(a, b)));
    });
}

} // namespace

void SetUpEquationSystem(const ShapeModel& m, const CalcMesh& mesh, EquationSystem& sys, EngineHost& host,
                         int threads, const ZoneSet* zones)
{
    const kernels::Index g = mesh.NodeCount();
    const kernels::Index n = zones ? zones->nodeCount : g;
    const kernels::EscCheck esc = kernels::EscCheckOf(host);
    try {
        sys.pattern = std::make_unique<kernels::SymmetricPattern>(kernels::BuildSymmetricPattern(
            n, g,
            [&](auto&& link) {
                ForEachEdge(mesh, [&](std::int32_t a, std::int32_t b, int) { link(a, b); });
                if (zones)
                    ForEachZoneLink(*zones, [&](std::int32_t a, std::int32_t b) { link(a, b); });
            },
            esc));
        CheckEscAbort(host);
        FindEdgePositions(mesh, sys);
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
