// The result files of a calculation: what a calculation writes beside its
// data file shows again when the file is opened; solution files of another
// model or with a bad line are refused as a whole; the colour results; Esc
// inside the solve keeps what it reached, Esc outside it leaves no results
// of an edited model; colour flows of the final temperatures even when the
// solve ends between balance checks; Save As keeps no damaged results.
#include "CalcFixture.h"
#include "common/core/TempFiles.h"
#include "common/core/WorkFolder.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/files/ParameterFile.h"
#include "novelk/model/files/SavedResults.h"
#include "platform/core/Ascii.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace novelk::test {
namespace {

class CalcResultFilesTest : public CalcTest {
  protected:
    // A wall with a closed free cavity: 20 °C | material | cavity | 0 °C.
    void CavityWall()
    {
        SetGrid({1, 0.1f, 0.1f, 0.1f, 1}, {0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f});
        Surface(10, 20, 7.7f);
        Surface(12, 0, 25);
        Material(1, 0.5f);
        SetColour(13, BC_FREE);
        SetColour(14, MATERIAL, 2.0f); // used, but no cell has it
        AddBlock(1, 1, 4, 0, 3, 0, 3);
        AddBlock(13, 2, 3, 1, 2, 1, 2);
        AddBlock(10, 0, 1, 0, 3, 0, 3);
        AddBlock(12, 4, 5, 0, 3, 0, 3);
    }
    std::string SolutionWith(const std::string& lines) const
    {
        return "D " + std::to_string(model.blocks.count) + " 0 7\nR " + std::to_string(run.gridUnknowns + 3) + " " +
               std::to_string(run.gridUnknowns) + " 0 1 2\n" + lines;
    }
};

TEST_F(CalcResultFilesTest, SavedResultsShowWhenTheFileIsOpened)
{
    CavityWall();
    Tight();
    ASSERT_EQ(ViewFactors(), "");
    ASSERT_EQ(Calculate(), "");
    const std::vector<double> temperatures = run.temperature;
    const std::int64_t grid = run.gridUnknowns;
    const ModelStore calculated = model;
    EXPECT_EQ(model.colours[14].lowestTemperature, 9.0e9f); // no cells: its T line shows 9e+09
    EXPECT_NE(ReadBytes("tmp.sol").find("T 14 9e+09 0 0 0 -9e+09 0 0 0\r\n"), std::string::npos);
    EXPECT_NE(ReadBytes("tmp.sol").find("C 13 "), std::string::npos);

    // Saved beside the data file, then the file opened again.
    WriteDataFile(model, "model.nvk");
    std::filesystem::copy_file("tmp.sol", "model.sol");
    std::filesystem::copy_file("tmp.flx", "model.flx");
    ASSERT_EQ(ReadFile("model.nvk"), "");
    EXPECT_FALSE(std::filesystem::exists("tmp.sol"));
    for (ColourRecord& c : model.colours)
        c.lowestTemperature = c.highestTemperature = c.flowIn = c.flowOut = 0;
    LoadSavedResults(model, run, calcHost);
    ASSERT_TRUE(run.resultsLoaded);
    ASSERT_EQ(run.gridUnknowns, grid);
    for (std::size_t n = 0; n < std::size_t(grid); ++n)
        EXPECT_NEAR(run.temperature[n], temperatures[n], 5e-11);
    for (int c : {1, 10, 12, 13, 14}) {
        const ColourRecord& a = model.colours[std::size_t(c)];
        const ColourRecord& b = calculated.colours[std::size_t(c)];
        EXPECT_NEAR(a.lowestTemperature, b.lowestTemperature, 1e-5 * std::abs(b.lowestTemperature)) << c;
        EXPECT_NEAR(a.highestTemperature, b.highestTemperature, 1e-5 * std::abs(b.highestTemperature)) << c;
        EXPECT_NEAR(a.flowIn, b.flowIn, 1e-5 * b.flowIn) << c;
        EXPECT_EQ(a.lowestPoint[0], b.lowestPoint[0]) << c;
    }
    EXPECT_NEAR(model.colours[13].airTemperature, calculated.colours[13].airTemperature, 1e-9);
    EXPECT_TRUE(run.fluxesLoaded);
    ASSERT_EQ(run.fluxes.size(), 6u);
    EXPECT_TRUE(std::is_sorted(run.fluxes.begin(), run.fluxes.end(), [](const auto& a, const auto& b) {
        return std::tie(a.i, a.j, a.k, a.direction) < std::tie(b.i, b.j, b.k, b.direction);
    }));

    // Without the data file's own solution nothing is loaded.
    std::filesystem::remove("model.sol");
    ASSERT_EQ(ReadFile("model.nvk"), "");
    LoadSavedResults(model, run, calcHost);
    EXPECT_FALSE(run.resultsLoaded);
    EXPECT_TRUE(run.temperature.empty());
}

// Temperatures near the float range give results the files hold: written
// without "nan" or "inf" and read back to their values, to the digits
// written. Heat-flux densities beyond it stop the run before any result
// file takes them.
TEST_F(CalcResultFilesTest, ExtremeButFiniteResultsReadBackAsWritten)
{
    for (const float t : {3e37f, -3e37f}) {
        SCOPED_TRACE(t);
        model = ModelStore{};
        SetUp();
        CavityWall();
        model.colours[10].temperature = t;
        model.colours[12].temperature = -t;
        ASSERT_EQ(ViewFactors(), "");
        ASSERT_EQ(Calculate(), "");
        const std::vector<double> temperatures = run.temperature;
        const ModelStore calculated = model;
        for (const char* file : {"tmp.sol", "tmp.flx"}) {
            std::string text = ReadBytes(file);
            text = platform::AsciiLower(text);
            EXPECT_EQ(text.find("nan"), std::string::npos) << file;
            EXPECT_EQ(text.find("inf"), std::string::npos) << file;
        }
        ASSERT_TRUE(ReadSolutionFile(model, run));
        ASSERT_EQ(run.temperature.size(), temperatures.size());
        for (std::size_t n = 0; n < temperatures.size(); ++n)
            EXPECT_NEAR(run.temperature[n], temperatures[n], 1e-10 * std::abs(temperatures[n]));
        for (int c : {1, 10, 12, 13}) {
            const ColourRecord& a = model.colours[std::size_t(c)];
            const ColourRecord& b = calculated.colours[std::size_t(c)];
            EXPECT_NEAR(a.lowestTemperature, b.lowestTemperature, 1e-5 * std::abs(b.lowestTemperature)) << c;
            EXPECT_NEAR(a.highestTemperature, b.highestTemperature, 1e-5 * std::abs(b.highestTemperature)) << c;
            EXPECT_NEAR(a.flowIn, b.flowIn, 1e-5 * std::abs(b.flowIn)) << c;
            EXPECT_NEAR(a.flowOut, b.flowOut, 1e-5 * std::abs(b.flowOut)) << c;
        }
        EXPECT_GT(std::abs(model.colours[10].flowIn) + std::abs(model.colours[10].flowOut), 1e36f);
        ReadFluxFile(model, run);
        EXPECT_EQ(run.fluxes.size(), 6u);
    }
    model = ModelStore{};
    SetUp();
    CavityWall();
    model.colours[10].temperature = -3.4e38f;
    model.colours[12].temperature = 3.4e38f;
    ASSERT_EQ(ViewFactors(), "");
    EXPECT_EQ(Calculate(),
              "The calculation stopped after cycle 1:\nits heat flows or heat-flux densities are not finite numbers.");
    EXPECT_FALSE(std::filesystem::exists("tmp.sol"));
    EXPECT_FALSE(std::filesystem::exists("tmp.flx"));
}

TEST_F(CalcResultFilesTest, SolutionFilesOfAnotherModelOrWithABadLineAreRefused)
{
    CavityWall();
    RasteriseBlocks(model, run, calcHost);
    BuildNodeNumbering(model, run, calcHost);
    run.temperature.assign(std::size_t(run.gridUnknowns) + 3, 7.0);
    const std::string n = "N 1.5 0 0 0\nN 2.5\n";
    struct Case {
        const char* what;
        std::string text;
        bool read;
    };
    const std::string other = "D 99 0 0\nR " + std::to_string(run.gridUnknowns + 3) + " " +
                              std::to_string(run.gridUnknowns) + " 0 1 2\n" + n;
    const std::vector<Case> cases = {
        {"good, zone count free, more fields", SolutionWith(n + "X ignored\nN 3.5 1 2 3 4\n"), true},
        {"another block count", other, false},
        {"a divergence above 200", SolutionWith("").replace(SolutionWith("").find(" 0 1 2"), 6, " 0 1 201") + n,
         false},
        {"a negative flow", SolutionWith(n + "Q 10 1 -2\n"), false},
        {"colour 256", SolutionWith(n + "T 256 0 0 0 0 1 0 0 0\n"), false},
        // No start vector beyond single precision.
        {"a temperature of 1e39", SolutionWith("N 1.5 0 0 0\nN -1e39\n"), false},
        {"a temperature of nan", SolutionWith("N nan 0 0 0\nN 2.5\n"), false},
        {"a temperature of inf", SolutionWith("N 1.5 0 0 0\nN inf\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("tmp.sol", c.text);
        std::fill(run.temperature.begin(), run.temperature.end(), 7.0);
        EXPECT_EQ(ReadSolutionFile(model, run), c.read);
        EXPECT_EQ(run.resultsLoaded, c.read);
        if (c.read) {
            EXPECT_EQ(run.temperature[0], 1.5);
            EXPECT_EQ(run.temperature[1], 2.5);
            EXPECT_EQ(run.temperature[2], 3.5);
            EXPECT_EQ(run.temperature[3], 7.0); // beyond the file's values
        } else {
            EXPECT_EQ(*std::max_element(run.temperature.begin(), run.temperature.end()), 0.0);
        }
    }
    // More N lines than unknowns: the surplus is ignored.
    run.temperature.assign(2, 0.0);
    WriteBytes("tmp.sol", SolutionWith("N 1\nN 2\nN 3\nN 4\n"));
    EXPECT_TRUE(ReadSolutionFile(model, run));
    EXPECT_EQ(run.temperature, (std::vector<double>{1, 2}));
}

// The lines of a text with CRLF ends, and back.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}
// The lines of a solution file under the record of another model, whose
// file is only a start.
std::string OfAnotherModel(std::vector<std::string> lines)
{
    lines[0] = "M novelk sol 0123456789abcdef other.nvk";
    return JoinLines(lines);
}

// The model's own solution file whose node lines are not the count its R
// line gives is damaged: with 11 of them lost, or 19 more at the start that
// shift every node, the model opened again shows no results, and at the
// start of a calculation the file is neither its results nor its start.
// The same file recorded for another model (an earlier model's "tmp.sol")
// is still a start vector under the old rules.
TEST_F(CalcResultFilesTest, TheModelsOwnSolutionFileOfOtherNodeLinesIsDamaged)
{
    CavityWall();
    Tight();
    ASSERT_EQ(ViewFactors(), "");
    ASSERT_EQ(Calculate(), "");
    WriteDataFile(model, "model.nvk");
    const std::vector<std::string> lines = SplitLines(ReadBytes("tmp.sol"));
    ASSERT_EQ(lines[2].rfind("R ", 0), 0u);
    ASSERT_GT(run.unknowns, 30);
    std::vector<std::string> lost = lines, shifted = lines;
    lost.erase(lost.begin() + 5, lost.begin() + 16);
    shifted.insert(shifted.begin() + 3, 19, "N 99.0000000000 0 0 0");
    const struct {
        const char* what;
        std::string text;
        bool results;
    } cases[] = {
        {"the file as written", JoinLines(lines), true},
        {"11 node lines lost", JoinLines(lost), false},
        {"19 node lines more at the start", JoinLines(shifted), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("model.sol", c.text);
        ASSERT_EQ(ReadFile("model.nvk"), "");
        LoadSavedResults(model, run, calcHost);
        EXPECT_EQ(run.resultsLoaded, c.results);
        EXPECT_EQ(run.resultsOwner.empty(), !c.results);

        RasteriseBlocks(model, run, calcHost);
        BuildNodeNumbering(model, run, calcHost);
        run.temperature.clear();
        EXPECT_EQ(ReadSolutionFile(model, run), c.results);
        EXPECT_EQ(run.resultsOwner.empty(), !c.results);
        EXPECT_EQ(run.temperature.empty() || run.temperature[0] != 99.0, true);
    }
    // Another model's file: the old rules, lines beyond the count ignored,
    // nodes without a line at 0.
    for (const auto& [text, first, last] : {std::tuple{OfAnotherModel(lost), lines[3], 0.0},
                                            std::tuple{OfAnotherModel(shifted), shifted[3], -1.0}}) {
        WriteBytes("model.sol", text);
        ASSERT_EQ(ReadFile("model.nvk"), "");
        LoadSavedResults(model, run, calcHost);
        EXPECT_FALSE(run.resultsLoaded);
        RasteriseBlocks(model, run, calcHost);
        BuildNodeNumbering(model, run, calcHost);
        run.temperature.clear();
        ASSERT_TRUE(ReadSolutionFile(model, run));
        EXPECT_TRUE(run.resultsOwner.empty());
        EXPECT_EQ(run.temperature[0], std::stod(first.substr(2)));
        if (last == 0.0)
            EXPECT_EQ(run.temperature.back(), 0.0);
    }
}

// The results beside a model are its own only with its own count of
// unknowns, as a calculation of it numbers them: examples/cavity3d.nvk's
// file (80 grid nodes and 11 of its cavity) is shown as written and without
// the owner record an earlier build did not write; with 11 node lines lost
// and its R line made to agree with them, it is named once as damaged, where
// the program looks for results, and shows nothing. Another model's file so
// damaged is not the model's, and is never named.
TEST_F(CalcResultFilesTest, AFileOfAnotherCountOfUnknownsIsNamedDamaged)
{
    ASSERT_EQ(OpenExampleAsStarted("cavity3d.nvk"), "");
    ASSERT_EQ(RunCalcSystem(model, run, history, calcHost), CalcResult::Done);
    const std::int64_t unknowns = run.unknowns, grid = run.gridUnknowns;
    ASSERT_GT(unknowns, grid);
    const std::vector<double> calculated = run.temperature;
    WriteDataFile(model, "out.nvk");
    const std::vector<std::string> lines = SplitLines(ReadBytes("tmp.sol"));
    ASSERT_EQ(lines[2].rfind("R " + std::to_string(unknowns) + " " + std::to_string(grid) + " ", 0), 0u);
    // As many grid lines lost as the cavity has nodes, and the R line made
    // to give the lines left.
    std::vector<std::string> damaged = lines;
    damaged.erase(damaged.begin() + 10, damaged.begin() + 10 + (unknowns - grid));
    damaged[2].replace(0, damaged[2].find(' ', 2), "R " + std::to_string(grid));
    const auto unrecorded = [](std::vector<std::string> text) {
        text.erase(text.begin());
        return JoinLines(text);
    };
    const struct {
        const char* what;
        std::string text;
        bool results, named;
    } cases[] = {
        {"as written", JoinLines(lines), true, false},
        {"an earlier build's, without an owner record", unrecorded(lines), true, false},
        {"lines lost, its R line agreeing", JoinLines(damaged), false, true},
        {"the same without an owner record", unrecorded(damaged), false, true},
        {"another model's, so damaged", OfAnotherModel(damaged), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("out.sol", c.text);
        ASSERT_EQ(ReadFile("out.nvk"), "");
        calcHost.messages.clear();
        LoadSavedResults(model, run, calcHost);
        EXPECT_EQ(run.resultsLoaded, c.results);
        if (c.results) {
            EXPECT_EQ(run.unknowns, unknowns);
            ASSERT_EQ(run.temperature.size(), calculated.size());
            for (std::size_t n = 0; n < calculated.size(); ++n)
                EXPECT_NEAR(run.temperature[n], calculated[n], 1e-9) << n;
        }
        const std::vector<std::string> named = {
            kernels::DamagedResultFileMessage(common::CompanionFilePath(model.dataFilePath, "sol"))};
        EXPECT_EQ(calcHost.messages, c.named ? named : std::vector<std::string>{});
    }
}

// Save As of examples/cavity3d.nvk opened beside its results (out.sol,
// out.flx, out.vwf) keeps them beside the new file only where the program
// takes the solution as the model's: one whose R line gives another count
// of unknowns, or whose node lines are lost, is no result of the model
// though its record names it: none of the three is copied, the note says
// the results are not kept, naming the file, and the model is as before the
// Save. A damaged "tmp.sol" of the model beside good results of the file
// read leaves those to be kept.
TEST_F(CalcResultFilesTest, SaveAsKeepsNoResultsOfADamagedSolutionFile)
{
    ASSERT_EQ(OpenExampleAsStarted("cavity3d.nvk"), "");
    ASSERT_EQ(RunCalcSystem(model, run, history, calcHost), CalcResult::Done);
    const std::int64_t unknowns = run.unknowns, grid = run.gridUnknowns;
    WriteDataFile(model, "out.nvk");
    const std::vector<std::string> lines = SplitLines(ReadBytes("tmp.sol"));
    const std::string flx = ReadBytes("tmp.flx"), vwf = ReadBytes("tmp.vwf");
    ASSERT_FALSE(flx.empty());
    ASSERT_FALSE(vwf.empty());
    std::vector<std::string> count = lines, lost = lines;
    count[2].replace(0, count[2].find(' ', 2), "R " + std::to_string(unknowns - 1));
    lost.erase(lost.begin() + 10, lost.begin() + 10 + (unknowns - grid));
    lost[2].replace(0, lost[2].find(' ', 2), "R " + std::to_string(grid));
    const std::string damagedNote =
        "Saved: n2.nvk\nThe result file out.sol is damaged: the model's results are not kept beside it.";
    const struct {
        const char* what;
        std::string sol;
        std::string tmp; // "tmp.sol" beside it; "" none
        bool kept;
    } cases[] = {
        {"as written", JoinLines(lines), "", true},
        {"an R line of another count", JoinLines(count), "", false},
        {"node lines lost, the R line agreeing", JoinLines(lost), "", false},
        {"a damaged tmp.sol beside it", JoinLines(lines), JoinLines(count), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        common::RemoveTempFiles(common::WorkFolder::CurrentFolder(),
                                {"tmp.sol", "tmp.flx", "tmp.vwf", "n2.nvk", "n2.sol", "n2.flx", "n2.vwf"});
        WriteBytes("out.sol", c.sol);
        WriteBytes("out.flx", flx);
        WriteBytes("out.vwf", vwf);
        if (!c.tmp.empty())
            WriteBytes("tmp.sol", c.tmp);
        ASSERT_EQ(ReadFile("out.nvk"), "");
        LoadSavedResults(model, run, calcHost);
        const bool loaded = run.resultsLoaded;
        std::vector<float> lowest;
        for (const ColourRecord& colour : model.colours)
            lowest.push_back(colour.lowestTemperature);
        const SavedModel saved = SaveModelWithResults(model, run, "out.nvk", "n2.nvk");
        EXPECT_EQ(std::filesystem::exists("n2.sol"), c.kept);
        EXPECT_EQ(std::filesystem::exists("n2.flx"), c.kept);
        EXPECT_EQ(std::filesystem::exists("n2.vwf"), c.kept);
        if (c.kept) {
            EXPECT_EQ(ReadBytes("n2.sol"), c.sol);
            EXPECT_EQ(saved.note, "");
        } else {
            EXPECT_EQ(saved.note, damagedNote);
        }
        EXPECT_EQ(saved.resultsDamaged, !c.kept);
        EXPECT_EQ(run.resultsLoaded, loaded);
        for (std::size_t n = 0; n < lowest.size(); ++n)
            EXPECT_EQ(model.colours[n].lowestTemperature, lowest[n]) << n;
    }
}

TEST_F(CalcResultFilesTest, AirTemperaturesOnlyOfUsedCavityAirColours)
{
    CavityWall();
    SetColour(6, BC_FRE_S);
    model.colours[20].type = BC_FREE; // not used
    model.colours[1].airTemperature = 3;
    RasteriseBlocks(model, run, calcHost);
    BuildNodeNumbering(model, run, calcHost);
    WriteBytes("tmp.sol", SolutionWith("C 13 11.5\nC 6 12.5\nC 1 99\nC 20 99\n"));
    ASSERT_TRUE(ReadSolutionFile(model, run));
    EXPECT_EQ(model.colours[13].airTemperature, 11.5f);
    EXPECT_EQ(model.colours[6].airTemperature, 12.5f);
    EXPECT_EQ(model.colours[1].airTemperature, 3.0f);
    EXPECT_EQ(model.colours[20].airTemperature, 0.0f);
}

TEST_F(CalcResultFilesTest, CompanionFilesReplaceTheExtension)
{
    struct Case {
        const char* data;
        const char* sol;
    };
    for (const Case& c : {Case{"models/wall.nvk", "models/wall.sol"}, Case{"models.v2/wall", "models.v2/wall.sol"},
                          Case{"wall.x.nvk", "wall.x.sol"}, Case{"", ""}})
        EXPECT_EQ(common::CompanionFilePath(c.data, "sol"), c.sol);
    // Without a data file there is no fallback to read.
    CavityWall();
    model.dataFilePath.clear();
    RasteriseBlocks(model, run, calcHost);
    BuildNodeNumbering(model, run, calcHost);
    WriteBytes(".sol", SolutionWith("N 1\n"));
    EXPECT_FALSE(ReadSolutionFile(model, run));
    ReadFluxFile(model, run);
    EXPECT_TRUE(run.fluxes.empty());
}

// Esc inside the solve of an edited model: the result files hold the
// temperatures the solve reached, with the read-outs it stored, and they are
// the model's results; what they say of themselves says they fell short.
TEST_F(CalcResultFilesTest, EscInsideTheSolveKeepsTheTemperaturesItReached)
{
    CavityWall();
    Tight();
    ASSERT_EQ(ViewFactors(), "");
    ASSERT_EQ(Calculate(), "");
    const std::vector<double> first = run.temperature;
    const std::string firstFlux = ReadBytes("tmp.flx");
    const float firstFlow = model.colours[10].flowIn;
    // The edit (the document takes the results away), then Esc at step 5,
    // before the solve's first heat balance.
    model.colours[1].lambda = 50;
    run.resultsLoaded = false;
    calcHost.escAtStep = 5;
    calcHost.last = {};
    calcHost.answers = {MessageAnswer::Yes, MessageAnswer::No}; // minimum grid; view factors
    calcHost.messages.clear();
    calcHost.calls.clear();
    EXPECT_EQ(RunCalcSystem(model, run, history, calcHost), CalcResult::Aborted);
    // The questions only: Esc shows nothing.
    ASSERT_EQ(calcHost.messages.size(), 2u);
    EXPECT_EQ(calcHost.messages[1], "Recalculate view factors ?");
    ASSERT_TRUE(run.resultsLoaded);
    EXPECT_EQ(std::count(calcHost.calls.begin(), calcHost.calls.end(), "temperatures"), 1);
    EXPECT_EQ(run.readouts.objectDivergence, 200.0f);
    EXPECT_EQ(run.readouts.nodeDivergence, 200.0f);
    EXPECT_EQ(run.unmetCriteria.rfind("The calculation did not meet its criteria.\nThe solve of cycle 1 was "
                                      "interrupted by Esc: largest change ",
                                      0),
              0u)
        << run.unmetCriteria;
    EXPECT_NE(run.unmetCriteria.find("object divergence 200 %"), std::string::npos) << run.unmetCriteria;
    ASSERT_EQ(run.temperature.size(), first.size());
    EXPECT_NE(run.temperature, first);
    EXPECT_NE(model.colours[10].flowIn, firstFlow);
    EXPECT_NE(ReadBytes("tmp.flx"), firstFlux);
    // The file is what the program shows: read back, the same temperatures,
    // flows and read-outs.
    const std::vector<double> reached = run.temperature;
    const float flow = model.colours[10].flowIn;
    EXPECT_NE(ReadBytes("tmp.sol").find(" 200 200\r\n"), std::string::npos);
    ASSERT_TRUE(ReadSolutionFile(model, run));
    for (std::size_t n = 0; n < reached.size(); ++n)
        EXPECT_NEAR(run.temperature[n], reached[n], 5e-11);
    EXPECT_NEAR(model.colours[10].flowIn, flow, 1e-5 * std::abs(flow));
    EXPECT_EQ(run.readouts.objectDivergence, 200.0f);
}

// Esc outside the solve (before the start read, or after it, as in the
// assembly) writes nothing: the earlier model's solution file stays for a
// later start, but it is no result of the edited model. A model unedited
// since its results keeps them.
TEST_F(CalcResultFilesTest, EscOutsideTheSolveLeavesNoResultsOfAnEditedModel)
{
    CavityWall();
    Tight();
    ASSERT_EQ(ViewFactors(), "");
    ASSERT_EQ(Calculate(), "");
    struct Case {
        const char* what;
        long escAfter;
        bool escAtCycle, edited;
    };
    const Case cases[] = {
        {"edited, Esc at the first poll", 0, false, true},
        {"edited, Esc after the start read", -1, true, true},
        {"unedited, Esc after the start read", -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string solution = ReadBytes("tmp.sol");
        const std::vector<double> before = run.temperature;
        if (c.edited) {
            model.colours[1].lambda = 50;
            run.resultsLoaded = false;
        }
        calcHost.escAfter = c.escAfter;
        calcHost.polls = 0;
        calcHost.escAtCycle = c.escAtCycle;
        calcHost.calls.clear();
        calcHost.answers = {MessageAnswer::Yes, MessageAnswer::No}; // minimum grid; view factors
        EXPECT_EQ(RunCalcSystem(model, run, history, calcHost), CalcResult::Aborted);
        EXPECT_EQ(ReadBytes("tmp.sol"), solution);
        EXPECT_EQ(run.resultsLoaded, !c.edited);
        EXPECT_EQ(run.temperature.empty(), c.edited);
        if (!c.edited) {
            ASSERT_EQ(run.temperature.size(), before.size());
            for (std::size_t n = 0; n < before.size(); ++n)
                EXPECT_NEAR(run.temperature[n], before[n], 5e-11);
        }
        EXPECT_EQ(std::count(calcHost.calls.begin(), calcHost.calls.end(), "temperatures"), c.edited ? 0 : 1);
        EXPECT_TRUE(run.calc.matrix == nullptr); // the solver's arrays are freed
        // Back to the calculated model for the next case.
        model.colours[1].lambda = 0.5f;
        calcHost.escAfter = -1;
        calcHost.escAtCycle = false;
        ASSERT_EQ(Calculate(), "");
    }
}

TEST_F(CalcResultFilesTest, ColourFlowsOfTheFinalTemperatures)
{
    // Three steps only, before the first balance check: the flows still
    // belong to the temperatures written.
    SetGrid({1, 0.5f, 0.5f, 1}, {1}, {1});
    Surface(10, 20, 8);
    Surface(12, 0, 25);
    Material(1, 0.5f);
    AddBlock(10, 0, 1, 0, 1, 0, 1);
    AddBlock(1, 1, 3, 0, 1, 0, 1);
    AddBlock(12, 3, 4, 0, 1, 0, 1);
    model.calc.iterations = 3;
    ASSERT_EQ(Calculate(), "");
    // Each of the warm face's four corners exchanges h A/4 (20 - T).
    double warm = 0, cold = 0;
    for (int j = 0; j <= 1; ++j)
        for (int k = 0; k <= 1; ++k) {
            warm += 8 * 0.25 * (20 - T(1, j, k));
            cold += 25 * 0.25 * T(3, j, k);
        }
    EXPECT_NEAR(model.colours[10].flowIn, warm, 1e-5 * warm);
    EXPECT_NEAR(model.colours[12].flowOut, cold, 1e-5 * cold);
}

// A wall of 1 m x 1 m: 20 °C, h 7.7 | plaster 15 mm, lambda 0.57 | brick
// 190 mm, lambda 0.9 | h 25, 0 °C; the BCs of a case at its warm surface.
struct SurfaceBcCase {
    const char* name;
    std::function<void(CalcTest&)> bcs;
    double sources;   // W the BCs put in; -1: a fixed temperature takes part
    double warmOut;   // W out through the warm colour, by hand; -1: none
};

class SurfaceBcFlowTest : public CalcTest, public ::testing::WithParamInterface<SurfaceBcCase> {
  public:
    using CalcTest::AddBorderBc;
    using CalcTest::AddMaterialBc;
    using CalcTest::AddNodeBc;

  protected:
    // 20 °C, h 7.7 | plaster 15 mm (colour 4) | brick 190 mm in brickCells
    // cells (colour 2) | with insulation, 100 mm of lambda 0.035 (colour 3) |
    // h 25, 0 °C; 1 m x 1 m.
    void Wall(int brickCells, bool insulation)
    {
        std::vector<float> x{1, 0.015f};
        x.insert(x.end(), std::size_t(brickCells), 0.19f / float(brickCells));
        if (insulation)
            x.push_back(0.1f);
        x.push_back(1);
        SetGrid(x, {1}, {1});
        Surface(10, 20, 7.7f);
        Surface(12, 0, 25);
        Material(4, 0.57f);
        Material(2, 0.9f);
        Material(3, 0.035f);
        const int n = int(x.size());
        AddBlock(10, 0, 1, 0, 1, 0, 1);
        AddBlock(4, 1, 2, 0, 1, 0, 1);
        AddBlock(2, 2, 2 + brickCells, 0, 1, 0, 1);
        if (insulation)
            AddBlock(3, n - 2, n - 1, 0, 1, 0, 1);
        AddBlock(12, n - 1, n, 0, 1, 0, 1);
    }
};

TEST_P(SurfaceBcFlowTest, ColourFlowIsTheHeatThroughItsSurface)
{
    const SurfaceBcCase& c = GetParam();
    Wall(1, false);
    c.bcs(*this);
    Tight();
    ASSERT_EQ(Calculate(), "");
    const double warmNet = model.colours[10].flowIn - model.colours[10].flowOut;
    const double coldNet = model.colours[12].flowIn - model.colours[12].flowOut;

    // A dense solve of the same system; a surface's flow from its face:
    // each corner's quarter h A/4 exchanges with the mean (2 T_c + T_e1 +
    // T_e2)/4, so the face as a whole gives h A (Ta - mean of its corners).
    Eigen::MatrixXd k;
    Eigen::VectorXd b;
    AssembleDense(k, b);
    const Eigen::VectorXd x = k.ldlt().solve(b);
    run.temperature.assign(x.data(), x.data() + x.size());
    double warmMean = 0, coldMean = 0;
    for (int j = 0; j <= 1; ++j)
        for (int q = 0; q <= 1; ++q) {
            warmMean += T(1, j, q) / 4;
            coldMean += T(3, j, q) / 4;
        }
    const double warmRef = 7.7 * (20 - warmMean), coldRef = 25 * (0 - coldMean);
    EXPECT_NEAR(warmNet, warmRef, 1e-4 * std::abs(warmRef) + 1e-5) << c.name;
    EXPECT_NEAR(coldNet, coldRef, 1e-4 * std::abs(coldRef) + 1e-5) << c.name;
    if (c.sources >= 0) // what the BCs put in leaves through the two surfaces
        EXPECT_NEAR(warmNet + coldNet + c.sources, 0.0, 1e-4 * (c.sources + std::abs(coldNet))) << c.name;
    if (c.warmOut >= 0) {
        EXPECT_NEAR(model.colours[10].flowOut, c.warmOut, 1e-4 * c.warmOut) << c.name;
        EXPECT_EQ(model.colours[10].flowIn, 0.0f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceBcFlowTest,
    ::testing::Values(
        SurfaceBcCase{"power at a node of the surface line",
                      [](CalcTest& t) { static_cast<SurfaceBcFlowTest&>(t).AddNodeBc(NODE_POWER, 1, 0, 0, 0, 10); },
                      10, -1},
        SurfaceBcCase{"flux on the face between the surface and the plaster",
                      [](CalcTest& t) { static_cast<SurfaceBcFlowTest&>(t).AddBorderBc(BORDER_FLUX, 4, 10, 0, 5); },
                      5, -1},
        SurfaceBcCase{"power density in the plaster",
                      [](CalcTest& t) { static_cast<SurfaceBcFlowTest&>(t).AddMaterialBc(MATERIAL_POWER, 4, 0, 1000); },
                      15, -1},
        SurfaceBcCase{"all three with a flux between plaster and brick",
                      [](CalcTest& t) {
                          auto& s = static_cast<SurfaceBcFlowTest&>(t);
                          s.AddNodeBc(NODE_POWER, 1, 0, 0, 0, 10);
                          s.AddBorderBc(BORDER_FLUX, 4, 2, 0, 5);
                          s.AddMaterialBc(MATERIAL_POWER, 4, 0, 1000);
                      },
                      30, -1},
        // 5 K x 7.7 W/(m2 K) over 1 m2.
        SurfaceBcCase{"25 °C on the face between the surface and the plaster",
                      [](CalcTest& t) { static_cast<SurfaceBcFlowTest&>(t).AddBorderBc(BORDER_TEMP, 4, 10, 25); },
                      -1, 38.5},
        SurfaceBcCase{"25 °C in the plaster",
                      [](CalcTest& t) { static_cast<SurfaceBcFlowTest&>(t).AddMaterialBc(MATERIAL_TEMP, 4, 25); },
                      -1, 38.5},
        SurfaceBcCase{"25 °C at a node of the surface line",
                      [](CalcTest& t) { static_cast<SurfaceBcFlowTest&>(t).AddNodeBc(NODE_TEMP, 1, 0, 0, 25); },
                      -1, -1}),
    [](const ::testing::TestParamInfo<SurfaceBcCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(SurfaceBcFlowTest, ANodeBetweenFacesOfOneFixedTemperatureIsNoImbalance)
{
    // The brick between two faces held at 25 °C: its nodes take 25 °C, their
    // flows only the rounding of equal temperatures.
    Wall(4, true);
    AddMaterialBc(MATERIAL_TEMP, 4, 25);
    AddMaterialBc(MATERIAL_TEMP, 3, 25);
    Tight();
    ASSERT_EQ(Calculate(), "");
    for (int i = 3; i <= 5; ++i)
        EXPECT_NEAR(T(i, 0, 0), 25, 1e-9);
    EXPECT_LT(run.readouts.nodeDivergence, 1e-3f);
    // 5 K through h 7.7 over 1 m2; 25 K through h 25.
    EXPECT_NEAR(model.colours[10].flowOut, 38.5, 1e-4);
    EXPECT_NEAR(model.colours[12].flowOut, 625, 1e-3);
}

TEST_F(CalcResultFilesTest, TheSolutionFileIsTheSameOnOneTwoAndEightThreads)
{
    // A 40 x 40 x 30 cell wall with a column of a hundred times its
    // conductivity through it: enough points for every loop of the set-up
    // and the solve to share its rows out among the threads.
    std::vector<float> x(42, 0.01f), y(40, 0.01f), z(30, 0.01f);
    SetGrid(x, y, z);
    Surface(10, 20, 7.7f);
    Surface(12, 0, 25);
    Material(1, 0.04f);
    Material(2, 4.0f);
    AddBlock(10, 0, 1, 0, 40, 0, 30);
    AddBlock(1, 1, 41, 0, 40, 0, 30);
    AddBlock(2, 1, 41, 17, 23, 0, 30);
    AddBlock(12, 41, 42, 0, 40, 0, 30);
    std::vector<std::string> files;
    for (int threads : {1, 2, 8}) {
        FreshRun();
        run.calc.work.team = kernels::ThreadTeam(threads);
        std::filesystem::remove("tmp.sol");
        ASSERT_EQ(Calculate(), "") << threads << " threads";
        ASSERT_GT(run.gridUnknowns, kernels::kParallelRows);
        files.push_back(ReadBytes("tmp.sol"));
    }
    EXPECT_FALSE(files[0].empty());
    EXPECT_TRUE(files[0] == files[1]) << "2 threads";
    EXPECT_TRUE(files[0] == files[2]) << "8 threads";
}

} // namespace
} // namespace novelk::test
