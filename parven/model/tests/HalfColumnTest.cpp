// Two-dimensional conduction in half a square column (x 0..0.5 m, y 0..1 m,
// one cell thick between adiabatic planes, the symmetry side x = 0.5 against
// void, which is adiabatic) whose top side is held at 20 °C and whose left
// and bottom sides are held at 0 °C, against the analytical Fourier series
// of the full column's field: the temperatures at the 28 points of a 1/8 m
// raster inside agree within 0.1 K. The sides are held by conditions of
// known temperature on strips one cell wide.
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/tests/FillFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace {

using namespace parven;
using namespace parven::testing;

constexpr double kWidth = 1.0, kHeight = 1.0, kTop = 20.0, kCell = 0.025, kThick = 0.05;

// T(x, y) = 4 T0 / pi * sum over odd n of sin(n pi x / W) sinh(n pi y / W)
// / (n sinh(n pi H / W)), the sinh ratio taken as exponentials so that large
// n do not overflow.
double SeriesTemperature(double x, double y)
{
    double sum = 0;
    for (int n = 1; n < 2000; n += 2) {
        const double k = n * std::numbers::pi / kWidth;
        const double ratio = std::exp(k * (y - kHeight)) * (1 - std::exp(-2 * k * y)) / (1 - std::exp(-2 * k * kHeight));
        sum += std::sin(k * x) * ratio / n;
    }
    return 4 * kTop / std::numbers::pi * sum;
}

class HalfColumnTest : public FillTest {
  protected:
    void Build()
    {
        ShapeModel& m = engine.model;
        m.settings.scal = 1.0f;
        m.settings.reso = 0.001f;
        m.settings.mxdt = 1e-9f;
        m.dataFilePath = "rectangle.pvn";
        SetAxis(0, -kCell, kCell, int(std::lround(kWidth / 2 / kCell)) + 1);
        SetAxis(1, -kCell, kCell, int(std::lround(kHeight / kCell)) + 2);
        SetAxis(2, 0, kThick, 1);
        for (int colour : {1, 2, 3})
            SetColour(colour, 10.0f, MATERIAL);
        for (int colour : {1, 2, 3})
            m.colours[std::size_t(colour)].lamb = 1.0f;
        // Strips one cell wide left of and below the column hold their
        // cells' nodes at 0 °C, the strip above it at 20 °C (the later
        // condition holds at the corner the strips share).
        m.materialBcs.Grow(2);
        m.materialBcs[m.materialBcs.count++] = {2, common::MATERIAL_TEMP, 0, 0};
        m.materialBcs[m.materialBcs.count++] = {3, common::MATERIAL_TEMP, float(kTop), 0};
        AddBox(2, {-kCell, -kCell, 0}, {kWidth / 2, kHeight + kCell, kThick});
        AddBox(3, {-kCell, kHeight, 0}, {kWidth / 2, kHeight + kCell, kThick});
        AddBox(1, {0, 0, 0}, {kWidth / 2, kHeight, kThick});
    }
};

TEST_F(HalfColumnTest, GridPointTemperaturesMatchTheFourierSeries)
{
    Build();
    ASSERT_EQ(RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host), CalcResult::Done)
        << (host.messages.empty() ? "" : host.messages.back());

    // The nodes on the front plane by their grid position in cells.
    const NodeTable& table = engine.mesh.nodes;
    ASSERT_EQ(table.nodes.size(), engine.run.nodeTemperatures.size());
    std::map<std::pair<long, long>, double> front;
    for (std::size_t n = 0; n < table.nodes.size(); ++n)
        if (std::abs(table.nodes[n].z) < 1e-6)
            front[{std::lround(table.nodes[n].x / kCell), std::lround(table.nodes[n].y / kCell)}] =
                engine.run.nodeTemperatures[n];

    int compared = 0;
    double worst = 0;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 7; ++j) {
            const double x = i * kWidth / 8, y = j * kHeight / 8;
            const auto it = front.find({std::lround(x / kCell), std::lround(y / kCell)});
            ASSERT_NE(it, front.end()) << x << " " << y;
            const double expected = SeriesTemperature(x, y);
            EXPECT_NEAR(it->second, expected, 0.1) << "at x " << x << " y " << y;
            worst = std::max(worst, std::abs(it->second - expected));
            ++compared;
        }
    EXPECT_EQ(compared, 28);
    RecordProperty("worst_difference_K", std::to_string(worst));
}

} // namespace
