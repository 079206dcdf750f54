// Zones, zone faces, radiation nodes and air conductances of a calculation.
#include "novelk/model/calc/Zones.h"

#include "common/core/TempFiles.h"
#include "common/kernels/RadiationZones.h"
#include "common/kernels/ViewFactorFile.h"
#include "common/kernels/ViewFactorZone.h"
#include "common/kernels/ZoneRadiation.h"
#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/calc/ViewFactors.h"
#include "novelk/model/store/ColourQueries.h"
#include "novelk/model/store/Errors.h"

#include <algorithm>
#include <new>

namespace novelk {

namespace {

// The location a model-check message names: the cell, or in row, column and
// layer numbering the doubled indices of the table views.
ErrorLocation Location(const ModelStore& m, const kernels::CavityFault& f)
{
    // Cells take the odd numbers between the doubled point numbers, with layers from the top: cell
    // (0, 0, 0) with 3 cells on axis 2 becomes (1, 1, 7).
    if (m.rcl != 0)
        return {2 * f.i + 1, 2 * f.j + 1, 2 * (int(m.axes[2].n) - f.k) + 1, true};
    return {f.i, f.j, f.k, false};
}

void RaiseCavityFault(const ModelStore& m, const kernels::CavityFault& f)
{
    // None returns quietly; each other fault throws a model check naming the colour and cell.
    switch (f.error) {
    case kernels::CavityError::None:
        return;
    case kernels::CavityError::SeparatedZones:
        throw EngineError::ModelCheck(ErrorCode::SeparatedZones, f.colour, Location(m, f));
    case kernels::CavityError::DifferentBcTypes:
        throw EngineError::ModelCheck(ErrorCode::DifferentBcTypes, f.colour, Location(m, f));
    case kernels::CavityError::TransparentBesideVoid:
        throw EngineError::ModelCheck(ErrorCode::TransmatBesideVoid, f.colour, Location(m, f));
    }
}

} // namespace

kernels::GridCoordinates ZoneFaceCoordinates(const ModelStore& m)
{
    kernels::GridCoordinates coordinates;
    for (std::size_t a = 0; a < 3; ++a)
        coordinates[a] = std::span<const float>(m.axes[a].coords.data(), m.axes[a].n);
    return coordinates;
}

int BuildZoneFaces(const ModelStore& m, RunState& run, bool skipSolarFree, EngineHost& host)
{
    CalcArrays& c = run.calc;
    // The zones and the colour-to-zone map are reset first, so a fault or a zone count of 0 leaves
    // no zones from an earlier call.
    c.zones.clear();
    c.zoneOfColour = NoZones();
    const kernels::CellGrid cells = CellGridOf(run);
    const std::array<int, kColourCount> types = ColourTypes(m);
    try {
        const kernels::RadiationZoneMap map =
            kernels::FindRadiationZones(cells, types, !skipSolarFree, [&host] { CheckEscAbort(host); });
        RaiseCavityFault(m, map.fault);
        // The fault is raised before the count is looked at, so a faulty raster throws instead of
        // returning 0.
        if (map.zoneCount == 0)
            return 0;
        c.zones.resize(std::size_t(map.zoneCount));
        for (int colour = 0; colour < kColourCount; ++colour) {
            const ColourRecord& r = m.colours[std::size_t(colour)];
            const int z = map.zoneOfColour[std::size_t(colour)];
            // Colours not in use are never mapped, even when the kernel found cells of them.
            if (!r.inUse || z < 0)
                continue;
            c.zoneOfColour[std::size_t(colour)] = z;
            CavityZone& zone = c.zones[std::size_t(z)];
            zone.type = r.type;
            // qcon of every BC_FREE or BC_FRE_S colour in a zone adds up, so two such colours
            // sharing one zone feed their sum into its air node.
            if (r.type == BC_FREE || r.type == BC_FRE_S)
                zone.airHeatInput += r.qConvective;
        }
        const double grun = m.gridUnit;
        const kernels::ZoneFaces collected =
            kernels::CollectZoneFaces(cells, ZoneFaceCoordinates(m), types, map, grun * grun);
        RaiseCavityFault(m, collected.fault);
        for (std::size_t z = 0; z < collected.zones.size(); ++z) {
            std::vector<ZoneFace>& faces = c.zones[z].faces;
            faces.reserve(collected.zones[z].size());
            for (const kernels::CollectedFace& from : collected.zones[z]) {
                ZoneFace f;
                f.geometry = from.geometry;
                for (std::size_t a = 0; a < 3; ++a)
                    f.cell[a] = static_cast<std::uint16_t>(std::max(from.cell[a], 0));
                f.solidColour = static_cast<std::uint8_t>(from.ownerColour);
                f.cavityColour = static_cast<std::uint8_t>(from.zoneColour);
                f.area = from.area;
                f.points = from.corners;
                // Each corner point is turned into its node number now, so later assembly needs no
                // point lookups.
                for (std::size_t q = 0; q < 4; ++q)
                    f.corners[q] = GetNodeIndex(run, from.corners[q][0], from.corners[q][1], from.corners[q][2]);
                faces.push_back(f);
            }
        }
        return map.zoneCount;
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
}

void ReadViewFactorFile(const ModelStore& m, RunState& run)
{
    CalcArrays& c = run.calc;
    c.radiationNodes.clear();
    c.fileZones.clear();
    // Without a data file there is no file beside it to fall back on.
    std::string path = SelectViewFactorFile(m, run);
    if (path.empty())
        path = run.workFolder.PathToRead("tmp.vwf");
    try {
        kernels::ViewFactorFileData data;
        const kernels::ViewFactorReadResult result =
            kernels::ReadViewFactorFile(path, kViewFactorFileFormat, data);
        // A file that cannot be opened is FileOpen, and a bad line is Syntax with its line number.
        if (result.status == kernels::ViewFactorReadStatus::NotOpened)
            throw EngineError::FileOpen(path);
        if (result.status == kernels::ViewFactorReadStatus::Syntax)
            throw EngineError::Syntax(path, result.line);
        c.fileZones.reserve(data.zones.size());
        for (kernels::ViewFactorFileZone& z : data.zones)
            c.fileZones.push_back({z.firstFace, z.faceCount, std::move(z.matrix)});
        c.radiationNodes.reserve(data.faces.size());
        for (const kernels::ViewFactorFileFace& f : data.faces) {
            RadiationNode n;
            n.box = f.geometry;
            n.cavityColour = static_cast<std::uint8_t>(f.zoneColour);
            n.solidColour = static_cast<std::uint8_t>(f.ownerColour);
            n.area = f.area;
            n.remainder = f.unseen;
            n.index = f.localIndex;
            n.fileZone = f.zone;
            c.radiationNodes.push_back(n);
        }
        // zonesRead is set only once both lists are complete.
        c.zonesRead = true;
    } catch (const std::bad_alloc&) {
        // On a memory failure both lists are emptied, so no half-read file is left behind.
        c.radiationNodes.clear();
        c.fileZones.clear();
        throw EngineError::Memory();
    }
}

void AssignFacesToRadiationNodes(RunState& run)
{
    CalcArrays& c = run.calc;
    std::vector<kernels::ViewFactorFace> boxes;
    boxes.reserve(c.radiationNodes.size());
    for (RadiationNode& n : c.radiationNodes) {
        // Link counts start again at 0 on each call, so a repeated assignment does not count faces
        // twice.
        n.linkedFaces = 0;
        boxes.push_back(n.box);
    }
    for (CavityZone& zone : c.zones) {
        zone.fileZone = -1;
        // BC_FRE_S zones are never linked to a file zone; NumberZoneNodes gives them no radiation
        // nodes.
        if (zone.type == BC_FRE_S)
            continue;
        std::vector<kernels::ViewFactorFace> faces;
        faces.reserve(zone.faces.size());
        for (const ZoneFace& f : zone.faces)
            faces.push_back(f.geometry);
        // links holds, per face, the index of its matching radiation node, or a negative value for
        // none.
        const std::vector<int> links = kernels::MatchFileFaces(faces, boxes);
        for (std::size_t f = 0; f < zone.faces.size(); ++f) {
            const int link = links[f];
            // The zone belongs to the file zone of its first linked face; a
            // link into another file zone (the model changed since the
            // view-factor run) would couple two zones' unknowns.
            if (link >= 0 && zone.fileZone < 0)
                zone.fileZone = c.radiationNodes[std::size_t(link)].fileZone;
            const bool same = link >= 0 && c.radiationNodes[std::size_t(link)].fileZone == zone.fileZone;
            // A face linked into another file zone is left unlinked (-1) and adds nothing to that
            // node's count.
            zone.faces[f].radiationNode = same ? link : -1;
            if (same)
                ++c.radiationNodes[std::size_t(link)].linkedFaces;
        }
    }
}

void CountRadiationCouplings(RunState& run, EngineHost& host)
{
    CalcArrays& c = run.calc;
    for (const FileZone& zone : c.fileZones) {
        const std::vector<int> partners = kernels::CountFacePartners(
            zone.factors, std::size_t(zone.nodeCount), [&host] { CheckEscAbort(host); });
        for (std::size_t i = 0; i < partners.size(); ++i)
            c.radiationNodes[std::size_t(zone.firstNode) + i].couplings = partners[i];
    }
}

void NumberZoneNodes(RunState& run)
{
    CalcArrays& c = run.calc;
    // Numbering continues from run.unknowns, which must hold the count before any zone node. With
    // 100 unknowns and a BC_FREE zone of 6 file nodes: radiation 100 to 105, air 106, closure 107,
    // leaving 108.
    std::int64_t next = run.unknowns;
    for (CavityZone& zone : c.zones) {
        zone.firstRadiationNode = zone.airNode = zone.closureNode = -1;
        if (zone.type != BC_FRE_S && zone.fileZone >= 0) {
            zone.firstRadiationNode = next;
            next += c.fileZones[std::size_t(zone.fileZone)].nodeCount;
        }
        if (zone.type == BC_FREE || zone.type == BC_FRE_S)
            zone.airNode = next++;
        if (zone.type == BC_FREE || zone.type == TRANSMAT)
            zone.closureNode = next++;
    }
    run.unknowns = next;
}

double SurfaceTermQuarterArea(const ModelStore& m, const ZoneFace& f)
{
    // orientation / 2 is the face's normal axis. u and v are the other two axes: (1, 2) for axis
    // 0, (0, 2) for axis 1 and (0, 1) for axis 2.
    const int axis = f.geometry.orientation / 2;
    const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
    const double grun = m.gridUnit;
    // The solid cell's widths across the face, scaled to m² and quartered for each corner. Widths
    // 0.2 and 0.5 with grun 1 give 0.025.
    return double(m.axes[std::size_t(u)].widths[f.cell[u]]) * m.axes[std::size_t(v)].widths[f.cell[v]] * grun *
           grun / 4;
}

bool FaceSolidConducts(const ModelStore& m, const ZoneFace& f)
{
    // A solid colour conducts only with a positive lambda.
    return m.colours[f.solidColour].lambda > 0;
}

double FaceRadiationEmissivity(const ModelStore& m, const ZoneFace& f)
{
    // A face whose solid does not conduct emits nothing; otherwise the kernel is also told whether
    // the solid and cavity colours are the same.
    if (!FaceSolidConducts(m, f))
        return 0.0;
    return kernels::FaceEmissivity(m.colours[f.solidColour].epsilon, f.solidColour == f.cavityColour);
}

void ComputeCavityAirConductances(const ModelStore& m, RunState& run)
{
    for (CavityZone& zone : run.calc.zones) {
        if (zone.type != BC_FREE && zone.type != BC_FRE_S)
            continue;
        for (ZoneFace& f : zone.faces) {
            const ColourRecord& cavity = m.colours[f.cavityColour];
            // A BC_FRE_S cavity couples through its hGlobal, a BC_FREE one through its
            // hConvective.
            const double h = zone.type == BC_FRE_S ? cavity.hGlobal : cavity.hConvective;
            const double g = FaceSolidConducts(m, f) ? h * SurfaceTermQuarterArea(m, f) : 0.0;
            // The ternary keeps a zero conductance as 0.0 instead of -0.0, so "0 for none" holds.
            f.airConductance = g != 0.0 ? -g : 0.0;
        }
    }
}

void PrepareRadiationZones(const ModelStore& m, RunState& run, EngineHost& host)
{
    // The file is read and faces linked before numbering, since NumberZoneNodes gives radiation
    // nodes only to zones with a fileZone. Couplings are counted last, from the file zones just
    // read.
    if (BuildZoneFaces(m, run, false, host) > 0) {
        const bool radiating = HasRadiatingColours(m);
        if (radiating) {
            ReadViewFactorFile(m, run);
            AssignFacesToRadiationNodes(run);
        }
        NumberZoneNodes(run);
        ComputeCavityAirConductances(m, run);
        if (radiating)
            CountRadiationCouplings(run, host);
    }
    // Counts the packed entries of every file zone held at this point and shows the total.
    long long pairs = 0;
    for (const FileZone& zone : run.calc.fileZones)
        pairs += static_cast<long long>(kernels::PackedSize(std::size_t(zone.nodeCount)));
    host.ShowViewFactorCount(pairs);
}

std::int64_t CountModelUnknowns(const ModelStore& m, RunState& run, EngineHost& host)
{
    CalcArrays& c = run.calc;
    run.unknowns = run.gridUnknowns;
    c.radiationNodes.clear();
    c.fileZones.clear();
    // Counting only: each zone but BC_FRE_S gets a provisional file zone with one node per face,
    // so numbering gives the unknowns a view-factor run would produce.
    if (HasViewFactorColours(m) && BuildZoneFaces(m, run, false, host) > 0) {
        // Every zone but a BC_FRE_S one has the file zone of its own faces.
        if (HasRadiatingColours(m))
            for (CavityZone& zone : c.zones)
                if (zone.type != BC_FRE_S && !zone.faces.empty()) {
                    zone.fileZone = static_cast<int>(c.fileZones.size());
                    c.fileZones.push_back({0, static_cast<int>(zone.faces.size()), {}});
                }
        NumberZoneNodes(run);
    }
    // The provisional zones, file zones and map are cleared again, so only run.unknowns keeps the
    // result.
    c.zones.clear();
    c.fileZones.clear();
    c.zoneOfColour = NoZones();
    return run.unknowns;
}

double FaceTemperature(const ModelStore& m, const RunState& run, const ZoneFace& f)
{
    double sum = 0;
    for (const std::int32_t c : f.corners)
        sum += GetNodeValue(m, run, c);
    // The face temperature is the plain mean of its four corner nodes' values.
    return 0.25 * sum;
}

} // namespace novelk
