// Radiation and convection terms of a zone's equations.
#include "common/kernels/ZoneRadiation.h"

#include "common/kernels/SurfaceEdges.h"
#include "common/kernels/ViewFactorZone.h"

#include <algorithm>
#include <stdexcept>

namespace kernels {

double RadiationTemperatureFactor(double t1, double t2, const RadiationLaw& law)
{
    // With linear radiation the fixed hrBlack is returned whatever the temperatures. Otherwise
    // both are turned into kelvin and the cubic form is returned; for 20 °C on both sides a = b =
    // 293.16, giving 5.67e-8 * 171885.6 * 586.32 ≈ 5.71 W/(m2 K).
    if (law.linear)
        return law.hrBlack;
    const double a = t1 + kKelvinOffset;
    const double b = t2 + kKelvinOffset;
    return kStefanBoltzmann * (a * a + b * b) * (a + b);
}

double FaceEmissivity(double epsi, bool sameColourBothSides)
{
    // A face between cells of one colour radiates nothing; otherwise an emissivity of 1.0 becomes
    // 0.9999.
    return sameColourBothSides ? 0.0 : std::min(epsi, kMaxEmissivity);
}

double RadiosityCoupling(double emissivity, double area, double hr)
{
    // The cap is applied again here, so 1 - e is at least 0.0001. For e = 0.9, A = 1 and h_r =
    // 5.1: 0.9 * 0.25 / 0.1 * 5.1 = 11.475. An emissivity of 0 gives g = 0, which the assembly
    // uses to skip the face.
    const double e = std::min(emissivity, kMaxEmissivity);
    return e * area * 0.25 / (1.0 - e) * hr;
}

double FaceMeanTemperature(const std::array<int, 4>& corners, const NodeValue& value, int level)
{
    // Missing corners (-1) add nothing, but the sum is still divided by 4. Boundary corners (<=
    // -2) add their fixed value.
    double sum = 0;
    for (int n : corners)
        if (n != -1)
            sum += value(n, level);
    return 0.25 * sum;
}

namespace {

// Each corner of a face coupled to row r with g (and g' of the previous
// level): the corner sees half its own and a quarter of each edge
// neighbour's temperature, or its own across an edge that is lumped.
void AddCornerCouplings(EquationSink& sink, int r, const RadiosityFace& f, double g, double gPrevious,
                        bool transient, const NodeValue& value)
{
    const std::array<int, 4>& corners = f.corners;
    // A corner counts as bare only when it is an unknown (>= 0) marked surface-only.
    const auto bare = [&f](std::size_t c) { return f.corners[c] >= 0 && f.surfaceOnly[c]; };
    for (std::size_t c = 0; c < 4; ++c) {
        const int n = corners[c];
        // A boundary corner's fixed temperature goes to the radiosity row's right-hand side, with
        // the previous level added on transient steps.
        if (n <= -2) {
            sink.AddRhs(r, g * value(n, 0) + (transient ? gPrevious * value(n, 1) : 0.0));
            continue;
        }
        if (n < 0)
            continue;
        sink.AddDiagonal(n, 0.5 * g);
        // The two edge neighbours are the next and previous corners around the face. A lower entry
        // is written only when m < n, so each pair of unknown corners gets its quarter once, from
        // its higher-numbered corner.
        for (const std::size_t e : {(c + 1) % 4, (c + 3) % 4}) {
            const int m = corners[e];
            if (m == -1)
                continue;
            if (SurfaceEdgeLumped(bare(c), bare(e)))
                sink.AddDiagonal(n, 0.25 * g);
            else if (m >= 0 && m < n)
                sink.AddLower(n, m, 0.25 * g);
            else if (m <= -2)
                sink.AddRhs(n, -0.25 * (g * value(m, 0) + (transient ? gPrevious * value(m, 1) : 0.0)));
        }
        // Four corners each add g, so the radiosity row's diagonal receives 4g in total.
        sink.AddLower(r, n, -g);
    }
    sink.AddDiagonal(r, 4.0 * g);
}

void SetSymmetric(EquationSink& sink, int a, int b, double v)
{
    // The pair is ordered so the lower-triangle entry always has row > col.
    if (a > b)
        sink.SetLower(a, b, v);
    else
        sink.SetLower(b, a, v);
}

} // namespace

void AssembleZoneRadiation(const ZoneRadiationInput& zone, const NodeValue& value, EquationSink& sink)
{
    const std::size_t n = zone.nodes.size();
    // The check comes before any term is written, so a short matrix leaves the sink untouched.
    if (zone.factors.size() < PackedSize(n))
        throw std::invalid_argument("view-factor matrix smaller than the zone's pairs");

    for (const RadiosityFace& f : zone.faces) {
        if (f.row < 0)
            continue;
        const double hr =
            RadiationTemperatureFactor(value(f.row, 0), FaceMeanTemperature(f.corners, value, 0), zone.law);
        const double g = RadiosityCoupling(f.emissivity[0], f.area, hr);
        // g is zero for a same-colour face or a zero area, and such a face adds no terms.
        if (g == 0.0)
            continue;
        double gPrevious = 0;
        // The previous-level coupling uses the previous emissivity and the previous temperatures.
        if (zone.transient) {
            const double hrPrevious = RadiationTemperatureFactor(
                value(f.row, 1), FaceMeanTemperature(f.corners, value, 1), zone.law);
            gPrevious = RadiosityCoupling(f.emissivity[1], f.area, hrPrevious);
        }
        AddCornerCouplings(sink, f.row, f, g, gPrevious, zone.transient, value);
    }

    for (std::size_t i = 1; i < n; ++i) {
        const RadiosityNode& a = zone.nodes[i];
        for (std::size_t j = 0; j < i; ++j) {
            // Each unordered pair is visited once (j < i) and weighted by the area of node i.
            const double F = zone.factors[PackedIndex(i, j)];
            const RadiosityNode& b = zone.nodes[j];
            if (F == 0.0 || a.row < 0 || b.row < 0)
                continue;
            const double c =
                RadiationTemperatureFactor(value(a.row, 0), value(b.row, 0), zone.law) * F * a.area;
            // The off-diagonal is replaced, not added to, while both diagonals accumulate.
            SetSymmetric(sink, a.row, b.row, -c);
            sink.AddDiagonal(a.row, c);
            sink.AddDiagonal(b.row, c);
        }
    }

    if (zone.remainder == RemainderSink::None)
        return;
    double extraSum = 0;
    for (const RadiosityNode& a : zone.nodes) {
        if (a.unseen == 0.0 || a.row < 0)
            continue;
        if (zone.remainder == RemainderSink::Sky) {
            // The sky is a fixed temperature: both levels on the right-hand
            // side, as for any fixed boundary.
            const double sky = a.skyTemperature[0];
            // The sky enters only the diagonal and the right-hand side, so no matrix entry links
            // it to another row.
            const double c = RadiationTemperatureFactor(value(a.row, 0), sky, zone.law) * a.unseen * a.area;
            sink.AddDiagonal(a.row, c);
            double rhs = c * sky;
            if (zone.transient) {
                const double skyPrevious = a.skyTemperature[1];
                rhs += RadiationTemperatureFactor(value(a.row, 1), skyPrevious, zone.law) * a.unseen *
                       a.area * skyPrevious;
            }
            sink.AddRhs(a.row, rhs);
        } else {
            // Each coupling to the extra node is also summed, so that the extra row's diagonal
            // balances its off-diagonals.
            const double c = RadiationTemperatureFactor(value(a.row, 0), value(zone.extraRow, 0), zone.law) *
                             a.unseen * a.area;
            SetSymmetric(sink, zone.extraRow, a.row, -c);
            sink.AddDiagonal(a.row, c);
            extraSum += c;
        }
    }
    if (zone.remainder == RemainderSink::ExtraNode && zone.extraRow >= 0)
        sink.SetDiagonal(zone.extraRow, extraSum != 0.0 ? extraSum : 1.0);
}

void AddFaceConvection(EquationSink& sink, int airRow, const std::array<int, 4>& corners,
                       const double coefficient[2], bool transient, const NodeValue& value)
{
    for (int n : corners) {
        // Corners without a node (-1) are skipped. Boundary corners move to the air row's
        // right-hand side with the sign flipped.
        if (n >= 0)
            sink.AddLower(airRow, n, coefficient[0]);
        else if (n <= -2)
            sink.AddRhs(airRow,
                        -(coefficient[0] * value(n, 0) + (transient ? coefficient[1] * value(n, 1) : 0.0)));
    }
}

double FaceHeatFlowDensity(double emissivity, double radiosityTemperature, double faceTemperature,
                           const RadiationLaw& law, double hConvective, double airTemperature, double flux)
{
    const double e = std::min(emissivity, kMaxEmissivity);
    // h_r is taken between the radiosity and face temperatures. For e = 0.9, a linear h_r of 5.1
    // and T_r - T_f = 2, the radiative part is 0.9 * 5.1 / 0.1 * 2 = 91.8 W/m2.
    const double hr = RadiationTemperatureFactor(radiosityTemperature, faceTemperature, law);
    return e * hr / (1.0 - e) * (radiosityTemperature - faceTemperature) +
           hConvective * (airTemperature - faceTemperature) + flux;
}

} // namespace kernels
