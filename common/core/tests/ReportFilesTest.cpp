// The report files and their record: a report replaces unasked only what its
// own earlier report of the model wrote and nobody changed since (or what an
// earlier build's report of the model shows to be its own); for anything
// else the host decides, and a file kept is listed. Each case in a folder of
// its own, with a host that notes the questions and gives the answer asked.
#include "common/core/ReportFiles.h"

#include "common/core/EngineHost.h"
#include "common/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::testing::ReadBytes;
using common::testing::WriteBytes;
using Outcome = common::ReportFiles::Outcome;

class AskingHost : public common::EngineHostBase {
  public:
    common::MessageAnswer MessageBox(std::string_view text, common::MessageStyle) override
    {
        told.emplace_back(text);
        return common::MessageAnswer::Ok;
    }
    bool EscPressed() override { return false; }
    bool ReplaceOtherReportFile(const std::string& path) override
    {
        asked.push_back(path);
        return yes;
    }

    bool yes = false;
    std::vector<std::string> asked, told;
};

class ReportFilesTest : public common::testing::OwnFolderTest {};

TEST_F(ReportFilesTest, OnlyItsOwnUnchangedFileIsReplacedUnasked)
{
    const std::string data = "wall.drl", res = "wall_RES.txt";
    const std::string own = "\r\nDRALO Calculation Results\r\n\r\nDRALO data file: wall.drl\r\n";
    const common::EarlierOwn earlier{"DRALO data file: wall.drl", std::nullopt};
    struct Case {
        const char* what;
        std::function<void(AskingHost&)> before; // what stands at the name
        bool asked;
        bool yes = false; // the answer
    } cases[] = {
        {"nothing there", [](AskingHost&) {}, false},
        {"its own report, unchanged",
         [&](AskingHost& h) { common::ReportFiles(data, "dralo", h).Write(res, "first\r\n"); },
         false},
        {"its own report, changed since",
         [&](AskingHost& h) {
             common::ReportFiles(data, "dralo", h).Write(res, "first\r\n");
             WriteBytes(res, "first\r\nnote\r\n");
         },
         true},
        {"its own report, other bytes of the same size",
         [&](AskingHost& h) {
             common::ReportFiles(data, "dralo", h).Write(res, "first\r\n");
             WriteBytes(res, "firsT\r\n");
         },
         true},
        {"another program's report of a model of the same name",
         [&](AskingHost& h) { common::ReportFiles("wall.nvk", "novelk", h).Write(res, "novelk's\r\n"); },
         true},
        {"this program's report of another data file",
         [&](AskingHost& h) { common::ReportFiles("other/wall.drl", "dralo", h).Write(res, "first\r\n"); },
         true},
        {"the user's file", [&](AskingHost&) { WriteBytes(res, "mine\r\n"); }, true},
        {"a file of the very bytes the report writes", [&](AskingHost&) { WriteBytes(res, "second\r\n"); }, false},
        {"the user's file, replaced on Yes", [&](AskingHost&) { WriteBytes(res, "mine\r\n"); }, true, true},
        {"an earlier build's report of the model (its heading)", [&](AskingHost&) { WriteBytes(res, own); }, false},
        {"an earlier build's report of another model",
         [&](AskingHost&) { WriteBytes(res, "\r\nDRALO Calculation Results\r\n\r\nDRALO data file: roof.drl\r\n"); },
         true},
        {"an earlier build's report, changed since it was recorded",
         [&](AskingHost& h) {
             common::ReportFiles(data, "dralo", h).Write(res, "first\r\n");
             WriteBytes(res, own);
         },
         true},
        // A link is replaced as every writer replaces it, never followed.
        {"a link to a file",
         [&](AskingHost&) {
             WriteBytes("target.txt", "first\r\n");
             fs::create_symlink("target.txt", res);
         },
         false},
        {"a dangling link", [&](AskingHost&) { fs::create_symlink("nowhere.txt", res); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path folder = fs::current_path();
        fs::create_directory(c.what);
        fs::current_path(c.what);
        fs::create_directory("other");
        AskingHost host;
        c.before(host);
        const std::string before = fs::exists(res) ? ReadBytes(res) : std::string();
        host.yes = c.yes;
        common::ReportFiles files(data, "dralo", host);
        const Outcome outcome = files.Write(res, "second\r\n", earlier);
        EXPECT_EQ(host.asked, c.asked ? std::vector<std::string>{res} : std::vector<std::string>{});
        const bool written = !c.asked || c.yes;
        EXPECT_EQ(outcome, written ? Outcome::Written : Outcome::Kept);
        EXPECT_EQ(files.Kept(), written ? std::vector<std::string>{} : std::vector<std::string>{res});
        if (written) {
            EXPECT_EQ(ReadBytes(res), "second\r\n");
            EXPECT_FALSE(fs::is_symlink(res));
            // Now its own: the next report replaces it unasked.
            host.asked.clear();
            EXPECT_EQ(common::ReportFiles(data, "dralo", host).Write(res, "third\r\n", earlier), Outcome::Written);
            EXPECT_TRUE(host.asked.empty());
        } else {
            EXPECT_EQ(ReadBytes(res), before);
        }
        EXPECT_FALSE(fs::exists("nowhere.txt")) << "a link's target is never made";
        if (fs::exists("target.txt"))
            EXPECT_EQ(ReadBytes("target.txt"), "first\r\n") << "a link's target is never written";
        EXPECT_TRUE(host.told.empty());
        fs::current_path(folder);
    }
}

TEST_F(ReportFilesTest, AStampAnEarlierBuildKeptVouchesForTheFile)
{
    AskingHost host;
    WriteBytes("wall1.png", "figure");
    common::ReportFiles files("wall.drl", "dralo", host);
    EXPECT_TRUE(files.MayWrite("wall1.png", {{}, common::StampOf("figure")}));
    EXPECT_FALSE(files.MayWrite("wall1.png", {{}, common::StampOf("figurE")}));
    EXPECT_EQ(host.asked, std::vector<std::string>{"wall1.png"});
    EXPECT_EQ(common::StampOfFile("wall1.png"), common::StampOf("figure"));
    EXPECT_EQ(common::ParseStampText(common::StampText(common::StampOf("figure"))), common::StampOf("figure"));
    for (const char* bad : {"", "6", "6 abc", "x 0123456789abcdef", "6 0123456789abcdeg", "6  0123456789abcdef"})
        EXPECT_FALSE(common::ParseStampText(bad).has_value()) << bad;
}

TEST_F(ReportFilesTest, AFolderAtTheNameIsAFailedWriteNotAFileOfAnotherModel)
{
    AskingHost host;
    fs::create_directory("wall_MAT.txt");
    common::ReportFiles files("wall.drl", "dralo", host);
    EXPECT_EQ(files.Write("wall_MAT.txt", "table\r\n"), Outcome::Failed);
    EXPECT_TRUE(host.asked.empty());
    EXPECT_TRUE(files.Kept().empty());
}

// Without windows the host keeps the file and names it.
TEST_F(ReportFilesTest, AHostWithoutWindowsKeepsTheFileAndNamesIt)
{
    common::NullHost<common::EngineHostBase> host;
    WriteBytes("wall_RES.txt", "novelk's\r\n");
    common::ReportFiles files("wall.drl", "dralo", host);
    EXPECT_EQ(files.Write("wall_RES.txt", "dralo's\r\n"), Outcome::Kept);
    EXPECT_EQ(ReadBytes("wall_RES.txt"), "novelk's\r\n");
    EXPECT_EQ(host.messages, std::vector<std::string>{"not written: wall_RES.txt, a file of another model"});
}

// The record is a hidden file beside the data file, of the program and the
// data file, within the longest name a file system takes.
TEST_F(ReportFilesTest, TheRecordLiesBesideTheDataFileUnderAHiddenName)
{
    EXPECT_EQ(common::ReportRecordPath("models/wall.drl", "dralo"), "models/.wall.drl.dralo-report");
    EXPECT_EQ(common::ReportRecordPath("wall.nvk", "novelk"), ".wall.nvk.novelk-report");
    const std::string a(240, 'a'), b = a + "b.drl", c = a + "c.drl";
    const std::string ra = common::ReportRecordPath(b, "dralo"), rc = common::ReportRecordPath(c, "dralo");
    EXPECT_LE(ra.size(), 255u);
    EXPECT_NE(ra, rc);
    AskingHost host;
    common::ReportFiles files(b, "dralo", host);
    ASSERT_EQ(files.Write("long_RES.txt", "first\r\n"), Outcome::Written);
    EXPECT_TRUE(fs::exists(ra));
    EXPECT_EQ(files.Write("long_RES.txt", "second\r\n"), Outcome::Written);
    EXPECT_TRUE(host.asked.empty());
}

} // namespace
