// Variants of the example wall (wall.drl over wall.bmp: from left to right
// the exterior colour 170 (BC_SIMPL, rule HE: 0 °C, h 25), an outer leaf of
// brick 20, mineral wool 21 crossed by a steel tie 15, an inner leaf of
// brick 20 and the interior colour 174 (rule HI_NORML: 20 °C, h 7.7)) for
// the rule that a model's temperatures must be determined: the sections the
// driver refuses, naming a colour of the part that nothing of known
// temperature reaches, and those it calculates. Header-only; used by the
// driver's tests.
#pragma once
#include "common/testing/DeterminedModels.h"

#include <string>
#include <vector>

namespace dralo::test {

using DeterminedSection = common::testing::DeterminedModel;

// The lines inserted before the wall's own colour lines.
inline std::string WallWith(const std::string& lines)
{
    std::string text = common::testing::ExampleFile("wall.drl");
    text.insert(text.find("colr=15"), lines);
    return text;
}

// The section without its psi report.
inline std::string NoPsi(std::string text)
{
    text.replace(text.find("rpsi=1\r\n"), 8, "rpsi=0\r\n");
    return text;
}

inline std::vector<DeterminedSection> DeterminedSections()
{
    const std::string exteriorAdiabatic = "colr=170\r\nrule=0\r\nhglo=0\r\n";
    const std::string interiorAdiabatic = "colr=174\r\nrule=0\r\nhglo=0\r\n";
    // The wool and the tie made an adiabatic boundary.
    const std::string noWool =
        "colr=15\r\ntype=2\r\nrule=0\r\nhglo=0\r\ncolr=21\r\ntype=2\r\nrule=0\r\nhglo=0\r\n";
    // The wool and the tie made materials that pass no heat (the tie's own
    // line comes after the lines inserted).
    const auto passingNoHeat = [](std::string text) {
        text.replace(text.find("lamb=50\r\n"), 9, "lamb=0\r\n");
        text.insert(text.find("colr=15"), "colr=21\r\nlamb=0\r\n");
        return text;
    };
    const auto borderline = [](int a, int b) {
        std::string text = WallWith(std::string("colr=170\r\nrule=0\r\nhglo=0\r\ncolr=174\r\nrule=0\r\nhglo=0\r\n"));
        text.replace(text.find("nbor=0\r\n"), 8,
                     "nbor=1\r\nbori=0\r\nbor1=" + std::to_string(a) + "\r\nbor2=" + std::to_string(b) +
                         "\r\nbory=0\r\nbort=15\r\n");
        return text;
    };
    return {
        {"every surface coefficient 0", WallWith(exteriorAdiabatic + interiorAdiabatic), 20},
        {"a flux on a surface of coefficient 0", WallWith(exteriorAdiabatic + interiorAdiabatic + "flux=10\r\n"), 20},
        {"a leaf that an adiabatic layer cuts off", WallWith(exteriorAdiabatic + noWool), 20},
        {"a leaf that a layer passing no heat cuts off", passingNoHeat(WallWith(exteriorAdiabatic)), 20},
        {"a borderline BC of two colours that do not meet", borderline(170, 174), 20},
        // The first calculated: the example itself but for the hglo its rules set.
        {"surface rules with a coefficient of 0", WallWith("colr=170\r\nhglo=0\r\ncolr=174\r\nhglo=0\r\n")},
        {"one surface coefficient left", WallWith(exteriorAdiabatic)},
        {"a borderline BC on the wall", borderline(20, 170)},
        // Whose leaves take no heat through the wall: no psi value.
        {"an adiabatic layer", NoPsi(WallWith(noWool))},
        {"a layer that passes no heat", passingNoHeat(common::testing::ExampleFile("wall.drl"))},
    };
}

} // namespace dralo::test
