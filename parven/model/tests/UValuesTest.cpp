// U values along measuring segments: a layered wall against its resistance
// summed by hand, the rows that give no value, a segment meeting thousands
// of planes, and the wall turned about two axes.
#include "parven/model/mesh/FillBlocks.h"
#include "parven/model/tests/MeshFixture.h"
#include "parven/model/values/UValues.h"

#include <numbers>

namespace {

using namespace parven;
using namespace parven::testing;

// Colours of the wall: inside air, two materials, outside air.
constexpr int kInside = 10, kConcrete = 1, kInsulation = 2, kOutside = 11;
const double kWallU = 1 / (1 / 7.7 + 0.1 / 1.0 + 0.2 / 0.04 + 1 / 25.0);

class UValuesTest : public MeshTest {
  protected:
    void SetUp() override
    {
        MeshTest::SetUp();
        SetColour(kInside, 0.5f, BC_SIMPL);
        engine.model.colours[kInside].hglo = 7.7f;
        SetColour(kOutside, 0.5f, BC_SIMPL);
        engine.model.colours[kOutside].hglo = 25.0f;
        SetColour(kConcrete, 0.5f);
        engine.model.colours[kConcrete].lamb = 1.0f;
        SetColour(kInsulation, 0.5f);
        engine.model.colours[kInsulation].lamb = 0.04f;
    }
    // The wall across x: its layers' x bounds, 1 m in y and z.
    void AddWall(const std::vector<std::pair<int, std::pair<double, double>>>& layers)
    {
        for (const auto& [colour, x] : layers)
            AddBox(colour, {x.first, 0, 0}, {x.second, 1, 1});
    }
    void StandardWall()
    {
        AddWall({{kInside, {-0.5, 0}}, {kConcrete, {0, 0.1}}, {kInsulation, {0.1, 0.3}}, {kOutside, {0.3, 0.8}}});
    }
    void Row(int row, const Vec& p1, const Vec& p2)
    {
        float* v = engine.model.uValues[static_cast<std::size_t>(row)].values;
        for (std::size_t k = 0; k < 3; ++k) {
            v[k] = float(p1[k]);
            v[k + 3] = float(p2[k]);
        }
    }
    double U(int row)
    {
        return engine.model.uValues[static_cast<std::size_t>(row)].u;
    }
    void FillAndCompute()
    {
        ASSERT_TRUE(FillBlocks(engine.model, engine.mesh, host).Normal());
        ComputeUValues(engine.model, engine.mesh);
    }
};

TEST_F(UValuesTest, LayeredWallGivesItsResistanceSummedByHand)
{
    StandardWall();
    Row(0, {-0.2, 0.5, 0.5}, {0.5, 0.5, 0.5});
    Row(1, {0.5, 0.4, 0.6}, {-0.2, 0.4, 0.6}); // the other way
    FillAndCompute();
    EXPECT_NEAR(U(0), kWallU, 1e-9);
    EXPECT_NEAR(U(1), kWallU, 1e-9);
    EXPECT_EQ(U(2), 0);
}

// Air of two blocks of one colour on each side: after the end surface a
// second piece of it is passed over, BC_SIMPL and BC_FRE_S alike; before the
// first material only one of BC_SIMPL is, while BC_FRE_S there ends the row.
TEST_F(UValuesTest, PiecesOfTheStartAndEndColourArePassedOverByTheirType)
{
    AddWall({{kInside, {-0.5, -0.2}}, {kInside, {-0.2, 0}}, {kConcrete, {0, 0.1}}, {kInsulation, {0.1, 0.3}},
             {kOutside, {0.3, 0.5}}, {kOutside, {0.5, 0.8}}});
    Row(0, {-0.3, 0.5, 0.5}, {0.6, 0.5, 0.5});
    const struct {
        int inside, outside;
        double u;
    } cases[] = {
        {BC_SIMPL, BC_SIMPL, kWallU},
        {BC_SIMPL, BC_FRE_S, kWallU},
        {BC_FRE_S, BC_SIMPL, 0},
        {BC_FRE_S, BC_FRE_S, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.inside) + " " + std::to_string(c.outside));
        engine.model.colours[kInside].type = c.inside;
        engine.model.colours[kOutside].type = c.outside;
        FillAndCompute();
        EXPECT_NEAR(U(0), c.u, 1e-9);
    }
    // One piece of BC_FRE_S at the start is a start like any other.
    Row(0, {-0.1, 0.5, 0.5}, {0.6, 0.5, 0.5});
    ComputeUValues(engine.model, engine.mesh);
    EXPECT_NEAR(U(0), kWallU, 1e-9);
}

TEST_F(UValuesTest, RowsThatGiveNoValue)
{
    struct Case {
        const char* name;
        Vec p1, p2;
        double u;
    };
    StandardWall();
    AddBox(kConcrete, {-0.5, 2, 0}, {0.8, 3, 1}); // a block of one material only
    FillAndCompute();
    const Case cases[] = {
        {"coinciding points", {-0.2, 0.5, 0.5}, {-0.2, 0.5, 0.5}, 0},
        {"closer than reso", {-0.2, 0.5, 0.5}, {-0.195, 0.5, 0.5}, 0},
        {"starting in a material", {0.05, 0.5, 0.5}, {0.5, 0.5, 0.5}, 0},
        {"ending in a material", {-0.2, 0.5, 0.5}, {0.2, 0.5, 0.5}, 0},
        {"only a material", {-0.2, 2.5, 0.5}, {0.5, 2.5, 0.5}, 0},
        {"the whole wall", {-0.2, 0.5, 0.5}, {0.5, 0.5, 0.5}, kWallU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row(0, c.p1, c.p2);
        ComputeUValues(engine.model, engine.mesh);
        EXPECT_NEAR(U(0), c.u, 1e-9);
    }
    // A colour of another boundary type anywhere on the way.
    for (int type : {BC_FREE, BC_SKY, BC_NOSKY, TRANSMAT}) {
        SCOPED_TRACE(type);
        engine.model.colours[kOutside].type = type;
        Row(0, {-0.2, 0.5, 0.5}, {0.5, 0.5, 0.5});
        ComputeUValues(engine.model, engine.mesh);
        EXPECT_EQ(U(0), 0);
    }
}

TEST_F(UValuesTest, NoFilledBlocksGiveZeroAndAReadStartsAtZero)
{
    StandardWall();
    Row(0, {-0.2, 0.5, 0.5}, {0.5, 0.5, 0.5});
    engine.model.uValues[0].u = 3;
    ComputeUValues(engine.model, engine.mesh);
    EXPECT_EQ(U(0), 0);

    OpenText("uval=0 -0.2 0.5 0.5 0.5 0.5 0.5\n");
    EXPECT_EQ(engine.model.uValues[0].values[3], 0.5f);
    EXPECT_EQ(U(0), 0);
    ResetUValues(engine.model);
    EXPECT_EQ(engine.model.uValues[0].values[3], 0.0f);
}

// A layer thinner than 2 reso along the segment counts with its neighbour:
// its two crossings are one.
TEST_F(UValuesTest, CrossingsCloserThanTwoResoCountAsOne)
{
    SetColour(3, 0.5f);
    engine.model.colours[3].lamb = 0.001f;
    AddWall({{kInside, {-0.5, 0}},
             {kConcrete, {0, 0.1}},
             {3, {0.1, 0.115}},
             {kInsulation, {0.115, 0.3}},
             {kOutside, {0.3, 0.8}}});
    Row(0, {-0.2, 0.5, 0.5}, {0.5, 0.5, 0.5});
    FillAndCompute();
    EXPECT_NEAR(U(0), kWallU, 1e-9);
}

// A slanted segment across finely meshed faces meets thousands of planes,
// every one a crossing: the list grows, and the U value is that of the
// slanted path's layers.
TEST_F(UValuesTest, ThousandsOfCrossingsAreTaken)
{
    engine.model.colours[kConcrete].meshSize = 0.02f; // 5000 triangles a face
    StandardWall();
    const Vec p1 = {-0.2, 0.1, 0.1}, p2 = {0.5, 0.9, 0.9};
    Row(0, p1, p2);
    FillAndCompute();
    // The path is longer than the wall is thick by |p2 - p1| / (x2 - x1).
    const double stretch = Norm(Sub(p2, p1)) / (p2[0] - p1[0]);
    const double u = 1 / (1 / 7.7 + stretch * (0.1 / 1.0 + 0.2 / 0.04) + 1 / 25.0);
    EXPECT_NEAR(U(0), u, 1e-6 * u);
}

// The wall turned about z and then about y, its blocks parallelepipeds,
// measured along its turned normal.
TEST_F(UValuesTest, TurnedWallGivesTheUnturnedU)
{
    engine.model.settings.reso = 0.0001f;
    const double a = 30 * std::numbers::pi / 180, b = 20 * std::numbers::pi / 180;
    const auto turn = [&](const Vec& p) {
        const Vec z = {std::cos(a) * p[0] - std::sin(a) * p[1], std::sin(a) * p[0] + std::cos(a) * p[1], p[2]};
        return Vec{std::cos(b) * z[0] + std::sin(b) * z[2], z[1], -std::sin(b) * z[0] + std::cos(b) * z[2]};
    };
    const std::pair<int, std::pair<double, double>> layers[] = {
        {kInside, {-0.5, 0}}, {kConcrete, {0, 0.1}}, {kInsulation, {0.1, 0.3}}, {kOutside, {0.3, 0.8}}};
    for (const auto& [colour, x] : layers) {
        const Vec lo = {x.first, -0.5, -0.5};
        AddParallelepiped(colour, {turn(lo), turn({x.second, -0.5, -0.5}), turn({x.first, 0.5, -0.5}),
                                   turn({x.first, -0.5, 0.5})});
    }
    Row(0, turn({-0.2, 0.05, -0.1}), turn({0.5, 0.05, -0.1}));
    FillAndCompute();
    EXPECT_NEAR(U(0), kWallU, 0.001 * kWallU);
}

} // namespace
