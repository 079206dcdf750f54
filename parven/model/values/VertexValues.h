// The temperature and heat flux of every surface vertex that touches a
// conducting block (MATERIAL or EQUIMAT), interpolated from the nodes of the
// fitted grid, for the views that colour the surface triangulation. The
// vertex is located among the grid lines (within reso / 16): on a node, on
// a grid edge, on a cell face, or inside a cell, where the nearest point of
// the cell's twelve face triangles gives the value, or, when p lies on none
// of them, the nearest point of the faces of the 26 cells around it if one
// is nearer (fitted nodes move faces across the grid lines). Runs once per
// solution.
#pragma once
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

// A vertex whose values were not computed keeps this temperature.
constexpr float kNoVertexValue = 1e30f;

// Nothing while the values are current; else every vertex first takes
// kNoVertexValue and flux 0, then each vertex of a triangle of a conducting
// block its values; the values are then current.
void ComputeStlVertexValues(const ShapeModel& m, MeshState& mesh, RunState& run);

} // namespace parven
