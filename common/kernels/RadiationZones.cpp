// Zone flood fill, face collection, file-face matching and partner counts.
#include "common/kernels/RadiationZones.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kernels {

namespace {

// The six neighbours in the order x-1, x+1, y-1, y+1, z-1, z+1; side n of a
// cell is orientation n.
constexpr int kStep[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

// Solid colour types bound a zone: the flood fill steps over them, and the face collection takes
// its faces from their sides.
bool IsSolid(int type)
{
    return type == kMaterial || type == kEquivalentMaterial;
}

// These types start a zone in FindRadiationZones. The solar free type counts only when
// withSolarFree is set.
bool IsRadiating(int type, bool withSolarFree)
{
    return type == kBcFree || type == kBcSky || type == kBcNoSky || type == kTransparentMaterial ||
           (withSolarFree && type == kBcFreeSolar);
}

// Every colour 0..255 is later looked up in colourTypes without a check, so the span needs at
// least 256 entries; any beyond that are unused.
void CheckTypes(std::span<const int> colourTypes)
{
    if (colourTypes.size() < 256) {
        throw std::invalid_argument("colour types must cover all 256 colours");
    }
}

// ColourAt indexes the raster without a bound check, so it must hold nx*ny*nz entries. Negative
// sizes are rejected first, before they become huge size_t factors.
void CheckGrid(const CellGrid& grid)
{
    if (grid.nx < 0 || grid.ny < 0 || grid.nz < 0 ||
        grid.colours.size() < std::size_t(grid.nx) * std::size_t(grid.ny) * std::size_t(grid.nz)) {
        throw std::invalid_argument("cell raster smaller than the grid");
    }
}

// A template, so it serves both CellGrid and CellColourAccess, with the layout ColourAt uses.
// Example: nx=4, ny=3, cell (1,2,1) gives 1 + 2*4 + 1*12 = 21. The cell must lie inside the grid.
template <class Grid> std::size_t CellIndex(const Grid& grid, int i, int j, int k)
{
    return std::size_t(i) + std::size_t(j) * std::size_t(grid.nx) +
           std::size_t(k) * std::size_t(grid.nx) * std::size_t(grid.ny);
}

// Lower and upper coordinate of cell n on an axis: below 0 gives 0..0, from
// the cell count on both the last coordinate.
void CellSpan(std::span<const float> coordinate, int n, float& lo, float& hi)
{
    if (n < 0 || coordinate.empty()) {
        lo = hi = 0.0f;
    } else if (std::size_t(n) >= coordinate.size()) {
        lo = hi = coordinate.back();
    } else {
        // The coordinates hold upper ends, so cell n starts where cell n-1 ends. Example:
        // coordinate {0.5, 1.2} and n=1 give lo 0.5, hi 1.2.
        lo = n == 0 ? 0.0f : coordinate[std::size_t(n) - 1];
        hi = coordinate[std::size_t(n)];
    }
}

// Takes the whole cell's bounds, collapses them onto the plane of side orientation, then derives
// the area and the four grid-point corners. Even orientations are the lower side of axis
// orientation/2; odd ones are the upper side.
CollectedFace MakeFace(const GridCoordinates& coordinates, std::array<int, 3> cell, int orientation,
                       int zoneColour, int ownerColour, double areaScale)
{
    CollectedFace face{};
    face.cell = cell;
    face.zoneColour = zoneColour;
    face.ownerColour = ownerColour;
    face.geometry.orientation = orientation;
    const int axis = orientation / 2;
    for (int a = 0; a < 3; ++a) {
        CellSpan(coordinates[a], cell[a], face.geometry.lo[a], face.geometry.hi[a]);
    }
    // Example: orientation 3 (y+1) is on axis 1, so lo[1] becomes hi[1] and the face lies in the
    // cell's upper y plane.
    if (orientation & 1) {
        face.geometry.lo[axis] = face.geometry.hi[axis];
    } else {
        face.geometry.hi[axis] = face.geometry.lo[axis];
    }
    // The area is areaScale times the extents on the two other axes; the collapsed axis adds no
    // factor.
    face.area = areaScale;
    for (int a = 0; a < 3; ++a) {
        if (a != axis) {
            face.area *= double(face.geometry.hi[a]) - double(face.geometry.lo[a]);
        }
    }
    // Grid point n is the lower corner of cell n; the face's plane is the
    // cell's lower or upper point on its axis.
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    // u and v follow the axis cyclically (x gives y,z; y gives z,x; z gives x,y). The offsets
    // (0,0), (1,0), (1,1), (0,1) walk around the face.
    const int du[4] = {0, 1, 1, 0};
    const int dv[4] = {0, 0, 1, 1};
    for (int c = 0; c < 4; ++c) {
        // An upper side sits one grid point up. Example: cell (2,5,7) with orientation 1 has all
        // four corners at x=3.
        face.corners[c][axis] = cell[axis] + (orientation & 1);
        face.corners[c][u] = cell[u] + du[c];
        face.corners[c][v] = cell[v] + dv[c];
    }
    return face;
}

} // namespace

int CellGrid::ColourAt(int i, int j, int k) const
{
    if (i < 0 || j < 0 || k < 0 || i >= nx || j >= ny || k >= nz) {
        return -1;
    }
    const std::uint16_t c = colours[std::size_t(i) + std::size_t(j) * std::size_t(nx) +
                                    std::size_t(k) * std::size_t(nx) * std::size_t(ny)];
    // Values above 255, kVoidCell among them, give -1, the same as outside the grid.
    return c > 255 ? -1 : int(c);
}

CellColourAccess::CellColourAccess(int nx_, int ny_, int nz_, std::function<int(int, int, int)> colour_)
    : nx(nx_), ny(ny_), nz(nz_), colour(std::move(colour_))
{
}

// The lambda copies the CellGrid struct, whose span only views the raster. CheckGrid still throws
// std::invalid_argument for a raster that is too short.
CellColourAccess::CellColourAccess(const CellGrid& grid)
    : nx(grid.nx), ny(grid.ny), nz(grid.nz), colour([grid](int i, int j, int k) { return grid.ColourAt(i, j, k); })
{
    CheckGrid(grid);
}

int CellColourAccess::ColourAt(int i, int j, int k) const
{
    // The bound check happens here, so the stored callable is only asked for cells inside the
    // grid.
    if (i < 0 || j < 0 || k < 0 || i >= nx || j >= ny || k >= nz) {
        return -1;
    }
    return colour(i, j, k);
}

// Scans every cell. Each unvisited cell of a radiating type whose colour has no zone yet seeds a
// new zone, filled by depth-first search through non-solid neighbours. A zone may gather several
// colours of one type. The first fault ends the scan, and the map still holds the zones finished
// before it.
RadiationZoneMap FindRadiationZones(const CellColourAccess& grid, std::span<const int> colourTypes,
                                    bool withSolarFree, const std::function<void()>& checkAbort)
{
    CheckTypes(colourTypes);
    // Checked before the sizes are multiplied into the size of the visited array.
    if (grid.nx < 0 || grid.ny < 0 || grid.nz < 0) {
        throw std::invalid_argument("negative grid size");
    }
    RadiationZoneMap map;
    map.zoneOfColour.fill(-1);
    // Visited marks in an array of their own, so the raster stays untouched
    // whatever fault ends the search.
    std::vector<std::uint8_t> visited(std::size_t(grid.nx) * std::size_t(grid.ny) * std::size_t(grid.nz), 0);
    std::vector<std::array<int, 3>> stack;

    // Each caller returns straight after fail, so only the first fault is kept.
    auto fail = [&](CavityError error, int colour, const std::array<int, 3>& c) {
        map.fault = {error, colour, c[0], c[1], c[2]};
    };
    // Marks a cell as part of zone z; false after a fault.
    auto visit = [&](const std::array<int, 3>& c, int z) {
        // Callers pass only cells with a colour of 0 or more. If a colour already belongs to
        // another zone, this cell was not reachable from that zone, so the colour occurs in two
        // separated regions.
        const int colour = grid.ColourAt(c[0], c[1], c[2]);
        if (map.zoneOfColour[std::size_t(colour)] != -1 && map.zoneOfColour[std::size_t(colour)] != z) {
            fail(CavityError::SeparatedZones, colour, c);
            return false;
        }
        map.zoneOfColour[std::size_t(colour)] = z;
        visited[CellIndex(grid, c[0], c[1], c[2])] = 1;
        return true;
    };
    // Depth first with an explicit stack; a cell is pushed only while it may
    // still have unexamined neighbours.
    auto fill = [&](std::array<int, 3> cell, int type, int z) {
        stack.clear();
        if (!visit(cell, z)) {
            return false;
        }
        // Moves to the first eligible neighbour, pushing the current cell so that it can be
        // revisited. A revisit rescans its sides from d=0.
        for (;;) {
            bool moved = false;
            for (int d = 0; d < 6 && !moved; ++d) {
                const std::array<int, 3> n = {cell[0] + kStep[d][0], cell[1] + kStep[d][1],
                                              cell[2] + kStep[d][2]};
                const int colour = grid.ColourAt(n[0], n[1], n[2]);
                // Void and out-of-grid cells, visited cells and solid cells are passed over. Any
                // other neighbour must have the seed's type, or the fill fails.
                if (colour < 0 || visited[CellIndex(grid, n[0], n[1], n[2])] ||
                    IsSolid(colourTypes[std::size_t(colour)])) {
                    continue;
                }
                if (colourTypes[std::size_t(colour)] != type) {
                    fail(CavityError::DifferentBcTypes, colour, n);
                    return false;
                }
                // Marks only grow, so a side passed over once stays passed over. When the last
                // direction (z+1) is taken, the cell has nothing left to examine and is not
                // pushed, which keeps the stack shorter.
                if (d < 5) {
                    stack.push_back(cell);
                }
                if (!visit(n, z)) {
                    return false;
                }
                cell = n;
                moved = true;
            }
            // With no way forward, the fill backtracks. An empty stack means the zone is complete.
            if (!moved) {
                if (stack.empty()) {
                    return true;
                }
                cell = stack.back();
                stack.pop_back();
            }
        }
    };

    // With i outermost, this order fixes both the zone numbers and the cell a fault is reported
    // at.
    for (int i = 0; i < grid.nx; ++i) {
        for (int j = 0; j < grid.ny; ++j) {
            for (int k = 0; k < grid.nz; ++k) {
                const int colour = grid.ColourAt(i, j, k);
                if (colour < 0 || visited[CellIndex(grid, i, j, k)]) {
                    continue;
                }
                const int type = colourTypes[std::size_t(colour)];
                if (!IsRadiating(type, withSolarFree)) {
                    continue;
                }
                // The colour already has a zone, yet this cell was not reached from it, so the
                // colour's region is split.
                if (map.zoneOfColour[std::size_t(colour)] != -1) {
                    fail(CavityError::SeparatedZones, colour, {i, j, k});
                    return map;
                }
                // The fill runs under the next zone number, and zoneCount rises only when it
                // succeeds. A failed fill can leave colours marked with a number equal to
                // zoneCount.
                if (!fill({i, j, k}, type, map.zoneCount)) {
                    return map;
                }
                ++map.zoneCount;
                if (checkAbort) {
                    checkAbort();
                }
            }
        }
    }
    return map;
}

ZoneFaces CollectZoneFaces(const CellGrid& grid, const GridCoordinates& coordinates,
                           std::span<const int> colourTypes, const RadiationZoneMap& zones, double areaScale)
{
    CheckTypes(colourTypes);
    CheckGrid(grid);
    ZoneFaces result;
    // std::max keeps a negative count from becoming a huge size.
    result.zones.resize(std::size_t(std::max(zones.zoneCount, 0)));
    // Gives -1 for void or out-of-grid cells, for colours with no zone, and for numbers not below
    // zoneCount, which a fill ended by a fault can leave behind.
    auto zoneOf = [&](int colour) {
        const int z = colour < 0 ? -1 : zones.zoneOfColour[std::size_t(colour)];
        return z >= 0 && z < zones.zoneCount ? z : -1;
    };
    for (int i = 0; i < grid.nx; ++i) {
        for (int j = 0; j < grid.ny; ++j) {
            for (int k = 0; k < grid.nz; ++k) {
                const int owner = grid.ColourAt(i, j, k);
                if (owner < 0 || !IsSolid(colourTypes[std::size_t(owner)])) {
                    continue;
                }
                // Side d of the solid cell is the face's orientation. A neighbour outside the grid
                // has colour -1, so that side yields no face.
                for (int d = 0; d < 6; ++d) {
                    const int cavity = grid.ColourAt(i + kStep[d][0], j + kStep[d][1], k + kStep[d][2]);
                    const int z = zoneOf(cavity);
                    if (z >= 0) {
                        result.zones[std::size_t(z)].push_back(
                            MakeFace(coordinates, {i, j, k}, d, cavity, owner, areaScale));
                    }
                }
            }
        }
    }
    const int counts[3] = {grid.nx, grid.ny, grid.nz};
    for (int i = 0; i < grid.nx; ++i) {
        for (int j = 0; j < grid.ny; ++j) {
            for (int k = 0; k < grid.nz; ++k) {
                const int colour = grid.ColourAt(i, j, k);
                // The second pass covers transparent cells whose sides face void or lie outside
                // the grid.
                if (colour < 0 || colourTypes[std::size_t(colour)] != kTransparentMaterial) {
                    continue;
                }
                const int z = zoneOf(colour);
                for (int d = 0; d < 6; ++d) {
                    const std::array<int, 3> n = {i + kStep[d][0], j + kStep[d][1], k + kStep[d][2]};
                    if (grid.ColourAt(n[0], n[1], n[2]) >= 0) {
                        continue;
                    }
                    const int axis = d / 2;
                    // Only sides on the grid boundary yield faces. Void inside the grid stops the
                    // collection with a fault.
                    const bool outside = n[axis] < 0 || n[axis] >= counts[axis];
                    if (!outside) {
                        result.fault = {CavityError::TransparentBesideVoid, colour, i, j, k};
                        return result;
                    }
                    // The face belongs to the outside position n with the opposite orientation
                    // d^1, which puts it in the same plane. Example: i=nx-1 and d=1 give n.x=nx
                    // and orientation 0; CellSpan clamps that to the last coordinate. An axis with
                    // a single cell, or a cell in no zone, gives no face.
                    if (counts[axis] > 1 && z >= 0) {
                        // The face lies on the grid boundary, seen from outside.
                        result.zones[std::size_t(z)].push_back(
                            MakeFace(coordinates, n, d ^ 1, colour, colour, areaScale));
                    }
                }
            }
        }
    }
    return result;
}

// Model faces are matched one by one against the file faces in order, and the first box that holds
// the centre wins. Without a match the link stays at -1.
std::vector<int> MatchFileFaces(std::span<const ViewFactorFace> modelFaces,
                                std::span<const ViewFactorFace> fileFaces, std::vector<int>* matchedCount)
{
    std::vector<int> links(modelFaces.size(), -1);
    if (matchedCount != nullptr) {
        matchedCount->assign(fileFaces.size(), 0);
    }
    for (std::size_t m = 0; m < modelFaces.size(); ++m) {
        float centre[3];
        for (int a = 0; a < 3; ++a) {
            const float lo = modelFaces[m].lo[a];
            const float hi = modelFaces[m].hi[a];
            // A flat axis (lo == hi) keeps the exact plane value instead of an average.
            centre[a] = lo == hi ? lo : 0.5f * (lo + hi);
        }
        for (std::size_t f = 0; f < fileFaces.size(); ++f) {
            // The box widened by a small fraction of the face's own size: the
            // same everywhere in the grid, and far below any cell width.
            const ViewFactorFace& box = fileFaces[f];
            double size = 0.0;
            for (int a = 0; a < 3; ++a)
                size = std::max(size, double(box.hi[a]) - double(box.lo[a]));
            // Example: a file face 0.5 wide gets a margin of 1e-4 * 0.5 = 5e-5 on every side. The
            // bounds are inclusive.
            const double margin = kFaceMatchTolerance * size;
            bool inside = true;
            for (int a = 0; a < 3 && inside; ++a) {
                inside = double(box.lo[a]) - margin <= centre[a] && double(centre[a]) <= double(box.hi[a]) + margin;
            }
            if (inside) {
                links[m] = static_cast<int>(f);
                if (matchedCount != nullptr) {
                    ++(*matchedCount)[f];
                }
                break;
            }
        }
    }
    return links;
}

// The matrix is the strict lower triangle packed row by row, so the entry of (i, j) with j < i
// sits at i(i-1)/2 + j. Example: for n=3, p=0 is (1,0), p=1 is (2,0) and p=2 is (2,1). A non-zero
// entry counts for both faces.
std::vector<int> CountFacePartners(std::span<const double> matrix, std::size_t n,
                                   const std::function<void()>& checkAbort)
{
    // The triangle needs n(n-1)/2 entries; fewer than two faces need none.
    if (matrix.size() < (n < 2 ? 0 : n * (n - 1) / 2)) {
        throw std::invalid_argument("view-factor matrix smaller than the zone's pairs");
    }
    std::vector<int> partners(n, 0);
    std::size_t p = 0;
    for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t j = 0; j < i; ++j, ++p) {
            if (matrix[p] != 0.0) {
                ++partners[i];
                ++partners[j];
            }
            // p+1 is the number of entries examined so far, so checkAbort runs after every
            // 100000th entry.
            if (checkAbort && (p + 1) % 100000 == 0) {
                checkAbort();
            }
        }
    }
    return partners;
}

} // namespace kernels
