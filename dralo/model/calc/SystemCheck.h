// Whether a cycle's assembled system has one answer, decided from the system
// itself (kernels::CheckSystem) before the unknowns that nothing couples
// take their unit diagonals: a part of the section that nothing of known
// temperature reaches has temperatures fixed only up to a constant, and heat
// put into such a part, or onto a point that nothing couples, has no
// temperature that balances it. Such a run stops with a colour of the part
// named: a mesh point's by a triangle at it (one that conducts first), a
// radiation zone's node (radiosity, air, environment) by its zone's colour.
#pragma once
#include "dralo/model/calc/RunState.h"
#include "dralo/model/store/BitmapModel.h"

namespace dralo {

// After AssembleCoefficients and the finiteness check of the equations:
// EngineError NoBoundary or HeatWithoutWayOut when the system is refused,
// else the rows that nothing couples get their unit diagonals. With
// `startValues` (a cycle whose coefficients are start values, not the
// model's equations, that a later cycle follows) nothing is refused: each
// part the check would refuse takes KnownTemperatureMean instead, and the
// decision falls to the next cycle. Returns the number of rows held.
kernels::Index PrepareCycleSystem(const BitmapModel& m, RunState& run, bool startValues);

// The colour the message names for an equation of the run.
int ColourOfEquation(const BitmapModel& m, const RunState& run, kernels::Index row);

// The mean of the model's known temperatures: the present boundary colours
// of known surroundings (BC_SIMPL `temp`, BC_SKY `tair` and `trad`, BC_NOSKY
// `tair`, none that is an adiabatic boundary) and the borderline BCs of a
// temperature; 0 °C when there is none.
double KnownTemperatureMean(const BitmapModel& m);

} // namespace dralo
