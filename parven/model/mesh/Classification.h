// Keeping the triangles that are real interfaces after the cutting: a
// triangle stays when the point one mesh unit inside it (along its inward
// normal) lies in its own block, and the point one unit outside lies in no
// block (a boundary to void) or in a block of another colour (recorded as
// its second block); inner faces of one colour, faces inside blocks of
// higher index, slivers and triangles without area go. Every triangle kept
// gets its own colour and, with a second block, the second colour.
#pragma once
#include "parven/model/mesh/FillProgress.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

// Classifies the triangles of the mesh (plane table and tree built) and
// removes the ones that go. Esc every 500 triangles.
void ClassifySurfaceTriangles(const ShapeModel& m, MeshState& mesh, FillProgress& progress);

} // namespace parven
