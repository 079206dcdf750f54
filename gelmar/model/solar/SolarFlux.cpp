// Solar fluxes of a time step and the node sources (see SolarFlux.h).
#include "gelmar/model/solar/SolarFlux.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/store/EngineHost.h"

#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/solar/SolarExchange.h"
#include "gelmar/model/solar/SolarFiles.h"
#include "gelmar/model/solar/SunPosition.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace gelmar {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSolarConstant = 1353.0; // W/m2

// The diffuse sky models' shape term of a face tilted by beta (radians).
double TiltTerm(double beta)
{
    const double s = std::sin(beta / 2);
    return std::sin(beta) - beta * std::cos(beta) - kPi * s * s;
}

double IsotropicShare(double beta, double b)
{
    const double c = std::cos(beta / 2);
    return c * c + 2 * b / (kPi * (3 + 2 * b)) * TiltTerm(beta);
}

// Binary search over sources, which is only correct because BuildSolarNodeList leaves them sorted
// by node with each node once; a node not in the list gives nullptr.
SolarNodeSource* FindSource(SolarState& solar, std::int32_t node)
{
    std::vector<SolarNodeSource>& s = solar.sources;
    auto it = std::lower_bound(s.begin(), s.end(), node,
                               [](const SolarNodeSource& e, std::int32_t n) { return e.node < n; });
    return it != s.end() && it->node == node ? &*it : nullptr;
}

// Power for a node that is not in the source list, including -1 from NodeIndex, is dropped without
// notice; the double sum is narrowed to float at each addition.
void AddNodePower(SolarState& solar, std::int32_t node, double power)
{
    if (SolarNodeSource* s = FindSource(solar, node))
        s->power += static_cast<float>(power);
}

// The grid point p moved to index `line` on the axis.
std::int32_t NodeOnAxis(SolarState& solar, const int (&p)[3], int axis, int line)
{
    // Works on a copy so the caller's point stays unchanged; a line outside the grid gives node
    // -1, which AddNodePower then drops.
    int q[3] = {p[0], p[1], p[2]};
    q[axis] = line;
    return solar.grid.NodeIndex(q[0], q[1], q[2]);
}

} // namespace

bool IsTransparentOrEquivalent(ModelStore& model, int colour)
{
    // The -1 that CellColour returns for a void or outside cell fails this range test, so it
    // counts as opaque and ends a transparent run in FindTransparentEnd.
    if (colour < 0 || colour >= kColourCount)
        return false;
    const ColourRecord& c = model.colours[colour];
    return c.type == EQUIMAT || (c.type == MATERIAL && c.solarTransmission > 0.0f);
}

float SolarReflectionAt(ModelStore& model, SolarState& solar, int colour, float angle)
{
    // A TRANSMAT colour reflects everything at any angle; the colour record is not read for it.
    if (solar.reflectsAll[colour])
        return 1.0f;
    const ColourRecord& c = model.colours[colour];
    if (c.reflectionFunc.IsNone() || !solar.hooks.reflectionAt)
        return c.solarReflection;
    return solar.hooks.reflectionAt(colour, angle);
}

void SetDiffuseReflection(ModelStore& model, SolarState& solar)
{
    // Every colour first gets its defaults (TRANSMAT: reflects all, transmits nothing); only
    // in-use MATERIAL and EQUIMAT colours go on to get a reflection factor, and all others keep 0
    // or the TRANSMAT 1.
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = model.colours[n];
        solar.reflectsAll[n] = c.type == TRANSMAT;
        solar.transmission[n] = c.type == TRANSMAT ? 0.0f : c.solarTransmission;
        solar.diffuseReflection[n] = c.type == TRANSMAT ? 1.0f : 0.0f;
        if (!c.inUse || (c.type != MATERIAL && c.type != EQUIMAT))
            continue;
        if (c.reflectionFunc.IsNone() || !solar.hooks.reflectionAt) {
            solar.diffuseReflection[n] = c.solarReflection;
            continue;
        }
        double sum = 0;
        // The diffuse factor is the plain mean of the reflection at ten angles whose sines are
        // 0.05, 0.15, …, 0.95: s = 0 samples about 2.87 degrees and s = 9 about 71.8 degrees.
        for (int s = 0; s < 10; ++s)
            sum += solar.hooks.reflectionAt(n, static_cast<float>(std::asin(0.05 + 0.1 * s) * kRadToDeg));
        solar.diffuseReflection[n] = static_cast<float>(sum / 10);
    }
}

float BeamNormalIrradiance(float beam, float altitude, int day)
{
    const double sinH = std::sin(altitude * kDegToRad);
    if (beam <= 0 || sinH <= 0)
        return 0.0f;
    // 0.017203 is close to 2π/365.2, so the cap follows the yearly cycle: on day 0 it is 1353 ×
    // 1.033 ≈ 1397.6 W/m2. With B = 100 at 5 degrees altitude, 100 / 0.0872 ≈ 1147 passes
    // unchanged; at 1 degree, 5730 is held at the cap.
    const double extraterrestrial = kSolarConstant * (1 + 0.033 * std::cos(0.017203 * day));
    return static_cast<float>(std::min(beam / sinH, extraterrestrial));
}

FaceIrradiance ComputeFaceIrradiance(ModelStore& model, RunState& run, EngineHost& host, SurfaceGroup& group, const FaceDirection& face, float global,
                                     float diffuse, int day)
{
    FaceIrradiance e;
    // Negative data are held at 0, and the beam is what the global exceeds the diffuse by, so
    // diffuse above global gives no beam.
    const double D = std::max(diffuse, 0.0f);
    const double B = std::max(global - static_cast<float>(D), 0.0f);
    const double Dsky = group.skyView * D;
    const double beta = face.tilt * kDegToRad;
    const double sinH = std::sin(run.sun.altitude * kDegToRad);
    const float beamNormal = BeamNormalIrradiance(static_cast<float>(B), run.sun.altitude, day);

    e.cosIncidence = ComputeIncidence(run.sun, face);
    // Reset first, so the bit stays 0 on every path where no direct light is added.
    group.shading = 0;
    // The cheap tests come first, so the ray test at the group's grid point only runs while there
    // is beam and the sun is up and visible.
    if (B > 0 && run.sun.visible && IsSunVisible(model, run.sun) &&
        !IsRayBlocked(model, run, host, GridLineCoordinate(model, 0, group.i), GridLineCoordinate(model, 1, group.j),
                      GridLineCoordinate(model, 2, group.k))) {
        e.direct = beamNormal * e.cosIncidence;
        group.shading = 1;
    }
    if (run.sun.visible && B >= 5) {
        const double reference = (1 + 0.033 * sinH * std::cos(0.017203 * day)) * kSolarConstant;
        // The share of the beam in the sky's diffuse light; data that claim
        // more beam than the sun can give are held at 1.
        const double a = std::min(B / reference, 1.0);
        // For a horizontal face, TiltTerm(0) is 0 and cos² is 1, so k = 1 and the diffuse part
        // becomes Dsky × ((1 − a) + circumsolar).
        const double k =
            TiltTerm(beta) * (0.00263 - 0.712 * a - 0.6883 * a * a) + std::cos(beta / 2) * std::cos(beta / 2);
        // a * cos(theta) / sin(h), written with the bounded beam normal.
        const double circumsolar = beamNormal / reference * e.cosIncidence;
        e.diffuse = static_cast<float>(Dsky * (k * (1 - a) + circumsolar));
    } else {
        // The isotropic path, taken at night-side or weak beam, uses a different tilt weight b for
        // a visible and a hidden sun.
        e.diffuse = static_cast<float>(Dsky * IsotropicShare(beta, run.sun.visible ? 1.68 : 5.73));
    }
    const double s = std::sin(beta / 2);
    // The ground share is sin²(β/2): 0 for a horizontal face and 0.5 for a vertical one. It
    // applies the ground reflection to the beam plus the sky-view diffuse, not to the full
    // diffuse.
    e.ground = static_cast<float>(s * s * (B + Dsky) * model.groundReflection);
    return e;
}

namespace {

// The fluxes of the step; false where the run has none (no solar colour,
// or the sun below the horizon).
bool ComputeStepFluxes(ModelStore& model, RunState& run, EngineHost& host, long long t, long long stepCounter)
{
    // Without solar colours or nodes this returns before anything is cleared, so records and
    // powers keep their last values.
    run.solar.sourcesLeftOut = false;
    if (!run.solar.solar || run.solar.sources.empty())
        return false;
    for (SunlitNodeRecord& r : run.solar.records)
        r.flux = 0;
    for (SolarNodeSource& s : run.solar.sources) {
        // Powers are rotated and zeroed before the horizon test, so a night step leaves zero power
        // with the last daylight power kept as previous. Step 0 starts previous at 0.
        s.previous = stepCounter == 0 ? 0.0f : s.power;
        s.power = 0;
    }
    UpdateSunPosition(model, run.sun, t);
    if (run.sun.altitude <= 0)
        return false;
    const auto evaluate = [&](int function) {
        // An unset hook or a function index below 0 (-1 when the model has no such function) reads
        // as 0 W/m2.
        return run.solar.hooks.evaluate && function >= 0
                   ? run.solar.hooks.evaluate(function, static_cast<double>(t))
                   : 0.0f;
    };
    const float G = evaluate(run.solar.globalFunction);
    const float D = evaluate(run.solar.diffuseFunction);
    const int day = RunDay(model, t);
    std::fill(std::begin(run.solar.directIrradiance), std::end(run.solar.directIrradiance), 0.0f);
    if (G > D) {
        const float beamNormal = BeamNormalIrradiance(G - D, run.sun.altitude, day);
        for (int o = 0; o < 6; ++o) {
            const float c = ComputeIncidence(run.sun, SetFaceDirection(run.sun, o));
            if (run.sun.visible && IsSunVisible(model, run.sun))
                run.solar.directIrradiance[o] = beamNormal * c;
        }
    }

    // These accumulators are cleared every step because this step's stages only add into them.
    for (ZoneFacePower& p : run.solar.zoneFaces)
        p.pending = p.direct = p.diffuse = p.reflected = p.exchanged = 0;
    for (TransmissionNode& tn : run.solar.transmissionNodes)
        tn.pending = 0;

    std::vector<SurfaceGroup>& groups = run.solar.groups;
    // This is carried across iterations so a run of copied groups can reuse the reflection of the
    // last group actually computed.
    float reflected = 0; // W/m2 that the last computed group reflects
    for (std::size_t n = 0; n < groups.size(); ++n) {
        if ((n + 1) % 1000 == 0)
            CheckEscAbort(host);
        SurfaceGroup& g = groups[n];
        // Groups with the same node, orientation and colour in a row share results, with no ray
        // test and no reflection lookup. This depends on such groups being adjacent in the group
        // order.
        if (n > 0 && groups[n - 1].node == g.node && groups[n - 1].orientation == g.orientation &&
            groups[n - 1].colour == g.colour) {
            g.absorbedDirect = groups[n - 1].absorbedDirect;
            g.absorbedDiffuse = groups[n - 1].absorbedDiffuse;
            g.shading = groups[n - 1].shading;
            // A copied group reflects as much as the one it copies, into its
            // own zone face.
            if (g.link >= 0)
                run.solar.zoneFaces[static_cast<std::size_t>(g.link)].reflected += reflected * g.area;
            continue;
        }
        const FaceIrradiance e = ComputeFaceIrradiance(model, run, host, g, SetFaceDirection(run.sun, g.orientation), G, D, day);
        float rho = 0;
        if (e.direct != 0) {
            // The clamp keeps acos defined when rounding pushes the cosine just outside ±1.
            // Without direct light, rho stays 0 and no angle is looked up.
            const float angle =
                static_cast<float>(std::acos(std::clamp(e.cosIncidence, -1.0f, 1.0f)) * kRadToDeg);
            rho = SolarReflectionAt(model, run.solar, g.colour, angle);
        }
        // Example: direct 500 and rho 0.3 give 350 absorbed. Diffuse plus ground of 100 with a
        // diffuse factor of 0.2 gives 80 absorbed. The group then reflects 150 + 20 = 170 W/m2,
        // times its area, into its zone face.
        g.absorbedDirect = (1 - rho) * e.direct;
        g.absorbedDiffuse = (e.diffuse + e.ground) * (1 - run.solar.diffuseReflection[g.colour]);
        reflected = rho * e.direct + run.solar.diffuseReflection[g.colour] * (e.diffuse + e.ground);
        if (g.link >= 0)
            run.solar.zoneFaces[static_cast<std::size_t>(g.link)].reflected += reflected * g.area;
    }
    // SolarNodeSources comes last, so it turns the record fluxes, as the stages before it leave
    // them, into node powers.
    AccumulateGroupFluxes(run.solar, host);
    DistributeSolarPower(model, run, host);
    SolveZoneExchange(run.solar, host);
    SolarNodeSources(model, run.solar, host);
    return true;
}

} // namespace

void ComputeSolarFluxesForStep(ModelStore& model, RunState& run, EngineHost& host, long long t, long long stepCounter,
                               bool saveFile)
{
    // The result is kept so that a later SaveSolarFluxFile knows whether this step has fluxes to
    // write.
    run.solar.stepFluxesComputed = ComputeStepFluxes(model, run, host, t, stepCounter);
    if (saveFile)
        SaveSolarFluxFile(model, run, t);
}

void SaveSolarFluxFile(ModelStore& model, RunState& run, long long t)
{
    if (!IsSaveStep(model, t))
        return;
    // The old file goes first, so a step without fluxes leaves no flux file of an earlier run
    // under its name.
    RemoveSolarFluxFile(model, run, t);
    if (run.solar.stepFluxesComputed)
        WriteSolarFluxFile(model, run, t);
}

void AccumulateGroupFluxes(SolarState& solar, EngineHost& host)
{
    std::vector<SunlitNodeRecord>& records = solar.records;
    auto keyOf = [](const auto& x) { return std::tuple(x.node, x.orientation, x.corner); };
    long counter = 0;
    for (const SurfaceGroup& g : solar.groups) {
        // Groups that absorb nothing are skipped and do not count toward the Esc poll.
        if (g.absorbedDirect == 0 && g.absorbedDiffuse == 0)
            continue;
        if (++counter % 1000 == 0)
            CheckEscAbort(host);
        // partition_point needs records sorted by (node, orientation, corner). A group whose key
        // has no record is dropped. Several groups with one key add up in the same record.
        auto r = std::partition_point(records.begin(), records.end(),
                                      [&](const SunlitNodeRecord& x) { return keyOf(x) < keyOf(g); });
        if (r != records.end() && keyOf(*r) == keyOf(g))
            r->flux += (1 - solar.transmission[r->colour]) * (g.absorbedDirect + g.absorbedDiffuse);
    }
}

std::array<int, 3> FindTransparentEnd(ModelStore& model, SolarState& solar, int i, int j, int k, int orientation, int corner)
{
    int cell[3] = {i, j, k};
    for (int a = 0; a < 3; ++a) {
        // A clear corner bit means the solid cell lies on the negative side, so the cell index is
        // one below the grid point on that axis.
        if (!(corner >> a & 1))
            --cell[a];
    }
    const int axis = orientation / 2;
    const int step = orientation % 2 == 0 ? 1 : -1;
    for (;;) {
        // The record's own cell is not tested; stepping starts at the next cell, positive for an
        // even orientation and negative for an odd one.
        cell[axis] += step;
        if (cell[axis] < 0 || cell[axis] >= model.axes[axis].n)
            break;
        if (!IsTransparentOrEquivalent(model, solar.grid.CellColour(cell[0], cell[1], cell[2])))
            break;
    }
    std::array<int, 3> end = {cell[0], cell[1], cell[2]};
    // Example: point 4 with the x bit set starts at cell 4. Stepping +1, cell 5 is transparent and
    // cell 6 is not, so the end is point 6, spanning cells 4 and 5.
    for (int a = 0; a < 3; ++a) {
        if (!(corner >> a & 1))
            ++end[a];
    }
    return end;
}

void SolarNodeSources(ModelStore& model, SolarState& solar, EngineHost& host)
{
    long counter = 0;
    for (const SunlitNodeRecord& r : solar.records) {
        if (r.flux == 0)
            continue;
        if (++counter % 10000 == 0)
            CheckEscAbort(host);
        // Powers are only added here, so this relies on ComputeStepFluxes having zeroed them for
        // the step.
        const double power = static_cast<double>(r.area) * r.flux;
        if (!IsTransparentOrEquivalent(model, r.colour)) {
            AddNodePower(solar, r.node, power);
            continue;
        }
        const int axis = r.orientation / 2;
        const int p[3] = {r.i, r.j, r.k};
        const std::array<int, 3> far = FindTransparentEnd(model, solar, r.i, r.j, r.k, r.orientation, r.corner);
        const int lo = std::min(p[axis], far[axis]), hi = std::max(p[axis], far[axis]);
        const double depth = GridLineCoordinate(model, axis, hi) - GridLineCoordinate(model, axis, lo);
        // A zero or NaN depth puts all the power on the record's node.
        if (!(depth > 0)) {
            AddNodePower(solar, r.node, power);
            continue;
        }
        for (int line = lo; line < hi; ++line) {
            // Each cell's share of the power, in proportion to its width, is split in half between
            // its two end nodes. Example: power 60 over widths 0.1 and 0.2 (depth 0.3) gives 10 +
            // 10 and 20 + 20, 60 in all.
            const double share =
                model.axes[axis].widths[static_cast<std::size_t>(line)] * power / (2 * depth);
            AddNodePower(solar, NodeOnAxis(solar, p, axis, line), share);
            AddNodePower(solar, NodeOnAxis(solar, p, axis, line + 1), share);
        }
    }
}

void BuildSolarNodeList(ModelStore& model, SolarState& solar, EngineHost& host)
{
    std::vector<std::int32_t> nodes;
    long counter = 0;
    for (const SunlitNodeRecord& r : solar.records) {
        if (++counter % 1000 == 0)
            CheckEscAbort(host);
        // This collects the record's node and, for a transparent colour, every further grid point
        // up to the far end, the same points that SolarNodeSources spreads power over.
        nodes.push_back(r.node);
        if (!IsTransparentOrEquivalent(model, r.colour))
            continue;
        const int axis = r.orientation / 2;
        const int p[3] = {r.i, r.j, r.k};
        const std::array<int, 3> far = FindTransparentEnd(model, solar, r.i, r.j, r.k, r.orientation, r.corner);
        const int step = far[axis] > p[axis] ? 1 : -1;
        for (int line = p[axis]; line != far[axis];) {
            line += step;
            nodes.push_back(NodeOnAxis(solar, p, axis, line));
        }
    }
    // Sorting and removing duplicates gives the order FindSource's binary search needs.
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    solar.sources.clear();
    for (const std::int32_t n : nodes) {
        // This drops the -1 of points without a node; a gridNodes of 0 or less sets no upper
        // bound.
        if (n >= 0 && (solar.grid.gridNodes <= 0 || n < solar.grid.gridNodes))
            solar.sources.push_back({n, 0.0f, 0.0f});
    }
}

std::span<const SolarNodeSource> SolarNodeSourceList(SolarState& solar)
{
    // The span views the vector's storage, so it no longer holds once the list is rebuilt or
    // freed.
    return solar.sources;
}

float SolarNodePower(SolarState& solar, std::int32_t node)
{
    const SolarNodeSource* s = FindSource(solar, node);
    return s ? s->power : 0.0f;
}

} // namespace gelmar
