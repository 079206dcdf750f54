// The triangle plane table: one plane record per surface triangle, made
// before the surfaces are cut so that every block's surface stays closed for
// the ray casts, and the plane tree, a box tree of the records by the
// integer bounding boxes of their triangles.
#pragma once
#include "parven/model/mesh/FillProgress.h"
#include "parven/model/store/RunStates.h"

namespace parven {

// The plane of the triangle from the integer positions of its vertices; a
// triangle without area gets the normal (1, 0, 0).
TrianglePlane ComputeTrianglePlane(const std::vector<SurfaceVertex>& vertices, const SurfaceTriangle& t);

// A new table of one record per surface triangle, each triangle pointing to
// its record; a progress given counts the triangles and polls Esc.
void BuildTrianglePlanes(MeshState& mesh, FillProgress* progress = nullptr);
void FreeTrianglePlanes(MeshState& mesh);

// Fills tree with the plane records (payload: the record's index) and
// builds it; EngineError Memory when the tree cannot be had. A progress
// given counts the records as they are added, then as the build places
// them (two passes), and polls Esc.
void FillPlaneTree(const std::vector<TrianglePlane>& planes, const std::vector<SurfaceVertex>& vertices,
                   kernels::CBoxTree& tree, FillProgress* progress = nullptr);
// The mesh state's plane tree over its plane table.
void BuildTrianglePlaneTree(MeshState& mesh, FillProgress* progress = nullptr);

} // namespace parven
