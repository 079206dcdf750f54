// Radiation zones, their view factors and coefficients, and their terms in
// the matrix.
#include "dralo/model/radiation/CavityRadiation.h"

#include "common/core/NumberText.h"
#include "common/kernels/FiniteValues.h"
#include "common/kernels/SegmentViewFactor.h"
#include "common/kernels/SymmetricMatrix.h"
#include "common/kernels/ViewFactorZone.h"
#include "common/kernels/ZoneRadiation.h"
#include "dralo/model/calc/Assembly.h"
#include "dralo/model/calc/RunState.h"
#include "dralo/model/store/EngineHost.h"
#include "dralo/model/store/Errors.h"
#include "platform/core/FileAccess.h"

#include <algorithm>
#include <cstdio>

namespace dralo {

namespace {

// A·h of radiation between two temperatures in kelvin, per unit of area.
double RadiationFactor(double t1, double t2)
{
    // Equals σ(t1⁴ − t2⁴)/(t1 − t2) written without the division, so it stays finite when t1
    // equals t2. Example: t1 = t2 = 300 K gives σ·600·180000 = 4σ·300³ ≈ 6.12 per unit area.
    return kernels::kStefanBoltzmann * (t1 + t2) * (t1 * t1 + t2 * t2);
}

// Writes raw doubles in memory layout, zone by zone: the packed couplings, then four values per
// segment, then the environment total. Zones whose present diagonal is empty (those without
// segment nodes) write nothing.
void WriteViewFile(const CavityRadiation& r, const common::RunFolder& workFolder)
{
    // The linear coefficients, as the earlier cycles' file held them; the
    // calculation itself keeps its own copy in memory.
    const std::optional<std::string> path = workFolder.PathOf(kViewFileName);
    // No path for the file in the work folder means nothing is written and no error is raised.
    if (!path)
        return;
    platform::ReplacingFile file(*path);
    if (!file.IsOpen()) {
        return;
    }
    // Writes the bytes of n consecutive doubles as they lie in memory.
    const auto put = [&file](const double* v, std::size_t n) {
        file.Write(std::string_view(reinterpret_cast<const char*>(v), n * sizeof(double)));
    };
    for (const ZoneCoefficients& z : r.present) {
        if (z.diagonal.empty()) {
            continue;
        }
        if (!z.couplings.empty()) { // a zone of one segment has no pairs (and no array to write from)
            put(z.couplings.data(), z.couplings.size());
        }
        for (std::size_t k = 0; k < z.diagonal.size(); ++k) {
            // The per-segment order is diagonal, half emission, environment, environment
            // right-hand side.
            const double v[4] = {z.diagonal[k], z.halfEmission[k], z.environment[k], z.environmentRhs[k]};
            put(v, 4);
        }
        put(&z.environmentTotal, 1);
    }
    // Commit is reached only after every zone has been written.
    file.Commit();
}

// Every present coefficient within the float range of the model's values.
bool CoefficientsFinite(const CavityRadiation& r)
{
    const auto finite = [](const std::vector<double>& values) { return kernels::AllFiniteAsFloat(values); };
    // Stops at the first zone with a value outside the float range.
    return std::all_of(r.present.begin(), r.present.end(), [&](const ZoneCoefficients& z) {
        return finite(z.couplings) && finite(z.diagonal) && finite(z.halfEmission) && finite(z.environment) &&
               finite(z.environmentRhs) && common::FiniteAsFloat(z.environmentTotal);
    });
}

} // namespace

// A BC_FRE_S zone has only its air node, at firstEquation; other zones place it after one node per
// segment.
std::int32_t RadiationZone::AirNode() const
{
    return type == BC_FRE_S ? firstEquation : firstEquation + static_cast<std::int32_t>(segments.size());
}

std::int32_t RadiationZone::EnvironmentNode() const
{
    // In a BC_FREE zone the air node comes first, so the environment node moves one further.
    // Example: 3 segments from equation 10 gives air 13 and environment 14.
    return firstEquation + static_cast<std::int32_t>(segments.size()) + (type == BC_FREE ? 1 : 0);
}

std::int32_t RadiationZone::NodeCount() const
{
    // A BC_FRE_S zone needs one unknown however many segments it has.
    if (type == BC_FRE_S) {
        return 1;
    }
    return static_cast<std::int32_t>(segments.size()) + (HasAirNode() ? 1 : 0) + (HasEnvironmentNode() ? 1 : 0);
}

// Takes temperatures in degrees and adds the offset first. Example: 20 °C on both sides gives
// about 4σ·293.15³ ≈ 5.71.
double BlackRadiationCoefficient(double t1, double t2)
{
    return RadiationFactor(t1 + kernels::kKelvinOffset, t2 + kernels::kKelvinOffset);
}

namespace {

// Each segment couples the air node to both of its ends with half of h·A. The air node's diagonal,
// airTotal, is minus twice the sum, so the air row sums to zero. Example: h = 10 on an area of
// 0.001 gives −0.005 per end and airTotal 0.01.
void ComputeZoneAirCouplings(const BitmapModel& m, RadiationZone& z)
{
    z.airTotal = 0;
    if (!z.HasAirNode()) {
        return;
    }
    double sum = 0;
    for (RadiationSegment& s : z.segments) {
        const ColourRecord& c = m.colours[s.boundary];
        const double h = z.type == BC_FRE_S ? c.hglo : c.hcon;
        s.airCoupling = -(h * s.length * m.pixs / 16.0 * 0.5);
        sum += s.airCoupling;
    }
    // Keeps the total +0 rather than −0 when no segment couples.
    z.airTotal = sum == 0 ? 0.0 : -2.0 * sum;
}

} // namespace

void ComputeViewFactors(const BitmapModel& m, const Mesh& mesh, CavityRadiation& r, std::int64_t& equations,
                        const common::RunFolder& workFolder, EngineHost& host, unsigned threads)
{
    // One zone per entry of zoneEdges; border edges with no valid zone are skipped below.
    r.zones.assign(mesh.zoneEdges.size(), RadiationZone());
    // Indexed by boundary colour and shared by all zones, so a colour's qcon goes only to the
    // first zone that meets it.
    std::vector<bool> counted(256, false);
    for (const BorderEdge& e : mesh.borders) {
        if (e.zone < 0 || U(e.zone) >= r.zones.size()) {
            continue;
        }
        RadiationZone& z = r.zones[U(e.zone)];
        const ColourRecord& c = m.colours[e.boundary];
        // Each edge overwrites the type, so the zone takes the type of its last edge's boundary
        // colour.
        z.type = c.type;
        if (!counted[e.boundary] && (c.type == BC_FREE || c.type == BC_FRE_S)) {
            z.convectiveInput += c.qcon;
        }
        counted[e.boundary] = true;
        RadiationSegment s;
        s.start = e.start;
        s.end = e.end;
        s.material = e.material;
        s.boundary = e.boundary;
        // The length is in 1/16 pixel; areas below multiply it by pixel.
        s.length = SegmentLength(mesh.points[U(e.start)], mesh.points[U(e.end)]);
        z.segments.push_back(s);
    }
    // A zone's segments couple pair by pair: held against the memory left
    // before any zone's couplings are made.
    kernels::RequirePackedMatrices(r.zones, [](const RadiationZone& z) {
        // BC_FRE_S zones get no view factors, so their pairs need no memory.
        return z.type == BC_FRE_S ? std::size_t{0} : z.segments.size();
    });
    EscPoll poll(host, 2000);
    const double pixel = m.pixs / 16.0; // metres per 1/16 pixel
    // View factors of the zones done so far, and the count last shown: the
    // read-out moves every 10000 pairs and shows the total at the end.
    long long earlierZones = 0;
    long long shown = 0;
    for (RadiationZone& z : r.zones) {
        // Zones take consecutive blocks of equations after the ones counted so far; equations
        // comes back advanced past all of them.
        z.firstEquation = static_cast<std::int32_t>(equations);
        equations += z.NodeCount();
        // Only the air couplings are computed here; the emissivity of 1 is what is recorded for
        // these segments.
        if (z.type == BC_FRE_S) {
            for (RadiationSegment& s : z.segments) {
                s.emissivity = 1.0f;
            }
            ComputeZoneAirCouplings(m, z);
            continue;
        }
        std::vector<kernels::ViewSegment> segments;
        std::vector<double> lengths;
        for (RadiationSegment& s : z.segments) {
            poll.Step();
            const ColourRecord& boundary = m.colours[s.boundary];
            // A TRANSMAT boundary of the same colour as the material emits nothing, so its
            // emissivity is 0.
            const bool transparent = boundary.type == TRANSMAT && s.boundary == s.material;
            // The cap keeps 1 − e above zero in the surface resistance.
            s.emissivity = transparent ? 0.0f : std::min(m.colours[s.material].epsi, 0.9999f);
            const double e = s.emissivity;
            // The surface resistance (1 - e) / (e A) between the
            // segment's node and its two ends, half to each.
            const double surface = s.length * pixel / (1.0 - e);
            // Example: e = 0.9 on an area of 0.001 gives surface 0.01 and halfEmission 0.0045.
            s.halfEmission = e * surface / 2.0;
            const MeshVertex& a = mesh.points[U(s.start)];
            const MeshVertex& b = mesh.points[U(s.end)];
            segments.push_back({double(a.x), double(a.y), double(b.x), double(b.y)});
            lengths.push_back(s.length);
        }
        // One packed lower-triangle entry per pair of segments.
        z.couplings.assign(kernels::PackedSize(segments.size()), 0.0);
        kernels::SegmentViewFactorSettings settings;
        settings.rays = m.calc.rays;
        settings.vwfc = m.calc.vwfc;
        kernels::PairLoopOptions options;
        options.threads = threads;
        // The pair loop reports every 2000 pairs.
        options.poll = [&](std::size_t done) {
            CheckEscAbort(host);
            const long long count = earlierZones + static_cast<long long>(done);
            // The count is shown only when it crosses a multiple of 10000. Example: shown 19500
            // and count 20100 give 1 and 2, so 20100 is shown.
            if (count / 10000 != shown / 10000) {
                shown = count;
                host.ShowViewFactorCount(count);
            }
        };
        kernels::ComputeSegmentZoneViewFactors(segments, settings, z.couplings, options);
        // The running count is in packed entries, not in segments.
        earlierZones += static_cast<long long>(z.couplings.size());
        kernels::NormaliseViewFactorRows(z.couplings, lengths, [&] { poll.Step(); });
        for (std::size_t i = 0; i < z.segments.size(); ++i) {
            RadiationSegment& s = z.segments[i];
            const double f = kernels::ViewFactorRowSum(z.couplings, lengths, i);
            const double area = s.length * pixel;
            // A row sum under 0.9999 means part of the segment's view leaves the cavity. Example:
            // f = 0.8 on an area of 0.001 gives environment −0.0002.
            if (f < 0.9999) {
                if (z.type == BC_FREE || z.type == TRANSMAT || z.type == BC_SKY) {
                    s.environment = (f - 1.0) * area;
                }
                if (z.type == BC_SKY) {
                    // A BC_SKY zone's unseen share sees the colour's fixed trad, which goes to the
                    // right-hand side instead of an environment node.
                    s.environmentRhs = -(s.environment * m.colours[s.boundary].trad);
                }
            }
        }
        // Couplings become negative off-diagonal terms, scaled from 1/16 pixel to metres like the
        // areas.
        for (double& v : z.couplings) {
            v *= -pixel;
        }
        std::vector<double> rowSums(z.segments.size(), 0.0);
        // Visits each pair once in the lower triangle and credits both rows with its count and
        // value.
        for (std::size_t i = 1; i < z.segments.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const double v = z.couplings[kernels::PackedIndex(i, j)];
                if (v != 0) {
                    ++z.segments[i].couplings;
                    ++z.segments[j].couplings;
                    rowSums[i] += v;
                    rowSums[j] += v;
                }
            }
        }
        // A node's diagonal is what its couplings take, no more: the
        // segments it sees, its surface and the unseen share where the zone
        // sends it. An unseen share that goes nowhere (a view-factor sum of
        // 0.9999 or more, or any in a BC_NOSKY zone) couples the node to no
        // temperature.
        for (std::size_t i = 0; i < z.segments.size(); ++i) {
            RadiationSegment& s = z.segments[i];
            // The three terms are all non-negative, since the row sums and environment are
            // negative. Example: −0.0008, 0.0045 and −0.0002 give 0.0008 + 0.009 + 0.0002 = 0.01.
            s.diagonal = -rowSums[i] + 2.0 * s.halfEmission - s.environment;
        }
        ComputeZoneAirCouplings(m, z);
    }
    host.ShowViewFactorCount(earlierZones);
    r.present.assign(r.zones.size(), ZoneCoefficients());
    std::vector<double> none;
    // An empty temperature vector makes the update take the linear path.
    UpdateViewFactors(m, mesh, r, none);
    if (!CoefficientsFinite(r))
        throw EngineError::NotFinite(ErrorCode::NotFiniteRadiation, 0);
    // The file is written only when linr is 0.
    if (m.calc.linr == 0) {
        WriteViewFile(r, workFolder);
    }
}

// Rebuilds the present coefficients from the geometric ones kept on the zone: either scaled by the
// constant hrbl or by the radiation factor at the given temperatures. Calling it again never
// compounds an earlier scaling.
void UpdateViewFactors(const BitmapModel& m, const Mesh& mesh, CavityRadiation& r,
                       const std::vector<double>& temperature)
{
    // Without temperatures (before the first solution) the linear values.
    const bool linear = m.calc.linr != 0 || temperature.empty();
    const double hrbl = m.calc.hrbl;
    // Indexes temperature by node or vertex number. It is used only on the non-linear path, where
    // the vector covers every node.
    auto kelvin = [&](std::int32_t n) { return temperature[U(n)] + kernels::kKelvinOffset; };
    for (std::size_t zi = 0; zi < r.zones.size(); ++zi) {
        RadiationZone& z = r.zones[zi];
        ZoneCoefficients& c = r.present[zi];
        // The air couplings depend only on the colours' h values, so they come out the same on
        // every call.
        ComputeZoneAirCouplings(m, z);
        // Zones without segment nodes keep the empty coefficients they were given.
        if (!z.HasSegmentNodes()) {
            continue;
        }
        const std::size_t n = z.segments.size();
        // Copied afresh from the geometric couplings so that scaling never accumulates.
        c.couplings = z.couplings;
        c.diagonal.assign(n, 0.0);
        c.halfEmission.assign(n, 0.0);
        c.environment.assign(n, 0.0);
        c.environmentRhs.assign(n, 0.0);
        if (linear) {
            for (double& v : c.couplings) {
                v *= hrbl;
            }
            for (std::size_t k = 0; k < n; ++k) {
                const RadiationSegment& s = z.segments[k];
                c.diagonal[k] = s.diagonal * hrbl;
                c.halfEmission[k] = s.halfEmission * hrbl;
                c.environment[k] = s.environment * hrbl;
                c.environmentRhs[k] = s.environmentRhs * hrbl;
            }
            double environmentSum = 0;
            for (double v : c.environment) {
                environmentSum += v;
            }
            // An environment node that nothing couples stays without a
            // diagonal: the assembly's unknowns that nothing couples take a
            // unit one.
            c.environmentTotal = z.HasEnvironmentNode() ? -environmentSum : 0.0;
            continue;
        }
        for (std::size_t i = 1; i < n; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                double& v = c.couplings[kernels::PackedIndex(i, j)];
                if (v != 0) {
                    // Each pair is linearised at the temperatures of its two segment nodes.
                    v *= RadiationFactor(kelvin(z.SegmentNode(i)), kelvin(z.SegmentNode(j)));
                }
            }
        }
        const double environmentT =
            z.HasEnvironmentNode() ? kelvin(z.EnvironmentNode()) : 0.0;
        double environmentSum = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const RadiationSegment& s = z.segments[k];
            const double tk = kelvin(z.SegmentNode(k));
            // The surface temperature is the mean of the segment's two end vertices.
            const double surface = (kelvin(s.start) + kelvin(s.end)) / 2.0;
            c.halfEmission[k] = s.halfEmission * RadiationFactor(surface, tk);
            // BC_SKY segments see their boundary colour's trad; other zones see the environment
            // node, or 0 K when there is none.
            const double te = z.type == BC_SKY ? m.colours[s.boundary].trad + kernels::kKelvinOffset : environmentT;
            const double fe = RadiationFactor(te, tk);
            c.environment[k] = s.environment * fe;
            c.environmentRhs[k] = s.environmentRhs * fe;
            environmentSum += c.environment[k];
        }
        // The diagonal is summed again from the scaled couplings, as in the geometric case. The
        // packed index needs the larger index first.
        for (std::size_t k = 0; k < n; ++k) {
            double sum = 0;
            for (std::size_t j = 0; j < n; ++j) {
                if (j != k) {
                    sum += c.couplings[kernels::PackedIndex(std::max(j, k), std::min(j, k))];
                }
            }
            c.diagonal[k] = -sum + 2.0 * c.halfEmission[k] - c.environment[k];
        }
        c.environmentTotal = z.HasEnvironmentNode() ? -environmentSum : 0.0;
    }
    (void)mesh;
}

// Reports every pair of unknowns that AssembleRadiation can couple, following the same tests. A
// pair can be reported more than once, as with the air node and a vertex shared by two segments.
void LinkRadiationNodes(const CavityRadiation& r, const std::function<void(std::int32_t, std::int32_t)>& link)
{
    for (const RadiationZone& z : r.zones) {
        const std::size_t n = z.segments.size();
        for (std::size_t k = 0; k < n; ++k) {
            const RadiationSegment& s = z.segments[k];
            if (z.HasAirNode()) {
                link(z.AirNode(), s.start);
                link(z.AirNode(), s.end);
            }
            if (!z.HasSegmentNodes()) {
                continue;
            }
            const std::int32_t node = z.SegmentNode(k);
            if (s.halfEmission != 0) {
                link(node, s.start);
                link(node, s.end);
            }
            // Each pair of segment nodes is reported once, from the later segment.
            for (std::size_t j = 0; j < k; ++j) {
                if (z.couplings[kernels::PackedIndex(k, j)] != 0) {
                    link(node, z.SegmentNode(j));
                }
            }
            if (z.HasEnvironmentNode() && s.environment != 0) {
                link(z.EnvironmentNode(), node);
            }
        }
    }
}

void AssembleRadiation(const BitmapModel& m, const CavityRadiation& r, const std::vector<std::uint8_t>& nodeKind,
                       const std::vector<float>& fixedTemperature, kernels::SymmetricMatrix& a, std::vector<double>& b)
{
    auto& diag = a.Diagonal();
    auto fixed = [&](std::int32_t n) { return nodeKind[U(n)] == kNodeFixed; };
    // Adds the coupling v between node i and node j (one of them may be fixed).
    auto couple = [&](std::int32_t i, std::int32_t j, double v) {
        // Two fixed temperatures add nothing to the system.
        if (fixed(i) && fixed(j)) {
            return;
        }
        if (fixed(j)) {
            // A coupling to a fixed node moves to the free node's right-hand side.
            b[U(i)] -= v * fixedTemperature[U(j)];
        } else if (fixed(i)) {
            b[U(j)] -= v * fixedTemperature[U(i)];
        } else {
            // Only the lower triangle is stored, so the larger index is the row.
            a.Element(std::max(i, j), std::min(i, j)) += v;
        }
    };
    for (std::size_t zi = 0; zi < r.zones.size(); ++zi) {
        const RadiationZone& z = r.zones[zi];
        const ZoneCoefficients& c = r.present[zi];
        if (z.HasAirNode()) {
            const std::int32_t air = z.AirNode();
            diag[U(air)] += z.airTotal;
            // The zone's convective input enters the air node's right-hand side.
            b[U(air)] += z.convectiveInput;
            for (const RadiationSegment& s : z.segments) {
                couple(air, s.start, s.airCoupling);
                couple(air, s.end, s.airCoupling);
            }
        }
        // A zone none of whose segments emits exchanges no heat with the
        // section: its radiosities take no part in the balance, and their
        // rows stay empty (solved as the unknowns that nothing couples).
        if (!z.HasSegmentNodes() ||
            std::all_of(c.halfEmission.begin(), c.halfEmission.end(), [](double l) { return l == 0; })) {
            // Also skips zones that have segment nodes but no emission at all.
            continue;
        }
        for (std::size_t k = 0; k < z.segments.size(); ++k) {
            const RadiationSegment& s = z.segments[k];
            const std::int32_t node = z.SegmentNode(k);
            diag[U(node)] += c.diagonal[k];
            if (z.type == BC_SKY) {
                b[U(node)] += c.environmentRhs[k];
            }
            const double l = c.halfEmission[k];
            if (l != 0) {
                // A lumped end takes the whole l on its diagonal. Otherwise each end takes 0.75·l
                // plus 0.25·l to the other end, so its row still sums to zero: 0.75·l + 0.25·l −
                // l.
                const bool lumped = !BorderSideConducts(m, s.material, s.boundary);
                const std::int32_t ends[2] = {s.start, s.end};
                for (int e = 0; e < 2; ++e) {
                    if (!fixed(ends[e])) {
                        diag[U(ends[e])] += lumped ? l : 0.75 * l;
                    }
                }
                // The mutual term enters both ends' rows: once in the
                // stored element, or once per free end on the right.
                if (lumped) {
                    // nothing between the ends
                } else if (fixed(s.start) != fixed(s.end)) {
                    const std::int32_t freeEnd = fixed(s.start) ? s.end : s.start;
                    const std::int32_t fixedEnd = fixed(s.start) ? s.start : s.end;
                    // The fixed end's share of the mutual term goes to the free end's right-hand
                    // side.
                    b[U(freeEnd)] -= 0.25 * l * fixedTemperature[U(fixedEnd)];
                } else if (!fixed(s.start)) {
                    a.Element(std::max(s.start, s.end), std::min(s.start, s.end)) += 0.25 * l;
                }
                // Both ends couple to the segment node with −l, matching the l added to their
                // diagonals.
                couple(node, s.start, -l);
                couple(node, s.end, -l);
            }
            for (std::size_t j = 0; j < k; ++j) {
                const double v = c.couplings[kernels::PackedIndex(k, j)];
                if (v != 0) {
                    // Each pair of segments is added once, from the later segment's row.
                    a.Element(node, z.SegmentNode(j)) += v;
                }
            }
        }
        if (z.HasEnvironmentNode()) {
            const std::int32_t env = z.EnvironmentNode();
            // The environment row's diagonal is minus the sum of its negative couplings, so the
            // row sums to zero.
            diag[U(env)] += c.environmentTotal;
            for (std::size_t k = 0; k < z.segments.size(); ++k) {
                if (c.environment[k] != 0) {
                    a.Element(env, z.SegmentNode(k)) += c.environment[k];
                }
            }
        }
    }
}

} // namespace dralo
