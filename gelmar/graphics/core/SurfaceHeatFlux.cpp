// Surface heat flux at a node (see SurfaceHeatFlux.h).
#include "gelmar/graphics/core/SurfaceHeatFlux.h"

#include "common/kernels/picture/SurfaceHeatFlux.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/store/ModelStore.h"

namespace gelmar {

float HeatFluxAtSurfaceNode(const ModelStore& model, const WorkArrays& work, int i, int j, int k,
                            int orientation)
{
    // Outside the colours (including -1 outside the clip box) no cell.
    auto CellOf = [](const ModelStore& m, int colour) {
        return kernels::FluxCellOfColour(m.colours.data(), kColourCount, colour);
    };
    // The kernel reaches the model only through these callbacks over grid indices: node field 0,
    // the cell inside the clip box, the cell ignoring the clip, and the recorded flow per
    // orientation. They capture model and work by reference, so the source is good only for this
    // call.
    const kernels::SurfaceFluxSource source{
        model.axes,
        model.gridUnit,
        [&](int a, int b, int c) { return GetNodeValueAt(model, work, a, b, c, 0); },
        [&](int a, int b, int c) { return CellOf(model, GetCellColourInClip(model, work, a, b, c)); },
        [&](int a, int b, int c) { return CellOf(model, GetCellColour(model, work, a, b, c)); },
        [&](int a, int b, int c, int o) { return kernels::SortedFluxRecordFlow(work.heatFlows, a, b, c, o); },
    };
    // The result is the kernel's flux for the node at (i, j, k) seen from the given orientation.
    return kernels::HeatFluxAtSurfaceNode(source, i, j, k, orientation);
}

} // namespace gelmar
