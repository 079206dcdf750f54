// The volume check of the fitted grid: a conducting cell that the fitted
// nodes squeeze to 1% of its regular volume or less has its corner nodes
// relaxed back toward their regular positions, a fifth of the way per
// round, up to ten rounds. A cell still at or below 1% after the tenth
// round fails Fit Grid: its message is shown through the host, which also
// switches the 3D view to its view without fill, and EngineError FitGrid
// (code 7) is thrown; the nodes stay as relaxed so far. A cell that only
// the tenth round brings above 1% is kept, and a warning naming it is shown
// through the host.
#pragma once
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <string>

namespace parven {

// Relaxations of one cell before it fails.
constexpr int kRelaxRounds = 10;

// The warning for cell (i, j, k) that the tenth round brought above 1%.
std::string FitGridLastRoundText(int i, int j, int k);

// One pass over every cell in the order i, j, k; returns true when it
// relaxed no node. The Esc check runs every 10000 cells.
bool CheckFitGridVolumes(const ShapeModel& m, MeshState& mesh, EngineHost& host);

} // namespace parven
