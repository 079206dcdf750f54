// Surface heat flux at a node (see SurfaceHeatFlux.h).
#include "gelmar/graphics/core/SurfaceHeatFlux.h"

#include "common/kernels/picture/SurfaceHeatFlux.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>
#include <tuple>

namespace gelmar {

namespace {

// The heat-flux table's value of a radiating face; 0 when it has none.
float TableFlux(const WorkArrays& work, int i, int j, int k, int orientation)
{
    const auto key = std::make_tuple(i, j, k, orientation);
    auto keyOf = [](const HeatFlowRecord& r) {
        return std::make_tuple(int(r.i), int(r.j), int(r.k), int(r.direction));
    };
    auto it = std::partition_point(work.heatFlows.begin(), work.heatFlows.end(),
                                   [&](const HeatFlowRecord& r) { return keyOf(r) < key; });
    return it != work.heatFlows.end() && keyOf(*it) == key ? it->flow : 0.0f;
}

// A cell of the store as the flux rule reads it: outside the colours
// (including -1 outside the clip box) none; materials and equivalent
// cavities conduct, transparent solids pass the flux in, simple boundaries
// give theirs, the other boundaries take the table's.
kernels::FluxCell CellOf(const ModelStore& model, int colour)
{
    kernels::FluxCell cell;
    if (colour < 0 || colour >= kColourCount)
        return cell;
    const ColourRecord& c = model.colours[static_cast<std::size_t>(colour)];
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

float HeatFluxAtSurfaceNode(const ModelStore& model, const WorkArrays& work, int i, int j, int k,
                            int orientation)
{
    const kernels::SurfaceFluxSource source{
        model.axes,
        model.gridUnit,
        [&](int a, int b, int c) { return GetNodeValueAt(model, work, a, b, c, 0); },
        [&](int a, int b, int c) { return CellOf(model, GetCellColourInClip(model, work, a, b, c)); },
        [&](int a, int b, int c) { return CellOf(model, GetCellColour(model, work, a, b, c)); },
        [&](int a, int b, int c, int o) { return TableFlux(work, a, b, c, o); },
    };
    return kernels::HeatFluxAtSurfaceNode(source, i, j, k, orientation);
}

} // namespace gelmar
