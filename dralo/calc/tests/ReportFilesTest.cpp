// dralo-calc and novelk-calc on the models "wall.drl" and "wall.nvk" of one
// folder, as in examples/: their reports share names ("wall_RES.txt"). Each
// driver replaces unasked only the report files its own earlier report of
// its model wrote and nobody changed since; a file of the other model is
// left as it was and named ("not written: ..., a file of another model"),
// and the run fails.
#include "common/core/DriverStartup.h"
#include "common/testing/ProgramRun.h"
#include "common/testing/TestFiles.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using common::testing::ExampleFile;
using common::testing::ReadBytes;
using common::testing::WriteBytes;

const std::string kKeptRes = "wall_RES.txt, a file of another model";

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
    EXPECT_NE(ReadBytes("wall.bri").find("TRES wall_RES.txt"), std::string::npos);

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

    // Once the user has changed it, it is kept and named.
    const std::string edited = ReadBytes("wall_RES.txt") + "checked\r\n";
    WriteBytes("wall_RES.txt", edited);
    run = Novelk();
    EXPECT_EQ(run.status, common::kExitFailure) << run.err;
    EXPECT_NE(run.err.find(kKeptRes), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes("wall_RES.txt"), edited);
}

} // namespace
