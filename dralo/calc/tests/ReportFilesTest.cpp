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
#include "common/testing/ProgramRun.h"
#include "common/testing/TestFiles.h"

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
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
        // As an earlier build left them: no record, written an hour ago.
        fs::remove(".wall.drl.dralo-report");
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

} // namespace
