// Zone search over the kernels' flood fill, read through the mesh's cell
// colours, and the collection of the zones' triangles from the fitted
// corners.
#include "parven/model/radiation/Zones.h"

#include "common/kernels/RadiationZones.h"
#include "common/kernels/ViewFactorZone.h"
#include "common/kernels/ZoneRadiation.h"
#include "parven/model/mesh/CellEdges.h"
#include "parven/model/store/Errors.h"

#include <cmath>

namespace parven {

namespace {

// Only called once the kernel has reported a fault; every cavity error other than SeparatedZones
// is reported as DifferentBcTypes.
ErrorCode CodeOf(kernels::CavityError e)
{
    return e == kernels::CavityError::SeparatedZones ? ErrorCode::SeparatedZones : ErrorCode::DifferentBcTypes;
}

struct Vector {
    double x = 0, y = 0, z = 0;
};
Vector operator-(const Vector& a, const Vector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector Cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Widens the mesh's float node position to double, so the cross products and centroids below are
// taken in double.
Vector PositionOf(const CalcMesh& mesh, std::int32_t n)
{
    const std::array<float, 3> p = mesh.NodePosition(n);
    return {p[0], p[1], p[2]};
}

// Collects the triangles of one zone cell's faces.
struct TriangleCollector {
    const ShapeModel& m;
    const CalcMesh& mesh;
    ZoneSet& zones;

    // Two cases give -1, meaning no zone: a negative colour (a void cell or a position off the
    // grid), and a colour that BuildZones left at -1.
    int ZoneOf(int colour) const { return colour < 0 ? -1 : zones.zoneOfColour[std::size_t(colour)]; }

    // Skips cells outside every zone, then looks at the neighbour across each face in kCellFaces
    // and adds the face only where it bounds the zone. A face between two cells of one zone never
    // counts.
    void Cell(const MeshCell& cell)
    {
        const int zone = ZoneOf(cell.colour);
        if (zone < 0)
            return;
        const bool transmat = m.colours[std::size_t(cell.colour)].type == TRANSMAT;
        const std::array<int, 3> counts = mesh.CellCounts();
        for (std::size_t side = 0; side < kCellFaces.size(); ++side) {
            const CellFace& f = kCellFaces[side];
            // The neighbour's cell index, one step along the face's offset; it may lie one past
            // the grid on any side, which the bounds test catches.
            const int p[3] = {cell.i + f.offset[0], cell.j + f.offset[1], cell.k + f.offset[2]};
            const bool inside = p[0] >= 0 && p[1] >= 0 && p[2] >= 0 && p[0] < counts[0] && p[1] < counts[1] &&
                                p[2] < counts[2];
            const int other = inside ? mesh.CellColour(p[0], p[1], p[2]) : -1;
            int far = other;
            // A void or off-grid neighbour ends the surface only for a TRANSMAT cell. Other zone
            // kinds skip the face. A TRANSMAT cell with a void neighbour inside the grid stops the
            // model check, reporting its colour and cell index.
            if (other < 0) {
                if (!transmat)
                    continue;
                if (inside)
                    throw EngineError::ModelCheck(ErrorCode::TransmatBesideVoid, cell.colour, cell.i, cell.j, cell.k);
                far = cell.colour; // the outer face of a transparent cell on the grid's boundary
            } else if (other == cell.colour || ZoneOf(other) == zone) {
                continue;
            } else if (ZoneOf(other) >= 0 && side % 2 == 1) {
                continue; // between two zones the face belongs to the upper cell's
            }
            // far is the colour seen across the face. It later picks the emissivity, and in
            // BuildColourViewFactorTable the colour row the face's area goes to.
            AddFace(cell, f, zones.zones[std::size_t(zone)], far);
        }
    }

    // The face's two triangles (F2; F3, F1) and (F4; F1, F3).
    void AddFace(const MeshCell& cell, const CellFace& f, RadiationZone& zone, int far)
    {
        // Both triangles share the diagonal corner[0]-corner[2], with corner[1] and corner[3] as
        // apices; each keeps the cyclic order of the face's four corners.
        const int apex[2] = {f.corner[1], f.corner[3]};
        const int ends[2][2] = {{f.corner[2], f.corner[0]}, {f.corner[0], f.corner[2]}};
        for (int t = 0; t < 2; ++t) {
            ZoneTriangle tri;
            tri.zoneColour = cell.colour;
            tri.otherColour = far;
            tri.corners = {cell.nodes[std::size_t(apex[t])], cell.nodes[std::size_t(ends[t][0])],
                           cell.nodes[std::size_t(ends[t][1])]};
            // A corner without a node (negative number) drops only this triangle; the other half
            // of the face may still be added.
            if (tri.corners[0] < 0 || tri.corners[1] < 0 || tri.corners[2] < 0)
                continue;
            const Vector a = PositionOf(mesh, tri.corners[0]);
            const Vector n =
                Cross(PositionOf(mesh, tri.corners[1]) - a, PositionOf(mesh, tri.corners[2]) - a);
            // The cross product's length is twice the triangle's area.
            tri.area = 0.5 * std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            // Written as !(area > 0) so that a zero or NaN area drops the triangle too.
            if (!(tri.area > 0))
                continue;
            // Into the zone cell: against the direction of the neighbour.
            const double into = -(n.x * f.offset[0] + n.y * f.offset[1] + n.z * f.offset[2]);
            // s scales n to unit length and turns it toward the zone cell. Example: offset (0,0,1)
            // and n = (0,0,2) give area 1, into = -2, s = -0.5 and normal (0,0,-1).
            const double s = (into < 0 ? -0.5 : 0.5) / tri.area;
            tri.normal = {n.x * s, n.y * s, n.z * s};
            const Vector b = PositionOf(mesh, tri.corners[1]), c = PositionOf(mesh, tri.corners[2]);
            tri.centroid = {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
            // BC_FRE_S zones carry no surface term. Otherwise the term is -e A / (4 (1 - e)); with
            // e = 0.5 and A = 2 it is -0.25·0.5·2/0.5 = -0.5.
            if (zone.kind != BC_FRE_S) {
                // The emissivity comes from the colour across the face. The flag is set for the
                // outer face of a boundary TRANSMAT cell, where far is the zone's own colour.
                const double e =
                    kernels::FaceEmissivity(m.colours[std::size_t(far)].epsi, far == tri.zoneColour);
                tri.surfaceTerm = -0.25 * e * tri.area / (1 - e);
            }
            // face starts as the triangle's index in its zone; BuildZoneFaces later sets it to the
            // face index, which is the same number.
            tri.face = std::int32_t(zone.triangles.size());
            zone.triangles.push_back(tri);
        }
    }
};

} // namespace

// Runs the kernel's zone search over the mesh's cell colours and throws on its fault. It then
// sizes one RadiationZone per zone and fills in its kind and heat source.
ZoneSet BuildZones(const ShapeModel& m, const CalcMesh& mesh, EngineHost& host)
{
    const std::array<int, 3> n = mesh.CellCounts();
    const kernels::CellColourAccess cells(n[0], n[1], n[2],
                                          [&mesh](int i, int j, int k) { return mesh.CellColour(i, j, k); });
    // Colours not in use are given type MATERIAL; only used colours pass their own type to the
    // search.
    std::vector<int> types(kColourCount, MATERIAL);
    for (int c = 0; c < kColourCount; ++c)
        if (m.colours[std::size_t(c)].inUse)
            types[std::size_t(c)] = m.colours[std::size_t(c)].type;
    const kernels::RadiationZoneMap map =
        kernels::FindRadiationZones(cells, types, true, [&host] { CheckEscAbort(host); });
    if (map.fault.error != kernels::CavityError::None)
        throw EngineError::ModelCheck(CodeOf(map.fault.error), map.fault.colour, map.fault.i, map.fault.j,
                                      map.fault.k);
    ZoneSet zones;
    zones.zoneOfColour = map.zoneOfColour;
    zones.zones.resize(std::size_t(map.zoneCount));
    // A zone's kind is written once per colour of the zone in ascending colour order, so the
    // highest such colour's type is what stays. The heat sources of all its BC_FREE and BC_FRE_S
    // colours are summed.
    for (int c = 0; c < kColourCount; ++c) {
        const int z = zones.zoneOfColour[std::size_t(c)];
        if (z < 0)
            continue;
        const ColourRecord& colour = m.colours[std::size_t(c)];
        RadiationZone& zone = zones.zones[std::size_t(z)];
        zone.kind = colour.type;
        if (colour.type == BC_FREE || colour.type == BC_FRE_S)
            zone.heatSource += colour.qcon;
    }
    return zones;
}

void CollectZoneTriangles(const ShapeModel& m, const CalcMesh& mesh, ZoneSet& zones, EngineHost& host)
{
    // A single collector appends to the zones' triangle lists in mesh cell order, so triangle
    // numbers follow that order. EscPoll is stepped once per cell.
    TriangleCollector collect{m, mesh, zones};
    EscPoll esc(host, 10000);
    mesh.ForEachCell([&](const MeshCell& cell) {
        esc.Step();
        collect.Cell(cell);
    });
}

// Turns each triangle of a zone into a face of its own, with the effective area starting at the
// full area. BC_FRE_S zones keep an empty face list. Faces are rebuilt from scratch on each call.
void BuildZoneFaces(ZoneSet& zones)
{
    for (RadiationZone& zone : zones.zones) {
        zone.faces.clear();
        if (zone.kind == BC_FRE_S)
            continue;
        zone.faces.reserve(zone.triangles.size());
        for (ZoneTriangle& t : zone.triangles) {
            t.face = std::int32_t(zone.faces.size());
            ZoneFace f;
            f.area = f.effectiveArea = t.area;
            f.centroid = t.centroid;
            f.normal = t.normal;
            // The triangle's index in zone.triangles, taken from its address; t is a reference
            // into that vector.
            f.triangles = {std::int32_t(&t - zone.triangles.data())};
            zone.faces.push_back(std::move(f));
        }
    }
}

// Zone nodes are numbered after the grid nodes, zone by zone: its faces (none for BC_FRE_S), then
// an air node and a remainder node where the zone has them. Example: with 100 grid nodes, a zone
// with 3 faces and an air node takes 100..103, and the next zone starts at 104.
void CountElementNodes(ZoneSet& zones, std::int32_t gridNodeCount)
{
    zones.gridNodeCount = gridNodeCount;
    std::int32_t n = gridNodeCount;
    for (RadiationZone& zone : zones.zones) {
        zone.firstNode = n;
        if (zone.kind != BC_FRE_S)
            n += std::int32_t(zone.faces.size());
        n += zone.HasAirNode() ? 1 : 0;
        n += zone.HasRemainderNode() ? 1 : 0;
    }
    zones.nodeCount = n;
}

void UpdateCavityAirCouplings(const ShapeModel& m, ZoneSet& zones)
{
    // Each triangle's air term is -A·scal²·h/4, where h is the zone colour's hglo for BC_FRE_S and
    // hcon otherwise. The coupling is -4 times their sum, that is Σ A·scal²·h. Example: A = 2,
    // scal = 0.5 and h = 10 give -1.25, and a coupling share of 5.
    const double scal2 = double(m.settings.scal) * m.settings.scal;
    for (RadiationZone& zone : zones.zones) {
        if (!zone.HasAirNode())
            continue;
        double sum = 0;
        for (ZoneTriangle& t : zone.triangles) {
            const ColourRecord& c = m.colours[std::size_t(t.zoneColour)];
            const double h = zone.kind == BC_FRE_S ? c.hglo : c.hcon;
            t.airTerm = -(0.25 * t.area * scal2 * h);
            if (t.airTerm == 0)
                t.airTerm = 0; // no negative zero
            sum += t.airTerm;
        }
        zone.airCoupling = -4 * sum;
    }
}

void CountRadiationPartners(ZoneSet& zones, EngineHost& host)
{
    for (RadiationZone& zone : zones.zones) {
        if (zone.kind == BC_FRE_S)
            continue;
        // BC_FRE_S zones were skipped above, since BuildZoneFaces gives them no faces; for the
        // others the kernel counts from the packed factors.
        const std::vector<int> partners =
            kernels::CountFacePartners(zone.factors, zone.faces.size(), [&host] { CheckEscAbort(host); });
        for (std::size_t f = 0; f < zone.faces.size(); ++f)
            zone.faces[f].partners = partners[f];
    }
}

// Faces are grouped by the colour seen across them, their first triangle's otherColour. Sums stay
// in double and are stored as float. A colour with zero area keeps a row of zeros.
void BuildColourViewFactorTable(ZoneSet& zones)
{
    zones.colourFactors.assign(std::size_t(kColourCount) * kColourCount, 0.0f);
    zones.colourArea.fill(0.0f);
    std::vector<double> table(zones.colourFactors.size(), 0.0);
    std::array<double, kColourCount> area{};
    for (const RadiationZone& zone : zones.zones) {
        if (zone.kind == BC_FRE_S)
            continue;
        auto colourOf = [&](std::size_t f) {
            return std::size_t(zone.triangles[std::size_t(zone.faces[f].triangles.front())].otherColour);
        };
        for (std::size_t i = 0; i < zone.faces.size(); ++i) {
            const std::size_t c = colourOf(i);
            area[c] += zone.faces[i].effectiveArea;
            for (std::size_t j = 0; j < i; ++j) {
                // Only j < i is read: the packed store holds F_ij for i > j, so v·A_i counts each
                // pair once. Example: face 0 of colour a (area 4) and face 1 of colour b (area 2)
                // with F_10 = 0.5 give exchange 1, so the factor b→a becomes 1/2 and a→b becomes
                // 1/4.
                const double v = zone.factors[kernels::PackedIndex(i, j)];
                if (v == 0)
                    continue;
                const std::size_t e = colourOf(j);
                const double exchange = v * zone.faces[i].effectiveArea;
                // Both ways: A_i F_ij = A_j F_ji, also between two faces of one colour.
                table[c * kColourCount + e] += exchange;
                table[e * kColourCount + c] += exchange;
            }
        }
    }
    for (std::size_t c = 0; c < std::size_t(kColourCount); ++c) {
        zones.colourArea[c] = float(area[c]);
        for (std::size_t e = 0; e < std::size_t(kColourCount) && area[c] > 0; ++e)
            zones.colourFactors[c * kColourCount + e] = float(table[c * kColourCount + e] / area[c]);
    }
}

double TriangleTemperature(const ZoneTriangle& t, std::span<const double> temperature)
{
    double sum = 0;
    int count = 0;
    for (std::int32_t n : t.corners)
        if (n >= 0) {
            sum += temperature[std::size_t(n)];
            ++count;
        }
    // Two or three nodes give the mean, one node gives its own temperature, and none gives 0.
    // Example: nodes at 10 and 20 with one missing corner give 15.
    return count >= 2 ? sum / count : sum;
}

double FaceViewFactor(const RadiationZone& zone, std::size_t i, std::size_t j)
{
    if (i == j)
        return 0;
    if (j < i)
        return zone.factors[kernels::PackedIndex(i, j)];
    // For i < j the stored F_ji is turned round by reciprocity, F_ij = F_ji A_j / A_i; a face of
    // zero effective area gets 0. Example: F_10 = 0.5, A_1 = 2 and A_0 = 4 give F_01 = 0.25.
    const double ei = zone.faces[i].effectiveArea;
    return ei > 0 ? zone.factors[kernels::PackedIndex(j, i)] * zone.faces[j].effectiveArea / ei : 0;
}

} // namespace parven
