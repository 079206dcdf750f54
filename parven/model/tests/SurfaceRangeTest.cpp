// A concrete cylinder in insulation that reaches the outside surface, between
// air at 0 and at 20 °C: on a grid of 1 cm at the surfaces (what a user does
// where the surface terms' couplings would carry temperatures past the
// boundary temperatures on a coarser grid) every node temperature lies
// between 0 and 20 °C, heat enters only from the warm side and leaves only
// to the cold one, and as much leaves as enters.
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/tests/ParvenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using namespace parven;
using namespace parven::testing;

class SurfaceRangeTest : public ParvenTest {};

// Widths of `w` from lo to hi (the last one shorter when w does not fit).
void Widths(std::ostringstream& out, char axis, double lo, double hi, double w, double before = 0,
            double after = 0)
{
    std::vector<double> widths;
    if (before > 0)
        widths.push_back(before);
    for (double x = lo; x < hi - 1e-9; x += w)
        widths.push_back(std::min(w, hi - x));
    if (after > 0)
        widths.push_back(after);
    out << "n" << axis << "wi=" << widths.size() << "\n";
    for (double v : widths)
        out << axis << "wid=" << v << "\n";
}

TEST_F(SurfaceRangeTest, ACylinderInInsulationOnACentimetreGridKeepsWithinTheBoundaryTemperatures)
{
    std::ostringstream model;
    model << "titl=Cylinder in insulation\nscal=0.01\nreso=0.01\n"
             "colr=1\ncnam=Concrete\nlamb=2\ncsiz=1\n"
             "colr=3\ncnam=Insulation\nlamb=0.035\ncsiz=1\n"
             "colr=10\nctyp=1\ncnam=Inside\ntemp=20\nhglo=7.7\ncsiz=1\n"
             "colr=11\nctyp=1\ncnam=Outside\ntemp=0\nhglo=25\ncsiz=1\n"
             "nblk=4\n"
             "blok=0\nbclr=11\nbsol=0\nbtyp=0\nbshp=0\nbpnt=0 -5 0 0\nbpnt=7 0 40 10\n"
             "blok=1\nbclr=3\nbsol=0\nbtyp=0\nbshp=0\nbpnt=0 0 0 0\nbpnt=7 40 40 10\n"
             "blok=2\nbclr=1\nbsol=0\nbtyp=0\nbshp=1\nbpnt=0 0 10 0\nbpnt=7 20 30 10\n"
             "blok=3\nbclr=10\nbsol=0\nbtyp=0\nbshp=0\nbpnt=0 40 0 0\nbpnt=7 45 40 10\n"
             "x0gr=-5\ny0gr=0\nz0gr=0\n";
    Widths(model, 'x', 0, 40, 1, 5, 5);
    Widths(model, 'y', 0, 40, 1);
    Widths(model, 'z', 0, 10, 1);
    OpenText(model.str(), "cylinder.pvn");
    ASSERT_TRUE(host.messages.empty()) << host.messages[0];
    ASSERT_EQ(RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host), CalcResult::Done);
    ASSERT_TRUE(host.messages.empty()) << host.messages[0];
    const std::vector<double>& t = engine.run.nodeTemperatures;
    ASSERT_FALSE(t.empty());
    EXPECT_GE(*std::min_element(t.begin(), t.end()), 0.0);
    EXPECT_LE(*std::max_element(t.begin(), t.end()), 20.0);
    const ColourRecord &warm = engine.model.colours[10], &cold = engine.model.colours[11];
    EXPECT_EQ(warm.flowOut, 0.0f);
    EXPECT_EQ(cold.flowIn, 0.0f);
    EXPECT_GT(warm.flowIn, 0.0f);
    EXPECT_NEAR(cold.flowOut, warm.flowIn, 0.005 * warm.flowIn);
}

} // namespace
