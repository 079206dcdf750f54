// The heat flux at a surface point (see FaceHeatFlux.h).
#include "novelk/graphics/core/FaceHeatFlux.h"

#include "common/kernels/picture/SurfaceHeatFlux.h"
#include "novelk/model/calc/NodeNumbering.h"

namespace novelk {

float HeatFluxAtFacePoint(const ModelStore& m, const RunState& run, int i, int j, int k, int d)
{
    auto CellOf = [](const ModelStore& store, int colour) {
        // A colour is turned into its flux cell through the model's colour table of kColourCount
        // entries.
        return kernels::FluxCellOfColour(store.colours.data(), kColourCount, colour);
    };
    // The lambdas capture the model and run by reference, so the source is used only within this
    // call. The clipped and unclipped colour readers let the kernel tell cells inside the clip box
    // from cells across the face.
    const kernels::SurfaceFluxSource source{
        m.axes,
        m.gridUnit,
        [&](int a, int b, int c) { return GetNodeValueAt(m, run, a, b, c); },
        [&](int a, int b, int c) { return CellOf(m, GetClippedCellColour(m, run.cells, a, b, c)); },
        [&](int a, int b, int c) { return CellOf(m, GetCellColour(run.cells, a, b, c)); },
        [&](int a, int b, int c, int o) { return kernels::SortedFluxRecordFlow(run.fluxes, a, b, c, o); },
    };
    return kernels::HeatFluxAtSurfaceNode(source, i, j, k, d);
}

} // namespace novelk
