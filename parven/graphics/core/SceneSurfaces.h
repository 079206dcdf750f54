// The filled part of Parven's 3D scene as lit triangles: the surface
// triangles of the triangulated blocks (fill stage 1) and the faces of the
// grid cells (fill stages 2 and 3), in the colour mode's colours, with the
// triangles a pick can hit beside them.
//
// A surface triangle is drawn from each side whose colour is a drawn solid
// (IsDrawnSolid), facing out of that side's block. A cell of a drawn solid
// colour shows each face whose neighbour across it is outside the displayed
// range (the clip box) or of another colour. Materials mode: the colour,
// pale outside the highlighted layer; BCs mode: the colour of the shown
// boundary condition on the other side, else kNoBcColour; temperatures
// mode: colour bands.
#pragma once
#include "common/kernels/picture/SceneMesh.h"
#include "parven/graphics/core/PickTriangles.h"
#include "parven/graphics/core/SceneColours.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <functional>

namespace parven {

// The Grid or Coordinates table's focused grid line: the layer between lines
// row - 1 and row (layer) or the part below line row - 1 is drawn solid, the
// rest pale (materials mode only).
struct Highlight {
    int axis = -1; // 0..2; -1 none
    int row = 0;   // the table's focused row (1 = line 0 or mesh 1)
    bool layer = false;
};

struct SceneSettings {
    ColourMode mode = ColourMode::Materials;
    TemperatureBands bands;
    Highlight highlight;
    // Asked every kEscPollStep surface triangles or cells: true (the user
    // pressed Esc) ends the scene with EscAbort, what was emitted kept.
    std::function<bool()> escPressed;
};

constexpr std::size_t kEscPollStep = 10000;

// Both throw common::EscAbort when the settings' escPressed says so.
void EmitSurfaceScene(const ShapeModel& m, const MeshState& mesh, const SceneSettings& s,
                      kernels::TriangleMesh& out, PickTriangles* picks);
void EmitCellScene(const ShapeModel& m, const MeshState& mesh, const RunState* run, const SceneSettings& s,
                   kernels::TriangleMesh& out, PickTriangles* picks);

// The displayed cell range (the clip box within the grid): cells lo..hi - 1.
void DisplayedCells(const ShapeModel& m, int lo[3], int hi[3]);

} // namespace parven
