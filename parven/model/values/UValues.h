// U values along the model's three measuring segments: each segment, drawn
// from inside air through a building element to outside air, is walked
// through the blocks' closed surfaces (the plane table of Fill Blocks), and
// the layers it crosses give U = 1 / (1/h_start + sum d/lamb + 1/h_end).
//
// The segment is lengthened by 4 reso at both ends; every plane of the
// table whose triangle's box meets the segment's box and that separates its
// ends is a crossing (any number of them). Crossings closer than 2 reso
// along the segment count as one. Each piece between crossings takes the
// colour at its middle: it must start in a boundary colour (BC_SIMPL or
// BC_FRE_S with h > 0), cross at least one material (MATERIAL or EQUIMAT,
// its thickness scal times its length), and end in a boundary colour; more
// pieces of the boundary colour's coefficient may follow the start or the
// end, pieces outside every block are passed over, and anything else (a
// BC_FREE, BC_SKY, BC_NOSKY or TRANSMAT piece, a material piece before the
// start) leaves the row at U = 0.
#pragma once
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

// Clears the three rows: points and values.
void ResetUValues(ShapeModelBase& m);

// The U value of every row; 0 for all rows when every coordinate is 0 or
// the mesh has no plane table (the blocks were not filled).
void ComputeUValues(ShapeModel& m, const MeshState& mesh);

} // namespace parven
