// The judgement of each cycle's assembled system (DecideSystem) where the
// check of the colours before it cannot see the fault: heat a BC puts where
// the system has no unknown for it, and a sky hole that the solid closes all
// round, which takes no remainder to the sky; and a first cycle of start
// values that the cycles with temperatures decide.
#include "CalcFixture.h"

#include <filesystem>
#include <functional>
#include <string>

namespace novelk::test {
namespace {

class SystemCheckTest : public CalcTest {
  protected:
    CalcResult CalcSystem() { return RunCalcSystem(model, run, history, calcHost); }

    // A row of four unit cells: the three-cell wall, then `last`: a
    // colour, or void.
    void Row(int last)
    {
        ThreeCellWall();
        SetUnitGrid(4, 1, 1);
        if (last >= 0) {
            Surface(last, 0, 25);
            AddBlock(last, 3, 4, 0, 1, 0, 1);
        }
    }
    // Concrete (lambda 2) 0.3 m a side on unit cells of 0.1 m round a sky
    // hole of its middle cell without convection: nothing else reaches it.
    void ClosedSkyHole()
    {
        SetGrid({0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f});
        Material(1, 2.0f);
        SetColour(13, BC_SKY);
        ColourRecord& sky = model.colours[13];
        sky.hConvective = 0;
        sky.airTemperature = 10;
        sky.radiantTemperature = 5;
        AddBlock(1, 0, 3, 0, 3, 0, 3);
        AddBlock(13, 1, 2, 1, 2, 1, 2);
    }
};

// Heat that a BC puts on a grid point that is no node, or on a face of a
// cell that conducts nothing, has no way out: Calc System refuses the model
// with the reason, naming the colour where the heat goes (or the point,
// where no cell touches it), and writes nothing. Each of these was dropped
// without a word before, the model calculated as if it had no such BC.
TEST_F(SystemCheckTest, HeatPutWhereTheSystemHasNoUnknownIsRefused)
{
    struct Case {
        const char* what;
        std::function<void()> build;
        std::string says;
    };
    const std::string colour12 = "The model puts heat into colour 12 where it has no way out: nothing";
    const std::vector<Case> cases = {
        {"a node BC's power on a point that no cell touches",
         [this] {
             Row(-1);
             AddNodeBc(NODE_POWER, 4, 0, 0, 0, 50);
         },
         "The model puts the power of a node BC on a grid point that no cell touches: the heat has no way out, "
         "and no temperature balances it. It is not calculated.\nSee X=4, Y=0, Z=0."},
        {"a border-face BC's flux between two boundary colours",
         [this] {
             Row(11);
             AddBorderBc(BORDER_FLUX, 12, 11, 0, 100);
         },
         colour12},
        {"a material BC's power density in a boundary colour",
         [this] {
             Row(-1);
             AddMaterialBc(MATERIAL_POWER, 12, 0, 1000);
         },
         colour12},
        {"a boundary colour's flux on a cell of lambda 0",
         [this] {
             // The inside (20 °C, h 7.7), lambda 0, the material, the
             // outside (0 °C, h 25).
             Row(-1);
             Material(2, 0);
             AddBlock(2, 1, 2, 0, 1, 0, 1);
             AddBlock(1, 2, 3, 0, 1, 0, 1);
             AddBlock(12, 3, 4, 0, 1, 0, 1);
             model.colours[10].flux = 100;
         },
         "The model puts heat into colour 2 where it has no way out: nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetModel(model, parameters);
        model.dataFilePath = "model.nvk";
        std::filesystem::remove("tmp.sol");
        c.build();
        calcHost.messages.clear();
        EXPECT_EQ(CalcSystem(), CalcResult::Failed);
        const std::string said = calcHost.messages.empty() ? "" : calcHost.messages.back();
        EXPECT_EQ(said.rfind(c.says, 0), 0u) << said;
        EXPECT_FALSE(std::filesystem::exists("tmp.sol"));
        EXPECT_FALSE(run.resultsLoaded);
    }
}

// A sky hole closed all round sends no remainder to the sky: the solid round
// it reaches no known temperature (before, every node computed to 0 °C),
// which the check of the colours cannot see before the view factors. The
// system refuses it on the first cycle, or, with non-linear radiation whose
// first cycle has the coefficient hrbl as a start value, on the second,
// that has temperatures; the refusal keeps the undo history, and no result
// is written. A hole open to the grid's edge sends a remainder to the sky
// and calculates: every node at the radiant temperature.
TEST_F(SystemCheckTest, AClosedSkyHoleIsRefusedOnTheFirstCycleWithTemperatures)
{
    struct Case {
        const char* what;
        bool linear;
        bool open;
        std::vector<int> cycles;
    };
    const std::vector<Case> cases = {
        {"linear radiation", true, false, {1}},
        {"non-linear radiation", false, false, {1, 2}},
        {"a hole open to the grid's edge", true, true, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetModel(model, parameters);
        model.dataFilePath = "model.nvk";
        model.calc.cycles = 5;
        std::filesystem::remove("tmp.sol");
        ClosedSkyHole();
        if (c.open)
            AddBlock(13, 1, 2, 2, 3, 1, 2);
        model.calc.linearRadiation = c.linear ? 1 : 0;
        Tight();
        calcHost.messages.clear();
        calcHost.cycles.clear();
        const WorkOutcome outcome = [&] {
            EXPECT_EQ(ViewFactors(), "");
            return RunCalculation(model, run, calcHost);
        }();
        if (c.open) {
            EXPECT_FALSE(outcome.error) << outcome.error->Message();
            EXPECT_NEAR(T(0, 0, 0), 5.0, 1e-6);
            EXPECT_NEAR(T(3, 3, 3), 5.0, 1e-6);
            continue;
        }
        if (!outcome.error) {
            ADD_FAILURE() << "calculated";
            continue;
        }
        EXPECT_EQ(outcome.error->Message().rfind("The model has no boundary condition for colour 1: nothing", 0), 0u)
            << outcome.error->Message();
        EXPECT_TRUE(outcome.RefusedBeforeCalculation());
        EXPECT_EQ(calcHost.cycles, c.cycles);
        EXPECT_FALSE(std::filesystem::exists("tmp.sol"));
    }
}

} // namespace
} // namespace novelk::test
