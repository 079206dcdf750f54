// The surfaces of Gelmar's 3D view as triangles, from the visible-face list:
// the shared block scene (common/kernels/picture/BlockScene.h) over Gelmar's
// model store. A colour is shown when it is in use and shown in the Clip
// Colours table, and solid when it is of type MATERIAL, EQUIMAT or TRANSMAT.
#pragma once
#include "common/core/ColourScale.h"
#include "common/kernels/picture/BlockScene.h"
#include "common/kernels/picture/SceneMesh.h"
#include "gelmar/graphics/core/PictureGrid.h"
#include "gelmar/graphics/core/ViewKind.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gelmar {

struct FaceList;

using kernels::EmitTriangleBands;
using kernels::FaceFrame;
using kernels::FaceHighlight;
using kernels::FaceSides;
using kernels::HighlightColour;
using kernels::kUncoveredFaceColour;
using kernels::RectCorners;

// The scene's view of the model store.
kernels::BlockSceneModel SceneModelOf(const ModelStore& model);

// The faces of the list that are there to read: its count, at most the
// records it holds.
std::int32_t FaceCount(const FaceList& list);
std::span<const FaceRecord> ListedFaces(const FaceList& list);

FaceFrame FaceFrameOf(const ModelStore& model, const FaceRecord& face, bool ownerSide);

// The block faces: the materials and transparent views in the material
// colours, the boundary-condition view in the colour across each face
// (kUncoveredFaceColour where none is shown).
// order: the faces in drawing order (empty: list order). alpha: the alpha of
// every vertex (128 in the transparent view).
void EmitBlockFaces(const ModelStore& model, ViewKind viewKind, const FaceHighlight& highlight,
                    std::uint8_t alpha, std::span<const std::int32_t> order, const FaceList& list,
                    kernels::TriangleMesh& out);

// The preview's surface: colour by colour (0..255), for each colour in use
// of type MATERIAL, EQUIMAT or TRANSMAT, every visible face of its blocks
// with its outward normal, in the colour's display colour.
void EmitColourFaces(const ModelStore& model, const FaceList& list, kernels::TriangleMesh& out);

// The transparent view's drawing order: every face, farthest first.
void SortTransparentFaces(const ModelStore& model, const float eye[3], const float focus[3],
                          const FaceList& list, std::vector<std::int32_t>& order);

// The temperature field on the faces in colour bands of the range.
void EmitResultSurfaces(const ModelStore& model, const GridPointValue& value,
                        const kernels::ValueRange& range, const common::ColourScale& scale,
                        const FaceList& list, kernels::TriangleMesh& out);

} // namespace gelmar
