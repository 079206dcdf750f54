// Variants of the example wall (wall.pvn, in cm: the outside air colour 11
// at 0 °C with h 25 from x -5 to 0, brick 2 to 10, insulation 3 to 22,
// concrete 1 to 37, plaster 4 to 38.5, the inside air colour 10 at 20 °C with
// h 7.7 to 43.5) for the rule that a steady model's temperatures must be
// determined: the models Calc System and the driver refuse, naming a colour
// of the part that nothing of known temperature reaches, and those they
// calculate, with the temperature of every node between two x (cm) where no
// heat flows (every node of a part at the one temperature that reaches it)
// or between the two that reach a part heat flows through; among them faces
// of a material of lambda 0 that a surface alone reaches, each at the
// temperature of its surroundings. Header-only; used by the engine's and the
// driver's tests.
#pragma once
#include "common/testing/DeterminedModels.h"

#include <string>
#include <vector>

namespace parven::testing {

// Temperatures of the nodes between two x (cm).
using DeterminedWall = common::testing::DeterminedModel;

inline std::vector<DeterminedWall> DeterminedWalls()
{
    using namespace common::testing;
    const std::string wall = ExampleText("wall.pvn");
    const std::string outsideAdiabatic = WithoutCoefficients(wall, {"25"});
    const std::string insideAdiabatic = WithoutCoefficients(wall, {"7.7"});
    const std::string adiabatic = WithoutCoefficients(wall, {"7.7", "25"});
    const auto colour = [](const std::string& text, const std::string& name, const std::string& lines) {
        return AfterLine(text, "cnam=" + name, lines);
    };
    const auto noInsulation = [&](const std::string& text) { return Replaced(text, "lamb=0.035\n", "lamb=0\n"); };
    // The insulation made a cavity of free air without convection.
    const auto cavity = [](const std::string& text) {
        return Replaced(text, "cnam=Insulation\nlamb=0.035\n", "ctyp=2\ncnam=Cavity\nhcon=0\n");
    };
    const std::vector<PlaceTemperature> all20 = {{0, 38.5, 20}};
    // The plaster (lambda 0.5) or the brick (lambda 0.9) of lambda 0, its
    // faces radiating.
    const auto noPlaster = [](const std::string& text) {
        return Replaced(text, "lamb=0.5\n", "lamb=0\nepsi=0.9\n");
    };
    const auto noBrick = [](const std::string& text) {
        return Replaced(text, "lamb=0.9\n", "lamb=0\nepsi=0.9\n");
    };
    // The inside air made cavity air of known temperature, with the same
    // coefficient.
    const auto knownAir = [](const std::string& text) {
        return Replaced(text, "ctyp=1\ncnam=Inside\ntemp=20\nhglo=7.7\n",
                        "ctyp=4\ncnam=Inside\ntair=20\nhcon=7.7\n");
    };
    // A block of colour 5, of lambda 0, in the plaster's half below y 50.
    const auto plasterBlock = [](const std::string& text) {
        return Replaced(Replaced(text, "nblk=6\n", "colr=5\ncnam=Gap\nlamb=0\nnblk=7\n"), "vwpt=",
                        "blok=6\nbclr=5\nbsol=0\nbtyp=0\nbshp=0\nbpnt=0 37 0 0\nbpnt=7 38.5 50 100\nvwpt=");
    };
    // The insulation made a cavity of free air with convection.
    const auto airCavity = [](const std::string& text) {
        return Replaced(text, "cnam=Insulation\nlamb=0.035\n", "ctyp=2\ncnam=Cavity\nhcon=2.5\n");
    };
    return {
        {"every surface coefficient 0", adiabatic, 2},
        {"a flux on a surface of coefficient 0", colour(adiabatic, "Inside", "flux=10\n"), 2},
        {"a part that a layer of lambda 0 cuts off", noInsulation(insideAdiabatic), 1},
        {"a border-face BC of two colours that do not meet", adiabatic + BorderFaceBcLines(10, 11), 2},
        {"materials of lambda 0",
         Replaced(Replaced(Replaced(Replaced(wall, "lamb=2\n", "lamb=0\n"), "lamb=0.9\n", "lamb=0\n"),
                           "lamb=0.035\n", "lamb=0\n"),
                  "lamb=0.5\n", "lamb=0\n"),
         2},
        {"a surface rule with a coefficient of 0, not applied", colour(adiabatic, "Inside", "rule=1\n"), 2},
        {"a cavity whose faces neither radiate nor convect", colour(cavity(outsideAdiabatic), "Brick", "epsi=0\n"), 2},
        {"one surface coefficient left", outsideAdiabatic, -1, all20},
        {"a material BC", adiabatic + MaterialBcLines(1), -1, {{0, 38.5, 15}}},
        {"a border-face BC", adiabatic + BorderFaceBcLines(2, 11), -1, {{0, 38.5, 15}}},
        {"solar cavity air beside a surface of known temperature",
         Replaced(Replaced(wall, "colr=10\nctyp=1\n", "colr=10\nctyp=6\n"), "temp=0\n", "temp=10\n"),
         -1,
         {{0, 38.5, 10}}},
        {"a radiating cavity", cavity(outsideAdiabatic), -1, all20},
        {"a layer of lambda 0", noInsulation(wall), -1, {{0, 10, 0}, {22, 38.5, 20}}},
        {"plaster of lambda 0 against the inside air", noPlaster(wall), -1, {{0, 37, 0}, {38.5, 38.5, 20}}},
        {"brick of lambda 0 against the outside air",
         Replaced(noBrick(wall), "temp=0\n", "temp=-10\n"),
         -1,
         {{0, 0, -10}, {10, 38.5, 20}}},
        {"a block of lambda 0 against the inside air", plasterBlock(wall), -1, {{0, 38.5, 0, 20}}},
        {"cavity air of known temperature against plaster of lambda 0 that does not radiate",
         knownAir(Replaced(noPlaster(wall), "epsi=0.9\n", "epsi=0\n")),
         -1,
         {{0, 37, 0}, {38.5, 38.5, 20}}},
        {"cavity air of known temperature against radiating plaster of lambda 0",
         knownAir(noPlaster(wall)),
         -1,
         {{0, 37, 0}, {38.5, 38.5, 20}}},
        {"a cavity of free air against brick of lambda 0",
         airCavity(noBrick(wall)),
         -1,
         {{0, 0, 0}, {10, 38.5, 20}}},
    };
}

} // namespace parven::testing
