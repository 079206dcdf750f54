// The outer cycles of a calculation: the temperatures at the start of a
// cycle are kept, and after its solve the largest change of a node decides
// whether another cycle is needed.
#pragma once
#include "parven/model/calc/CalcArrays.h"
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

// previous := the present temperatures of all nodes.
void SavePreviousTemperatures(CalcArrays& calc);

// The cycle change dc := the largest |x - previous| over all nodes, shown
// with the solver's read-outs; true when dc <= `mxdc`.
bool CheckCycleConvergence(const ShapeModel& m, CalcArrays& calc, EngineHost& host);

} // namespace parven
