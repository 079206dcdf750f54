// The named objects of Gelmar's 3D-view picks: the shared block picks
// (common/kernels/picture/BlockScenePicks.h) over Gelmar's model store and
// view kinds. The materials view picks material blocks, the
// boundary-condition view boundary-condition blocks (then kNoBlockName);
// the other kinds pick nothing.
#pragma once
#include "common/kernels/picture/BlockScenePicks.h"
#include "common/kernels/picture/PickRegion.h"
#include "gelmar/graphics/core/ViewKind.h"
#include "gelmar/model/store/ModelStore.h"

#include <cstdint>
#include <vector>

namespace gelmar {

struct FaceList;

using kernels::kNoBlockName;

void CollectBlockNames(const ModelStore& model, ViewKind viewKind, const kernels::PickRegionFilter* filter,
                       const FaceList& faces, std::vector<kernels::NamedQuad>& out);
void CollectFaceNames(const ModelStore& model, const kernels::PickRegionFilter* filter, const FaceList& faces,
                      std::vector<kernels::NamedQuad>& out);
void CollectQuadNames(const ModelStore& model, int face, const FaceList& faces,
                      std::vector<kernels::NamedQuad>& out);

} // namespace gelmar
