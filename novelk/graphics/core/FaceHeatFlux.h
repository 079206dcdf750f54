// The heat-flux density through a face of the solid at a grid point
// (W/m²), as the isoflux lines and fills, the read-out and the heat-flux
// legend of Novelk's pictures show it: the area-weighted mean over the
// conductive cells round the point on the solid's side of the face, each
// taking its flux by the kind of cell across the face (conduction, a
// transparent solid, a simple boundary, or the heat-flux records of the
// radiating faces).
#pragma once
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

namespace novelk {

// Orientation d 0..5: the face of the solid on its x-min, x-max, y-min,
// y-max, z-min or z-max side. Cells on the solid's side count only inside
// the clip box; a radiating face without a record takes 0; 0 when no cell
// counts.
float HeatFluxAtFacePoint(const ModelStore& m, const RunState& run, int i, int j, int k, int d);

} // namespace novelk
