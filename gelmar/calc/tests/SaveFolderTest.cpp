// `gelmar-calc --save shared/out/out.glm shared/out/run.glm`, where another
// user who may write "shared" (0777, not sticky) puts a link to the user's
// private folder at the name "shared/out" while the run calculates, after
// the driver checked the folder at its start: the model is not saved
// through that name, the private folder is as it was, and the run names
// the folder and fails, listing nothing there as written.
#include "common/testing/FolderSwap.h"
#include "common/testing/WaitingProgram.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace save_folder {

namespace fs = std::filesystem;
using common::testing::FolderListing;
using SaveFolderTest = common::testing::OwnFolderTest;

TEST_F(SaveFolderTest, TheSaveFolderReplacedDuringTheRunGetsNothingThroughItsName)
{
    // The run says that it writes no step files after its calculation,
    // before it saves: it waits there while the folder is moved.
    common::testing::WriteBytes(
        "shared/out/run.glm",
        common::testing::ReadBytes(std::string(SUITE_SOURCE_DIR) + "/gelmar/calc/tests/no-save.glm"));
    ::chmod("shared", 0777);
    common::testing::WriteBytes("priv/out.glm", "the user's own model");
    ::chmod("priv", 0700);
    common::testing::FolderSwap swap;
    const common::testing::WaitingRun run = common::testing::RunWaitingAtFirstMessage(
        {GELMAR_CALC_EXE, "--save", "shared/out/out.glm", "shared/out/run.glm"}, [&swap] {
            swap = common::testing::SwapFolderForLink("shared", "out", "gone", fs::absolute("priv").string());
        });
    if (run.unseen)
        GTEST_SKIP() << "this system shows no process's calls in /proc/<pid>/syscall";
    ASSERT_TRUE(run.waited) << run.run.err;
    if (!swap.ran)
        GTEST_SKIP() << swap.why;
    ASSERT_EQ(swap.why, "");
    EXPECT_EQ(run.run.status, 1) << run.run.err;
    EXPECT_NE(
        run.run.err.find("gelmar-calc: shared/out is no longer the folder this run checked at its start"),
        std::string::npos)
        << run.run.err;
    EXPECT_EQ(run.run.out.find("shared/out"), std::string::npos) << run.run.out;
    EXPECT_EQ(FolderListing("priv"), std::vector<std::string>{"out.glm: the user's own model"});
    EXPECT_EQ(FolderListing("shared/gone").size(), 1u) << "only the model read";
}

} // namespace save_folder
