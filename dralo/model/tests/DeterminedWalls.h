// Variants of the example wall (wall.drl over wall.bmp: from left to right
// the exterior colour 170 (BC_SIMPL, rule HE: 0 °C, h 25), an outer leaf of
// brick 20, mineral wool 21 crossed by a steel tie 15, an inner leaf of
// brick 20 and the interior colour 174 (rule HI_NORML: 20 °C, h 7.7)), and
// of a plain wall of its brick drawn here (SectionBitmaps) with a block, a
// hole or a pixel laid into it, for the rule that a model's temperatures
// must be determined: the sections the driver refuses, naming a colour of
// the part that nothing of known temperature reaches (or into which heat
// is put that nothing leads out), and those it calculates, with the
// temperatures their nodes lie within. Header-only; used by the driver's
// and the window's tests.
#pragma once
#include "common/testing/DeterminedModels.h"
#include "common/testing/SectionFiles.h"
#include "dralo/model/tests/ColourLines.h"

#include <algorithm>
#include <cstdint>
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

// A plain wall of 40 x 20 pixels (the exterior 170 in the columns 0 and 1,
// brick 20, the interior 174 in the columns 38 and 39) with the rectangles
// [x0, x1) x [y0, y1) of the colours given laid into it in turn, as an
// 8-bit bitmap.
struct Patch {
    int x0, y0, x1, y1, colour;
};
inline std::string PlainWallBmp(const std::vector<Patch>& patches)
{
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            int colour = x < 2 ? 170 : x < 38 ? 20 : 174;
            for (const Patch& p : patches)
                if (x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1)
                    colour = p.colour;
            px.push_back(static_cast<std::uint8_t>(colour));
        }
    return common::testing::SectionBmpBytes(40, 20, px);
}

// The bitmaps the sections name, to be put beside them: the example's, and
// plain walls with the colours 30 (a material), 31 (a cavity) and 32 (a
// hole) laid into them.
inline common::testing::FileList SectionBitmaps()
{
    return {
        {"wall.bmp", common::testing::ExampleFile("wall.bmp")},
        // A cavity in a block.
        {"block.bmp", PlainWallBmp({{10, 3, 30, 17, 30}, {15, 7, 25, 13, 31}})},
        // A rectangular hole.
        {"hole.bmp", PlainWallBmp({{15, 7, 25, 13, 32}})},
        // An L-shaped hole, its foot to the right at the bottom.
        {"l-hole.bmp", PlainWallBmp({{15, 3, 19, 17, 32}, {19, 14, 27, 17, 32}})},
        // An island of brick in a ring of colour 30, with a hole in it.
        {"ring.bmp", PlainWallBmp({{8, 2, 32, 18, 30}, {11, 5, 29, 15, 20}, {16, 8, 24, 12, 32}})},
        // An island of brick in a cavity.
        {"island.bmp", PlainWallBmp({{8, 3, 32, 17, 31}, {15, 7, 25, 13, 20}})},
        // One pixel of colour 30 at the exterior, brick on its three other
        // sides.
        {"pixel.bmp", PlainWallBmp({{2, 10, 3, 11, 30}})},
    };
}

// The wall's data file over the plain wall `bitmap` with the lines given
// before its colour lines, without the derived figures (psi and the
// temperature factor), whose lengths and temperatures are the example's.
inline std::string PlainWallWith(const std::string& bitmap, const std::string& lines)
{
    std::string text = NoPsi(WallWith(lines));
    text.replace(text.find("bmpf=wall\r\n"), 11, "bmpf=" + bitmap + "\r\n");
    text.replace(text.find("rptf=1\r\n"), 8, "rptf=0\r\n");
    return text;
}

// Every colour's lowest and highest node temperature (the "I" lines of the
// solution file `solution`) lies within the lowest and highest temperature
// of the section's places, and the boundary colours' net flows (the "B"
// lines of the flow file `flows`) are in balance.
inline void ExpectSolutionFits(const common::testing::DeterminedModel& model, const std::string& solution,
                               const std::string& flows)
{
    double lowest = 1e30, highest = -1e30;
    for (const common::testing::PlaceTemperature& p : model.temperatures) {
        lowest = std::min(lowest, p.temperature);
        highest = std::max(highest, p.highest.value_or(p.temperature));
    }
    const std::vector<ColourLine> colours = ColourLines(solution, "I");
    EXPECT_FALSE(colours.empty());
    for (const ColourLine& c : colours)
        for (const double t : {c.first, c.second})
            EXPECT_TRUE(common::testing::TemperatureFits({0, 0, lowest, highest}, t, 1e-3))
                << "colour " << c.colour;
    // A cavity passes what one of its faces takes in to another: its net
    // flow counts.
    std::vector<common::testing::ColourFlow> balance;
    for (const ColourLine& f : ColourLines(flows, "B"))
        balance.push_back({f.colour, std::max(f.first - f.second, 0.0), std::max(f.second - f.first, 0.0)});
    EXPECT_FALSE(balance.empty());
    common::testing::ExpectFlowsInBalance(balance, 1e-4);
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
    // The interior made BC_NOSKY (5) at 20 °C with the rule CEN_CON and no
    // coefficient of its own (the rule's C2 given), the exterior adiabatic,
    // the leaves and the tie radiating nothing.
    const auto conRule = [&](const std::string& c2) {
        return WallWith(exteriorAdiabatic + "colr=174\r\ntype=5\r\nrule=1\r\ntair=20\r\n" + c2 +
                        "hcon=0\r\ncolr=20\r\nepsi=0\r\ncolr=15\r\nepsi=0\r\n");
    };
    // The wool and the tie made free cavity air (BC_FREE, 3) of the rule
    // CEN_Xy_I with the constants given and no coefficient of its own, the
    // leaves radiating nothing, the exterior adiabatic.
    const auto cavityRule = [&](const std::string& constants) {
        std::string cavity;
        for (const char* c : {"15", "21"})
            cavity += std::string("colr=") + c + "\r\ntype=3\r\nrule=1\r\n" + constants + "hcon=0\r\n";
        return WallWith(exteriorAdiabatic + cavity + "colr=20\r\nepsi=0\r\n");
    };
    const auto borderline = [](int a, int b) {
        std::string text = WallWith(std::string("colr=170\r\nrule=0\r\nhglo=0\r\ncolr=174\r\nrule=0\r\nhglo=0\r\n"));
        text.replace(text.find("nbor=0\r\n"), 8,
                     "nbor=1\r\nbori=0\r\nbor1=" + std::to_string(a) + "\r\nbor2=" + std::to_string(b) +
                         "\r\nbory=0\r\nbort=15\r\n");
        return text;
    };
    // Colour 30 a material of conductivity 0, 31 a free cavity (BC_FREE, 3)
    // of the coefficient and convective input given, 32 a hole to the sky
    // (BC_SKY, 4) whose air and sky are at 5 °C, without convection.
    const auto block = [](const std::string& h) { return "colr=30\r\nlamb=0\r\ncolr=31\r\ntype=3\r\n" + h; };
    const std::string skyHole = "colr=32\r\ntype=4\r\nrule=0\r\ntair=5\r\ntrad=5\r\nhcon=0\r\n";
    const std::string adiabatic = exteriorAdiabatic + interiorAdiabatic;
    return {
        {"every surface coefficient 0", WallWith(exteriorAdiabatic + interiorAdiabatic), 20},
        {"a flux on a surface of coefficient 0",
         WallWith(exteriorAdiabatic + interiorAdiabatic + "flux=10\r\n"),
         20,
         {},
         true},
        {"a leaf that an adiabatic layer cuts off", WallWith(exteriorAdiabatic + noWool), 20},
        {"a leaf that a layer passing no heat cuts off", passingNoHeat(WallWith(exteriorAdiabatic)), 20},
        {"a borderline BC of two colours that do not meet", borderline(170, 174), 20},
        {"a rule CEN_CON whose C2 is 0", conRule("con2=0\r\n"), 20},
        {"a cavity rule whose C1 and C2 are 0", cavityRule("con1=0\r\ncon2=0\r\n"), 20},
        // The cavity's air and the faces of the block about it: heat put
        // there has no way out.
        {"a free cavity's convective input in a block of lambda 0",
         PlainWallWith("block", block("hcon=2.5\r\nqcon=5\r\n")),
         30,
         {},
         true},
        {"a flux on a free cavity's faces in a block of lambda 0",
         PlainWallWith("block", block("hcon=2.5\r\nqcon=0\r\nflux=10\r\n")),
         30,
         {},
         true},
        {"a free solar cavity's convective input in a block of lambda 0",
         PlainWallWith("block", block("type=6\r\nrule=0\r\nhglo=2.5\r\nqcon=5\r\n")),
         30,
         {},
         true},
        // A closed hole sees only itself: no share of sky.
        {"a block whose only boundary is a closed sky hole", PlainWallWith("hole", adiabatic + skyHole), 20},
        {"an island behind a ring of lambda 0 that holds a closed sky hole",
         PlainWallWith("ring", "colr=30\r\nlamb=0\r\n" + skyHole), 20},
        // The first calculated: the example itself but for the hglo its rules set.
        {"surface rules with a coefficient of 0",
         WallWith("colr=170\r\nhglo=0\r\ncolr=174\r\nhglo=0\r\n"),
         -1,
         {{0, 0, 0, 20}}},
        // 10 W/m² come in at the exterior and pass the wall (its brick
        // 0.18 m of 0.9 W/(m.K)) to the interior.
        {"a pixel of lambda 0 on a surface of a flux alone",
         PlainWallWith("pixel", "colr=30\r\nlamb=0\r\ncolr=170\r\nrule=0\r\nhglo=0\r\nflux=10\r\n"),
         -1,
         {{0, 0, 20, 20 + 10 / 7.7 + 10 * 0.2 + 0.1}}},
        {"one surface coefficient left", WallWith(exteriorAdiabatic), -1, {{0, 0, 20}}},
        {"a surface of h 1e-6 left",
         WallWith(interiorAdiabatic + "colr=170\r\nrule=0\r\nhglo=1e-6\r\ntemp=10\r\n"),
         -1,
         {{0, 0, 10}}},
        // The rays the foot hides leave a share of sky.
        {"a block whose only boundary is an L-shaped closed sky hole",
         PlainWallWith("l-hole", adiabatic + skyHole),
         -1,
         {{0, 0, 5}}},
        // The first cycle's radiation (hrbl 0) reaches the island with
        // nothing; the cycles after it do.
        {"an island that only non-linear radiation reaches",
         PlainWallWith("island", "linr=0\r\nhrbl=0\r\ncycl=20\r\n" + block("hcon=0\r\n")),
         -1,
         {{0, 0, 0, 20}}},
        {"a borderline BC on the wall", borderline(20, 170), -1, {{0, 0, 15}}},
        {"a rule CEN_CON that computes a coefficient", conRule(""), -1, {{0, 0, 20}}},
        {"a cavity rule that computes a coefficient", cavityRule(""), -1, {{0, 0, 20}}},
        // Whose leaves take no heat through the wall: no psi value.
        {"an adiabatic layer", NoPsi(WallWith(noWool)), -1, {{0, 0, 0, 20}}},
        {"a layer that passes no heat",
         passingNoHeat(common::testing::ExampleFile("wall.drl")),
         -1,
         {{0, 0, 0, 20}}},
    };
}

} // namespace dralo::test
