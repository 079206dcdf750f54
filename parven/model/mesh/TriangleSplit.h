// Cutting the block surfaces against each other: every surface triangle that
// the surface of another block crosses is split along that surface's plane,
// so that afterwards no triangle crosses another block's surface.
//
// The triangles are taken in index order, the pieces appended and taken in
// turn. A triangle whose height above its longest edge is 2 mesh units or
// less is marked for removal (a sliver). Otherwise the planes whose
// triangles' boxes meet its box are tried by block, highest first (then by
// index): the first plane of another block that has one of its corners more
// than 2 units below and one more than 2 units above, and whose cut comes
// within 2 units of the plane's own triangle, splits it into an upper and a
// lower piece (each a triangle or a quadrilateral of two), and the same
// index is tested again. New cut points join existing vertices of their
// position. A cut that only touches the plane's triangle counts: where a
// block stands on another's face, the face is cut along the outline of the
// block's foot, so that the interface follows it.
//
// A vertex joined while splitting moves a cut point by up to a mesh unit,
// and a piece may be cut again: the splits descending from one triangle of
// the triangulation are limited, and a triangle that would exceed the limit
// stays whole and is counted. The mesh stays valid either way.
#pragma once
#include "parven/model/mesh/FillProgress.h"
#include "parven/model/shapes/SurfaceMesh.h"
#include "parven/model/store/RunStates.h"

#include <cstdint>

namespace parven {

// The most splits descending from one triangle of the triangulation.
constexpr std::uint32_t kSplitLimit = 10000;

// Splits the crossing triangles of the mesh (its plane table and plane tree
// built, index over its vertices), at most splitLimit per triangle of the
// triangulation. Esc every 200 triangles.
SplitCounts SplitCrossingTriangles(MeshState& mesh, SurfaceVertexIndex& index, FillProgress& progress,
                                   std::uint32_t splitLimit);

} // namespace parven
