// Load Material in the Colours table on materials of a database of the
// test's own: conductivity 0 is taken; a material the data file could not
// give back is refused with a message, the colour as it was.
#include "AppFixture.h"
#include "TableSupport.h"
#include "common/testing/LoadMaterialChecks.h"
#include "gelmar/app/TableViews.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/store/ModelStore.h"
#include "resources/gelmar/GelmarIds.h"

#include <filesystem>

namespace gelmar::test {
namespace {

class LoadMaterialTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        common::testing::WriteTestMaterials(
            (std::filesystem::path(m_programFolder).parent_path() / "Materials").string());
        ASSERT_TRUE(Start({CopyWall("wall.glm")}));
        Activate(Main());
    }
};

// The inside air's colour 2 (BC_SIMPL) takes the materials.
TEST_F(LoadMaterialTest, TheColourTakesConductivity0AndRefusesWhatTheFileCouldNotGiveBack)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
    CColorView& colours = *m_app->FindView<CColorView>();
    colours.GoToCell(2, 2);
    const int row = colours.FocusRow();
    const ColourRecord& c = TheEngine().model.colours[2];
    common::testing::LoadMaterialProgram p;
    p.loadMaterial = [this] { ASSERT_TRUE(Main()->ExecuteCommand(ID_LOAD_MATERIAL)); };
    p.focusedColour = [&] {
        std::string text = std::to_string(c.type) + " " + std::to_string(c.rule) + " " + c.name + " " +
                           std::to_string(c.pattern) + " " + std::to_string(c.lambda) + " " +
                           std::to_string(c.density) + " " + std::to_string(c.heatCapacity) + " " +
                           std::to_string(c.solarReflection) + " " + std::to_string(c.solarTransmission);
        for (int col = 2; col < 23; ++col)
            text += "|" + Text(colours, row, col);
        return text;
    };
    p.conductivity = [&c] { return c.lambda; };
    p.name = [&c] { return c.name; };
    p.pattern = [&c] { return static_cast<int>(c.pattern); };
    common::testing::CheckLoadMaterial(p);
    EXPECT_EQ(c.type, MATERIAL);
    EXPECT_EQ(c.density, 1.2f);
    EXPECT_EQ(Text(colours, row, 6), "0.000");
}

} // namespace
} // namespace gelmar::test
