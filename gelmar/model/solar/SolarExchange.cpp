// Solar transmission and reflection passes and the zone exchange (see
// SolarExchange.h).
#include "gelmar/model/solar/SolarExchange.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/store/EngineHost.h"

#include "common/core/MemoryNeeds.h"
#include "common/kernels/ViewFactorZone.h"
#include "gelmar/model/solar/SolarFlux.h"
#include "gelmar/model/solar/SolarState.h"
#include "gelmar/model/solar/SunPosition.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace gelmar {

namespace {

// Passes per step at most: power that circulates between glazed faces
// without being absorbed would otherwise keep the passes going for ever.
constexpr int kMaxPasses = 1000;

// Every zone but BC_FRE_S takes part in the passes and in the exchange system.
bool IsExchangeZone(const SolarZone& z)
{
    return z.type != BC_FRE_S;
}

const SolarZoneFace& FaceOf(SolarState& solar, const ZoneFacePower& p)
{
    return solar.zones[static_cast<std::size_t>(p.zone)].faces[static_cast<std::size_t>(p.face)];
}

// The key orders boxes by lo then hi; zoneFaces is sorted by it in PrepareSolarExchange so
// FindZoneFace can binary-search.
auto BoxKey(const kernels::ViewFactorFace& f)
{
    return std::tuple(f.lo[0], f.lo[1], f.lo[2], f.hi[0], f.hi[1], f.hi[2]);
}

// The face of orientation o faces a ray of direction d (it enters the face's
// solid through it).
bool FacesRay(int o, float dx, float dy, float dz)
{
    const float d[3] = {dx, dy, dz};
    // Orientation o lies on axis o / 2; an even face is entered by a ray going the positive way
    // along it, an odd face by a negative one; e.g. o = 3 is true only for dy < 0.
    return o % 2 == 0 ? d[o / 2] > 0 : d[o / 2] < 0;
}

// The zone-face entry with exactly the box, -1 for none.
int FindZoneFace(SolarState& solar, const kernels::ViewFactorFace& box)
{
    const std::vector<ZoneFacePower>& list = solar.zoneFaces;
    const auto key = BoxKey(box);
    // partition_point needs zoneFaces sorted by BoxKey; when several faces share a box, the first
    // of them in sorted order is returned.
    auto it = std::partition_point(list.begin(), list.end(),
                                   [&](const ZoneFacePower& p) { return BoxKey(FaceOf(solar, p).geometry) < key; });
    return it != list.end() && BoxKey(FaceOf(solar, *it).geometry) == key ? static_cast<int>(it - list.begin()) : -1;
}

int FindTransmissionNode(SolarState& solar, std::int32_t node)
{
    const std::vector<TransmissionNode>& t = solar.transmissionNodes;
    // transmissionNodes is filled from a std::set and so is ascending by node, which this binary
    // search needs; a node not in it (also a negative one) gives -1.
    auto it =
        std::partition_point(t.begin(), t.end(), [&](const TransmissionNode& n) { return n.node < node; });
    return it != t.end() && it->node == node ? static_cast<int>(it - t.begin()) : -1;
}

float Capacity(SolarState& solar, const ZoneFacePower& p)
{
    const SolarZoneFace& f = FaceOf(solar, p);
    // The most direct power a face holds before DepositDirectPower spreads power to other faces:
    // the direct irradiance on its orientation times its area.
    return solar.directIrradiance[f.geometry.orientation] * static_cast<float>(f.area);
}

// Corner code of a cell seen from one of its grid points.
int CornerCode(const std::array<int, 3>& cell, const std::array<int, 3>& point)
{
    // Bit a is set where the cell shares the point's coordinate on axis a; e.g. cell (4,7,2) seen
    // from point (4,8,2) gives bits 0 and 2, code 5.
    int code = 0;
    for (int a = 0; a < 3; ++a) {
        if (cell[a] == point[a])
            code |= 1 << a;
    }
    return code;
}

SunlitNodeRecord* FindRecord(SolarState& solar, std::int32_t node, int orientation, int corner)
{
    std::vector<SunlitNodeRecord>& r = solar.records;
    const auto key = std::tuple(node, orientation, corner);
    // The binary search needs records sorted by (node, orientation, corner); nullptr when no
    // record has the key.
    auto it = std::partition_point(r.begin(), r.end(), [&](const SunlitNodeRecord& x) {
        return std::tuple(x.node, int(x.orientation), int(x.corner)) < key;
    });
    return it != r.end() && std::tuple(it->node, int(it->orientation), int(it->corner)) == key ? &*it
                                                                                               : nullptr;
}

} // namespace

double ZoneViewFactor(SolarState& solar, int zone, int a, int b)
{
    if (a == b)
        return 0;
    const SolarZone& z = solar.zones[static_cast<std::size_t>(zone)];
    // The packed lower triangle entry (a, b), a > b, is read as the factor from a to b; the other
    // direction comes by reciprocity, A_a F_ab = A_b F_ba.
    if (b < a)
        return z.viewFactors[kernels::PackedIndex(static_cast<std::size_t>(a), static_cast<std::size_t>(b))];
    const double areaA = z.fileAreas[static_cast<std::size_t>(a)];
    // A face without area sends nothing.
    if (!(areaA > 0))
        return 0;
    // e.g. stored F(3 to 1) = 0.2 with area 2 for face 3 and 4 for face 1 gives F(1 to 3) = 0.2 ·
    // 2 / 4 = 0.1.
    return z.viewFactors[kernels::PackedIndex(static_cast<std::size_t>(b), static_cast<std::size_t>(a))] *
           z.fileAreas[static_cast<std::size_t>(b)] / areaA;
}

void PrepareSolarExchange(ModelStore& model, SolarState& solar)
{
    // Every derived table is reset first, so a second call rebuilds from the zones alone.
    SolarState& s = solar;
    s.zoneFaces.clear();
    s.zoneFaceOf.assign(s.zones.size(), {});
    s.exchangeFaces.clear();
    s.exchangeBase.assign(s.zones.size(), 0);
    s.transmissionNodes.clear();
    s.zoneFacesAtNode.clear();
    s.exchangeMatrix.clear();

    std::map<std::int32_t, std::uint8_t> masks;
    std::set<std::int32_t> marked;
    std::size_t exchangeCount = 0;
    for (std::size_t z = 0; z < s.zones.size(); ++z) {
        const SolarZone& zone = s.zones[z];
        if (!IsExchangeZone(zone))
            continue;
        // File faces of all exchange zones are numbered in one run; e.g. a 3-face zone gets base 0
        // and the next exchange zone base 3. Zones that are skipped keep base 0.
        s.exchangeBase[z] = static_cast<int>(exchangeCount);
        exchangeCount += zone.fileFaces.size();
        for (const SolarZoneFace& f : zone.faces) {
            const bool transparent = model.colours[f.ownerColour].solarTransmission > 0;
            for (const auto& c : f.corners) {
                const std::int32_t node = s.grid.NodeIndex(c[0], c[1], c[2]);
                if (node < 0)
                    continue;
                // The mask of a node has bit o set for each orientation of a zone face touching
                // it; FollowTransmittedPatches reads it.
                masks[node] |= static_cast<std::uint8_t>(1 << f.geometry.orientation);
                if (transparent)
                    marked.insert(node);
            }
        }
    }
    // Without a transparent solid at a zone there are no passes and no
    // exchange, and no group gets a link.
    if (marked.empty())
        return;

    for (std::size_t z = 0; z < s.zones.size(); ++z) {
        const SolarZone& zone = s.zones[z];
        if (!IsExchangeZone(zone))
            continue;
        for (std::size_t f = 0; f < zone.faces.size(); ++f) {
            ZoneFacePower p;
            p.zone = static_cast<int>(z);
            p.face = static_cast<int>(f);
            s.zoneFaces.push_back(p);
        }
        for (std::size_t f = 0; f < zone.fileFaces.size(); ++f)
            s.exchangeFaces.push_back({static_cast<int>(z), static_cast<int>(f), 0.0f, 0.0f});
    }
    // With these returns zoneFaces stays empty, and DistributeSolarPower and SolveZoneExchange
    // then return at once.
    if (s.zoneFaces.empty())
        return;
    // The stable sort keeps zone and face order among equal boxes, so FindZoneFace returns the
    // earliest of them.
    std::stable_sort(s.zoneFaces.begin(), s.zoneFaces.end(),
                     [&solar](const ZoneFacePower& a, const ZoneFacePower& b) {
                         return BoxKey(FaceOf(solar, a).geometry) < BoxKey(FaceOf(solar, b).geometry);
                     });
    for (std::size_t z = 0; z < s.zones.size(); ++z)
        s.zoneFaceOf[z].assign(s.zones[z].faces.size(), -1);
    for (std::size_t e = 0; e < s.zoneFaces.size(); ++e) {
        const ZoneFacePower& p = s.zoneFaces[e];
        s.zoneFaceOf[static_cast<std::size_t>(p.zone)][static_cast<std::size_t>(p.face)] =
            static_cast<int>(e);
        for (const auto& c : FaceOf(solar, p).corners) {
            const std::int32_t node = s.grid.NodeIndex(c[0], c[1], c[2]);
            if (node >= 0)
                s.zoneFacesAtNode.emplace_back(node, static_cast<int>(e));
        }
    }
    // Sorting the (node, entry) pairs lets DepositPatchAtNode find every face at a node with one
    // partition_point.
    std::sort(s.zoneFacesAtNode.begin(), s.zoneFacesAtNode.end());
    // One row of n + 1 per file face of every exchange zone: the square of
    // the faces a view-factor file gives.
    const std::size_t n = s.exchangeFaces.size();
    // The byte count of n · (n + 1) doubles is checked before the matrix is allocated; e.g. n =
    // 100 needs 10100 doubles.
    common::RequireMemory<EngineError>(common::ArrayBytes(common::ArrayBytes(n, n + 1), sizeof(double)));
    s.exchangeMatrix.assign(n * (n + 1), 0.0);
    // The set iterates in ascending node order, which gives the sorted transmissionNodes that
    // FindTransmissionNode needs.
    for (const std::int32_t node : marked) {
        TransmissionNode t;
        t.node = node;
        t.mask = masks[node];
        s.transmissionNodes.push_back(t);
    }

    // Each group links to the first zone face with its cell and orientation.
    std::map<std::tuple<int, int, int, int>, int> firstFace;
    for (std::size_t e = 0; e < s.zoneFaces.size(); ++e) {
        const SolarZoneFace& f = FaceOf(solar, s.zoneFaces[e]);
        // emplace does not overwrite, so the first entry in box order wins for each cell and
        // orientation.
        firstFace.emplace(std::tuple(f.cell[0], f.cell[1], f.cell[2], f.geometry.orientation),
                          static_cast<int>(e));
    }
    for (SurfaceGroup& g : s.groups) {
        const int p[3] = {g.i, g.j, g.k};
        int cell[3];
        for (int a = 0; a < 3; ++a)
            cell[a] = (g.corner >> a & 1) ? p[a] : p[a] - 1;
        auto it = firstFace.find(std::tuple(cell[0], cell[1], cell[2], int(g.orientation)));
        g.link = it != firstFace.end() ? it->second : -1;
    }
}

void FindFaceBeyond(ModelStore& model, SolarState& solar, int i, int j, int k, int orientation, int corner, int& face, int* node)
{
    face = -1;
    if (node)
        *node = -1;
    std::array<int, 3> cell = {i, j, k};
    for (int a = 0; a < 3; ++a) {
        if (!(corner >> a & 1))
            --cell[a];
    }
    // The walk goes up the axis for even orientations and down for odd ones, past every cell
    // IsTransparentOrEquivalent accepts; the first other cell decides.
    const int axis = orientation / 2;
    const int step = orientation % 2 == 0 ? 1 : -1;
    int colour;
    do {
        cell[axis] += step;
        colour = solar.grid.CellColour(cell[0], cell[1], cell[2]);
    } while (IsTransparentOrEquivalent(model, colour));
    // A negative colour gives no face.
    if (colour < 0)
        return;
    const int type = model.colours[colour].type;
    // Only cavity cells of these four types can hold a zone face.
    if (type != BC_FREE && type != BC_SKY && type != BC_NOSKY && type != TRANSMAT)
        return;
    kernels::ViewFactorFace box{};
    for (int a = 0; a < 3; ++a) {
        box.lo[a] = GridLineCoordinate(model, a, cell[a]);
        box.hi[a] = GridLineCoordinate(model, a, cell[a] + 1);
    }
    // The cell's side towards the walked cells.
    if (step > 0)
        box.hi[axis] = box.lo[axis];
    else
        box.lo[axis] = box.hi[axis];
    face = FindZoneFace(solar, box);
    if (!node)
        return;
    std::array<int, 3> point = cell;
    // Undoing the corner offset gives the grid point that stands in the same corner relation to
    // the found cell as the start point did to the first cell.
    for (int a = 0; a < 3; ++a) {
        if (!(corner >> a & 1))
            ++point[a];
    }
    const int t = FindTransmissionNode(solar, solar.grid.NodeIndex(point[0], point[1], point[2]));
    if (t >= 0) {
        TransmissionNode& tn = solar.transmissionNodes[static_cast<std::size_t>(t)];
        // The point's coordinates are stored on the node so FollowTransmittedPatches can start its
        // ray there.
        tn.i = static_cast<std::uint16_t>(point[0]);
        tn.j = static_cast<std::uint16_t>(point[1]);
        tn.k = static_cast<std::uint16_t>(point[2]);
        *node = t;
    }
}

void TransmitSurfaceGroups(ModelStore& model, SolarState& solar, EngineHost& host)
{
    long counter = 0;
    // Each group's absorbed power times area and its colour's transmission goes on: the diffuse
    // part as pending power of the zone face beyond, the direct part as pending power of the
    // transmission node beyond.
    for (const SurfaceGroup& g : solar.groups) {
        const float tau = solar.transmission[g.colour];
        if ((g.absorbedDirect == 0 && g.absorbedDiffuse == 0) || !(tau > 0))
            continue;
        // The host's abort check runs once per 1000 groups that carry power.
        if (++counter % 1000 == 0)
            CheckEscAbort(host);
        int face = -1, node = -1;
        FindFaceBeyond(model, solar, g.i, g.j, g.k, g.orientation, g.corner, face, &node);
        if (face >= 0 && g.absorbedDiffuse > 0)
            solar.zoneFaces[static_cast<std::size_t>(face)].pending += g.area * tau * g.absorbedDiffuse;
        if (node >= 0 && g.absorbedDirect > 0)
            solar.transmissionNodes[static_cast<std::size_t>(node)].pending +=
                g.area * tau * g.absorbedDirect;
    }
}

bool HasPendingSolarPower(SolarState& solar)
{
    for (const TransmissionNode& t : solar.transmissionNodes) {
        if (t.pending > 0)
            return true;
    }
    for (const ZoneFacePower& p : solar.zoneFaces) {
        if (p.pending > 0)
            return true;
    }
    return false;
}

void DistributeSolarPower(ModelStore& model, RunState& run, EngineHost& host)
{
    if (run.solar.zoneFaces.empty())
        return;
    TransmitSurfaceGroups(model, run.solar, host);
    // Order within a pass: direct power lands on faces, pending diffuse spreads through view
    // factors, reflection is split off, absorption goes to the records, and what is transmitted
    // becomes the next pass's pending power.
    for (int pass = 0; pass < kMaxPasses && HasPendingSolarPower(run.solar); ++pass) {
        FollowTransmittedPatches(model, run, host);
        SpreadZoneReflection(run.solar, host);
        SplitReceivedSolar(model, run, host);
        MapZoneFacePower(run.solar, host);
        TransmitZoneFacePower(model, run.solar, host);
    }
}

void FollowTransmittedPatches(ModelStore& model, RunState& run, EngineHost& host)
{
    float s[3];
    ComputeSunDirection(model, run.sun, s[0], s[1], s[2]);
    const float L = run.solar.rayLength;
    // The ray runs from a node against the sun direction, over rayLength.
    const float d[3] = {-L * s[0], -L * s[1], -L * s[2]};
    long tested = 0;
    for (std::size_t t = 0; t < run.solar.transmissionNodes.size(); ++t) {
        TransmissionNode& tn = run.solar.transmissionNodes[t];
        if (tn.pending == 0)
            continue;
        const int node = static_cast<int>(t);
        const std::uint8_t m = tn.mask;
        auto has = [&](int o) { return (m >> o & 1) != 0; };
        // When the node already has a face of an orientation that the ray enters, the power is put
        // there at once; components not passed are zero, so FacesRay only accepts faces on the
        // axes tested so far (x, then x and y, then all three).
        if ((d[0] < 0 && has(1)) || (d[0] > 0 && has(0))) {
            DepositPatchAtNode(model, run.solar, node, d[0], 0, 0);
            continue;
        }
        if ((d[1] < 0 && has(3)) || (d[1] > 0 && has(2))) {
            DepositPatchAtNode(model, run.solar, node, d[0], d[1], 0);
            continue;
        }
        if ((d[2] < 0 && has(5)) || (d[2] > 0 && has(4))) {
            DepositPatchAtNode(model, run.solar, node, d[0], d[1], d[2]);
            continue;
        }
        // Otherwise the segment from the node's point q to q + d is tested against every zone
        // face, with its bounding box used to cull faces first.
        const float q[3] = {GridLineCoordinate(model, 0, tn.i), GridLineCoordinate(model, 1, tn.j),
                            GridLineCoordinate(model, 2, tn.k)};
        float lo[3], hi[3];
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(q[a], q[a] + d[a]);
            hi[a] = std::max(q[a], q[a] + d[a]);
        }
        float best = 1;
        int hit = -1;
        for (std::size_t e = 0; e < run.solar.zoneFaces.size(); ++e) {
            if (++tested % 10000 == 0)
                CheckEscAbort(host);
            const kernels::ViewFactorFace& f = FaceOf(run.solar, run.solar.zoneFaces[e]).geometry;
            bool overlaps = true;
            for (int a = 0; overlaps && a < 3; ++a)
                overlaps = f.lo[a] <= hi[a] && lo[a] <= f.hi[a];
            if (!overlaps)
                continue;
            // A face's axis is the one where lo equals hi; a box flat in no axis is skipped.
            int axis = 2;
            if (f.lo[0] == f.hi[0])
                axis = 0;
            else if (f.lo[1] == f.hi[1])
                axis = 1;
            else if (f.lo[2] != f.hi[2])
                continue;
            if (d[axis] == 0)
                continue;
            // tt is the fraction of the segment to the face's plane, kept only in (0, 1) and
            // nearer than any hit so far; e.g. q at x = 0, d = -4, plane x = -1 gives 0.25.
            const float tt = (f.lo[axis] - q[axis]) / d[axis];
            if (!(tt > 0 && tt < 1 && tt < best))
                continue;
            bool inside = true;
            for (int a = 0; inside && a < 3; ++a) {
                if (a == axis)
                    continue;
                const float c = q[a] + tt * d[a];
                inside = f.lo[a] <= c && c <= f.hi[a];
            }
            if (inside) {
                best = tt;
                hit = static_cast<int>(e);
            }
        }
        // Power that leaves the model or meets a face from behind is lost.
        if (hit >= 0 &&
            FacesRay(FaceOf(run.solar, run.solar.zoneFaces[static_cast<std::size_t>(hit)]).geometry.orientation, d[0],
                     d[1], d[2]))
            DepositDirectPower(run.solar, tn.pending, hit, q[0] + best * d[0], q[1] + best * d[1], q[2] + best * d[2]);
        // Pending power is cleared whether it was deposited or lost.
        tn.pending = 0;
    }
}

void DepositPatchAtNode(ModelStore& model, SolarState& solar, int node, float dx, float dy, float dz)
{
    TransmissionNode& tn = solar.transmissionNodes[static_cast<std::size_t>(node)];
    // Power is taken off the node first, so if no face at the node faces the ray it is dropped.
    const float power = tn.pending;
    tn.pending = 0;
    const auto& at = solar.zoneFacesAtNode;
    auto first = std::partition_point(at.begin(), at.end(), [&](const auto& x) { return x.first < tn.node; });
    std::vector<int> faces;
    double area = 0;
    for (auto it = first; it != at.end() && it->first == tn.node; ++it) {
        const SolarZoneFace& f = FaceOf(solar, solar.zoneFaces[static_cast<std::size_t>(it->second)]);
        if (!FacesRay(f.geometry.orientation, dx, dy, dz))
            continue;
        faces.push_back(it->second);
        area += f.area;
    }
    if (!(area > 0))
        return;
    const float x = GridLineCoordinate(model, 0, tn.i), y = GridLineCoordinate(model, 1, tn.j),
                z = GridLineCoordinate(model, 2, tn.k);
    for (const int e : faces) {
        // Faces share the power by area; e.g. 10 W over faces of areas 1 and 3 gives 2.5 and 7.5.
        const double share = FaceOf(solar, solar.zoneFaces[static_cast<std::size_t>(e)]).area * power / area;
        DepositDirectPower(solar, static_cast<float>(share), e, x, y, z);
    }
}

void DepositDirectPower(SolarState& solar, float power, int face, float x, float y, float z)
{
    std::vector<ZoneFacePower>& list = solar.zoneFaces;
    ZoneFacePower& h = list[static_cast<std::size_t>(face)];
    // Below capacity the whole power stays on the hit face.
    if (h.direct + power < Capacity(solar, h)) {
        h.direct += power;
        return;
    }
    for (ZoneFacePower& p : list) {
        p.taken = false;
        // Only faces of the hit face's zone with spare capacity are open; the hit face is taken
        // first when it is open.
        p.open = p.zone == h.zone && p.direct < Capacity(solar, p);
    }
    double remaining = power;
    double area = 0;
    if (h.open) {
        h.taken = true;
        area = FaceOf(solar, h).area;
        remaining -= Capacity(solar, h) - h.direct;
    }
    // The nearest open faces are taken until their spare capacity covers the power, or none is
    // left; e.g. capacity 10, direct 8, power 5: 3 remains, and a next face with 4 spare ends the
    // loop.
    for (;;) {
        if (!(remaining > 0))
            break;
        const int next = FindNearestOpenFace(solar, x, y, z);
        if (next < 0)
            break;
        ZoneFacePower& p = list[static_cast<std::size_t>(next)];
        p.taken = true;
        area += FaceOf(solar, p).area;
        remaining -= Capacity(solar, p) - p.direct;
    }
    // The faces taken share the power by area; without one it is dropped.
    if (!(area > 0))
        return;
    // All the power, not just the excess, is shared by area over the taken faces.
    for (ZoneFacePower& p : list) {
        if (p.taken)
            p.direct += static_cast<float>(FaceOf(solar, p).area * power / area);
    }
}

int FindNearestOpenFace(SolarState& solar, float x, float y, float z)
{
    const float q[3] = {x, y, z};
    float best = 1e38f;
    int found = -1;
    for (std::size_t e = 0; e < solar.zoneFaces.size(); ++e) {
        const ZoneFacePower& p = solar.zoneFaces[e];
        if (!p.open || p.taken)
            continue;
        const kernels::ViewFactorFace& f = FaceOf(solar, p).geometry;
        float distance = 0;
        // Distance is the sum of the per-axis gaps from the point to the face box, 0 inside it; on
        // equal distance the earlier entry stays.
        for (int a = 0; a < 3; ++a) {
            if (q[a] < f.lo[a])
                distance += f.lo[a] - q[a];
            else if (q[a] > f.hi[a])
                distance += q[a] - f.hi[a];
        }
        if (distance < best) {
            best = distance;
            found = static_cast<int>(e);
        }
    }
    return found;
}

void SpreadZoneReflection(SolarState& solar, EngineHost& host)
{
    long counter = 0;
    for (std::size_t z = 0; z < solar.zones.size(); ++z) {
        const SolarZone& zone = solar.zones[z];
        if (!IsExchangeZone(zone))
            continue;
        const std::vector<int>& entries = solar.zoneFaceOf[z];
        for (std::size_t i = 0; i < zone.faces.size(); ++i) {
            if (++counter % 10000 == 0)
                CheckEscAbort(host);
            // The pending diffuse power of model face i leaves through its file face a; a model
            // face without a file face sends nothing.
            const float pending = solar.zoneFaces[static_cast<std::size_t>(entries[i])].pending;
            const int a = zone.fileFaceOfFace[i];
            if (!(pending > 0) || a < 0)
                continue;
            for (std::size_t j = 0; j < zone.faces.size(); ++j) {
                const int b = zone.fileFaceOfFace[j];
                if (b < 0)
                    continue;
                // Model face j gets F(a to b) times its own share of file face b's area; e.g. F =
                // 0.5, share 0.25, 8 W pending gives 1 W diffuse.
                const double f = ZoneViewFactor(solar, static_cast<int>(z), a, b);
                const double fileArea = zone.fileAreas[static_cast<std::size_t>(b)];
                if (f > 0 && fileArea > 0)
                    solar.zoneFaces[static_cast<std::size_t>(entries[j])].diffuse +=
                        static_cast<float>(f * (zone.faces[j].area / fileArea) * pending);
            }
        }
    }
    // All pending power is cleared, including that of faces without a file face.
    for (ZoneFacePower& p : solar.zoneFaces)
        p.pending = 0;
}

void SplitReceivedSolar(ModelStore& model, RunState& run, EngineHost& host)
{
    long counter = 0;
    for (ZoneFacePower& p : run.solar.zoneFaces) {
        if (++counter % 1000 == 0)
            CheckEscAbort(host);
        const SolarZoneFace& f = FaceOf(run.solar, p);
        const int c = f.ownerColour;
        if (p.direct > 0) {
            // Direct reflectance depends on the incidence angle, in degrees, between the sun and
            // the face orientation; clamping keeps acos inside its domain.
            const float cosTheta = ComputeIncidence(run.sun, SetFaceDirection(run.sun, f.geometry.orientation));
            const float angle = static_cast<float>(std::acos(std::clamp(cosTheta, -1.0f, 1.0f)) * kRadToDeg);
            const float rho = SolarReflectionAt(model, run.solar, c, angle);
            // reflected adds up over passes and feeds SolveZoneExchange; direct and diffuse keep
            // only what was not reflected.
            p.reflected += rho * p.direct;
            p.direct -= rho * p.direct;
        }
        if (p.diffuse > 0) {
            const float rho = run.solar.diffuseReflection[c];
            p.reflected += rho * p.diffuse;
            p.diffuse -= rho * p.diffuse;
        }
    }
}

void MapZoneFacePower(SolarState& solar, EngineHost& host)
{
    long counter = 0;
    for (ZoneFacePower& p : solar.zoneFaces) {
        if (p.direct == 0 && p.diffuse == 0 && p.exchanged == 0)
            continue;
        if (++counter % 1000 == 0)
            CheckEscAbort(host);
        const SolarZoneFace& f = FaceOf(solar, p);
        const int c = f.ownerColour;
        const float tau = solar.transmission[c];
        // A face with transmission of 1 or more absorbs nothing and keeps its exchanged value.
        if (1 - tau <= 0)
            continue;
        float absorbed = 0;
        if (p.direct > 0) {
            const float a = (1 - tau) * p.direct;
            p.direct -= a;
            absorbed += a;
        }
        if (p.diffuse > 0) {
            const float b = (1 - tau) * p.diffuse;
            p.diffuse -= b;
            absorbed += b;
        }
        if (p.exchanged > 0)
            absorbed += (1 - solar.diffuseReflection[c]) * (1 - tau) * p.exchanged;
        p.exchanged = 0;
        // A face without area carries no records to take the power.
        if (!(f.area > 0))
            continue;
        // Absorbed power per area is added to the record of each corner with the face's
        // orientation; corners without a record get nothing.
        const float flux = static_cast<float>(absorbed / f.area);
        for (const auto& corner : f.corners) {
            const std::int32_t node = solar.grid.NodeIndex(corner[0], corner[1], corner[2]);
            if (SunlitNodeRecord* r = FindRecord(solar, node, f.geometry.orientation, CornerCode(f.cell, corner)))
                r->flux += flux;
        }
    }
}

void TransmitZoneFacePower(ModelStore& model, SolarState& solar, EngineHost& host)
{
    long counter = 0;
    for (ZoneFacePower& p : solar.zoneFaces) {
        if (!(p.direct > 0) && !(p.diffuse > 0))
            continue;
        if (++counter % 1000 == 0)
            CheckEscAbort(host);
        const SolarZoneFace& f = FaceOf(solar, p);
        const int o = f.geometry.orientation;
        const int axis = o / 2;
        std::array<int, 3> point = f.cell;
        // For odd orientations the point moves one up the axis and the corner bit on that axis is
        // cleared, so FindFaceBeyond rebuilds f.cell and walks from it.
        if (o % 2 == 1)
            ++point[axis];
        const int corner = o % 2 == 1 ? 7 & ~(1 << axis) : 7;
        int beyond = -1;
        FindFaceBeyond(model, solar, point[0], point[1], point[2], o, corner, beyond, nullptr);
        if (beyond >= 0) {
            ZoneFacePower& g = solar.zoneFaces[static_cast<std::size_t>(beyond)];
            // Transmitted diffuse power becomes pending on the face beyond.
            g.pending += p.diffuse;
            // Direct power is split in quarters over the beyond face's corners; a corner without a
            // transmission node loses its quarter.
            const float quarter = p.direct / 4;
            if (quarter > 0) {
                const SolarZoneFace& gf = FaceOf(solar, g);
                for (const auto& c : gf.corners) {
                    const std::int32_t node = solar.grid.NodeIndex(c[0], c[1], c[2]);
                    const int t = FindTransmissionNode(solar, node);
                    if (t < 0)
                        continue;
                    TransmissionNode& tn = solar.transmissionNodes[static_cast<std::size_t>(t)];
                    tn.pending += quarter;
                    // The first corner of the face with this node names its point.
                    for (const auto& first : gf.corners) {
                        if (solar.grid.NodeIndex(first[0], first[1], first[2]) == node) {
                            tn.i = static_cast<std::uint16_t>(first[0]);
                            tn.j = static_cast<std::uint16_t>(first[1]);
                            tn.k = static_cast<std::uint16_t>(first[2]);
                            break;
                        }
                    }
                }
            }
        }
        // Both are cleared even when nothing lies beyond, so that power is lost.
        p.direct = 0;
        p.diffuse = 0;
    }
}

// Among the exchange faces of every zone, the nearest one with the opposite orientation, the same
// extent on the two other axes, and strictly beyond on the solid side; e.g. o = 0 at x = 2 with
// such faces at x = 3 and x = 5 gives the face at 3.
int FindFaceBehind(SolarState& solar, int a)
{
    const ExchangeFace& ea = solar.exchangeFaces[static_cast<std::size_t>(a)];
    const SolarZone& za = solar.zones[static_cast<std::size_t>(ea.zone)];
    const kernels::ViewFactorFace& fa = za.fileFaces[static_cast<std::size_t>(ea.face)];
    const int o = fa.orientation;
    const int axis = o / 2;
    const int wanted = o ^ 1;
    int found = -1;
    float best = 0;
    for (std::size_t n = 0; n < solar.exchangeFaces.size(); ++n) {
        const ExchangeFace& e = solar.exchangeFaces[n];
        const kernels::ViewFactorFace& f =
            solar.zones[static_cast<std::size_t>(e.zone)].fileFaces[static_cast<std::size_t>(e.face)];
        if (f.orientation != wanted)
            continue;
        bool same = true;
        for (int b = 0; same && b < 3; ++b) {
            if (b != axis)
                same = f.lo[b] == fa.lo[b] && f.hi[b] == fa.hi[b];
        }
        if (!same)
            continue;
        // On the side of a's solid cell: beyond it along the inward direction.
        const bool beyond = o % 2 == 0 ? f.lo[axis] > fa.lo[axis] : f.lo[axis] < fa.lo[axis];
        if (!beyond)
            continue;
        // best is read only after found has been set, so its start value does not count.
        if (found < 0 || (o % 2 == 0 ? f.lo[axis] < best : f.lo[axis] > best)) {
            found = static_cast<int>(n);
            best = f.lo[axis];
        }
    }
    return found;
}

// Gaussian elimination with partial pivoting on an n by n + 1 row-major augmented matrix; the
// solution replaces the last column.
void EliminateExchangeSystem(EngineHost& host, std::span<double> m, std::size_t n)
{
    const std::size_t w = n + 1;
    long long updates = 0;
    auto count = [&] {
        // The host's abort check runs once per million updates.
        if (++updates % 1000000 == 0)
            CheckEscAbort(host);
    };
    for (std::size_t c = 0; c + 1 < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r) {
            if (std::fabs(m[r * w + c]) > std::fabs(m[pivot * w + c]))
                pivot = r;
        }
        if (pivot != c) {
            for (std::size_t k = c; k <= n; ++k)
                std::swap(m[c * w + k], m[pivot * w + k]);
        }
        const double diagonal = m[c * w + c];
        // A column whose pivot is zero is left as is; back substitution then sets that row's value
        // to 0.
        if (diagonal == 0)
            continue;
        for (std::size_t r = c + 1; r < n; ++r) {
            if (m[r * w + c] == 0)
                continue;
            const double f = m[r * w + c] / diagonal;
            for (std::size_t k = c + 1; k <= n; ++k) {
                m[r * w + k] -= f * m[c * w + k];
                count();
            }
        }
    }
    for (std::size_t r = n; r-- > 0;) {
        if (m[r * w + r] == 0) {
            m[r * w + n] = 0;
            continue;
        }
        double sum = m[r * w + n];
        for (std::size_t k = r + 1; k < n; ++k) {
            sum -= m[r * w + k] * m[k * w + n];
            count();
        }
        m[r * w + n] = sum / m[r * w + r];
    }
}

void SolveZoneExchange(SolarState& solar, EngineHost& host)
{
    SolarState& s = solar;
    if (s.zoneFaces.empty())
        return;
    const std::size_t n = s.exchangeFaces.size();
    const std::size_t w = n + 1;
    std::vector<double>& m = s.exchangeMatrix;
    // The unknown of file face b is the diffuse power arriving at it: x_b minus the reflected and
    // through-transmitted shares of each x_a, times F(a to b), equals the first reflected power
    // sent to b.
    m.assign(n * w, 0.0);
    for (std::size_t r = 0; r < n; ++r)
        m[r * w + r] = 1;
    long pairs = 0;
    for (std::size_t z = 0; z < s.zones.size(); ++z) {
        const SolarZone& zone = s.zones[z];
        if (!IsExchangeZone(zone))
            continue;
        const std::size_t base = static_cast<std::size_t>(s.exchangeBase[z]);
        const std::size_t files = zone.fileFaces.size();
        // A file face's reflected power is the sum over its model faces.
        for (std::size_t a = 0; a < files; ++a)
            s.exchangeFaces[base + a].reflected = 0;
        for (std::size_t f = 0; f < zone.faces.size(); ++f) {
            const int a = zone.fileFaceOfFace[f];
            if (a >= 0)
                s.exchangeFaces[base + static_cast<std::size_t>(a)].reflected +=
                    s.zoneFaces[static_cast<std::size_t>(s.zoneFaceOf[z][f])].reflected;
        }
        for (std::size_t a = 0; a < files; ++a) {
            const double pa = s.exchangeFaces[base + a].reflected;
            const int c = zone.fileOwnerColours[a];
            const double rho = s.diffuseReflection[c];
            const double tau = s.transmission[c];
            // A face behind is searched only for transparent owners; its colour passes on (1 -
            // rho) · tau of what reaches it.
            const int behind = tau > 0 ? FindFaceBehind(solar, static_cast<int>(base + a)) : -1;
            double through = 0;
            if (behind >= 0) {
                const ExchangeFace& eb = s.exchangeFaces[static_cast<std::size_t>(behind)];
                const int cb = s.zones[static_cast<std::size_t>(eb.zone)]
                                   .fileOwnerColours[static_cast<std::size_t>(eb.face)];
                if (s.transmission[cb] > 0 && s.diffuseReflection[cb] < 1)
                    through = (1 - s.diffuseReflection[cb]) * s.transmission[cb];
            }
            for (std::size_t b = 0; b < files; ++b) {
                if (++pairs % 10000 == 0)
                    CheckEscAbort(host);
                const double f =
                    ZoneViewFactor(solar, static_cast<int>(z), static_cast<int>(a), static_cast<int>(b));
                if (!(f > 0))
                    continue;
                const std::size_t row = (base + b) * w;
                if (pa > 0)
                    m[row + n] += pa * f;
                if (rho > 0)
                    m[row + base + a] -= rho * f;
                if (through > 0)
                    m[row + static_cast<std::size_t>(behind)] -= through * f;
            }
        }
    }
    EliminateExchangeSystem(host, m, n);
    for (std::size_t r = 0; r < n; ++r)
        s.exchangeFaces[r].exchanged = static_cast<float>(m[r * w + n]);
    for (ZoneFacePower& p : s.zoneFaces) {
        const SolarZone& zone = s.zones[static_cast<std::size_t>(p.zone)];
        const int a = zone.fileFaceOfFace[static_cast<std::size_t>(p.face)];
        const double fileArea = a >= 0 ? zone.fileAreas[static_cast<std::size_t>(a)] : 0.0;
        p.exchanged = 0;
        // Each model face takes its area share of its file face's power; faces without a file
        // face, or with a file face of zero area, get 0.
        if (a >= 0 && fileArea > 0)
            p.exchanged =
                static_cast<float>(s.exchangeFaces[static_cast<std::size_t>(
                                                       s.exchangeBase[static_cast<std::size_t>(p.zone)] + a)]
                                       .exchanged *
                                   FaceOf(solar, p).area / fileArea);
    }
    // The exchanged power is absorbed at once, which also clears it.
    MapZoneFacePower(solar, host);
}

} // namespace gelmar
