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

#include <functional>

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

} // namespace kernels
