// Load Material in the Colours table on materials of a database of the
// test's own: conductivity 0 is taken; a material the data file could not
// give back is refused with a message, the colour as it was.
#include "AppFixture.h"
#include "common/testing/KeyboardStays.h"
#include "common/testing/LoadMaterialChecks.h"
#include "common/testing/TableSupport.h"
#include "parven/app/ColorView.h"
#include "resources/parven/ParvenIds.h"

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
    auto& colours = common::testing::OpenTable<CColorView>(*m_app, *Main(), ID_COLOURS);
    const ColourRecord& c = TheEngine().model.colours[10];
    common::testing::CheckLoadMaterial(common::testing::ColoursTableProgram(
        *Main(), ID_LOAD_MATERIAL, colours, 10, c, &ColourRecord::lamb, &ColourRecord::pattern));
    EXPECT_EQ(c.type, MATERIAL);
}

} // namespace
} // namespace parven::test
