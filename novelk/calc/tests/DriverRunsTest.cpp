// novelk-calc on the examples, each run a process in a folder of its own:
// the input file keeps its bytes (only --save writes a model), a second
// calculation of the saved model gives the first one's temperatures, and a
// calculation that ends short of its criteria says so, with the same
// divergences in its message, its report and its solution file, and exits
// with 3.
#include "common/core/DriverStartup.h"
#include "common/testing/ForeignRecords.h"
#include "common/testing/ProgramRun.h"
#include "common/testing/SectionFiles.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::testing::ReadBytes;

std::string Example(const std::string& name)
{
    return ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/" + name);
}

// The grid-point temperatures of a solution file ("N t i j k" lines).
std::map<std::tuple<int, int, int>, double> GridTemperatures(const std::string& path)
{
    std::map<std::tuple<int, int, int>, double> t;
    std::istringstream in(ReadBytes(path));
    std::string kind;
    while (in >> kind) {
        if (kind == "N") {
            double value = 0;
            int i = 0, j = 0, k = 0;
            in >> value >> i >> j >> k;
            t[{i, j, k}] = value;
        }
        std::string rest;
        std::getline(in, rest);
    }
    return t;
}

class DriverRunsTest : public ::testing::Test {
  protected:
    void SetUp() override { m_home = common::testing::EnterOwnFolder(); }
    void TearDown() override { fs::current_path(m_home); }

  private:
    fs::path m_home;
};

TEST_F(DriverRunsTest, TheInputFileKeepsItsBytesThroughACalculation)
{
    for (const char* name : {"wall.nvk", "corner.nvk", "cavity3d.nvk"}) {
        SCOPED_TRACE(name);
        const std::string bytes = Example(name);
        const common::testing::FolderRun r =
            common::testing::RunInNewFolder(fs::path(name).stem(), NOVELK_CALC_EXE, {name}, {{name, bytes}});
        EXPECT_EQ(r.run.status, common::kExitSuccess) << r.run.err;
        EXPECT_EQ(ReadBytes((fs::path(name).stem() / name).string()), bytes);
        EXPECT_EQ(r.run.out.find(std::string("Written: ") + name), std::string::npos) << r.run.out;
        EXPECT_TRUE(fs::exists(fs::path(name).stem() / "tmp.sol"));
    }
}

// The cavity's rule values settle within one calculation: the model saved
// with them calculates again to the same temperatures.
TEST_F(DriverRunsTest, TheSavedCavityCalculatesAgainToTheSameTemperatures)
{
    const common::testing::FolderRun first =
        common::testing::RunInNewFolder("first", NOVELK_CALC_EXE, {"--save", "saved.nvk", "cavity3d.nvk"},
                                        {{"cavity3d.nvk", Example("cavity3d.nvk")}});
    ASSERT_EQ(first.run.status, common::kExitSuccess) << first.run.err;
    const std::string saved = ReadBytes("first/saved.nvk");
    // The saved model holds the cavity's derived coefficient, not the typed 2.5.
    const std::size_t cavity = saved.find("hcon=", saved.find("colr=13\r\n"));
    ASSERT_NE(cavity, std::string::npos);
    EXPECT_NE(saved.substr(cavity, saved.find('\r', cavity) - cavity), "hcon=2.5");
    const common::testing::FolderRun second =
        common::testing::RunInNewFolder("second", NOVELK_CALC_EXE, {"saved.nvk"}, {{"saved.nvk", saved}});
    ASSERT_EQ(second.run.status, common::kExitSuccess) << second.run.err;
    const auto a = GridTemperatures("first/tmp.sol"), b = GridTemperatures("second/tmp.sol");
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    double moved = 0;
    for (const auto& [point, t] : a) {
        ASSERT_TRUE(b.count(point));
        moved = std::max(moved, std::abs(b.at(point) - t));
    }
    EXPECT_LT(moved, 0.01);
}

// A section is read as File Open reads it, through Import Data, and
// calculated: the layers give the heat flow their resistances give, the
// report lies beside the section, and no model file is written.
TEST_F(DriverRunsTest, ASectionIsReadAsFileOpenReadsIt)
{
    const std::string drl = "titl=Layers\r\nbmpf=layers\r\npixs=0.005\r\ncolr=21\r\nname=Insulation\r\n"
                            "lamb=0.035\r\n";
    const common::testing::FolderRun r =
        common::testing::RunInNewFolder("section", NOVELK_CALC_EXE, {"layers.drl"},
                                        {{"layers.drl", drl}, {"layers.bmp", common::testing::LayeredSectionBmp()}});
    ASSERT_EQ(r.run.status, common::kExitSuccess) << r.run.err;
    EXPECT_EQ(ReadBytes("section/layers.drl"), drl);
    EXPECT_FALSE(fs::exists("section/layers.nvk"));
    // The interior's row of the heat flows: its flow into the model is the
    // row's last but one figure.
    std::istringstream report(ReadBytes("section/layers_RES.txt"));
    double inside = -1;
    for (std::string line; std::getline(report, line);) {
        if (line.find("Interior") == std::string::npos)
            continue;
        std::istringstream fields(line);
        std::vector<double> figures;
        for (std::string word; fields >> word;)
            if (double v = 0; std::sscanf(word.c_str(), "%lf", &v) == 1 && word.find_first_of("0123456789") == 0)
                figures.push_back(v);
        if (figures.size() >= 2)
            inside = figures[figures.size() - 2];
    }
    // 0.1 m of wall one metre deep: 2 pixels inside, 40 of brick, 16 of
    // insulation.
    const double u = 1 / (1 / 7.7 + 0.2 / 0.9 + 0.08 / 0.035 + 1 / 25.0);
    EXPECT_NEAR(inside, u * 20 * 0.1, 0.005 * u * 20 * 0.1) << ReadBytes("section/layers_RES.txt");
}

TEST_F(DriverRunsTest, ACalculationShortOfItsCriteriaSaysSoAndExitsWith3)
{
    std::string wall = Example("wall.nvk");
    wall += "iter=2\r\n";
    const common::testing::FolderRun r =
        common::testing::RunInNewFolder("short", NOVELK_CALC_EXE, {"wall.nvk"}, {{"wall.nvk", wall}});
    EXPECT_EQ(r.run.status, common::kExitNotConverged);
    const std::string says =
        "The calculation did not meet its criteria.\nThe solve of cycle 1 stopped at its limit of 2 "
        "iterations";
    EXPECT_NE(r.run.err.find(says), std::string::npos) << r.run.err;
    // The results are written, and their report says so too.
    EXPECT_TRUE(fs::exists("short/tmp.sol"));
    std::string report = ReadBytes("short/wall_RES.txt");
    std::erase(report, '\r');
    EXPECT_NE(report.find(says), std::string::npos) << report;
    // The message, the report and the solution file give the divergences
    // the solver stored at the run's end: 200 % before any heat balance.
    EXPECT_NE(r.run.err.find("object divergence 200 % (at most"), std::string::npos) << r.run.err;
    EXPECT_NE(r.run.err.find("node divergence 200 % (at most"), std::string::npos) << r.run.err;
    EXPECT_NE(report.find("Heat flow divergence for total object = 200 %\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Heat flow divergence for worst node = 200 %\n"), std::string::npos) << report;
    std::istringstream solution(ReadBytes("short/tmp.sol"));
    std::string line;
    while (std::getline(solution, line) && line.rfind("R ", 0) != 0) {
    }
    std::istringstream readouts(line);
    std::string kind;
    long long unknowns = 0, gridUnknowns = 0;
    double change = 0, object = 0, node = 0;
    readouts >> kind >> unknowns >> gridUnknowns >> change >> object >> node;
    EXPECT_EQ(kind, "R");
    EXPECT_EQ(object, 200.0);
    EXPECT_EQ(node, 200.0);
}

// The record of the results report is believed only from the user, whoever
// else may write the folder.
common::testing::ReportedModel Wall()
{
    return {{{"wall.nvk", Example("wall.nvk")}}, "wall.nvk", "novelk", "wall_RES.txt"};
}

TEST_F(DriverRunsTest, OnlyTheUsersOwnRecordCounts)
{
    common::testing::ExpectOnlyTheUsersOwnRecordCounts(NOVELK_CALC_EXE, Wall());
}

TEST_F(DriverRunsTest, AnotherUsersRecordCountsForNothing)
{
    common::testing::ExpectAnotherUsersRecordCountsForNothing(NOVELK_CALC_EXE, Wall());
}

} // namespace
