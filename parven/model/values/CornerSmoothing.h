// The node temperatures shown at the corners and edges of a material block:
// where the eight cells around an interior node are one material colour and
// one other colour (or void) and the material takes 1, 2, 6 or 7 of them,
// the node's value becomes the mean of the midpoints of its edges toward
// the minority cells, weighted by 1 / the cell's width. Every correction
// reads the uncorrected temperatures.
#pragma once
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <span>

namespace parven {

// temperature: one value per grid node of the mesh's node tables.
void CopyResultsToGrid(const ShapeModel& m, const MeshState& mesh, std::span<double> temperature);

} // namespace parven
