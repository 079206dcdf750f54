// The first step of Fill Blocks: every block of the model becomes closed
// surface triangles in mesh units, each tagged with its block. A SOLID
// block's shape (RECT, CYL, BAL, PCYL, PBAL; other shape values give
// nothing) is mapped into its eight-corner hexahedron; any other block
// covers each of its STL triangles as a quadrilateral whose fourth corner is
// its third. Every part is cut so that no edge is much longer than the mesh
// size `csiz` of the block's colour; each block's triangles are turned so
// that (b - a) x (c - a) points into it; coincident vertices are joined and
// no triangle keeps two equal corners.
//
// Before anything is made, the sizes are counted in 64 bits: a mesh that
// 32-bit indices cannot hold, one that would take more memory than the
// process can still have on its way through the fill steps, or a block
// reaching beyond 2^30 mesh units from the origin, is EngineError Memory
// ("Not enough memory") with the old mesh left as it was. While the
// triangles are made, Esc is polled and the Calc Fill window's counter runs
// to the most triangles the blocks can make. An STL block whose own triangles do not close is
// named with its open edges through the host, and triangulated all the same.
#pragma once
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

// Rebuilds the surface mesh of all blocks under the status text
// "Triangulate blocks..."; the plane table and tree are emptied.
void TriangulateBlocks(const ShapeModel& m, MeshState& mesh, EngineHost& host);

} // namespace parven
