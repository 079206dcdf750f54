// The result listings of models calculated by the engine: a plain wall one
// cell deep gives the temperature factor, psi and Ueq of its analytical U
// value; its interface temperatures lie between their extremes; a cavity's
// view factors are reciprocal (A_i F_ij = A_j F_ji).
#include "ListingSupport.h"
#include "parven/graphics/core/ResultListings.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/tests/FillFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace parven::test {
namespace {

using namespace parven::testing;

// λ 0.5, 0.2 m thick, 20 °C with h 7.7 inside, 0 °C with h 25 outside.
const double kU = 1 / (1 / 7.7 + 0.2 / 0.5 + 1 / 25.0);

// The number after "= " on the line that starts with the label.
double ValueAfter(const std::string& text, const std::string& label)
{
    for (const std::string& line : SplitLines(text))
        if (line.rfind(label, 0) == 0) {
            const std::size_t at = line.rfind("= ");
            EXPECT_NE(at, std::string::npos) << line;
            return std::strtod(line.c_str() + at + 2, nullptr);
        }
    ADD_FAILURE() << "no line " << label << " in\n" << text;
    return 0;
}

// The rows of the table that follows the heading up to the next empty line.
std::vector<std::vector<double>> TableAfter(const std::string& text, const std::string& heading)
{
    const std::vector<std::string> lines = SplitLines(text);
    std::vector<std::vector<double>> rows;
    std::size_t n = 0;
    while (n < lines.size() && lines[n] != heading)
        ++n;
    for (n += 2; n < lines.size() && !lines[n].empty(); ++n) {
        std::istringstream in(lines[n]);
        std::vector<double> row;
        for (double v; in >> v;)
            row.push_back(v);
        rows.push_back(row);
    }
    return rows;
}

class CalculatedListingsTest : public FillTest {
  protected:
    // The wall from x 0.1 to 0.3 between air layers of 0.1, 0.1 by 0.1 and
    // one cell deep in z; A1 its inside face, U row 1 across it.
    void BuildWall()
    {
        ShapeModel& m = engine.model;
        m.settings.scal = 1.0f;
        m.settings.reso = 0.01f;
        m.settings.mxdt = 1e-7f;
        m.settings.rptf = m.settings.rptu = 1;
        m.dataFilePath = "wall.pvn";
        SetAxis(0, 0, 0.025, 16);
        SetAxis(1, 0, 0.05, 2);
        SetAxis(2, 0, 0.1, 1);
        SetColour(1, 10.0f, MATERIAL);
        SetColour(2, 10.0f, BC_SIMPL);
        SetColour(3, 10.0f, BC_SIMPL);
        ColourRecord* c = &m.colours[0];
        c[1].lamb = 0.5f;
        c[2].temp = 20.0f, c[2].hglo = 7.7f;
        c[3].temp = 0.0f, c[3].hglo = 25.0f;
        AddBox(2, {0, 0, 0}, {0.1, 0.1, 0.1});
        AddBox(1, {0.1, 0, 0}, {0.3, 0.1, 0.1});
        AddBox(3, {0.3, 0, 0}, {0.4, 0.1, 0.1});
        const float area[3][3] = {{0.1f, 0, 0}, {0.1f, 0.1f, 0}, {0.1f, 0, 0.1f}};
        std::copy(&area[0][0], &area[0][0] + 9, &m.areas[0].points[0][0]);
        ComputeAreas(m);
        const float segment[6] = {0.05f, 0.05f, 0.05f, 0.35f, 0.05f, 0.05f};
        std::copy(segment, segment + 6, m.uValues[0].values);
    }
    void Calculate()
    {
        ASSERT_EQ(RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host), CalcResult::Done)
            << (host.messages.empty() ? "" : host.messages.back());
    }
    std::string Listing(const std::function<void(common::ReportSink&)>& listing) { return PlainText(listing); }
    // The wall with a BC_FRE_S room inside given 0.2 W, its temperature the
    // outside's; with `third` a BC_SIMPL at 20 °C beside the room and the
    // room's temperature 20 °C. The Results page of its calculation.
    std::string RoomListing(bool third)
    {
        LoadParvenStrings();
        BuildWall();
        ShapeModel& m = engine.model;
        ColourRecord& room = m.colours[2];
        room.type = BC_FRE_S;
        room.temp = third ? 20.0f : 0.0f;
        room.qcon = 0.2f;
        if (third) {
            // A third row along y: the third environment inside, kept from
            // the room by a strip of the wall's material, and the wall
            // beside it.
            SetAxis(1, 0, 0.05, 3);
            SetColour(4, 10.0f, BC_SIMPL);
            m.colours[4].temp = 20.0f, m.colours[4].hglo = 7.7f;
            AddBox(1, {0, 0.05, 0}, {0.1, 0.1, 0.1});
            AddBox(4, {0, 0.1, 0}, {0.1, 0.15, 0.1});
            AddBox(1, {0.1, 0.1, 0}, {0.3, 0.15, 0.1});
        }
        Calculate();
        engine.output.dect = 4;
        engine.output.decq = 4;
        return Listing([&](common::ReportSink& out) {
            WriteResultsListing(out, engine.model, engine.mesh, engine.run, engine.output);
        });
    }
};

TEST_F(CalculatedListingsTest, PlainWallGivesTheFactorPsiAndUeqOfItsUValue)
{
    LoadParvenStrings();
    BuildWall();
    Calculate();
    engine.output.dect = 4;
    const std::string text = Listing([&](common::ReportSink& out) {
        WriteResultsListing(out, engine.model, engine.mesh, engine.run, engine.output);
    });
    EXPECT_NEAR(ValueAfter(text, "Temperature factor"), 1 - kU / 7.7, 0.0011);
    EXPECT_NE(text.find("\n  hi = 7.70 W/(m².K)\n  Rsi = 0.13 m².K/W\n"), std::string::npos);
    EXPECT_NE(text.find("\nLinear thermal transmittance (EN ISO 10211-2)\n"), std::string::npos);
    EXPECT_EQ(text.find("2D/3D surplus"), std::string::npos);
    EXPECT_NEAR(ValueAfter(text, "psi = "), 0.0, 0.0005);
    // A rounding error below zero shows as zero, without a sign.
    EXPECT_NE(text.find(")/l = 0.000 W/(m.K)\n"), std::string::npos) << text;
    EXPECT_NEAR(ValueAfter(text, "Ueq = "), kU, 0.002);
    EXPECT_NEAR(ValueAfter(text, "  U1 = "), kU, 0.0005);
    EXPECT_NEAR(ValueAfter(text, "  Q = "), kU * 0.01 * 20, 0.01);
    EXPECT_EQ(ValueAfter(text, "  ti = "), 20.0);
    EXPECT_EQ(ValueAfter(text, "  A1 = "), 0.01);
    EXPECT_NE(text.find("\n  l = 0.1 m\n"), std::string::npos);
    // Its flows (columns 40 and 50): in at the inside, out at the outside, equal.
    const std::vector<std::string> lines = SplitLines(text);
    const auto row = std::find(lines.begin(), lines.end(), "Col. Type      Name                  ta    Flow in  Flow out");
    ASSERT_LT(row + 3, lines.end());
    const auto flow = [](const std::string& line, std::size_t at) { return std::stod(line.substr(at, 10)); };
    const std::string& inside = row[2];
    const std::string& outside = row[3];
    EXPECT_EQ(flow(inside, 50), 0.0);
    EXPECT_EQ(flow(outside, 40), 0.0);
    EXPECT_NEAR(flow(inside, 40), flow(outside, 50), 1e-3);
    EXPECT_NEAR(flow(inside, 40), kU * 0.01 * 20, 0.01);
}

// More than one cell across every axis: the surplus dL instead of psi.
TEST_F(CalculatedListingsTest, AWallOfSeveralCellsAcrossGivesTheSurplusTransmittance)
{
    LoadParvenStrings();
    BuildWall();
    SetAxis(2, 0, 0.05, 2);
    Calculate();
    const std::string text = Listing([&](common::ReportSink& out) {
        WriteResultsListing(out, engine.model, engine.mesh, engine.run, engine.output);
    });
    EXPECT_NE(text.find("\n2D/3D surplus thermal transmittance\n"), std::string::npos);
    EXPECT_NEAR(ValueAfter(text, "dL = "), 0.0, 0.0005);
    EXPECT_NE(text.find(" - U1*A1 - U2*A2 - U3*A3 = 0.000 W/K\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("  l = "), std::string::npos);
}

// The inside made a BC_FRE_S room given 0.2 W over the wall's 0.01 m²: the
// 0.2 W leave through the wall, so its air stands Q/(U A) above the outside
// whatever the room's temperature (never read; here the outside's), and the
// page writes f = 1 - U Rsi, Q, that ti and Ueq = U.
TEST_F(CalculatedListingsTest, ARoomsFiguresStandOnTheAirItsCalculationFound)
{
    const std::string text = RoomListing(false);
    EXPECT_NEAR(ValueAfter(text, "Temperature factor"), 1 - kU / 7.7, 0.0011);
    EXPECT_NEAR(ValueAfter(text, "  Q = "), 0.2, 1e-4);
    EXPECT_NEAR(ValueAfter(text, "  ti = "), 0.2 / (kU * 0.01), 0.02);
    EXPECT_NEAR(ValueAfter(text, "  te = "), 0.0, 1e-4);
    EXPECT_NEAR(ValueAfter(text, "Ueq = "), kU, 0.002);
}

// Beside a third environment (a BC_SIMPL at 20 °C beside the room, at the
// room's temperature) the page writes no figure, rather than one that
// leaves a colour's flow out.
TEST_F(CalculatedListingsTest, ARoomBesideAThirdEnvironmentGivesNoFigure)
{
    const std::string text = RoomListing(true);
    EXPECT_NE(text.find("Flow in"), std::string::npos) << text;
    EXPECT_EQ(text.find("Temperature factor"), std::string::npos) << text;
    EXPECT_EQ(text.find("Ueq"), std::string::npos) << text;
    EXPECT_EQ(text.find("  Q = "), std::string::npos) << text;
}

TEST_F(CalculatedListingsTest, InterfaceTemperaturesLieBetweenTheirExtremes)
{
    LoadParvenStrings();
    BuildWall();
    Calculate();
    engine.output.dect = 4;
    const std::string text = Listing([&](common::ReportSink& out) {
        WriteInterfaceTemperatureListing(out, engine.model, engine.mesh, engine.run, engine.output);
    });
    const auto rows = TableAfter(text, "Col.1 Col.2      tmin      tmax     tmean");
    ASSERT_EQ(rows.size(), 2u) << text;
    const double flux = 20 * kU;
    const double surface[2] = {20 - flux / 7.7, flux / 25};
    for (std::size_t n = 0; n < 2; ++n) {
        ASSERT_EQ(rows[n].size(), 5u);
        EXPECT_EQ(rows[n][0], 1);
        EXPECT_EQ(rows[n][1], n + 2.0);
        EXPECT_LE(rows[n][2], rows[n][4]);
        EXPECT_LE(rows[n][4], rows[n][3]);
        EXPECT_NEAR(rows[n][4], surface[n], 0.01);
    }
}

// A closed air gap between two leaves: each face of the gap sees the other.
TEST_F(CalculatedListingsTest, ViewFactorsOfACavityAreReciprocal)
{
    LoadParvenStrings();
    ShapeModel& m = engine.model;
    m.settings.scal = 1.0f;
    m.settings.reso = 0.001f;
    m.settings.mxdt = 1e-6f;
    m.dataFilePath = "cavity.pvn";
    SetAxis(0, 0, 0.05, 9);
    SetAxis(1, 0, 0.125, 2);
    SetAxis(2, 0, 0.125, 2);
    SetColour(1, 10.0f, MATERIAL);
    SetColour(2, 10.0f, MATERIAL);
    SetColour(3, 10.0f, BC_FREE);
    SetColour(4, 10.0f, BC_SIMPL);
    SetColour(5, 10.0f, BC_SIMPL);
    ColourRecord* c = &m.colours[0];
    c[2].epsi = 0.5f;
    c[4].temp = 20, c[4].hglo = 7.7f;
    c[5].temp = 0, c[5].hglo = 25;
    AddBox(4, {0, 0, 0}, {0.1, 0.25, 0.25});
    AddBox(1, {0.1, 0, 0}, {0.2, 0.25, 0.25});
    AddBox(3, {0.2, 0, 0}, {0.25, 0.25, 0.25});
    AddBox(2, {0.25, 0, 0}, {0.35, 0.25, 0.25});
    AddBox(5, {0.35, 0, 0}, {0.45, 0.25, 0.25});
    Calculate();
    engine.output.decv = 7;
    const std::string text = Listing([&](common::ReportSink& out) {
        WriteViewFactorListing(out, engine.model, engine.run, engine.output);
    });
    const auto rows = TableAfter(text, "From     To     View");
    ASSERT_FALSE(rows.empty()) << text;
    std::map<std::pair<int, int>, double> factor;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        factor[{int(row[0]), int(row[1])}] = row[2];
    }
    ASSERT_TRUE(factor.count({1, 2}) && factor.count({2, 1})) << text;
    const auto& area = engine.run.colourArea;
    for (const auto& [pair, f] : factor) {
        const auto back = factor.find({pair.second, pair.first});
        if (back == factor.end())
            continue;
        EXPECT_NEAR(area[std::size_t(pair.first)] * f, area[std::size_t(pair.second)] * back->second,
                    2e-6 * area[std::size_t(pair.first)])
            << pair.first << " " << pair.second;
    }
}

} // namespace
} // namespace parven::test
