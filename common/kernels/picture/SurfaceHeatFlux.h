// The heat flux into the solid through a face at a surface node (W/m2), as
// the isoflux lines, isoflux fills, value read-out and flux legend of a block
// model show it: the area-weighted mean over the up to four cells around the
// node in the face plane, each taking its flux from the kind of cell on the
// other side of the face (conduction between two materials, conduction into
// a transparent solid, a simple boundary condition, or the program's table
// of radiating faces). The program's cells, node values and table are read
// through callbacks.
#pragma once
#include "common/kernels/GridAxes.h"
#include "common/kernels/ResultFiles.h"

#include <functional>
#include <vector>

namespace kernels {

// What the flux rule reads of a cell.
enum class FluxCellKind {
    None,        // outside the grid or the clip box, or not a colour in use
    Conductive,  // a material or an equivalent-conductivity cavity
    Transparent, // a transparent solid
    Simple,      // a simple boundary condition: temperature, coefficient and flux
    Radiating,   // any other boundary: its flux comes from the table
};
struct FluxCell {
    FluxCellKind kind = FluxCellKind::None;
    double lambda = 0.0;      // W/(m.K), conductive and transparent cells
    double temperature = 0.0; // C, simple boundaries
    double h = 0.0;           // W/(m2.K), simple boundaries
    double flux = 0.0;        // W/m2, simple boundaries
};

// A colour's cell as the rule reads it, by the colour's type in the block
// programs' numbering (0 MATERIAL, 1 BC_SIMPL, 2 BC_FREE, 3 BC_SKY,
// 4 BC_NOSKY, 5 EQUIMAT, 6 BC_FRE_S, 7 TRANSMAT): materials and equivalent
// cavities conduct, transparent solids pass the flux in, simple boundaries
// (BC_SIMPL, BC_FRE_S) give their own, the other boundaries take the
// table's. A colour outside 0..colourCount-1 (-1 outside the clip box) is
// None. Colour is the program's colour record, read through its type,
// lambda, temperature, hGlobal and flux.
template <class Colour> FluxCell FluxCellOfColour(const Colour* colours, int colourCount, int colour);

// The flow of the heat-flux record of cell (i, j, k) and the orientation in
// records sorted by i, j, k and orientation; 0 when none is there.
float SortedFluxRecordFlow(const std::vector<FluxRecord>& records, int i, int j, int k, int orientation);

struct SurfaceFluxSource {
    const GridAxes& axes;
    double gridUnit = 1.0; // metres per grid unit
    // The node value at grid point (i, j, k).
    std::function<double(int i, int j, int k)> nodeValue;
    // The cell (i, j, k) on the solid's side, None outside the clip box; and
    // the cell across the face.
    std::function<FluxCell(int i, int j, int k)> innerCell;
    std::function<FluxCell(int i, int j, int k)> outerCell;
    // The table's flux of the radiating face of cell (i, j, k) with the
    // given orientation; 0 when it has none.
    std::function<float(int i, int j, int k, int orientation)> tableFlux;
};

// Orientation 0..5: the face of the solid on its x-min, x-max, y-min, y-max,
// z-min or z-max side. 0 when no conductive cell around the node lies on
// the solid's side.
float HeatFluxAtSurfaceNode(const SurfaceFluxSource& source, int i, int j, int k, int orientation);

// The cell of a colour type and its values (see FluxCellOfColour).
FluxCell FluxCellOfType(int type, double lambda, double temperature, double h, double flux);

template <class Colour> FluxCell FluxCellOfColour(const Colour* colours, int colourCount, int colour)
{
    if (colour < 0 || colour >= colourCount)
        return FluxCell{};
    const Colour& c = colours[colour];
    return FluxCellOfType(static_cast<int>(c.type), c.lambda, c.temperature, c.hGlobal, c.flux);
}

} // namespace kernels
