// Adapters from the model store to the face passes (see ModelFaces.h).
#include "gelmar/model/grid/ModelFaces.h"

#include "gelmar/model/store/ModelStore.h"

namespace gelmar {

std::vector<kernels::FaceBlock> ModelFaceBlocks(const ModelStore& m)
{
    // One kernel block per store record, at the same index, so a block index the kernels report is
    // also an index into m.blocks.
    std::vector<kernels::FaceBlock> blocks(m.blocks.count);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const BlockRecord& r = m.blocks[b];
        blocks[b].colour = r.colour;
        // Bounds are copied as stored, with x, y and z going to axes 0, 1 and 2 and no conversion.
        blocks[b].lo[0] = r.x1;
        blocks[b].hi[0] = r.x2;
        blocks[b].lo[1] = r.y1;
        blocks[b].hi[1] = r.y2;
        blocks[b].lo[2] = r.z1;
        blocks[b].hi[2] = r.z2;
    }
    return blocks;
}

kernels::FaceClip ModelClip(const ModelStore& m)
{
    kernels::FaceClip clip;
    for (int a = 0; a < 3; ++a) {
        clip.lo[a] = m.clipLo[a];
        clip.hi[a] = m.clipHi[a];
    }
    return clip;
}

kernels::FaceClip WholeGridClip(const ModelStore& m)
{
    kernels::FaceClip clip;
    // Only the upper bounds are set, to each axis's cell count n; the lower bounds keep FaceClip's
    // default.
    for (int a = 0; a < 3; ++a)
        clip.hi[a] = m.axes[a].n;
    return clip;
}

bool IsWholeModelClip(const ModelStore& m)
{
    for (int a = 0; a < 3; ++a) {
        // Any one of the six bounds that differs from the whole grid's range makes the clip
        // partial.
        if (m.clipLo[a] != 0 || m.clipHi[a] != m.axes[a].n)
            return false;
    }
    return true;
}

std::vector<kernels::BlockFacePiece> ComputeWholeModelFaces(const ModelStore& m)
{
    const std::vector<kernels::FaceBlock> blocks = ModelFaceBlocks(m);
    const kernels::FaceClip clip = WholeGridClip(m);
    std::vector<kernels::BlockFacePiece> faces;
    // Pieces are collected first and then filtered in place, both with the whole-grid clip, so the
    // store's clip range never changes the result.
    kernels::CollectBlockFacePieces(blocks, clip, faces);
    kernels::KeepVisibleFacePieces(blocks, clip, true, faces);
    return faces;
}

} // namespace gelmar
