// Variants of the example wall (wall.pvn, in cm: the outside air colour 11
// at 0 °C with h 25 from x -5 to 0, brick 2 to 10, insulation 3 to 22,
// concrete 1 to 37, plaster 4 to 38.5, the inside air colour 10 at 20 °C with
// h 7.7 to 43.5) for the rule that a steady model's temperatures must be
// determined: the models Calc System and the driver refuse, naming a colour
// of the part that nothing of known temperature reaches (or where heat is
// put that has no way out: into such a part, or where the grid has no node
// to take it), and those they calculate, with the temperature of every node between two x (cm) where no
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

// The temperatures of the example's outside surface (x 0) and inside
// surface (x 38.5), from the series resistances of its layers as the file
// stores them (single precision).
inline std::vector<common::testing::PlaceTemperature> ExampleSurfaces()
{
    const double scal = 0.01f, hi = 7.7f, he = 25.0f;
    const double r =
        1 / he + 10 * scal / 0.9f + 12 * scal / 0.035f + 15 * scal / 2.0f + 1.5 * scal / 0.5f + 1 / hi;
    const double q = 20 / r;
    return {{0, 0, q / he}, {38.5, 38.5, 20 - q / hi}};
}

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
    // The cavities' rules recalculated in the cycles.
    const auto recalculated = [](const std::string& text) {
        return Replaced(text, "reso=0.01\n", "reso=0.01\nccen=1\n");
    };
    // The inside made BC_NOSKY at 20 °C with the rule CEN_CON and no
    // coefficient or emissivity of its own (the rule's C2 given).
    const auto conRule = [](const std::string& text, const std::string& c2) {
        return Replaced(text, "ctyp=1\ncnam=Inside\ntemp=20\n",
                        "ctyp=4\ncnam=Inside\nrule=1\ntair=20\n" + c2 + "hcon=0\nepsi=0\n");
    };
    // The cavity's own rule CEN_Xy_I with the constants given, its faces
    // radiating nothing.
    const auto cavityRule = [&](const std::string& text, const std::string& constants) {
        return colour(colour(cavity(text), "Brick", "epsi=0\n"), "Cavity", "rule=1\n" + constants);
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
    // Boxes (colour, lowest corner, highest corner, in cm) after the
    // example's six blocks, with the colour lines given before them.
    struct Box {
        int colour;
        const char *low, *high;
    };
    const auto boxes = [](const std::string& text, const std::string& colours, const std::vector<Box>& added) {
        std::string lines;
        int block = 6;
        for (const Box& b : added)
            lines += "blok=" + std::to_string(block++) + "\nbclr=" + std::to_string(b.colour) +
                     "\nbsol=0\nbtyp=0\nbshp=0\nbpnt=0 " + b.low + "\nbpnt=7 " + b.high + "\n";
        return Replaced(Replaced(text, "nblk=6\n", colours + "nblk=" + std::to_string(block) + "\n"), "vwpt=",
                        lines + "vwpt=");
    };
    // A block of colour 5, of lambda 0, in the concrete, in eight boxes:
    // the grid point at its middle touches none but its own cells.
    const std::vector<Box> gap = {{5, "25 25 25", "30 50 50"}, {5, "25 25 50", "30 50 75"},
                                  {5, "25 50 25", "30 75 50"}, {5, "25 50 50", "30 75 75"},
                                  {5, "30 25 25", "35 50 50"}, {5, "30 25 50", "35 50 75"},
                                  {5, "30 50 25", "35 75 50"}, {5, "30 50 50", "35 75 75"}};
    // A heater (colour 12, BC_SIMPL of coefficient 0 with a flux) of four
    // boxes on the inside face of a block of colour 5, of lambda 0, in the
    // plaster's half below y 50: the point at the heater's middle touches
    // only the block and the heater.
    const std::vector<Box> heater = {{5, "37 0 0", "38.5 50 100"},     {12, "38.5 10 10", "40 25 25"},
                                     {12, "38.5 10 25", "40 25 40"},   {12, "38.5 25 10", "40 40 25"},
                                     {12, "38.5 25 25", "40 40 40"}};
    const std::string lambda0 = "colr=5\ncnam=Gap\nlamb=0\n";
    // The inside air in two colours, 10 below y 50 and 12 above, with a
    // border-face BC of 100 W/m2 on the face between them.
    const std::string splitAir =
        Replaced(Replaced(Replaced(wall, "bpnt=0 38.5 0 0\nbpnt=7 43.5 100 100\n",
                                   "bpnt=0 38.5 0 0\nbpnt=7 43.5 50 100\nblok=6\nbclr=12\nbsol=0\nbtyp=0\n"
                                   "bshp=0\nbpnt=0 38.5 50 0\nbpnt=7 43.5 100 100\n"),
                          "nblk=6\n", "colr=12\nctyp=1\ncnam=Inside above\ntemp=20\nhglo=7.7\nnblk=7\n"),
                 "vwpt=", "nbor=1\nbori=0\nbor1=10\nbor2=12\nbory=1\nborq=100\nvwpt=");
    const auto power = [](int colour, const char* density) {
        return "nmat=1\nmati=0\nmatc=" + std::to_string(colour) + "\nmaty=1\nmatp=" + density + "\n";
    };
    // The plaster alone, of lambda 0, between the outside air (x -5 to 0)
    // and the inside air (x 1.5 to 6.5).
    const std::string plasterAlone =
        Replaced(wall.substr(0, wall.find("nblk=6\n")), "lamb=0.5\n", "lamb=0\n") +
        "nblk=3\nblok=0\nbclr=11\nbsol=0\nbtyp=0\nbshp=0\nbpnt=0 -5 0 0\nbpnt=7 0 100 100\n"
        "blok=1\nbclr=4\nbsol=0\nbtyp=0\nbshp=0\nbpnt=0 0 0 0\nbpnt=7 1.5 100 100\n"
        "blok=2\nbclr=10\nbsol=0\nbtyp=0\nbshp=0\nbpnt=0 1.5 0 0\nbpnt=7 6.5 100 100\nvwpt=30 30\n";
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
        {"a cavity whose faces neither radiate nor convect", colour(cavity(outsideAdiabatic), "Brick", "epsi=0\n"), 2},
        {"a rule CEN_CON whose C2 is 0", recalculated(conRule(outsideAdiabatic, "con2=0\n")), 2},
        {"a cavity rule whose C1 and C2 are 0",
         recalculated(cavityRule(outsideAdiabatic, "con1=0\ncon2=0\n")), 2},
        // Heat put where nothing of known temperature takes it: on the
        // nodes of a face of lambda 0 that a surface of coefficient 0
        // alone reaches, on nodes that no term reaches, into the air of a
        // cavity that neither convects nor radiates, or where the grid has
        // no node to take it.
        {"a flux on a surface of coefficient 0 on plaster of lambda 0",
         Replaced(Replaced(wall, "lamb=0.5\n", "lamb=0\n"), "hglo=7.7\n", "hglo=0\nflux=50\n"), 4, {}, true},
        {"a heater on a block of lambda 0",
         boxes(wall, lambda0 + "colr=12\nctyp=1\ncnam=Heater\nhglo=0\nflux=50\n", heater), 5, {}, true},
        {"a power density in a block of lambda 0", boxes(wall, lambda0, gap) + power(5, "1000"), 5, {}, true},
        {"heat in the air of a cavity that does not convect",
         colour(cavity(outsideAdiabatic), "Cavity", "qcon=10\n"), 3, {}, true},
        {"a border-face flux between two air colours", splitAir, 10, {}, true},
        {"a power density in the inside air", wall + power(10, "100"), 10, {}, true},
        // The first calculated: the example itself but for surface rules
        // that give its coefficients over hglo 0 in the file, which the
        // driver's tests compare with the example's own solution.
        {"surface rules of coefficient 0 in the file",
         colour(colour(adiabatic, "Inside", "rule=1\n"), "Outside", "rule=3\n"), -1, ExampleSurfaces()},
        {"a surface rule of coefficient 0 in the file, the other surface adiabatic",
         colour(adiabatic, "Inside", "rule=1\n"), -1, all20},
        {"one surface coefficient left", outsideAdiabatic, -1, all20},
        {"a material BC", adiabatic + MaterialBcLines(1), -1, {{0, 38.5, 15}}},
        {"a border-face BC", adiabatic + BorderFaceBcLines(2, 11), -1, {{0, 38.5, 15}}},
        {"solar cavity air beside a surface of known temperature",
         Replaced(Replaced(wall, "colr=10\nctyp=1\n", "colr=10\nctyp=6\n"), "temp=0\n", "temp=10\n"),
         -1,
         {{0, 38.5, 10}}},
        {"a radiating cavity", cavity(outsideAdiabatic), -1, all20},
        // The faces' radiosities couple only to each other and stand for no
        // temperature of the model; the air convects.
        {"a cavity of free air whose faces emit nothing", colour(airCavity(outsideAdiabatic), "Brick", "epsi=0\n"),
         -1, all20},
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
        {"a rule CEN_CON that computes a coefficient", recalculated(conRule(outsideAdiabatic, "")), -1,
         all20},
        {"a cavity rule that computes a coefficient", recalculated(cavityRule(outsideAdiabatic, "")), -1,
         all20},
        // Radiation that holds the brick only once there are temperatures:
        // the first cycle's hrbl of 0 is a start value.
        {"non-linear radiation whose first cycle has an hrbl of 0",
         Replaced(cavity(outsideAdiabatic), "reso=0.01\n", "reso=0.01\nlinr=0\nhrbl=0\n"), -1, all20},
        {"a wall held only by a surface coefficient of 1e-6",
         Replaced(outsideAdiabatic, "hglo=7.7\n", "hglo=1e-6\n"), -1, all20},
        // Each face of the plaster takes the temperature of its surface.
        {"a layer of lambda 0 alone between the surfaces", plasterAlone, -1, {{0, 0, 0}, {1.5, 1.5, 20}}},
    };
}

} // namespace parven::testing
