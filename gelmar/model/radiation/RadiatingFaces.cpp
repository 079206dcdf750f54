// Zones and faces of the store's model, over the cell raster.
#include "gelmar/model/radiation/RadiatingFaces.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/store/EngineHost.h"

#include "gelmar/model/radiation/CavityChecks.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>

namespace gelmar {

void FreeRadiation(RadiationSet& radiation)
{
    RadiationSet& r = radiation;
    // Swapping with empty vectors frees the capacity, not just the contents. zoneOfColour, airNode
    // and convectionSum are left as they are.
    std::vector<RadiationZone>().swap(r.zones);
    std::vector<RadiationZone>().swap(r.fileZones);
    std::vector<RadiatingFace>().swap(r.fileFaces);
    r.extraRows = 0;
}

std::array<int, 256> ColourTypes(const ModelStore& model)
{
    // Index c holds the type of colour c, for all 256 colours.
    std::array<int, 256> types{};
    for (std::size_t c = 0; c < types.size(); ++c)
        types[c] = model.colours[c].type;
    return types;
}

kernels::GridCoordinates FaceCoordinates(const ModelStore& model)
{
    kernels::GridCoordinates coordinates;
    for (int a = 0; a < 3; ++a) {
        const GridAxis& axis = model.axes[static_cast<std::size_t>(a)];
        coordinates[static_cast<std::size_t>(a)] =
            std::span<const float>(axis.coords.data(), std::min<std::size_t>(axis.n, axis.coords.size()));
    }
    return coordinates;
}

double FaceAreaScale(const ModelStore& model)
{
    // The square of gridUnit; for example, 0.01 gives 0.0001.
    return static_cast<double>(model.gridUnit) * static_cast<double>(model.gridUnit);
}

int CollectRadiatingFaces(ModelStore& model, RadiationSet& radiation, EngineHost& host, const kernels::CellGrid& cells, bool forViewFactors)
{
    // Drops the previous zones and faces; the per-colour arrays are then reset so colours without
    // a zone keep -1, -1 and 0.
    FreeRadiation(radiation);
    RadiationSet& r = radiation;
    r.zoneOfColour.fill(-1);
    r.airNode.fill(-1);
    r.convectionSum.fill(0.0);
    const std::array<int, 256> types = ColourTypes(model);
    const kernels::RadiationZoneMap map =
        kernels::FindRadiationZones(cells, types, !forViewFactors, [&host] { CheckEscAbort(host); });
    // A cavity fault is raised before the map is used.
    RaiseCavityFault(model, map.fault);
    CheckEscAbort(host);
    r.zoneOfColour = map.zoneOfColour;
    r.zones.resize(static_cast<std::size_t>(map.zoneCount));
    // With no zone, InitRadiationZones is skipped and areaScale keeps its earlier value.
    if (map.zoneCount == 0)
        return 0;
    // Must come before CollectZoneFaces, which takes the areaScale this sets.
    InitRadiationZones(model, radiation);

    kernels::ZoneFaces collected = kernels::CollectZoneFaces(cells, FaceCoordinates(model), types, map, r.areaScale);
    RaiseCavityFault(model, collected.fault);
    for (std::size_t z = 0; z < collected.zones.size(); ++z) {
        RadiationZone& zone = r.zones[z];
        zone.faces.reserve(collected.zones[z].size());
        for (const kernels::CollectedFace& c : collected.zones[z]) {
            RadiatingFace f;
            f.geometry = c.geometry;
            for (int a = 0; a < 3; ++a)
                f.cell[static_cast<std::size_t>(a)] = static_cast<std::uint16_t>(std::max(c.cell[a], 0));
            f.zoneColour = static_cast<std::uint8_t>(c.zoneColour);
            f.ownerColour = static_cast<std::uint8_t>(c.ownerColour);
            f.area = c.area;
            f.cornerPoints = c.corners;
            // localIndex is the face's position in zone.faces, and zone follows the order of
            // collected.zones.
            f.localIndex = static_cast<int>(zone.faces.size());
            f.zone = static_cast<int>(z);
            zone.faces.push_back(f);
        }
    }
    return map.zoneCount;
}

std::array<int, 256> FindColourZones(const ModelStore& model, const kernels::CellGrid& cells)
{
    const std::array<int, 256> types = ColourTypes(model);
    // BC_FRE_S cavities are included. No abort callback is passed, and no fault is raised here.
    return kernels::FindRadiationZones(cells, types, true).zoneOfColour;
}

// A linked cavity-air colour adds an air node only once per zone, and -2 marks that the shared
// node has been counted; each unlinked colour adds its own. For example, two linked colours and
// one unlinked colour give 2. The zone type comes from the last in-use colour of the zone.
void InitRadiationZones(ModelStore& model, RadiationSet& radiation)
{
    RadiationSet& r = radiation;
    for (RadiationZone& zone : r.zones) {
        zone.airNodes = 0;
        zone.commonAirNode = -1;
    }
    for (std::size_t c = 0; c < r.zoneOfColour.size(); ++c) {
        const ColourRecord& colour = model.colours[c];
        const int z = r.zoneOfColour[c];
        if (!colour.inUse || z < 0 || static_cast<std::size_t>(z) >= r.zones.size())
            continue;
        RadiationZone& zone = r.zones[static_cast<std::size_t>(z)];
        r.airNode[c] = -1;
        zone.type = colour.type;
        if (zone.type != BC_FREE && zone.type != BC_FRE_S)
            continue;
        if (colour.unlinked) {
            ++zone.airNodes;
            r.convectionSum[c] = 0;
        } else if (zone.commonAirNode != -2) {
            ++zone.airNodes;
            zone.commonAirNode = -2;
            zone.commonConvection = 0;
        }
    }
    r.areaScale = FaceAreaScale(model);
}

void AssignCornerNodes(RadiationSet& radiation, const std::function<int(int, int, int)>& nodeOf)
{
    for (RadiationZone& zone : radiation.zones)
        for (RadiatingFace& f : zone.faces)
            for (std::size_t c = 0; c < 4; ++c)
                f.cornerNodes[c] = nodeOf(f.cornerPoints[c][0], f.cornerPoints[c][1], f.cornerPoints[c][2]);
}

void AdvanceZoneConvection(RadiationSet& radiation)
{
    for (RadiationZone& zone : radiation.zones)
        if (zone.type == BC_FREE || zone.type == BC_FRE_S)
            for (RadiatingFace& f : zone.faces)
                f.convectionPrevious = f.convection;
}

std::vector<kernels::ViewFactorFace> FaceGeometry(const std::vector<RadiatingFace>& faces)
{
    // The same order as faces, so entry i refers to faces[i], as in FaceAreas.
    std::vector<kernels::ViewFactorFace> geometry;
    geometry.reserve(faces.size());
    for (const RadiatingFace& f : faces)
        geometry.push_back(f.geometry);
    return geometry;
}

std::vector<double> FaceAreas(const std::vector<RadiatingFace>& faces)
{
    std::vector<double> areas;
    areas.reserve(faces.size());
    for (const RadiatingFace& f : faces)
        areas.push_back(f.area);
    return areas;
}

} // namespace gelmar
