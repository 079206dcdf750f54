// Import Data of a bitmap section: the 2D block model one cell deep that the
// section becomes, its steady heat flow against the layers' analytical one
// and against the section program's own solution of the examples, and the
// refusals that name the file.
#include "gelmar/model/files/SectionImport.h"

#include "CalcModel.h"
#include "common/testing/SectionFiles.h"

namespace gelmar::test {
namespace {

class SectionImportTest : public CalcEngineTest {
  protected:
    // Imports the file as Import Data does, with the example folder as the
    // program folder; "" or the reader's message.
    std::string Import(const std::string& path)
    {
        try {
            engine.model = ImportModelFile(engine.startupColours, engine.startupSettings, engine.parameters,
                                           path, SUITE_EXAMPLES_DIR);
        } catch (const EngineError& e) {
            return e.Message();
        }
        return {};
    }
    // The steady heat flow into the model through colour 174 (the start-up
    // file's interior), W per metre of section.
    double InteriorFlow()
    {
        const float unit = engine.model.gridUnit;
        SetCalcSettings(engine.model);
        engine.model.gridUnit = unit;
        EXPECT_TRUE(Run()) << LastMessage();
        return engine.model.colours[174].resultValue1;
    }
};

TEST_F(SectionImportTest, LayersBecomeBlocksOneMetreDeepAndGiveTheLayersHeatFlow)
{
    // 2 pixels interior, 40 brick, 16 insulation, 2 exterior, 20 rows of 5 mm.
    WriteBytes("layers.bmp", common::testing::LayeredSectionBmp());
    WriteBytes("layers.drl", "bmpf=layers\r\npixs=0.005\r\ncolr=21\r\nname=Insulation\r\nlamb=0.035\r\n");
    ASSERT_EQ(Import("layers.drl"), "");
    const ModelStore& m = engine.model;
    EXPECT_TRUE(m.dataFilePath.empty());
    EXPECT_FLOAT_EQ(m.gridUnit, 0.005f);
    ASSERT_EQ(m.blocks.count, 4);
    ASSERT_EQ(m.axes[2].n, 1);
    EXPECT_FLOAT_EQ(m.axes[2].widths[0] * m.gridUnit, 1.0f);
    EXPECT_EQ(m.colours[174].type, BC_SIMPL);
    EXPECT_FLOAT_EQ(m.colours[170].hGlobal, 25.0f);
    EXPECT_EQ(m.colours[20].name, "Brick");
    EXPECT_FLOAT_EQ(m.colours[21].lambda, 0.035f);
    EXPECT_TRUE(m.colours[21].inUse);
    const double u = 1 / (1 / 7.7 + 0.2 / 0.9 + 0.08 / 0.035 + 1 / 25.0);
    EXPECT_NEAR(InteriorFlow(), u * 20 * 0.1, 0.005 * u * 20 * 0.1);
}

// The example sections as the section program solves them on triangles of
// 1 pixel, through the interior surface: the wall 8.382 W/m (8.436 on
// triangles of 2 pixels, 8.600 on the example's own 4, converging towards
// it), the frame with its two cavities 6.940 W/m (6.980 on its own mesh).
TEST_F(SectionImportTest, ExampleSectionsGiveTheSectionProgramsHeatFlow)
{
    const struct {
        const char* file;
        double flow;
    } cases[] = {{"wall.drl", 8.382}, {"frame.drl", 6.940}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(Import(std::string(SUITE_EXAMPLES_DIR) + "/" + c.file), "");
        const double q = InteriorFlow();
        RecordProperty(std::string(c.file) + "_heat_flow_per_metre", std::to_string(q));
        EXPECT_NEAR(q, c.flow, 0.02 * c.flow);
        EXPECT_NEAR(engine.model.colours[170].resultValue2, q, 1e-3 * q);
    }
}

// A section file holds no time steps, durations or save frequency: the
// imported model takes the start-up model's, which its saved file carries.
TEST_F(SectionImportTest, AnImportTakesTheStartUpModelsCalculationSettings)
{
    ASSERT_TRUE(ReadText("nxwi=1\nxwid=1\nnywi=1\nywid=1\nnzwi=1\nzwid=1\nstep=300\ncalc=3600\nprec=600\n"
                         "save=1 2\nrptf=3\ncycl=7\niter=500\nmxdt=0.002\nlinr=0\n",
                         false, false, "Gelmar.glm"));
    KeepStartupColours(engine);
    const CalcSettings startup = engine.startupSettings;
    EXPECT_EQ(startup.saveResults, 1);
    ResetEngineState(engine);
    ASSERT_NE(TakeCalcSettings(engine.model), startup);

    ASSERT_EQ(Import(std::string(SUITE_EXAMPLES_DIR) + "/wall.drl"), "");
    EXPECT_EQ(TakeCalcSettings(engine.model), startup);
    WriteDataFile(engine.model, "wall.glm");
    EXPECT_NE(ReadBytes("wall.glm").find("\r\nsave=1 2\r\n"), std::string::npos);
    ResetEngineState(engine);
    ASSERT_TRUE(ReadFile("wall.glm", ReadMode::Open)) << LastMessage();
    EXPECT_EQ(TakeCalcSettings(engine.model), startup);
}

TEST_F(SectionImportTest, RefusalsNameTheFileAndOtherFormatsAreNotSupported)
{
    const std::string folder = std::filesystem::current_path().string() + "/";
    for (const auto& c : common::testing::WriteImportRefusals(folder, {"old.HMK", "old.dat"}))
        EXPECT_EQ(Import(folder + c.file), c.message) << c.file;
}

} // namespace
} // namespace gelmar::test
