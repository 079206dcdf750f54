// What the check of the system (kernels::CheckSystem) takes for granted, on
// the assembly of a calculation over the example wall with every kind of
// term: conduction, a surface of known temperature, a block of lambda 0
// whose inside face only its surface reaches (lumped), a cavity of free air
// that convects to its air node and radiates through its faces to its
// remainder node, and solar cavity air inside. With the outside surface's
// coefficient 0 no term reaches a known temperature, and every row gives
// nothing for a uniform field: A·1 = 0 row by row, to rounding. With the
// outside surface alone, the rows' A·1 add up to its conductance h·A. So
// with linear radiation of any coefficient (0 among them) and with the
// law of the black body at the temperatures of a solve.
#include "common/kernels/SystemGroups.h"
#include "common/kernels/VectorOps.h"
#include "common/testing/DeterminedModels.h"
#include "parven/model/calc/Assembly.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/calc/FittedMesh.h"
#include "parven/model/calc/ZoneAssembly.h"
#include "parven/model/radiation/ViewFactors.h"
#include "parven/model/radiation/Zones.h"
#include "parven/model/tests/ParvenFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace parven;
using namespace parven::testing;
using common::testing::Replaced;

class SystemPremiseTest : public ParvenTest {
  protected:
    // The system of the wall's first cycle, or with temperatures given, one
    // of a later cycle; its row sums A·1.
    std::vector<double> RowSums(const std::string& text, bool withTemperatures)
    {
        OpenText(text, "wall.pvn");
        EXPECT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
        const FittedMesh grid(engine.mesh);
        zones = ComputeViewFactors(engine.model, grid, host, 1);
        CountElementNodes(zones, grid.NodeCount());
        UpdateCavityAirCouplings(engine.model, zones);
        sys = EquationSystem{};
        SetUpEquationSystem(engine.model, grid, sys, host, 1, &zones);
        std::vector<double> t(std::size_t(zones.nodeCount));
        for (std::size_t n = 0; n < t.size(); ++n)
            t[n] = 10 + 8 * std::sin(double(n));
        const ZoneTemperatures zt{zones, t, withTemperatures};
        EXPECT_EQ(AssembleSystem(engine.model, grid, sys, host, &zt), -1);
        const std::vector<double> ones(t.size(), 1.0);
        std::vector<double> sums(t.size(), 0.0);
        kernels::MultiplyMatrixVector(*sys.matrix, ones.data(), sums.data(), {});
        return sums;
    }
    ZoneSet zones;
    EquationSystem sys;
};

TEST_F(SystemPremiseTest, EveryRowGivesNothingForAUniformFieldButItsTermsToKnownTemperatures)
{
    // The insulation a cavity of free air, the inside air solar cavity air,
    // and a block of lambda 0 (colour 5) in the plaster's half below y 50.
    std::string wall = Replaced(Replaced(common::testing::ExampleText("wall.pvn"), "cnam=Insulation\nlamb=0.035\n",
                                         "ctyp=2\ncnam=Cavity\nhcon=2.5\n"),
                                "colr=10\nctyp=1\n", "colr=10\nctyp=6\n");
    wall = Replaced(Replaced(wall, "nblk=6\n", "colr=5\ncnam=Gap\nlamb=0\nnblk=7\n"), "vwpt=",
                    "blok=6\nbclr=5\nbsol=0\nbtyp=0\nbshp=0\nbpnt=0 37 0 0\nbpnt=7 38.5 50 100\nvwpt=");
    struct Case {
        const char* what;
        const char* settings;
        bool withTemperatures;
    };
    for (const Case c : {Case{"linear radiation", "", false},
                         Case{"linear radiation of coefficient 0", "linr=1\nhrbl=0\n", false},
                         Case{"the law of the black body", "linr=0\n", true}}) {
        SCOPED_TRACE(c.what);
        const std::string text = Replaced(wall, "reso=0.01\n", std::string("reso=0.01\n") + c.settings);
        const std::vector<double> free = RowSums(Replaced(text, "hglo=25\n", "hglo=0\n"), c.withTemperatures);
        ASSERT_GT(zones.nodeCount, zones.gridNodeCount + 2); // the cavity's and the inside's nodes
        const auto& diagonal = sys.matrix->Diagonal();
        for (std::size_t n = 0; n < free.size(); ++n)
            EXPECT_LE(std::abs(free[n]), 1e-12 * diagonal[n]) << n << " of " << free.size();
        EXPECT_EQ(kernels::CheckSystem(*sys.matrix, sys.rhs).fault, kernels::SystemFault::NoKnownTemperature);

        const std::vector<double> held = RowSums(text, c.withTemperatures);
        double sum = 0;
        for (const double s : held)
            sum += s;
        const double area = std::pow(100 * double(0.01f), 2); // 1 m2 in cm, scal as the model holds it
        EXPECT_NEAR(sum, 25.0 * area, 25.0 * 1e-12);
        EXPECT_FALSE(kernels::CheckSystem(*sys.matrix, sys.rhs).Refused());
    }
}

} // namespace
