// The node equations of one calculation: the matrix structure over the
// couplings of the fitted cells' edges, built once, the values and the
// right-hand side, the fixed flags of the nodes, and for every node the
// positions of its couplings with its +x, +y and +z neighbours, so that the
// assembly of every cycle writes each entry without a search. Beside them
// the factor and the solver's work vectors and state.
#pragma once
#include "common/kernels/ConjugateGradient.h"
#include "parven/model/mesh/CalcMesh.h"
#include "parven/model/radiation/ZoneRecords.h"
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/ShapeModel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace parven {

// The lower position of a coupling that does not exist.
constexpr kernels::LowerPosition kNoEntry = ~kernels::LowerPosition(0);

struct EquationSystem {
    std::unique_ptr<kernels::SymmetricPattern> pattern; // the matrix refers to it
    std::unique_ptr<kernels::SymmetricMatrix> matrix;
    std::vector<double> rhs;
    std::vector<std::uint32_t> fixed; // the fixed flag of every grid node
    // At 3·n + axis: the lower position of the coupling of node n with the
    // node next to it in the + direction of the axis, kNoEntry when none.
    std::vector<kernels::LowerPosition> edge;
    kernels::IncompleteCholeskyFactor factor;
    kernels::SolverWork work;
    kernels::SolverState solver;
};

// The set-up before the first cycle: the couplings of the edges of every
// coloured cell whose two ends are nodes, with zones those of the zone nodes
// behind the grid nodes, the value arrays, the edge positions and the fixed
// flags. The solver runs on `threads` threads (0: as
// many as the machine offers). EngineError Memory when an array cannot be
// had; Esc polls between the phases and every 10000 rows.
void SetUpEquationSystem(const ShapeModel& m, const CalcMesh& mesh, EquationSystem& sys, EngineHost& host,
                         int threads = 0, const ZoneSet* zones = nullptr);

} // namespace parven
