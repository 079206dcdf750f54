// The geometry of grid cells as the current show mode sees it: 1 after Fill
// Blocks (the surface triangles), 2 after Fill Grid (the regular grid), 3
// after Fit Grid (the fitted nodes, the regular position where a corner has
// no node). Every caller that walks the grid (the 3D view, the graphic
// output, the volume checks) reads positions, temperatures and fluxes of a
// cell's corners here, so that all see the same geometry.
//
// Corners of a cell, as for the block hexahedron: 0 (x_lo, y_lo, z_lo),
// 1 (x_hi, y_lo, z_lo), 2 (x_lo, y_hi, z_lo), 3 (x_lo, y_lo, z_hi),
// 4 (x_hi, y_hi, z_lo), 5 (x_hi, y_lo, z_hi), 6 (x_lo, y_hi, z_hi),
// 7 (x_hi, y_hi, z_hi). Positions are in model length units.
#pragma once
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <array>
#include <cstdint>
#include <span>

namespace parven {

// The grid offsets (di, dj, dk) of each corner from the cell's (i, j, k).
constexpr int kCornerOffset[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                     {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};

struct Point3 {
    double x = 0, y = 0, z = 0;
};

struct CornerValue {
    Point3 position;
    float temperature = 0;
    float flux = 0;
};

// The regular position of node (i, j, k): the origin plus the widths of the
// cells before it on each axis.
Point3 RegularNodePosition(const ShapeModel& m, int i, int j, int k);

// Node (i, j, k) in the show mode of the mesh state (its fill stage): the
// fitted position of a used node in mode 3, else the regular position.
Point3 GetNodePosition(const ShapeModel& m, const MeshState& mesh, int i, int j, int k);

// The current cell of a walk over the grid, with the caller's list of
// corners to visit (all eight unless set), or in show mode 1 the current
// surface triangle's vertices.
class CellCorners {
  public:
    // Without a run state the corners have no temperatures or fluxes.
    CellCorners(const ShapeModel& m, const MeshState& mesh, const RunState* run = nullptr);

    // Makes cell (i, j, k) current: its bounds and the nodes of its corners.
    void LoadCellCorners(int i, int j, int k);
    // The corners GetCellCorner visits, by their numbers 0..7.
    void SetCornerList(std::span<const int> corners);
    // In show mode 1: the vertices of surface triangle t are the corners.
    void LoadSurfaceTriangle(std::uint32_t t);
    // Entry n of the current corner list.
    CornerValue GetCellCorner(int n) const;
    // The eight corners in the given show mode (2 regular, 3 fitted).
    std::array<Point3, 8> CornerPositions(int showMode) const;

  private:
    Point3 RegularCorner(int corner) const;

    const ShapeModel& m_model;
    const MeshState& m_mesh;
    const RunState* m_run;
    double m_lo[3] = {}, m_hi[3] = {};
    std::int32_t m_node[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::uint32_t, 8> m_list = {0, 1, 2, 3, 4, 5, 6, 7};
    std::size_t m_listSize = 8;
};

// The volume enclosed by a hexahedron's corners (corner numbering above):
// the twelve triangles of its faces summed as signed prisms over z = 0.
double HexahedronVolume(const std::array<Point3, 8>& corners);

// The volume of cell (i, j, k) with its corners in the show mode of the mesh
// state (model length units cubed).
double CellVolume(const ShapeModel& m, const MeshState& mesh, int i, int j, int k);

// The extent of the cells measured with it: the box of their corners (model
// length units) and of their indices (i, j, k), empty at first.
struct CornerBox {
    double lo[3] = {1e38, 1e38, 1e38};
    double hi[3] = {-1e38, -1e38, -1e38};
    int cellLo[3] = {2147483647, 2147483647, 2147483647};
    int cellHi[3] = {0, 0, 0};
};

// CellVolume that also widens the box by the cell's eight corners and its
// indices.
double CellVolume(const ShapeModel& m, const MeshState& mesh, int i, int j, int k, CornerBox& box);

} // namespace parven
