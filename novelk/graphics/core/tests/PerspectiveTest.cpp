// Perspective pictures of small block models through a parallel projection
// that shows the x-max, y-min and z-max faces: each visible face's centre in
// the colour of its fill, faces turned away hidden, the solid colours by fill
// mode and Show flag, and the far side without a colour.
#include "PictureFixture.h"

#include "novelk/graphics/core/PictureContext.h"

namespace novelk::test {
namespace {

// Model point to pixel x, pixel y and depth: px = 100 + 100 x + 40 y,
// py = 400 - 100 z - 40 y, the eye looking along (-0.4, 1, -0.4).
constexpr double kForward[16] = {100, 40, 0, 100, 0, -40, -100, 400, 0.2, 1, -0.2, 10, 0, 0, 0, 1};

class Perspective : public PictureTest {
  protected:
    // A material cube in the middle of a 3 x 3 x 3 grid, with a boundary
    // colour of its own on each of its six sides.
    void Cube()
    {
        SetUnitGrid(3, 3, 3);
        Material(1, 1.0f);
        AddBlock(1, 1, 2, 1, 2, 1, 2);
        const int boxes[6][6] = {{0, 1, 1, 2, 1, 2}, {2, 3, 1, 2, 1, 2}, {1, 2, 0, 1, 1, 2},
                                 {1, 2, 2, 3, 1, 2}, {1, 2, 1, 2, 0, 1}, {1, 2, 1, 2, 2, 3}};
        for (int o = 0; o < 6; ++o) {
            Surface(20 + o, 0, 10);
            SetDisplayColour(model.colours[static_cast<std::size_t>(20 + o)], 40 * o, 200, 255 - 30 * o);
            const int* b = boxes[o];
            AddBlock(20 + o, b[0], b[1], b[2], b[3], b[4], b[5]);
        }
        SetDisplayColour(model.colours[1], 255, 128, 0);
        RasteriseBlocks(model, run, host);
    }
    kernels::MemoryRaster Draw(FillMode fill)
    {
        Picture p;
        p.settings = Bare(fill);
        p.SetViewMatrix(kForward);
        kernels::MemoryRaster raster(500, 500);
        PictureTest::Draw(p, raster);
        return raster;
    }
    static CPoint Pixel(double x, double y, double z)
    {
        return {static_cast<int>(100 + 100 * x + 40 * y), static_cast<int>(400 - 100 * z - 40 * y)};
    }
};

TEST_F(Perspective, EachVisibleFaceShowsItsFillAtItsCentre)
{
    Cube();
    struct Face {
        int colour; // the boundary colour on that side
        double centre[3];
    };
    // x-max, y-min, z-max.
    const Face visible[3] = {{21, {2, 1.5, 1.5}}, {22, {1.5, 1, 1.5}}, {25, {1.5, 1.5, 2}}};
    const kernels::MemoryRaster bcs = Draw(FillMode::BCs);
    const kernels::MemoryRaster materials = Draw(FillMode::Materials);
    for (const Face& f : visible) {
        const CPoint c = Pixel(f.centre[0], f.centre[1], f.centre[2]);
        EXPECT_EQ(bcs.At(c.x, c.y), model.colours[static_cast<std::size_t>(f.colour)].displayColour) << f.colour;
        EXPECT_EQ(materials.At(c.x, c.y), model.colours[1].displayColour) << f.colour;
    }
    // The faces turned away are covered: no pixel shows their colours.
    for (int hidden : {20, 23, 24})
        EXPECT_EQ(bcs.Count(model.colours[static_cast<std::size_t>(hidden)].displayColour), 0) << hidden;
    // Beside the cube the picture stays white.
    EXPECT_EQ(bcs.At(20, 20), kernels::kWhite);
}

TEST_F(Perspective, FarSidesWithoutAColourShowTheEmptyColour)
{
    SetUnitGrid(3, 3, 3);
    Material(1, 1.0f);
    AddBlock(1, 1, 2, 1, 2, 1, 2);
    RasteriseBlocks(model, run, host);
    const kernels::MemoryRaster bcs = Draw(FillMode::BCs);
    const CPoint c = Pixel(1.5, 1, 1.5);
    EXPECT_EQ(bcs.At(c.x, c.y), COLORREF(0xD7FFFF));
}

TEST_F(Perspective, SolidColoursFollowTypeShowFlagAndFill)
{
    SetUnitGrid(1, 1, 1);
    struct Case {
        int type;
        int show;
        bool transparentSolid;
        bool solid;
    };
    const Case cases[] = {
        {MATERIAL, 1, true, true},  {EQUIMAT, 1, true, true},  {TRANSMAT, 1, true, true},
        {TRANSMAT, 1, false, false}, {MATERIAL, 0, true, false}, {BC_SIMPL, 1, true, false},
        {BC_FREE, 1, true, false},
    };
    for (const Case& c : cases) {
        SetColour(5, c.type);
        model.colours[5].show = c.show;
        EXPECT_EQ(IsPictureSolid(model, 5, c.transparentSolid), c.solid) << c.type << " " << c.show;
    }
    EXPECT_FALSE(IsPictureSolid(model, -1, true));
    EXPECT_FALSE(IsPictureSolid(model, 256, true));
}

TEST_F(Perspective, ObjectLinesOutlineTheCubeOnly)
{
    Cube();
    Picture p;
    p.settings = Bare(FillMode::Off);
    p.settings.objectLines = true;
    p.SetViewMatrix(kForward);
    kernels::MemoryRaster raster(500, 500);
    PictureTest::Draw(p, raster);
    // The corners of the outline and a point in a face's middle.
    const CPoint corner = Pixel(2, 1, 2), middle = Pixel(2, 1.5, 1.5);
    bool near = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            near = near || raster.At(corner.x + dx, corner.y + dy) == kernels::kBlack;
    EXPECT_TRUE(near);
    EXPECT_EQ(raster.At(middle.x, middle.y), kernels::kWhite);
    EXPECT_GT(raster.Count(kernels::kBlack), 300);
}

// True when a pixel within one of (x, y) has the colour.
bool Near(const kernels::MemoryRaster& raster, CPoint p, COLORREF colour)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (raster.At(p.x + dx, p.y + dy) == colour)
                return true;
    return false;
}

AreaRecord Box(int x1, int x2, int y1, int y2, int z1, int z2, double value, double enforced = 0)
{
    AreaRecord r;
    r.x1 = static_cast<std::uint16_t>(x1), r.x2 = static_cast<std::uint16_t>(x2);
    r.y1 = static_cast<std::uint16_t>(y1), r.y2 = static_cast<std::uint16_t>(y2);
    r.z1 = static_cast<std::uint16_t>(z1), r.z2 = static_cast<std::uint16_t>(z2);
    r.value = value;
    r.enforced = enforced;
    return r;
}

TEST_F(Perspective, FillAreasShowsTheAreaBoxesFromBothSidesWithTheirOutlines)
{
    Cube();
    for (int a = 0; a < 3; ++a) {
        model.clipLo[a] = 0;
        model.clipHi[a] = 3;
    }
    // model.areas: three flat boxes, painted light red, light green and
    // light blue. The first lies on the cube's face at x = 2, which turns
    // towards the eye; the second on the face at x = 1, which turns away;
    // the third in the plane x = 3, beyond clipHi[0] = 2.
    model.areas[0] = Box(2, 2, 1, 2, 1, 2, 1.0);
    model.areas[1] = Box(1, 1, 1, 2, 1, 2, 1.0);
    model.areas[2] = Box(3, 3, 0, 3, 0, 3, 9.0);
    // model.elements: two lines along the cube's upper edges, the one at
    // y = 1 with an enforced value of 0.5, the one at y = 2 with no value.
    model.elements[1] = Box(1, 2, 1, 1, 2, 2, 0.0, 0.5);
    model.elements[2] = Box(1, 2, 2, 2, 2, 2, 0.0);
    model.clipHi[0] = 2;
    const kernels::MemoryRaster raster = Draw(FillMode::Areas);
    const COLORREF lightRed = 0x7F7FFF, lightGreen = 0x7FFF7F, lightBlue = 0xFF7F7F;
    const COLORREF red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000;
    // Each area's fill at its centre: the faces are not filled in this mode.
    const CPoint facing = Pixel(2, 1.5, 1.5), hidden = Pixel(1, 1.5, 1.5), outside = Pixel(3, 0.5, 0.5);
    EXPECT_EQ(raster.At(facing.x, facing.y), lightRed);
    EXPECT_EQ(raster.At(hidden.x, hidden.y), lightGreen);
    EXPECT_EQ(raster.At(outside.x, outside.y), lightBlue);
    // The first box's outline is red at the middle of its lower edge, the
    // line at y = 1 is green at its middle; the third box lies beyond the
    // clip range and the line at y = 2 has no value, so no pixel is blue.
    EXPECT_TRUE(Near(raster, Pixel(2, 1.5, 1), red));
    EXPECT_TRUE(Near(raster, Pixel(1.5, 1, 2), green));
    EXPECT_EQ(raster.Count(blue), 0);
    // Outside the areas the picture stays white.
    EXPECT_EQ(raster.At(20, 20), kernels::kWhite);

    // In the other fills the areas are neither filled nor outlined.
    const kernels::MemoryRaster materials = Draw(FillMode::Materials);
    for (COLORREF c : {lightRed, lightGreen, lightBlue, red, green})
        EXPECT_EQ(materials.Count(c), 0) << std::hex << c;
}

TEST_F(Perspective, AreaPolygonsTurnTowardsTheEyeAndLeaveOutFlatOrHiddenBoxes)
{
    Cube();
    model.areas[0] = Box(2, 2, 1, 2, 1, 2, 1.0); // faces the eye
    model.areas[1] = Box(1, 1, 1, 2, 1, 2, 1.0); // turned away
    model.areas[2] = Box(0, 0, 0, 0, 0, 0, 0.0); // no extent
    Picture p;
    p.settings = Bare(FillMode::Areas);
    p.SetViewMatrix(kForward);
    kernels::MemoryRaster raster(500, 500);
    const PictureSource source = Source();
    kernels::PictureCanvas canvas(raster.View());
    PictureContext context(source, p.settings, canvas, 500, 500, {});
    context.SetPerspective(p.Matrix());
    const std::vector<PicturePolygon> areas = BuildAreaPolygons(model, context);
    ASSERT_EQ(areas.size(), 2u);
    for (const PicturePolygon& a : areas) {
        const float(*c)[2] = a.shape.corners;
        // Both turn the way the visible faces turn: a positive area in
        // screen coordinates.
        const double d =
            (c[3][0] - c[1][0]) * (c[0][1] - c[2][1]) + (c[3][1] - c[1][1]) * (c[2][0] - c[0][0]);
        EXPECT_GT(d, 0) << int(a.colour);
        EXPECT_EQ(a.face.block, -1);
        // The depth plane holds the projected corners' depths: the model
        // point's depth is 0.2 x + y - 0.2 z + 10.
        const double x = a.colour == 0 ? 2 : 1;
        const CPoint centre = Pixel(x, 1.5, 1.5);
        const double depth = a.shape.a * centre.x + a.shape.b * centre.y + a.shape.c;
        EXPECT_NEAR(depth, 0.2 * x + 1.5 - 0.2 * 1.5 + 10, 0.02) << int(a.colour);
    }
    // Moved off the picture, a box gives no polygon.
    double far[16];
    std::copy(std::begin(kForward), std::end(kForward), far);
    far[3] = 5000;
    p.SetViewMatrix(far);
    context.SetPerspective(p.Matrix());
    EXPECT_TRUE(BuildAreaPolygons(model, context).empty());
}

TEST_F(Perspective, SectionLabelsNameThePlane)
{
    SetUnitGrid(10, 4, 6);
    model.clipLo[0] = 3;
    model.clipHi[0] = 4;
    model.clipHi[2] = 4;
    struct Case {
        int projection;
        const char* label;
    };
    const Case cases[] = {{0, ""},       {1, "X = 3"}, {2, "X = 4"}, {4, "Y = 4"}, {6, "Z = 4"},
                          {8, "R = 9"}, {7, "R = 7"}, {11, "L = 5"}, {12, "L = 13"}};
    for (const Case& c : cases)
        EXPECT_EQ(SectionPlaneLabel(model, c.projection), c.label) << c.projection;
}

TEST_F(Perspective, ProfileLineDefinitionStartsAlongAnAxisOfTheGrid)
{
    struct Case {
        int n[3];
        kernels::ProfileLine before, after;
        int direction;
    };
    const Case cases[] = {
        // A first definition runs along x over the grid.
        {{10, 4, 6}, {}, {{0, 0, 0}, {10, 0, 0}}, 0},
        // A grid one cell thick along x: the line runs along y (direction
        // 1) from the origin to i = nx, j = ny.
        {{1, 4, 6}, {}, {{0, 0, 0}, {1, 4, 0}}, 1},
        // One cell along z: the line lies at k = 0.
        {{10, 4, 1}, {{2, 1, 1}, {2, 3, 1}}, {{2, 1, 0}, {2, 3, 0}}, 1},
        // Indices beyond the grid are clamped.
        {{10, 4, 6}, {{0, 0, 0}, {0, 0, 9}}, {{0, 0, 0}, {0, 0, 6}}, 2},
    };
    for (const Case& c : cases) {
        SetUnitGrid(c.n[0], c.n[1], c.n[2]);
        kernels::ProfileLine line = c.before;
        EXPECT_EQ(PrepareProfileLineDefinition(line, model), c.direction);
        EXPECT_EQ(line.a.i, c.after.a.i);
        EXPECT_EQ(line.a.j, c.after.a.j);
        EXPECT_EQ(line.a.k, c.after.a.k);
        EXPECT_EQ(line.b.i, c.after.b.i);
        EXPECT_EQ(line.b.j, c.after.b.j);
        EXPECT_EQ(line.b.k, c.after.b.k);
    }
    // Index names: with nz = 6 the grid point k = 2 is L = 9 and back.
    SetUnitGrid(10, 4, 6);
    EXPECT_EQ(IndexToRcl(model, 2, 2), 9);
    EXPECT_EQ(RclToIndex(model, 2, 9), 2);
    EXPECT_EQ(IndexToRcl(model, 0, 4), 9);
    EXPECT_EQ(RclToIndex(model, 0, 9), 4);
    model.rcl = 1;
    int numbers[3];
    ProfilePointNumbers(model, {4, 1, 2}, numbers);
    EXPECT_EQ(numbers[0], 9);
    EXPECT_EQ(numbers[1], 3);
    EXPECT_EQ(numbers[2], 9);
}

} // namespace
} // namespace novelk::test
