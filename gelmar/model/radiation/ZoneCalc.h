// The transient calculation's calls into the radiation zones: the zones,
// faces and view factors of a run with their equation rows, the zone links
// of the matrix pattern, the air-node capacities, the long-wave radiation and
// convection terms of each assembly, the time levels of the zone faces, the
// faces' heat-flux densities and the computed air temperatures.
#pragma once
#include "common/kernels/KernelTypes.h"
#include "common/kernels/ResultFiles.h"
#include "gelmar/model/radiation/ZoneEquations.h"

#include <functional>
#include <vector>

namespace gelmar {

class EngineHost;
struct ModelStore;
struct RadiationSet;
struct RunState;

// Sets up the zones of a run after the node numbering: zones, faces, the
// view factors read back and matched, and the zone rows added to the row
// count. A model without zone colours has none.
void LoadViewFactors(ModelStore& model, RunState& run, EngineHost& host);
// After the node numbering, the equation rows a run of the model as it
// stands has: the grid nodes, and behind them its zones' rows with a
// radiation row for every face of a zone, as view factors of the model's
// own faces give them (a run computes them anew where the file it finds is
// of other faces). The run's own zones stay as they are. 0 where the model
// has a cavity fault or no cell raster of its grid (no run of it).
kernels::Index CountModelRows(ModelStore& model, const RunState& run);
// Calls link(a, b) for every matrix coupling of the zone rows.
void ForEachZoneLink(RunState& run, const std::function<void(kernels::Index, kernels::Index)>& link);
// Capacity terms of the air nodes of free-surface cells (k = s^3 / (8 dt))
// of an assembly at step counter `step` (> 0).
void AssembleAirNodeCapacities(ModelStore& model, RunState& run, EngineHost& host, int step, double k);
// Long-wave radiation and zone convection terms of an assembly at step
// counter `step` (0: steady, current values only).
void AssembleLongWaveRadiation(ModelStore& model, RunState& run, EngineHost& host, int step);
// Copies the zone faces' current values into their previous-level slots.
void AdvanceZoneFaces(RadiationSet& radiation);
// The heat-flux densities of the radiating faces, for the flux file:
// EngineError NotFiniteResults, naming the step, when one is beyond the
// float range the file holds (checked before the file is written).
std::vector<FaceHeatFlow> ZoneFaceFlows(ModelStore& model, RunState& run);
// Air temperatures of zone colours into tair (and temp for BC_FRE_S).
void UpdateZoneAirTemperatures(ModelStore& model, RunState& run);
int ZoneCount(RunState& run);
// The computed air temperature of a BC_FREE or BC_FRE_S colour of a zone;
// false for a colour without a zone.
bool ColourAirNodeTemperature(ModelStore& model, RunState& run, int colour, double& temperature);

} // namespace gelmar
