// dralo-calc opens a bare bitmap as a new model. Beside the data file of its
// name (wall.bmp and wall.drl, whose bitmap it is, as the examples lie) both
// report to "wall_RES.txt" and its kin, the bitmap's run under the bitmap's
// name in its heading; each run replaces only the reports of the file it
// read: the other model's are kept and named, in either order.
#include "common/testing/ModelsOfOneName.h"

#include <filesystem>
#include <sstream>
#include <string>

namespace {

using common::testing::ExampleFile;
using ModelsOfOneNameTest = common::testing::OwnFolderTest;

TEST_F(ModelsOfOneNameTest, ABitmapAndTheDataFileOfItsNameKeepEachOthersReports)
{
    const auto last = common::testing::ExpectEachRunKeepsTheOtherModelsReport(
        DRALO_CALC_EXE, {{"wall.drl", ExampleFile("wall.drl")}, {"wall.bmp", ExampleFile("wall.bmp")}},
        {"wall.drl", "DRALO data file: wall.drl"}, {"wall.bmp", "DRALO data file: wall.bmp"}, "wall_RES.txt");
    // The data file's run writes all its reports again.
    EXPECT_EQ(last.front().status, common::kExitSuccess) << last.front().err;
}

// The report definition file the bitmap's run wrote names the input-data
// report as an earlier build's definition of the data file did; the record
// beside it tells them apart: the data file's run keeps it and names it.
TEST_F(ModelsOfOneNameTest, TheBitmapsReportDefinitionIsNoEarlierDefinitionOfTheDataFile)
{
    using common::testing::ReadBytes;
    common::testing::WriteBytes("wall.drl", ExampleFile("wall.drl"));
    common::testing::WriteBytes("wall.bmp", ExampleFile("wall.bmp"));
    const common::testing::ProgramRun bitmap = common::testing::RunProgram(DRALO_CALC_EXE, {"wall.bmp"});
    ASSERT_EQ(bitmap.status, common::kExitSuccess) << bitmap.err;
    const std::string definition = ReadBytes("wall.bri");
    ASSERT_NE(definition.find("TDAT wall_DAT.txt"), std::string::npos) << definition;

    const common::testing::ProgramRun data = common::testing::RunProgram(DRALO_CALC_EXE, {"wall.drl"});
    EXPECT_EQ(data.status, common::kExitFailure) << data.err;
    EXPECT_EQ(ReadBytes("wall.bri"), definition);
    EXPECT_NE(data.err.find("wall.bri, a file of another model"), std::string::npos) << data.err;
}

// The bitmap's tables of boundary conditions and cavities hold the very
// bytes of those of the data file of its name: the file the data file's
// report wrote is not the bitmap's because its bytes are the same. The
// bitmap's run keeps it and names it, so that a later report of the
// bitmap, once edited, never replaces the data file's table unasked; the
// data file's run takes it as its own again.
TEST_F(ModelsOfOneNameTest, ATableOfTheSameBytesIsNotTheOtherModelsOwn)
{
    using common::testing::ReadBytes;
    common::testing::WriteBytes("wall.drl", ExampleFile("wall.drl"));
    common::testing::WriteBytes("wall.bmp", ExampleFile("wall.bmp"));
    common::testing::ProgramRun run = common::testing::RunProgram(DRALO_CALC_EXE, {"wall.drl"});
    ASSERT_EQ(run.status, common::kExitSuccess) << run.err;
    const std::string boc = ReadBytes("wall_BOC.txt");

    run = common::testing::RunProgram(DRALO_CALC_EXE, {"wall.bmp"});
    EXPECT_EQ(run.status, common::kExitFailure) << run.err;
    for (const char* table : {"wall_BOC.txt", "wall_EQM.txt"}) {
        EXPECT_NE(run.err.find(std::string("not written: ") + table + ", a file of another model"), std::string::npos)
            << run.err;
        EXPECT_NE(ReadBytes(".wall.bmp.dralo-report").find(std::string("kept ") + table), std::string::npos);
    }
    EXPECT_EQ(ReadBytes("wall_BOC.txt"), boc);

    run = common::testing::RunProgram(DRALO_CALC_EXE, {"wall.drl"});
    EXPECT_EQ(run.status, common::kExitSuccess) << run.err;
}

// A folder an earlier run left with the table listed as written in both
// records, the data file's and the bitmap's: it is neither's unasked. The
// run of either keeps it and names it (and the other's record is then the
// only one that names it as written).
TEST_F(ModelsOfOneNameTest, ATableBothRecordsListIsNeithersUnasked)
{
    namespace fs = std::filesystem;
    using common::testing::ReadBytes;
    const fs::path home = fs::current_path();
    for (const char* model : {"wall.drl", "wall.bmp"}) {
        SCOPED_TRACE(model);
        fs::create_directory(home / model);
        fs::current_path(home / model);
        common::testing::WriteBytes("wall.drl", ExampleFile("wall.drl"));
        common::testing::WriteBytes("wall.bmp", ExampleFile("wall.bmp"));
        ASSERT_EQ(common::testing::RunProgram(DRALO_CALC_EXE, {"wall.drl"}).status, common::kExitSuccess);
        std::string line;
        for (std::istringstream record(ReadBytes(".wall.drl.dralo-report")); std::getline(record, line);)
            if (line.find(" wall_BOC.txt") != std::string::npos)
                break;
        ASSERT_NE(line.find(" wall_BOC.txt"), std::string::npos);
        common::testing::WriteBytes(".wall.bmp.dralo-report", "dralo report of wall.bmp\r\n" + line + "\n");
        fs::permissions(".wall.bmp.dralo-report", fs::perms::owner_read | fs::perms::owner_write);
        const std::string boc = ReadBytes("wall_BOC.txt");

        const common::testing::ProgramRun run = common::testing::RunProgram(DRALO_CALC_EXE, {model});
        EXPECT_EQ(run.status, common::kExitFailure) << run.err;
        EXPECT_NE(run.err.find("not written: wall_BOC.txt, a file of another model"), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes("wall_BOC.txt"), boc);
        fs::current_path(home);
    }
}

} // namespace
