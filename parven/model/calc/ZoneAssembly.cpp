// The zone terms of the node equations. A triangle of area A and surface
// term s = -εA/4/(1 - ε) gives G = h_r·scal²·(-s) between its face node and
// its corners weighted 2 : 1 : 1 (the apex first), so that the face node
// sees the surface conductance 4G = h_r·εA/(1 - ε); two faces exchange
// h_r·E_i·F_ij = h_r·E_j·F_ji both ways, so that every zone row sums to 0.
#include "parven/model/calc/ZoneAssembly.h"

#include "common/kernels/KnownTemperature.h"
#include "common/kernels/SurfaceEdges.h"
#include "common/kernels/ZoneRadiation.h"
#include "parven/model/calc/FixedNodes.h"
#include "parven/model/radiation/Zones.h"

#include <cmath>
#include <numbers>

namespace parven {

namespace {

// Holds one cycle's assembly state. The three raw pointers address the matrix's diagonal, its
// lower-triangle values and the right side, so the arrays behind them must keep their place while
// a zone is assembled. scal2 scales every radiation factor, and law picks linear or black-body
// h_r.
struct ZoneAssembler {
    const ShapeModel& m;
    EquationSystem& sys;
    const ZoneTemperatures& zt;
    double* diagonal;
    double* lower;
    double* rhs;
    double scal2;
    kernels::RadiationLaw law;
    std::span<const std::uint8_t> surfaceOnly;

    // A node past the end of sys.fixed counts as free. Zone nodes numbered beyond that array
    // therefore always take their own rows.
    bool Fixed(std::int32_t n) const { return n < std::int32_t(sys.fixed.size()) && sys.fixed[std::size_t(n)] != 0; }
    // A negative index, or one past the span, reads as unmarked. An empty span therefore marks no
    // corner.
    bool SurfaceOnly(std::int32_t n) const
    {
        return n >= 0 && std::size_t(n) < surfaceOnly.size() && surfaceOnly[std::size_t(n)] != 0;
    }
    double FixedT(std::int32_t n) const { return FixedNodeTemperature(m, sys.fixed, n); }
    // Reads the last solve's temperature without a bounds check. zt.temperature must cover every
    // node a zone names.
    double T(std::int32_t n) const { return zt.temperature[std::size_t(n)]; }
    // The pair is stored under (larger, smaller), so the order of the arguments does not matter. A
    // pair the pattern has no entry for (Find below 0) adds nothing.
    void AddLower(std::int32_t a, std::int32_t b, double v)
    {
        const kernels::Index p = sys.pattern->Find(std::max(a, b), std::min(a, b));
        if (p >= 0)
            lower[p] += v;
    }
    // A conductance g between a node and a free node b.
    void Couple(std::int32_t a, std::int32_t b, double g)
    {
        // b must be free. When a is fixed, only b's row changes: with g = 2 and a held at 20 °C,
        // rhs[b] gains 40. Otherwise both diagonals gain g and the shared entry loses g, so both
        // rows keep summing to 0.
        diagonal[b] += g;
        if (Fixed(a)) {
            rhs[b] += g * FixedT(a);
            return;
        }
        diagonal[a] += g;
        AddLower(a, b, -g);
    }
    // h_r·scal² between two temperatures.
    double Hr(double t1, double t2) const { return kernels::RadiationTemperatureFactor(t1, t2, law) * scal2; }

    void Triangle(const ZoneTriangle& t, std::int32_t f);
    void AirTerms(const RadiationZone& zone, std::int32_t air);
    void Faces(const RadiationZone& zone);
    void Zone(const RadiationZone& zone);
};

void ZoneAssembler::Triangle(const ZoneTriangle& t, std::int32_t f)
{
    // The surface term is -εA/4/(1 - ε), so -surfaceTerm is positive. With an emissivity of 0 it
    // is 0, which makes g 0.
    const double g = Hr(T(f), TriangleTemperature(t, zt.temperature)) * -t.surfaceTerm;
    if (g == 0)
        return;
    // The apex takes twice the weight of each other corner. The weights 2g, g, g add up to the 4g
    // that the face node's diagonal gains below.
    const double weight[3] = {2 * g, g, g};
    for (int q = 0; q < 3; ++q) {
        const std::int32_t a = t.corners[std::size_t(q)];
        // A corner of known temperature moves its whole coupling to the face row's right side. It
        // then takes no row terms of its own.
        if (Fixed(a)) {
            rhs[f] += weight[q] * FixedT(a);
            continue;
        }
        // The corner's diagonal gets half its weight: g for the apex, g/2 for each other corner.
        // The face-to-corner entry takes the full weight.
        diagonal[a] += weight[q] / 2;
        AddLower(f, a, -weight[q]);
        // The apex and each end of the split diagonal share g/2 both ways,
        // or each its own where the edge is lumped.
        const int others[2] = {q == 0 ? 1 : 0, q == 2 ? 1 : 2};
        for (int o : others) {
            // Only the pairs apex–corner 1 and apex–corner 2 pass this test, each once from either
            // end. The edge between corners 1 and 2 gets nothing.
            if (q != 0 && o != 0)
                continue;
            const std::int32_t b = t.corners[std::size_t(o)];
            // Where the edge is lumped, the corner keeps g/2 on its own diagonal. Otherwise the
            // term goes to the right side against a fixed b, or into the shared entry. The b < a
            // test adds the shared +g/2 only once, from whichever corner has the higher number.
            if (kernels::SurfaceEdgeLumped(SurfaceOnly(a), SurfaceOnly(b)))
                diagonal[a] += g / 2;
            else if (Fixed(b))
                rhs[a] -= g / 2 * FixedT(b);
            else if (b < a)
                AddLower(a, b, g / 2);
        }
    }
    // 4g here against -2g, -g, -g to the corners makes the face row sum to 0 when no corner is
    // fixed.
    diagonal[f] += 4 * g;
}

// Weights 2c, c, c of each triangle's air term c from its corners.
void ZoneAssembler::AirTerms(const RadiationZone& zone, std::int32_t air)
{
    for (const ZoneTriangle& t : zone.triangles) {
        // A triangle with no air term adds nothing, not even structure entries.
        if (t.airTerm == 0)
            continue;
        const double weight[3] = {2 * t.airTerm, t.airTerm, t.airTerm};
        for (int q = 0; q < 3; ++q) {
            const std::int32_t a = t.corners[std::size_t(q)];
            if (a < 0)
                continue;
            // A fixed corner moves -weight·T to the air row's right side. A free corner adds
            // +weight to the matrix entry. Both follow the same sign for the term.
            if (Fixed(a))
                rhs[air] -= weight[q] * FixedT(a);
            else
                AddLower(air, a, weight[q]);
        }
    }
    // This is an assignment, not an addition, so the zone's total airCoupling replaces whatever
    // the air row's diagonal held.
    diagonal[air] = zone.airCoupling;
    rhs[air] += zone.heatSource;
}

void ZoneAssembler::Faces(const RadiationZone& zone)
{
    const std::size_t n = zone.faces.size();
    const std::int32_t rest = zone.RemainderNode();
    double remainder = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t fi = zone.FaceNode(i);
        const ZoneFace& face = zone.faces[i];
        for (std::size_t j = 0; j < i; ++j) {
            // Factors are packed by rows of the lower triangle: the pair i = 3, j = 1 sits at
            // 3·2/2 + 1 = 4.
            const double v = zone.factors[i * (i - 1) / 2 + j];
            if (v != 0)
                Couple(zone.FaceNode(j), fi, Hr(T(fi), T(zone.FaceNode(j))) * face.effectiveArea * v);
        }
        if (face.unseen == 0)
            continue;
        const double w = face.effectiveArea * face.unseen;
        if (zone.kind == BC_SKY) {
            // A sky zone sends the unseen part to the trad of the colour of the face's first
            // triangle. That is a known temperature, so only the face row changes.
            const double tr = m.colours[std::size_t(zone.triangles[std::size_t(face.triangles.front())].zoneColour)].trad;
            const double g = Hr(T(fi), tr) * w;
            diagonal[fi] += g;
            rhs[fi] += g * tr;
        } else if (rest >= 0) {
            const double g = Hr(T(fi), T(rest)) * w;
            diagonal[fi] += g;
            AddLower(rest, fi, -g);
            remainder += g;
        }
    }
    // The remainder node's row holds its couplings alone: where they are all
    // 0 its diagonal stays 0 (a unit diagonal comes after the check of the
    // system), no coupling to 0 °C that the zone does not have.
    if (rest >= 0)
        diagonal[rest] = remainder;
}

void ZoneAssembler::Zone(const RadiationZone& zone)
{
    // BC_FRE_S zones have no radiosity rows and get only their air terms.
    if (zone.kind != BC_FRE_S) {
        for (const ZoneTriangle& t : zone.triangles)
            Triangle(t, zone.FaceNode(std::size_t(t.face)));
        Faces(zone);
    }
    if (zone.HasAirNode())
        AirTerms(zone, zone.AirNode());
}

// The interior angle of the triangle at corner q.
double CornerAngle(const std::array<std::array<float, 3>, 3>& p, int q)
{
    // The angle comes from the normalised dot product. For corners (0,0,0), (1,0,0), (0,1,0),
    // corner 0 gives u·v = 0, which is π/2.
    const auto& a = p[std::size_t(q)];
    const auto& b = p[std::size_t((q + 1) % 3)];
    const auto& c = p[std::size_t((q + 2) % 3)];
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    const double lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // An edge of zero length gives an angle of 0. Such a corner then adds no weight to the flux
    // average.
    if (lu == 0 || lv == 0)
        return 0;
    // Clamping keeps rounding from pushing the cosine just past ±1, where acos would give NaN.
    return std::acos(std::clamp((u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (lu * lv), -1.0, 1.0));
}

} // namespace

void ForEachZoneLink(const ZoneSet& zones, const std::function<void(std::int32_t, std::int32_t)>& link)
{
    // Lists every coupling the zones can have, whatever its value. It links corners to the air
    // node even in BC_FRE_S zones, and links unseen faces to the remainder in any zone that has
    // one.
    for (const RadiationZone& zone : zones.zones) {
        const std::int32_t air = zone.AirNode();
        for (const ZoneTriangle& t : zone.triangles)
            for (std::int32_t c : t.corners) {
                if (c < 0)
                    continue;
                if (zone.kind != BC_FRE_S)
                    link(c, zone.FaceNode(std::size_t(t.face)));
                if (air >= 0)
                    link(c, air);
            }
        const std::int32_t rest = zone.RemainderNode();
        for (std::size_t i = 0; i < zone.faces.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j)
                if (zone.factors[i * (i - 1) / 2 + j] != 0)
                    link(zone.FaceNode(i), zone.FaceNode(j));
            if (rest >= 0 && zone.faces[i].unseen != 0)
                link(zone.FaceNode(i), rest);
        }
    }
}

// Mirrors into the groups only the couplings that carry a value. Triangles with surface term 0 and
// factors of 0 are left out, just as Triangle and Faces add nothing for them.
void AddZoneCouplings(const ShapeModel& m, const ZoneSet& zones, kernels::CouplingGroups& groups)
{
    // Before a first solution, and with linear radiation, h_r is hrbl; the
    // law of the black body gives one above 0 later.
    if (m.settings.linr != 0 && m.settings.hrbl <= 0)
        return;
    for (const RadiationZone& zone : zones.zones) {
        if (zone.kind == BC_FRE_S)
            continue;
        for (const ZoneTriangle& t : zone.triangles)
            if (t.surfaceTerm != 0)
                for (const std::int32_t c : t.corners)
                    if (c >= 0)
                        groups.Couple(c, zone.FaceNode(std::size_t(t.face)));
        const std::int32_t rest = zone.RemainderNode();
        for (std::size_t i = 0; i < zone.faces.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j)
                if (zone.factors[i * (i - 1) / 2 + j] != 0)
                    groups.Couple(zone.FaceNode(i), zone.FaceNode(j));
            if (zone.faces[i].unseen == 0)
                continue;
            // The sky's trad is a known temperature, so a sky face with an unseen part is tied to
            // one directly.
            if (zone.kind == BC_SKY)
                groups.Fix(zone.FaceNode(i));
            else if (rest >= 0)
                groups.Couple(zone.FaceNode(i), rest);
        }
    }
}

void AssembleZones(const ShapeModel& m, EquationSystem& sys, const ZoneTemperatures& zt,
                   std::span<const std::uint8_t> surfaceOnly, EngineHost& host)
{
    const double scal = m.settings.scal;
    // Radiation stays linear (hrbl) until results exist, and for good when linr is set.
    ZoneAssembler run{m,
                      sys,
                      zt,
                      sys.matrix->Diagonal().data(),
                      sys.matrix->Lower().data(),
                      sys.rhs.data(),
                      scal * scal,
                      {!zt.resultsPresent || m.settings.linr != 0, m.settings.hrbl},
                      surfaceOnly};
    for (const RadiationZone& zone : zt.zones.zones) {
        // CheckEscAbort is called once before each zone, so an Esc leaves the system with only the
        // earlier zones' terms.
        CheckEscAbort(host);
        run.Zone(zone);
    }
}

void FindAirNodes(const ShapeModel& m, const ZoneSet& zones, CalcArrays& calc)
{
    // Every colour starts with no air node. Colours that are unused, have no zone or have another
    // type keep that.
    calc.airNode = CalcArrays::MakeNoAirNodes();
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& colour = m.colours[std::size_t(c)];
        const int z = zones.zoneOfColour[std::size_t(c)];
        if (colour.inUse && z >= 0 && (colour.type == BC_FREE || colour.type == BC_FRE_S))
            calc.airNode[std::size_t(c)] = zones.zones[std::size_t(z)].AirNode();
    }
}

void UpdateFreeSurfaceTemperatures(ShapeModel& m, const CalcArrays& calc)
{
    for (int c = 0; c < kColourCount; ++c) {
        const std::int32_t air = calc.airNode[std::size_t(c)];
        // An air node outside the solved temperatures leaves the colour's tair as it was.
        if (air >= 0 && std::size_t(air) < calc.temperature.size())
            m.colours[std::size_t(c)].tair = float(calc.temperature[std::size_t(air)]);
    }
}

void ComputeHeatFlows(const ShapeModel& m, const CalcMesh& mesh, const ZoneSet& zones, CalcArrays& calc)
{
    const std::span<const double> x = calc.temperature;
    std::vector<double> flux(x.size(), 0.0), weight(x.size(), 0.0);
    const kernels::RadiationLaw law{!calc.resultsPresent || m.settings.linr != 0, m.settings.hrbl};
    for (const RadiationZone& zone : zones.zones) {
        // BC_FRE_S and TRANSMAT zones add no flux. Their corners keep 0 unless another zone's
        // triangle reaches them.
        if (zone.kind == BC_FRE_S || zone.kind == TRANSMAT)
            continue;
        for (const ZoneTriangle& t : zone.triangles) {
            const ColourRecord& c = m.colours[std::size_t(t.zoneColour)];
            const double ts = TriangleTemperature(t, x);
            // A BC_FREE zone uses its air node's solved temperature. Other kinds use the colour's
            // fixed tair.
            const double ta = zone.kind == BC_FREE ? x[std::size_t(zone.AirNode())] : c.tair;
            const double e = kernels::FaceEmissivity(m.colours[std::size_t(t.otherColour)].epsi,
                                                     t.otherColour == t.zoneColour);
            const double q = kernels::FaceHeatFlowDensity(e, x[std::size_t(zone.FaceNode(std::size_t(t.face)))],
                                                          ts, law, c.hcon, ta, c.flux);
            std::array<std::array<float, 3>, 3> p;
            for (int k = 0; k < 3; ++k)
                p[std::size_t(k)] = mesh.NodePosition(t.corners[std::size_t(k)]);
            const double a0 = CornerAngle(p, 0), a1 = CornerAngle(p, 1);
            // The three angles add up to π, so the third one is taken from the first two.
            const double angle[3] = {a0, a1, std::numbers::pi - a0 - a1};
            for (int k = 0; k < 3; ++k) {
                // Each node averages the flux of its triangles, weighted by its angle in each.
                // Angles 1.0 at q = 10 and 0.5 at q = 40 give (10 + 20)/1.5 = 20.
                flux[std::size_t(t.corners[std::size_t(k)])] += angle[k] * q;
                weight[std::size_t(t.corners[std::size_t(k)])] += angle[k];
            }
        }
    }
    calc.flux.assign(x.size(), 0.0f);
    for (std::size_t n = 0; n < x.size(); ++n)
        if (weight[n] != 0)
            calc.flux[n] = float(flux[n] / weight[n]);
    calc.fluxPresent = true;
}

} // namespace parven
