// The cycles of a calculation: every one the model gives runs, and the run
// says it did not converge where the last one still moved a temperature by
// more than kCycleSettledChange.
#include "dralo/model/calc/CalcSystem.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/tests/ModelFixture.h"

#include <cstdio>
#include <filesystem>

namespace dralo::test {
namespace {

class CyclesTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        StartEngine(engine, SUITE_EXAMPLES_DIR);
        for (const char* name : {"wall.drl", "wall.bmp", "frame.drl", "frame.bmp"})
            std::filesystem::copy_file(std::string(SUITE_EXAMPLES_DIR) + "/" + name, name);
    }
};

// The frame's two cavities radiate (BC_FREE): with non-linear radiation it
// runs the `cycl` cycles it is given, each from the last one's temperatures
// (3 and 20 settle; after 2 the last still moves them), as it does with
// linear radiation where its cavities' rules are recalculated (`ccen`), and
// without that recalculation one cycle. The wall has no radiating colour
// and its rules are those of simple surfaces: one cycle, whatever `cycl`
// says.
TEST_F(CyclesTest, ARunGoesThroughEveryCycleTheModelGives)
{
    struct Case {
        const char* file;
        bool rules; // the frame's cavities of the rule CEN_Xy_I
        int linr, ccen, cycl;
        int cycles;
        bool converged;
    };
    const Case cases[] = {
        {"frame.drl", false, 0, 0, 20, 20, true}, {"frame.drl", false, 0, 0, 3, 3, true},
        {"frame.drl", false, 0, 0, 2, 2, false},  {"frame.drl", true, 1, 1, 4, 4, true},
        {"frame.drl", true, 1, 0, 20, 1, true},   {"wall.drl", false, 0, 1, 20, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.rules ? " with rules" : "") + " linr " +
                     std::to_string(c.linr) + " ccen " + std::to_string(c.ccen) + " cycl " +
                     std::to_string(c.cycl));
        ASSERT_TRUE(OpenModelFile(s, engine.startup, c.file, engine.dxf, common::WorkFolder::CurrentFolder()));
        if (c.rules)
            for (const int colour : {5, 6})
                model.colours[std::size_t(colour)].rule = 1;
        model.calc.linr = c.linr;
        model.calc.ccen = c.ccen;
        model.calc.cycl = c.cycl;
        std::remove(kSolutionFileName);
        host.messages.clear();
        ASSERT_EQ(RunCalcSystem(model, engine.run, undo, host, true), CalcResult::Done);
        EXPECT_EQ(model.lastCalc.cycles, c.cycles);
        EXPECT_EQ(CalculationCycleCount(model), c.cycles);
        EXPECT_EQ(NotConvergedText(model).empty(), c.converged) << NotConvergedText(model);
        if (!c.converged)
            EXPECT_NE(
                NotConvergedText(model).find("the cycle limit (" + std::to_string(c.cycl) + ") was reached"),
                std::string::npos);
    }
}

} // namespace
} // namespace dralo::test
