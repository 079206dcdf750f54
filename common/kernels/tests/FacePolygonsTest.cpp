// The picture polygons of a section under a program's solid-colour rule: a
// face is drawn in the colour of its one solid side, never when both or
// neither side is solid, and only when it is a visible face of the section's
// orientation in the clip box's plane.
#include "common/kernels/picture/FacePolygons.h"

#include <gtest/gtest.h>
#include <set>

namespace kernels {
namespace {

BlockFacePiece Face(int orientation, int block, int neighbour, int z, std::uint8_t extra = 0)
{
    BlockFacePiece f;
    f.flags = static_cast<std::uint8_t>(orientation | extra | (neighbour >= 0 ? kFaceBetweenColours : 0));
    f.block = block;
    f.neighbour = neighbour;
    const int b[6] = {0, 2, 0, 2, z, z};
    for (int n = 0; n < 6; ++n)
        f.bounds[n] = static_cast<std::uint16_t>(b[n]);
    return f;
}

TEST(FacePolygons, TheSolidColourRuleIsTheProgramsOwn)
{
    GridAxes axes;
    for (GridAxis& a : axes) {
        a.n = 2;
        a.widths = {1.0f, 1.0f};
        a.coords = {1.0f, 2.0f};
    }
    // Blocks 0 and 1 of colours 1 and 2. Section 5 shows the z-min faces on
    // the clip box's lower z plane.
    const std::vector<BlockFacePiece> faces = {
        Face(4, 0, -1, 0),              // colour 1 against nothing
        Face(4, 1, 0, 0),               // colour 2 against colour 1
        Face(4, 0, -1, 0, kFaceHidden), // hidden
        Face(5, 0, -1, 0),              // another orientation
        Face(4, 0, -1, 1),              // off the plane
    };
    FaceClip clip;
    for (int a = 0; a < 3; ++a)
        clip.hi[a] = 2;
    const SectionTransform transform{10.0, 100.0, 100.0};
    struct Case {
        std::set<int> solid;
        std::vector<int> colours; // of the polygons, in face order
    };
    const Case cases[] = {
        {{1}, {1, 1}},
        {{2}, {2}},
        {{1, 2}, {1}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const PolygonModel model{
            axes,
            [](std::int32_t block) { return block == 0 ? 1 : (block == 1 ? 2 : -1); },
            [](int colour) { return colour == 1 || colour == 2; },
            [&](int colour) { return c.solid.count(colour) > 0; },
        };
        std::vector<int> colours;
        for (const PicturePolygon& p : BuildSectionPolygons(model, faces, clip, 5, transform, 400, 300))
            colours.push_back(p.colour);
        EXPECT_EQ(colours, c.colours) << c.solid.size();
    }
}

} // namespace
} // namespace kernels
