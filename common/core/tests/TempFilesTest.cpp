// The temporary result files of a working folder: the path of one, the
// result file a reader takes (the working folder's, else the data file's
// companion), and their removal through a folder the program holds, a
// driver's current folder by its name, and none at all without a folder.
#include "common/core/TempFiles.h"

#include "common/core/EngineError.h"
#include "common/core/WorkFolder.h"
#include "common/testing/DecoyFiles.h"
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
    EXPECT_EQ(common::SelectResultFile(common::RunFolder::Named("work"), "model.nvk", "tmp.sol", "sol"),
              "work/tmp.sol");
    common::RemoveTempFiles(common::WorkFolder("work"), {"tmp.sol", "tmp.flx"});
    EXPECT_FALSE(std::filesystem::exists("work/tmp.sol"));
    EXPECT_TRUE(std::filesystem::exists("tmp.sol")); // another folder's file stays
    // Without a folder (a window program without a model's folder) nothing
    // goes, whatever folder is current; a driver's goes by its name.
    common::RemoveTempFiles(common::WorkFolder(), {"tmp.sol"});
    EXPECT_TRUE(std::filesystem::exists("tmp.sol"));
    common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol"});
    EXPECT_FALSE(std::filesystem::exists("tmp.sol"));
    EXPECT_EQ(common::SelectResultFile(common::RunFolder::Named("work"), "dir.v2/model", "tmp.sol", "sol"),
              "dir.v2/model.sol");
    EXPECT_EQ(common::SelectResultFile(common::RunFolder::Named("work"), "", "tmp.sol", "sol"), "");
    EXPECT_EQ(common::RunFolder::Named("").PathOf("tmp.vwf"), "tmp.vwf");
}

// A run's folder as a window program gives it: none without a model's
// folder (whatever folder a file dialog made current), where nothing is
// written, removed or read; a model's folder by its name; a driver's
// current folder by its name.
TEST_F(TempFilesTest, ARunWithoutAFolderWritesRemovesAndReadsNothing)
{
    common::testing::WriteDecoys("decoys");
    std::filesystem::create_directory("model");
    WriteBytes("model/tmp.sol", "the model's\n");
    std::filesystem::current_path("decoys");
    const auto before = common::testing::FolderContents(".");
    struct Case {
        common::RunFolder folder;
        const char* path; // of "tmp.sol"; none without a folder
    };
    const std::string model = (std::filesystem::current_path().parent_path() / "model").string();
    const std::string modelSolution = model + "/tmp.sol";
    const Case cases[] = {
        {common::RunFolder(), nullptr},
        {common::RunFolderOf(common::WorkFolder()), nullptr},
        {common::RunFolder::Named(model), modelSolution.c_str()},
        {common::RunFolderOf(common::WorkFolder(model)), modelSolution.c_str()},
        {common::RunFolder::Current(), "tmp.sol"},
        {common::RunFolderOf(common::WorkFolder::CurrentFolder()), "tmp.sol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.Name());
        EXPECT_EQ(c.folder.PathOf("tmp.sol").value_or("none"), c.path ? c.path : "none");
        EXPECT_EQ(c.folder.PathToRead("tmp.sol"), c.path ? c.path : "");
        EXPECT_EQ(common::SelectResultFile(c.folder, "m.nvk", "tmp.sol", "sol"), c.path ? c.path : "m.sol");
        if (c.path) {
            EXPECT_EQ(c.folder.PathToWrite("tmp.sol"), c.path);
            continue;
        }
        EXPECT_FALSE(c.folder.Folder());
        EXPECT_FALSE(c.folder.ExistingFile("tmp.sol"));
        for (const char* name : common::testing::kDecoyNames)
            c.folder.Remove(name);
        try {
            c.folder.PathToWrite("tmp.sol");
            ADD_FAILURE() << "a path to write";
        } catch (const common::EngineError& e) {
            EXPECT_EQ(e.CodeValue(), common::kErrorNotSaved);
            EXPECT_EQ(e.Message(), common::NoRunFolderText("tmp.sol"));
        }
        EXPECT_EQ(common::testing::FolderContents("."), before);
    }
    // A command on the model of a working folder works in that folder, and
    // without a model's folder in none (never in the current folder).
    for (const bool held : {false, true}) {
        common::WorkFolder known = held ? common::WorkFolder(model) : common::WorkFolder();
        common::RunFolder run = common::RunFolder::Current();
        {
            const common::InModelFolderNow in(known, run);
            EXPECT_EQ(run, held ? common::RunFolder::Named(model) : common::RunFolder());
        }
        EXPECT_EQ(run, held ? common::RunFolder::Named(model) : common::RunFolder());
        common::RunFolder exchanged = common::RunFolder::Current();
        common::WorkFolder kept;
        common::ExchangeWorkFolder(kept, exchanged, std::move(known));
        EXPECT_EQ(exchanged, held ? common::RunFolder::Named(model) : common::RunFolder());
    }
    // A model's folder loses its file, whatever is current.
    common::RunFolder::Named(model).Remove("tmp.sol");
    EXPECT_FALSE(std::filesystem::exists(modelSolution));
    EXPECT_EQ(common::testing::FolderContents("."), before);
}

} // namespace
