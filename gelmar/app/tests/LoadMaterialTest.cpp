// Load Material in the Colours table on materials of a database of the
// test's own: conductivity 0 is taken; a material the data file could not
// give back is refused with a message, the colour as it was.
#include "AppFixture.h"
#include "TableSupport.h"
#include "common/testing/KeyboardStays.h"
#include "common/testing/LoadMaterialChecks.h"
#include "gelmar/app/TableViews.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/store/ModelStore.h"
#include "resources/gelmar/GelmarIds.h"

#include <filesystem>
#include <vector>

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

// The inside air's colour 2 (BC_SIMPL) takes the materials; the density,
// specific heat and solar factors are the material's too.
TEST_F(LoadMaterialTest, TheColourTakesConductivity0AndRefusesWhatTheFileCouldNotGiveBack)
{
    auto& colours = common::testing::OpenTable<CColorView>(*m_app, *Main(), ID_COLOURS);
    const ColourRecord& c = TheEngine().model.colours[2];
    common::testing::CheckLoadMaterial(common::testing::ColoursTableProgram(
        *Main(), ID_LOAD_MATERIAL, colours, 2, c, &ColourRecord::lambda, &ColourRecord::pattern, [&c] {
            return common::testing::RecordsText(std::vector<ColourRecord>{c}, &ColourRecord::density,
                                                &ColourRecord::heatCapacity, &ColourRecord::solarReflection,
                                                &ColourRecord::solarTransmission);
        }));
    EXPECT_EQ(c.type, MATERIAL);
    EXPECT_EQ(c.density, 1.2f);
    EXPECT_EQ(Text(colours, colours.FocusRow(), 6), "0.000");
}

} // namespace
} // namespace gelmar::test
