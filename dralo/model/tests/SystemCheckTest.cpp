// The system each cycle solves decides whether the section has one answer:
// the assembly gives a uniform field nothing but the couplings to known
// temperatures (the premise of the check), a pixel of conductivity 0 on a
// surface of a heat flux alone is calculated as one of almost none, and an
// island that only non-linear radiation reaches takes its temperature from
// the cycles that have temperatures, not from the first, whose coefficient
// `hrbl` 0 couples nothing.
#include "dralo/model/calc/SystemCheck.h"

#include "common/kernels/SystemGroups.h"
#include "dralo/model/calc/Assembly.h"
#include "dralo/model/calc/Solver.h"
#include "dralo/model/rules/SurfaceRules.h"
#include "dralo/model/tests/CalcFixture.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace dralo::test {
namespace {

class SystemCheckTest : public CalcTest {
  protected:
    // The first cycle's system of the model as the calculation assembles it,
    // before its check.
    void Assemble(RunState& r)
    {
        ApplySimpleSurfaceRules(model);
        Triangulate();
        WriteMeshFile(model, build.contours, build.triangles, common::RunFolder::Current());
        ReadMeshFile(model, common::RunFolder::Current(), r.mesh);
        BuildMeshNeighbours(r.mesh, host);
        r.equations = static_cast<kernels::Index>(r.mesh.points.size());
        if (!r.mesh.zoneEdges.empty())
            ComputeViewFactors(model, r.mesh, r.radiation, r.equations, common::RunFolder::Current(), host);
        ApplyBorderlineBcs(model, r, host);
        BuildMatrixStructure(r, host);
        ClearNodeTemperatures(r);
        ApplySurfaceRules(model, false);
        AssembleCoefficients(model, r, host);
    }

    // Per row, what a uniform field of 1 gives (A·1), and the sum of the
    // magnitudes of its terms.
    static std::vector<std::pair<double, double>> UniformRows(const kernels::SymmetricMatrix& a)
    {
        const kernels::SymmetricPattern& p = a.Pattern();
        std::vector<std::pair<double, double>> rows(U(p.RowCount()));
        for (kernels::Index i = 0; i < p.RowCount(); ++i) {
            const double d = a.Diagonal()[U(i)];
            rows[U(i)].first += d;
            rows[U(i)].second += std::abs(d);
            for (kernels::LowerPosition e = p.RowStarts()[i]; e < p.RowStarts()[i + 1]; ++e) {
                const double v = a.Lower()[U(e)];
                const kernels::Index j = p.Columns()[e];
                for (const kernels::Index r : {i, j}) {
                    rows[U(r)].first += v;
                    rows[U(r)].second += std::abs(v);
                }
            }
        }
        return rows;
    }
};

// The plane wall, 200 x 20 pixels of 1 mm, with both surfaces adiabatic and
// in it a long narrow free cavity (air node, radiosities, environment node;
// its far segments see each other less than `vwfc`, so that their
// view-factor sums fall just short of 1), a free solar cavity (air node),
// a cavity without sky and a closed sky hole, both without convection (no
// air of known temperature), a block of transparent material (its
// environment node), and a block of conductivity 0 on the free cavity's
// face (its faces' terms lumped). Nothing of known temperature
// reaches any row: a uniform field costs nothing, row by row. With the
// outside surface given h 25, the whole section's rows give a uniform field
// exactly that surface's conductance, h times the wall's height.
TEST_F(SystemCheckTest, AUniformFieldCostsEachRowOnlyItsCouplingsToKnownTemperatures)
{
    SetUpPlaneWall();
    Fill(10, 9, 90, 11, 4);
    Fill(20, 11, 40, 13, 6);
    Fill(100, 5, 110, 15, 7);
    Fill(120, 5, 130, 15, 8);
    Fill(140, 5, 150, 15, 9);
    Fill(160, 5, 170, 15, 11);
    Finish();
    Boundary(2, 20, 0);
    Boundary(3, 0, 0);
    SetColour(4, BC_FREE);
    model.colours[4].hcon = 2.5f;
    Material(6, 0);
    SetColour(7, BC_FRE_S, 1, 0, 3);
    for (const int c : {8, 9}) {
        SetColour(c, c == 8 ? BC_NOSKY : BC_SKY);
        model.colours[c].hcon = 0;
        model.colours[c].tair = 5;
        model.colours[c].trad = 5;
    }
    SetColour(11, TRANSMAT, 0.5f);
    model.calc.vwfc = 1e-4f;
    model.calc.hrbl = 5.1f;
    model.calc.linr = 1;
    MeshSize(3);

    RunState floating;
    floating.workFolder = common::RunFolder::Current();
    Assemble(floating);
    ASSERT_EQ(floating.radiation.zones.size(), 5u);
    const std::vector<std::pair<double, double>> rows = UniformRows(*floating.matrix);
    std::size_t coupled = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].second == 0)
            continue; // nothing couples it
        ++coupled;
        EXPECT_LE(std::abs(rows[i].first), 1e-13 * rows[i].second) << "row " << i << " of " << rows.size();
    }
    EXPECT_GT(coupled, floating.mesh.points.size());
    EXPECT_EQ(kernels::CheckSystem(*floating.matrix, floating.rhs).fault,
              kernels::SystemFault::NoKnownTemperature);

    Boundary(3, 0, 25);
    RunState held;
    held.workFolder = common::RunFolder::Current();
    Assemble(held);
    double sum = 0;
    for (const auto& row : UniformRows(*held.matrix))
        sum += row.first;
    EXPECT_NEAR(sum, 25.0 * 20 * double(model.pixs), 1e-12);
    EXPECT_FALSE(kernels::CheckSystem(*held.matrix, held.rhs).Refused());
}

// The plane wall at 20 °C inside (h 7.7) takes a heat flux of 10 W/m² on
// its outside surface, of coefficient 0; one pixel of the wall's outside
// column has conductivity 0, the wall on its three other sides. The flux on
// that pixel's face lands on the face's corners, which the wall's pixels
// beside it conduct: the section has one answer, the same as with the pixel
// at a conductivity of 1e-6, and the 0.2 W/m that comes in goes out inside,
// whose face lies near 20 + 10 / 7.7 °C.
TEST_F(SystemCheckTest, APixelOfLambdaZeroOnASurfaceOfAFluxAloneIsCalculated)
{
    const auto calculate = [&](float lambda) {
        SetUpPlaneWall();
        Fill(200, 10, 201, 11, 6);
        Finish();
        Material(6, lambda);
        SetColour(3, BC_SIMPL, 1, 0, 0);
        model.colours[3].flux = 10;
        MeshSize(7);
        host.messages.clear();
        EXPECT_EQ(RunCalcSystem(model, run, undo, host, true), CalcResult::Done)
            << (host.messages.empty() ? "" : host.messages[0]);
        LoadResults();
        return std::make_pair(result.temperature, ReadFlowFile());
    };
    const auto [almostNone, almostNoneFlows] = calculate(1e-6f);
    const auto [none, flows] = calculate(0);
    ASSERT_EQ(none.size(), almostNone.size());
    for (std::size_t i = 0; i < none.size(); ++i)
        EXPECT_NEAR(none[i], almostNone[i], 1e-4) << "point " << i;
    const double in = 10 * 20 * double(model.pixs);
    EXPECT_NEAR(flows.colours.at(3).first, in, 1e-6);
    EXPECT_NEAR(flows.colours.at(2).second, in, 1e-6);
    EXPECT_NEAR(model.colours[1].lowestTemperature, 20 + 10 / 7.7, 1e-3);
}

// A wall (20 °C inside, 0 °C outside) with a free cavity without
// convection, in which an island of the wall's material lies that touches
// nothing: only the cavity's radiation reaches it. With non-linear
// radiation and `hrbl` 0 the first cycle's coefficients couple nothing to
// the island; that cycle holds it at the mean of the known temperatures
// instead of refusing it, and the cycles after it, whose coefficients the
// temperatures give, carry it to what linear radiation at 4 sigma T³ (about
// 5.1 at 10 °C) gives it. Heat in equals heat out.
TEST_F(SystemCheckTest, AnIslandThatOnlyNonLinearRadiationReachesIsCalculatedFromTheSecondCycle)
{
    const auto island = [&](int linear, float hrbl) {
        SetUpPlaneWall();
        Fill(60, 3, 140, 17, 4);
        Fill(90, 7, 110, 13, 5);
        Finish();
        SetColour(4, BC_FREE);
        model.colours[4].hcon = 0;
        Material(5, 0.5f);
        MeshSize(3);
        model.calc.linr = linear;
        model.calc.hrbl = hrbl;
        model.calc.cycl = 20;
        std::remove(kSolutionFileName);
        host.messages.clear();
        EXPECT_EQ(RunCalcSystem(model, run, undo, host, true), CalcResult::Done)
            << (host.messages.empty() ? "" : host.messages[0]);
        const FlowFile flows = ReadFlowFile();
        EXPECT_NEAR(flows.colours.at(2).first, flows.colours.at(3).second, 1e-6 * flows.colours.at(2).first);
        return std::make_pair(model.colours[5].lowestTemperature, model.colours[5].highestTemperature);
    };
    const auto [linearLow, linearHigh] = island(1, 5.1f);
    EXPECT_GT(linearLow, 1.0f);
    EXPECT_LT(linearHigh, 19.0f);
    const auto [low, high] = island(0, 0);
    EXPECT_NEAR(low, linearLow, 0.2);
    EXPECT_NEAR(high, linearHigh, 0.2);
}

} // namespace
} // namespace dralo::test
