// The result files' writer: the lines go to the file only once it is
// written whole, never through a link at its name or at the name ".part"
// beside it; a file left unfinished takes no earlier results' place nor
// leaves them standing for this run's.
#include "common/kernels/ResultFiles.h"
#include "common/testing/FileAttributes.h"
#include "common/testing/PlantedLinks.h"
#include "common/testing/UnprivilegedRun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using ResultFileWriterTest = common::testing::OwnFolderTest;

TEST_F(ResultFileWriterTest, ReplacesALinkAtItsNameAndKeepsFilesOfOtherNames)
{
    common::testing::ExpectWritersReplaceLinks({
        {"a solution file", "tmp.sol",
         [](const std::string& path) {
             kernels::ResultFileWriter w;
             if (!w.Open(path))
                 return false;
             kernels::PutZoneTemperature(w, 20.5);
             return w.Close();
         }},
    });
}

TEST_F(ResultFileWriterTest, AFileLeftUnfinishedRemovesTheEarlierResultsOfItsName)
{
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        bool failingWrites; // true: Close fails; false: the writer is left without Close
    } cases[] = {{"a write that fails", true}, {"a writer left without Close", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        common::testing::WriteBytes("outside.sol", "earlier results\r\n");
        fs::remove("tmp.sol");
        fs::create_symlink("outside.sol", "tmp.sol");
        common::testing::WriteBytes("tmp.flx", "earlier results\r\n");
        for (const char* name : {"tmp.sol", "tmp.flx"}) {
            kernels::ResultFileWriter w;
            ASSERT_TRUE(w.Open(name));
            kernels::PutZoneTemperature(w, 20.5);
            if (c.failingWrites) {
                common::testing::FailingWrites full;
                EXPECT_FALSE(w.Close());
            }
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status("tmp.sol")));
        EXPECT_FALSE(fs::exists("tmp.flx"));
        EXPECT_EQ(common::testing::ReadBytes("outside.sol"), "earlier results\r\n");
        // No temporary file is left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
    }
}

// The readers of result files refuse a line longer than 255 bytes whole: a
// file holding one is no file of results, and its writer fails.
TEST_F(ResultFileWriterTest, ALineLongerThanTheReadersTakeFailsTheFile)
{
    for (const std::size_t length : {255u, 256u}) {
        SCOPED_TRACE(length);
        common::testing::WriteBytes("tmp.sol", "earlier results\r\n");
        kernels::ResultFileWriter w;
        ASSERT_TRUE(w.Open("tmp.sol"));
        w.Line(std::string(length, 'M'));
        kernels::PutZoneTemperature(w, 20.5);
        const bool written = length <= 255;
        EXPECT_EQ(w.Close(), written);
        EXPECT_EQ(std::filesystem::exists("tmp.sol"), written);
    }
}

// A result file the run cannot write names its cause, as a Save's refusal
// does: another user's file at its name in a folder of shared use (the
// step and result files of a second user's run beside root's), and a file
// there that the system lets only grow. Run as the user without
// privileges; root's file only root can make.
TEST_F(ResultFileWriterTest, AFileTheRunCannotWriteNamesItsCause)
{
    namespace fs = std::filesystem;
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    fs::create_directory("shared");
    common::testing::WriteBytes("shared/tmp0000.sol", "root's step");
    ::chmod("shared", 01777);
    common::testing::WriteBytes("shared/tmp.flx", "the user's fluxes");
    common::testing::GiveToUnprivileged("shared/tmp.flx");
    common::testing::FileFlags flags;
    const bool appendOnly = flags.Set("shared/tmp.flx", FS_APPEND_FL);
    std::vector<std::pair<std::string, std::string>> cases = {
        {"shared/tmp0000.sol", "Failed to open file\nshared/tmp0000.sol\nThe file belongs to another user, and "
                               "its folder lets only a file's owner replace it."}};
    if (appendOnly)
        cases.emplace_back("shared/tmp.flx", "Failed to write file\nshared/tmp.flx\nThe file is append-only: the "
                                             "system lets it only grow, and lets no one replace or remove it.");
    const auto run = common::testing::RunUnprivileged(fs::current_path().string(), [&cases] {
        std::string text;
        for (const auto& [path, message] : cases) {
            kernels::ResultFileWriter w;
            const bool opened = w.Open(path);
            if (opened)
                kernels::PutZoneTemperature(w, 20.5);
            text += (opened && w.Close() ? "written" : w.Failure().Message()) + "\n";
        }
        return text;
    });
    if (!run.ran)
        GTEST_SKIP() << run.text;
    std::string expected;
    for (const auto& [path, message] : cases)
        expected += message + "\n";
    EXPECT_EQ(run.text, expected);
    EXPECT_EQ(common::testing::ReadBytes("shared/tmp0000.sol"), "root's step");
}

} // namespace
