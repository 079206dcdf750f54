// Import Data of a bitmap section: the block model one cell deep that the
// section becomes, its heat flow against the layers' analytical one and
// against the section program's own solution of the example, and the
// refusals that name the file.
#include "novelk/model/files/SectionImport.h"

#include "CalcFixture.h"
#include "common/testing/SectionFiles.h"

namespace novelk::test {
namespace {

class SectionImportTest : public CalcTest {
  protected:
    // Imports the file as Import Data does, with the example folder as the
    // program folder; "" or the reader's message.
    std::string Import(const std::string& path)
    {
        try {
            model = ImportModelFile(parameters, path, SUITE_EXAMPLES_DIR);
        } catch (const EngineError& e) {
            return e.Message();
        }
        return {};
    }
    // Calculates the imported model; the heat flow into the model through
    // colour 174 (the start-up file's interior), W per metre of section.
    double InteriorFlow()
    {
        Tight();
        EXPECT_EQ(Calculate(), "");
        return model.colours[174].flowIn;
    }
};

TEST_F(SectionImportTest, LayersBecomeBlocksOneMetreDeepAndGiveTheLayersHeatFlow)
{
    WriteBytes("layers.bmp", common::testing::LayeredSectionBmp());
    WriteBytes("layers.drl", "titl=Layers\r\nbmpf=layers\r\npixs=0.005\r\ncolr=21\r\nname=Insulation\r\n"
                             "lamb=0.035\r\n");
    ASSERT_EQ(Import("layers.drl"), "");
    EXPECT_EQ(model.title, "Layers");
    EXPECT_TRUE(model.dataFilePath.empty());
    EXPECT_FLOAT_EQ(model.gridUnit, 0.005f);
    ASSERT_EQ(model.blocks.count, 4);
    EXPECT_EQ(model.axes[2].n, 1);
    EXPECT_FLOAT_EQ(model.axes[2].widths[0] * model.gridUnit, 1.0f);
    EXPECT_FLOAT_EQ(LineCoordinate(model, 0, model.axes[0].n) * model.gridUnit, 0.3f);
    EXPECT_FLOAT_EQ(LineCoordinate(model, 1, model.axes[1].n) * model.gridUnit, 0.1f);
    // The start-up file's colours in Novelk's types; the model's own over them.
    EXPECT_EQ(model.colours[174].type, BC_SIMPL);
    EXPECT_EQ(model.colours[174].name, "Interior");
    EXPECT_FLOAT_EQ(model.colours[170].hGlobal, 25.0f);
    EXPECT_EQ(model.colours[20].name, "Brick");
    EXPECT_FLOAT_EQ(model.colours[21].lambda, 0.035f);
    EXPECT_EQ(model.colours[21].displayColour, RGB(21, 234, 42));
    EXPECT_TRUE(model.colours[21].inUse);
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
        bool cavities; // view factors first
        double flow;
    } cases[] = {{"wall.drl", false, 8.382}, {"frame.drl", true, 6.940}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(Import(std::string(SUITE_EXAMPLES_DIR) + "/" + c.file), "");
        Tight();
        if (c.cavities)
            ASSERT_EQ(ViewFactors(), "");
        const double q = InteriorFlow();
        RecordProperty(std::string(c.file) + "_heat_flow_per_metre", Figure(q));
        EXPECT_NEAR(q, c.flow, 0.02 * c.flow);
        EXPECT_NEAR(model.colours[170].flowOut, q, 1e-3 * q);
    }
}

TEST_F(SectionImportTest, RefusalsNameTheFileAndAnotherFormatIsNotSupported)
{
    const std::string folder = std::filesystem::current_path().string() + "/";
    for (const auto& c : common::testing::WriteImportRefusals(folder, {"old.DAT"}))
        EXPECT_EQ(Import(folder + c.file), c.message) << c.file;
}

} // namespace
} // namespace novelk::test
