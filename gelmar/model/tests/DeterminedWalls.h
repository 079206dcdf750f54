// Variants of the example wall (wall.glm: six cells of 0.05 m along x, the
// inside air colour 2 at 20 °C with h 7.7 in the first, the wall colour 1 of
// lambda 0.5 in the next four, the outside air colour 3 at 0 °C with h 25 in
// the last; steady) for the rule that the temperatures of a run's steady
// start must be determined (a run over hours, or after a start-up time,
// starts from one too): the models Calc System and the driver refuse, naming a colour
// of the part that nothing of known temperature reaches, and those they
// calculate, with the temperatures of their grid points along x where no
// heat flows (every point of a part at the one temperature that reaches it).
// Header-only; used by the engine's and the driver's tests.
#pragma once
#include "common/testing/DeterminedModels.h"

#include <string>
#include <vector>

namespace gelmar::test {

// Temperatures at grid points along x.
using DeterminedWall = common::testing::DeterminedModel;

inline std::vector<DeterminedWall> DeterminedWalls()
{
    using namespace common::testing;
    const std::string wall = ExampleText("wall.glm");
    const std::string adiabatic = WithoutCoefficients(wall, {"7.7", "25"});
    const std::string insideAdiabatic = WithoutCoefficients(wall, {"7.7"});
    const std::string outsideAdiabatic = WithoutCoefficients(wall, {"25"});
    const auto inside = [](const std::string& text, const std::string& lines) {
        return AfterLine(text, "name=Inside", lines);
    };
    // The wall's first two cells, then colour 5 of lambda 0, then colour 6
    // of lambda 0.5 in the fifth cell.
    const auto split = [](const std::string& text) {
        return Replaced(Replaced(text, "blok=1 1 1 5 0 1 0 1\n",
                                 "blok=1 1 1 3 0 1 0 1\nblok=3 5 3 4 0 1 0 1\nblok=4 6 4 5 0 1 0 1\n"),
                        "nblk=3\n", "colr=5\ntype=0\nname=Gap\nlamb=0\ncolr=6\ntype=0\nname=Outer\nlamb=0.5\nnblk=5\n");
    };
    // A cavity of free air (colour 7, no convection) in the third cell.
    const auto cavity = [](const std::string& text, const std::string& wallLines) {
        return Replaced(Replaced(Replaced(text, "blok=1 1 1 5 0 1 0 1\n",
                                          "blok=1 1 1 2 0 1 0 1\nblok=3 7 2 3 0 1 0 1\nblok=4 1 3 5 0 1 0 1\n"),
                                 "nblk=3\n", "colr=7\ntype=2\nname=Cavity\nhcon=0\nnblk=5\n"),
                        "lamb=0.5\n", "lamb=0.5\n" + wallLines);
    };
    // A run of two steps of an hour after its steady start, or a steady
    // result after a start-up of two hours.
    const auto hours = [](const std::string& text) {
        return Replaced(text, "calc=0\n", "calc=7200\nstep=3600\n");
    };
    const auto startUp = [](const std::string& text) {
        return Replaced(text, "calc=0\n", "calc=0\nstep=3600\nprec=7200\n");
    };
    const std::string power = "nnbc=1\nnbcd=0 3 0 0\nnbty=1\nnbpo=10\n";
    // A boundary colour made BC_NOSKY with the rule CEN_CON at 20 °C and no
    // coefficient or emissivity of its own (the rule's C2 given).
    const auto conRule = [](const std::string& text, const std::string& name, const std::string& c2) {
        return Replaced(text, "type=1\nname=" + name + "\ntemp=20\nhglo=7.7\n",
                        "type=4\nname=" + name + "\nrule=1\ntair=20\n" + c2 + "hcon=0\nepsi=0\n");
    };
    // The cavity's own rule CEN_Xy_I with the constants given.
    const auto cavityRule = [](const std::string& text, const std::string& constants) {
        return Replaced(text, "name=Cavity\nhcon=0\n", "name=Cavity\nhcon=0\nrule=1\n" + constants);
    };
    const auto all = [](double t) { return std::vector<PlaceTemperature>{{1, 5, t}}; };
    return {
        {"every surface coefficient 0", adiabatic, 1},
        {"a flux on a surface of coefficient 0", inside(adiabatic, "flux=10\n"), 1},
        {"a part that a layer of lambda 0 cuts off", split(outsideAdiabatic), 6},
        {"a node BC touching no conducting cell", adiabatic + NodeBcLines(0), 1},
        {"a material of lambda 0", Replaced(wall, "lamb=0.5\n", "lamb=0\n"), 1},
        {"a cavity whose faces neither radiate nor convect", cavity(outsideAdiabatic, "epsi=0\n"), 1},
        {"a power on a part nothing of known temperature reaches, over hours", hours(adiabatic + power), 1},
        {"a power on a part nothing of known temperature reaches, after a start-up",
         startUp(adiabatic + power), 1},
        {"a rule CEN_CON whose C2 is 0", conRule(outsideAdiabatic, "Inside", "con2=0\n"), 1},
        {"a cavity rule whose C1 and C2 are 0",
         cavityRule(cavity(outsideAdiabatic, "epsi=0\n"), "con1=0\ncon2=0\n"), 1},
        {"a surface rule with a coefficient of 0", inside(adiabatic, "rule=1\n"), -1, all(20)},
        {"one surface coefficient left", outsideAdiabatic, -1, all(20)},
        {"the other surface coefficient left", insideAdiabatic, -1, all(0)},
        {"a node BC on the material", adiabatic + NodeBcLines(3), -1, all(15)},
        {"a material BC", adiabatic + MaterialBcLines(1), -1, all(15)},
        {"a border-face BC", adiabatic + BorderFaceBcLines(1, 3), -1, all(15)},
        {"solar cavity air beside a surface of known temperature",
         Replaced(Replaced(wall, "type=1\nname=Inside", "type=6\nname=Inside"), "temp=0\nhglo=25", "temp=10\nhglo=25"),
         -1,
         all(10)},
        {"a radiating cavity", cavity(outsideAdiabatic, ""), -1, all(20)},
        {"a run over hours every part of which reaches a known temperature", hours(insideAdiabatic), -1,
         all(0)},
        {"a rule CEN_CON that computes a coefficient", conRule(outsideAdiabatic, "Inside", ""), -1, all(20)},
        {"a cavity rule that computes a coefficient", cavityRule(cavity(outsideAdiabatic, "epsi=0\n"), ""),
         -1, all(20)},
        {"a layer of lambda 0", split(wall), -1, {{1, 3, 20}, {4, 5, 0}}},
    };
}

} // namespace gelmar::test
