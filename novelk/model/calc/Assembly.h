// The steady-state system K T = b of one calculation cycle: conduction
// between the corners of every conductive cell, surface terms where a
// boundary cell meets a conductive cell, imposed powers and fluxes, and the
// radiation and air couplings of the zones. A conductance G between unknowns
// i and j adds G to both diagonals and -G to K_ij; a coupling to a fixed node
// of value T_f adds G to K_ii and G T_f to b_i.
#pragma once
#include "common/kernels/ColourResults.h"
#include "common/kernels/ZoneRadiation.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

#include <cstdint>
#include <span>
#include <vector>

namespace novelk {

class EngineHost;

// The law of the radiation coefficients: the temperatures of the present
// solution when there is one and radiation is non-linear, else hrbl.
kernels::RadiationLaw RadiationLawOf(const ModelStore& m, const RunState& run);

// Clears the values (the temperatures stay), then conduction, boundary
// faces, powers and fluxes, zone couplings and the zero diagonals, in this
// order.
void AssembleCoefficients(const ModelStore& m, RunState& run, EngineHost& host);

// The parts, for the tests.
void AssembleCellConductances(const ModelStore& m, RunState& run, EngineHost& host);
void ApplyPowerAndFluxBcs(const ModelStore& m, RunState& run);
void AssembleZoneCouplings(const ModelStore& m, RunState& run, EngineHost& host);

// The heat each grid unknown takes, at the present temperatures, from the
// sources of the BCs (powers, fluxes, power densities) and by conduction from
// fixed-temperature nodes, added into heat (one entry per grid unknown): the
// heat of those BCs, no boundary colour's.
void AddHeatOfSourcesAndFixedNodes(const ModelStore& m, const RunState& run, std::span<double> heat);

// The heat a boundary colour passes through its faces into a grid point of
// fixed temperature, at the present temperatures (the air temperature of its
// zone for BC_FREE and BC_FRE_S): one entry per colour and point.
std::vector<kernels::FixedPointFlow> ComputeFixedCornerFlows(const ModelStore& m, const RunState& run);

} // namespace novelk
