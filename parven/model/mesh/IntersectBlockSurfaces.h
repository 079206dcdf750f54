// The second step of Fill Blocks: the triangulated surfaces of the blocks
// made to conform (TriangleSplit.h) and reduced to the real interfaces
// (Classification.h), under the status text "Triangle intersections...".
// The plane table keeps the blocks' closed surfaces as triangulated; the
// plane tree lives only during the step.
#pragma once
#include "parven/model/mesh/TriangleSplit.h"
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <cstdint>

namespace parven {

// Vertices joined, plane table and tree built, crossing triangles split
// (at most splitLimit splits per triangle of the triangulation), the
// triangles classified, the tree cleared and the arrays shrunk to their
// counts. The progress bar steps only from 200 surface triangles on; the
// split counts go to the mesh state, and triangles left whole are told
// through the host. Esc (EscAbort) leaves the mesh partly done.
void IntersectBlockSurfaces(const ShapeModel& m, MeshState& mesh, EngineHost& host,
                            std::uint32_t splitLimit = kSplitLimit);

} // namespace parven
