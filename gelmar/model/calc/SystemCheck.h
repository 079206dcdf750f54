// Whether the system a cycle of a run is about to solve has one answer,
// decided from the assembled system itself (kernels::SystemGroups): a part
// of the model that nothing of known temperature reaches has temperatures
// fixed only up to a constant, and none at all where heat is put into it.
// Every solve of a run passes here: its steady start, every later step and
// every cycle, the air rows that the ventilation network holds together
// with the network's own system.
#pragma once
#include "common/kernels/KernelTypes.h"

namespace gelmar {

struct ModelStore;
struct RunState;

// Whether the coefficients of the run's next cycle are start values rather
// than the model's equations: before the run's first solution, the linear
// h_r of non-linear radiation, rules that every cycle computes anew, the
// conductivities of tables of temperature and the cavities' air without the
// ventilation network's flows all stand for values the temperatures give
// later.
bool IsStartValueCycle(const ModelStore& model, const RunState& run, bool ventilated, int recompute);

// The check of the system AssembleSystem left, before its unit diagonals:
// EngineError NoBoundary or HeatWithoutWayOut naming a colour of the first
// part refused. A cycle of start values refuses nothing: each part that
// would be refused is held at the mean of the model's known temperatures
// instead (kernels::HoldFloatingGroups), and the cycle after it decides.
// Returns the number of rows held. A check that passes without holding
// marks the run's system as accepted (RunState::systemAccepted). A later
// step's system (`laterStep`), whose capacities tie each node to the step
// before, is first tried row by row, which a steady system never passes.
kernels::Index CheckAssembledSystem(ModelStore& model, RunState& run, bool startValues, bool laterStep);

// The colour a message names for row `row` of the run's system: for a grid
// node, a colour of one of its cells, one that conducts first, then a
// material; for an air, radiosity or extra row, the colour of its air or of
// its zone; -1 none.
int ColourOfRow(const ModelStore& model, const RunState& run, kernels::Index row);

// The mean of the temperatures the model knows: its BC_SIMPL colours', the
// air of its BC_SKY and BC_NOSKY colours, its fixed node, border-face and
// material BCs'; 0 when it knows none.
double MeanKnownTemperature(const ModelStore& model);

} // namespace gelmar
