// The heat flux at a surface point (see FaceHeatFlux.h).
#include "novelk/graphics/core/FaceHeatFlux.h"

#include "common/kernels/picture/SurfaceHeatFlux.h"
#include "novelk/model/calc/NodeNumbering.h"

#include <algorithm>
#include <tuple>

namespace novelk {

namespace {

float RecordFlux(const RunState& run, int i, int j, int k, int d)
{
    const auto key = std::make_tuple(i, j, k, d);
    auto keyOf = [](const kernels::FluxRecord& r) {
        return std::make_tuple(int(r.i), int(r.j), int(r.k), int(r.direction));
    };
    auto it = std::partition_point(run.fluxes.begin(), run.fluxes.end(),
                                   [&](const kernels::FluxRecord& r) { return keyOf(r) < key; });
    return it != run.fluxes.end() && keyOf(*it) == key ? it->flow : 0.0f;
}

kernels::FluxCell CellOf(const ModelStore& m, int colour)
{
    kernels::FluxCell cell;
    if (colour < 0 || colour >= kColourCount)
        return cell;
    const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    switch (c.type) {
    case MATERIAL:
    case EQUIMAT:
        cell.kind = kernels::FluxCellKind::Conductive;
        break;
    case TRANSMAT:
        cell.kind = kernels::FluxCellKind::Transparent;
        break;
    case BC_SIMPL:
    case BC_FRE_S:
        cell.kind = kernels::FluxCellKind::Simple;
        break;
    default:
        cell.kind = kernels::FluxCellKind::Radiating;
        break;
    }
    cell.lambda = c.lambda;
    cell.temperature = c.temperature;
    cell.h = c.hGlobal;
    cell.flux = c.flux;
    return cell;
}

} // namespace

float HeatFluxAtFacePoint(const ModelStore& m, const RunState& run, int i, int j, int k, int d)
{
    const kernels::SurfaceFluxSource source{
        m.axes,
        m.gridUnit,
        [&](int a, int b, int c) { return GetNodeValueAt(m, run, a, b, c); },
        [&](int a, int b, int c) { return CellOf(m, GetClippedCellColour(m, run.cells, a, b, c)); },
        [&](int a, int b, int c) { return CellOf(m, GetCellColour(run.cells, a, b, c)); },
        [&](int a, int b, int c, int o) { return RecordFlux(run, a, b, c, o); },
    };
    return kernels::HeatFluxAtSurfaceNode(source, i, j, k, d);
}

} // namespace novelk
