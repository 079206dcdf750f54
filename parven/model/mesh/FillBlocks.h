// Fill Blocks as one step of the Calc Fill window: the blocks triangulated
// (TriangulateBlocks) and their surfaces intersected
// (IntersectBlockSurfaces). Only a step that ends normally records fill
// stage 1 and marks every block filled; an error or Esc leaves fill stage 0
// and no surface mesh (its memory given back) and is handed back for the
// command to report.
// The status text and the window's counter are cleared at the end.
#pragma once
#include "common/core/WorkOutcome.h"
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/Errors.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

using WorkOutcome = common::WorkOutcome<EngineError>;

WorkOutcome FillBlocks(ShapeModel& m, MeshState& mesh, EngineHost& host);

} // namespace parven
