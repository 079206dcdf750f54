// The cells of the voxel drawing: the picked quad's cell on the solid side of
// a face of each orientation, whichever side the face's block is on, and the
// cell a voxel fills at the front and at the back.
#include "novelk/graphics/core/VoxelCells.h"

#include <gtest/gtest.h>

namespace novelk::test {
namespace {

// A face of orientation o on the line 4 of its axis, over lines 2..5 and
// 6..8 of the other two.
kernels::BlockFacePiece Face(int orientation)
{
    kernels::BlockFacePiece f;
    f.flags = static_cast<std::uint8_t>(orientation);
    const int axis = orientation / 2;
    const int ua = axis == 0 ? 1 : 0, ub = axis == 2 ? 1 : 2;
    f.bounds[2 * axis] = f.bounds[2 * axis + 1] = 4;
    f.bounds[2 * ua] = 2, f.bounds[2 * ua + 1] = 5;
    f.bounds[2 * ub] = 6, f.bounds[2 * ub + 1] = 8;
    return f;
}

struct Case {
    int orientation;
    bool ownerSolid;
    long cellOnAxis;   // the picked cell's index along the face's axis
    int seen;          // the orientation the picked cell reports
    long frontOnAxis;  // the front voxel's index along the axis
};

TEST(VoxelCellsTest, ThePickedCellIsOnTheSolidSideAndTheFrontVoxelBeyondTheFace)
{
    const Case cases[] = {
        {0, true, 4, 0, 3},  {0, false, 3, 1, 4},  {1, true, 3, 1, 4},  {1, false, 4, 0, 3},
        {2, true, 4, 2, 3},  {3, false, 4, 2, 3},  {4, true, 4, 4, 3},  {5, true, 3, 5, 4},
        {5, false, 4, 4, 3},
    };
    for (const Case& c : cases) {
        const kernels::BlockFacePiece face = Face(c.orientation);
        const int axis = c.orientation / 2;
        const int ua = axis == 0 ? 1 : 0, ub = axis == 2 ? 1 : 2;
        // Quad 3: the outer axis' second cell, the inner axis' second cell.
        const PickedCell picked = CellOfFaceQuad(face, 3, c.ownerSolid);
        EXPECT_EQ(picked.cell[axis], c.cellOnAxis) << c.orientation << c.ownerSolid;
        EXPECT_EQ(picked.cell[ua], 3);
        EXPECT_EQ(picked.cell[ub], 7);
        EXPECT_EQ(picked.orientation, c.seen);
        const PickedCell back = VoxelTarget(picked, false);
        const PickedCell front = VoxelTarget(picked, true);
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(back.cell[a], picked.cell[a]);
        EXPECT_EQ(front.cell[axis], c.frontOnAxis);
        EXPECT_EQ(front.cell[ua], 3);
    }
}

TEST(VoxelCellsTest, AQuadTheFaceDoesNotHaveGivesNoCell)
{
    for (std::int64_t quad : {-1LL, 6LL, 100LL}) {
        const PickedCell picked = CellOfFaceQuad(Face(2), quad, true);
        EXPECT_EQ(picked.orientation, -1);
        EXPECT_EQ(VoxelTarget(picked, true).cell[0], -1);
    }
}

} // namespace
} // namespace novelk::test
