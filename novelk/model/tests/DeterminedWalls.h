// Variants of the example wall (wall.nvk: eleven cells along x, the interior
// colour 10 at 20 °C with h 7.7 in the first, plaster 4, brick 2 in cells
// 2..5, insulation 3 in cells 6 and 7, brick 2 in cells 8 and 9, the
// exterior colour 12 at 0 °C with h 25 in the last; both surfaces carry a
// surface rule, which every run applies; most variants take them off) for
// the rule that a steady model's temperatures must be determined: the
// models Calc System and the driver refuse, naming a colour of the part that
// nothing of known temperature reaches, and those they calculate, with the
// temperatures of their grid points along x where no heat flows (every
// point of a part at the one temperature that reaches it). Header-only;
// used by the engine's and the driver's tests.
#pragma once
#include "common/kernels/ColourTypes.h"
#include "common/testing/DeterminedModels.h"

#include <string>
#include <vector>

namespace novelk::test {

// Temperatures at grid points along x.
using DeterminedWall = common::testing::DeterminedModel;

// The temperatures of the example's inside surface (point 1) and outside
// surface (point 10), from the series resistances of its layers as the file
// stores them (single precision).
inline std::vector<common::testing::PlaceTemperature> ExampleSurfaces()
{
    const double grun = 0.001f, hi = 7.7f, he = 25.0f;
    const double r =
        1 / hi + 15 * grun / 0.57f + 190 * grun / 0.9f + 100 * grun / 0.035f + 100 * grun / 0.9f + 1 / he;
    const double q = 20 / r;
    return {{1, 1, 20 - q / hi}, {10, 10, q / he}};
}

inline std::vector<DeterminedWall> DeterminedWalls()
{
    using namespace common::testing;
    const std::string ruled = ExampleText("wall.nvk");
    // The wall without its surface rules (the start-up model's too): each
    // surface takes its own hglo.
    const std::string wall = Replaced(Replaced(ruled, "rule=1\n", "rule=0\n"), "rule=3\n", "rule=0\n");
    const std::string outsideAdiabatic = WithoutCoefficients(wall, {"25"});
    const std::string adiabatic = WithoutCoefficients(wall, {"7.7", "25"});
    const auto colour = [](const std::string& text, const std::string& name, const std::string& lines) {
        return AfterLine(text, "name=" + name, lines);
    };
    // The insulation made a cavity of free air without convection.
    const auto cavity = [](const std::string& text) {
        return Replaced(Replaced(text, "colr=3\ntype=0\n", "colr=3\ntype=2\n"), "lamb=0.035\n", "hcon=0\n");
    };
    // The cavities' rules recalculated in the cycles.
    const auto recalculated = [](const std::string& text) {
        return Replaced(text, "grun=0.001\n", "grun=0.001\nccen=1\n");
    };
    // The interior made of the type given at 20 °C (h 7.7, no emissivity of
    // its own), the rule given.
    const auto interior = [](const std::string& text, int type, const std::string& lines) {
        return Replaced(text, "colr=10\ntype=1\nrule=0\nname=Interior\ntemp=20\nhglo=7.7\n",
                        "colr=10\ntype=" + std::to_string(type) +
                            "\nrule=0\nname=Interior\ntemp=20\nhglo=7.7\ntair=20\n" + lines + "epsi=0\n");
    };
    // The plaster of lambda 0, the exterior at 10 °C.
    const auto noPlaster = [](const std::string& text) {
        return Replaced(Replaced(text, "lamb=0.57\n", "lamb=0\n"), "temp=0\n", "temp=10\n");
    };
    const auto all = [](double t) { return std::vector<PlaceTemperature>{{1, 10, t}}; };
    // Nothing reaches the plaster's inside face: it stays at 0 °C.
    const std::vector<PlaceTemperature> plasterCut = {{1, 1, 0}, {2, 10, 10}};
    const std::string noInsulation = Replaced(wall, "lamb=0.035\n", "lamb=0\n");
    // The interior made free cavity air of h 7.7 whose colour puts heat into it.
    const auto heatedAir = [&](const std::string& text) {
        return interior(text, kernels::kBcFree, "hcon=7.7\nqcon=10\n");
    };
    // A node BC of a power (W) at grid point (i, 0, 0); a material BC of a
    // power density (W/m3) on a colour.
    const auto nodePower = [](int i, const std::string& power) {
        return "nnbc=1\nnbcd=0 " + std::to_string(i) + " 0 0\nnbty=1\nnbpo=" + power + "\n";
    };
    const auto materialPower = [](int c, const std::string& density) {
        return "nmat=1\nmati=0\nmatc=" + std::to_string(c) + "\nmaty=1\nmatp=" + density + "\n";
    };
    // Radiation taken non-linear, with the coefficient of its start 0.
    const auto nonLinear = [](const std::string& text) {
        return Replaced(text, "grun=0.001\n", "grun=0.001\nlinr=0\nhrbl=0\n");
    };
    return {
        {"every surface coefficient 0", adiabatic, 4},
        {"a flux on a surface of coefficient 0", colour(adiabatic, "Interior", "flux=10\n"), 4, {}, true},
        {"a part that a layer of lambda 0 cuts off", Replaced(noInsulation, "hglo=25\n", "hglo=0\n"), 2},
        {"a node BC touching no conducting cell", adiabatic + NodeBcLines(0), 4},
        {"materials of lambda 0",
         Replaced(Replaced(Replaced(wall, "lamb=0.9\n", "lamb=0\n"), "lamb=0.035\n", "lamb=0\n"), "lamb=0.57\n",
                  "lamb=0\n"),
         4},
        {"a cavity whose faces neither radiate nor convect", colour(cavity(outsideAdiabatic), "Brick", "epsi=0\n"), 2},
        {"a rule CEN_CON whose C2 is 0",
         recalculated(interior(outsideAdiabatic, kernels::kBcNoSky, "rule=1\ncon2=0\nhcon=0\n")), 4},
        {"a cavity rule whose C1 and C2 are 0",
         recalculated(colour(colour(cavity(outsideAdiabatic), "Brick", "epsi=0\n"), "Insulation",
                             "rule=1\ncon1=0\ncon2=0\n")),
         2},
        // Heat put where nothing leads it out: a power on the points of the
        // layer of lambda 0 that touch nothing else, a power density in
        // that layer, a flux on the face of a layer of lambda 0, heat in
        // free air that only faces of lambda 0 meet, a power on a point that
        // no cell of a conductive colour touches.
        {"a node BC's power on points of lambda 0 alone", noInsulation + nodePower(7, "10"), 3, {}, true},
        {"a material BC's power density in a layer of lambda 0", noInsulation + materialPower(3, "1000"), 3, {},
         true},
        {"a flux on the face of a layer of lambda 0", colour(noPlaster(wall), "Interior", "flux=100\n"), 4, {}, true},
        {"heat in free air that only faces of lambda 0 meet", noPlaster(heatedAir(wall)), 10, {}, true},
        {"a node BC's power on a point of a boundary colour alone", wall + nodePower(0, "50"), 10, {}, true},
        // The first calculated: the example itself but for the hglo its
        // rules set, which the driver's tests compare with the example's
        // own solution.
        {"surface rules of coefficient 0 in the file", WithoutCoefficients(ruled, {"7.7", "25"}), -1,
         ExampleSurfaces()},
        {"one surface coefficient left", outsideAdiabatic, -1, all(20)},
        {"a node BC on the material", adiabatic + NodeBcLines(5), -1, all(15)},
        {"a material BC", adiabatic + MaterialBcLines(2), -1, all(15)},
        {"a border-face BC", adiabatic + BorderFaceBcLines(2, 12), -1, all(15)},
        {"solar cavity air beside a surface of known temperature",
         Replaced(Replaced(wall, "colr=10\ntype=1\n", "colr=10\ntype=6\n"), "temp=0\n", "temp=10\n"), -1, all(10)},
        {"a radiating cavity", cavity(outsideAdiabatic), -1, {{1, 6, 20}, {8, 10, 20}}},
        {"a layer of lambda 0", noInsulation, -1, {{1, 6, 20}, {8, 10, 0}}},
        {"a surface rule of coefficient 0 in the file, the other surface adiabatic",
         WithoutCoefficients(Replaced(ruled, "rule=3\n", "rule=0\n"), {"7.7", "25"}), -1, all(20)},
        {"a rule CEN_CON that computes a coefficient",
         recalculated(interior(outsideAdiabatic, kernels::kBcNoSky, "rule=1\nhcon=0\n")), -1, all(20)},
        {"a cavity rule that computes a coefficient",
         recalculated(
             colour(colour(cavity(outsideAdiabatic), "Brick", "epsi=0\n"), "Insulation", "rule=1\n")),
         -1,
         {{1, 6, 20}, {8, 10, 20}}},
        {"a layer of lambda 0 against a simple surface", noPlaster(wall), -1, plasterCut},
        {"a layer of lambda 0 against a BC_NOSKY surface",
         noPlaster(interior(wall, kernels::kBcNoSky, "hcon=7.7\n")), -1, plasterCut},
        {"a layer of lambda 0 against a BC_SKY surface",
         noPlaster(interior(wall, kernels::kBcSky, "hcon=7.7\ntrad=20\n")), -1, plasterCut},
        {"a layer of lambda 0 against free cavity air",
         noPlaster(interior(wall, kernels::kBcFree, "hcon=7.7\n")), -1, plasterCut},
        // Held by radiation alone, whose first cycle has no coefficient: the
        // cycles with temperatures decide.
        {"a radiating cavity, non-linear from a coefficient of 0", nonLinear(cavity(outsideAdiabatic)), -1,
         {{1, 6, 20}, {8, 10, 20}}},
        {"a surface coefficient of 1e-6 alone",
         Replaced(outsideAdiabatic, "hglo=7.7\n", "hglo=1e-6\n"), -1, all(20)},
    };
}

} // namespace novelk::test
