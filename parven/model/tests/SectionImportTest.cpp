// Import Data of a bitmap section: the box blocks 1 m deep that the section
// becomes, its heat flow against the layers' analytical one and against the
// section program's own solution of the example, and the refusals that name
// the file.
#include "parven/model/files/SectionImport.h"

#include "common/testing/SectionFiles.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/tests/ParvenFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace parven;
using namespace parven::testing;

class SectionImportTest : public ParvenTest {
  protected:
    // Imports the file as Import Data does, with the example folder as the
    // program folder; "" or the reader's message.
    std::string Import(const std::string& path)
    {
        try {
            engine.model =
                ImportSectionFile(engine.parameters, engine.startColours, path, SUITE_EXAMPLES_DIR);
        } catch (const EngineError& e) {
            return e.Message();
        }
        return {};
    }
    // The heat flow into the model through colour 174 (the start-up file's
    // interior), W per metre of section.
    double InteriorFlow()
    {
        engine.model.settings.mxdt = 1e-7f;
        engine.model.dataFilePath = "model.pvn";
        EXPECT_EQ(RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host),
                  CalcResult::Done)
            << (host.messages.empty() ? "" : host.messages.back());
        return engine.model.colours[174].flowIn;
    }
};

TEST_F(SectionImportTest, LayersBecomeBoxesOneMetreDeepAndGiveTheLayersHeatFlow)
{
    WriteBytes("layers.bmp", common::testing::LayeredSectionBmp());
    WriteBytes("layers.drl", "bmpf=layers\r\npixs=0.005\r\ncolr=21\r\nname=Insulation\r\nlamb=0.035\r\n");
    ASSERT_EQ(Import("layers.drl"), "");
    const ShapeModel& m = engine.model;
    EXPECT_TRUE(m.dataFilePath.empty());
    EXPECT_FLOAT_EQ(m.settings.scal, 0.005f);
    ASSERT_EQ(m.blocks.count, 4u);
    EXPECT_EQ(m.blocks[0].form, BOX);
    EXPECT_FLOAT_EQ(m.blocks[0].points[7][2] * m.settings.scal, 1.0f);
    EXPECT_EQ(m.colours[174].type, BC_SIMPL);
    EXPECT_FLOAT_EQ(m.colours[170].hglo, 25.0f);
    EXPECT_EQ(m.colours[20].name, "Brick");
    EXPECT_FLOAT_EQ(m.colours[21].lamb, 0.035f);
    EXPECT_TRUE(m.colours[21].inUse);
    EXPECT_FALSE(m.colours[0].inUse);
    const double u = 1 / (1 / 7.7 + 0.2 / 0.9 + 0.08 / 0.035 + 1 / 25.0);
    EXPECT_NEAR(InteriorFlow(), u * 20 * 0.1, 0.005 * u * 20 * 0.1);
}

// The example wall as the section program solves it on triangles of 1
// pixel: 8.382 W/m through the interior surface (8.600 on the example's own
// mesh of 4 pixels, converging towards it).
TEST_F(SectionImportTest, ExampleWallGivesTheSectionProgramsHeatFlow)
{
    ASSERT_EQ(Import(std::string(SUITE_EXAMPLES_DIR) + "/wall.drl"), "");
    const double q = InteriorFlow();
    RecordProperty("heat_flow_per_metre", std::to_string(q));
    EXPECT_NEAR(q, 8.382, 0.02 * 8.382);
    EXPECT_NEAR(engine.model.colours[170].flowOut, q, 1e-3 * q);
}

// The reader's own refusals keep their text; a file that cannot be opened
// is said in Parven's words.
TEST_F(SectionImportTest, RefusalsNameTheFile)
{
    const std::string folder = std::filesystem::current_path().string() + "/";
    for (const auto& c : common::testing::WriteImportRefusals(folder, {"model.nvk"}))
        EXPECT_EQ(Import(folder + c.file),
                  c.file == "lost.drl" ? FileOpenText(folder + "nowhere.bmp") : c.message)
            << c.file;
}

} // namespace
