// What the 3D view draws over the scene to show the open table's selection,
// by overlay kind: 1 the Blocks table's current block (wide pale wireframe
// under the black one, its point markers and the axis cross of the axis
// length), 2 the Grid table's layer and 3 the Coordinates table's grid line
// (grid planes, the outlined box or plane, the grid's corner axes), 4 the
// outline segments of a colour or border-face BC, 5 the Areas table's
// parallelogram and 6 the U Values table's segment (outlined, with the corner
// axes). The tables' selections come in as values.
#pragma once
#include "common/kernels/picture/SceneMesh.h"
#include "parven/graphics/core/SceneSurfaces.h"
#include "parven/model/store/OutlineSegments.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <cstdint>

namespace parven {

// The wide line under the Blocks table's selection and the markers.
constexpr COLORREF kSelectionPale = RGB(255, 255, 223);

struct OverlayState {
    int kind = 1;
    std::int64_t block = -1; // the Blocks table's current block
    Highlight line;          // the Grid (layer) or Coordinates table's focused line
    int row = -1;            // the Areas or U Values table's row, 0..2
};

// The markers of a block's points, the current point last: a box shows
// corners 0 and 7, a parallelepiped 0..3, a hexahedron all eight, an STL or
// POINT block its current point only.
void EmitPointMarkers(const BlockRecord& b, kernels::SceneOverlay& out);

void EmitViewOverlay(const ShapeModel& m, const MeshState& mesh, const OutlineSegments& outlines,
                     const OverlayState& s, kernels::SceneOverlay& out);

} // namespace parven
