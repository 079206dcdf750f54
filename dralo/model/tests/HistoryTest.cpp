// Results that do not depend on history: a model gives the same results
// whatever model was opened before it, and a second calculation of an
// unchanged model starts from the first one's solution and moves no
// temperature by more than 0.01 K.
#include "dralo/model/calc/BatchRun.h"
#include "dralo/model/calc/Solver.h"
#include "dralo/model/files/DataFile.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/reports/TextReports.h"
#include "dralo/model/tests/ModelFixture.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace dralo::test {
namespace {

class HistoryTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        StartEngine(engine, SUITE_EXAMPLES_DIR);
        ASSERT_TRUE(LoadDraloStrings(strings, SUITE_SOURCE_DIR "/resources/dralo"));
        for (const char* name : {"wall.drl", "wall.bmp", "frame.drl", "frame.bmp"})
            std::filesystem::copy_file(std::string(SUITE_EXAMPLES_DIR) + "/" + name, name);
    }
    // Opens the model, calculates it as a batch does and gives its reports.
    std::string OpenAndCalculate(const std::string& path)
    {
        EXPECT_TRUE(OpenModelFile(s, engine.startup, path, engine.dxf, common::WorkFolder::CurrentFolder()));
        EXPECT_EQ(RunBatchCalculation(s, engine.run, [](const std::string&) { return false; }),
                  CalcResult::Done);
        std::string all;
        for (const auto& [suffix, text] : ReportsOfModel())
            all += suffix + "\n" + text;
        return all;
    }
    std::vector<std::pair<std::string, std::string>> ReportsOfModel()
    {
        MeshResults results;
        ReadResults(model, common::RunFolder::Current(), results);
        ReportContext c{model, results, strings, 3, 3};
        return BuildTextReports(c);
    }
    // The node temperatures of "tmp.sol".
    static std::vector<double> SolutionTemperatures()
    {
        std::vector<double> t;
        std::istringstream in(ReadBytes(kSolutionFileName));
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("N ", 0) == 0)
                t.push_back(std::stod(line.substr(2)));
        return t;
    }
    static double LargestDifference(const std::vector<double>& a, const std::vector<double>& b)
    {
        EXPECT_EQ(a.size(), b.size());
        double d = 0.0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            d = std::max(d, std::abs(a[i] - b[i]));
        return d;
    }

    platform::StringTable strings;
};

TEST_F(HistoryTest, AModelOpenedAfterAnotherGivesTheResultsItGivesAlone)
{
    // Model A defines colour 20 as concrete; wall.drl uses colour 20 of the
    // start-up table (brick) without defining it.
    std::filesystem::copy_file("wall.bmp", "concrete.bmp");
    WriteBytes("concrete.drl", "bmpf=concrete\r\ncolr=20\r\nname=Concrete\r\nlamb=2.3\r\n");
    const std::string alone = OpenAndCalculate("wall.drl");
    const std::string savedAlone = FormatDataFile(model, engine.startup.colours);
    ASSERT_NE(alone.find("Q = "), std::string::npos);
    for (const char* before : {"concrete.drl", "frame.drl"}) {
        SCOPED_TRACE(before);
        OpenAndCalculate(before);
        EXPECT_EQ(OpenAndCalculate("wall.drl"), alone);
        EXPECT_FALSE(host.modified);
        EXPECT_EQ(FormatDataFile(model, engine.startup.colours), savedAlone)
            << "Save writes the model's own colours";
    }
}

TEST_F(HistoryTest, ASecondCalculationOfAnUnchangedModelMovesNoTemperature)
{
    struct Case {
        const char* name;
        const char* file;
        bool rules;     // the cavities as equivalent materials whose conductivity
                        // follows their temperature difference
        bool nonlinear; // the cavities' radiation from the temperatures of each cycle
    };
    const Case cases[] = {
        {"wall", "wall.drl", false, false},
        {"frame", "frame.drl", false, false},
        {"frame with recalculated cavities", "frame.drl", true, false},
        {"frame with non-linear radiation", "frame.drl", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            OpenModelFile(s, engine.startup, c.file, engine.dxf, common::WorkFolder::CurrentFolder()));
        if (c.rules) {
            for (int colour : {5, 6}) {
                model.colours[static_cast<std::size_t>(colour)].type = EQUIMAT;
                model.colours[static_cast<std::size_t>(colour)].rule = CEN_Xy_I;
            }
            model.calc.ccen = 1;
            model.calc.usol = 1;
        }
        if (c.nonlinear)
            model.calc.linr = 0;
        model.calc.cycl = 20;
        ASSERT_EQ(RunCalcSystem(model, engine.run, undo, host, true), CalcResult::Done);
        EXPECT_TRUE(NotConvergedText(model).empty()) << NotConvergedText(model);
        if (c.rules || c.nonlinear)
            EXPECT_GE(model.lastCalc.cycles, 2) << "the cycles went on until the values settled";
        const std::vector<double> first = SolutionTemperatures();
        for (bool triangulate : {false, true}) {
            ASSERT_EQ(RunCalcSystem(model, engine.run, undo, host, triangulate), CalcResult::Done);
            EXPECT_LE(LargestDifference(first, SolutionTemperatures()), 0.01) << "new mesh " << triangulate;
        }
        EXPECT_TRUE(host.messages.empty());
    }
}

} // namespace
} // namespace dralo::test
