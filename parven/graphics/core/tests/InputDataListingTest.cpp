// The Input Data listing of a small model against its text worked out by
// hand, then the sections that come and go with the model: radiation and
// surface rules (the calculation parameters over the cycles), no boundary
// lists, and the shown page's bold title, underlined units and hand-overs.
#include "ListingSupport.h"
#include "parven/graphics/core/InputDataListing.h"
#include "parven/graphics/core/ListingFields.h"

#include "common/core/RtfDocument.h"

#include <gtest/gtest.h>

namespace parven::test {
namespace {

const std::string B8(8, ' '), B10(10, ' '), B20(20, ' '), B22(22, ' ');

// Axes of 2, 1 and 0 cells; a box, an STL block, a POINT block of the
// hexahedron form (one point) and a parallelepiped cylinder; a long name, a
// name with a blank, a rule past its type's list; a border BC without its
// second colour, a FLUX border BC and a POWER material BC.
ShapeModel SmallModel()
{
    ShapeModel m = NewModel();
    m.title = "Test wall";
    SetAxis(m, 0, {10.0f, 2.5f});
    SetAxis(m, 1, {50.0f});
    BlockRecord& box = AddBlock(m, 1, SOLID);
    box.points[7][0] = 12.5f, box.points[7][1] = 50.0f, box.points[7][2] = 20.0f;
    SetStlName(m, AddBlock(m, 2, STL), "pane");
    BlockRecord& point = AddBlock(m, 3, POINT);
    point.form = HEXAHEDRON;
    point.points[0][0] = 1, point.points[0][1] = 2, point.points[0][2] = 3;
    BlockRecord& p = AddBlock(m, 1, SOLID);
    p.form = PARALLELEPIPED;
    p.shape = CYL;
    const float corners[4][3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}};
    std::copy(&corners[0][0], &corners[0][0] + 12, &p.points[0][0]);

    ColourRecord& brick = UseColour(m, 1, MATERIAL, "Brick with a very long name");
    brick.lamb = 0.8f, brick.meshSize = 5.0f;
    ColourRecord& inside = UseColour(m, 2, BC_SIMPL, "a b");
    inside.rule = 2, inside.temp = 20.0f, inside.hglo = 7.7f;
    UseColour(m, 3, BC_FRE_S, "Cavity").rule = 5;

    m.borderBcs.count = 2;
    m.borderBcs[0].colour1 = 1;
    m.borderBcs[1] = {1, 2, BORDER_FLUX, 0.0f, 12.5f};
    m.materialBcs.count = 1;
    m.materialBcs[0] = {1, MATERIAL_POWER, 0.0f, 1000.0f};
    return m;
}

std::string Listing(const ShapeModel& m)
{
    return PlainText([&](common::ReportSink& out) { WriteInputDataListing(out, m); });
}

TEST(InputDataListing, SmallModelGivesItsTextWorkedOutByHand)
{
    LoadParvenStrings();
    const std::string unit = "    [cm]  ";
    const std::string expected =
        "\nPARVEN - Input Data\n\n"
        "Test wall\n\n"
        "PARVEN data file: wall.pvn\n\n"
        "GRID\n"
        "No.             X         Y         Z\n" +
        B10 + unit + unit + unit + "\n" +
        "0-1            10.00     50.00\n"
        "1-2             2.50" + B10 + "\n"
        "Sum            12.50     50.00      0.00\n\n"
        "BLOCKS\n"
        "No.  Col. Type  Shape Point        X         Y         Z\n" +
        std::string(29, ' ') + unit + unit + unit + "\n" +
        "1      1  SOLID RECT  Black        0.00      0.00      0.00\n" +
        B22 + "Grey        12.50     50.00     20.00\n" +
        "2      2  STL   pane.stl\n"
        "3      3  POINT       Black        1.00      2.00      3.00\n"
        "4      1  SOLID CYL   Black        0.00      0.00      0.00\n" +
        B22 + "Red         10.00      0.00      0.00\n" +
        B22 + "Green        0.00     10.00      0.00\n" +
        B22 + "Blue         0.00      0.00     10.00\n\n" +
        "COLOURS\n"
        "Col. Type      CEN-rule  Name                 Mesh\n" +
        std::string(40, ' ') + unit + "\n" +
        "1    MATERIAL  " + B8 + "  Brick_with_a_ve        5.00\n" +
        "2    BC_SIMPL  HI_REDUC  a_b" + std::string(12, ' ') + "      100.00\n" +
        "3    BC_FRE_S  " + B8 + "  Cavity" + std::string(9, ' ') + "      100.00\n\n" +
        "Col.   lambda     eps     t       h         q\n"
        "       [W/mK]     [-]    [°C] [W/m²K]  [W/m²]\n"
        "1       0.800" + B8 + B8 + B8 + B8 + "\n" +
        "2  " + B10 + B8 + "    20.0    7.70       0\n" +
        "3  " + B10 + B8 + B8 + "    7.70       0\n\n" +
        "Col.     ta     hc         Pc    tr          C1        C2        C3\n"
        "         [°C] [W/m²K]     [W]    [°C]\n"
        "3  " + B10 + B8 + "       0" + B8 + B10 + B20 + "\n\n" +
        "Borderface BCs\n"
        "No.  Col.1  Col.2  Type    t [°C]  q [W/m²]\n"
        "1      1       \n"
        "2      1      2    FLUX" + std::string(16, ' ') + "12.5\n\n" +
        "Material BCs\n"
        "No.  Col.  Type     t [°C]  p [W/m3]\n"
        "1      1   POWER" + std::string(16, ' ') + "1000\n\n" +
        "Calculation parameters\n"
        "Maximum number of iterations = 10000\n"
        "Maximum temperature difference = 0.0001°C\n"
        "Maximum heat flow divergence for total object = 0.001 %\n"
        "Maximum heat flow divergence for worst node = 1 %\n";
    EXPECT_EQ(Listing(SmallModel()), expected);
}

// A free cavity with a surface rule and non-linear radiation: the cycles
// and radiation lines, the emissivity of the material, the exchange row of
// the cavity with its three constants.
TEST(InputDataListing, RadiationAndSurfaceRulesBringTheirLines)
{
    LoadParvenStrings();
    ShapeModel m = SmallModel();
    m.colours[3].type = BC_FREE;
    m.colours[3].rule = 1;
    m.settings.linr = 0;
    const std::string text = Listing(m);
    const std::string expectedEnd = "Calculation parameters\n"
                                    "Iteration cycles = 5\n"
                                    "Maximum number of iterations (per iteration cycle) = 10000\n"
                                    "Maximum temperature difference (per iteration cycle) = 0.0001°C\n"
                                    "Maximum temperature difference (between iteration cycles) = 0.001°C\n"
                                    "Maximum heat flow divergence for total object = 0.001 %\n"
                                    "Maximum heat flow divergence for worst node = 1 %\n"
                                    "Nonlinear radiation\n"
                                    "Black radiation heat transfer coefficient (linear radiation) = 5.1 W/(m².K)\n"
                                    "Automatic recalculation of CEN-values\n"
                                    "Default temperature difference across airspace = 10°C\n";
    ASSERT_GE(text.size(), expectedEnd.size());
    EXPECT_EQ(text.substr(text.size() - expectedEnd.size()), expectedEnd);
    EXPECT_NE(text.find("\n1       0.800    0.90" + B8 + B8 + B8 + "\n"), std::string::npos);
    EXPECT_NE(text.find("\n3    BC_FREE   CEN_Xy_I  Cavity"), std::string::npos);
    EXPECT_NE(text.find("\n3  " + B10 + "    2.50       0" + B8 + "     0.025      0.73  0.333333\n"),
              std::string::npos);
    // Linear radiation without recalculation: one cycle, no rule lines.
    m.settings.linr = 1;
    m.settings.ccen = 0;
    const std::string linear = Listing(m);
    EXPECT_EQ(linear.find("Iteration cycles"), std::string::npos);
    EXPECT_NE(linear.find("\nLinear radiation\nBlack radiation heat transfer coefficient = 5.1 W/(m².K)\n"
                          "Default temperature difference across airspace = 10°C\n"),
              std::string::npos);
}

TEST(InputDataListing, EmptyListsAndTablesLeaveTheirHeadingsOut)
{
    LoadParvenStrings();
    ShapeModel m = SmallModel();
    m.borderBcs.count = 0;
    m.materialBcs.count = 0;
    m.colours[3].inUse = 0;
    m.title.clear();
    const std::string text = Listing(m);
    for (const char* absent : {"Borderface BCs", "Material BCs", "Col.1", "Col.     ta", "Test wall", "3    BC_FRE_S"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    EXPECT_EQ(text.rfind("\nPARVEN - Input Data\n\nPARVEN data file: wall.pvn\n\nGRID\n", 0), 0u);
}

TEST(InputDataListing, RulesPastTheirListHaveNoName)
{
    struct Case {
        int type, rule;
        const char* name;
    } cases[] = {
        {BC_SIMPL, 3, "HE"},      {BC_SIMPL, 4, ""},          {BC_FREE, 7, "CEN_CON"}, {BC_FREE, 12, ""},
        {BC_SKY, 3, "FLUX"},      {BC_NOSKY, 4, ""},          {EQUIMAT, 12, "CEN_Zy_E"}, {EQUIMAT, 13, ""},
        {MATERIAL, 1, ""},        {TRANSMAT, 0, ""},          {BC_FRE_S, -1, ""},       {9, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SurfaceRuleName(c.type, c.rule), c.name) << c.type << " " << c.rule;
}

// On the page the title is bold and the unit lines underlined; a model of
// 45 blocks hands its rows over to the window in parts.
TEST(InputDataListing, ThePageBoldsTheTitleUnderlinesTheUnitsAndHandsOverInParts)
{
    LoadParvenStrings();
    ShapeModel m = SmallModel();
    for (int n = 0; n < 41; ++n)
        AddBlock(m, 1, STL);
    std::string text;
    std::vector<std::string> bold, underlined;
    int handOvers = 0;
    common::ListingWriter writer([&](common::CRtfDocument& doc) {
        ++handOvers;
        for (const common::CRtfTextRun& run : doc.TakeRuns()) {
            text += run.text;
            if (run.format.switches[common::CRtfRun::kBold].on)
                bold.push_back(run.text);
            if (run.format.switches[common::CRtfRun::kUnderline].on)
                underlined.push_back(run.text);
        }
    });
    common::PageSink page(writer);
    WriteInputDataListing(page, m);
    writer.Finish();
    EXPECT_EQ(bold, std::vector<std::string>{"PARVEN - Input Data"});
    ASSERT_EQ(underlined.size(), 8u);
    EXPECT_EQ(underlined[0], B10 + "    [cm]      [cm]      [cm]  ");
    EXPECT_EQ(underlined[4], "         [°C] [W/m²K]     [W]    [°C]                             ");
    EXPECT_EQ(underlined[7], "Calculation parameters");
    EXPECT_GE(handOvers, 3);
    // The page holds the file's text but for the unit line the file cuts.
    std::string file = Listing(m);
    const std::string cut = "         [°C] [W/m²K]     [W]    [°C]\n";
    file.replace(file.find(cut), cut.size(), underlined[4] + "\n");
    EXPECT_EQ(text, file);
}

} // namespace
} // namespace parven::test
