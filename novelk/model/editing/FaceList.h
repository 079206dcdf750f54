// The visible-face list of a Novelk model: the pieces of the block faces
// inside the clip box that border empty space or a block of another colour,
// as the 3D view, the preview and the outlines read them. It belongs to
// whoever draws the model (the 3D view, the preview pane) and is brought up
// to date from the model after every edit: an edit that moved no block and
// left the block count and the clip box alone (a block's colour typed in)
// only decides the faces between colours again.
#pragma once
#include "common/kernels/VisibleFaces.h"
#include "novelk/model/store/ModelStore.h"

#include <vector>

namespace novelk {

// flags bits 0-2 orientation 0..5 (x-min, x-max, y-min, y-max, z-min, z-max),
// bit 3 between blocks of different colours (neighbour valid), bit 4 hidden;
// block and neighbour indices; bounds x1, x2, y1, y2, z1, z2 (line indices,
// the face's own axis collapsed to its plane).
using FaceRecord = kernels::BlockFacePiece;
using kernels::kFaceBetweenColours;
using kernels::kFaceHidden;
using kernels::kFaceOrientation;

struct FaceList {
    std::vector<FaceRecord> faces;
    // The pieces the last build cut and probed, for the next one.
    kernels::VisibleFaceCache kept;
};

// Both passes: the faces of every block inside the clip box, cut where other
// blocks touch them, then only those that can be seen; the same faces in the
// same order whether the kept pieces are reused or not. When memory runs out
// the list is left empty.
void BuildFaceList(const ModelStore& m, FaceList& list);

} // namespace novelk
