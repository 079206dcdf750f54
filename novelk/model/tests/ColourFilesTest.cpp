// The material colours and the questions asked of the colour table.
#include "novelk/model/files/ColourFiles.h"

#include "ModelFixture.h"
#include "novelk/model/store/ColourQueries.h"

namespace novelk::test {
namespace {

using ColourFilesTest = ModelTest;

TEST_F(ColourFilesTest, MaterialColoursTakeTheirDefaultsAndTheFilesColours)
{
    model.colours[7].type = BC_FREE;
    model.colours[7].inUse = 1;
    // A header line, then four colour lines filling entries 0 to 3 in order: the lower-case "c"
    // line counts as a colour too, and the line with 300 still takes entry 2 (left black) so that
    // "7 8 9" lands on entry 3.
    WriteBytes("MatColor.rgb", "MatColor\r\nC 1 2 3\r\nc 4 5 6\r\nC 300 0 0\r\nC 7 8 9\r\n");
    LoadMaterialColours(model, ".");
    EXPECT_EQ(model.colours[0].displayColour, RGB(1, 2, 3));
    EXPECT_EQ(model.colours[1].displayColour, RGB(4, 5, 6));
    EXPECT_EQ(model.colours[2].displayColour, 0u); // out of range: black
    EXPECT_EQ(model.colours[3].displayColour, RGB(7, 8, 9));
    // Besides the packed display colour, the separate components are filled, here green 8 from "C
    // 7 8 9".
    EXPECT_EQ(model.colours[3].green, 8);
    // Colour 7 was made a free, in-use boundary above, yet after the load it equals a default
    // ColourRecord, whose defaults are 7.7, 2.5 and 0.333333 by the next check.
    ColourRecord expected;
    EXPECT_EQ(model.colours[7], expected);
    EXPECT_EQ((std::array<float, 3>{expected.hGlobal, expected.hConvective, expected.con3}),
              (std::array<float, 3>{7.7f, 2.5f, 0.333333f}));
    // With no file to read, entry 0 goes back to 0 rather than keeping the 1 2 3 of the earlier
    // load.
    LoadMaterialColours(model, "no such folder");
    EXPECT_EQ(model.colours[0].displayColour, 0u);
}

TEST_F(ColourFilesTest, ColourScalesReportTheirFailures)
{
    common::ColourScale scale;
    LoadColourScale(SUITE_EXAMPLES_DIR, false, scale);
    EXPECT_FALSE(scale.entries.empty());
    try {
        LoadColourScale("no such folder", true, scale);
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Message(), "Failed to open file\nno such folder/RainbowGray.rgb");
    }
    WriteBytes("RainbowColor.rgb", "N 2\nC 1 2 3\nC 1 2\n");
    try {
        LoadColourScale(".", false, scale);
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Message(), SyntaxMessage("./RainbowColor.rgb", 3));
    }
}

// Only distinct temperatures of in-use BC_SIMPL colours count: 20, 20 and 0 are two, colour 10 at
// 7 is not in use, and a fifth value of 5 makes three.
TEST_F(ColourFilesTest, TwoSimpleTemperatures)
{
    SetColour(1, BC_SIMPL, 1, 20);
    SetColour(2, BC_SIMPL, 1, 20);
    SetColour(3, BC_SIMPL, 1, 0);
    SetColour(9, MATERIAL);
    model.colours[10].type = BC_SIMPL; // not in use
    model.colours[10].temperature = 7;
    EXPECT_TRUE(HasTwoSimpleBcTemperatures(model));
    EXPECT_TRUE(HasTwoBoundaryTemperatures(model, false));
    SetColour(4, BC_SIMPL, 1, 5);
    EXPECT_FALSE(HasTwoSimpleBcTemperatures(model));
    EXPECT_FALSE(HasTwoBoundaryTemperatures(model, false));
}

TEST_F(ColourFilesTest, BoundaryTemperatures)
{
    using kernels::EnvironmentCount;
    const EnvironmentCount two = EnvironmentCount::Two, notTwo = EnvironmentCount::NotTwo,
                           noAir = EnvironmentCount::AirNotCalculated;
    struct Case {
        int type;
        float temperature, h, flux, air, radiant;
        bool calculated;         // the colours hold a calculation's air temperatures
        EnvironmentCount count;  // with BC_SIMPL colours at 20 and 0 beside it
    } cases[] = {
        {BC_SIMPL, 5, 0, 0, 0, 0, true, two},        // h and flux 0: no environment
        {BC_FRE_S, 5, 3, 0, 20, 0, true, two},       // its air found at 20; temp unused
        {BC_FRE_S, 20, 3, 0, 7, 0, true, notTwo},    // its air at 7: a third environment
        {BC_FRE_S, 20, 3, 0, 20, 0, false, noAir},   // no calculation found its air yet
        {BC_FRE_S, 20, 0, 0, 7, 0, false, two},      // h and flux 0: no environment
        {BC_FRE_S, 20, 3, 1, 20, 0, true, notTwo},   // a flux
        {BC_SKY, 0, 0, 0, 20, 20, true, two},        // by its air temperature
        {BC_SKY, 0, 0, 0, 20, 19, true, notTwo},     // air and radiation differ
        {BC_SKY, 0, 0, 2, 20, 20, true, notTwo},     // a flux
        {BC_NOSKY, 20, 7, 0, 20, 20, true, notTwo},  // always
        {BC_FREE, 99, 7, 5, 9, 8, false, two},       // not a boundary of the environment
    };
    // Colours 1 and 2 fix the environments at 20 and 0, so each row's colour 3 either matches one
    // of them, adds a third, has no environment, or lacks a calculated air temperature.
    for (const Case& c : cases) {
        // Reset first so a row's colour 3 fields don't carry into the next row.
        ResetModel(model, parameters);
        SetColour(1, BC_SIMPL, 1, 20);
        SetColour(2, BC_SIMPL, 1, 0);
        SetColour(3, c.type, 1, c.temperature, c.h);
        model.colours[3].flux = c.flux;
        model.colours[3].airTemperature = c.air;
        model.colours[3].radiantTemperature = c.radiant;
        // The type and air temperature name the failing row in the output.
        EXPECT_EQ(CountBoundaryEnvironments(model, c.calculated), c.count) << c.type << " " << c.air;
        EXPECT_EQ(HasTwoBoundaryTemperatures(model, c.calculated), c.count == two) << c.type << " " << c.air;
    }
}

// Each question turns true once one colour of its kind is set: BC_FRE_S for view factors (not
// radiating), TRANSMAT for radiating, EQUIMAT for equimat.
TEST_F(ColourFilesTest, ColourSetTests)
{
    SetColour(1, MATERIAL);
    SetColour(2, BC_SIMPL);
    EXPECT_FALSE(HasViewFactorColours(model));
    EXPECT_FALSE(HasRadiatingColours(model));
    EXPECT_FALSE(HasEquimatColours(model));
    EXPECT_FALSE(HasLongWaveColours(model));
    SetColour(3, BC_FRE_S);
    EXPECT_TRUE(HasViewFactorColours(model));
    EXPECT_FALSE(HasRadiatingColours(model));
    SetColour(4, TRANSMAT);
    EXPECT_TRUE(HasRadiatingColours(model));
    SetColour(5, EQUIMAT);
    EXPECT_TRUE(HasEquimatColours(model));
    EXPECT_FALSE(HasLongWaveColours(model));
    // Long-wave needs an EQUIMAT colour with a non-zero rule, and a rule on a BC_SIMPL colour does
    // not count.
    model.colours[5].rule = 1;
    EXPECT_TRUE(HasLongWaveColours(model));
    model.colours[2].rule = 1; // BC_SIMPL rules are not long-wave rules
    model.colours[5].rule = 0;
    EXPECT_FALSE(HasLongWaveColours(model));
}

} // namespace
} // namespace novelk::test
