// A wall under a sinusoidal outside temperature (a sine function of time):
// once the start-up has died away, the inside surface temperature that the
// run reports swings with the amplitude and phase of the periodic solution
// of the heat equation, computed here from the complex transfer matrices of
// the surface resistances and the homogeneous layer.
#include "CalcModel.h"
#include "gelmar/model/output/OutputReport.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <sstream>

namespace gelmar::test {
namespace {

using Complex = std::complex<double>;
struct Matrix2 {
    Complex a, b, c, d;
    Matrix2 operator*(const Matrix2& o) const
    {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
};

// [theta; q] on the outer side = M [theta; q] on the inner side.
Matrix2 Resistance(double r)
{
    return {1.0, r, 0.0, 1.0};
}
Matrix2 LayerMatrix(double thickness, double lambda, double rhoC, double omega)
{
    const Complex k = std::sqrt(Complex(0, omega * rhoC / lambda));
    const Complex kl = k * thickness;
    return {std::cosh(kl), std::sinh(kl) / (lambda * k), lambda * k * std::sinh(kl), std::cosh(kl)};
}

class PeriodicWallTest : public CalcEngineTest {};

TEST_F(PeriodicWallTest, InsideSurfaceFollowsTheAnalyticalPeriodicSolution)
{
    constexpr int cells = 20;
    constexpr double width = 0.01, lambda = 1.0, density = 2000, heat = 1000, he = 25, hi = 8;
    constexpr double amplitude = 10, day = 86400;
    std::vector<float> wx(cells + 2, static_cast<float>(width));
    SetGrid(wx, {1}, {1});
    Surface(1, 0, static_cast<float>(he)).temperatureFunc = FunctionName("T01");
    ColourRecord& wall = Colour(2, MATERIAL, static_cast<float>(lambda));
    wall.density = static_cast<float>(density);
    wall.heatCapacity = static_cast<float>(heat);
    Surface(3, 0, static_cast<float>(hi));
    Block(1, 0, 1, 0, 1, 0, 1);
    Block(2, 1, cells + 1, 0, 1, 0, 1);
    Block(3, cells + 1, cells + 2, 0, 1, 0, 1);

    // T01: mean 0, amplitude 10, a period of one day (minutes), no offset.
    AppendFunction(engine.model, "T01", 5, {0, static_cast<float>(amplitude), 1440});

    // The report follows the inside surface node at every step.
    engine.model.outputNodes.count = 1;
    engine.model.outputNodes[0] = OutputNodeRecord{};
    engine.model.outputNodes[0].i = cells + 1;
    engine.model.reportItems.count = 2;
    engine.model.reportItems[0] = ReportItemRecord{};
    engine.model.reportItems[1] = ReportItemRecord{3, 1, 0, 14, 8, 0};

    engine.model.timeStep = 600;
    engine.model.calcDuration = static_cast<std::int32_t>(3 * day);
    engine.model.reportFrequency = 1;
    ASSERT_TRUE(Run()) << LastMessage();

    // Rows of the last day (the start-up has died away after two): the
    // mean, sine and cosine parts over one whole period.
    std::istringstream report(ReadBytes("model.txt"));
    std::string line;
    const double omega = 2 * std::numbers::pi / day;
    double mean = 0, s = 0, c = 0;
    int n = 0, rows = 0;
    while (std::getline(report, line)) {
        long long t = 0;
        double theta = 0;
        if (line.find('\t') == std::string::npos)
            continue;
        std::istringstream fields(line);
        fields >> t >> theta;
        ++rows;
        if (t < 2 * day || t >= 3 * day)
            continue;
        mean += theta;
        s += theta * std::sin(omega * static_cast<double>(t));
        c += theta * std::cos(omega * static_cast<double>(t));
        ++n;
    }
    ASSERT_EQ(rows, 3 * 144 + 1);
    ASSERT_EQ(n, 144);
    mean /= n;
    s *= 2.0 / n;
    c *= 2.0 / n;
    const double measuredAmplitude = std::hypot(s, c);
    const double measuredPhase = std::atan2(c, s);

    const Matrix2 m =
        Resistance(1 / he) * LayerMatrix(cells * width, lambda, density * heat, omega) * Resistance(1 / hi);
    // Inside air at 0: q = theta_e / b, theta_si = q / hi.
    const Complex h = 1.0 / (hi * m.b);
    EXPECT_NEAR(mean, 0.0, 1e-3);
    // Grid of 1 cm and steps of 10 minutes: 0.06 % and 0.0012 rad off,
    // shrinking as the grid and step are refined.
    EXPECT_NEAR(measuredAmplitude, amplitude * std::abs(h), 1e-3 * amplitude * std::abs(h));
    EXPECT_NEAR(measuredPhase, std::arg(h), 2e-3);
    // The wall damps and delays: a real test of the dynamics, not of a
    // quasi-steady resistance chain.
    const double steady = 1 / (hi * (1 / he + cells * width / lambda + 1 / hi));
    EXPECT_LT(measuredAmplitude, 0.7 * amplitude * steady);
    EXPECT_LT(measuredPhase, -1.0);
}

} // namespace
} // namespace gelmar::test
