// The check of each cycle's system before it is solved.
#include "dralo/model/calc/SystemCheck.h"

#include "common/kernels/SystemGroups.h"
#include "dralo/model/store/ColourQueries.h"
#include "dralo/model/store/Errors.h"

#include <algorithm>

namespace dralo {

int ColourOfEquation(const BitmapModel& m, const RunState& run, kernels::Index row)
{
    const Mesh& mesh = run.mesh;
    // Mesh points come first. Each call scans every triangle, then every border edge, so its cost
    // grows with the mesh.
    if (row >= 0 && row < kernels::Index(mesh.points.size())) {
        // A triangle at the point, one whose colour conducts first; else a
        // border edge's material.
        int any = -1;
        for (const MeshTriangle& t : mesh.triangles) {
            if (t.v[0] != row && t.v[1] != row && t.v[2] != row)
                continue;
            // The first conducting triangle (lamb > 0) wins at once; otherwise the first triangle
            // found at the point names the colour.
            if (m.colours[t.colour].lamb > 0)
                return t.colour;
            if (any < 0)
                any = t.colour;
        }
        if (any >= 0)
            return any;
        // A point on no triangle takes the material of the first border edge ending at it.
        for (const BorderEdge& e : mesh.borders)
            if (e.start == row || e.end == row)
                return e.material;
        return -1;
    }
    // A radiation zone's node: its segment's colour, or for the air and
    // environment nodes the zone's first.
    for (const RadiationZone& z : run.radiation.zones) {
        // Each zone owns rows firstEquation to firstEquation + NodeCount() - 1. Zones without
        // segments cannot name a colour and are passed over.
        if (row < z.firstEquation || row >= z.firstEquation + z.NodeCount() || z.segments.empty())
            continue;
        const kernels::Index k = row - z.firstEquation;
        // With segment nodes, the first segments.size() rows of the zone are the segments' own;
        // any later row (air, environment) takes the first segment's colour.
        if (z.HasSegmentNodes() && k < kernels::Index(z.segments.size()))
            return z.segments[std::size_t(k)].boundary;
        return z.segments.front().boundary;
    }
    return -1;
}

double KnownTemperatureMean(const BitmapModel& m)
{
    double sum = 0;
    int count = 0;
    const auto add = [&](double t) {
        sum += t;
        ++count;
    };
    for (const ColourRecord& c : m.colours) {
        if (!c.present || IsAdiabaticBoundary(c))
            continue;
        if (c.type == BC_SIMPL) {
            add(c.temp);
        } else if (c.type == BC_SKY) {
            add(c.tair);
            add(c.trad);
        } else if (c.type == BC_NOSKY) {
            add(c.tair);
        }
    }
    // nbor is clamped to 0..kBorderlineBcCapacity so a bad count never indexes past the array.
    for (int k = 0; k < std::clamp(m.nbor, 0, kBorderlineBcCapacity); ++k) {
        const BorderlineBcRecord& r = m.borderlineBcs[std::size_t(k)];
        if (r.valid && r.bory == kBorderlineTemp)
            add(r.bort);
    }
    // Each BC_SKY colour counts twice, once for tair and once for trad. Example: one BC_SIMPL at
    // 20 and one BC_SKY at 0 and -10 give -10/3.
    return count > 0 ? sum / count : 0.0;
}

kernels::Index PrepareCycleSystem(const BitmapModel& m, RunState& run, bool startValues)
{
    kernels::SymmetricMatrix& a = *run.matrix;
    kernels::Index held = 0;
    if (startValues) {
        // With start values the check is never run, so no colour is looked up and nothing is
        // thrown.
        held = kernels::HoldFloatingGroups(a, run.rhs, KnownTemperatureMean(m));
    } else if (const kernels::SystemVerdict v = kernels::CheckSystem(a, run.rhs); v.Refused()) {
        const int colour = ColourOfEquation(m, run, v.row);
        // Any other refusal is reported as NoBoundary.
        if (v.fault == kernels::SystemFault::HeatWithoutWayOut)
            throw EngineError::HeatWithoutWayOut(colour);
        throw EngineError::NoBoundary(colour);
    }
    // Done after the check in both branches, so the check still sees the uncoupled rows. held
    // stays 0 without start values.
    a.FixZeroDiagonals();
    return held;
}

} // namespace dralo
