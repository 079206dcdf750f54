// gelmar-calc writes the report of a model's run ("wall.txt" beside
// wall.glm) only where no other file stands that its own earlier report of
// the model did not write: a file of another kind of the same name (the
// user's notes, a text file another program reads) or its own report that
// the user changed is left as it was, named, and the run fails, at every
// later run too; its own report, unchanged, or one an earlier build wrote
// (its heading names Gelmar and the model), is replaced.
#include "common/core/DriverStartup.h"
#include "common/testing/DriverRefusals.h"
#include "common/testing/ForeignRecords.h"

#include <filesystem>
#include <functional>
#include <string>

namespace gelmar_report_file {

namespace fs = std::filesystem;
using common::testing::ExampleFile;
using common::testing::ReadBytes;
using common::testing::WriteBytes;

// The example wall with a report of the time and the inside's heat.
std::string WallWithReport()
{
    return ExampleFile("wall.glm") + "nrpt=2\r\nrept=0 0 1 0 8 0\r\nrept=1 1 2 8 12 3\r\n";
}

common::testing::ProgramRun Calculate()
{
    return common::testing::RunProgram(GELMAR_CALC_EXE, {"wall.glm"});
}

using ReportFileTest = common::testing::OwnFolderTest;

TEST_F(ReportFileTest, TheReportReplacesOnlyItsOwnFile)
{
    const std::string heading = "GELMAR - Report Output\r\n\r\nGELMAR data file: ";
    const struct Case {
        const char* what;
        std::function<void()> before; // what stands at wall.txt
        bool replaced;
    } cases[] = {
        {"nothing", [] {}, true},
        {"its own report", [] { Calculate(); }, true},
        {"an earlier build's report of the model", [&] { WriteBytes("wall.txt", heading + "wall.glm\r\n"); }, true},
        {"the user's notes", [] { WriteBytes("wall.txt", "notes on the wall\r\n"); }, false},
        {"an earlier build's report of another model", [&] { WriteBytes("wall.txt", heading + "roof.glm\r\n"); },
         false},
        {"its own report, edited since",
         [] {
             Calculate();
             WriteBytes("wall.txt", ReadBytes("wall.txt") + "checked\r\n");
         },
         false},
    };
    const fs::path home = fs::current_path();
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = home / ("row" + std::to_string(++row));
        fs::create_directories(folder);
        fs::current_path(folder);
        WriteBytes("wall.glm", WallWithReport());
        c.before();
        const std::string before = fs::exists("wall.txt") ? ReadBytes("wall.txt") : std::string();
        const common::testing::ProgramRun run = Calculate();
        const std::string report = ReadBytes("wall.txt");
        if (c.replaced) {
            EXPECT_EQ(run.status, common::kExitSuccess) << run.err;
            EXPECT_EQ(report.rfind(heading + "wall.glm\r\n\r\nColumn 1: Time", 0), 0u) << report;
            EXPECT_EQ(run.err.find("not written"), std::string::npos) << run.err;
        } else {
            for (int n = 0; n < 2; ++n) {
                SCOPED_TRACE(n == 0 ? "first run" : "next run");
                const common::testing::ProgramRun r = n == 0 ? run : Calculate();
                EXPECT_EQ(r.status, common::kExitFailure) << r.err;
                EXPECT_EQ(ReadBytes("wall.txt"), before);
                EXPECT_NE(r.err.find("not written: wall.txt, a file of another model, or changed since this "
                                     "program wrote it"),
                          std::string::npos)
                    << r.err;
            }
        }
        // The results are written either way.
        EXPECT_TRUE(fs::exists("tmp0000.sol"));
        fs::current_path(home);
    }
}

// The heading of an earlier build's report is in Windows-1252, as every
// report is written: it names a model of a name beyond ASCII as well.
TEST_F(ReportFileTest, AnEarlierBuildsReportOfAModelOfANameBeyondAsciiIsReplaced)
{
    const std::string model = "w\xC3\xA4rme.glm", report = "w\xC3\xA4rme.txt";
    WriteBytes(model, WallWithReport());
    const std::string earlier = "GELMAR - Report Output\r\n\r\nGELMAR data file: w\xE4rme.glm\r\n\r\n";
    WriteBytes(report, earlier);
    const common::testing::ProgramRun run = common::testing::RunProgram(GELMAR_CALC_EXE, {model});
    EXPECT_EQ(run.status, common::kExitSuccess) << run.err;
    EXPECT_EQ(ReadBytes(report).rfind(earlier + "Column 1: Time", 0), 0u);
}

// A record believed only from the user, whoever else may write the folder.
common::testing::ReportedModel Wall()
{
    return {{{"wall.glm", WallWithReport()}}, "wall.glm", "gelmar", "wall.txt"};
}

TEST_F(ReportFileTest, OnlyTheUsersOwnRecordCounts)
{
    common::testing::ExpectOnlyTheUsersOwnRecordCounts(GELMAR_CALC_EXE, Wall());
}

TEST_F(ReportFileTest, AnotherUsersRecordCountsForNothing)
{
    common::testing::ExpectAnotherUsersRecordCountsForNothing(GELMAR_CALC_EXE, Wall());
}

} // namespace gelmar_report_file
