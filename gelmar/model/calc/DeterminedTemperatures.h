// Whether the temperatures of a steady run are determined. A run of the
// steady step alone solves a heat balance that fixes its temperatures only
// up to a common constant unless something of known temperature reaches the
// conducting cells; without it the solve gives 0 °C everywhere, which is no
// result. A transient run is never refused for it: its start values
// determine it.
#pragma once

namespace gelmar {

class EngineHost;
struct ModelStore;
struct RunState;

// Whether the run has the steady step at time 0 alone: no start-up time and
// an end time before the first step after 0.
bool IsSteadyRun(const ModelStore& model);

// For a steady run, EngineError NoBoundary unless something fixes a
// temperature: a node, border-face or material BC a grid point, a cell of a
// colour of known surroundings temperature (BC_SIMPL, BC_SKY, BC_NOSKY)
// beside a conducting cell, or a ventilation flow into a cavity of the
// network that brings air of known temperature (from such a colour, or from
// a cavity colour with no air node, whose fixed air temperature the run
// reads). Needs the run's raster and node numbers.
void RequireDeterminedTemperatures(const ModelStore& model, const RunState& run);

// The same before a run, on a raster and node numbers of its own, so that
// Calc System refuses such a run before it computes any view factors (a
// cavity fault, which the view factors would raise, is raised first).
void CheckDeterminedTemperatures(ModelStore& model, EngineHost& host);

} // namespace gelmar
