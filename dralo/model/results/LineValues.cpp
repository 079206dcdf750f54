// Line U values at the result temperatures, psi, Ueq, Uf and the
// temperature factor.
#include "dralo/model/results/LineValues.h"

#include "common/kernels/ZoneRadiation.h"
#include "dralo/model/lines/Distances.h"
#include "dralo/model/lines/LineWalk.h"
#include "dralo/model/store/ColourQueries.h"

#include <cmath>
#include <vector>

namespace dralo {

namespace {

// Colours counted as solid layers: each adds its thickness over `lamb` to the resistance along the
// line.
bool IsConducting(int type)
{
    return type == MATERIAL || type == EQUIMAT;
}

// Boundaries that carry a single surface coefficient `hglo`, as opposed to free and sky
// boundaries.
bool IsSurfaceBoundary(int type)
{
    return type == BC_SIMPL || type == BC_FRE_S;
}

// Radiative coefficient between two grey surfaces, temperatures in kelvin:
// sigma (T1^4 - T2^4) / (T1 - T2) in its factored form, which stays finite
// when the two temperatures are equal.
double RadiativeCoefficient(double t1, double t2, double e1, double e2)
{
    // With both surfaces at 293.15 K and both emissivities 0.9, the result is about 4.67.
    return std::abs(kernels::kStefanBoltzmann * (t1 * t1 + t2 * t2) * (t1 + t2) / (1.0 / e1 + 1.0 / e2 - 1.0));
}

// Surface towards a sky of radiant temperature tr (kelvin), factored alike.
double SkyCoefficient(double e, double t, double tr)
{
    return std::abs(e * kernels::kStefanBoltzmann * (t * t + tr * tr) * (t + tr));
}

std::optional<double> PointTemperature(const MeshResults& r, std::int32_t x, std::int32_t y)
{
    // This is a linear search for an exact match in 1/16-pixel units; with no mesh point at that
    // corner the result is none.
    for (const ResultPoint& p : r.points) {
        if (p.x == x && p.y == y) {
            return p.temperature;
        }
    }
    return std::nullopt;
}

} // namespace

namespace {

// The temperature where the segment a-b (1/16 pixel) crosses a contour edge
// of the results, taking the crossing nearest to (px, py).
std::optional<double> CrossingTemperature(const MeshResults& r, double ax, double ay, double bx, double by,
                                          double px, double py)
{
    // The start value lies above any squared distance in the mesh, so the first crossing found is
    // always taken.
    double best = 1e29;
    std::optional<double> value;
    for (const ResultTriangle& t : r.triangles) {
        for (int c = 0; c < 3; ++c) {
            // Only sides flagged in `contour` are tried: bit c marks the side from corner c to
            // corner c+1.
            if (!(t.contour & (1 << c))) {
                continue;
            }
            const ResultPoint& p = r.points[static_cast<std::size_t>(t.v[static_cast<std::size_t>(c)])];
            const ResultPoint& q = r.points[static_cast<std::size_t>(t.v[static_cast<std::size_t>((c + 1) % 3)])];
            const double ex = q.x - p.x, ey = q.y - p.y;
            const double dx = bx - ax, dy = by - ay;
            const double den = dx * ey - dy * ex;
            // A zero cross product means the side is parallel to the segment; it is skipped, so a
            // segment lying along an edge yields no crossing from that edge.
            if (den == 0) {
                continue;
            }
            // a + s d = p + u e
            const double s = ((p.x - ax) * ey - (p.y - ay) * ex) / den;
            const double u = ((p.x - ax) * dy - (p.y - ay) * dx) / den;
            // s runs along the segment and u along the side; both must lie in 0..1 for the two to
            // actually meet.
            if (s < 0 || s > 1 || u < 0 || u > 1) {
                continue;
            }
            const double cx = ax + s * dx, cy = ay + s * dy;
            const double d2 = (cx - px) * (cx - px) + (cy - py) * (cy - py);
            if (d2 < best) {
                best = d2;
                // The value is interpolated along the side by u: with u = 0.25 between 10 °C and
                // 20 °C it gives 12.5 °C.
                value = p.temperature + u * (q.temperature - p.temperature);
            }
        }
    }
    return value;
}

// A temperature the walk needs is missing from the results.
struct MissingTemperature {};

float UserUValue(const BitmapModel& m, int k)
{
    switch (k) {
    case 0:
        return m.report.ulfc;
    case 1:
        return m.report.urfc;
    case 2:
        return m.report.utfc;
    case 3:
        return m.report.ubfc;
    default:
        // k 0..3 are the four borders; k from 4 up indexes `distances` at k - 4. With `ndis` 3, k
        // = 5 reads distances[1] and k = 7 gives 0, meaning no user value.
        return k - 4 < m.ndis && k >= 4 ? m.distances[static_cast<std::size_t>(k - 4)].diuc : 0.0f;
    }
}

} // namespace

std::optional<double> ResultTemperatureOnLine(const BitmapModel& m, const MeshResults& r, int k, std::int32_t x,
                                              std::int32_t y)
{
    if (k < 4) {
        // Mesh points sit at pixel corners in 1/16 units. For pixel (2, 3), k = 1 looks up (48,
        // 48).
        return PointTemperature(r, 16 * x + (k == 1 ? 16 : 0), 16 * y + (k == 3 ? 16 : 0));
    }
    std::int32_t x1, y1, x2, y2;
    if (!GetLineEnds(m, k, x1, y1, x2, y2)) {
        return std::nullopt;
    }
    // The +8 puts the segment ends and the reference point at pixel centres: pixel (2, 3) becomes
    // (40, 56).
    return CrossingTemperature(r, 16.0 * x1 + 8, 16.0 * y1 + 8, 16.0 * x2 + 8, 16.0 * y2 + 8, 16.0 * x + 8,
                               16.0 * y + 8);
}

std::optional<double> ComputeSideUValue(const BitmapModel& m, const MeshResults& r, int k)
{
    const float user = UserUValue(m, k);
    // A positive user value is returned without touching the results; zero or below means the
    // value is computed.
    if (user > 0) {
        return user;
    }
    if (!IsLineUValueComputable(m, k)) {
        return std::nullopt;
    }
    const std::vector<LineRun> runs = LineRuns(m, k);
    // With `linr` set, a cavity's radiation uses `hrbl` scaled by the emissivity term instead of
    // the result temperatures.
    const bool linear = m.calc.linr != 0;
    double resistance = 0.0;
    std::int32_t startX = runs.front().x, startY = runs.front().y;
    double t1 = 0, e1 = 0.9; // where a cavity began
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        const ColourRecord& p = m.colours[static_cast<std::size_t>(runs[i].colour)];
        const ColourRecord& q = m.colours[static_cast<std::size_t>(runs[i + 1].colour)];
        const std::int32_t x = runs[i + 1].x, y = runs[i + 1].y;
        // The length runs from the start of the current layer to this colour change; `pixs` turns
        // pixels into the model's length unit.
        const double d = std::hypot(double(x - startX), double(y - startY)) * m.pixs;
        // Kelvin at the pixel where the colour changes.
        auto here = [&]() -> double {
            const std::optional<double> t = ResultTemperatureOnLine(m, r, k, x, y);
            if (!t) {
                // Throwing here lets a missing temperature at any step end the whole U value as
                // none, through the catch below.
                throw MissingTemperature();
            }
            return *t + kernels::kKelvinOffset;
        };
        try {
            if (IsConducting(p.type)) {
                // For example, 20 length units over `lamb` 0.04 adds 5 to the resistance.
                resistance += d / p.lamb;
            } else if (p.type == TRANSMAT) {
                const double t2 = here();
                const double e2 = IsConducting(q.type) ? q.epsi : 0.9;
                const double hr = linear ? m.calc.hrbl / (1.0 / e1 + 1.0 / e2 - 1.0) : RadiativeCoefficient(t1, t2, e1, e2);
                // Across a cavity, conduction over its depth and radiation between its two faces
                // act in parallel; t1 and e1 are the face where the cavity began.
                resistance += 1.0 / (p.lamb / d + hr);
            } else if (IsSurfaceBoundary(p.type)) {
                if (IsConducting(q.type)) {
                    resistance += 1.0 / p.hglo;
                }
            } else if (p.type == BC_FREE) {
                if (IsConducting(q.type)) {
                    // A free boundary followed by a solid colour radiates from the face recorded
                    // when the boundary began (t1, e1) to the face here, plus half of `hcon`.
                    resistance += 1.0 / (RadiativeCoefficient(t1, here(), e1, q.epsi) + 0.5 * p.hcon);
                }
            } else if (p.type == BC_SKY) {
                if (IsConducting(q.type)) {
                    resistance += 1.0 / (SkyCoefficient(q.epsi, here(), p.trad + kernels::kKelvinOffset) + p.hcon);
                }
            }
            // Leaving a solid colour or cavity for a boundary adds that boundary's surface side. A
            // free boundary instead only records its start face, which is used when it ends.
            if (IsConducting(p.type) || p.type == TRANSMAT) {
                if (IsSurfaceBoundary(q.type)) {
                    resistance += 1.0 / q.hglo;
                } else if (q.type == BC_FREE) {
                    t1 = here();
                    e1 = p.epsi;
                } else if (q.type == BC_SKY) {
                    resistance += 1.0 / (SkyCoefficient(p.epsi, here(), q.trad + kernels::kKelvinOffset) + q.hcon);
                }
            }
            // Each solid colour or cavity starts a new length. Entering a cavity also records its
            // first face's temperature and emissivity.
            if (IsConducting(q.type)) {
                startX = x, startY = y;
            } else if (q.type == TRANSMAT) {
                t1 = here();
                e1 = IsConducting(p.type) ? p.epsi : 0.9;
                startX = x, startY = y;
            }
        } catch (const MissingTemperature&) {
            return std::nullopt;
        }
    }
    // A zero resistance gives 0 instead of dividing; a resistance of 5 gives 0.2.
    return resistance > 0 ? 1.0 / resistance : 0.0;
}

double SaturationVapourPressure(double t)
{
    // Three ranges in °C: below 0, 0 to 40 inclusive, and above 40. At t = 0 the middle formula
    // gives exactly 610.96.
    if (t < 0) {
        return 610.96 * std::exp(0.08236 * t - 0.00030151 * t * t + 1.3002e-6 * t * t * t);
    }
    if (t <= 40) {
        return 610.96 * std::exp(0.07263 * t - 0.00029507 * t * t + 9.2011e-7 * t * t * t);
    }
    const double f = 273.16 / (t + 273.16);
    const double x = 10.79586 * (1 - f) + 5.02808 * std::log10(f) +
                     0.000150474 * (1 - std::pow(10.0, -8.29692 * (1 / f - 1))) +
                     0.00042873 * (std::pow(10.0, 4.76955 * (1 - f)) - 1) - 2.2195983;
    return 101325 * std::pow(10.0, x);
}

namespace {

// The environment temperature of a colour; false when it has none. For psi
// and Uf a surface boundary counts with a surface coefficient, for the
// temperature factor also with a heat flux.
bool EnvironmentTemperature(const ColourRecord& c, bool withFlux, double& t)
{
    if (!c.present) {
        return false;
    }
    // A surface boundary counts only with a nonzero `hglo`, or with a nonzero `flux` when
    // `withFlux` is set. Sky boundaries always count, with `tair`.
    if (IsSurfaceBoundary(c.type) && (c.hglo != 0 || (withFlux && c.flux != 0))) {
        t = c.temp;
        return true;
    }
    if (c.type == BC_SKY || c.type == BC_NOSKY) {
        t = c.tair;
        return true;
    }
    return false;
}

// The highest and lowest environment temperature; false without any.
bool EnvironmentRange(const BitmapModel& m, bool withFlux, double& ti, double& te)
{
    bool any = false;
    for (const ColourRecord& c : m.colours) {
        double t = 0;
        if (EnvironmentTemperature(c, withFlux, t)) {
            // The first match sets both ends and later ones widen them. Without any match, ti and
            // te are left as they were.
            ti = any ? std::max(ti, t) : t;
            te = any ? std::min(te, t) : t;
            any = true;
        }
    }
    return any;
}

} // namespace

Environments FindEnvironments(const BitmapModel& m)
{
    Environments env;
    // The false result is ignored: both stay 0 and q stays 0.
    EnvironmentRange(m, false, env.ti, env.te);
    if (env.ti > env.te) {
        double atTi = 0, atTe = 0;
        for (const ColourRecord& c : m.colours) {
            double t = 0;
            if (EnvironmentTemperature(c, false, t)) {
                const double net = double(c.heatFlowIn) - double(c.heatFlowOut);
                // Colours are picked by exact equality with the extremes, so every colour at ti or
                // te adds its net flow. With +10 at ti and -10 at te, q is 10.
                atTi += t == env.ti ? net : 0.0;
                atTe += t == env.te ? net : 0.0;
            }
        }
        env.q = (atTi - atTe) / 2.0;
    }
    return env;
}

PsiValues ComputePsiValues(const BitmapModel& m, const MeshResults& r)
{
    PsiValues v;
    const ReportSettings& s = m.report;
    // Starting both at 0 makes a side not in use count as computable with U 0.
    std::optional<double> u1 = 0.0, u2 = 0.0;
    if (s.flk1) {
        u1 = ComputeSideUValue(m, r, s.sid1);
        // `dis1` and `dis2` count from 1, while the length lookup takes the index from 0.
        v.l1 = GetDistanceLength(m, s.dis1 - 1);
    }
    if (s.flk2) {
        u2 = ComputeSideUValue(m, r, s.sid2);
        v.l2 = GetDistanceLength(m, s.dis2 - 1);
    }
    v.u1 = u1.value_or(0.0);
    v.u2 = u2.value_or(0.0);
    if ((v.l1 == 0 && v.l2 == 0) || !HasTwoBoundaryTemperatures(m)) {
        return v;
    }
    v.env = FindEnvironments(m);
    // The negated comparison also stops when te equals ti, which keeps the division by dt below
    // from being by zero.
    if (!(v.env.te < v.env.ti)) {
        return v;
    }
    // A side whose U value the results cannot give would count as 0 and
    // make psi wrong: neither psi nor Ueq is given then.
    if (!u1 || !u2) {
        // When both sides fail, side 1 is named.
        v.uncomputedSide = !u1 ? 1 : 2;
        return v;
    }
    v.shown = true;
    const double dt = v.env.ti - v.env.te;
    v.psiShown = (v.u1 > 0 && v.l1 > 0) || (v.u2 > 0 && v.l2 > 0);
    // With q 20 and dt 20, q/dt is 1; with U 0.3 and length 1 on both sides, psi is 0.4 and Ueq is
    // 20 / (20 · 2) = 0.5.
    v.psi = v.env.q / dt - v.u1 * v.l1 - v.u2 * v.l2;
    v.ueq = v.env.q / (dt * (v.l1 + v.l2));
    return v;
}

FrameValues ComputeFrameValues(BitmapModel& m, const MeshResults& r)
{
    FrameValues v;
    ReportSettings& s = m.report;
    // The settings are cleared before any gate, so this happens even when no Uf results; this is
    // why the model is taken non-const.
    if (m.ndis < 2) {
        s.rufr = 0;
    }
    if (m.ndis < 3) {
        s.pan2 = 0;
    }
    if (!HasTwoBoundaryTemperatures(m)) {
        return v;
    }
    v.wf = GetDistanceLength(m, s.difr - 1);
    // Panel 1 is always evaluated; panel 2 only when both `pan1` and `pan2` are set.
    const std::optional<double> up1 = ComputeSideUValue(m, r, s.sidp);
    std::optional<double> up2 = 0.0;
    v.wp1 = GetDistanceLength(m, s.dipa - 1);
    if (s.pan1 && s.pan2) {
        up2 = ComputeSideUValue(m, r, s.sip2);
        v.wp2 = GetDistanceLength(m, s.dip2 - 1);
    }
    v.up1 = up1.value_or(0.0);
    v.up2 = up2.value_or(0.0);
    v.env = FindEnvironments(m);
    if (v.wf == 0 || v.wp1 == 0 || !(v.env.te < v.env.ti)) {
        return v;
    }
    // A panel whose U value the results cannot give would make Uf wrong.
    if (!up1 || !up2) {
        v.uncomputedPanel = !up1 ? 1 : 2;
        return v;
    }
    if (v.up1 == 0) {
        return v;
    }
    v.shown = true;
    // For example, q/dt 1, panel U 0.5 over width 1, and `wf` 0.1 give Uf 5.
    v.uf = (v.env.q / (v.env.ti - v.env.te) - v.up1 * v.wp1 - v.up2 * v.wp2) / v.wf;
    return v;
}

TemperatureFactor ComputeTemperatureFactor(const BitmapModel& m)
{
    TemperatureFactor f;
    if (!EnvironmentRange(m, true, f.ti, f.te) || !(f.ti > f.te)) {
        return f;
    }
    const ColourRecord* inner = nullptr;
    for (const ColourRecord& c : m.colours) {
        double t = 0;
        // `inner` cannot stay null: ti was taken from a colour passing the same test with the same
        // `withFlux`, so at least one colour matches ti exactly.
        if (EnvironmentTemperature(c, true, t) && t == f.ti && (!inner || c.lowestTemperature < inner->lowestTemperature)) {
            inner = &c;
        }
    }
    f.defined = true;
    f.tsiMin = inner->lowestTemperature;
    // With tsiMin 15, te 0 and ti 20, f is 0.75.
    f.f = (f.tsiMin - f.te) / (f.ti - f.te);
    f.hasH = IsSurfaceBoundary(inner->type);
    f.hi = f.hasH ? inner->hglo : 0.0;
    // When tsiMin equals ti this gives 100; a colder surface gives less.
    f.condensationRh = 100.0 * SaturationVapourPressure(f.tsiMin) / SaturationVapourPressure(f.ti);
    return f;
}

} // namespace dralo
