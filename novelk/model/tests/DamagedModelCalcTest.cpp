// Damaged models in the calculation: a grid interval without a finite
// positive length is refused before any question and inside the run, values
// beyond single precision stop the run naming its cycle, and a coupling of
// zero stays inside the system's pattern.
#include "CalcFixture.h"

#include <filesystem>
#include <functional>
#include <limits>

namespace novelk::test {
namespace {

class DamagedModelCalcTest : public CalcTest {
  protected:
    // The cavity wall without its cavity.
    void Wall()
    {
        CavityWall();
        model.blocks[1].colour = 1;
    }
};

TEST_F(DamagedModelCalcTest, EachDamageStopsTheRunWithItsMessageAndNoResultFile)
{
    constexpr float big = 1e38f, inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(ModelStore&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"width 0", [](ModelStore& m) { m.axes[0].widths[1] = 0; },
         "The X interval 2 has width 0 (grid unit 1 m):\na grid interval needs a finite positive length.\n"
         "The calculation is not started."},
        {"width -0 in rows, columns and layers",
         [](ModelStore& m) {
             m.axes[1].widths[2] = -0.0f;
             m.rcl = 1;
         },
         "The C interval 5 to 7 has width -0 (grid unit 1 m):\na grid interval needs a finite positive length.\n"
         "The calculation is not started."},
        {"width -1", [](ModelStore& m) { m.axes[2].widths[0] = -1; },
         "The Z interval 1 has width -1 (grid unit 1 m):\na grid interval needs a finite positive length.\n"
         "The calculation is not started."},
        {"width 1e-30 in metres of 1e-20", [](ModelStore& m) {
             m.axes[0].widths[0] = 1e-30f;
             m.gridUnit = 1e-20f;
         },
         "The X interval 1 has width 1e-30 (grid unit 1e-20 m):\na grid interval needs a finite positive length.\n"
         "The calculation is not started."},
        {"a grid unit of 1e38", [](ModelStore& m) {
             m.gridUnit = big;
             m.axes[0].widths[0] = 10;
         },
         "The X interval 1 has width 10 (grid unit 1e+38 m):\na grid interval needs a finite positive length.\n"
         "The calculation is not started."},
        {"an infinite width", [](ModelStore& m) { m.axes[0].widths[5] = inf; },
         "The X interval 6 has width inf (grid unit 1 m):\na grid interval needs a finite positive length.\n"
         "The calculation is not started."},
        {"h of 1e38", [](ModelStore& m) { m.colours[10].hGlobal = big; },
         "The calculation stopped after cycle 1:\nits heat flows or heat-flux densities are not finite numbers."},
        {"h of 1e38 on an edge of 1e19", [](ModelStore& m) {
             m.colours[10].hGlobal = big;
             m.axes[1].widths[0] = 1e19f;
         },
         "The calculation stopped in cycle 1:\nthe equations of the cycle hold a value that is not a finite number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model = ModelStore{};
        SetUp();
        Wall();
        c.damage(model);
        // Calc System refuses before any question; the run itself too.
        calcHost.messages.clear();
        calcHost.answers.clear();
        const std::string calculated = Calculate();
        EXPECT_EQ(calculated, c.message);
        EXPECT_FALSE(std::filesystem::exists("tmp.sol"));
        EXPECT_EQ(RunCalcSystem(model, run, history, calcHost),
                  calculated.rfind("The calculation stopped", 0) == 0 ? CalcResult::Failed
                                                                     : CalcResult::NotStarted);
        ASSERT_FALSE(calcHost.messages.empty());
        EXPECT_EQ(calcHost.messages.back(), c.message);
        EXPECT_FALSE(std::filesystem::exists("tmp.sol"));
    }
}

TEST_F(DamagedModelCalcTest, ACavityConvectionOfZeroIsAZeroCoupling)
{
    CavityWall();
    model.colours[13].hConvective = 0;
    ASSERT_EQ(ViewFactors(), "");
    EXPECT_EQ(Calculate(), "");
    // Surface rules that give the cavity a convection in a later cycle find
    // its couplings in the pattern built at 0.
    RasteriseBlocks(model, run, calcHost);
    BuildNodeNumbering(model, run, calcHost);
    PrepareRadiationZones(model, run, calcHost);
    BuildMatrixStructure(model, run, calcHost);
    model.colours[13].hConvective = 2.5f;
    ComputeCavityAirConductances(model, run);
    EXPECT_NO_THROW(AssembleCoefficients(model, run, calcHost));
}

} // namespace
} // namespace novelk::test
