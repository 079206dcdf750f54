// The named objects of the 3D view's selection-mode picks, and how a
// selection buffer's hits are read:
//
//   block pick, colour read-out: the faces of each block by block index, in
//     block order; in the BC view the faces of the shown materials named by
//     the shown boundary-condition block in front of them, then every such
//     face once more under kNoBlockName;
//   value read-out, step 1: the drawn faces by their index in the face list;
//   value read-out, step 2: the grid quads of one face by their running
//     number (drawn with culling off).
//
// The pick region filter (common/kernels/picture/PickRegion.h) keeps a pick
// to the handful of quads that may reach its pixel.
#pragma once
#include "common/kernels/picture/PickRegion.h"
#include "gelmar/graphics/core/ViewKind.h"
#include "gelmar/model/store/ModelStore.h"

#include <cstdint>
#include <vector>

namespace gelmar {

struct FaceList;

// The name of faces without a block of the shown kind in front of them.
constexpr std::uint32_t kNoBlockName = 65535;

// Block names of the materials view (material blocks) or the
// boundary-condition view (boundary-condition blocks, then kNoBlockName);
// nothing for other kinds. A null filter keeps every quad. faces: the
// visible-face list.
void CollectBlockNames(const ModelStore& model, ViewKind viewKind, const kernels::PickRegionFilter* filter,
                       const FaceList& faces, std::vector<kernels::NamedQuad>& out);
// The faces the result surfaces draw, named by face index, in list order.
void CollectFaceNames(const ModelStore& model, const kernels::PickRegionFilter* filter, const FaceList& faces,
                      std::vector<kernels::NamedQuad>& out);
// The grid quads of face `face` of the list, named 0, 1, ... in the order
// FaceQuadCount counts them.
void CollectQuadNames(const ModelStore& model, int face, const FaceList& faces,
                      std::vector<kernels::NamedQuad>& out);

} // namespace gelmar
