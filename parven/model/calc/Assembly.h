// The node equations of one cycle on the structure of the set-up:
// conduction along the edges of every conducting cell (λ·V / (4·L²) per
// edge, from the fitted corners), the surface terms of the faces where a
// boundary cell meets a conducting cell (each face as two triangles split
// along F1-F3), the power of the material BCs of known power density, the
// heat flux of border-face BCs between two boundary colours, and the rows of
// the fixed nodes as identities with their temperature. Lengths in model
// units turn into metres by `scal`.
#pragma once
#include "parven/model/calc/EquationSystem.h"
#include "parven/model/calc/ZoneAssembly.h"

namespace parven {

// Clears the values and the right-hand side, then conduction and surface
// faces, powers, border-face fluxes, fixed rows, the zones when there are
// any, and zero diagonals, in this order. Esc polls every 10000 cells.
void AssembleEquations(const ShapeModel& m, const CalcMesh& mesh, EquationSystem& sys, EngineHost& host,
                       const ZoneTemperatures* zones = nullptr);

} // namespace parven
