// The cells of the voxel drawing (see VoxelCells.h).
#include "novelk/graphics/core/VoxelCells.h"

#include "common/kernels/picture/FaceQuads.h"

namespace novelk {

PickedCell CellOfFaceQuad(const kernels::BlockFacePiece& face, std::int64_t quad, bool ownerSolid)
{
    const int orientation = kernels::FaceOrientation(face);
    const int axis = orientation / 2;
    // The in-plane axes in the quad order: the outer first.
    const int ua = axis == 0 ? 1 : 0;
    const int ub = axis == 2 ? 1 : 2;
    const long spanA = face.bounds[2 * ua + 1] - face.bounds[2 * ua];
    const long spanB = face.bounds[2 * ub + 1] - face.bounds[2 * ub];
    PickedCell picked;
    if (quad < 0 || spanB <= 0 || quad >= spanA * spanB)
        return picked;
    picked.cell[ua] = face.bounds[2 * ua] + static_cast<long>(quad / spanB);
    picked.cell[ub] = face.bounds[2 * ub] + static_cast<long>(quad % spanB);
    // The face's own block lies above a min face and below a max face.
    const bool minFace = orientation % 2 == 0;
    const long line = face.bounds[2 * axis];
    picked.cell[axis] = minFace == ownerSolid ? line : line - 1;
    picked.orientation = ownerSolid ? orientation : orientation ^ 1;
    return picked;
}

PickedCell VoxelTarget(const PickedCell& picked, bool front)
{
    PickedCell target = picked;
    if (front && picked.orientation >= 0)
        target.cell[picked.orientation / 2] += picked.orientation % 2 ? 1 : -1;
    return target;
}

} // namespace novelk
