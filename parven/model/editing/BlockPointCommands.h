// The Block Points table's commands over the model: which point each row of
// a block shows, a typed coordinate (with Link Equal Points), the point
// forms (Make Box, Make Parallelepiped, Make Hexahedron), Switch Base, Set
// Origin, the grid-number mode and the Grid table's mesh that follows a
// point. The window records the undo snapshot after each change, Switch
// Base's included, so that Redo brings it back.
#pragma once
#include "parven/model/editing/EditResult.h"
#include "parven/model/editing/StlMoves.h"
#include "parven/model/store/ShapeModel.h"

#include <cstddef>
#include <string>

namespace parven {

// Rows shown for a block: POINT 1, box 2, parallelepiped 4, hexahedron 8, STL 0.
int BlockPointRowCount(const BlockRecord& b);
// The point index (0..7) of row `row` (0-based; row 1 of a box shows P8), and
// the row of a point (-1 when the block's form does not show it).
int PointOfRow(const BlockRecord& b, int row);
int RowOfPoint(const BlockRecord& b, int point);
// "Black", "Red", "Green", "Blue", "Yellow", "Magenta", "Cyan", "Grey" for points 0..7.
const char* PointLabel(int point);

// A coordinate typed into a row's axis column (ParseCoordinate: grid-line
// numbers in grid-number mode): a text that is no finite number keeps the
// stored value (Unchanged); else the corners are derived again, with Link Equal
// Points the equal points of other SOLID blocks follow, the bounds follow.
EditResult SetBlockPointCoordinate(ShapeModel& m, std::size_t block, int row, int axis, const std::string& text);

// The point forms of a SOLID block: a box from P1 and P8, a parallelepiped
// keeping a box's corners or deriving P5..P8 of a hexahedron from P1..P4, a
// hexahedron keeping the corners. Unchanged for other blocks or the same form.
// A current point the new form does not show becomes P1.
EditResult MakeBox(ShapeModel& m, std::size_t block);
EditResult MakeParallelepiped(ShapeModel& m, std::size_t block);
EditResult MakeHexahedron(ShapeModel& m, std::size_t block);

// Switch Base of a SOLID block: a box becomes a parallelepiped (current point
// P8 becomes P1) and new point i is old point (0, 3, 1, 2, 5, 6, 4, 7)[i].
EditResult SwitchBase(ShapeModel& m, std::size_t block);

// Set Origin: the whole model moves by minus the block's current point: the
// grid origins, every SOLID and POINT block, every STL block (written to the
// file the chooser names; a cancelled one stays), the areas and U-value rows
// that are set; the bounds follow. The window moves the 3D view's box alike.
EditResult SetOrigin(ShapeModel& m, std::size_t block, const StlFileChooser& choose);
// The shift d Set Origin moves the model by (minus the block's current
// point); false when the block has no point rows.
bool SetOriginShift(const ShapeModel& m, std::size_t block, float d[3]);

// Grid Number Coordinates: toggles the grid-number mode.
void ToggleGridNumberMode(ShapeModel& m);

// The mesh (0-based) of the axis the Grid table focuses for coordinate c:
// the mesh that starts at a line within the resolution of c, else the mesh
// that holds c; the count when c lies beyond the last line.
std::size_t GridMeshOfCoordinate(const ShapeModel& m, int axis, float c);

} // namespace parven
