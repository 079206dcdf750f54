// The temporary result files of a working folder: the path of one, the
// result file a reader takes (the working folder's, else the data file's
// companion), and their removal through a folder the program holds, a
// driver's current folder by its name, and none at all without a folder.
#include "common/core/TempFiles.h"

#include "common/core/WorkFolder.h"
#include "common/testing/TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using common::testing::WriteBytes;

class TempFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { m_home = common::testing::EnterOwnFolder(); }
    void TearDown() override { std::filesystem::current_path(m_home); }

  private:
    std::filesystem::path m_home;
};

TEST_F(TempFilesTest, TemporaryFilesOfTheNamedWorkingFolder)
{
    std::filesystem::create_directory("work");
    WriteBytes("work/tmp.sol", "x");
    WriteBytes("tmp.sol", "x");
    WriteBytes("model.sol", "y");
    EXPECT_EQ(common::SelectResultFile("work", "model.nvk", "tmp.sol", "sol"), "work/tmp.sol");
    common::RemoveTempFiles(common::WorkFolder("work"), {"tmp.sol", "tmp.flx"});
    EXPECT_FALSE(std::filesystem::exists("work/tmp.sol"));
    EXPECT_TRUE(std::filesystem::exists("tmp.sol")); // another folder's file stays
    // Without a folder (a window program without a model's folder) nothing
    // goes, whatever folder is current; a driver's goes by its name.
    common::RemoveTempFiles(common::WorkFolder(), {"tmp.sol"});
    EXPECT_TRUE(std::filesystem::exists("tmp.sol"));
    common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol"});
    EXPECT_FALSE(std::filesystem::exists("tmp.sol"));
    EXPECT_EQ(common::SelectResultFile("work", "dir.v2/model", "tmp.sol", "sol"), "dir.v2/model.sol");
    EXPECT_EQ(common::SelectResultFile("work", "", "tmp.sol", "sol"), "");
    EXPECT_EQ(common::TempFilePath("", "tmp.vwf"), "tmp.vwf");
}

} // namespace
