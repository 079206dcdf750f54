// Variants of the example wall (wall.glm: six cells of 0.05 m along x, the
// inside air colour 2 at 20 °C with h 7.7 in the first, the wall colour 1 of
// lambda 0.5 in the next four, the outside air colour 3 at 0 °C with h 25 in
// the last; steady) for the rule that every system a run solves has one
// answer (its steady start, and every step after it): the models Calc
// System, the batch and the driver refuse, naming a colour of the part that
// nothing of known temperature reaches, or into which heat is put that
// nothing leads out (a coefficient, a conductivity that a function makes 0
// included, and the air of a ventilated cavity), and those they calculate,
// with the temperatures of their grid points along x where no heat flows
// (every point of a part at the one temperature that reaches it) or between
// the two that reach a part heat flows through; among them faces of a
// material of lambda 0 that a surface alone reaches, each at the temperature
// of its surroundings, a single cell of it between the inside and the
// outside air too. Header-only; used by the engine's, the windows' and the
// driver's tests.
#pragma once
#include "common/testing/DeterminedModels.h"

#include <string>
#include <vector>

namespace gelmar::test {

// Temperatures at grid points along x.
using DeterminedWall = common::testing::DeterminedModel;

// The example wall's text with cells of 0.05 m along x of the colours given
// in order (a run of one colour one block), the lines of further colours
// before the blocks.
inline std::string WallOfCells(const std::string& wall, const std::vector<int>& cells, const std::string& colours)
{
    using common::testing::Replaced;
    std::string widths = "nxwi=" + std::to_string(cells.size()) + "\n";
    for (std::size_t i = 0; i < cells.size(); ++i)
        widths += "xwid=0.05\n";
    std::string blocks;
    int count = 0;
    for (std::size_t a = 0; a < cells.size();) {
        std::size_t b = a;
        while (b < cells.size() && cells[b] == cells[a])
            ++b;
        blocks += "blok=" + std::to_string(count++) + " " + std::to_string(cells[a]) + " " + std::to_string(a) + " " +
                  std::to_string(b) + " 0 1 0 1\n";
        a = b;
    }
    std::string sixCells = "nxwi=6\n";
    for (int i = 0; i < 6; ++i)
        sixCells += "xwid=0.05\n";
    return Replaced(Replaced(wall, sixCells, widths),
                    "nblk=3\nblok=0 2 0 1 0 1 0 1\nblok=1 1 1 5 0 1 0 1\nblok=2 3 5 6 0 1 0 1\n",
                    colours + "nblk=" + std::to_string(count) + "\n" + blocks);
}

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
    // A function of one value (shape 1) under the name given, and the value
    // line of a colour followed by the function's name for it.
    const auto constant = [](const std::string& name, const std::string& value) {
        return "funt=1 1\nfunr=" + name + "\nfunp=" + value + " 0 0 0 0 0\n";
    };
    const auto drivenBy = [](std::string text, const std::string& line, const std::string& key,
                             const std::string& name) {
        return Replaced(text, line + "\n", line + "\n" + key + "=" + name + "\n");
    };
    // The wall's material a single cell (cell 2) between the inside air in
    // cells 0 and 1 and the outside air in cells 3 to 5, with the material's
    // value lines given instead of its conductivity.
    const auto oneCell = [](const std::string& text, const std::string& lambdaLines) {
        return Replaced(Replaced(text, "blok=0 2 0 1 0 1 0 1\nblok=1 1 1 5 0 1 0 1\nblok=2 3 5 6 0 1 0 1\n",
                                 "blok=0 2 0 2 0 1 0 1\nblok=1 1 2 3 0 1 0 1\nblok=2 3 3 6 0 1 0 1\n"),
                        "lamb=0.5\n", lambdaLines);
    };
    // The inside air with a coefficient of 0 and a flux of 50 W/m2.
    const auto flux50 = [](const std::string& text) {
        return Replaced(text, "name=Inside\ntemp=20\nhglo=7.7\n", "name=Inside\ntemp=20\nhglo=0\nflux=50\n");
    };
    // Along x: the inside air, the wall in two cells, then layers of colour
    // 5 of lambda 0 around two cavities of air (colours 7 and 8, BC_FRE_S,
    // h 2.5), 10 W into the first one's air, air flowing from each cavity
    // into the other; the outside air last.
    const std::string cavityA = "colr=7\ntype=6\nname=Cavity A\ntemp=10\nhglo=2.5\nqcon=10\nro  =1.2\nc   =1000\n";
    const auto ventilatedLoop = [&cavityA](const std::string& text) {
        return WallOfCells(text, {2, 1, 1, 5, 7, 5, 8, 5, 3},
                           "colr=5\ntype=0\nname=Gap\nlamb=0\n" + cavityA +
                               "colr=8\ntype=6\nname=Cavity B\ntemp=10\nhglo=2.5\nro  =1.2\nc   =1000\n") +
               "vent=7 8\nveco=0.01\nvent=8 7\nveco=0.01\n";
    };
    // The same with the one cavity, and a flow of 0 into it from the
    // outside air.
    const auto ventilatedByNothing = [&cavityA](const std::string& text) {
        return WallOfCells(text, {2, 1, 1, 5, 7, 5, 3}, "colr=5\ntype=0\nname=Gap\nlamb=0\n" + cavityA) +
               "vent=3 7\nveco=0\n";
    };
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
        {"a flux on a surface of coefficient 0", inside(adiabatic, "flux=10\n"), 1, {}, true},
        {"a part that a layer of lambda 0 cuts off", split(outsideAdiabatic), 6},
        {"a node BC touching no conducting cell", adiabatic + NodeBcLines(0), 1},
        {"a cavity whose faces neither radiate nor convect", cavity(outsideAdiabatic, "epsi=0\n"), 1},
        {"a power on a part nothing of known temperature reaches, over hours", hours(adiabatic + power), 1, {},
         true},
        {"a power on a part nothing of known temperature reaches, after a start-up",
         startUp(adiabatic + power), 1, {}, true},
        {"a flux through a surface of coefficient 0 onto a layer of lambda 0", flux50(gapLayer(wall, 1, 2)), 5, {},
         true},
        {"a power at points that touch only cells of lambda 0",
         gapLayer(wall, 1, 3) + "nnbc=1\nnbcd=0 2 0 0\nnbty=1\nnbpo=10\n", 5, {}, true},
        {"a power density in a colour of lambda 0",
         gapLayer(wall, 1, 3) + "nmat=1\nmati=0\nmatc=5\nmaty=1\nmatp=1000\n", 5, {}, true},
        {"both surface coefficients given by a function that is 0",
         drivenBy(drivenBy(wall, "hglo=7.7", "hgfu", "H01"), "hglo=25", "hgfu", "H01") + constant("H01", "0"), 1},
        {"a conductivity given by a function that is 0 cutting a part off",
         Replaced(split(outsideAdiabatic), "name=Gap\nlamb=0\n", "name=Gap\nlamb=0.5\nlafu=L01\n") +
             constant("L01", "0"),
         6},
        {"surface coefficients that a step function raises from 0 only after the steady start",
         Replaced(drivenBy(drivenBy(wall, "hglo=7.7", "hgfu", "H02"), "hglo=25", "hgfu", "H02"), "calc=0\n",
                  "calc=7200\nstep=3600\n") +
             "funt=1 2\nfunr=H02\nfunp=0 25 61 0 0 0\n",
         1},
        {"heat into the air of ventilated cavities that reach only walls of lambda 0", ventilatedLoop(wall), 5,
         {}, true},
        {"heat into the air of a cavity that reaches only walls of lambda 0, ventilated by a flow of 0",
         ventilatedByNothing(wall), 5, {}, true},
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
        {"a single cell of lambda 0 between the inside and the outside air", oneCell(wall, "lamb=0\n"), -1,
         {{2, 2, 20}, {3, 3, 0}}},
        {"a single cell whose conductivity a function makes 0 between the inside and the outside air",
         oneCell(wall, "lamb=0\nlafu=L01\n") + constant("L01", "0"), -1, {{2, 2, 20}, {3, 3, 0}}},
        {"a wall held only by a surface of coefficient 1e-6", Replaced(outsideAdiabatic, "hglo=7.7\n", "hglo=1e-6\n"),
         -1, all(20)},
    };
}

} // namespace gelmar::test
