// The Grid table's commands over the model: a typed mesh width, inserting,
// deleting, splitting and merging meshes, the minimum grid, grid lines
// through STL facets, merging small meshes, Auto Split, Auto Merge and Auto
// Mesh Generation, the mesh selection, the clip range, and the stretching of
// the block points with the grid (Link to Block Points). Meshes are counted
// from 0 (table row r shows mesh r - 1). Every command checks its values and
// the 16-bit mesh count before it changes anything and says why it refuses.
// The window discards the results first (work arrays, node tables, the 3D
// view's fill), and after a change records the undo snapshot, marks the
// document and refreshes the views.
#pragma once
#include "common/kernels/GridSplit.h"
#include "parven/model/editing/EditResult.h"
#include "parven/model/editing/StlMoves.h"
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <cstddef>

namespace parven {

// The Grid table's focus: the axis (0 x, 1 y, 2 z) and its mesh.
struct GridFocus {
    int axis = 0;
    std::size_t mesh = 0;
};

// Maps the coordinates along the axis of every block point (and the moved
// STL blocks' vertices, each written to a file the chooser names): c <= a by
// a2 - a, c >= b by b2 - b, between linearly onto a2..b2 (snapped); a
// parallelepiped with points on both sides becomes a hexahedron; the bounds follow.
EditResult StretchBlockCoordinates(ShapeModel& m, int axis, double a, double b, double a2, double b2,
                                   const StlFileChooser& choose);

// A typed width of a mesh: finite and above 0, else refused; with Link to
// Block Points the points beyond the mesh's end move with it.
EditResult SetMeshWidth(ShapeModel& m, int axis, std::size_t mesh, double width, const StlFileChooser& choose);

// Insert Before / After the mesh a new one of `size`; direction 1 moves the
// higher meshes forward, 0 lowers the origin by size. Stores the settings.
EditResult InsertMesh(ShapeModel& m, int axis, std::size_t mesh, bool after, int direction, double size,
                      const StlFileChooser& choose);

// Delete the mesh (the axis keeps at least one); direction 1 moves the
// higher meshes back, 0 raises the origin by its width. Stores the direction.
EditResult DeleteMesh(ShapeModel& m, int axis, std::size_t mesh, int direction, const StlFileChooser& choose);

// Split every selected mesh (the focused one when none is) by the settings
// (stored in the session); the clip range keeps its place. Refused when the
// settings are bad or an axis would pass 65534 meshes.
EditResult SplitMeshes(ShapeModel& m, const GridFocus& focus, const kernels::SplitSettings& settings);

// Merge every run of two or more selected meshes (the focused mesh and the
// next when none is selected); focus becomes the first selected mesh.
EditResult MergeMeshes(ShapeModel& m, GridFocus& focus);
// The Merge command's enable rule.
bool CanMergeMeshes(const ShapeModel& m, const GridFocus& focus);

// Minimum Grid: nothing with no axis and no link ticked; else the link flag
// is stored and the ticked axes are rebuilt from the blocks.
EditResult MinimumGrid(ShapeModel& m, const bool axes[3], bool linkToBlockPoints);

// Insert STL Coordinates with the minimum facet area (finite, >= 0; stored).
EditResult InsertStlCoordinatesCommand(ShapeModel& m, double minimumArea);

// Merge Small Meshes with the threshold (finite, >= 0; stored).
EditResult MergeSmallMeshesCommand(ShapeModel& m, double threshold);

// Auto Merge: AutoMergeGrid, then the clip range reset; an engine failure is
// the message (the grid as far as it got).
EditResult AutoMerge(ShapeModel& m, MeshState& mesh, EngineHost& host);

// Auto Split on the ticked axes with the limit, distance and ratio (stored).
EditResult AutoSplit(ShapeModel& m, const bool axes[3], double limit, double distance, double ratio);

// Auto Mesh Generation with the distance, ratio and merge threshold
// (stored): minimum grid, STL coordinates, small meshes merged, every mesh
// cut to the distance, Auto Merge, Auto Split with the stored limit. Past
// 65534 meshes the grid is given back as it was, with the message.
EditResult AutoMeshGeneration(ShapeModel& m, MeshState& mesh, EngineHost& host, double distance, double ratio,
                              double threshold);

// Selection: flip the focused mesh; flip the run from it downward (step 1)
// or upward (step -1) while equal to its old flag; all of one axis; all of
// every axis; none.
void SwitchSelect(ShapeModel& m, const GridFocus& focus);
void SwitchSelectRun(ShapeModel& m, const GridFocus& focus, int step);
void SelectAxis(ShapeModel& m, int axis);
void SelectAllAxes(ShapeModel& m);
void DeselectAllMeshes(ShapeModel& m);
bool IsMeshSelected(const ShapeModel& m, int axis, std::size_t mesh);
int CountSelectedMeshes(const ShapeModel& m, int axis);

// Every axis's clip range becomes lines 0..count.
void ResetClipRange(ShapeModel& m);

} // namespace parven
