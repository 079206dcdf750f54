// Whether the temperatures of the steady model are determined, as its
// colours say before the view factors and the system are made: every group
// of unknowns that the assembly couples reaches a known temperature.
// Without one a group would solve to 0 °C (or run away under a flux), which
// is no result: the run stops before anything is written.
#pragma once
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

namespace novelk {

// EngineError NoBoundary, naming a colour of the part, unless every group of
// unknowns that the assembly couples reaches a known temperature. The
// couplings are the assembly's: a cell of a conductive colour whose lamb (an
// EQUIMAT colour's rule's, where the cycles apply the rules) is above 0
// couples its corners; a boundary colour's face on such a cell, where its
// surface coefficient as the run takes it (a simple surface's rule's, a
// cavity's rule's where the cycles apply the rules, as the first cycle
// computes it) is above 0, couples the face's corners to each other and to the
// colour's surroundings (a known temperature for BC_SIMPL, BC_SKY and
// BC_NOSKY, the zone's air node for BC_FREE and BC_FRE_S); a face of a
// radiating zone whose emissivity is above 0 couples its corners to the
// zone's radiation, which a sky zone's remainder ties to its radiant
// temperature. A grid point that a node, border-face or material BC fixes
// is a known temperature. A model none of whose cells conducts is refused
// too. Heat put on an unknown whose group reaches no known temperature (an
// unknown that nothing couples included: a BC's power, flux or power
// density, a boundary colour's flux, a zone's qcon), or where the system
// has no unknown for it (AddImposedHeat), refuses the model with EngineError
// HeatWithoutWayOut. Every term the cycles' systems hold is among these
// couplings, so that the system of a model this check passes may still be
// refused (DecideSystem), but never one it refuses be passed. Needs the
// raster, the node numbers and the zones with their faces (BC_FRE_S ones too).
void RequireDeterminedTemperatures(const ModelStore& m, const RunState& run);

} // namespace novelk
