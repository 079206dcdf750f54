// Whether the system a calculation cycle is about to solve has one answer,
// judged on the assembled system itself (kernels::CheckSystem) before its
// zero diagonals are made 1: a group of unknowns that nothing of known
// temperature reaches has no determined temperatures, and heat put into
// one, or on a place that is no unknown, has no way out.
#pragma once
#include "common/kernels/KernelTypes.h"
#include "novelk/model/calc/Assembly.h"
#include "novelk/model/store/Errors.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

#include <optional>

namespace novelk {

// The mean of the temperatures the model fixes: the surroundings of its
// used boundary colours of known temperature (BC_SIMPL `temp`; BC_SKY
// `tair` and `trad`; BC_NOSKY `tair`) and its node, border-face and
// material BCs of a temperature; 0 when there is none.
double KnownTemperatureMean(const ModelStore& m);

// The colour a message names for unknown `row`: a grid unknown's colour at
// its point (ColourAtPoint), a radiation node's cavity colour, the colour
// of the zone of an air or closure node; -1 for none.
int ColourOfRow(const ModelStore& m, const RunState& run, kernels::Index row);

// EngineError HeatWithoutWayOut for heat the assembly dropped, naming its
// colour (or, where no cell touches it, its grid point).
EngineError DroppedHeatError(const ModelStore& m, const DroppedHeat& dropped);

// Judges the system of the cycle just assembled and gives its zero
// diagonals 1 (SymmetricMatrix::FixZeroDiagonals). Refused (EngineError):
// heat the assembly dropped (HeatWithoutWayOut, its colour); a system in
// which no grid unknown couples to anything (no cell conducts: NoBoundary,
// the first colour of a conductive type); a group of unknowns that nothing
// of known temperature reaches (NoBoundary) or that heat is put into
// (HeatWithoutWayOut), named by the colour of its lowest row. A cycle whose
// coefficients are start values (`startValues`: the fixed hrbl of a
// non-linear radiation run and the rules' values from the assumed
// temperature difference, before the first solution) refuses no group: each
// group that would be refused takes the mean of the known temperatures, and
// a later cycle decides.
void DecideSystem(const ModelStore& m, RunState& run, const std::optional<DroppedHeat>& dropped, bool startValues);

} // namespace novelk
