// Auto merge grid: removes every grid line across which the filled colours
// do not change. The columns are coloured by the fill's own rules
// (ColumnFill) on a surface mesh made for the purpose; the x and y axes are
// merged first (the one with more cells first), then z. Each axis is joined
// only after all its lines were judged, so an Esc leaves the axes not yet
// merged as they were. The surface mesh, its planes and the filled grid are
// released at the end: a Fill Blocks is needed afterwards (fill stage 0).
#pragma once
#include "parven/model/mesh/FillBlocks.h"

namespace parven {

WorkOutcome AutoMergeGrid(ShapeModel& m, MeshState& mesh, EngineHost& host);

} // namespace parven
