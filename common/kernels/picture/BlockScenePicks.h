// The named objects of a block model's 3D-view picks:
//
//   block pick, colour read-out: the faces of each block by block index, in
//     block order; in the boundary-condition view the faces of the shown
//     solids named by the shown boundary-condition block in front of them,
//     then every such face once more under kNoBlockName;
//   value read-out, step 1: the drawn faces by their index in the face list;
//   value read-out, step 2: the grid quads of one face by their running
//     number (drawn with culling off).
//
// A pick region filter (PickRegion.h) keeps a pick to the handful of quads
// that may reach its pixel; a null filter keeps every quad.
#pragma once
#include "common/kernels/picture/BlockScene.h"
#include "common/kernels/picture/PickRegion.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kernels {

// The name of faces without a block of the shown kind in front of them.
constexpr std::uint32_t kNoBlockName = 65535;

// What a block pick names: the solid blocks (the materials view), the
// boundary-condition blocks and then kNoBlockName (the boundary-condition
// view), or nothing.
enum class BlockPickKind { Nothing, Solids, BoundaryConditions };

void CollectBlockNames(const BlockSceneModel& model, BlockPickKind kind, const PickRegionFilter* filter,
                       std::span<const BlockFacePiece> faces, std::vector<NamedQuad>& out);
// The faces the result surfaces draw, named by face index, in list order.
void CollectFaceNames(const BlockSceneModel& model, const PickRegionFilter* filter,
                      std::span<const BlockFacePiece> faces, std::vector<NamedQuad>& out);
// The grid quads of face `face` of the list, named 0, 1, ... in the order
// FaceQuadCount counts them.
void CollectQuadNames(const GridAxes& axes, int face, std::span<const BlockFacePiece> faces,
                      std::vector<NamedQuad>& out);

} // namespace kernels
