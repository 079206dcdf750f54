// Whether the temperatures of a run are determined. Every run starts with a
// steady step (a transient one marches on from it), whose heat balance
// fixes the temperatures of each group of coupled unknowns only up to a
// common constant unless something of known temperature reaches the group;
// without it the solve gives 0 °C there (or runs away under a flux), which
// is no result, and no later step would mend it.
#pragma once

namespace gelmar {

class EngineHost;
struct ModelStore;
struct RunState;

// EngineError NoBoundary, naming a colour, unless every group of unknowns
// that the assembly couples reaches a known temperature, whatever the run's
// start-up time and end time. The couplings are the assembly's: a cell whose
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
// temperature; a ventilation flow couples the air it joins, or ties it to
// air of known temperature. A grid point a node, border-face or material BC
// fixes is a known temperature. A value a function drives counts as above
// 0. A model none of whose cells conducts is refused too. Needs the run's
// raster, node numbers and zones.
void RequireDeterminedTemperatures(const ModelStore& model, const RunState& run);

// The same before a run, on a raster and node numbers of its own, so that
// Calc System refuses such a run before it computes any view factors (a
// cavity fault, which the view factors would raise, is raised first).
void CheckDeterminedTemperatures(ModelStore& model, EngineHost& host);

} // namespace gelmar
