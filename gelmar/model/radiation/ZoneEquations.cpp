// Zone rows, their pattern and their radiation terms.
#include "gelmar/model/radiation/ZoneEquations.h"
#include "gelmar/model/RunState.h"

#include "common/kernels/ViewFactorZone.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/radiation/RadiatingFaces.h"
#include "gelmar/model/radiation/ViewFactorFile.h"
#include "gelmar/model/store/ModelStore.h"

namespace gelmar {

namespace {

// BC_FREE and BC_FRE_S zones carry air-node rows; NumberZoneRows, ZoneRowSlots and
// AssembleZoneConvection all test this same pair, so the rows, their slots and their terms stay in
// step.
bool HasAirNodes(int type)
{
    return type == BC_FREE || type == BC_FRE_S;
}
// BC_FREE and TRANSMAT zones get one extra row, and BuildZoneRadiationTerms sends their remainder
// to RemainderSink::ExtraNode; the same two types are picked there.
bool HasExtraNode(int type)
{
    return type == BC_FREE || type == TRANSMAT;
}

// The radiosity row of a model face of zone z: the row of its linked file
// face when that face belongs to the zone's file zone.
int RadiosityRowOfFace(const RadiatingFace& f, const RadiationZone* file, const ZoneRows& rows)
{
    // -1 means no radiosity coupling: the zone has no matched file zone, or the model face links
    // to no file face.
    if (file == nullptr || f.fileFace < 0)
        return -1;
    const std::size_t link = static_cast<std::size_t>(f.fileFace);
    // fileFace indexes all file faces, so subtracting the file zone's firstFace gives its place in
    // that zone; e.g. firstFace 10, faceCount 4, fileFace 12 gives local 2 and row firstRadiosity
    // + 2, while fileFace 14 gives -1.
    const int local = static_cast<int>(link) - file->firstFace;
    if (local < 0 || local >= file->faceCount)
        return -1;
    return rows.firstRadiosity + local;
}

} // namespace

// Rows are handed out consecutively through next; e.g. firstRow 100, a BC_FREE zone with a 3-face
// file zone, airNodes 2, commonAirNode -2 and one unlinked colour: radiosity 100..102, common air
// 103, own air 104, extra 105, and the next zone starts at 106.
std::vector<ZoneRows> NumberZoneRows(ModelStore& model, RadiationSet& radiation, int firstRow)
{
    RadiationSet& r = radiation;
    std::vector<ZoneRows> rows(r.zones.size());
    int next = firstRow;
    for (std::size_t z = 0; z < r.zones.size(); ++z) {
        RadiationZone& zone = r.zones[z];
        ZoneRows& zr = rows[z];
        // A BC_FRE_S zone gets no radiosity rows even when a file zone matches it.
        if (zone.type != BC_FRE_S) {
            if (const RadiationZone* file = MatchedFileZone(radiation, z)) {
                zr.firstRadiosity = next;
                zr.radiosityCount = file->faceCount;
                next += file->faceCount;
            }
        }
        if (HasAirNodes(zone.type)) {
            int left = zone.airNodes;
            // A common air node is made only when commonAirNode is -2, and it uses one node of the
            // zone's airNodes count.
            if (zone.commonAirNode == -2 && left > 0) {
                zr.commonAir = next++;
                --left;
            }
            // Own air nodes go to this zone's colours that are in use and unlinked, in colour
            // order, until the count runs out; airNode entries of other colours are not written
            // here.
            for (std::size_t c = 0; c < r.zoneOfColour.size() && left > 0; ++c) {
                if (r.zoneOfColour[c] == static_cast<int>(z) && model.colours[c].inUse &&
                    model.colours[c].unlinked) {
                    r.airNode[c] = next++;
                    --left;
                }
            }
        }
        if (HasExtraNode(zone.type))
            zr.extra = next++;
    }
    return rows;
}

int AirNodeOfColour(RadiationSet& radiation, int colour, const std::vector<ZoneRows>& rows)
{
    const RadiationSet& r = radiation;
    // Colours outside 0..255 have no air node; inside that range the colour's own node comes
    // first.
    if (colour < 0 || colour > 255)
        return -1;
    if (r.airNode[static_cast<std::size_t>(colour)] >= 0)
        return r.airNode[static_cast<std::size_t>(colour)];
    const int z = r.zoneOfColour[static_cast<std::size_t>(colour)];
    // A colour in no zone (negative zoneOfColour) or in a zone without an entry in rows gives -1,
    // and so does a zone whose commonAir is still -1.
    return z >= 0 && static_cast<std::size_t>(z) < rows.size() ? rows[static_cast<std::size_t>(z)].commonAir
                                                               : -1;
}

// Slots must come in exactly the row order NumberZoneRows uses (radiosity rows, then air nodes,
// then extra node), because the result is read by row position.
std::vector<int> ZoneRowSlots(RadiationSet& radiation, const std::vector<ZoneRows>& rows)
{
    const RadiationSet& r = radiation;
    std::vector<int> slots;
    for (std::size_t z = 0; z < r.zones.size(); ++z) {
        const RadiationZone& zone = r.zones[z];
        const ZoneRows& zr = rows[z];
        if (const RadiationZone* file = zr.firstRadiosity >= 0 ? MatchedFileZone(radiation, z) : nullptr) {
            for (int i = 0; i < file->faceCount; ++i) {
                const RadiatingFace& f = r.fileFaces[static_cast<std::size_t>(file->firstFace + i)];
                // e.g. a file face with 5 partners and 2 matched model faces gets 5 + 8 + 1 = 14
                // slots.
                slots.push_back(f.partners + 4 * f.matchedCount + 1);
            }
        }
        if (HasAirNodes(zone.type)) {
            for (int a = 0; a < zone.airNodes; ++a)
                slots.push_back(4 * static_cast<int>(zone.faces.size()));
        }
        if (HasExtraNode(zone.type))
            slots.push_back(zr.radiosityCount);
    }
    return slots;
}

void AddZonePatternPairs(RunState& run, const std::vector<ZoneRows>& rows, const std::function<void(int, int)>& addPair)
{
    const RadiationSet& r = run.radiation;
    for (std::size_t z = 0; z < r.zones.size(); ++z) {
        const RadiationZone& zone = r.zones[z];
        const ZoneRows& zr = rows[z];
        const RadiationZone* file = zr.firstRadiosity >= 0 ? MatchedFileZone(run.radiation, z) : nullptr;
        for (const RadiatingFace& f : zone.faces) {
            int target = -1;
            int air = -1;
            // BC_FRE_S faces link only to their air node; other zones link corners to the
            // radiosity row, and BC_FREE also to the air node.
            if (zone.type == BC_FRE_S) {
                air = AirNodeOfColour(run.radiation, f.zoneColour, rows);
            } else {
                target = RadiosityRowOfFace(f, file, zr);
                // Every face of a free cavity, with or without a radiosity
                // row, exchanges heat with its air: the air node's
                // conductance counts them all.
                if (zone.type == BC_FREE)
                    air = AirNodeOfColour(run.radiation, f.zoneColour, rows);
            }
            for (int n : f.cornerNodes) {
                // A negative corner entry has no grid node and adds no link.
                if (n < 0)
                    continue;
                if (target >= 0)
                    addPair(n, target);
                if (air >= 0)
                    addPair(n, air);
            }
        }
        if (file == nullptr)
            continue;
        const std::size_t n = static_cast<std::size_t>(file->faceCount);
        // Only the strict lower triangle of the packed factors is visited, which is enough because
        // addPair stores both directions; if the matrix holds fewer than PackedSize(n) values, no
        // radiosity-to-radiosity link is added.
        for (std::size_t i = 1; i < n && file->matrix.size() >= kernels::PackedSize(n); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (file->matrix[kernels::PackedIndex(i, j)] != 0.0)
                    addPair(zr.firstRadiosity + static_cast<int>(i), zr.firstRadiosity + static_cast<int>(j));
        // Only file faces with a non-zero unseen remainder are linked to the extra node.
        if (zr.extra >= 0) {
            for (std::size_t i = 0; i < n; ++i)
                if (r.fileFaces[static_cast<std::size_t>(file->firstFace) + i].unseen != 0.0)
                    addPair(zr.firstRadiosity + static_cast<int>(i), zr.extra);
        }
    }
}

// One RadiosityFace per model face (row -1 when it has no radiosity row) and, when a file zone
// matches, one RadiosityNode per file face in row order, as the kernel's assembly expects.
ZoneRadiationTerms BuildZoneRadiationTerms(const ModelStore& model, RunState& run, std::size_t z,
                                           const ZoneRows& rows, const kernels::RadiationLaw& law,
                                           bool transient,
                                           const std::function<double(int colour, int level)>& emissivity,
                                           const std::function<double(int colour, int level)>& skyTemperature)
{
    const RadiationSet& r = run.radiation;
    const RadiationZone& zone = r.zones.at(z);
    const RadiationZone* file = rows.firstRadiosity >= 0 ? MatchedFileZone(run.radiation, z) : nullptr;
    ZoneRadiationTerms terms;
    for (const RadiatingFace& f : zone.faces) {
        kernels::RadiosityFace face;
        face.row = RadiosityRowOfFace(f, file, rows);
        face.corners = f.cornerNodes;
        for (std::size_t q = 0; q < 4; ++q) {
            const std::array<int, 3>& p = f.cornerPoints[q];
            face.surfaceOnly[q] = IsSurfaceOnlyNode(model, run.work, f.cornerNodes[q], p[0], p[1], p[2]);
        }
        face.area = f.area;
        // The emissivity passed depends on whether the face's solid colour is also its cavity
        // colour; both time levels are filled.
        const bool same = f.ownerColour == f.zoneColour;
        for (int level = 0; level < 2; ++level)
            face.emissivity[level] = kernels::FaceEmissivity(emissivity(f.ownerColour, level), same);
        terms.faces.push_back(face);
    }
    if (file != nullptr) {
        for (int i = 0; i < file->faceCount; ++i) {
            const RadiatingFace& f = r.fileFaces[static_cast<std::size_t>(file->firstFace + i)];
            kernels::RadiosityNode node;
            node.row = rows.firstRadiosity + i;
            node.area = f.area;
            node.unseen = f.unseen;
            // Sky temperatures are set only for BC_SKY nodes; other zones keep the defaults of
            // RadiosityNode.
            if (zone.type == BC_SKY)
                for (int level = 0; level < 2; ++level)
                    node.skyTemperature[level] = skyTemperature(f.zoneColour, level);
            terms.nodes.push_back(node);
        }
        // The packed view-factor matrix of the file zone is copied into the settings.
        terms.settings.factors = file->matrix;
    }
    // The remainder of each file face goes to the sky for BC_SKY, to the extra row for BC_FREE and
    // TRANSMAT (the zones HasExtraNode gives a row), and nowhere otherwise.
    terms.settings.remainder = zone.type == BC_SKY ? kernels::RemainderSink::Sky
                               : zone.type == BC_FREE || zone.type == TRANSMAT
                                   ? kernels::RemainderSink::ExtraNode
                                   : kernels::RemainderSink::None;
    terms.settings.extraRow = rows.extra;
    terms.settings.transient = transient;
    terms.settings.law = law;
    return terms;
}

void AssembleZoneConvection(ModelStore& model, RunState& run, std::size_t z, const std::vector<ZoneRows>& rows, const kernels::NodeValue& value,
                            bool transient, const std::function<bool(int colour)>& airFixed,
                            const std::function<double(int colour, int level)>& qcon,
                            kernels::EquationSink& sink)
{
    const RadiationSet& r = run.radiation;
    const RadiationZone& zone = r.zones.at(z);
    if (!HasAirNodes(zone.type))
        return;
    for (const RadiatingFace& f : zone.faces) {
        // A face with zero coefficients at both levels adds nothing, so it is skipped before its
        // air node is looked up.
        if (f.convection == 0.0 && f.convectionPrevious == 0.0)
            continue;
        const int air = AirNodeOfColour(run.radiation, f.zoneColour, rows);
        if (air < 0 || airFixed(f.zoneColour))
            continue;
        // Index 0 is the current coefficient and 1 the previous one, matching the level numbering
        // of value and the callbacks.
        const double coefficient[2] = {f.convection, f.convectionPrevious};
        kernels::AddFaceConvection(sink, air, f.cornerNodes, coefficient, transient, value);
    }
    // The common node's conductance goes in once per zone, not once per colour.
    if (rows[z].commonAir >= 0)
        sink.AddDiagonal(rows[z].commonAir, zone.commonConvection);
    for (std::size_t c = 0; c < r.zoneOfColour.size(); ++c) {
        const int colour = static_cast<int>(c);
        if (r.zoneOfColour[c] != static_cast<int>(z) || !model.colours[c].inUse || airFixed(colour))
            continue;
        const int air = AirNodeOfColour(run.radiation, colour, rows);
        if (air < 0)
            continue;
        // Every used colour of the zone adds both levels of qcon to its air row; colours sharing
        // the common node all add into that same row.
        sink.AddRhs(air, qcon(colour, 0) + qcon(colour, 1));
        // Only a colour with its own air node adds its own convection sum, so the common node's
        // conductance is not counted twice.
        if (model.colours[c].unlinked && r.airNode[c] >= 0)
            sink.AddDiagonal(air, r.convectionSum[c]);
    }
}

std::vector<FaceHeatFlow> ZoneFaceHeatFlows(ModelStore& model, RadiationSet& radiation, const std::vector<ZoneRows>& rows,
                                            const kernels::NodeValue& value, const kernels::RadiationLaw& law)
{
    const RadiationSet& r = radiation;
    std::vector<FaceHeatFlow> flows;
    for (std::size_t z = 0; z < r.zones.size(); ++z) {
        const RadiationZone& zone = r.zones[z];
        // BC_FRE_S and TRANSMAT faces write no heat-flow line.
        if (zone.type == BC_FRE_S || zone.type == TRANSMAT)
            continue;
        const RadiationZone* file = rows[z].firstRadiosity >= 0 ? MatchedFileZone(radiation, z) : nullptr;
        for (const RadiatingFace& f : zone.faces) {
            const int row = RadiosityRowOfFace(f, file, rows[z]);
            // Faces without a radiosity row have no radiosity value to use and are left out.
            if (row < 0)
                continue;
            const ColourRecord& surface = model.colours[f.ownerColour];
            const ColourRecord& cavity = model.colours[f.zoneColour];
            // The cavity colour's fixed air temperature is used, except in BC_FREE zones, where
            // the computed air node at level 0 replaces it (0.0 if the colour has no air node).
            double air = cavity.airTemperature;
            if (zone.type == BC_FREE) {
                const int airNode = AirNodeOfColour(radiation, f.zoneColour, rows);
                air = airNode >= 0 ? value(airNode, 0) : 0.0;
            }
            FaceHeatFlow flow;
            flow.i = f.cell[0];
            flow.j = f.cell[1];
            flow.k = f.cell[2];
            // Masking keeps the low three bits, which hold the orientation 0..5.
            flow.direction = static_cast<std::uint8_t>(f.geometry.orientation & 7);
            flow.density = kernels::FaceHeatFlowDensity(surface.epsilon, value(row, 0),
                                                        kernels::FaceMeanTemperature(f.cornerNodes, value, 0),
                                                        law, cavity.hConvective, air, surface.flux);
            flows.push_back(flow);
        }
    }
    return flows;
}

} // namespace gelmar
