// The surfaces of the preview and the 3D view on the example wall: which
// colours are drawn, in which colour, wound towards their normals, and the
// boundary-condition and temperature kinds.
#include "novelk/app/core/SceneModel.h"
#include "novelk/model/Engine.h"
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/files/DataFile.h"

#include <gtest/gtest.h>
#include <set>

namespace novelk::test {
namespace {

class BlockSceneTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The start-up model defines the colours, as in the program.
        ReadDataFile(engine.model, engine.run, engine.parameters, std::string(SUITE_EXAMPLES_DIR) + "/Novelk.nvk",
                     ReadMode::Open, host);
        ReadDataFile(engine.model, engine.run, engine.parameters, std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk",
                     ReadMode::Preview, host);
        BuildFaceList(engine.model, faces);
        ASSERT_FALSE(faces.faces.empty());
    }
    static std::set<COLORREF> Colours(const kernels::TriangleMesh& mesh)
    {
        std::set<COLORREF> colours;
        for (std::size_t v = 0; v < mesh.VertexCount(); ++v)
            colours.insert(RGB(mesh.colours[4 * v], mesh.colours[4 * v + 1], mesh.colours[4 * v + 2]));
        return colours;
    }
    NullEngineHost host;
    Engine engine{host};
    FaceList faces;
};

TEST_F(BlockSceneTest, MaterialsAreDrawnInTheirDisplayColoursAndBoundaryColoursNot)
{
    kernels::TriangleMesh mesh;
    EmitPreviewFaces(engine.model, faces, mesh);
    ASSERT_GT(mesh.VertexCount(), 0u);
    std::set<COLORREF> solid, other;
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = engine.model.colours[static_cast<std::size_t>(c)];
        if (r.inUse)
            (IsSolidColour(engine.model, c) ? solid : other).insert(r.displayColour);
    }
    ASSERT_FALSE(other.empty());
    for (COLORREF c : Colours(mesh))
        EXPECT_TRUE(solid.count(c)) << std::hex << c;
}

// Every triangle turns clockwise seen from where its normal points.
TEST_F(BlockSceneTest, EveryTriangleIsAFrontFaceSeenFromItsNormal)
{
    kernels::TriangleMesh mesh;
    EmitPreviewFaces(engine.model, faces, mesh);
    for (std::size_t t = 0; t + 2 < mesh.VertexCount(); t += 3) {
        const float* p = &mesh.positions[3 * t];
        const float* n = &mesh.normals[3 * t];
        float e1[3], e2[3];
        for (int k = 0; k < 3; ++k) {
            e1[k] = p[3 + k] - p[k];
            e2[k] = p[6 + k] - p[k];
        }
        const float cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                e1[0] * e2[1] - e1[1] * e2[0]};
        // Clockwise seen from the normal's side: the cross product points away.
        EXPECT_LT(cross[0] * n[0] + cross[1] * n[1] + cross[2] * n[2], 0.0f) << t;
    }
}

TEST_F(BlockSceneTest, BoundaryKindShowsTheColourInFrontOrPaleYellow)
{
    kernels::TriangleMesh mesh;
    kernels::EmitBlockFaces(SceneModelOf(engine.model), true, {}, 255, {}, faces.faces, mesh);
    std::set<COLORREF> allowed{kernels::kUncoveredFaceColour};
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = engine.model.colours[static_cast<std::size_t>(c)];
        if (r.inUse && !IsSolidColour(engine.model, c))
            allowed.insert(r.displayColour);
    }
    const std::set<COLORREF> shown = Colours(mesh);
    ASSERT_FALSE(shown.empty());
    for (COLORREF c : shown)
        EXPECT_TRUE(allowed.count(c)) << std::hex << c;
    // The wall's two faces carry the colours of its two environments.
    EXPECT_GE(shown.size(), 2u);
}

TEST_F(BlockSceneTest, TemperaturesFollowTheColourScaleBetweenTheRangesEnds)
{
    ReadDataFile(engine.model, engine.run, engine.parameters, std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk",
                 ReadMode::Open, host);
    engine.model.dataFilePath = "wall.nvk";
    // Its run works in the current folder, as a driver's does.
    engine.run.workFolder = common::RunFolder::Current();
    ASSERT_EQ(RunCalcSystem(engine.model, engine.run, engine.history, host), CalcResult::Done);
    BuildFaceList(engine.model, faces);
    common::ColourScale scale;
    scale.entries = {{0, 0, 255}, {255, 0, 0}};
    engine.model.output.tmin = -10;
    engine.model.output.tmax = 30;
    kernels::TriangleMesh mesh;
    kernels::EmitResultSurfaces(SceneModelOf(engine.model), NodeTemperatures(engine.model, engine.run),
                                TemperatureRange(engine.model), scale, faces.faces, mesh,
                                kernels::BandRule::ClampedToRange);
    ASSERT_GT(mesh.VertexCount(), 0u);
    // Between blue (-10) and red (30), never green; the two sides of the
    // wall differ.
    std::set<COLORREF> shown = Colours(mesh);
    for (COLORREF c : shown)
        EXPECT_EQ(GetGValue(c), 0) << std::hex << c;
    EXPECT_GE(shown.size(), 2u);
}

} // namespace
} // namespace novelk::test
