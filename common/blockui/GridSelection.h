// The Grid tables' selection commands of the block programs on the three
// axes' meshes (the selected bit of each mesh's flag byte): Switch Select
// of one mesh, Switch Select Downward and Upward as the table lists the
// axis, Select All of one axis or of all three, and the tests their menu
// items are enabled and ticked by.
#pragma once
#include "common/kernels/GridAxes.h"

class CCmdUI;

namespace common {

// Switch Select: the mesh's selection flips.
void SwitchSelectMesh(kernels::GridAxes& axes, int axis, int mesh);
// Switch Select Downward (down = true) or Upward: the mesh and its
// neighbours that way down or up the table, as long as their selection
// equals the one the mesh had, flip. A mirrored axis is listed from its far
// end, so down the table is down its indices.
void SwitchSelectRun(kernels::GridAxes& axes, int axis, int mesh, bool down, bool mirrored);
// Select All: every mesh of the axis; of all three axes.
void SelectAxisMeshes(kernels::GridAxes& axes, int axis);
void SelectAllMeshes(kernels::GridAxes& axes);

// The selected meshes of the three axes.
int CountSelectedMeshes(const kernels::GridAxes& axes);
// Select All is ticked (and disabled) when every mesh of an axis with
// meshes is selected; Select All (3x) when every mesh of each axis is.
bool AxisAllSelected(const kernels::GridAxes& axes, int axis);
bool AllAxesAllSelected(const kernels::GridAxes& axes);
// Their menu items, and Deselect All's, enabled while there is something to
// select or deselect.
void UpdateSelectAxisCommand(CCmdUI* ui, const kernels::GridAxes& axes, int axis);
void UpdateSelectAllAxesCommand(CCmdUI* ui, const kernels::GridAxes& axes);
void UpdateDeselectAllCommand(CCmdUI* ui, const kernels::GridAxes& axes);

} // namespace common
