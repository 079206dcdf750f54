// gelmar-calc that only reads and saves leaves the result files of an earlier
// run where they are, and refuses to save onto a file the user made read-only,
// and saves in place into a folder the user may not write.
#include "common/testing/DriverSaves.h"

#include "common/core/DriverStartup.h"

#include <filesystem>
#include <string>

namespace {

using common::testing::ExampleFile;
using common::testing::ReadBytes;
using DriverSavesTest = common::testing::OwnFolderTest;

TEST_F(DriverSavesTest, SavingWithoutCalculatingKeepsTheEarlierResults)
{
    common::testing::ExpectSavingOnlyKeepsEarlierResults(GELMAR_CALC_EXE,
                                                         {{"wall.glm", ExampleFile("wall.glm")}}, "wall.glm",
                                                         "saved.glm", {"tmp.sol", "tmp.flx", "tmp.vwf"});
}

// A calculation that ends short of its criteria names the file in its
// message, as every message of a run does, and still saves the model.
TEST_F(DriverSavesTest, CriteriaNotMetAreSaidOfTheFileAndTheModelIsSaved)
{
    const common::testing::FolderRun r = common::testing::RunInNewFolder(
        "not-converged", GELMAR_CALC_EXE, {"--save", "saved.glm", "slow.glm"},
        {{"slow.glm", ReadBytes(std::string(SUITE_SOURCE_DIR) + "/gelmar/calc/tests/not-converged.glm")}});
    EXPECT_EQ(r.run.status, common::kExitNotConverged) << r.run.err;
    EXPECT_NE(r.run.err.find("slow.glm:\nStopping criteria not met"), std::string::npos) << r.run.err;
    EXPECT_TRUE(std::filesystem::is_regular_file("not-converged/saved.glm"));
}

// A file the user made read-only is not saved over, as the user could not
// write it (run as a user without privileges: root may write any file).
TEST_F(DriverSavesTest, ASaveOntoAReadOnlyFileIsRefused)
{
    common::testing::ExpectASaveOntoAReadOnlyFileIsRefused(
        GELMAR_CALC_EXE, {{"wall.glm", ExampleFile("wall.glm")}}, "wall.glm", "saved.glm");
}

// In a folder the user may not write, a file of the user's there is saved
// in place (run as a user without privileges: root may write any folder).
TEST_F(DriverSavesTest, ASaveIntoAFolderThatTakesNoNewFileWritesTheFileInPlace)
{
    common::testing::ExpectASaveIntoAFolderThatTakesNoNewFileWritesInPlace(
        GELMAR_CALC_EXE, {{"wall.glm", ExampleFile("wall.glm")}}, "wall.glm", {"saved.glm"});
}

} // namespace
