// Load Material in the Colours table on materials of a database of the
// test's own: conductivity 0 is taken; a material the data file could not
// give back is refused with a message, the colour as it was.
#include "AppFixture.h"
#include "parven/app/ColorView.h"
#include "resources/parven/ParvenIds.h"
#include "common/testing/LoadMaterialChecks.h"
#include "common/testing/TableSupport.h"

#include <filesystem>

namespace parven::test {
namespace {

class LoadMaterialTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        common::testing::WriteTestMaterials(
            (std::filesystem::path(m_programFolder).parent_path() / "Materials").string());
        ASSERT_TRUE(Start({CopyExampleTo("wall.pvn", m_work + "/wall.pvn")}));
        common::testing::Activate(Main());
    }
};

// The inside surface's colour 10 (BC_SIMPL) takes the materials.
TEST_F(LoadMaterialTest, TheColourTakesConductivity0AndRefusesWhatTheFileCouldNotGiveBack)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
    auto& colours = *m_app->FindView<CColorView>();
    colours.GoToCell(10, 2);
    const int row = colours.FocusRow();
    const ColourRecord& c = TheEngine().model.colours[10];
    common::testing::LoadMaterialProgram p;
    p.loadMaterial = [this] { ASSERT_TRUE(Main()->ExecuteCommand(ID_LOAD_MATERIAL)); };
    p.focusedColour = [&] {
        std::string text = std::to_string(c.type) + " " + std::to_string(c.rule) + " " + c.name + " " +
                           std::to_string(c.pattern) + " " + std::to_string(c.lamb);
        for (int col = 2; col < colours.GetGrid()->GetColumnCount(); ++col)
            text += "|" + common::testing::Text(colours, row, col);
        return text;
    };
    p.conductivity = [&c] { return c.lamb; };
    p.name = [&c] { return c.name; };
    p.pattern = [&c] { return static_cast<int>(c.pattern); };
    common::testing::CheckLoadMaterial(p);
    EXPECT_EQ(c.type, MATERIAL);
}

} // namespace
} // namespace parven::test
