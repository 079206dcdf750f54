// Variants of the example wall (wall.glm: six cells of 0.05 m along x, the
// inside air colour 2 at 20 °C with h 7.7 in the first, the wall colour 1 of
// lambda 0.5 in the next four, the outside air colour 3 at 0 °C with h 25 in
// the last; steady) for the rule that a steady run's temperatures must be
// determined: the models Calc System and the driver refuse, naming a colour
// of the part that nothing of known temperature reaches, and those they
// calculate, with the temperatures of their grid points along x where no
// heat flows (every point of a part at the one temperature that reaches it)
// or between the two that reach a part heat flows through; among them faces
// of a material of lambda 0 that a surface alone reaches, each at the
// temperature of its surroundings. Header-only; used by the engine's and the
// driver's tests.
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
    const auto all = [](double t) { return std::vector<PlaceTemperature>{{1, 5, t}}; };
    // Colour 5 of lambda 0 (and emissivity 0.9) in the wall's cells lo..hi,
    // the wall colour in the rest of cells 1..5.
    const std::string gap = "colr=5\ntype=0\nname=Gap\nlamb=0\nepsi=0.9\n";
    const auto gapLayer = [&gap](const std::string& text, int lo, int hi) {
        const auto block = [](int n, int colour, int a, int b) {
            return "blok=" + std::to_string(n) + " " + std::to_string(colour) + " " + std::to_string(a) +
                   " " + std::to_string(b) + " 0 1 0 1\n";
        };
        std::string blocks = block(1, 5, lo, hi);
        int next = 3;
        if (lo > 1)
            blocks += block(next++, 1, 1, lo);
        if (hi < 5)
            blocks += block(next++, 1, hi, 5);
        return Replaced(Replaced(text, "blok=1 1 1 5 0 1 0 1\n", blocks), "nblk=3\n",
                        gap + "nblk=" + std::to_string(next) + "\n");
    };
    // The inside air made cavity air of known temperature, with the same
    // coefficient.
    const auto knownAir = [](const std::string& text) {
        return Replaced(text, "type=1\nname=Inside\ntemp=20\nhglo=7.7\n",
                        "type=4\nname=Inside\ntair=20\nhcon=7.7\n");
    };
    // Two cells along y; the wall colour in cells 1..4, insulation (colour 6)
    // in cell 5, and a block of colour 5 in cell 1 of the first row.
    const auto gapBlock = [&gap](std::string text) {
        text = Replaced(text, "nywi=1\nywid=1\n", "nywi=2\nywid=0.5\nywid=0.5\n");
        for (const std::string b : {"blok=0 2 0 1 ", "blok=2 3 5 6 "})
            text = Replaced(text, b + "0 1 0 1\n", b + "0 2 0 1\n");
        text = Replaced(text, "blok=1 1 1 5 0 1 0 1\n",
                        "blok=1 1 1 4 0 2 0 1\nblok=3 6 4 5 0 2 0 1\nblok=4 5 1 2 0 1 0 1\n");
        return Replaced(text, "nblk=3\n", gap + "colr=6\ntype=0\nname=Insulation\nlamb=0.035\nnblk=5\n");
    };
    // The wall's cells: wall, a cavity of free air (colour 7, its faces
    // radiating), colour 5, wall.
    const auto gapBehindCavity = [&gap](const std::string& text) {
        return Replaced(Replaced(Replaced(text, "blok=1 1 1 5 0 1 0 1\n",
                                          "blok=1 1 1 2 0 1 0 1\nblok=3 7 2 3 0 1 0 1\nblok=4 5 3 4 0 1 0 1\n"
                                          "blok=5 1 4 5 0 1 0 1\n"),
                                 "nblk=3\n", gap + "colr=7\ntype=2\nname=Cavity\nhcon=2.5\nnblk=6\n"),
                        "lamb=0.5\n", "lamb=0.5\nepsi=0.9\n");
    };
    return {
        {"every surface coefficient 0", adiabatic, 1},
        {"a flux on a surface of coefficient 0", inside(adiabatic, "flux=10\n"), 1},
        {"a part that a layer of lambda 0 cuts off", split(outsideAdiabatic), 6},
        {"a node BC touching no conducting cell", adiabatic + NodeBcLines(0), 1},
        {"a material of lambda 0", Replaced(wall, "lamb=0.5\n", "lamb=0\n"), 1},
        {"a cavity whose faces neither radiate nor convect", cavity(outsideAdiabatic, "epsi=0\n"), 1},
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
        {"a layer of lambda 0", split(wall), -1, {{1, 3, 20}, {4, 5, 0}}},
        {"a layer of lambda 0 against the inside air", gapLayer(wall, 1, 2), -1, {{1, 1, 20}, {2, 5, 0}}},
        {"a layer of lambda 0 against the outside air",
         Replaced(gapLayer(wall, 4, 5), "temp=0\n", "temp=-10\n"),
         -1,
         {{1, 4, 20}, {5, 5, -10}}},
        {"a block of lambda 0 against the inside air", gapBlock(wall), -1, {{1, 5, 0, 20}}},
        {"cavity air of known temperature against a layer of lambda 0 that does not radiate",
         knownAir(Replaced(gapLayer(wall, 1, 2), "epsi=0.9\n", "epsi=0\n")),
         -1,
         {{1, 1, 20}, {2, 5, 0}}},
        {"cavity air of known temperature against a radiating layer of lambda 0",
         knownAir(gapLayer(wall, 1, 2)),
         -1,
         {{1, 1, 20}, {2, 5, 0}}},
        {"a cavity of free air against a layer of lambda 0",
         gapBehindCavity(wall),
         -1,
         {{1, 3, 20}, {4, 5, 0}}},
    };
}

} // namespace gelmar::test
