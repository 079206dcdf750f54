// Variants of the example wall (wall.nvk: eleven cells along x, the interior
// colour 10 at 20 °C with h 7.7 in the first, plaster 4, brick 2 in cells
// 2..5, insulation 3 in cells 6 and 7, brick 2 in cells 8 and 9, the
// exterior colour 12 at 0 °C with h 25 in the last; both surfaces carry a
// surface rule, which the cycles apply only to a model with cavity rules)
// for the rule that a steady model's temperatures must be determined: the
// models Calc System and the driver refuse, naming a colour of the part that
// nothing of known temperature reaches, and those they calculate, with the
// temperatures of their grid points along x where no heat flows (every
// point of a part at the one temperature that reaches it); among them
// radiating faces of a material of lambda 0 that no surface term but their
// radiation reaches, each at the temperature of what it sees. Header-only;
// used by the engine's and the driver's tests.
#pragma once
#include "common/testing/DeterminedModels.h"

#include <string>
#include <vector>

namespace novelk::test {

// Temperatures at grid points along x.
using DeterminedWall = common::testing::DeterminedModel;

inline std::vector<DeterminedWall> DeterminedWalls()
{
    using namespace common::testing;
    const std::string wall = ExampleText("wall.nvk");
    const std::string outsideAdiabatic = WithoutCoefficients(wall, {"25"});
    const std::string adiabatic = WithoutCoefficients(wall, {"7.7", "25"});
    const auto colour = [](const std::string& text, const std::string& name, const std::string& lines) {
        return AfterLine(text, "name=" + name, lines);
    };
    // The insulation made a cavity of free air without convection.
    const auto cavity = [](const std::string& text) {
        return Replaced(Replaced(text, "colr=3\ntype=0\n", "colr=3\ntype=2\n"), "lamb=0.035\n", "hcon=0\n");
    };
    const auto all = [](double t) { return std::vector<PlaceTemperature>{{1, 10, t}}; };
    const std::string noInsulation = Replaced(wall, "lamb=0.035\n", "lamb=0\n");
    // The plaster of lambda 0, its face radiating to the interior made a sky
    // of 20 °C.
    const std::string plasterUnderSky =
        Replaced(Replaced(wall, "name=Plaster\nlamb=0.57\n", "name=Plaster\nlamb=0\nepsi=0.9\n"),
                 "type=1\nrule=1\nname=Interior\ntemp=20\nhglo=7.7\n",
                 "type=3\nname=Interior\ntair=20\nhcon=7.7\ntrad=20\n");
    // The insulation a cavity of free air with convection, the outer brick
    // colour 5, of lambda 0 and radiating.
    const std::string gapBehindCavity = Replaced(
        Replaced(wall, "colr=3\ntype=0\nname=Insulation\nlamb=0.035\n",
                 "colr=3\ntype=2\nname=Cavity\nhcon=2.5\ncolr=5\ntype=0\nname=Gap\nlamb=0\nepsi=0.9\n"),
        "blok=4 2 8 10 ", "blok=4 5 8 10 ");
    return {
        {"every surface coefficient 0, the surface rules not applied", adiabatic, 4},
        {"a flux on a surface of coefficient 0", colour(adiabatic, "Interior", "flux=10\n"), 4},
        {"a part that a layer of lambda 0 cuts off", Replaced(noInsulation, "hglo=25\n", "hglo=0\n"), 2},
        {"a node BC touching no conducting cell", adiabatic + NodeBcLines(0), 4},
        {"materials of lambda 0",
         Replaced(Replaced(Replaced(wall, "lamb=0.9\n", "lamb=0\n"), "lamb=0.035\n", "lamb=0\n"), "lamb=0.57\n",
                  "lamb=0\n"),
         4},
        {"a cavity whose faces neither radiate nor convect", colour(cavity(outsideAdiabatic), "Brick", "epsi=0\n"), 2},
        {"one surface coefficient left", outsideAdiabatic, -1, all(20)},
        {"a node BC on the material", adiabatic + NodeBcLines(5), -1, all(15)},
        {"a material BC", adiabatic + MaterialBcLines(2), -1, all(15)},
        {"a border-face BC", adiabatic + BorderFaceBcLines(2, 12), -1, all(15)},
        {"solar cavity air beside a surface of known temperature",
         Replaced(Replaced(wall, "colr=10\ntype=1\n", "colr=10\ntype=6\n"), "temp=0\n", "temp=10\n"), -1, all(10)},
        {"a radiating cavity", cavity(outsideAdiabatic), -1, {{1, 6, 20}, {8, 10, 20}}},
        {"a layer of lambda 0", noInsulation, -1, {{1, 6, 20}, {8, 10, 0}}},
        {"a sky against radiating plaster of lambda 0", plasterUnderSky, -1, {{1, 1, 20}, {2, 10, 0}}},
        {"a cavity of free air against a radiating layer of lambda 0", gapBehindCavity, -1,
         {{1, 6, 20}, {8, 8, 20}, {10, 10, 0}}},
    };
}

} // namespace novelk::test
