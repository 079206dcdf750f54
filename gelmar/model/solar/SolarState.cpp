// The solar working state (see SolarState.h).
#include "gelmar/model/solar/SolarState.h"
#include "gelmar/model/RunState.h"

#include "gelmar/model/store/ModelStore.h"

namespace gelmar {

int SolarGrid::CellColour(int i, int j, int k) const
{
    const int nx = n[0], ny = n[1], nz = n[2];
    // Cells run 0..n-1 on each axis, and an array shorter than the layout also reads as -1.
    if (i < 0 || j < 0 || k < 0 || i >= nx || j >= ny || k >= nz)
        return -1;
    const std::size_t at = static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * nx +
                           static_cast<std::size_t>(k) * nx * ny;
    if (at >= cellColours.size())
        return -1;
    // Through the int16 cast the void mark 0xFFFF becomes -1.
    return static_cast<std::int16_t>(cellColours[at]);
}

std::int32_t SolarGrid::NodeIndex(int i, int j, int k) const
{
    const int nx = n[0], ny = n[1], nz = n[2];
    // Grid points run 0..n inclusive, hence > and strides of n + 1. For example, with nx = 2 and
    // ny = 3, point (1, 2, 1) is at 1 + 2·3 + 1·3·4 = 19.
    if (i < 0 || j < 0 || k < 0 || i > nx || j > ny || k > nz)
        return -1;
    const std::size_t at = static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * (nx + 1) +
                           static_cast<std::size_t>(k) * (nx + 1) * (ny + 1);
    return at < nodeIndex.size() ? nodeIndex[at] : -1;
}

void FreeSolarTables(SolarState& solar)
{
    // Swapping with empty vectors releases their storage, which clear would keep; the grid, hooks
    // and scalar fields stay as they are.
    std::vector<SolarFace>().swap(solar.solarFaces);
    std::vector<SolarFace>().swap(solar.shadingFaces);
    std::vector<ShadingPlane>().swap(solar.shadingPlanes);
    std::vector<SurfaceGroup>().swap(solar.groups);
    std::vector<SunlitNodeRecord>().swap(solar.records);
    std::vector<SolarNodeSource>().swap(solar.sources);
    std::vector<ZoneFacePower>().swap(solar.zoneFaces);
    std::vector<std::vector<int>>().swap(solar.zoneFaceOf);
    std::vector<ExchangeFace>().swap(solar.exchangeFaces);
    std::vector<int>().swap(solar.exchangeBase);
    std::vector<TransmissionNode>().swap(solar.transmissionNodes);
    std::vector<std::pair<std::int32_t, int>>().swap(solar.zoneFacesAtNode);
    std::vector<double>().swap(solar.exchangeMatrix);
}

void ForEachSolarSurface(const SolarState& solar, const std::function<void(int, int, double, double)>& visit)
{
    // Records are visited in their stored order, with the flux of the last computed step.
    for (const SunlitNodeRecord& r : solar.records)
        visit(r.colour, r.orientation, r.area, r.flux);
}

} // namespace gelmar
