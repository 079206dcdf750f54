// dralo-calc and novelk-calc on the models "wall.drl" and "wall.nvk" of one
// folder, as in examples/: their reports share names ("wall_RES.txt"). Each
// driver replaces unasked only the report files its own earlier report of
// its model wrote and nobody changed since; a file of the other model, or
// one the user changed, is left as it was and named ("not written: ..., a
// file of another model, or changed since this program wrote it"), at every
// later run too, and the run fails. Dralo's definition file lists only the
// reports it wrote. The reports an earlier build wrote, before there was a
// record of them, are taken as the model's own by their heading or by the
// earlier definition file that lists them.
#include "common/core/DriverStartup.h"
#include "common/testing/ForeignRecords.h"
#include "common/testing/ProgramRun.h"
#include "common/testing/TestFiles.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::testing::ExampleFile;
using common::testing::ReadBytes;
using common::testing::WriteBytes;

const std::string kKept = ", a file of another model, or changed since this program wrote it";
const std::string kKeptRes = "wall_RES.txt" + kKept;

// The lines of a text file, each without its line end.
std::vector<std::string> Lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines of the definition file that name the text reports.
std::vector<std::string> TextLines(const std::string& path)
{
    std::vector<std::string> texts;
    for (const std::string& line : Lines(path))
        if (line.rfind("T", 0) == 0)
            texts.push_back(line);
    return texts;
}

common::testing::ProgramRun Dralo()
{
    return common::testing::RunProgram(DRALO_CALC_EXE, {"wall.drl"});
}

common::testing::ProgramRun Novelk()
{
    return common::testing::RunProgram(NOVELK_CALC_EXE, {"wall.nvk"});
}

using ReportFilesTest = common::testing::OwnFolderTest;

TEST_F(ReportFilesTest, TwoProgramsModelsOfOneNameKeepEachOthersReports)
{
    for (const char* name : {"wall.drl", "wall.bmp", "wall.nvk"})
        WriteBytes(name, ExampleFile(name));
    common::testing::ProgramRun run = Novelk();
    ASSERT_EQ(run.status, common::kExitSuccess) << run.err;
    const std::string novelkRes = ReadBytes("wall_RES.txt");
    ASSERT_NE(novelkRes.find("NOVELK data file: wall.nvk"), std::string::npos);

    // Dralo's report leaves Novelk's results report, names it and fails;
    // its other files are written.
    run = Dralo();
    EXPECT_EQ(run.status, common::kExitFailure) << run.err;
    EXPECT_NE(run.err.find("not written: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(kKeptRes), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes("wall_RES.txt"), novelkRes);
    ASSERT_TRUE(fs::exists("wall_DAT.txt"));
    EXPECT_NE(ReadBytes("wall_DAT.txt").find("DRALO data file: wall.drl"), std::string::npos);
    // Its definition file lists the reports it wrote, not Novelk's.
    const std::vector<std::string> written = {"TDAT wall_DAT.txt", "TMAT wall_MAT.txt", "TBOC wall_BOC.txt",
                                              "TEQM wall_EQM.txt", "TTFC wall_TFC.txt", "TPSI wall_PSI.txt"};
    EXPECT_EQ(TextLines("wall.bri"), written);

    // Again: its own files are replaced unasked, Novelk's is kept again.
    const std::string dat = ReadBytes("wall_DAT.txt");
    run = Dralo();
    EXPECT_EQ(run.status, common::kExitFailure) << run.err;
    EXPECT_EQ(run.err.find("wall_DAT.txt"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("wall_MAT.txt"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(kKeptRes), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes("wall_DAT.txt"), dat);
    EXPECT_EQ(ReadBytes("wall_RES.txt"), novelkRes);

    // Novelk replaces its own results report, unchanged since.
    run = Novelk();
    EXPECT_EQ(run.status, common::kExitSuccess) << run.err;
    EXPECT_EQ(run.err.find("not written"), std::string::npos) << run.err;

    // Once the user has changed it, it is kept and named, at every run,
    // though its heading still names the model.
    const std::string edited = ReadBytes("wall_RES.txt") + "checked\r\n";
    WriteBytes("wall_RES.txt", edited);
    for (int n = 0; n < 2; ++n) {
        run = Novelk();
        EXPECT_EQ(run.status, common::kExitFailure) << run.err;
        EXPECT_NE(run.err.find(kKeptRes), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes("wall_RES.txt"), edited);
    }

    // Likewise Dralo's own input-data report, changed by the user.
    const std::string checked = ReadBytes("wall_DAT.txt") + "checked\r\n";
    WriteBytes("wall_DAT.txt", checked);
    for (int n = 0; n < 2; ++n) {
        run = Dralo();
        EXPECT_EQ(run.status, common::kExitFailure) << run.err;
        EXPECT_NE(run.err.find("wall_DAT.txt" + kKept), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes("wall_DAT.txt"), checked);
        EXPECT_EQ(TextLines("wall.bri"), std::vector<std::string>(written.begin() + 1, written.end()));
    }
    // Once the user has removed it, the next run writes it again.
    fs::remove("wall_DAT.txt");
    run = Dralo();
    EXPECT_EQ(run.status, common::kExitFailure) << run.err;
    EXPECT_EQ(run.err.find("wall_DAT.txt"), std::string::npos) << run.err;
    EXPECT_EQ(TextLines("wall.bri"), written);
}

// The reports an earlier build wrote for the wall, before there was a
// record of them (the tables, the temperature factor and psi carry no
// heading), then the wall edited (its steel tie's conductivity from 50 to
// 40): the earlier definition file, which that build wrote after them,
// vouches for the files it lists that nobody changed after it, so they are
// replaced unasked; a file of that name that Novelk wrote after it is kept.
TEST_F(ReportFilesTest, TheEarlierDefinitionFileVouchesForTheReportsThatBuildWrote)
{
    const struct Case {
        const char* what;
        bool novelkAfter; // Novelk's results, and a table of its own, written after the definition
    } cases[] = {
        {"the files an earlier build wrote", false},
        {"Novelk's files written after the earlier definition", true},
    };
    const fs::path home = fs::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = home / (c.novelkAfter ? "novelk" : "earlier");
        fs::create_directories(folder);
        fs::current_path(folder);
        for (const char* name : {"wall.drl", "wall.bmp", "wall.nvk"})
            WriteBytes(name, ExampleFile(name));
        common::testing::ProgramRun run = Dralo();
        ASSERT_EQ(run.status, common::kExitSuccess) << run.err;
        // As an earlier build left them: no record, written an hour ago, the
        // definition the user's alone to write.
        fs::remove(".wall.drl.dralo-report");
        fs::permissions("wall.bri", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
        std::vector<std::string> reports;
        for (const auto& entry : fs::directory_iterator("."))
            if (entry.path().extension() == ".txt" || entry.path().extension() == ".bri") {
                fs::last_write_time(entry.path(), earlier);
                reports.push_back(entry.path().filename().string());
            }
        ASSERT_EQ(reports.size(), 8u);
        std::string novelkRes, novelkMat;
        if (c.novelkAfter) {
            fs::remove("wall_RES.txt");
            ASSERT_EQ(Novelk().status, common::kExitSuccess);
            novelkRes = ReadBytes("wall_RES.txt");
            novelkMat = "\tCol.\tName                  \tlambda\r\n\t1\tWall                  \t0.500\r\n";
            WriteBytes("wall_MAT.txt", novelkMat);
        }
        WriteBytes("wall.drl", common::testing::Replaced(ReadBytes("wall.drl"), "lamb=50", "lamb=40"));

        run = Dralo();
        if (!c.novelkAfter) {
            EXPECT_EQ(run.status, common::kExitSuccess) << run.err;
            EXPECT_EQ(run.err.find("not written"), std::string::npos) << run.err;
            EXPECT_NE(ReadBytes("wall_MAT.txt").find("\t40.000\t"), std::string::npos);
            EXPECT_EQ(TextLines("wall.bri"),
                      (std::vector<std::string>{"TDAT wall_DAT.txt", "TRES wall_RES.txt", "TMAT wall_MAT.txt",
                                                "TBOC wall_BOC.txt", "TEQM wall_EQM.txt", "TTFC wall_TFC.txt",
                                                "TPSI wall_PSI.txt"}));
        } else {
            EXPECT_EQ(run.status, common::kExitFailure) << run.err;
            EXPECT_NE(run.err.find("wall_MAT.txt" + kKept), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(kKeptRes), std::string::npos) << run.err;
            EXPECT_EQ(ReadBytes("wall_MAT.txt"), novelkMat);
            EXPECT_EQ(ReadBytes("wall_RES.txt"), novelkRes);
            EXPECT_EQ(TextLines("wall.bri"),
                      (std::vector<std::string>{"TDAT wall_DAT.txt", "TBOC wall_BOC.txt", "TEQM wall_EQM.txt",
                                                "TTFC wall_TFC.txt", "TPSI wall_PSI.txt"}));
        }
        // Its own in either case: the temperature factor of the edited wall.
        EXPECT_EQ(run.err.find("wall_TFC.txt"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("wall_PSI.txt"), std::string::npos) << run.err;
        fs::current_path(home);
    }
}

// The frame with a direction in each cavity (the cavities' rule 4): its
// reports an earlier build wrote, before there was a record, then the frame
// edited (its pixel size): the direction table has no heading and the
// earlier definition lists it nowhere (it has no line for it), but that
// build wrote it in the same Make Report, before the definition, so the
// definition vouches for it by its time as for the files it lists; the run
// replaces it and succeeds, at every run. A definition of the user's that
// the group may write, or another user's, vouches for nothing: the tables
// are kept and named.
TEST_F(ReportFilesTest, TheEarlierDefinitionVouchesForTheDirectionTableItDoesNotList)
{
    const struct Case {
        const char* what;
        fs::perms perms;
        bool otherUser;
        bool vouches;
    } cases[] = {
        {"the user's definition", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, false,
         true},
        {"a definition the group may write",
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write, false,
         false},
        {"another user's definition", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, true,
         false},
    };
    const fs::path home = fs::current_path();
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.otherUser && ::geteuid() != 0) {
            std::printf("skipped: %s: a file of another user can be made only by root\n", c.what);
            continue;
        }
        const fs::path folder = home / ("frame" + std::to_string(++row));
        fs::create_directories(folder);
        fs::current_path(folder);
        WriteBytes("frame.bmp", ExampleFile("frame.bmp"));
        WriteBytes("frame.drl",
                   common::testing::Replaced(ExampleFile("frame.drl"), "type=3\r\n", "type=3\r\nrule=4\r\n"));
        ASSERT_NE(ReadBytes("frame.drl").find("rule=4"), std::string::npos);
        common::testing::ProgramRun run = common::testing::RunProgram(DRALO_CALC_EXE, {"frame.drl"});
        ASSERT_EQ(run.status, common::kExitSuccess) << run.err;
        const std::string directions = ReadBytes("frame_DIR.txt");
        ASSERT_FALSE(directions.empty());
        // As an earlier build left them: no record, written an hour ago.
        fs::remove(".frame.drl.dralo-report");
        const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const auto& entry : fs::directory_iterator("."))
            if (entry.path().extension() == ".txt" || entry.path().extension() == ".bri")
                fs::last_write_time(entry.path(), earlier);
        fs::permissions("frame.bri", c.perms);
        if (c.otherUser)
            ASSERT_EQ(::lchown("frame.bri", 65534, 65534), 0);
        WriteBytes("frame.drl",
                   common::testing::Replaced(ReadBytes("frame.drl"), "pixs=0.001\r\n", "pixs=0.0011\r\n"));

        for (int n = 0; n < 2; ++n) {
            SCOPED_TRACE(n == 0 ? "first run" : "next run");
            run = common::testing::RunProgram(DRALO_CALC_EXE, {"frame.drl"});
            if (c.vouches) {
                EXPECT_EQ(run.status, common::kExitSuccess) << run.err;
                EXPECT_EQ(run.err.find("not written"), std::string::npos) << run.err;
                EXPECT_NE(ReadBytes("frame_DIR.txt"), directions);
            } else {
                EXPECT_EQ(run.status, common::kExitFailure) << run.err;
                EXPECT_NE(run.err.find("not written: frame_DIR.txt" + kKept), std::string::npos) << run.err;
                EXPECT_EQ(ReadBytes("frame_DIR.txt"), directions);
            }
        }
        fs::current_path(home);
    }
}

// A record believed only from the user, whoever else may write the folder.
common::testing::ReportedModel Wall()
{
    return {{{"wall.drl", ExampleFile("wall.drl")}, {"wall.bmp", ExampleFile("wall.bmp")}},
            "wall.drl",
            "dralo",
            "wall_RES.txt"};
}

TEST_F(ReportFilesTest, OnlyTheUsersOwnRecordCounts)
{
    common::testing::ExpectOnlyTheUsersOwnRecordCounts(DRALO_CALC_EXE, Wall());
}

TEST_F(ReportFilesTest, AnotherUsersRecordCountsForNothing)
{
    common::testing::ExpectAnotherUsersRecordCountsForNothing(DRALO_CALC_EXE, Wall());
}

} // namespace
