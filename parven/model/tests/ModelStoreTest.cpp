// The model store: block corners of either handedness, bounds, grid
// coordinates, coordinate texts, the rotation, the colour queries and the reset.
#include "parven/model/store/ColourQueries.h"
#include "parven/model/store/CoordinateText.h"
#include "parven/model/store/ShapeModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace parven;

// Every store test starts from a model ResetModel has given default program parameters and the
// default colour table, so capacities and settings are the reset's and no records are held.
ShapeModel FreshStoreModel()
{
    ShapeModel m;
    ResetModel(m, ProgramParameters{}, DefaultColourTable());
    return m;
}

// Scalar triple product u·(v×w) of the edges from corner 0 to corners 1, 2 and 3; it is positive
// when they turn right-handed. For the box from (10, 0, 0) to (0, 5, 5) the edges are u (0, 5, 0),
// v (-10, 0, 0) and w (0, 0, 5): v×w is (0, 50, 0) and the product is 250, the box's volume.
double TripleProduct(const BlockRecord& b)
{
    double u[3], v[3], w[3];
    for (int k = 0; k < 3; ++k) {
        u[k] = b.points[1][k] - b.points[0][k];
        v[k] = b.points[2][k] - b.points[0][k];
        w[k] = b.points[3][k] - b.points[0][k];
    }
    return u[0] * (v[1] * w[2] - v[2] * w[1]) + u[1] * (v[2] * w[0] - v[0] * w[2]) + u[2] * (v[0] * w[1] - v[1] * w[0]);
}

TEST(ModelStore, BoxCornersOfEitherHandednessSpanAPositiveVolume)
{
    // The eight boxes enter each of a box's corners as the first point, with the opposite one
    // last; the ninth has fractional and negative coordinates.
    struct Case {
        float p1[3], p8[3];
    } cases[] = {
        {{0, 0, 0}, {10, 5, 5}},  {{10, 0, 0}, {0, 5, 5}},  {{0, 5, 0}, {10, 0, 5}}, {{0, 0, 5}, {10, 5, 0}},
        {{10, 5, 0}, {0, 0, 5}},  {{10, 0, 5}, {0, 5, 0}},  {{0, 5, 5}, {10, 0, 0}}, {{10, 5, 5}, {0, 0, 0}},
        {{-1.5f, 2, 3}, {4, -2, 0.25f}},
    };
    for (const Case& c : cases) {
        BlockRecord b;
        std::copy(c.p1, c.p1 + 3, b.points[0]);
        std::copy(c.p8, c.p8 + 3, b.points[7]);
        DeriveBlockCorners(b, false);
        EXPECT_GT(TripleProduct(b), 0) << c.p1[0] << " " << c.p8[0];
        // The opposite corner is the one entered, and the box spans it.
        EXPECT_EQ(b.points[7][0], c.p8[0]);
        EXPECT_EQ(b.points[7][1], c.p8[1]);
        EXPECT_EQ(b.points[7][2], c.p8[2]);
        // Corner 7 is corner 4 moved along the edge from corner 0 to corner 3, so those corners
        // close the box.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(b.points[4][k] + b.points[3][k] - b.points[0][k], b.points[7][k]);
    }
    // The corners named for a box given from (10, 0, 0) to (0, 5, 5).
    BlockRecord b;
    const float p1[3] = {10, 0, 0}, p8[3] = {0, 5, 5};
    std::copy(p1, p1 + 3, b.points[0]);
    std::copy(p8, p8 + 3, b.points[7]);
    DeriveBlockCorners(b, false);
    // Each of corners 1, 2 and 3 leaves corner 0 along one axis (y by +5, x by -10, z by +5). The
    // order of the edges keeps the triple product positive although x runs downward.
    const float expected[4][3] = {{10, 0, 0}, {10, 5, 0}, {0, 0, 0}, {10, 0, 5}};
    for (int p = 0; p < 4; ++p)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(b.points[p][k], expected[p][k]) << p;
}

TEST(ModelStore, CornersFollowTheDefiningPointsOfEachForm)
{
    BlockRecord b;
    b.form = PARALLELEPIPED;
    // Worked through the formula, x is 4 + 1 + 0.5 - 2·0 = 5.5, y is 1 + 3 + 0.5 = 4.5 and z is 0
    // + 0 + 2 = 2.
    const float p[4][3] = {{0, 0, 0}, {4, 1, 0}, {1, 3, 0}, {0.5f, 0.5f, 2}};
    for (int i = 0; i < 4; ++i)
        std::copy(p[i], p[i] + 3, b.points[i]);
    DeriveBlockCorners(b, false);
    EXPECT_EQ(b.points[7][0], 5.5f); // P2 + P3 + P4 - 2 P1
    EXPECT_EQ(b.points[7][1], 4.5f);
    EXPECT_EQ(b.points[7][2], 2.0f);
    // A hexahedron's eight corners are all entered, and derivation leaves the record exactly as it
    // was, even a corner 7 that no parallelepiped would give.
    BlockRecord hexahedron = b;
    hexahedron.form = HEXAHEDRON;
    hexahedron.points[7][0] = 9; // as entered
    BlockRecord kept = hexahedron;
    DeriveBlockCorners(hexahedron, false);
    EXPECT_EQ(hexahedron, kept);
    // An STL block's record passes through derivation unchanged as well.
    BlockRecord stl;
    stl.kind = STL;
    stl.points[7][0] = 3;
    kept = stl;
    DeriveBlockCorners(stl, false);
    EXPECT_EQ(stl, kept);
}

TEST(ModelStore, BoundsOfPointBlocksOnlyAreTheAxisLength)
{
    // With only POINT blocks the bounds are the cube from 0 to the axis length. For axis 80 the
    // centre is 40 and the half diagonal is 40√3.
    ShapeModel m = FreshStoreModel();
    m.settings.axis = 80;
    GrowBlockArray(m, 2);
    m.blocks.count = 2;
    InitBlock(m, 0);
    InitBlock(m, 1);
    m.blocks[0].kind = m.blocks[1].kind = POINT;
    ComputeModelBounds(m);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(m.bounds.min[k], 0);
        EXPECT_EQ(m.bounds.max[k], 80);
        EXPECT_EQ(m.bounds.centre[k], 40);
    }
    EXPECT_FLOAT_EQ(m.bounds.halfDiagonal, 40 * std::sqrt(3.0f));
    // A SOLID block counts its defining corners.
    m.blocks[1].kind = SOLID;
    ComputeModelBounds(m);
    EXPECT_EQ(m.bounds.max[0], 100);
    EXPECT_EQ(m.bounds.min[2], 0);
}

// The widths fill axis 0 from the origin 2. For {0.1, 0.2} the lines lie at 2, 2.1 and 2.3, and
// clipHi[0] becomes the width count, 2.
ShapeModel GridModel(std::initializer_list<float> widths)
{
    ShapeModel m = FreshStoreModel();
    GridAxis& a = m.axes[0];
    for (float w : widths)
        a.widths[a.n++] = w;
    m.origin[0] = 2;
    ComputeGridCoordinates(m);
    return m;
}

TEST(ModelStore, GridNumberTextsAndTheirParse)
{
    ShapeModel m = GridModel({0.1f, 0.2f}); // lines at 0.1 and 0.3 from the origin 2
    EXPECT_EQ(m.clipHi[0], 2);
    EXPECT_EQ(FormatCoordinate(m, 2.3f, 0), "2.30"); // outside grid-number mode
    m.settings.grcd = 1;
    m.settings.reso = 0.001f;
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {2.0f, "0"}, {2.3f, "2"}, {2.2f, "1.50"}, {2.1f, "1"}, {2.05f, "0.50"}, {2.4f, "2.50"}, {1.9f, "-1.00"},
        {2.3004f, "2"}, // within the resolution of the line
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCoordinate(m, c.value, 0), c.text) << c.value;
    struct Parse {
        const char* text;
        float value;
    } parses[] = {{"1.5", 2.2f}, {"2", 2.3f}, {"0", 2.0f}, {"0.5", 2.05f}, {"3", 2.5f}, {"-1", 1.9f}, {"x", 2.0f}};
    for (const Parse& p : parses)
        EXPECT_FLOAT_EQ(ParseCoordinate(m, p.text, 0), p.value) << p.text;
    // Outside grid-number mode the text is read as the coordinate itself, and the leading space is
    // accepted.
    m.settings.grcd = 0;
    EXPECT_EQ(ParseCoordinate(m, " 1.5", 0), 1.5f);
}

TEST(ModelStore, UnitLabels)
{
    // The scales 1, 0.1, 0.01 and 0.001 take the bare unit names. Other scales print their value
    // before the unit, in mm for 0.005 and in m for 0.25 and 2.
    struct Case {
        float scal;
        const char* label;
    } cases[] = {{1, "[m]"}, {0.1f, "[dm]"}, {0.01f, "[cm]"}, {0.001f, "[mm]"}, {0.005f, "[5 mm]"},
                 {0.25f, "[0.25 m]"}, {2, "[2 m]"}};
    ModelSettings s;
    for (const Case& c : cases) {
        s.scal = c.scal;
        EXPECT_EQ(FormatGridUnitLabel(s), c.label) << c.scal;
    }
}

TEST(ModelStore, RotationAboutAnAxis)
{
    // The angle is in degrees and the axis's length does not matter: (0, 0, 2) acts as z. Column j
    // of the matrix is where axis j goes, so r[1][0] = 1 takes x to y.
    const float z[3] = {0, 0, 2};
    const RotationMatrix r = MakeAxisRotationMatrix(z, 90);
    // x turns into y about z.
    EXPECT_NEAR(r[0][0], 0, 1e-12);
    EXPECT_NEAR(r[1][0], 1, 1e-12);
    EXPECT_NEAR(r[2][2], 1, 1e-12);
    // About (1, 1, 1) by 120 degrees the axes go round: x to y, y to z.
    const float diagonal[3] = {1, 1, 1};
    const RotationMatrix d = MakeAxisRotationMatrix(diagonal, 120);
    EXPECT_NEAR(d[1][0], 1, 1e-12);
    EXPECT_NEAR(d[2][1], 1, 1e-12);
    EXPECT_NEAR(d[0][2], 1, 1e-12);
    // A zero axis gives the identity matrix exactly, whatever the angle.
    const float none[3] = {0, 0, 0};
    const RotationMatrix identity = MakeAxisRotationMatrix(none, 45);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(identity[i][j], i == j ? 1.0 : 0.0);
}

TEST(ModelStore, AreasAreParallelogramsInSquareMetres)
{
    ShapeModel m = FreshStoreModel();
    // Points 1 and 2 span a parallelogram from point 0: |(100, 0, 0) × (0, 50, 30)| is 100·√3400 ≈
    // 5831 square units. At a unit of 0.01 m that is about 0.583 m².
    const float p[9] = {0, 0, 0, 100, 0, 0, 0, 50, 30};
    std::copy(p, p + 9, &m.areas[1].points[0][0]);
    // Three points on one line span no area.
    const float line[9] = {1, 2, 3, 11, 12, 13, 31, 32, 33};
    std::copy(line, line + 9, &m.areas[2].points[0][0]);
    // The stale 5 must be overwritten with 0, so ComputeAreas recomputes each area rather than
    // only the nonzero ones.
    m.areas[2].area = 5;
    ComputeAreas(m);
    EXPECT_EQ(m.areas[2].area, 0);
    // The unit is the float 0.01: its square to float precision.
    EXPECT_NEAR(m.areas[1].area, 100 * std::sqrt(50.0 * 50 + 30 * 30) * 1e-4, 1e-7);
    EXPECT_EQ(m.areas[0].area, 0);
}

// The colours go into slots 1, 2, … in order and are marked in use. Slot 0 keeps its reset value.
ShapeModel WithColours(std::initializer_list<ColourRecord> used)
{
    ShapeModel m = FreshStoreModel();
    int n = 1;
    for (ColourRecord c : used) {
        c.inUse = 1;
        m.colours[static_cast<std::size_t>(n++)] = c;
    }
    return m;
}

// Builds a boundary or material colour of the given type and temperature, with h 7.7 and no flux
// unless given.
ColourRecord Bc(int type, float temp, float hglo = 7.7f, float flux = 0)
{
    ColourRecord c;
    c.type = type;
    c.temp = temp;
    c.hglo = hglo;
    c.flux = flux;
    return c;
}

TEST(ModelStore, TwoBoundaryTemperatures)
{
    ColourRecord sky = Bc(BC_SKY, 0);
    sky.tair = sky.trad = -5;
    ColourRecord cloudy = sky;
    cloudy.trad = -10;
    // A room whose air the calculation found at 7 °C; its temperature is
    // never read.
    ColourRecord room = Bc(BC_FRE_S, 0);
    room.tair = 7;
    struct Case {
        ShapeModel m;
        bool two;
        bool calculated = true;
    } cases[] = {
        {WithColours({Bc(BC_SIMPL, 20), Bc(BC_SIMPL, 0)}), true},
        {WithColours({Bc(BC_SIMPL, 20), Bc(BC_SIMPL, 20)}), false},
        {WithColours({Bc(BC_SIMPL, 20), room, Bc(BC_SIMPL, 20)}), true},
        {WithColours({Bc(BC_SIMPL, 0), room}), true},
        {WithColours({Bc(BC_SIMPL, 0), room, Bc(BC_SIMPL, 20)}), false},
        {WithColours({Bc(BC_SIMPL, 20), Bc(BC_SIMPL, 0), room}), false, false},
        {WithColours({Bc(BC_SIMPL, 20), Bc(BC_SIMPL, 0), Bc(BC_SIMPL, 10)}), false},
        {WithColours({Bc(BC_SIMPL, 20), Bc(BC_SIMPL, 0), Bc(BC_SIMPL, 5, 0, 0)}), true}, // no h, no flux
        {WithColours({Bc(BC_SIMPL, 20), Bc(BC_SIMPL, 0), Bc(BC_SIMPL, 5, 0, 3)}), false}, // a flux
        {WithColours({Bc(BC_SIMPL, 20), sky}), true},
        {WithColours({Bc(BC_SIMPL, 20), cloudy}), false},
        {WithColours({Bc(BC_SIMPL, 20), Bc(BC_NOSKY, 0)}), false},
        {WithColours({Bc(BC_SIMPL, 20), Bc(MATERIAL, 0), Bc(BC_SIMPL, 0)}), true},
    };
    int i = 0;
    for (const Case& c : cases)
        EXPECT_EQ(HasTwoBoundaryTemperatures(c.m, c.calculated), c.two) << i++;
}

TEST(ModelStore, ColourKindQueries)
{
    // A ruled BC_FREE with an EQUIMAT colour answers every kind query. BC_FRE_S with TRANSMAT
    // needs view factors and radiates, but has no long-wave or EQUIMAT colours.
    ColourRecord ruled = Bc(BC_FREE, 0);
    ruled.rule = 3;
    const ShapeModel m = WithColours({Bc(EQUIMAT, 0), ruled});
    EXPECT_TRUE(HasEquimatColours(m));
    EXPECT_TRUE(HasRadiatingColours(m));
    EXPECT_TRUE(HasViewFactorColours(m));
    EXPECT_TRUE(HasLongWaveColours(m));
    const ShapeModel simple = WithColours({Bc(BC_FRE_S, 0), Bc(TRANSMAT, 0)});
    EXPECT_TRUE(HasViewFactorColours(simple));
    EXPECT_TRUE(HasRadiatingColours(simple)); // TRANSMAT
    EXPECT_FALSE(HasLongWaveColours(simple));
    EXPECT_FALSE(HasEquimatColours(simple));
    // A default-built row counts as default, and setting its name alone makes it non-default.
    ColourRecord named;
    EXPECT_FALSE(IsColourRowNonDefault(named));
    named.name = "Brick";
    EXPECT_TRUE(IsColourRowNonDefault(named));
}

TEST(ModelStore, ResetLeavesCapacitiesAndNoRecords)
{
    ShapeModel m = FreshStoreModel();
    // The grown block array shrinks back to 200 on reset. The settings come from the given
    // defaults, as cycl 7 and tras 2 show. The session's link flag survives.
    GrowBlockArray(m, 5000);
    m.blocks.count = 3;
    m.title = "old";
    m.settings.cycl = 99;
    m.session.linkEqualPoints = true;
    ProgramParameters defaults;
    defaults.cycl = 7;
    defaults.tras = 2;
    ResetModel(m, defaults, DefaultColourTable());
    EXPECT_EQ(m.blocks.capacity, 200u);
    EXPECT_EQ(m.blocks.count, 0u);
    EXPECT_EQ(m.borderBcs.capacity, 100u);
    EXPECT_EQ(m.materialBcs.capacity, 20u);
    EXPECT_EQ(m.gridCapacity, 200u);
    EXPECT_EQ(m.clipHi[2], 1);
    EXPECT_EQ(m.settings.viewAzimuth, 30.0f);
    EXPECT_EQ(m.settings.scal, 0.01f);
    EXPECT_EQ(m.settings.cycl, 7);
    EXPECT_EQ(m.session.mesh.tras, 2);
    EXPECT_TRUE(m.session.linkEqualPoints); // the session's
    EXPECT_TRUE(m.title.empty());
}

} // namespace
