// The node equations of one cycle on the structure of the set-up:
// conduction along the edges of every conducting cell (λ·V / (4·L²) per
// edge, from the fitted corners), the surface terms of the faces where a
// boundary cell meets a conducting cell (each face as two triangles split
// along F1-F3), the power of the material BCs of known power density, the
// heat flux of border-face BCs between two boundary colours, and the rows of
// the fixed nodes as identities with their temperature. Lengths in model
// units turn into metres by `scal`.
#pragma once
#include "common/kernels/ColourResults.h"
#include "parven/model/calc/EquationSystem.h"
#include "parven/model/calc/ZoneAssembly.h"

#include <span>
#include <vector>

namespace parven {

// Clears the values and the right-hand side, then conduction and surface
// faces, powers, border-face fluxes, fixed rows, the zones when there are
// any, and zero diagonals, in this order. Esc polls every 10000 cells.
void AssembleEquations(const ShapeModel& m, const CalcMesh& mesh, EquationSystem& sys, EngineHost& host,
                       const ZoneTemperatures* zones = nullptr);

// The heat each free node takes, at the temperatures given, from the power
// of the material BCs, the flux of the border-face BCs and by conduction from
// fixed nodes, added into heat (one entry per grid node): the heat of those
// BCs, no boundary colour's.
void AddHeatOfSourcesAndFixedNodes(const ShapeModel& m, const CalcMesh& mesh, EquationSystem& sys,
                                   std::span<const double> temperature, std::span<double> heat);

// The heat a boundary colour passes through its surface triangles into its
// fixed corner nodes at the temperatures given (a free surface's air at its
// calculated tair): one entry per colour and node.
std::vector<kernels::FixedPointFlow> ComputeFixedCornerFlows(const ShapeModel& m, const CalcMesh& mesh,
                                                            EquationSystem& sys, std::span<const double> temperature);

} // namespace parven
