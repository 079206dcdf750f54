// Conduction, surface, boundary-condition and zone terms of the system.
#include "novelk/model/calc/Assembly.h"

#include "common/kernels/ColourFaces.h"
#include "common/kernels/NodeNumbering.h"
#include "common/kernels/ViewFactorZone.h"
#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/calc/Zones.h"
#include "novelk/model/store/EngineHost.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>

namespace novelk {

namespace {

// The system of the run with its fixed-node values.
struct System {
    const ModelStore& m;
    RunState& run;
    kernels::SymmetricMatrix& k;
    double* diag;
    double* b;
    // The rows the terms are added to: a pass on several threads gives each
    // thread the rows of some grid planes, every other row's terms being
    // left to the thread that has it.
    kernels::RowRange rows = {};

    double Value(std::int32_t n) const { return GetNodeValue(m, run, n); }
    bool Owns(std::int32_t row) const { return rows.Holds(row); }
    double& Element(std::int32_t a, std::int32_t c) const { return k.Element(a, c); }
};

// A conductive cell conducts: its colour is of a conductive type with lamb > 0.
bool Conducts(const ModelStore& m, int colour)
{
    if (colour < 0)
        return false;
    const ColourRecord& c = m.colours[std::size_t(colour)];
    return IsConductiveType(c.type) && c.lambda > 0;
}

bool IsBoundaryType(int type)
{
    return type == BC_SIMPL || type == BC_FREE || type == BC_SKY || type == BC_NOSKY || type == BC_FRE_S;
}

// The twelve edges of a cell as pairs of its corners (corner bits: x 1, y 2,
// z 4) and their axis.
constexpr int kEdges[12][3] = {{0, 1, 0}, {2, 3, 0}, {4, 5, 0}, {6, 7, 0}, {0, 2, 1}, {1, 3, 1},
                               {4, 6, 1}, {5, 7, 1}, {0, 4, 2}, {1, 5, 2}, {2, 6, 2}, {3, 7, 2}};

// Visits the twelve edges of conductive cell (i, j, k) with their corner
// numbers and conductance: (a, c, G).
template <class Edge>
void ForEachCellEdge(const ModelStore& m, const RunState& run, int i, int j, int k, double lambda, Edge&& edge)
{
    const double grun = m.gridUnit;
    const double dx = m.axes[0].widths[std::size_t(i)], dy = m.axes[1].widths[std::size_t(j)],
                 dz = m.axes[2].widths[std::size_t(k)];
    const double g[3] = {lambda * grun * dy * dz / (4 * dx), lambda * grun * dx * dz / (4 * dy),
                         lambda * grun * dx * dy / (4 * dz)};
    std::int32_t node[8];
    for (int q = 0; q < 8; ++q)
        node[q] = GetNodeIndex(run, i + (q & 1), j + ((q >> 1) & 1), k + ((q >> 2) & 1));
    for (const auto& e : kEdges)
        edge(node[e[0]], node[e[1]], g[e[2]]);
}

void AddCellConductances(const System& s, int i, int j, int k, double lambda)
{
    ForEachCellEdge(s.m, s.run, i, j, k, lambda, [&](std::int32_t a, std::int32_t c, double ge) {
        if (!s.Owns(a) && !s.Owns(c))
            return;
        auto end = [&](std::int32_t self, std::int32_t other) {
            if (self < 0 || !s.Owns(self))
                return;
            s.diag[self] += ge;
            if (other <= -2)
                s.b[self] += ge * s.Value(other);
            else if (other >= 0 && other < self)
                s.Element(self, other) -= ge;
        };
        end(a, c);
        end(c, a);
    });
}

// The coefficient h and surroundings temperature Ta of a boundary colour's
// faces: H = h A/4 per corner, exchanging with Ta.
struct FaceCoefficients {
    double h = 0;
    double ta = 0;
};

FaceCoefficients FaceCoefficientsOf(const ColourRecord& colour)
{
    switch (colour.type) {
    case BC_SIMPL:
        return {colour.hGlobal, colour.temperature};
    case BC_FRE_S:
        return {colour.hGlobal, 0}; // the zone's air node carries the air temperature
    case BC_FREE:
        return {colour.hConvective, 0};
    default: // BC_SKY, BC_NOSKY
        return {colour.hConvective, colour.airTemperature};
    }
}

// The face between boundary cell (i, j, k) and its neighbour across side d
// (0..5: -x, +x, -y, +y, -z, +z): a quarter of its area (m2) and its corner
// numbers in cyclic order around it.
struct BoundaryFace {
    double aq = 0;
    std::int32_t corner[4] = {};
    std::size_t point[4] = {}; // the corners' grid points, i + (nx + 1) (j + (ny + 1) k)
};

BoundaryFace BoundaryFaceOf(const ModelStore& m, const RunState& run, int i, int j, int k, int d)
{
    const int axis = d / 2;
    const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
    const int cell[3] = {i, j, k};
    const double grun = m.gridUnit;
    BoundaryFace face;
    face.aq = double(m.axes[std::size_t(u)].widths[std::size_t(cell[u])]) *
              m.axes[std::size_t(v)].widths[std::size_t(cell[v])] * grun * grun / 4;
    const int du[4] = {0, 1, 1, 0}, dv[4] = {0, 0, 1, 1};
    for (int q = 0; q < 4; ++q) {
        int p[3];
        p[axis] = cell[axis] + (d & 1);
        p[u] = cell[u] + du[q];
        p[v] = cell[v] + dv[q];
        face.corner[q] = GetNodeIndex(run, p[0], p[1], p[2]);
        face.point[q] = std::size_t(p[0]) + std::size_t(m.axes[0].n + 1) *
                                                (std::size_t(p[1]) + std::size_t(m.axes[1].n + 1) * std::size_t(p[2]));
    }
    return face;
}

constexpr int kStep[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

// Calls visit(i, j, k, colour, record) for every cell of a colour, i
// outermost, k innermost.
template <class Visit> void ForEachColouredCell(const ModelStore& m, const RunState& run, Visit&& visit)
{
    for (int i = 0; i < m.axes[0].n; ++i)
        for (int j = 0; j < m.axes[1].n; ++j)
            for (int k = 0; k < m.axes[2].n; ++k) {
                const int colour = GetCellColour(run.cells, i, j, k);
                if (colour >= 0)
                    visit(i, j, k, colour, m.colours[std::size_t(colour)]);
            }
}

// The surface terms of the face between boundary cell (i, j, k) of the colour
// and its conductive neighbour across side d.
void AddBoundaryFaceTerms(const System& s, int i, int j, int k, int d, const ColourRecord& colour)
{
    const FaceCoefficients fc = FaceCoefficientsOf(colour);
    const BoundaryFace face = BoundaryFaceOf(s.m, s.run, i, j, k, d);
    const double big = fc.h * face.aq;
    const double constant = big * fc.ta + double(colour.flux) * face.aq;
    if (big == 0 && constant == 0)
        return;
    const std::int32_t* corner = face.corner;
    for (int q = 0; q < 4; ++q) {
        const std::int32_t c = corner[q];
        if (c < 0 || !s.Owns(c))
            continue;
        if (big != 0) {
            s.diag[c] += big / 2;
            for (const std::int32_t e : {corner[(q + 1) % 4], corner[(q + 3) % 4]}) {
                if (e <= -2)
                    s.b[c] -= big / 4 * s.Value(e);
                else if (e >= 0 && e < c)
                    s.Element(c, e) += big / 4;
            }
        }
        s.b[c] += constant;
    }
}

// Where the sources of the BCs go: b, one entry per grid unknown, and the
// first heat that reaches no node, when asked for.
struct SourceSink {
    const ModelStore& m;
    const RunState& run;
    double* b;
    std::optional<DroppedHeat>* dropped = nullptr;

    // Heat at a grid point: its unknown's, a fixed node's (which takes it),
    // or no node's, where it has no way out.
    void Add(long long i, long long j, long long k, double value, int colour) const
    {
        const std::int32_t n = GetNodeIndex(run, i, j, k);
        if (n >= 0)
            b[n] += value;
        else if (n == -1 && value != 0)
            Drop(i, j, k, colour >= 0 ? colour : ColourAtPoint(m, run, i, j, k));
    }
    void Drop(long long i, long long j, long long k, int colour) const
    {
        if (dropped != nullptr && !*dropped)
            *dropped = DroppedHeat{colour, {int(i), int(j), int(k)}};
    }
};

// The powers, fluxes and power densities of the BCs into b, one entry per
// grid unknown; heat that reaches no node into `dropped` when given.
void AddSourceTerms(const ModelStore& m, const RunState& run, double* b,
                    std::optional<DroppedHeat>* dropped = nullptr)
{
    const SourceSink sink{m, run, b, dropped};
    const int n[3] = {m.axes[0].n, m.axes[1].n, m.axes[2].n};
    const double grun = m.gridUnit;
    const int flat = kernels::SelectThinAxis(n[0], n[1], n[2]);
    for (std::size_t r = 0; r < std::size_t(m.nodeBcs.count); ++r) {
        const NodeBcRecord& bc = m.nodeBcs[r];
        if (bc.type != NODE_POWER)
            continue;
        // Half the power to each of the two points of a line across a
        // single-cell axis; a point that is no node receives nothing.
        long long p[3] = {bc.i, bc.j, bc.k};
        for (int half = 0; half <= 1; ++half) {
            if (flat >= 0)
                p[flat] = half;
            sink.Add(p[0], p[1], p[2], bc.power / 2.0, -1);
        }
    }
    for (std::size_t r = 0; r < std::size_t(m.borderBcs.count); ++r) {
        const BorderFaceBcRecord& bc = m.borderBcs[r];
        if (bc.type != BORDER_FLUX || bc.colour1 < 0 || bc.colour2 < 0)
            continue;
        kernels::ForEachColourPairFace(CellGridOf(run), bc.colour1, bc.colour2,
                                       [&](int axis, const std::array<int, 3>& cell) {
                                           const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
                                           const double share =
                                               double(bc.flux) * grun * grun *
                                               m.axes[std::size_t(u)].widths[std::size_t(cell[u])] *
                                               m.axes[std::size_t(v)].widths[std::size_t(cell[v])] / 4.0;
                                           for (int q = 0; q < 4; ++q) {
                                               long long p[3] = {cell[0], cell[1], cell[2]};
                                               ++p[axis];
                                               p[u] += q & 1;
                                               p[v] += q >> 1;
                                               sink.Add(p[0], p[1], p[2], share, bc.colour1);
                                           }
                                       });
    }
    for (std::size_t r = 0; r < std::size_t(m.materialBcs.count); ++r) {
        const MaterialBcRecord& bc = m.materialBcs[r];
        if (bc.type != MATERIAL_POWER || bc.colour < 0 || bc.colour >= kColourCount)
            continue;
        // The cells of a colour of another type are no part of the solid:
        // a power density there reaches no node.
        const bool conductive = IsConductiveType(m.colours[std::size_t(bc.colour)].type);
        for (int i = 0; i < n[0]; ++i)
            for (int j = 0; j < n[1]; ++j)
                for (int k = 0; k < n[2]; ++k) {
                    if (GetCellColour(run.cells, i, j, k) != bc.colour)
                        continue;
                    if (!conductive) {
                        if (bc.power != 0)
                            sink.Drop(i, j, k, bc.colour);
                        continue;
                    }
                    const double share = double(bc.power) * grun * grun * grun *
                                         m.axes[0].widths[std::size_t(i)] * m.axes[1].widths[std::size_t(j)] *
                                         m.axes[2].widths[std::size_t(k)] / 8.0;
                    for (int q = 0; q < 8; ++q)
                        sink.Add(i + (q & 1), j + ((q >> 1) & 1), k + ((q >> 2) & 1), share, bc.colour);
                }
    }
}


// The zone terms go straight into the matrix and right-hand side.
class MatrixSink : public kernels::EquationSink {
  public:
    explicit MatrixSink(const System& s) : m_s(s) {}
    void AddDiagonal(int row, double v) override { m_s.diag[row] += v; }
    void SetDiagonal(int row, double v) override { m_s.diag[row] = v; }
    void AddLower(int row, int col, double v) override { m_s.Element(row, col) += v; }
    void SetLower(int row, int col, double v) override { m_s.Element(row, col) = v; }
    void AddRhs(int row, double v) override { m_s.b[row] += v; }

  private:
    const System& m_s;
};

System SystemOf(const ModelStore& m, RunState& run)
{
    kernels::SymmetricMatrix& k = *run.calc.matrix;
    return {m, run, k, k.Diagonal().data(), run.calc.rhs.data()};
}

} // namespace

kernels::RadiationLaw RadiationLawOf(const ModelStore& m, const RunState& run)
{
    return {m.calc.linearRadiation != 0 || !run.resultsLoaded, m.calc.hrBlack};
}

// The cells in order, on the team's threads where the grid is large: each
// thread adds the terms of the rows it is given (kernels::ForEachCellByPlanes).
void AssembleCellConductances(const ModelStore& m, RunState& run, EngineHost& host)
{
    const System all = SystemOf(m, run);
    const kernels::EscCheck esc = [&host] {
        CheckEscAbort(host);
        return false;
    };
    kernels::ForEachCellByPlanes(
        NodeGridOf(run), run.gridUnknowns, &run.calc.work.team, esc,
        [&](int i, int j, int k, const kernels::RowRange& rows) {
            const int colour = GetCellColour(run.cells, i, j, k);
            if (colour < 0)
                return;
            System s = all;
            s.rows = rows;
            const ColourRecord& c = m.colours[std::size_t(colour)];
            if (Conducts(m, colour)) {
                AddCellConductances(s, i, j, k, c.lambda);
            } else if (IsBoundaryType(c.type)) {
                for (int d = 0; d < 6; ++d)
                    if (Conducts(m, GetCellColour(run.cells, i + kStep[d][0], j + kStep[d][1], k + kStep[d][2])))
                        AddBoundaryFaceTerms(s, i, j, k, d, c);
            }
        });
}

std::optional<DroppedHeat> ApplyPowerAndFluxBcs(const ModelStore& m, RunState& run)
{
    std::optional<DroppedHeat> dropped;
    AddSourceTerms(m, run, run.calc.rhs.data(), &dropped);
    return dropped;
}

namespace {

// The flux of the boundary colours on the faces of cells of a conductive
// colour: into heat (when given) q A/4 on each unknown corner of a face of a
// conducting cell, as the surface terms put it; into dropped the first face
// of a cell that conducts nothing, which takes no surface term.
void AddSurfaceFluxes(const ModelStore& m, const RunState& run, double* heat, std::optional<DroppedHeat>& dropped)
{
    bool any = false;
    for (const ColourRecord& c : m.colours)
        any = any || (c.inUse && IsBoundaryType(c.type) && c.flux != 0);
    if (!any)
        return;
    ForEachColouredCell(m, run, [&](int i, int j, int k, int, const ColourRecord& c) {
        if (!IsBoundaryType(c.type) || c.flux == 0 || (heat == nullptr && dropped))
            return;
        for (int d = 0; d < 6; ++d) {
            const int beside = GetCellColour(run.cells, i + kStep[d][0], j + kStep[d][1], k + kStep[d][2]);
            if (beside < 0 || !IsConductiveType(m.colours[std::size_t(beside)].type))
                continue;
            const BoundaryFace face = BoundaryFaceOf(m, run, i, j, k, d);
            if (face.aq == 0)
                continue;
            if (Conducts(m, beside)) {
                if (heat != nullptr)
                    for (const std::int32_t n : face.corner)
                        if (n >= 0)
                            heat[n] += double(c.flux) * face.aq;
            } else if (!dropped) {
                std::array<int, 3> point = {i, j, k};
                point[std::size_t(d / 2)] += d & 1;
                dropped = DroppedHeat{beside, point};
            }
        }
    });
}

} // namespace

bool ImposesHeat(const ModelStore& m)
{
    for (std::size_t r = 0; r < std::size_t(m.nodeBcs.count); ++r)
        if (m.nodeBcs[r].type == NODE_POWER && m.nodeBcs[r].power != 0)
            return true;
    for (std::size_t r = 0; r < std::size_t(m.borderBcs.count); ++r)
        if (m.borderBcs[r].type == BORDER_FLUX && m.borderBcs[r].flux != 0)
            return true;
    for (std::size_t r = 0; r < std::size_t(m.materialBcs.count); ++r)
        if (m.materialBcs[r].type == MATERIAL_POWER && m.materialBcs[r].power != 0)
            return true;
    for (const ColourRecord& c : m.colours)
        if (c.inUse && IsBoundaryType(c.type) && c.flux != 0)
            return true;
    return false;
}

std::optional<DroppedHeat> AddImposedHeat(const ModelStore& m, const RunState& run, std::span<double> heat)
{
    std::optional<DroppedHeat> dropped;
    if (heat.size() < std::size_t(run.gridUnknowns))
        return dropped;
    AddSourceTerms(m, run, heat.data(), &dropped);
    AddSurfaceFluxes(m, run, heat.data(), dropped);
    return dropped;
}

void AddHeatOfSourcesAndFixedNodes(const ModelStore& m, const RunState& run, std::span<double> heat)
{
    if (heat.size() < std::size_t(run.gridUnknowns))
        return;
    AddSourceTerms(m, run, heat.data());
    auto value = [&](std::int32_t n) { return GetNodeValue(m, run, n); };
    for (int i = 0; i < m.axes[0].n; ++i)
        for (int j = 0; j < m.axes[1].n; ++j)
            for (int k = 0; k < m.axes[2].n; ++k) {
                const int colour = GetCellColour(run.cells, i, j, k);
                if (!Conducts(m, colour))
                    continue;
                ForEachCellEdge(m, run, i, j, k, m.colours[std::size_t(colour)].lambda,
                                [&](std::int32_t a, std::int32_t c, double g) {
                                    if (a >= 0 && c <= -2)
                                        heat[std::size_t(a)] += g * (value(c) - value(a));
                                    else if (c >= 0 && a <= -2)
                                        heat[std::size_t(c)] += g * (value(a) - value(c));
                                });
            }
}

std::vector<kernels::FixedPointFlow> ComputeFixedCornerFlows(const ModelStore& m, const RunState& run)
{
    std::map<std::pair<int, std::size_t>, double> flows;
    auto value = [&](std::int32_t n) { return GetNodeValue(m, run, n); };
    ForEachColouredCell(m, run, [&](int i, int j, int k, int colour, const ColourRecord& c) {
        if (Conducts(m, colour) || !IsBoundaryType(c.type))
            return;
        FaceCoefficients fc = FaceCoefficientsOf(c);
        if (c.type == BC_FREE || c.type == BC_FRE_S) {
            // The corner meets the air of its zone.
            const int z = run.calc.zoneOfColour[std::size_t(colour)];
            const std::int64_t air =
                z >= 0 && std::size_t(z) < run.calc.zones.size() ? run.calc.zones[std::size_t(z)].airNode : -1;
            fc.ta = air >= 0 && std::size_t(air) < run.temperature.size() ? run.temperature[std::size_t(air)]
                                                                           : double(c.airTemperature);
        }
        for (int d = 0; d < 6; ++d) {
            if (!Conducts(m, GetCellColour(run.cells, i + kStep[d][0], j + kStep[d][1], k + kStep[d][2])))
                continue;
            const BoundaryFace face = BoundaryFaceOf(m, run, i, j, k, d);
            const double big = fc.h * face.aq;
            for (int q = 0; q < 4; ++q) {
                const std::int32_t n = face.corner[q];
                if (n > -2)
                    continue;
                // The corner's quarter sees (2 T_c + T_e1 + T_e2) / 4, as in the system.
                const double surface =
                    (2 * value(n) + value(face.corner[(q + 1) % 4]) + value(face.corner[(q + 3) % 4])) / 4;
                const double flow = big * (fc.ta - surface) + double(c.flux) * face.aq;
                if (flow != 0)
                    flows[{colour, face.point[q]}] += flow;
            }
        }
    });
    std::vector<kernels::FixedPointFlow> out;
    out.reserve(flows.size());
    for (const auto& [key, flow] : flows)
        out.push_back({key.first, flow});
    return out;
}

void AssembleZoneCouplings(const ModelStore& m, RunState& run, EngineHost& host)
{
    const System s = SystemOf(m, run);
    MatrixSink sink(s);
    const kernels::RadiationLaw law = RadiationLawOf(m, run);
    const kernels::NodeValue value = [&](int n, int) { return GetNodeValue(m, run, n); };
    const CalcArrays& c = run.calc;
    long long entries = 0;
    for (const CavityZone& zone : c.zones) {
        const bool solarFree = zone.type == BC_FRE_S;
        // Every face of an air zone exchanges with the air node by
        // convection: the air row's diagonal is the sum of the conductances
        // to the face corners it couples (unknowns, or fixed nodes on the
        // right-hand side), so that a uniform field costs the row nothing.
        if (zone.airNode >= 0) {
            const int air = static_cast<int>(zone.airNode);
            for (const ZoneFace& f : zone.faces) {
                if (++entries % (solarFree ? 5000 : 10000) == 0)
                    CheckEscAbort(host);
                if (f.airConductance == 0.0)
                    continue;
                const double g[2] = {f.airConductance, 0.0};
                kernels::AddFaceConvection(sink, air, f.corners, g, false, value);
                const auto nodes = std::count_if(f.corners.begin(), f.corners.end(),
                                                 [](std::int32_t n) { return n != -1; });
                s.diag[zone.airNode] -= double(nodes) * f.airConductance;
            }
            s.b[zone.airNode] += zone.airHeatInput;
        }
        if (!solarFree && zone.fileZone >= 0 && zone.firstRadiationNode >= 0) {
            const FileZone& file = c.fileZones[std::size_t(zone.fileZone)];
            std::vector<kernels::RadiosityFace> faces;
            faces.reserve(zone.faces.size());
            for (const ZoneFace& f : zone.faces) {
                kernels::RadiosityFace r;
                r.row = static_cast<int>(RadiationNodeUnknown(run, zone, f));
                r.corners = f.corners;
                r.area = f.area;
                r.emissivity[0] = FaceRadiationEmissivity(m, f);
                faces.push_back(r);
            }
            std::vector<kernels::RadiosityNode> nodes(std::size_t(file.nodeCount));
            for (int i = 0; i < file.nodeCount; ++i) {
                const RadiationNode& r = c.radiationNodes[std::size_t(file.firstNode + i)];
                kernels::RadiosityNode& n = nodes[std::size_t(i)];
                n.row = static_cast<int>(zone.firstRadiationNode + i);
                n.area = r.area;
                n.unseen = r.remainder;
                n.skyTemperature[0] = m.colours[r.cavityColour].radiantTemperature;
            }
            kernels::ZoneRadiationInput in;
            in.faces = faces;
            in.nodes = nodes;
            in.factors = file.factors;
            in.law = law;
            in.extraRow = static_cast<int>(zone.closureNode);
            in.remainder = zone.type == BC_SKY ? kernels::RemainderSink::Sky
                           : zone.closureNode >= 0 ? kernels::RemainderSink::ExtraNode
                                                   : kernels::RemainderSink::None;
            // A zone none of whose faces radiates (their solids conduct
            // nothing or have no emissivity) exchanges no heat with the
            // solid: its radiation nodes take no term, as the points that
            // touch only cells of lamb 0, instead of a network whose
            // temperatures nothing fixes.
            const bool radiates = std::any_of(faces.begin(), faces.end(), [](const kernels::RadiosityFace& r) {
                return r.row >= 0 && r.emissivity[0] > 0 && r.area > 0;
            });
            if (radiates)
                kernels::AssembleZoneRadiation(in, value, sink);
        } else if (zone.closureNode >= 0) {
            // A closure node without radiation nodes couples to nothing.
            s.diag[zone.closureNode] = 1.0;
        }
        CheckEscAbort(host);
    }
}

std::optional<DroppedHeat> AssembleCoefficients(const ModelStore& m, RunState& run, EngineHost& host)
{
    CalcArrays& c = run.calc;
    kernels::ClearSystemValues(
        *c.matrix, c.rhs, {c.work.r, c.work.z, c.work.p},
        [&host] {
            CheckEscAbort(host);
            return false;
        },
        &c.work.team);
    AssembleCellConductances(m, run, host);
    std::optional<DroppedHeat> dropped = ApplyPowerAndFluxBcs(m, run);
    AssembleZoneCouplings(m, run, host);
    if (!dropped)
        AddSurfaceFluxes(m, run, nullptr, dropped);
    return dropped;
}

} // namespace novelk
