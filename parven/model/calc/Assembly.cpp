// Assembly of one cycle. A conductance G between nodes a and b adds G to
// the diagonal of each free end and -G to their entry when both are free; a
// free end coupled to a fixed one takes G·T_fixed on its right-hand side.
// Every entry is written at the position the set-up found for its edge.
#include "parven/model/calc/Assembly.h"

#include "common/kernels/KnownTemperature.h"
#include "common/kernels/SurfaceEdges.h"
#include "parven/model/calc/FixedNodes.h"
#include "parven/model/mesh/CellCorners.h"
#include "parven/model/mesh/CellEdges.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/radiation/SurfaceRules.h"
#include "parven/model/store/ColourQueries.h"

#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace parven {

namespace {

struct CellAssembly {
    const ShapeModel& m;
    const CalcMesh& mesh;
    EquationSystem& sys;
    double* diagonal;
    double* lower;
    double* rhs;
    std::array<double, kColourCount> power{}; // W/m³ of the material BCs per colour
    std::array<bool, kColourCount> conducting{};
    double hair2 = 0; // squared length below which an edge is a point
    // Per grid node: a free node that no conducting cell reaches
    // (FindSurfaceOnlyNodes), whose surface edges are lumped; empty: none.
    std::vector<std::uint8_t> surfaceOnly{};
    // A colour of heat given where the grid has no node to take it; -1 none.
    int droppedColour = -1;

    bool Free(std::int32_t n) const { return sys.fixed[std::size_t(n)] == 0; }
    bool SurfaceOnly(std::int32_t n) const
    {
        return n >= 0 && std::size_t(n) < surfaceOnly.size() && surfaceOnly[std::size_t(n)] != 0;
    }
    double FixedT(std::int32_t n) const { return FixedNodeTemperature(m, sys.fixed, n); }
    Point3 Position(std::int32_t n) const
    {
        const std::array<float, 3> p = mesh.NodePosition(n);
        return {p[0], p[1], p[2]};
    }
    double& Entry(const MeshCell& cell, int qa, int qb) const
    {
        const CellEdge e = EdgeBetween(qa, qb);
        return lower[sys.edge[3 * std::size_t(cell.nodes[std::size_t(e.lower)]) + std::size_t(e.axis)]];
    }
    double TriangleArea(std::int32_t a, std::int32_t b, std::int32_t c) const;
    // The width of a grid cell along an axis (model units), 0 outside the grid.
    double GridWidth(int axis, int cell) const
    {
        const GridAxis& a = m.axes[std::size_t(axis)];
        return cell >= 0 && cell < int(a.n) ? double(a.widths[std::size_t(cell)]) : 0.0;
    }
    double Volume(const MeshCell& cell) const;
    // The squared length of the edge between two nodes (model units²).
    double EdgeLength2(std::int32_t a, std::int32_t b) const
    {
        const Point3 pa = Position(a), pb = Position(b);
        return (pb.x - pa.x) * (pb.x - pa.x) + (pb.y - pa.y) * (pb.y - pa.y) + (pb.z - pa.z) * (pb.z - pa.z);
    }
    // visit(apex, end, end) for the two triangles of every face the boundary
    // cell shares with a conducting cell, split along F1-F3.
    template <class Visit> void ForEachSurfaceTriangle(const MeshCell& cell, Visit&& visit) const
    {
        for (const CellFace& f : kCellFaces) {
            const int other = mesh.CellColour(cell.i + f.offset[0], cell.j + f.offset[1], cell.k + f.offset[2]);
            if (other < 0 || !conducting[std::size_t(other)])
                continue;
            visit(f.corner[1], f.corner[2], f.corner[0]);
            visit(f.corner[3], f.corner[0], f.corner[2]);
        }
    }

    void FindSurfaceOnlyNodes();
    void ConductingCell(const MeshCell& cell, double lambda);
    // The heat free corners take by conduction from fixed ones at the
    // temperatures t, into rhs.
    void FixedConduction(const MeshCell& cell, double lambda, std::span<const double> t);
    // The heat the boundary cell's surface gives its fixed corners at the
    // temperatures t, per (colour, node).
    void FixedSurfaceFlows(const MeshCell& cell, std::span<const double> t,
                           std::map<std::pair<int, std::int32_t>, double>& flows);
    void BoundaryFaces(const MeshCell& cell);
    void SurfaceTriangle(const MeshCell& cell, const ColourRecord& bc, int qa, int qb, int qc);
    void Power(const MeshCell& cell);
    // A power density in a boundary cell, which has no nodes of its own:
    // dropped, where the cell has a volume.
    void BoundaryPower(const MeshCell& cell);
    void BorderFluxes(const MeshCell& cell);
    // The couplings the conduction and the surface terms of the cell add;
    // whether it conducts.
    bool Couplings(const MeshCell& cell, const CouplingRules& rules, kernels::CouplingGroups& groups) const;
};

double CellAssembly::TriangleArea(std::int32_t a, std::int32_t b, std::int32_t c) const
{
    const Point3 pa = Position(a), pb = Position(b), pc = Position(c);
    const double u[3] = {pb.x - pa.x, pb.y - pa.y, pb.z - pa.z};
    const double v[3] = {pc.x - pa.x, pc.y - pa.y, pc.z - pa.z};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// The volume of the fitted corners; 0 when a corner has no node.
double CellAssembly::Volume(const MeshCell& cell) const
{
    std::array<Point3, 8> corners;
    for (int c = 0; c < 8; ++c) {
        const std::int32_t n =
            cell.nodes[std::size_t(4 * kCornerOffset[c][0] + 2 * kCornerOffset[c][1] + kCornerOffset[c][2])];
        if (n < 0)
            return 0;
        corners[std::size_t(c)] = Position(n);
    }
    return HexahedronVolume(corners);
}

// The free nodes that no cell of a conducting colour with a conductivity
// above 0 has at a corner; none, without a pass over the cells, where every
// conducting colour's conductivity is above 0 (each surface triangle lies on
// a cell of such a colour then).
void CellAssembly::FindSurfaceOnlyNodes()
{
    surfaceOnly.clear();
    const auto conducts = [&](int colour) { return m.colours[std::size_t(colour)].lamb > 0; };
    bool some = false;
    for (int c = 0; c < kColourCount; ++c)
        some = some || (conducting[std::size_t(c)] && !conducts(c));
    if (!some)
        return;
    surfaceOnly.resize(sys.fixed.size());
    for (std::size_t n = 0; n < surfaceOnly.size(); ++n)
        surfaceOnly[n] = sys.fixed[n] == 0;
    mesh.ForEachCell([&](const MeshCell& cell) {
        if (!conducting[std::size_t(cell.colour)] || !conducts(cell.colour))
            return;
        for (const std::int32_t n : cell.nodes)
            if (n >= 0)
                surfaceOnly[std::size_t(n)] = 0;
    });
}

void CellAssembly::ConductingCell(const MeshCell& cell, double lambda)
{
    const double volume = Volume(cell);
    if (volume <= 0)
        return;
    for (const CellEdge& e : kCellEdges) {
        const std::int32_t a = cell.nodes[std::size_t(e.lower)], b = cell.nodes[std::size_t(e.upper)];
        const double d2 = EdgeLength2(a, b);
        if (d2 <= hair2)
            continue;
        const double g = lambda * volume / (4 * d2) * m.settings.scal;
        const bool freeA = Free(a), freeB = Free(b);
        if (freeA) {
            diagonal[a] += g;
            if (!freeB)
                rhs[a] += g * FixedT(b);
        }
        if (freeB) {
            diagonal[b] += g;
            if (!freeA)
                rhs[b] += g * FixedT(a);
        }
        if (freeA && freeB)
            Entry(cell, e.lower, e.upper) -= g;
    }
}

void CellAssembly::FixedConduction(const MeshCell& cell, double lambda, std::span<const double> t)
{
    const double volume = Volume(cell);
    if (volume <= 0)
        return;
    for (const CellEdge& e : kCellEdges) {
        const std::int32_t a = cell.nodes[std::size_t(e.lower)], b = cell.nodes[std::size_t(e.upper)];
        if (Free(a) == Free(b))
            continue;
        const double d2 = EdgeLength2(a, b);
        if (d2 <= hair2)
            continue;
        const double g = lambda * volume / (4 * d2) * m.settings.scal;
        if (Free(a))
            rhs[a] += g * (FixedT(b) - t[std::size_t(a)]);
        else
            rhs[b] += g * (FixedT(a) - t[std::size_t(b)]);
    }
}

// The surface term h·S of a triangle of area s: the apex's weight hh/2, each
// end's hh/4 and the constant q to the apex, q/2 to each end.
struct SurfaceTerm {
    double hh = 0;
    double q = 0;
};

SurfaceTerm SurfaceTermOf(const ColourRecord& bc, double s, bool computedAir)
{
    const bool simple = bc.type == BC_SIMPL || bc.type == BC_FRE_S;
    const double h = simple ? bc.hglo : bc.hcon;
    // The equations take a free surface's air from its zone's air node;
    // once calculated, its air temperature is the colour's tair.
    const bool free = bc.type == BC_FRE_S || bc.type == BC_FREE;
    const double t = free ? (computedAir ? bc.tair : 0.0) : bc.type == BC_SIMPL ? bc.temp : bc.tair;
    return {h * s / 2, (bc.flux + h * t) * s / 2};
}

void CellAssembly::FixedSurfaceFlows(const MeshCell& cell, std::span<const double> t,
                                     std::map<std::pair<int, std::int32_t>, double>& flows)
{
    const ColourRecord& bc = m.colours[std::size_t(cell.colour)];
    const double scal = m.settings.scal;
    auto triangle = [&](int qa, int qb, int qc) {
        const std::int32_t n[3] = {cell.nodes[std::size_t(qa)], cell.nodes[std::size_t(qb)], cell.nodes[std::size_t(qc)]};
        if (n[0] < 0 || n[1] < 0 || n[2] < 0 || (Free(n[0]) && Free(n[1]) && Free(n[2])))
            return;
        const double s = TriangleArea(n[0], n[1], n[2]) * scal * scal;
        const SurfaceTerm st = SurfaceTermOf(bc, s, true);
        const double ta = t[std::size_t(n[0])], tb = t[std::size_t(n[1])], tc = t[std::size_t(n[2])];
        // The apex gives hh (2 Ta + Tb + Tc) / 4 back, each end hh (Te + Ta) / 4,
        // each corner seeing its own temperature across an edge that is lumped.
        const bool ab = kernels::SurfaceEdgeLumped(SurfaceOnly(n[0]), SurfaceOnly(n[1]));
        const bool ac = kernels::SurfaceEdgeLumped(SurfaceOnly(n[0]), SurfaceOnly(n[2]));
        const double flow[3] = {
            st.q - st.hh *
                       (2 * ta + kernels::SeenAcrossEdge(ab, ta, tb) + kernels::SeenAcrossEdge(ac, ta, tc)) /
                       4,
            st.q / 2 - st.hh * (tb + kernels::SeenAcrossEdge(ab, tb, ta)) / 4,
            st.q / 2 - st.hh * (tc + kernels::SeenAcrossEdge(ac, tc, ta)) / 4};
        for (int c = 0; c < 3; ++c)
            if (!Free(n[c]) && flow[c] != 0)
                flows[{cell.colour, n[c]}] += flow[c];
    };
    ForEachSurfaceTriangle(cell, triangle);
}

void CellAssembly::BoundaryFaces(const MeshCell& cell)
{
    const ColourRecord& bc = m.colours[std::size_t(cell.colour)];
    ForEachSurfaceTriangle(cell, [&](int qa, int qb, int qc) { SurfaceTriangle(cell, bc, qa, qb, qc); });
}

// The triangle's surface term h·S with its corners weighted 2 : 1 : 1 (the
// apex a half, b and c a quarter each): the entries (a, b) and (a, c) take
// H/4 once, so that the whole term of the triangle is h·S. An edge with a
// surface-only end takes its H/4 onto the diagonals of its free ends again
// instead (kernels::SurfaceEdgeLumped).
void CellAssembly::SurfaceTriangle(const MeshCell& cell, const ColourRecord& bc, int qa, int qb, int qc)
{
    const std::int32_t a = cell.nodes[std::size_t(qa)];
    const std::int32_t ends[2] = {cell.nodes[std::size_t(qb)], cell.nodes[std::size_t(qc)]};
    const int endCorners[2] = {qb, qc};
    if (a < 0 || ends[0] < 0 || ends[1] < 0)
        return;
    const double scal = m.settings.scal;
    const double s = TriangleArea(a, ends[0], ends[1]) * scal * scal;
    if (s == 0)
        return;
    const SurfaceTerm st = SurfaceTermOf(bc, s, false);
    const double hh = st.hh, q = st.q;
    if (hh == 0 && q == 0)
        return;
    const bool freeA = Free(a);
    if (freeA) {
        diagonal[a] += hh / 2;
        rhs[a] += q;
    }
    for (int e = 0; e < 2; ++e) {
        const std::int32_t b = ends[e];
        const bool freeB = Free(b);
        const bool lumped = kernels::SurfaceEdgeLumped(SurfaceOnly(a), SurfaceOnly(b));
        if (freeA && lumped)
            diagonal[a] += hh / 4;
        else if (freeA && !freeB)
            rhs[a] -= hh / 4 * FixedT(b);
        if (freeB) {
            diagonal[b] += hh / 4;
            rhs[b] += q / 2;
            if (lumped)
                diagonal[b] += hh / 4;
            else if (!freeA)
                rhs[b] -= hh / 4 * FixedT(a);
        }
        if (freeA && freeB && !lumped)
            Entry(cell, qa, endCorners[e]) += hh / 4;
    }
}

// A material BC of known power density: p·V·scal³ / 8 to each corner.
void CellAssembly::Power(const MeshCell& cell)
{
    const double p = power[std::size_t(cell.colour)];
    if (p == 0)
        return;
    const double scal = m.settings.scal;
    const double share = p * Volume(cell) * scal * scal * scal / 8;
    for (std::int32_t n : cell.nodes)
        if (n >= 0 && Free(n))
            rhs[n] += share;
}

void CellAssembly::BoundaryPower(const MeshCell& cell)
{
    const double volume = GridWidth(0, cell.i) * GridWidth(1, cell.j) * GridWidth(2, cell.k);
    if (power[std::size_t(cell.colour)] != 0 && volume > 0)
        droppedColour = cell.colour;
}

// Faces on the cell's +x, +y and +z sides between two boundary colours that
// form the pair of a border-face BC of known heat flux. The heat of a
// triangle with a corner that is no node (a grid point that only boundary
// cells touch) has nowhere to go: dropped, where the face has an area.
void CellAssembly::BorderFluxes(const MeshCell& cell)
{
    for (int side = 1; side < 6; side += 2) {
        const CellFace& f = kCellFaces[std::size_t(side)];
        const int other = mesh.CellColour(cell.i + f.offset[0], cell.j + f.offset[1], cell.k + f.offset[2]);
        if (other < 0 || conducting[std::size_t(other)])
            continue;
        const int index[3] = {cell.i, cell.j, cell.k};
        const int u = (side / 2 + 1) % 3, v = (side / 2 + 2) % 3;
        const double area = GridWidth(u, index[u]) * GridWidth(v, index[v]);
        std::int32_t n[4];
        for (int c = 0; c < 4; ++c)
            n[c] = cell.nodes[std::size_t(f.corner[c])];
        for (std::uint32_t r = 0; r < m.borderBcs.count; ++r) {
            const BorderFaceBcRecord& bc = m.borderBcs[r];
            const bool pair = (bc.colour1 == cell.colour && bc.colour2 == other) ||
                              (bc.colour1 == other && bc.colour2 == cell.colour);
            if (bc.type != BORDER_FLUX || !pair)
                continue;
            const std::int32_t tri[2][3] = {{n[1], n[0], n[2]}, {n[3], n[0], n[2]}}; // apex first
            for (const auto& t : tri) {
                if (t[0] < 0 || t[1] < 0 || t[2] < 0) {
                    if (bc.flux != 0 && area > 0)
                        droppedColour = bc.colour1;
                    continue;
                }
                const double qa = bc.flux * TriangleArea(t[0], t[1], t[2]) * m.settings.scal * m.settings.scal;
                const double share[3] = {qa / 2, qa / 4, qa / 4};
                for (int c = 0; c < 3; ++c)
                    if (Free(t[c]))
                        rhs[t[c]] += share[c];
            }
        }
    }
}

bool CellAssembly::Couplings(const MeshCell& cell, const CouplingRules& rules, kernels::CouplingGroups& groups) const
{
    const ColourRecord& colour = m.colours[std::size_t(cell.colour)];
    if (conducting[std::size_t(cell.colour)]) {
        if (!rules.conducts[std::size_t(cell.colour)] || Volume(cell) <= 0)
            return false;
        for (const CellEdge& e : kCellEdges) {
            const std::int32_t a = cell.nodes[std::size_t(e.lower)], b = cell.nodes[std::size_t(e.upper)];
            if (EdgeLength2(a, b) > hair2)
                groups.Couple(a, b);
        }
        return true;
    }
    if (!rules.surface[std::size_t(cell.colour)])
        return false;
    // The surroundings: a known temperature, or the cavity's air node (held
    // at 0 °C where the cavity has none).
    const bool free = colour.type == BC_FREE || colour.type == BC_FRE_S;
    const std::int32_t air = free ? rules.airNode[std::size_t(cell.colour)] : -1;
    auto triangle = [&](int qa, int qb, int qc) {
        const std::int32_t n[3] = {cell.nodes[std::size_t(qa)], cell.nodes[std::size_t(qb)],
                                   cell.nodes[std::size_t(qc)]};
        if (n[0] < 0 || n[1] < 0 || n[2] < 0 || TriangleArea(n[0], n[1], n[2]) == 0)
            return;
        groups.Couple(n[0], n[1]);
        groups.Couple(n[0], n[2]);
        for (const std::int32_t c : n) {
            if (air >= 0)
                groups.Couple(c, air);
            else
                groups.Fix(c);
        }
    };
    ForEachSurfaceTriangle(cell, triangle);
    return false;
}

} // namespace

namespace {

CellAssembly AssemblyOver(const ShapeModel& m, const CalcMesh& mesh, EquationSystem& sys, double* rhs)
{
    CellAssembly run{m, mesh, sys, nullptr, nullptr, rhs};
    for (int c = 0; c < kColourCount; ++c)
        run.conducting[std::size_t(c)] = IsConductingColour(m, std::uint16_t(c));
    // The fit can put two nodes on one point of a surface, and rounding may
    // leave them a hair apart: an edge far below one mesh unit (reso / 16, the
    // lattice of the surface mesh) is one of length 0 and carries nothing,
    // where λ·V / (4·L²) of the hair would swamp every other conductance.
    const double hair = 1e-3 * double(m.settings.reso) / 16;
    run.hair2 = hair * hair;
    for (std::uint32_t r = 0; r < m.materialBcs.count; ++r) {
        const MaterialBcRecord& bc = m.materialBcs[r];
        if (bc.type == MATERIAL_POWER && bc.colour >= 0)
            run.power[std::size_t(bc.colour)] += bc.power;
    }
    return run;
}

} // namespace

void AddHeatOfSourcesAndFixedNodes(const ShapeModel& m, const CalcMesh& mesh, EquationSystem& sys,
                                   std::span<const double> temperature, std::span<double> heat)
{
    if (heat.size() < sys.fixed.size() || temperature.size() < sys.fixed.size())
        return;
    CellAssembly run = AssemblyOver(m, mesh, sys, heat.data());
    mesh.ForEachCell([&](const MeshCell& cell) {
        const ColourRecord& colour = m.colours[std::size_t(cell.colour)];
        if (!run.conducting[std::size_t(cell.colour)]) {
            if (m.borderBcs.count > 0)
                run.BorderFluxes(cell);
            return;
        }
        if (colour.lamb > 0)
            run.FixedConduction(cell, colour.lamb, temperature);
        run.Power(cell);
    });
}

std::vector<kernels::FixedPointFlow> ComputeFixedCornerFlows(const ShapeModel& m, const CalcMesh& mesh,
                                                            EquationSystem& sys, std::span<const double> temperature)
{
    std::vector<kernels::FixedPointFlow> out;
    if (temperature.size() < sys.fixed.size())
        return out;
    CellAssembly run = AssemblyOver(m, mesh, sys, nullptr);
    run.FindSurfaceOnlyNodes();
    std::map<std::pair<int, std::int32_t>, double> flows;
    mesh.ForEachCell([&](const MeshCell& cell) {
        if (!run.conducting[std::size_t(cell.colour)])
            run.FixedSurfaceFlows(cell, temperature, flows);
    });
    out.reserve(flows.size());
    for (const auto& [key, flow] : flows)
        out.push_back({key.first, flow});
    return out;
}

int AssembleSystem(const ShapeModel& m, const CalcMesh& mesh, EquationSystem& sys, EngineHost& host,
                   const ZoneTemperatures* zones)
{
    kernels::ClearSystemValues(*sys.matrix, sys.rhs, {}, kernels::EscCheckOf(host));
    CellAssembly run = AssemblyOver(m, mesh, sys, sys.rhs.data());
    run.diagonal = sys.matrix->Diagonal().data();
    run.lower = sys.matrix->Lower().data();
    run.FindSurfaceOnlyNodes();
    EscPoll esc(host, 10000);
    mesh.ForEachCell([&](const MeshCell& cell) {
        esc.Step();
        const ColourRecord& colour = m.colours[std::size_t(cell.colour)];
        if (!run.conducting[std::size_t(cell.colour)]) {
            run.BoundaryFaces(cell);
            if (m.borderBcs.count > 0)
                run.BorderFluxes(cell);
            run.BoundaryPower(cell);
            return;
        }
        if (colour.lamb > 0)
            run.ConductingCell(cell, colour.lamb);
        run.Power(cell);
    });
    for (std::size_t n = 0; n < sys.fixed.size(); ++n)
        if (sys.fixed[n] != 0) {
            run.diagonal[n] = 1.0;
            run.rhs[n] = FixedNodeTemperature(m, sys.fixed, std::int32_t(n));
        }
    if (zones)
        AssembleZones(m, sys, *zones, run.surfaceOnly, host);
    return run.droppedColour;
}

void AssembleEquations(const ShapeModel& m, const CalcMesh& mesh, EquationSystem& sys, EngineHost& host,
                       const ZoneTemperatures* zones)
{
    AssembleSystem(m, mesh, sys, host, zones);
    sys.matrix->FixZeroDiagonals();
}

CouplingRules CouplingRulesOf(const ShapeModel& m, const MeshState& mesh, const ZoneSet* zones)
{
    CouplingRules rules;
    // Every calculation gives a simple surface its rule's coefficient; the
    // cycles apply the cavities' rules only to a model with rule colours of
    // the cavities and the recalculation set, as the first cycle computes
    // them without temperatures.
    const bool rulesApply = HasLongWaveColours(m) && m.settings.ccen == 1;
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& colour = m.colours[std::size_t(c)];
        std::optional<double> ruled;
        if (rulesApply && colour.inUse && HasCavityRule(colour))
            ruled = kernels::ComputeCavityCoefficient(CavityRuleInput(m, mesh, c, false)).value;
        const double lambda = colour.type == EQUIMAT ? ruled.value_or(colour.lamb) : colour.lamb;
        rules.conducts[std::size_t(c)] = IsConductingColour(m, std::uint16_t(c)) && lambda > 0;
        const bool simple = colour.type == BC_SIMPL || colour.type == BC_FRE_S;
        rules.surface[std::size_t(c)] = kernels::RunSurfaceCoefficient(simple ? colour.hglo : colour.hcon,
                                                                       colour.rule, simple, ruled) > 0;
        const int z = zones ? zones->zoneOfColour[std::size_t(c)] : -1;
        if (z >= 0 && std::size_t(z) < zones->zones.size())
            rules.airNode[std::size_t(c)] = zones->zones[std::size_t(z)].AirNode();
    }
    return rules;
}

bool AddAssemblyCouplings(const ShapeModel& m, const CalcMesh& mesh, EquationSystem& sys, const CouplingRules& rules,
                          kernels::CouplingGroups& groups)
{
    const CellAssembly run = AssemblyOver(m, mesh, sys, nullptr);
    bool conducting = false;
    mesh.ForEachCell([&](const MeshCell& cell) { conducting = run.Couplings(cell, rules, groups) || conducting; });
    for (std::size_t n = 0; n < sys.fixed.size(); ++n)
        if (sys.fixed[n] != 0)
            groups.Fix(kernels::Index(n));
    return conducting;
}

} // namespace parven
