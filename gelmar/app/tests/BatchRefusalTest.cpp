// Batch Calculation on the walls of DeterminedWalls, all in one batch: the
// models that Calc System and the driver refuse are refused here too, each
// named in the batch's closing message with the refusal and its colour,
// and nothing is written beside them; the others are calculated and not
// named.
#include "AppFixture.h"
#include "common/testing/DeterminedModels.h"
#include "gelmar/model/tests/DeterminedWalls.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace gelmar::test {
namespace {

class BatchRefusalTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        ASSERT_TRUE(Start({CopyWall("wall.glm")}));
    }
};

TEST_F(BatchRefusalTest, TheBatchRefusesTheWallsCalcSystemRefusesAndCalculatesTheOthers)
{
    const std::vector<DeterminedWall> walls = DeterminedWalls();
    const fs::path work = fs::path(ScratchFolder()) / "batch";
    std::vector<std::string> files;
    for (std::size_t n = 0; n < walls.size(); ++n) {
        const fs::path folder = work / ("wall" + std::to_string(n + 1));
        fs::create_directories(folder);
        files.push_back((folder / "wall.glm").string());
        WriteFile(files.back(), walls[n].text);
    }
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushFileDialogAnswer(files);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    ASSERT_EQ(Messages().size(), 1u);
    const std::string said = Messages()[0];
    for (std::size_t n = 0; n < walls.size(); ++n) {
        const DeterminedWall& wall = walls[n];
        SCOPED_TRACE(wall.what);
        const fs::path folder = fs::path(files[n]).parent_path();
        if (wall.refusedColour >= 0) {
            EXPECT_NE(said.find(files[n] + "\nCalculation failed: " +
                                common::testing::RefusalStart(wall.refusedColour, wall.heatWithoutWayOut)),
                      std::string::npos)
                << said;
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
                << "wall.glm alone";
        } else {
            EXPECT_EQ(said.find(files[n] + "\n"), std::string::npos) << said;
            EXPECT_TRUE(fs::exists(folder / "tmp0000.sol"));
        }
    }
}

} // namespace
} // namespace gelmar::test
