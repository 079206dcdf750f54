// Solar surfaces, surface groups, shading and sky view (see SolarSurfaces.h).
#include "gelmar/model/solar/SolarSurfaces.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/store/EngineHost.h"

#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/grid/ModelFaces.h"
#include "gelmar/model/solar/SolarExchange.h"
#include "gelmar/model/solar/SolarFiles.h"
#include "gelmar/model/solar/SolarFlux.h"
#include "gelmar/model/solar/SolarState.h"
#include "gelmar/model/solar/SunPosition.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace gelmar {

namespace {

// The ray test polls Esc once per this many faces.
constexpr int kFacesPerEscCheck = 500;

// Each surface group not copied from another is tested against this many random sky directions, so
// its sky-view fraction moves in steps of 1/seen, where seen is the number of directions in front
// of the face.
constexpr int kSkyDirections = 10000;

// Cell count along axis 0, 1 or 2; the grid lines of that axis run from 0 to this count.
int AxisCells(ModelStore& model, int axis)
{
    return model.axes[axis].n;
}

// The solid-surface faces of the visible faces that pass the test; the test
// gets the owner's and the neighbour's colour (-1 for none) and answers 0
// (not taken), 1 (taken) or 2 (taken, turned to the other side).
template <class Test>
std::vector<SolarFace> SelectFaces(ModelStore& model, EngineHost& host, const std::vector<kernels::BlockFacePiece>& visible, Test test)
{
    std::vector<SolarFace> out;
    long counter = 0;
    for (const kernels::BlockFacePiece& f : visible) {
        if (++counter % 1000 == 0)
            CheckEscAbort(host);
        const int own = model.blocks[f.block].colour;
        // Only a face between two colours has a neighbour block to read; every other face gets -1,
        // which lets a test tell outer faces from inner ones.
        const int across = (f.flags & kernels::kFaceBetweenColours) ? model.blocks[f.neighbour].colour : -1;
        const int taken = test(own, across);
        if (taken == 0)
            continue;
        SolarFace s;
        std::copy(f.bounds, f.bounds + 6, s.box);
        const int o = f.flags & kernels::kFaceOrientation;
        // The low bit of an orientation picks the side of the axis (orientation / 2), so XOR 1
        // flips a face to the other side of the same axis, e.g. 4 becomes 5. A test answer of 2
        // records the face as seen from the neighbour, not from the owner.
        s.orientation = static_cast<std::uint8_t>(taken == 2 ? (o ^ 1) : o);
        out.push_back(s);
    }
    // Sorting makes equal faces adjacent, so unique then keeps only one of each repeated face.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// A solid that lets any sun through (transmission not exactly 0) does not cast shade.
bool IsOpaqueSolid(ModelStore& model, int colour)
{
    return IsSolidColour(model, colour) && model.colours[colour].solarTransmission == 0.0f;
}

} // namespace

bool IsSolarColour(ModelStore& model, int c)
{
    // Out-of-range colours, including -1 for "no colour", are never solar, so callers can pass
    // neighbour colours unchecked.
    if (c < 0 || c >= kColourCount)
        return false;
    const ColourRecord& r = model.colours[c];
    return r.inUse && (r.type == BC_SIMPL || r.type == BC_SKY) && r.solar;
}

bool IsSolidColour(ModelStore& model, int c)
{
    return c >= 0 && c < kColourCount &&
           (model.colours[c].type == MATERIAL || model.colours[c].type == EQUIMAT);
}

bool HasSolarColours(ModelStore& model, SolarState& solar)
{
    // Stops at the first solar colour and leaves the flag false when none is found; callers read
    // solar.solar afterwards as well as the return value.
    solar.solar = false;
    for (int c = 0; c < kColourCount && !solar.solar; ++c)
        solar.solar = IsSolarColour(model, c);
    return solar.solar;
}

void CheckSolarContacts(ModelStore& model, SolarState& solar)
{
    if (!solar.solar)
        return;
    const SolarGrid& grid = solar.grid;
    // The six face neighbours of a cell, one step down and up each axis.
    const int step[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int k = 0; k < AxisCells(model, 2); ++k)
        for (int j = 0; j < AxisCells(model, 1); ++j)
            for (int i = 0; i < AxisCells(model, 0); ++i) {
                const int c = grid.CellColour(i, j, k);
                // Only EQUIMAT cells are checked, and neighbours with a negative colour or the
                // cell's own colour are skipped; the first bad pair found, scanning k outermost
                // and i innermost, is the one named in the error.
                if (c < 0 || model.colours[c].type != EQUIMAT)
                    continue;
                for (const auto& s : step) {
                    const int n = grid.CellColour(i + s[0], j + s[1], k + s[2]);
                    if (n >= 0 && n != c && IsSolarColour(model, n)) {
                        throw EngineError::SolarContact(c, n);
                    }
                }
            }
}

void PrepareSolarSurfaces(ModelStore& model, RunState& run, EngineHost& host, bool full,
                          const std::function<void()>& beforeFiles, bool writeFile)
{
    // The report's sun and absorbed-flux columns follow the run that made
    // them: valid exactly when a solar colour takes part.
    run.solarResults = HasSolarColours(model, run.solar);
    // Without solar colours only the file-room check runs, and only for a full set-up; faces,
    // groups and records left from an earlier call are not cleared here.
    if (!run.solarResults) {
        if (full && beforeFiles)
            beforeFiles();
        return;
    }
    // Face directions and the sky-view rays need the site frame.
    BuildSiteRotation(model, run.sun);
    // The whole model's visible faces, computed aside: the 3D view's list and
    // the clip range stay as they are.
    const std::vector<kernels::BlockFacePiece> visible = ComputeWholeModelFaces(model);
    if (full) {
        // A solar face must lie between a solid and a solar colour; when the owner is the solar
        // side the answer 2 flips the orientation so both cases record the face the same way
        // round.
        run.solar.solarFaces = SelectFaces(model, host, visible, [&model](int own, int across) {
            if (across < 0)
                return 0;
            if (IsSolidColour(model, own) && IsSolarColour(model, across))
                return 1;
            return IsSolarColour(model, own) && IsSolidColour(model, across) ? 2 : 0;
        });
    }
    // A shading face is either an outer face of an opaque solid or a face between an opaque solid
    // and a non-solid colour; faces between two solids never shade.
    run.solar.shadingFaces = SelectFaces(model, host, visible, [&model](int own, int across) {
        if (across < 0)
            return IsOpaqueSolid(model, own) ? 1 : 0;
        if (IsOpaqueSolid(model, own) && !IsSolidColour(model, across))
            return 1;
        return !IsSolidColour(model, own) && IsOpaqueSolid(model, across) ? 2 : 0;
    });
    // Ray length and plane offset must come before BuildShadingPlanes, which reads planeOffset.
    ComputeShadingRayLength(model, run.solar);
    ComputeShadingPlaneOffset(model, run.solar);
    BuildShadingPlanes(model, run.solar);
    if (full) {
        // The colour factors first: the exchange tables read them.
        SetDiffuseReflection(model, run.solar);
        BuildSurfaceGroups(model, run, host);
        // The records are copied from the groups, so the groups, including their colour and area,
        // must already be built.
        BuildSunlitNodeRecords(model, run, host);
        if (beforeFiles)
            beforeFiles();
        // With writeFile false the file is left for WriteDeferredSunlitNodesFile, which applies
        // the same condition.
        if (writeFile && !run.solar.records.empty())
            WriteSunlitNodesFile(model, run);
        PrepareSolarExchange(model, run.solar);
        BuildSolarNodeList(model, run.solar, host);
    }
}

void WriteDeferredSunlitNodesFile(ModelStore& model, RunState& run)
{
    if (run.solarResults && !run.solar.records.empty())
        WriteSunlitNodesFile(model, run);
}

void ComputeShadingRayLength(ModelStore& model, SolarState& solar)
{
    // Starting from 0 keeps the result non-negative; the last grid line of each axis gives its far
    // coordinate.
    float largest = 0;
    for (int a = 0; a < 3; ++a)
        largest = std::max(largest, GridLineCoordinate(model, a, AxisCells(model, a)));
    // Twice the largest far coordinate, e.g. axes ending at 3, 5 and 2 give a ray length of 10, so
    // a ray from inside the grid leaves it before it ends.
    solar.rayLength = 2 * largest;
}

void ComputeShadingPlaneOffset(ModelStore& model, SolarState& solar)
{
    // A start above any real width, so the first width read replaces it.
    float smallest = 1e38f;
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < AxisCells(model, a); ++c)
            smallest = std::min(smallest, model.axes[a].widths[static_cast<std::size_t>(c)]);
    // The offset is 0.1 of the smallest cell width, capped by 0.001 of each axis's extent. Widths
    // down to 0.05 and extents 10, 4 and 2 give min(0.005, 0.01, 0.004, 0.002) = 0.002.
    float delta = 0.1f * smallest;
    for (int a = 0; a < 3; ++a)
        delta = std::min(delta, 0.001f * GridLineCoordinate(model, a, AxisCells(model, a)));
    solar.planeOffset = delta;
}

void BuildSurfaceGroups(ModelStore& model, RunState& run, EngineHost& host)
{
    std::vector<SurfaceGroup>& groups = run.solar.groups;
    groups.clear();
    // With no solar faces the group list stays empty and sky-view fractions are not computed.
    if (run.solar.solarFaces.empty())
        return;
    long counter = 0;
    for (const SolarFace& f : run.solar.solarFaces) {
        if (++counter % 1000 == 0)
            CheckEscAbort(host);
        const int o = f.orientation;
        const int axis = o / 2;
        // u and v are the two axes in the face's plane, taken cyclically after the normal axis.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        // Each cell of the face adds its four corner points, so a point shared by neighbouring
        // cells is added once per cell, each time with a different corner.
        for (int cu = f.box[2 * u]; cu < f.box[2 * u + 1]; ++cu)
            for (int cv = f.box[2 * v]; cv < f.box[2 * v + 1]; ++cv)
                for (int du = 0; du < 2; ++du)
                    for (int dv = 0; dv < 2; ++dv) {
                        int p[3];
                        // The point lies on the face's plane, the low bound of the box on the
                        // normal axis.
                        p[axis] = f.box[2 * axis];
                        p[u] = cu + du;
                        p[v] = cv + dv;
                        SurfaceGroup g;
                        g.i = static_cast<std::uint16_t>(p[0]);
                        g.j = static_cast<std::uint16_t>(p[1]);
                        g.k = static_cast<std::uint16_t>(p[2]);
                        g.orientation = static_cast<std::uint8_t>(o);
                        // Bit a of corner is set when the cell behind this point lies on the
                        // point's positive side along axis a (the cell index equals the point
                        // index); a clear bit means the cell is one index lower.
                        int corner = 0;
                        if (o % 2 == 0)
                            corner |= 1 << axis;
                        if (du == 0)
                            corner |= 1 << u;
                        if (dv == 0)
                            corner |= 1 << v;
                        g.corner = static_cast<std::uint8_t>(corner);
                        g.node = run.solar.grid.NodeIndex(p[0], p[1], p[2]);
                        groups.push_back(g);
                    }
    }
    // Equal keys become adjacent after the sort; unique then drops entries that also share i, j
    // and k. Later code depends on the list being sorted by node first.
    auto key = [](const SurfaceGroup& g) { return std::tuple(g.node, g.orientation, g.corner); };
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const SurfaceGroup& a, const SurfaceGroup& b) { return key(a) < key(b); });
    groups.erase(std::unique(groups.begin(), groups.end(),
                             [&](const SurfaceGroup& a, const SurfaceGroup& b) {
                                 return key(a) == key(b) && a.i == b.i && a.j == b.j && a.k == b.k;
                             }),
                 groups.end());
    // Each group gets a quarter of its cell's face area, scaled by gridUnit squared. For in-plane
    // widths 2 and 4 with gridUnit 1, the area is 8 and each corner gets 2.
    const double areaScale = static_cast<double>(model.gridUnit) * model.gridUnit;
    counter = 0;
    for (SurfaceGroup& g : groups) {
        if (++counter % 1000 == 0)
            CheckEscAbort(host);
        const int p[3] = {g.i, g.j, g.k};
        int cell[3];
        for (int a = 0; a < 3; ++a)
            cell[a] = (g.corner >> a & 1) ? p[a] : p[a] - 1;
        g.colour = static_cast<std::uint8_t>(run.solar.grid.CellColour(cell[0], cell[1], cell[2]));
        const int axis = g.orientation / 2;
        double area = areaScale * 0.25;
        for (int a = 0; a < 3; ++a) {
            if (a != axis)
                area *= model.axes[a].widths[static_cast<std::size_t>(cell[a])];
        }
        g.area = static_cast<float>(area);
        // Each group starts with no link.
        g.link = -1;
    }
    // Must run after the sort above: sky-view reuse and the thin-plane lookup both depend on the
    // order by node.
    ComputeSkyViewFractions(model, run, host);
}

void BuildSunlitNodeRecords(ModelStore& model, RunState& run, EngineHost& host)
{
    std::vector<SunlitNodeRecord>& records = run.solar.records;
    records.clear();
    records.reserve(run.solar.groups.size());
    long counter = 0;
    for (const SurfaceGroup& g : run.solar.groups) {
        if (++counter % 10000 == 0)
            CheckEscAbort(host);
        SunlitNodeRecord r;
        r.i = g.i, r.j = g.j, r.k = g.k;
        r.orientation = g.orientation;
        r.corner = g.corner;
        r.node = g.node;
        r.colour = g.colour;
        r.area = g.area;
        records.push_back(r);
    }
    // The faces of the radiation zones whose cavity is not solar receive
    // only transmitted and reflected sun: four records each.
    for (const SolarZone& zone : run.solar.zones) {
        if (zone.type == BC_FRE_S)
            continue;
        for (const SolarZoneFace& f : zone.faces) {
            if (IsSolarColour(model, f.zoneColour))
                continue;
            for (const auto& p : f.corners) {
                SunlitNodeRecord r;
                r.i = static_cast<std::uint16_t>(p[0]);
                r.j = static_cast<std::uint16_t>(p[1]);
                r.k = static_cast<std::uint16_t>(p[2]);
                r.orientation = static_cast<std::uint8_t>(f.geometry.orientation);
                int corner = 0;
                for (int a = 0; a < 3; ++a) {
                    // Same corner convention as the groups: bit a is set where the face's cell
                    // index equals the corner point's index on axis a.
                    if (f.cell[a] == p[a])
                        corner |= 1 << a;
                }
                r.corner = static_cast<std::uint8_t>(corner);
                r.node = run.solar.grid.NodeIndex(p[0], p[1], p[2]);
                r.colour = static_cast<std::uint8_t>(f.ownerColour);
                // A zone face's area is split evenly over its four corner records.
                r.area = static_cast<float>(f.area / 4);
                records.push_back(r);
            }
        }
    }
    // The stable sort keeps group records ahead of zone records with the same node, orientation
    // and corner. fileLine is then each record's position in this order.
    std::stable_sort(
        records.begin(), records.end(), [](const SunlitNodeRecord& a, const SunlitNodeRecord& b) {
            return std::tuple(a.node, a.orientation, a.corner) < std::tuple(b.node, b.orientation, b.corner);
        });
    for (std::size_t n = 0; n < records.size(); ++n)
        records[n].fileLine = static_cast<std::int32_t>(n);
}

FaceDirection SetFaceDirection(const SunState& sun, int orientation)
{
    // Outward normal of the orientation in model axes: even orientations point down their axis,
    // odd ones up.
    float n[3] = {0, 0, 0};
    n[orientation / 2] = orientation % 2 == 0 ? -1.0f : 1.0f;
    const float(&e)[3][3] = sun.frame;
    auto dot = [&](int m) { return n[0] * e[m][0] + n[1] * e[m][1] + n[2] * e[m][2]; };
    // Dotting with the frame rows gives the normal's north, west and up components; up is clamped
    // so asin cannot fail on rounding.
    double north = dot(0), west = dot(1);
    const double up = std::clamp(static_cast<double>(dot(2)), -1.0, 1.0);
    FaceDirection d;
    // Tilt is 90 minus the normal's elevation: 0 for a face looking straight up, 90 for a wall,
    // 180 for a face looking down.
    d.tilt = static_cast<float>(90.0 - std::asin(up) * kRadToDeg);
    const double length = std::hypot(north, west);
    if (length > 0) {
        north /= length;
        west /= length;
    } else {
        north = 1;
        west = 0;
    }
    double angle = std::acos(std::clamp(north, -1.0, 1.0)) * kRadToDeg;
    if (west < 0)
        angle = -angle;
    // The angle is measured from north and is negative towards the east; 180 minus it gives gamma
    // from south towards west. North gives 180, south 0, west 90 and east 270.
    double gamma = 180.0 - angle;
    gamma = std::fmod(gamma, 360.0);
    if (gamma < 0)
        gamma += 360.0;
    d.azimuth = static_cast<float>(gamma);
    return d;
}

float ComputeIncidence(SunState& sun, const FaceDirection& face)
{
    // Only the cosine of diff is used, so wrapping it into 0..360 does not change the result.
    double diff = std::fmod(static_cast<double>(sun.azimuth) - face.azimuth, 360.0);
    if (diff < 0)
        diff += 360.0;
    const double h = sun.altitude * kDegToRad;
    const double beta = face.tilt * kDegToRad;
    // Incidence cosine: cos(diff)·cos h·sin β + sin h·cos β. For a flat roof (β = 0) this is just
    // sin h.
    const float c = static_cast<float>(std::cos(diff * kDegToRad) * std::cos(h) * std::sin(beta) +
                                       std::sin(h) * std::cos(beta));
    // The flag is set true as well as false here, so it always reflects the last call.
    sun.visible = c >= 0;
    return c;
}

void BuildShadingPlanes(ModelStore& model, SolarState& solar)
{
    std::vector<ShadingPlane>& planes = solar.shadingPlanes;
    planes.clear();
    for (const SolarFace& f : solar.shadingFaces) {
        const int axis = f.orientation / 2;
        // Faces normal to a one-cell axis are the outer planes of a thin model and never shade.
        if (AxisCells(model, axis) == 1)
            continue;
        ShadingPlane p;
        p.axis = axis;
        p.plane = GridLineCoordinate(model, axis, f.box[2 * axis]);
        // The plane is moved by planeOffset against the face's outward normal, so a point lying
        // exactly on the face does not start on its own plane.
        p.plane += f.orientation % 2 == 0 ? solar.planeOffset : -solar.planeOffset;
        for (int a = 0; a < 3; ++a) {
            // The normal axis and one-cell axes get infinite bounds, so the extent test always
            // passes on them.
            const bool tested = a != axis && AxisCells(model, a) >= 2;
            p.lo[a] = tested ? GridLineCoordinate(model, a, f.box[2 * a]) : -std::numeric_limits<float>::infinity();
            p.hi[a] =
                tested ? GridLineCoordinate(model, a, f.box[2 * a + 1]) : std::numeric_limits<float>::infinity();
        }
        planes.push_back(p);
    }
}

bool IsRayBlocked(ModelStore& model, RunState& run, EngineHost& host, float x, float y, float z)
{
    float d[3];
    ComputeSunDirection(model, run.sun, d[0], d[1], d[2]);
    const float p[3] = {x, y, z};
    const float L = run.solar.rayLength;
    float lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        // The ray runs from the point to the point plus rayLength along the sun direction; lo and
        // hi bound it on each axis.
        const float end = p[a] + L * d[a];
        lo[a] = std::min(p[a], end);
        hi[a] = std::max(p[a], end);
    }
    for (const ShadingPlane& f : run.solar.shadingPlanes) {
        // The countdown lives in run.solar, so Esc polling carries on across calls, once per
        // kFacesPerEscCheck planes tested.
        if (--run.solar.escCountdown == 0) {
            run.solar.escCountdown = kFacesPerEscCheck;
            CheckEscAbort(host);
        }
        const int axis = f.axis;
        // The strict test means the ray really crosses the plane, which also keeps L·d[axis]
        // non-zero in the division below.
        if (!(lo[axis] < f.plane && f.plane < hi[axis]))
            continue;
        // t is the fraction of the ray at which it reaches the plane; the crossing point must then
        // lie within the face's bounds on the other axes.
        const float t = (f.plane - p[axis]) / (L * d[axis]);
        bool inside = true;
        for (int a = 0; inside && a < 3; ++a) {
            if (a == axis)
                continue;
            const float c = p[a] + t * L * d[a];
            inside = f.lo[a] <= c && c <= f.hi[a];
        }
        if (inside)
            return true;
    }
    return false;
}

void ComputeSkyViewFractions(ModelStore& model, RunState& run, EngineHost& host)
{
    // The loop overwrites the sun angles with random directions, so the sun is saved here and
    // restored at the end.
    const SunState saved = run.sun;
    std::vector<SurfaceGroup>& groups = run.solar.groups;
    auto onUpperThinPlane = [&model](const SurfaceGroup& g) {
        const int p[3] = {g.i, g.j, g.k};
        for (int a = 0; a < 3; ++a) {
            // On a one-cell axis, grid index 1 is the upper outer plane; its groups are skipped
            // here and copied afterwards.
            if (AxisCells(model, a) == 1 && p[a] == 1)
                return true;
        }
        return false;
    };
    for (std::size_t n = 0; n < groups.size(); ++n) {
        SurfaceGroup& g = groups[n];
        if (onUpperThinPlane(g))
            continue;
        // Groups of the same node and orientation differ only in corner and lie next to each other
        // after the sort, so the first one's fraction is reused.
        if (n > 0 && groups[n - 1].node == g.node && groups[n - 1].orientation == g.orientation) {
            g.skyView = groups[n - 1].skyView;
            continue;
        }
        const FaceDirection face = SetFaceDirection(run.sun, g.orientation);
        const float px = GridLineCoordinate(model, 0, g.i), py = GridLineCoordinate(model, 1, g.j),
                    pz = GridLineCoordinate(model, 2, g.k);
        int seen = 0, open = 0;
        for (int r = 0; r < kSkyDirections; ++r) {
            if ((r + 1) % 1000 == 0)
                CheckEscAbort(host);
            // The scaled draw, plus a tiny offset, is wrapped below 360 degrees.
            double azimuth = run.solar.skyRays.Next() * 360.0 / 32767.0 + 0.0001;
            if (azimuth >= 360.0)
                azimuth -= 360.0;
            // The altitude is the asin of the scaled draw, so its sine follows the draws; it is
            // capped just below the zenith.
            const double altitude = std::min(std::asin(run.solar.skyRays.Next() / 32767.0) * kRadToDeg, 89.9999);
            run.sun.azimuth = static_cast<float>(azimuth);
            run.sun.altitude = static_cast<float>(altitude);
            ComputeIncidence(run.sun, face);
            // Directions behind the face are not counted.
            if (!run.sun.visible)
                continue;
            ++seen;
            // A direction counts as open when no sun obstacle hides it and no shading plane lies
            // on the ray. For example, 5000 seen and 4000 open give 0.8.
            if (IsSunVisible(model, run.sun) && !IsRayBlocked(model, run, host, px, py, pz))
                ++open;
        }
        g.skyView = seen > 0 ? static_cast<float>(open) / static_cast<float>(seen) : 0.0f;
    }
    // In a model one cell thick the groups of the upper outer plane are those
    // of the lower one.
    for (SurfaceGroup& g : groups) {
        if (!onUpperThinPlane(g))
            continue;
        int p[3] = {g.i, g.j, g.k};
        for (int a = 0; a < 3; ++a) {
            if (AxisCells(model, a) == 1 && p[a] == 1)
                p[a] = 0;
        }
        const std::int32_t node = run.solar.grid.NodeIndex(p[0], p[1], p[2]);
        // The binary search relies on groups being sorted by node; a matching node is scanned for
        // the first group of the same orientation.
        auto lower = std::partition_point(groups.begin(), groups.end(),
                                          [&](const SurfaceGroup& x) { return x.node < node; });
        for (; lower != groups.end() && lower->node == node; ++lower) {
            if (lower->orientation == g.orientation) {
                g.skyView = lower->skyView;
                break;
            }
        }
    }
    run.sun = saved;
}

float AbsorbedSolarFluxAtNode(std::span<const SunlitNodeRecord> records, std::int32_t node, int orientation,
                              int colour)
{
    const auto key = std::tuple(node, orientation, colour);
    auto keyOf = [](const SunlitNodeRecord& r) {
        return std::tuple(r.node, int(r.orientation), int(r.colour));
    };
    // The binary search needs records sorted by node, orientation and colour, in that order.
    auto r = std::partition_point(records.begin(), records.end(),
                                  [&](const SunlitNodeRecord& x) { return keyOf(x) < key; });
    double weighted = 0, area = 0;
    for (; r != records.end() && keyOf(*r) == key; ++r) {
        weighted += static_cast<double>(r->flux) * r->area;
        area += r->area;
    }
    // Area-weighted mean, e.g. flux 100 on area 1 and 200 on area 3 gives 700/4 = 175; 0 when
    // nothing matches or the total area is 0.
    return area > 0 ? static_cast<float>(weighted / area) : 0.0f;
}

float AbsorbedSolarFluxAtNode(const SolarState& solar, const ModelStore& model, const WorkArrays& work, int i,
                              int j, int k, int orientation, int colour)
{
    const std::int32_t node = GetNodeIndex(model, work, i, j, k);
    // A grid point without a calculation node has no flux.
    if (node < 0)
        return 0.0f;
    return AbsorbedSolarFluxAtNode(solar.records, node, orientation, colour);
}

float GetSurfaceFlux(const SolarState& solar, int i, int j, int k, int orientation, int colour)
{
    // Looks up the node through the solar grid itself; there is no negative-node check here,
    // unlike the overload above.
    return AbsorbedSolarFluxAtNode(solar.records, solar.grid.NodeIndex(i, j, k), orientation, colour);
}

} // namespace gelmar
