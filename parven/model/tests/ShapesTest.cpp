// The block surfaces: subdivision counts, closed surfaces of every shape
// with inward triangles, volumes against their formulas, STL blocks, and
// the counts checked before a mesh too large is made.
#include "parven/model/shapes/ShapeCounts.h"
#include "parven/model/stl/StlFiles.h"
#include "parven/model/tests/MeshFixture.h"

#include <numbers>

namespace {

using namespace parven;
using namespace parven::testing;

class ShapesTest : public MeshTest {
  protected:
    // The block's surface: closed, Euler characteristic 2, no triangle with
    // two equal corners; returns the volume it encloses (m³).
    double ExpectClosedSurface(std::uint32_t block)
    {
        const auto tris = BlockTriangles(Surface(), block);
        EXPECT_FALSE(tris.empty());
        for (const SurfaceTriangle* t : tris)
            EXPECT_TRUE(t->a != t->b && t->a != t->c && t->b != t->c);
        const Closure c = CheckClosure(tris);
        EXPECT_TRUE(c.closed);
        EXPECT_EQ(c.euler, 2);
        return InwardVolume(Positions(Surface(), tris)) / std::pow(Units(), 3);
    }
};

TEST_F(ShapesTest, OneMetreRectAtHalfAMetre)
{
    SetColour(0, 0.5f);
    AddBox(0, {0, 0, 0}, {1, 1, 1});
    Triangulate();
    EXPECT_EQ(host.statusText, "Triangulate blocks...");
    EXPECT_EQ(Surface().triangles.size(), 48u);
    EXPECT_EQ(Surface().vertices.size(), 26u);
    EXPECT_DOUBLE_EQ(ExpectClosedSurface(0), 1.0);
    EXPECT_DOUBLE_EQ(Area(Positions(Surface(), BlockTriangles(Surface(), 0))), 6 * Units() * Units());
}

// Every shape closes with its triangles pointing inward (a positive
// enclosed volume), boxes and parallelepipeds enclosing their volume exactly.
TEST_F(ShapesTest, EveryShapeIsClosedAndPointsInward)
{
    struct Case {
        const char* name;
        int shape;
        bool parallelepiped;
        double exact; // 0: a curved shape, only below its box
    };
    const std::array<Vec, 4> slanted = {Vec{0.1, 0.2, 0.3}, Vec{1.3, 0.4, 0.3}, Vec{0.4, 1.2, 0.5}, Vec{0.3, 0.5, 1.1}};
    // The parallelepiped's volume: |e1 . (e2 x e3)|.
    const double slantedVolume = std::fabs(Dot(Sub(slanted[1], slanted[0]),
                                               Cross(Sub(slanted[2], slanted[0]), Sub(slanted[3], slanted[0]))));
    const Case cases[] = {
        {"RECT box", RECT, false, 0.6 * 0.8 * 1.2}, {"RECT parallelepiped", RECT, true, slantedVolume},
        {"CYL", CYL, false, 0},                      {"BAL", BAL, false, 0},
        {"PCYL", PCYL, false, 0},                    {"PBAL", PBAL, false, 0},
        {"CYL parallelepiped", CYL, true, 0},        {"PBAL parallelepiped", PBAL, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.model.blocks.count = 0;
        SetColour(0, 0.13f);
        const std::uint32_t b = c.parallelepiped ? AddParallelepiped(0, slanted, c.shape)
                                                 : AddBox(0, {0, 0, 0}, {0.6, 0.8, 1.2}, c.shape);
        Triangulate();
        const double v = ExpectClosedSurface(b);
        const double box = c.parallelepiped ? slantedVolume : 0.6 * 0.8 * 1.2;
        if (c.exact > 0) {
            EXPECT_NEAR(v, c.exact, 1e-12);
        } else {
            EXPECT_TRUE(v > 0.1 * box && v < box) << v;
        }
    }
}

// Corners of either handedness give the same inward triangles.
TEST_F(ShapesTest, CornersOfEitherHandednessPointInward)
{
    for (int shape : {RECT, CYL, PBAL}) {
        SCOPED_TRACE(shape);
        engine.model.blocks.count = 0;
        SetColour(0, 0.2f);
        AddParallelepiped(0, {Vec{0, 0, 0}, Vec{1, 0, 0}, Vec{0, 1, 0}, Vec{0, 0, 1}}, shape);
        AddParallelepiped(0, {Vec{0, 0, 0}, Vec{0, 1, 0}, Vec{1, 0, 0}, Vec{0, 0, 1}}, shape); // P2, P3 exchanged
        Triangulate();
        const double right = ExpectClosedSurface(0), left = ExpectClosedSurface(1);
        EXPECT_GT(right, 0);
        EXPECT_NEAR(left, right, 1e-9);
    }
}

// The curved shapes tend to their volumes as csiz halves, the error falling
// about fourfold (the chords of a circle).
TEST_F(ShapesTest, CurvedVolumesConvergeAsTheMeshSizeHalves)
{
    const double pi = std::numbers::pi;
    struct Case {
        const char* name;
        int shape;
        double volume; // in the unit box, radius 0.5 (CYL, BAL) or 1 (PCYL, PBAL)
    };
    const Case cases[] = {
        {"CYL", CYL, pi * 0.25}, {"BAL", BAL, 4.0 / 3 * pi * 0.125}, {"PCYL", PCYL, pi / 4}, {"PBAL", PBAL, pi / 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double lastError = 0;
        for (float csiz : {0.2f, 0.1f, 0.05f}) {
            engine.model.blocks.count = 0;
            SetColour(0, csiz);
            AddBox(0, {0, 0, 0}, {1, 1, 1}, c.shape);
            Triangulate();
            const double error = std::fabs(ExpectClosedSurface(0) - c.volume) / c.volume;
            if (lastError > 0) {
                EXPECT_LT(error, lastError / 3) << csiz;
            }
            lastError = error;
        }
        EXPECT_LT(lastError, 0.005);
    }
}

TEST_F(ShapesTest, AngularCountsHaveTheirLowerBounds)
{
    // A ball 1.5 csiz across: 1.5 pi rounds up to 5 steps, made even.
    const std::array<MeshPoint, 8> unit = {MeshPoint{0, 0, 0}, {1600, 0, 0}, {0, 1600, 0}, {0, 0, 1600},
                                           {1600, 1600, 0}, {1600, 0, 1600}, {0, 1600, 1600}, {1600, 1600, 1600}};
    const double reso = 0.01;
    EXPECT_EQ(SetTriangulationCounts(BAL, unit, reso / (16 * (1.0 / 1.5))).ntheta, 6);
    // A cylinder much thinner than its mesh size still has four sides.
    const ShapeCounts thin = SetTriangulationCounts(CYL, unit, reso / (16 * 100.0));
    EXPECT_EQ(thin.ntheta, 4);
    EXPECT_EQ(thin.nr, 1);
    EXPECT_EQ(thin.n3, 1);

    SetColour(0, 1.0f / 1.5f);
    AddBox(0, {0, 0, 0}, {1, 1, 1}, BAL);
    Triangulate();
    // Six meridians of three steps: the polar quadrilaterals keep one triangle each.
    EXPECT_EQ(Surface().triangles.size(), 24u);
    ExpectClosedSurface(0);
}

TEST_F(ShapesTest, BlocksThatMakeNoTriangles)
{
    SetColour(0, 0.5f);
    AddBox(0, {0, 0, 0}, {1, 1, 1}, 5);
    AddBox(0, {0, 0, 0}, {1, 1, 1}, 7);
    NewBlock(0).kind = POINT;
    AddBox(0, {2, 2, 2}, {2, 2, 2}); // every edge of length 0
    // An STL triangle whose shortest edge has length 0 after rounding.
    AddStlBlock(0, {{{{0, 0, 0}, {0.001f, 0, 0}, {0, 1, 0}}}});
    Triangulate();
    EXPECT_TRUE(Surface().triangles.empty());
}

TEST_F(ShapesTest, CubeReadAsAsciiStlEnclosesTheRectsVolumeAndArea)
{
    WriteBytes("cube.stl", AsciiStl(Cube(1)));
    SetColour(0, 0.5f);
    BlockRecord& b = NewBlock(0);
    b.kind = STL;
    SetStlName(engine.model, b, "cube");
    ASSERT_TRUE(ReadBlockStl(engine.model, 0, "model.pvn", host));
    AddBox(0, {3, 0, 0}, {4, 1, 1});
    Triangulate();
    EXPECT_TRUE(host.messages.empty());
    const auto stl = Positions(Surface(), BlockTriangles(Surface(), 0));
    const auto rect = Positions(Surface(), BlockTriangles(Surface(), 1));
    EXPECT_NEAR(InwardVolume(stl), InwardVolume(rect), 1e-6 * InwardVolume(rect));
    EXPECT_NEAR(Area(stl), Area(rect), 1e-9 * Area(rect));
    EXPECT_NEAR(InwardVolume(stl), std::pow(Units(), 3), 1e-6 * std::pow(Units(), 3));
}

TEST_F(ShapesTest, OpenStlBlockIsNamedWithItsOpenEdgesAndStillTriangulated)
{
    SetColour(0, 10.0f);
    std::vector<Facet> open = Cube(1);
    open.pop_back(); // one triangle missing: three open edges
    AddBox(0, {3, 0, 0}, {4, 1, 1});
    AddStlBlock(0, open);
    AddStlBlock(0, Cube(1));
    Triangulate();
    ASSERT_EQ(host.messages.size(), 1u);
    const std::string& text = host.messages[0];
    EXPECT_NE(text.find("Block 2"), std::string::npos) << text;
    EXPECT_NE(text.find("3 open edge"), std::string::npos) << text;
    EXPECT_NE(text.find("(1, 1, 0) - (1, 1, 1)"), std::string::npos) << text;
    EXPECT_EQ(BlockTriangles(Surface(), 1).size(), 11u);
    EXPECT_EQ(BlockTriangles(Surface(), 2).size(), 12u);
}

// Counts too large for 32-bit indices, or a block beyond the mesh's range,
// fail with "Not enough memory" before anything is made, the old mesh kept.
TEST_F(ShapesTest, MeshTooLargeIsNotEnoughMemoryBeforeAnything)
{
    SetColour(0, 0.5f);
    AddBox(0, {0, 0, 0}, {1, 1, 1});
    Triangulate();
    const std::size_t triangles = Surface().triangles.size();
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        if (c == 0) {
            SetColour(1, 1e-6f); // 10^7 parts per edge: 1.2 10^15 triangles
            AddBox(1, {0, 0, 0}, {10, 10, 10});
        } else {
            engine.model.blocks.count = 1;
            AddBox(0, {0, 0, 0}, {1e7f, 1, 1}); // 1.6 10^10 mesh units
        }
        try {
            Triangulate();
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Code(), ErrorCode::Memory);
            EXPECT_EQ(e.Message(), "Not enough memory");
        }
        EXPECT_EQ(Surface().triangles.size(), triangles);
    }
}

} // namespace
