// Fit Grid: the filled grid becomes a body-fitted grid. The nodes that
// touch conducting cells are numbered, and every node where two or more
// colours (or a colour and void) meet moves onto the surface mesh: onto a
// feature point when one is near, else a feature edge, else the surface.
// Volume check passes then relax nodes until no conducting cell is squeezed
// to 1% of its regular volume or less. Only a run that ends normally
// records fill stage 3; an error or Esc leaves the stage below 3 and is
// handed back. A cell that cannot be relaxed enough has had its message
// shown through the host already; the outcome carries its code 7.
#pragma once
#include "parven/model/mesh/FillBlocks.h"

namespace parven {

// The steps before the volume passes: the feature edges and points, the
// node numbers and every used node's position, interface nodes moved onto
// the surface mesh. Throws EngineError or EscAbort.
void PlaceInterfaceNodes(const ShapeModel& m, MeshState& mesh, EngineHost& host);

WorkOutcome FitGrid(const ShapeModel& m, MeshState& mesh, EngineHost& host);

} // namespace parven
