// The lines of Parven's 3D scene and of the File Open preview: a SOLID
// block's twelve edges with the corner chords that mark its curved shape,
// an STL block's triangles as lines, and all blocks' wireframes in their
// colours.
#pragma once
#include "common/kernels/picture/SceneMesh.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

// The chord across corner a of a curved shape: from Pa + f (Pb - Pa) to
// Pa + f (Pc - Pa).
void ComputeCornerChords(const float corners[8][3], int a, int b, int c, float f, float from[3], float to[3]);

// The edges (one strip and three lines) and the shape's chords of a SOLID
// block.
void EmitBlockWireframe(const float corners[8][3], int shape, float width, COLORREF colour,
                        kernels::SceneOverlay& out);
// The block's run of STL triangles, each as its three edges.
void EmitStlBlockLines(const ShapeModel& m, const BlockRecord& b, float width, COLORREF colour,
                       kernels::SceneOverlay& out);

// A block edited since the mesh was made is hidden in the mesh views (fill
// stage above 0).
bool BlockHidden(const BlockRecord& b, int fillStage);

// The wireframes of the blocks that are not hidden, 1 px in their colours:
// SOLID blocks their edges and chords, STL blocks their lines, POINT blocks
// nothing. shownOnly: only blocks of a shown colour (the 3D view; the
// preview draws every colour).
void EmitBlockWireframes(const ShapeModel& m, int fillStage, bool shownOnly, kernels::SceneOverlay& out);

} // namespace parven
