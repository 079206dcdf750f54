// gelmar-calc on a model whose run fails before it writes a step (its
// function file missing or cut short) leaves the step files and the report
// of an earlier run in its folder as they were, and names none of them as
// written; a run that writes its steps removes the earlier ones and names
// each it removed and did not write again.
#include "common/testing/DriverRefusals.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace earlier_results {

using common::testing::ExampleFile;
using common::testing::ReadBytes;
using common::testing::WriteBytes;

// The example wall with an inside temperature read from the function file
// given and a report of the time and the inside's heat.
std::string WallWithFunctionFile(const std::string& functionFile)
{
    std::string text = ExampleFile("wall.glm");
    text.replace(text.find("temp=20"), 7, "temp=15\r\ntmpf=T01");
    return text + "funt=1 0\r\nfunr=T01\r\nfunn=" + functionFile +
           "\r\nnrpt=2\r\nrept=0 0 1 0 8 0\r\nrept=1 1 2 8 12 3\r\n";
}

using EarlierResultsTest = common::testing::OwnFolderTest;

TEST_F(EarlierResultsTest, ARunThatFailsBeforeItsFirstStepLeavesTheEarlierStepsAndReport)
{
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        const char* model;
        const char* functionFile;
        const char* says;
    } cases[] = {
        {"a missing function file", "nofun.glm", "ramp.fte", "Failed to open file\nramp.fte"},
        {"a function file cut short", "fun.glm", "a1.fte", "Syntax error in file a1.fte\nLine 2"},
    };
    const std::string report = "GELMAR - Report Output\r\n\r\nGELMAR data file: fun.glm\r\n\r\n"
                               "Column 1: Time [s]\r\n\r\n       0\r\n";
    const std::map<std::string, std::string> earlier = {{"tmp0000.sol", "earlier step 0\r\n"},
                                                        {"tmp0001.sol", "earlier step 1\r\n"},
                                                        {"tmp0002.sol", "earlier step 2\r\n"},
                                                        {"a1.fte", "TIM 0 3600 2\r\nFTE 20\r\n"},
                                                        {"fun.txt", report},
                                                        {"nofun.txt", report}};
    const fs::path home = fs::current_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = home / c.model;
        fs::create_directories(folder);
        fs::current_path(folder);
        for (const auto& [name, bytes] : earlier)
            WriteBytes(name, bytes);
        WriteBytes(c.model, WallWithFunctionFile(c.functionFile));
        const common::testing::ProgramRun run = common::testing::RunProgram(GELMAR_CALC_EXE, {c.model});
        EXPECT_EQ(run.status, common::kExitFailure) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        for (const auto& [name, bytes] : earlier) {
            EXPECT_EQ(ReadBytes(name), bytes) << name;
            EXPECT_EQ(run.out.find("Written: " + name), std::string::npos) << run.out;
        }
        fs::current_path(home);
    }
}

// The step files of an earlier run (more steps than this one saves, and a
// heat-flow step of a radiating model) go when the run writes its first
// step: each the run did not write again is named as removed, each it
// wrote again as written, and none twice.
TEST_F(EarlierResultsTest, ARunNamesTheEarlierStepFilesItRemoves)
{
    namespace fs = std::filesystem;
    const std::vector<std::string> earlier = {"tmp0000.sol", "tmp0001.sol", "tmp0003.flx", "tmp9998.sol",
                                              "tmp9999.sol"};
    for (const std::string& name : earlier)
        WriteBytes(name, "earlier " + name + "\r\n");
    WriteBytes("wall.glm", ExampleFile("wall.glm"));
    const common::testing::ProgramRun run = common::testing::RunProgram(GELMAR_CALC_EXE, {"wall.glm"});
    ASSERT_EQ(run.status, common::kExitSuccess) << run.err;
    ASSERT_TRUE(fs::exists("tmp0000.sol"));
    for (const std::string& name : earlier) {
        SCOPED_TRACE(name);
        const bool again = fs::exists(name);
        EXPECT_EQ(run.out.find("Written: " + name + "\n") != std::string::npos, again) << run.out;
        EXPECT_EQ(run.out.find("Removed: " + name + "\n") != std::string::npos, !again) << run.out;
    }
    EXPECT_FALSE(fs::exists("tmp9999.sol"));
}

} // namespace earlier_results
