// The result listings of a model whose results are set by hand against their
// texts worked out by hand: the colours' extremes with their nodes and
// positions, the flows, the temperature factor in its variants, the view
// factors; and the head alone of every listing whose data are missing.
#include "ListingSupport.h"
#include "parven/graphics/core/DerivedProperties.h"
#include "parven/graphics/core/ResultListings.h"

#include <gtest/gtest.h>

namespace parven::test {
namespace {

// Fills the ta column of the flow table, which is blank for the BC_SIMPL rows here; the BC_FRE_S
// cavity in the decimals test prints its air temperature in that column instead.
const std::string kTenBlanks(10, ' ');

// Brick between an inside (20 °C, h 7.7) and an outside (0 °C, h 25): the
// brick and the inside calculated, the outside not; four nodes.
struct ResultFixture {
    // NewModel's data file path is what puts "wall.pvn", without its directory, into each listing
    // head.
    ShapeModel m = NewModel();
    MeshState mesh;
    RunState run;
    CurrentOutputSettings decimals;

    ResultFixture()
    {
        ColourRecord& brick = UseColour(m, 1, MATERIAL, "Brick");
        brick.minTemperature = 5.5f, brick.maxTemperature = 18.25f;
        // Nodes are stored from zero and listed from one: minNode 0 prints as Node 1 and maxNode 3
        // as Node 4.
        brick.minNode = 0, brick.maxNode = 3;
        ColourRecord& inside = UseColour(m, 2, BC_SIMPL, "Inside");
        inside.temp = 20, inside.hglo = 7.7f;
        inside.minTemperature = 16, inside.maxTemperature = 18.25f;
        inside.minNode = inside.maxNode = 3;
        inside.flowIn = 3.5f;
        ColourRecord& outside = UseColour(m, 3, BC_SIMPL, "Outside");
        outside.temp = 0, outside.hglo = 25;
        outside.flowOut = 3.5f;
        // Node index 3 is (10, 10, 2.5). It is the brick's maximum and both of the inside's
        // extremes, so the positions table lists it three times after node 1. The outside has no
        // extremes and adds no rows.
        mesh.nodes.nodes = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 2.5f}};
        // This stamp matches run.nodeStamp. With a different stamp, the results listing prints
        // only its head, as the last test shows.
        mesh.nodes.stamp = 7;
        run.resultsPresent = true;
        run.nodeStamp = 7;
        run.readouts.objectDivergence = 0.0125f;
        run.readouts.nodeDivergence = 0.5f;
    }
    std::string Results()
    {
        return PlainText([&](common::ReportSink& out) { WriteResultsListing(out, m, mesh, run, decimals); });
    }
};

// The head is a newline, the title, a blank line, the file name line and a blank line. A listing
// without its data stops here.
const std::string kResultsHead = "\nPARVEN - Calculation Results\n\nPARVEN data file: wall.pvn\n\n";

TEST(ResultListings, ResultsOfAModelSetByHand)
{
    LoadParvenStrings();
    ResultFixture f;
    // Set so that this listing ends with the temperature factor text checked below.
    f.m.settings.rptf = 1;
    const std::string unit = "    [cm]  ";
    // The factor comes from the inside colour, not the brick: (tmin 16 − outside 0) / (inside 20 −
    // outside 0) = 0.800. Rsi = 1 / 7.7 ≈ 0.1299, printed as 0.13. The outside has no extremes
    // set, so its row ends after the padded name.
    const std::string expected = kResultsHead +
                                 "Number of nodes = 4\n"
                                 "Heat flow divergence for total object = 0.0125 %\n"
                                 "Heat flow divergence for worst node = 0.5 %\n\n"
                                 "Col. Type      Name                 tmin      Node      tmax      Node\n"
                                 "                                    [°C]                [°C]\n"
                                 "1    MATERIAL  Brick                5.50         1     18.25         4\n"
                                 "2    BC_SIMPL  Inside              16.00         4     18.25         4\n"
                                 "3    BC_SIMPL  Outside        \n\n"
                                 "   Node        X         Y         Z\n" +
                                 std::string(9, ' ') + unit + unit + unit + "\n" +
                                 "      1        0.00      0.00      0.00\n"
                                 "      4       10.00     10.00      2.50\n"
                                 "      4       10.00     10.00      2.50\n"
                                 "      4       10.00     10.00      2.50\n\n"
                                 "Col. Type      Name                  ta    Flow in  Flow out\n"
                                 "                                    [°C]       [W]       [W]\n"
                                 "2    BC_SIMPL  Inside         " +
                                 kTenBlanks + "      3.50      0.00\n" + "3    BC_SIMPL  Outside        " +
                                 kTenBlanks + "      0.00      3.50\n" +
                                 "\nTemperature factor (EN ISO 10211-2) = 0.800\n"
                                 "  hi = 7.70 W/(m².K)\n"
                                 "  Rsi = 0.13 m².K/W\n";
    EXPECT_EQ(f.Results(), expected);
}

// A calculation stopped by its iteration or cycle limit says so under its
// divergences, with the read-outs and the criteria; one that met them says
// nothing.
TEST(ResultListings, ACalculationThatMissedItsCriteriaSaysSoUnderTheDivergences)
{
    LoadParvenStrings();
    // This anchor line holds the 200 % set below. Any convergence text must follow it directly.
    const std::string divergences = "Heat flow divergence for worst node = 200 %\n\n";
    struct Case {
        Convergence convergence;
        std::string line;
    };
    const Case cases[] = {
        {Convergence::Met, ""},
        {Convergence::SolveCriteria,
         "The calculation did not converge: its solve ended after 50 iterations (limit 50) with a largest "
         "temperature change of 0.25 °C (criterion 0.0001 °C), an object divergence of 0.0125 % (criterion "
         "0.001 %) and a "
         "node divergence of 200 % (criterion 1 %). The results do not meet the calculation parameters.\n\n"},
        {Convergence::CycleLimit,
         "The calculation did not converge: it stopped at its limit of 5 iteration cycles with a temperature "
         "difference between cycles of 0.5 °C (criterion 0.001 °C). The results do not meet the calculation "
         "parameters.\n\n"},
    };
    for (const Case& c : cases) {
        ResultFixture f;
        f.m.settings.iter = 50;
        f.m.settings.cycl = 5;
        // Printed as the criteria: mxdt 1e-4 as "0.0001 °C", mxod as "0.001 %", mxnd as "1 %",
        // mxdc as "0.001 °C".
        f.m.settings.mxdt = 1e-4f;
        f.m.settings.mxod = 0.001f;
        f.m.settings.mxnd = 1;
        f.m.settings.mxdc = 0.001f;
        // From these 51, the text reads "50 iterations (limit 50)".
        f.run.readouts.steps = 51; // the read-out counts one step past the last
        f.run.readouts.largestChange = 0.25f;
        f.run.readouts.nodeDivergence = 200;
        f.run.readouts.cycleChange = 0.5f;
        f.run.convergence = c.convergence;
        const std::string text = f.Results();
        const std::size_t at = text.find(divergences);
        ASSERT_NE(at, std::string::npos);
        // Only c.line.size() characters are compared, so for Met nothing is compared. The next
        // check is what proves that no convergence text appears anywhere.
        EXPECT_EQ(text.substr(at + divergences.size(), c.line.size()), c.line);
        EXPECT_EQ(text.find("did not converge") != std::string::npos, c.convergence != Convergence::Met);
    }
}

TEST(ResultListings, DecimalsAndTheAirTemperatureOfCavities)
{
    LoadParvenStrings();
    ResultFixture f;
    // With dect 0, temperatures round to whole numbers: 5.5 → 6, 18.25 → 18, tair 11.6 → 12. With
    // decq 3, flows print as 3.500.
    f.decimals.dect = 0;
    f.decimals.decq = 3;
    f.m.settings.rptf = 1;
    ColourRecord& cavity = UseColour(f.m, 4, BC_FRE_S, "Gap");
    // The cavity's ta column shows tair (12 after rounding), not temp 5.
    cavity.tair = 11.6f, cavity.temp = 5;
    const std::string text = f.Results();
    EXPECT_NE(text.find("\n1    MATERIAL  Brick" + std::string(19, ' ') + "6         1        18         4\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n2    BC_SIMPL  Inside         " + kTenBlanks + "     3.500     0.000\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n4    BC_FRE_S  Gap" + std::string(20, ' ') + "12     0.000     0.000\n"), std::string::npos);
    // Three boundary temperatures: no temperature factor.
    EXPECT_EQ(text.find("Temperature factor"), std::string::npos);
}

TEST(ResultListings, TemperatureFactorOfTheInsideKinds)
{
    LoadParvenStrings();
    struct Case {
        const char* what;
        std::function<void(ShapeModel&)> inside;
        std::string text;
    } cases[] = {
        {"BC_SKY inside",
         [](ShapeModel& m) {
             // The factor is still (16 − 0) / (20 − 0) = 0.800. For BC_SKY, the hi and Rsi lines
             // give way to a note that hi was calculated elsewhere.
             m.colours[2].type = BC_SKY;
             m.colours[2].tair = m.colours[2].trad = 20;
         },
         "\nTemperature factor (EN ISO 10211-2) = 0.800\n  (hi calculated using TESKAN module)\n"},
        {"h 0 with a flux",
         [](ShapeModel& m) {
             // With h 0, hi prints as 0.00 and the Rsi line is left out.
             m.colours[2].hglo = 0;
             m.colours[2].flux = 1;
         },
         "\nTemperature factor (EN ISO 10211-2) = 0.800\n  hi = 0.00 W/(m².K)\n"},
        {"two inside colours: the lower tmin",
         [](ShapeModel& m) {
             // The inside colour with the lower tmin decides the factor: (12 − 0) / (20 − 0) =
             // 0.600. Its h of 5 gives Rsi = 1 / 5 = 0.20.
             ColourRecord& c = UseColour(m, 7, BC_SIMPL, "Corner");
             c.temp = 20, c.hglo = 5;
             c.minTemperature = 12, c.maxTemperature = 14;
         },
         "\nTemperature factor (EN ISO 10211-2) = 0.600\n  hi = 5.00 W/(m².K)\n  Rsi = 0.20 m².K/W\n"},
    };
    for (const Case& c : cases) {
        ResultFixture f;
        c.inside(f.m);
        EXPECT_EQ(PlainText([&](common::ReportSink& out) { WriteTemperatureFactorText(out, f.m); }), c.text)
            << c.what;
    }
}

TEST(ResultListings, ViewFactorsOfTheColoursWithARadiatingArea)
{
    LoadParvenStrings();
    ResultFixture f;
    // The table is indexed as from * 256 + to, so index 2 * 256 + 3 is the factor from colour 2 to
    // colour 3.
    f.run.colourFactors.assign(256 * 256, 0.0f);
    f.run.colourFactors[2 * 256 + 2] = 0.5f;
    f.run.colourFactors[2 * 256 + 3] = 0.25f;
    f.run.colourFactors[3 * 256 + 2] = 0.75f; // colour 3 has no area: not listed
    // Only colour 2 has an area, so only its row is listed, and of that row only the non-zero
    // factors. decv 4 gives the four decimals.
    f.run.colourArea[2] = 1.5f;
    f.decimals.decv = 4;
    EXPECT_EQ(PlainText([&](common::ReportSink& out) { WriteViewFactorListing(out, f.m, f.run, f.decimals); }),
              "\nPARVEN - View Factors\n\nPARVEN data file: wall.pvn\n\n"
              "From     To     View\n"
              "col.    col.    factor\n"
              "   2      2     0.5000\n"
              "   2      3     0.2500\n");
}

TEST(ResultListings, ListingsWithoutTheirDataPrintTheirHeadOnly)
{
    LoadParvenStrings();
    ResultFixture f;
    // With no results present, the listing prints its head only.
    f.run.resultsPresent = false;
    EXPECT_EQ(f.Results(), kResultsHead);
    f.run.resultsPresent = true;
    // Results of an earlier numbering of the nodes (the grid refitted after
    // an edit) no longer belong to the model.
    f.mesh.nodes.stamp = 8;
    EXPECT_EQ(f.Results(), kResultsHead);
    f.mesh.nodes.stamp = 7;
    // No fitted nodes: no interfaces; no view-factor table.
    EXPECT_EQ(PlainText([&](common::ReportSink& out) {
                  // An empty MeshState has no fitted nodes, so the interface listing stops after
                  // its head.
                  WriteInterfaceTemperatureListing(out, f.m, MeshState{}, f.run, f.decimals);
              }),
              "\nPARVEN - Interface Temperatures\n\nPARVEN data file: wall.pvn\n\n");
    // This fixture never fills colourFactors, so the view-factor listing prints its head only.
    EXPECT_EQ(PlainText([&](common::ReportSink& out) { WriteViewFactorListing(out, f.m, f.run, f.decimals); }),
              "\nPARVEN - View Factors\n\nPARVEN data file: wall.pvn\n\n");
    // No node positions: the positions table is left out.
    f.mesh.nodes.nodes.clear();
    const std::string text = f.Results();
    EXPECT_EQ(text.find("   Node        X"), std::string::npos);
    EXPECT_NE(text.find("Number of nodes = 0\n"), std::string::npos);
}

} // namespace
} // namespace parven::test
