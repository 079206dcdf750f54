// Capacity, conduction, surface conditions and boundary powers of the node
// system. Surfaces couple a face's four corners so that the surface
// temperature a corner sees is half its own plus a quarter of each neighbour
// along the face's edges.
#include "gelmar/model/calc/Assembly.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/store/EngineHost.h"

#include "common/core/MemoryNeeds.h"
#include "common/kernels/ColourFaces.h"
#include "common/kernels/GridPattern.h"
#include "common/kernels/NodeNumbering.h"
#include "common/kernels/SurfaceEdges.h"
#include "gelmar/model/radiation/ZoneCalc.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/calc/SolarRun.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/ventilation/Ventilation.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <utility>
#include <vector>
#include <memory>
#include <new>

namespace gelmar {

namespace {

// A snapshot of one assembly: the step counter, the grid unit, the cell widths and counts, and
// pointers to the matrix, its diagonal and the right-hand side. Each cell callback takes its own
// copy with its own rows.
struct Context {
    int step = 0;
    // The grid unit scales widths to lengths, so areas carry s² and volumes s³.
    double s = 1.0;
    const float* w[3] = {};
    int n[3] = {};
    double* diag = nullptr;
    double* b = nullptr;
    kernels::SymmetricMatrix* a = nullptr;
    // The rows the terms are added to: a pass on several threads gives each
    // thread the rows of some grid planes, every other row's terms being
    // left to the thread that has it.
    kernels::RowRange rows;

    double Width(int axis, int cell) const { return w[axis][cell]; }
    bool Owns(std::int32_t row) const { return rows.Holds(row); }
    // Diagonal terms go through diag. Couple adds only off-diagonal elements.
    void Couple(std::int32_t p, std::int32_t q, double value) const
    {
        if (p != q)
            a->Element(p, q) += value;
    }
};

// At step 0 the right-hand side is cleared with the matrix. Later steps pass an empty span,
// because AssembleCapacityAndSources overwrites every entry from keptRhs. The abort callback runs
// CheckEscAbort and then always returns false.
void ClearEquationSystem(RunState& run, EngineHost& host, const Context& c)
{
    // A later step's right-hand side is rebuilt from the kept one instead.
    kernels::ClearSystemValues(*run.work.matrix,
                               c.step == 0 ? std::span<double>(run.work.rhs) : std::span<double>(), {},
                               [&host] {
                                   CheckEscAbort(host);
                                   return false;
                               },
                               &run.work.solverWork.team);
}

// There is no range check. Callers pass colours that are already known to be non-negative.
const ColourRecord& Colour(ModelStore& model, int colour)
{
    return model.colours[colour];
}

// Each grid node gathers capacity from up to eight surrounding conductive cells, an eighth of each
// cell's volume. The loop starts by overwriting b with -keptRhs, so it must run before any other
// term is added to b.
void AssembleCapacityAndSources(ModelStore& model, RunState& run, EngineHost& host, const Context& c)
{
    const std::vector<double>& kept = run.work.keptRhs;
    for (kernels::Index r = 0; r < run.work.rowCount; ++r)
        c.b[r] = -kept[r];
    // The value is s³/(8·timeStep), rounded through float. For example, s = 1 and timeStep = 1
    // give 0.125; a unit cube with density 1000 and c0 = c1 = 1000 then adds 2000·125 = 250000 to
    // the diagonal.
    const double k = static_cast<float>(c.s * c.s * c.s / (8.0 * model.timeStep));
    const double* x = run.work.solution.data();
    const double* x0 = run.work.previous.data();
    const double* x00 = run.work.previous2.data();
    const bool ventilated = HasVentilationFlows(model);
    kernels::Index visited = 0;
    for (int i = 0; i <= c.n[0]; ++i)
        for (int j = 0; j <= c.n[1]; ++j)
            for (int kk = 0; kk <= c.n[2]; ++kk) {
                const std::int32_t node = GetNodeIndex(model, run.work, i, j, kk);
                if (node < 0)
                    continue;
                // The abort check runs once every 10000 visited nodes.
                if (++visited % 10000 == 0)
                    CheckEscAbort(host);
                // previous2 is read only from step 2 on; before that t00 is 0.
                const double t1 = x[node], t0 = x0[node], t00 = c.step >= 2 ? x00[node] : 0.0;
                // With ventilation flows the old level t0 is the reference temperature; otherwise
                // the current solution t1 is.
                const double tRef = ventilated ? t0 : t1;
                // These are the eight cells around the grid point. Indices of -1 or n give -1 from
                // GetCellColour and are skipped.
                for (int ck = kk - 1; ck <= kk; ++ck)
                    for (int cj = j - 1; cj <= j; ++cj)
                        for (int ci = i - 1; ci <= i; ++ci) {
                            const int colour = GetCellColour(model, run.work, ci, cj, ck);
                            if (colour < 0 || !IsConductiveType(Colour(model, colour).type))
                                continue;
                            const ColourRecord& col = Colour(model, colour);
                            const double c1 = GetSpecificHeatAt(model, run.functions, col, static_cast<float>(t1));
                            const double c0 = GetSpecificHeatAt(model, run.functions, col, static_cast<float>(t0));
                            const double w =
                                c.Width(0, ci) * c.Width(1, cj) * c.Width(2, ck) * col.density * k;
                            c.diag[node] += (c0 + c1) * w;
                            // Step 1 weights the reference by c0 + c1. Later steps use c00 + 2·c0
                            // + c1, which spans three time levels.
                            if (c.step == 1) {
                                c.b[node] += (c0 + c1) * w * tRef;
                            } else {
                                const double c00 = GetSpecificHeatAt(model, run.functions, col, static_cast<float>(t00));
                                c.b[node] += (c00 + 2 * c0 + c1) * w * tRef;
                            }
                        }
            }
    AssembleAirNodeCapacities(model, run, host, c.step, k);
}

// The twelve edges of a cell as pairs of its corners (corner bits: x 1, y 2, z 4).
constexpr int kEdges[12][3] = {{0, 1, 0}, {2, 3, 0}, {4, 5, 0}, {6, 7, 0}, {0, 2, 1}, {1, 3, 1},
                               {4, 6, 1}, {5, 7, 1}, {0, 4, 2}, {1, 5, 2}, {2, 6, 2}, {3, 7, 2}};

// Each of a cell's twelve edges carries a quarter of the conduction across its axis. For a unit
// cube with s = 1, every edge has g = 0.25, so the four parallel edges add up to a conductance of
// 1.
void AddCellConductances(ModelStore& model, RunState& run, const Context& c, int colour, int i, int j, int k)
{
    const ColourRecord& col = Colour(model, colour);
    std::array<std::int32_t, 8> node;
    std::array<double, 8> t, tPrev;
    for (int q = 0; q < 8; ++q) {
        // Bit 0 of q adds 1 in x, bit 1 in y, bit 2 in z.
        node[q] = GetNodeIndex(model, run.work, i + (q & 1), j + ((q >> 1) & 1), k + ((q >> 2) & 1));
        // A corner without a node (-1) reads 0. Boundary records (-2 and below) read their fixed
        // temperature.
        t[q] = node[q] == -1 ? 0.0 : GetNodeValue(model, run.work, node[q], 0);
        tPrev[q] = node[q] == -1 || c.step == 0 ? 0.0 : GetNodeValue(model, run.work, node[q], 1);
    }
    const double wx = c.Width(0, i), wy = c.Width(1, j), wz = c.Width(2, k);
    const double g[3] = {c.s * 0.25 * wy * wz / wx, c.s * 0.25 * wx * wz / wy, c.s * 0.25 * wx * wy / wz};
    for (const auto& e : kEdges) {
        const std::int32_t na = node[e[0]], nb = node[e[1]];
        // An edge is skipped if either corner has no node, if both ends are fixed, or if this
        // thread owns neither end.
        if (na == -1 || nb == -1 || (na < 0 && nb < 0) || (!c.Owns(na) && !c.Owns(nb)))
            continue;
        const double ge = g[e[2]];
        const double lambda = GetConductivityAt(model, run.functions, col, static_cast<float>(0.5 * (t[e[0]] + t[e[1]])), false);
        // The previous-level conductivity is needed only where one end is fixed and a time step
        // has passed.
        const bool oneFixed = (na < 0) != (nb < 0);
        const double lambdaPrev =
            oneFixed && c.step > 0
                ? GetConductivityAt(model, run.functions, col, static_cast<float>(0.5 * (tPrev[e[0]] + tPrev[e[1]])), true)
                : 0.0;
        // Adds the edge to the row of self. A fixed other end moves to the right-hand side with
        // its known temperature. Between two calculation nodes, only the higher index couples
        // (other < self), so each pair is entered once even though both ends run.
        auto end = [&](std::int32_t self, std::int32_t other, int otherCorner) {
            if (self < 0 || !c.Owns(self))
                return;
            c.diag[self] += lambda * ge;
            if (other < 0)
                c.b[self] += c.step > 0 ? ge * (lambda * t[otherCorner] + lambdaPrev * tPrev[otherCorner])
                                        : ge * lambda * t[otherCorner];
            else if (other < self)
                c.Couple(self, other, -lambda * ge);
        };
        end(na, nb, e[1]);
        end(nb, na, e[0]);
    }
}

// The surface condition of boundary colour `colour` on the face across
// `axis` at grid plane `plane`, spanning cells (u, v) of the other two axes.
void AddSurfaceBoundaryCondition(ModelStore& model, RunState& run, const Context& c, int colour, int axis, int plane, int u, int v)
{
    const ColourRecord& col = Colour(model, colour);
    const ColourWorkingValues& wv = col.working;
    // au and av are the two axes in the face: axis 0 gives 1 and 2, axis 1 gives 0 and 2, axis 2
    // gives 0 and 1.
    const int au = axis == 0 ? 1 : 0, av = axis == 2 ? 1 : 2;
    const double area = c.s * c.s * c.Width(au, u) * c.Width(av, v);
    // Each of the face's four corners takes a quarter of the area.
    const double a = area / 4.0;
    // Simple surfaces use the global coefficient and temperature; the others use the convective
    // coefficient and the air temperature.
    const bool simple = col.type == BC_SIMPL || col.type == BC_FRE_S;
    double h = simple ? col.hGlobal : col.hConvective;
    double hPrev = simple ? wv.previousHGlobal : wv.previousHConvective;
    double temp = simple ? col.temperature : col.airTemperature;
    double tempPrev = simple ? wv.previousTemperature : wv.previousAirTemperature;
    // A free surface whose air is not held carries its air temperature
    // through the zone terms; held air is a fixed environment.
    if ((col.type == BC_FRE_S || col.type == BC_FREE) && !wv.airFixed)
        temp = tempPrev = 0.0;
    const double q = col.flux, qPrev = wv.previousFlux;
    if (c.step == 0)
        hPrev = 0.0;
    // At step 0 the source is h·a·T + q·a. Later steps add both time levels of the flux, the
    // coefficient and the temperature.
    const double e =
        c.step == 0 ? h * a * temp + q * a : (q + qPrev) * a + h * a * temp + hPrev * a * tempPrev;
    // A face with no exchange and no source adds nothing.
    if (h == 0 && e == 0)
        return;
    int p[3];
    p[axis] = plane;
    // The corners go round the face as (0,0), (1,0), (1,1), (0,1), so m ± 1 are the neighbours
    // along an edge.
    const int du[4] = {0, 1, 1, 0}, dv[4] = {0, 0, 1, 1};
    std::array<std::int32_t, 4> corner;
    std::array<bool, 4> bare;
    for (int m = 0; m < 4; ++m) {
        p[au] = u + du[m];
        p[av] = v + dv[m];
        corner[m] = GetNodeIndex(model, run.work, p[0], p[1], p[2]);
        bare[m] = IsSurfaceOnlyNode(model, run.work, corner[m], p[0], p[1], p[2]);
    }
    for (int m = 0; m < 4; ++m) {
        const std::int32_t self = corner[m];
        if (self < 0 || !c.Owns(self))
            continue;
        if (h != 0 || hPrev != 0) {
            // The corner's own half of the surface temperature goes on its diagonal. Each edge
            // neighbour's quarter is then either lumped onto the diagonal, coupled, or moved to
            // the right-hand side as a fixed value.
            c.diag[self] += h * a / 2;
            for (int side : {3, 1}) {
                const int n = (m + side) % 4;
                const std::int32_t other = corner[n];
                if (other != -1 && kernels::SurfaceEdgeLumped(bare[m], bare[n]))
                    c.diag[self] += h * a / 4;
                else if (other >= 0 && other < self)
                    c.Couple(self, other, h * a / 4);
                else if (other <= -2)
                    c.b[self] -= c.step > 0
                                     ? (h * GetNodeValue(model, run.work, other, 0) + hPrev * GetNodeValue(model, run.work, other, 1)) * a / 4
                                     : h * GetNodeValue(model, run.work, other, 0) * a / 4;
            }
        }
        if (e != 0)
            c.b[self] += e;
    }
}

// Visits the faces of boundary cell (i, j, k) that meet a conductive cell:
// visit(axis, plane, u, v) with the face's grid plane across `axis` and the
// cells (u, v) of the other two axes it spans.
template <class Visit> void ForEachSurfaceFace(ModelStore& model, RunState& run, int i, int j, int k, Visit&& visit)
{
    const int cell[3] = {i, j, k};
    for (int axis = 0; axis < 3; ++axis)
        for (int dir = -1; dir <= 1; dir += 2) {
            int nb[3] = {i, j, k};
            nb[axis] += dir;
            if (!IsConductiveCell(model, run.work, nb[0], nb[1], nb[2]))
                continue;
            // The face on the low side lies on the cell's own plane; the face on the high side
            // lies on the next plane.
            const int plane = dir < 0 ? cell[axis] : cell[axis] + 1;
            const int u = axis == 0 ? j : i, v = axis == 2 ? j : k;
            visit(axis, plane, u, v);
        }
}

void AddSurfaceFacesOfCell(ModelStore& model, RunState& run, const Context& c, int colour, int i, int j, int k)
{
    ForEachSurfaceFace(model, run, i, j, k, [&](int axis, int plane, int u, int v) {
        AddSurfaceBoundaryCondition(model, run, c, colour, axis, plane, u, v);
    });
}

// Conductive cells add edge conductances. Every other colour with a cell here adds surface
// conditions on its faces that touch conductive cells. Void cells add nothing.
void AddCellTerms(ModelStore& model, RunState& run, const Context& c, int i, int j, int k)
{
    const int colour = GetCellColour(model, run.work, i, j, k);
    if (colour < 0)
        return;
    if (IsConductiveType(Colour(model, colour).type))
        AddCellConductances(model, run, c, colour, i, j, k);
    else
        AddSurfaceFacesOfCell(model, run, c, colour, i, j, k);
}

// The cells in order, on the team's threads where the grid is large: each
// thread adds the terms of the rows it is given (kernels::ForEachCellByPlanes).
void AssembleCellConduction(ModelStore& model, RunState& run, EngineHost& host, const Context& c)
{
    const kernels::NodeGrid nodes{c.n[0], c.n[1], c.n[2], run.work.nodeIndex};
    kernels::ForEachCellByPlanes(
        nodes, run.work.gridNodeCount, &run.work.solverWork.team,
        [&host] {
            CheckEscAbort(host);
            return false;
        },
        [&](int i, int j, int k, const kernels::RowRange& rows) {
            // The copy keeps the given rows local to this call, so concurrent calls never share
            // them.
            Context own = c;
            own.rows = rows;
            AddCellTerms(model, run, own, i, j, k);
        });
}

void AddToCalculationNode(ModelStore& model, RunState& run, const Context& c, int i, int j, int k, double value)
{
    // Missing (-1) and fixed (-2 and below) points receive nothing.
    const std::int32_t n = GetNodeIndex(model, run.work, i, j, k);
    if (n >= 0)
        c.b[n] += value;
}

// The powers, fluxes and power densities of the node, border-face and
// material BCs into c.b.
void AddBcSources(ModelStore& model, RunState& run, const Context& c)
{
    // Finds the last axis, searching z, then y, then x, that has exactly one cell.
    int flat = -1;
    for (int a = 2; a >= 0 && flat < 0; --a)
        if (c.n[a] == 1)
            flat = a;
    for (std::int32_t r = 0; r < model.nodeBcs.count; ++r) {
        const NodeBcRecord& bc = model.nodeBcs[r];
        if (bc.type != 1)
            continue;
        // For example, power 6 and previous 4 give half = 5. Without a flat axis the same node
        // gets 5 twice, 10 in all. With z flat, points (i,j,0) and (i,j,1) get 5 each.
        const double half = (static_cast<double>(bc.power) + bc.working.previous) * 0.5;
        int p[3] = {bc.i, bc.j, bc.k};
        for (int layer = 0; layer <= 1; ++layer) {
            if (flat >= 0)
                p[flat] = layer;
            AddToCalculationNode(model, run, c, p[0], p[1], p[2], half);
        }
    }
    for (std::int32_t r = 0; r < model.borderBcs.count; ++r) {
        const BorderFaceBcRecord& bc = model.borderBcs[r];
        if (bc.type != 1 || bc.colour1 < 0 || bc.colour2 < 0)
            continue;
        const double value = static_cast<double>(bc.flux) + bc.working.previous;
        const kernels::CellGrid cells{c.n[0], c.n[1], c.n[2], run.work.cellColours};
        kernels::ForEachColourPairFace(
            cells, bc.colour1, bc.colour2, [&](int axis, const std::array<int, 3>& cell) {
                const int au = axis == 0 ? 1 : 0, av = axis == 2 ? 1 : 2;
                // The flux times a quarter of the face area goes to each of its four corners.
                const double share = value * c.s * c.s * c.Width(au, cell[au]) * c.Width(av, cell[av]) / 4.0;
                for (int m = 0; m < 4; ++m) {
                    int p[3] = {cell[0], cell[1], cell[2]};
                    // The face lies on the grid plane above the given cell along that axis.
                    ++p[axis];
                    p[au] += m & 1;
                    p[av] += m >> 1;
                    AddToCalculationNode(model, run, c, p[0], p[1], p[2], share);
                }
            });
    }
    for (std::int32_t r = 0; r < model.materialBcs.count; ++r) {
        const MaterialBcRecord& bc = model.materialBcs[r];
        if (bc.type != 1 || bc.colour < 0 || bc.colour >= kColourCount ||
            !IsConductiveType(Colour(model, bc.colour).type))
            continue;
        const double value = static_cast<double>(bc.power) + bc.working.previous;
        for (int i = 0; i < c.n[0]; ++i)
            for (int j = 0; j < c.n[1]; ++j)
                for (int k = 0; k < c.n[2]; ++k) {
                    if (GetCellColour(model, run.work, i, j, k) != bc.colour)
                        continue;
                    // Each of the cell's eight corners gets an eighth of its volume times the
                    // power density.
                    const double share =
                        value * c.s * c.s * c.s * c.Width(0, i) * c.Width(1, j) * c.Width(2, k) / 8.0;
                    for (int q = 0; q < 8; ++q)
                        AddToCalculationNode(model, run, c, i + (q & 1), j + ((q >> 1) & 1), k + ((q >> 2) & 1), share);
                }
    }
}

void AssembleNodeBcs(ModelStore& model, RunState& run, const Context& c)
{
    AddBcSources(model, run, c);
    AddSolarNodeSources(run, c.b);
}

// Only the step, scale, widths and counts are set. The callers set a, diag and b.
Context ContextOf(ModelStore& model, int stepCounter)
{
    Context c;
    c.step = stepCounter;
    c.s = model.gridUnit;
    for (int a = 0; a < 3; ++a) {
        c.w[a] = model.axes[a].widths.data();
        c.n[a] = model.axes[a].n;
    }
    return c;
}

} // namespace

// The order matters. Colour judging must precede the cell terms that lump by it; clearing must
// precede every addition; and the capacity pass, which overwrites b, runs only for time steps
// after the first.
void AssembleSystem(ModelStore& model, RunState& run, EngineHost& host, int stepCounter)
{
    Context c = ContextOf(model, stepCounter);
    c.a = run.work.matrix.get();
    c.diag = c.a->Diagonal().data();
    c.b = run.work.rhs.data();

    // The surface terms are lumped at the corners that no cell conducting
    // at these values reaches.
    JudgeConductingColours(model, run.functions, run.work);
    ClearEquationSystem(run, host, c);
    if (c.step > 0)
        AssembleCapacityAndSources(model, run, host, c);
    AssembleCellConduction(model, run, host, c);
    AssembleNodeBcs(model, run, c);
    AssembleLongWaveRadiation(model, run, host, c.step);
    AssembleBoundaryColourRows(model, run);
}

void AssembleEquations(ModelStore& model, RunState& run, EngineHost& host, int stepCounter)
{
    AssembleSystem(model, run, host, stepCounter);
    // The zero diagonals are fixed only after every assembly pass has added its terms.
    run.work.matrix->FixZeroDiagonals();
}

// Does nothing when heat is shorter than G. Otherwise it adds the boundary sources, at step 0
// weighting, and then, for each cell edge joining a calculation node to a fixed node, the flow
// λ·g·(T_other − T_self) at the calculation node.
void AddHeatOfSourcesAndFixedNodes(ModelStore& model, RunState& run, std::span<double> heat)
{
    if (heat.size() < std::size_t(std::max<kernels::Index>(run.work.gridNodeCount, 0)))
        return;
    Context c = ContextOf(model, 0);
    c.b = heat.data();
    AddBcSources(model, run, c);
    auto value = [&](std::int32_t n) { return GetNodeValue(model, run.work, n, 0); };
    for (int i = 0; i < c.n[0]; ++i)
        for (int j = 0; j < c.n[1]; ++j)
            for (int k = 0; k < c.n[2]; ++k) {
                const int colour = GetCellColour(model, run.work, i, j, k);
                if (colour < 0 || !IsConductiveType(Colour(model, colour).type))
                    continue;
                const ColourRecord& col = Colour(model, colour);
                const double wx = c.Width(0, i), wy = c.Width(1, j), wz = c.Width(2, k);
                const double g[3] = {c.s * 0.25 * wy * wz / wx, c.s * 0.25 * wx * wz / wy, c.s * 0.25 * wx * wy / wz};
                for (const auto& e : kEdges) {
                    const int qa = e[0], qb = e[1];
                    const std::int32_t na = GetNodeIndex(model, run.work, i + (qa & 1), j + ((qa >> 1) & 1), k + ((qa >> 2) & 1));
                    const std::int32_t nb = GetNodeIndex(model, run.work, i + (qb & 1), j + ((qb >> 1) & 1), k + ((qb >> 2) & 1));
                    if (!((na >= 0 && nb <= -2) || (nb >= 0 && na <= -2)))
                        continue;
                    const double ta = value(na), tb = value(nb);
                    const double lambda =
                        GetConductivityAt(model, run.functions, col, static_cast<float>(0.5 * (ta + tb)), false);
                    if (na >= 0)
                        heat[std::size_t(na)] += lambda * g[e[2]] * (tb - ta);
                    else
                        heat[std::size_t(nb)] += lambda * g[e[2]] * (ta - tb);
                }
            }
}

// Sums, for every fixed corner of a boundary cell's faces that touch conductive cells, the flow
// from its surroundings into the face. The map merges contributions from several faces and orders
// the output by colour, then by point.
std::vector<kernels::FixedPointFlow> ComputeFixedCornerFlows(ModelStore& model, RunState& run)
{
    const Context c = ContextOf(model, 0);
    std::map<std::pair<int, std::size_t>, double> flows;
    auto value = [&](std::int32_t n) { return GetNodeValue(model, run.work, n, 0); };
    for (int i = 0; i < c.n[0]; ++i)
        for (int j = 0; j < c.n[1]; ++j)
            for (int k = 0; k < c.n[2]; ++k) {
                const int colour = GetCellColour(model, run.work, i, j, k);
                if (colour < 0 || IsConductiveType(Colour(model, colour).type))
                    continue;
                const ColourRecord& col = Colour(model, colour);
                // The surroundings the face exchanges with; a free surface's
                // air temperature is the one its zone has reached.
                const bool simple = col.type == BC_SIMPL || col.type == BC_FRE_S;
                const double h = simple ? col.hGlobal : col.hConvective;
                const double temp = simple ? col.temperature : col.airTemperature;
                ForEachSurfaceFace(model, run, i, j, k, [&](int axis, int plane, int u, int v) {
                    const int au = axis == 0 ? 1 : 0, av = axis == 2 ? 1 : 2;
                    const double a = c.s * c.s * c.Width(au, u) * c.Width(av, v) / 4.0;
                    int p[3];
                    p[axis] = plane;
                    const int du[4] = {0, 1, 1, 0}, dv[4] = {0, 0, 1, 1};
                    std::int32_t corner[4];
                    std::size_t point[4];
                    bool bare[4];
                    for (int m = 0; m < 4; ++m) {
                        p[au] = u + du[m];
                        p[av] = v + dv[m];
                        corner[m] = GetNodeIndex(model, run.work, p[0], p[1], p[2]);
                        bare[m] = IsSurfaceOnlyNode(model, run.work, corner[m], p[0], p[1], p[2]);
                        // The grid-point index is p0 + (nx+1)·(p1 + (ny+1)·p2). For example, nx =
                        // 4 and ny = 3 give point (1,2,1) the index 1 + 5·(2 + 4·1) = 31.
                        point[m] = std::size_t(p[0]) +
                                   std::size_t(c.n[0] + 1) * (std::size_t(p[1]) + std::size_t(c.n[1] + 1) * std::size_t(p[2]));
                    }
                    for (int m = 0; m < 4; ++m) {
                        // Only fixed corners (-2 and below) report flows.
                        if (corner[m] > -2)
                            continue;
                        // The corner's quarter sees (2 T_c + T_e1 + T_e2) / 4, as in the
                        // equations: its own temperature across an edge they lump.
                        const double own = value(corner[m]);
                        const int e1 = (m + 1) % 4, e2 = (m + 3) % 4;
                        const double surface =
                            (2 * own + kernels::SeenAcrossEdge(bare[e1], own, value(corner[e1])) +
                             kernels::SeenAcrossEdge(bare[e2], own, value(corner[e2]))) /
                            4;
                        const double flow = h * a * (temp - surface) + double(col.flux) * a;
                        if (flow != 0)
                            flows[{colour, point[m]}] += flow;
                    }
                });
            }
    std::vector<kernels::FixedPointFlow> out;
    out.reserve(flows.size());
    // The point only keeps flows at different points apart in the map; the output carries the
    // colour and the summed flow.
    for (const auto& [key, flow] : flows)
        out.push_back({key.first, flow});
    return out;
}

namespace {

// What a run holds per row beside the raster and the node numbers: the
// matrix with its pattern, the incomplete factor, the solver's vectors and
// the time levels (a little under the peak measured over whole steady runs
// of large grids, so that no model that fits is refused).
constexpr std::uint64_t kBytesPerRow = 168;

} // namespace

// rowCount and gridNodeCount must already come from the node numbering. The memory check, the
// pattern, the matrix and then the MatrixRows vectors follow in that order.
void BuildMatrixPattern(ModelStore& model, RunState& run, EngineHost& host)
{
    const WorkArrays& w = run.work;
    // For example, 1,000,000 rows require 168,000,000 bytes.
    common::RequireMemory<EngineError>(std::uint64_t(std::max<kernels::Index>(w.rowCount, 0)) * kBytesPerRow);
    const kernels::NodeGrid nodes{model.axes[0].n, model.axes[1].n, model.axes[2].n, w.nodeIndex};
    auto zoneLinks = [&](auto&& link) {
        ForEachZoneLink(run, [&](kernels::Index a, kernels::Index b) { link(a, b); });
    };
    try {
        // The old matrix is dropped before its pattern is replaced.
        run.work.matrix.reset();
        run.work.pattern = std::make_unique<kernels::SymmetricPattern>(kernels::BuildGridPattern(
            nodes, w.rowCount, w.gridNodeCount, zoneLinks, kernels::EscCheckOf(host), &run.work.solverWork.team));
        run.work.matrix = std::make_unique<kernels::SymmetricMatrix>(*run.work.pattern, &run.work.solverWork.team);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    AllocWorkArray(model, run, WorkArrayKind::MatrixRows);
}

} // namespace gelmar
