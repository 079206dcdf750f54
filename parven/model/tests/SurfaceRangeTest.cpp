// Concrete cylinders in a slab of insulation between air at 0 and at 20 °C.
// Each surface triangle shares its heat transfer among its corners with
// couplings between them, which can carry node temperatures past the
// boundary temperatures where the temperature changes fast along a surface
// of insulation: a cylinder through the insulation does so on a grid of 2 cm,
// and keeps within them once the cells along the surfaces around its ends are
// no wider than √(λ·d/h) (λ of the insulation, d the depth of the cells, h of
// the surface); a cylinder that only touches the cold surface keeps within
// them on a grid of 1 cm. Within them, heat enters only from the warm side
// and leaves only to the cold one, and as much leaves as enters.
// A cylinder that reaches out into the cold air across one wide cell of it
// makes the fit put two nodes on one point, which must not stop the solve.
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/tests/ParvenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace parven;
using namespace parven::testing;

// Widths of `w` from lo to hi (the last one shorter when w does not fit).
void AddWidths(std::vector<double>& widths, double lo, double hi, double w)
{
    for (double x = lo; x < hi - 1e-9; x += w)
        widths.push_back(std::min(w, hi - x));
}

// A slab of insulation from x = 0 to `thickness`, y 0..width, z 0..height, in
// cm; air at 0 °C (h = 25) in the 5 cm before it and at 20 °C (h = 7.7) in
// the 5 cm after it, one cell each; the cylinder block's form and points.
struct Slab {
    double thickness, width, height;
    std::string cylinder;
    std::vector<double> x, y, z; // the cell widths inside the slab
};

std::string ModelText(const Slab& s)
{
    std::ostringstream out;
    out << "titl=Cylinder in insulation\nscal=0.01\nreso=0.01\n"
           "colr=1\ncnam=Concrete\nlamb=2\ncsiz=1\n"
           "colr=3\ncnam=Insulation\nlamb=0.035\ncsiz=1\n"
           "colr=10\nctyp=1\ncnam=Inside\ntemp=20\nhglo=7.7\ncsiz=1\n"
           "colr=11\nctyp=1\ncnam=Outside\ntemp=0\nhglo=25\ncsiz=1\n"
           "nblk=4\n";
    out << "blok=0\nbclr=11\nbsol=0\nbtyp=0\nbshp=0\nbpnt=0 -5 0 0\nbpnt=7 0 " << s.width << " " << s.height
        << "\n";
    out << "blok=1\nbclr=3\nbsol=0\nbtyp=0\nbshp=0\nbpnt=0 0 0 0\nbpnt=7 " << s.thickness << " " << s.width
        << " " << s.height << "\n";
    out << "blok=2\nbclr=1\nbsol=0\nbshp=1\n" << s.cylinder;
    out << "blok=3\nbclr=10\nbsol=0\nbtyp=0\nbshp=0\nbpnt=0 " << s.thickness << " 0 0\nbpnt=7 "
        << s.thickness + 5 << " " << s.width << " " << s.height << "\n";
    out << "x0gr=-5\ny0gr=0\nz0gr=0\n";
    std::vector<double> x{5};
    x.insert(x.end(), s.x.begin(), s.x.end());
    x.push_back(5);
    for (const auto& [axis, widths] : {std::pair{'x', x}, {'y', s.y}, {'z', s.z}}) {
        out << "n" << axis << "wi=" << widths.size() << "\n";
        for (double v : widths)
            out << axis << "wid=" << v << "\n";
    }
    return out.str();
}

std::vector<double> Widths(std::initializer_list<std::array<double, 3>> runs)
{
    std::vector<double> widths;
    for (const auto& r : runs)
        AddWidths(widths, r[0], r[1], r[2]);
    return widths;
}

class SurfaceRangeTest : public ParvenTest {
  protected:
    void Calculate(const Slab& slab)
    {
        OpenText(ModelText(slab), "cylinder.pvn");
        ASSERT_TRUE(host.messages.empty()) << host.messages[0];
        ASSERT_EQ(RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host),
                  CalcResult::Done);
        ASSERT_TRUE(host.messages.empty()) << host.messages[0];
        const std::vector<double>& t = engine.run.nodeTemperatures;
        ASSERT_FALSE(t.empty());
        lowest = *std::min_element(t.begin(), t.end());
        highest = *std::max_element(t.begin(), t.end());
    }
    const ColourRecord& Warm() const { return engine.model.colours[10]; }
    const ColourRecord& Cold() const { return engine.model.colours[11]; }
    // Every node within 0..20 °C; heat enters at the warm side only and
    // leaves at the cold side only (up to rounding), as much as enters.
    void ExpectWithinAndBalanced() const
    {
        EXPECT_GE(lowest, 0.0);
        EXPECT_LE(highest, 20.0);
        EXPECT_GT(Warm().flowIn, 0.0f);
        EXPECT_LE(Warm().flowOut, 1e-6f * Warm().flowIn);
        EXPECT_LE(Cold().flowIn, 1e-6f * Warm().flowIn);
        EXPECT_NEAR(Cold().flowOut, Warm().flowIn, 0.005 * Warm().flowIn);
    }
    double lowest = 0, highest = 0;
};

TEST_F(SurfaceRangeTest, ACylinderTouchingTheColdSurfaceOnACentimetreGridKeepsWithinTheBoundaryTemperatures)
{
    Calculate({40, 40, 10, "btyp=0\nbpnt=0 0 10 0\nbpnt=7 20 30 10\n", Widths({{0, 40, 1}}),
               Widths({{0, 40, 1}}), Widths({{0, 10, 1}})});
    ExpectWithinAndBalanced();
}

// A cylinder of 10 cm through 20 cm of insulation, its axis along x, its
// colour mesh 1 cm, the cells 2 cm deep. √(0.035 · 0.02 / 25) m is 5.3 mm:
// cells 5 mm wide from 2 cm before to 2 cm past its rim keep within, cells
// 2 cm wide go below 0 °C and heat enters at the cold side.
TEST_F(SurfaceRangeTest, ACylinderThroughTheInsulationKeepsWithinOnCellsAsNarrowAsTheSurfaceAsks)
{
    const std::string through = "btyp=1\nbpnt=0 0 10 0\nbpnt=1 0 20 0\nbpnt=2 0 10 10\nbpnt=3 20 10 0\n";
    Calculate({20, 30, 10, through, Widths({{0, 20, 2}}), Widths({{0, 30, 2}}), Widths({{0, 10, 2}})});
    EXPECT_LT(lowest, 0.0);
    EXPECT_GT(Cold().flowIn, 0.0f);

    Calculate({20, 30, 10, through, Widths({{0, 20, 2}}), Widths({{0, 8, 2}, {8, 22, 0.5}, {22, 30, 2}}),
               Widths({{0, 10, 0.5}})});
    ExpectWithinAndBalanced();
}

// The cylinder reaches 3 cm into the 5 cm cell of cold air, which the fill
// gives to the concrete in some places and to the air in others; the fit then
// puts two nodes of a column on one point of the cylinder's end.
TEST_F(SurfaceRangeTest, ACylinderOutIntoAWideCellOfAirStillConverges)
{
    Calculate({40, 40, 10, "btyp=0\nbpnt=0 -3 12 0\nbpnt=7 13 28 10\n", Widths({{0, 40, 2}}),
               Widths({{0, 40, 2}}), Widths({{0, 10, 2}})});
    EXPECT_EQ(engine.run.convergence, Convergence::Met);
    // As much leaves as enters, net of the little that the surface couplings
    // turn the wrong way on this coarse grid, and no node lies more than a
    // few hundredths of a kelvin outside 0..20 °C.
    EXPECT_NEAR(Cold().flowOut - Cold().flowIn, Warm().flowIn - Warm().flowOut, 0.005 * Warm().flowIn);
    EXPECT_GT(lowest, -0.1);
    EXPECT_LT(highest, 20.1);
}

} // namespace
