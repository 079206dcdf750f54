// The cells of Draw Voxel at Front and at Back in the 3D view: the cell of
// the solid side under a picked grid quad of a visible face, with the face's
// orientation seen from that cell, and the cell a one-cell block fills: at
// the front the cell beyond the face, at the back the picked cell itself.
#pragma once
#include "common/kernels/VisibleFaces.h"

#include <cstdint>

namespace novelk {

struct PickedCell {
    long cell[3] = {-1, -1, -1};
    // 0..5: x-min, x-max, y-min, y-max, z-min, z-max of the cell; -1 none.
    int orientation = -1;
};

// The cell behind grid quad `quad` of the face (quads in the order of
// kernels::ForEachFaceQuad): the face's own block's cell when that block is
// the solid side, else the cell across, whose orientation is the opposite.
// None for a quad the face does not have.
PickedCell CellOfFaceQuad(const kernels::BlockFacePiece& face, std::int64_t quad, bool ownerSolid);

// The cell the voxel fills.
PickedCell VoxelTarget(const PickedCell& picked, bool front);

} // namespace novelk
