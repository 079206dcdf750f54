// Whether the temperatures of a run are determined, read from the model
// before the run computes anything: every run starts with a steady step (a
// transient one marches on from it), whose heat balance fixes the
// temperatures of each group of coupled unknowns only up to a common
// constant unless something of known temperature reaches the group. The
// run's own system decides (SystemCheck.h); this check only says so early,
// before the view factors are computed, of a model whose start it reads as
// the run assembles it.
#pragma once

namespace gelmar {

class EngineHost;
struct ModelStore;

// EngineError NoBoundary, naming a colour, where a group of unknowns that the
// assembly couples reaches no known temperature, for a model that puts no
// heat anywhere and whose values no function, control or rule computed
// anew in each cycle moves (any other model is left to the run's system).
// The couplings are the assembly's at the run's start: a cell whose
// conductivity (of its rule for an EQUIMAT colour, as the run computes it)
// is above 0 couples its corners; a boundary colour's face on a conductive
// cell, where its surface coefficient as the run takes it (of its rule,
// where it has one: a simple surface's fixed value, a cavity's as its rule
// computes it at the run's start) is above 0, couples the face's corners to
// each other and to the colour's surroundings (a known temperature for
// BC_SIMPL, BC_SKY and BC_NOSKY, the cavity's air node for BC_FREE and
// BC_FRE_S, a held air temperature where the cavity has none); a face of a
// radiating zone whose emissivity is above 0 couples its corners to the
// zone's radiation, which a sky zone's remainder ties to its radiant
// temperature; a ventilation flow above 0 couples the air it joins, or ties
// it to air of known temperature. A grid point a node, border-face or
// material BC fixes is a known temperature. Works on a raster and node
// numbers of its own; a cavity fault, which the view factors would raise,
// is raised first.
void CheckDeterminedTemperatures(ModelStore& model, EngineHost& host);

} // namespace gelmar
