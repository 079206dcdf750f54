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
#include "parven/model/store/RunStates.h"

#include <array>
#include <span>
#include <vector>

namespace kernels {
class CouplingGroups;
}

namespace parven {

// What the couplings of the assembly depend on beyond the mesh: per colour
// whether its cells conduct (a conducting type whose lamb, or the value an
// EQUIMAT colour's rule gives where the cycles apply the rules, is above
// 0), whether its surface coefficient as the run takes it is above 0 (a
// simple surface's rule's, a cavity's rule's where the cycles apply the
// rules: kernels::RunSurfaceCoefficient), and the air node of a cavity
// colour (-1 none).
struct CouplingRules {
    std::array<bool, kColourCount> conducts{};
    std::array<bool, kColourCount> surface{};
    std::array<std::int32_t, kColourCount> airNode = [] {
        std::array<std::int32_t, kColourCount> a{};
        a.fill(-1);
        return a;
    }();
};
CouplingRules CouplingRulesOf(const ShapeModel& m, const MeshState& mesh, const ZoneSet* zones);

// The couplings of the cells' terms: a conducting cell of a volume above 0
// couples the ends of its edges longer than a hair; a boundary cell whose
// surface coefficient is above 0 couples the corners of each surface
// triangle to each other and to its surroundings (a known temperature, or
// the cavity's air node); a fixed node is a known temperature. Returns
// whether some cell conducts.
bool AddAssemblyCouplings(const ShapeModel& m, const CalcMesh& mesh, EquationSystem& sys, const CouplingRules& rules,
                          kernels::CouplingGroups& groups);

// Clears the values and the right-hand side, then conduction and surface
// faces, powers, border-face fluxes, fixed rows and the zones when there
// are any, in this order; a diagonal that nothing added to stays 0, for the
// check of the system (kernels::CheckSystem) to see. Returns a colour of
// heat the user gave that the equations could not take, -1 when all of it
// went in: a border-face BC's flux on a face with a corner that is no node
// (one that only boundary cells touch), a material BC's power density in
// cells of a boundary colour. Esc polls every 10000 cells.
int AssembleSystem(const ShapeModel& m, const CalcMesh& mesh, EquationSystem& sys, EngineHost& host,
                   const ZoneTemperatures* zones = nullptr);

// AssembleSystem, then every diagonal that is 0 set to 1: the equations as
// the solver takes them.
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
