// Which model the result files belong to: the fingerprint counts every value
// a run reads and nothing else (each value it leaves out gives equal results
// when changed); a model saved after its run keeps it; results show, start a
// calculation and stay beside a saved model only as the record of their
// file says, and never those of another model of the saved file's stem;
// results that go leave before the saved model takes its place.
#include "CalcFixture.h"
#include "common/core/TempFiles.h"
#include "common/kernels/NvkFingerprint.h"
#include "common/kernels/NvkModel.h"
#include "common/testing/StopAfterRename.h"
#include "common/testing/UnprivilegedRun.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/calc/ResultOwnership.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/files/SavedResults.h"
#include "novelk/model/store/ColourQueries.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace novelk::test {
namespace {

namespace fs = std::filesystem;

class ResultOwnershipTest : public CalcTest {
  protected:
    // A room heated by 30 W (BC_FRE_S, h 7.7) behind 0.4 m of a material of
    // λ 0.5, outside 0 °C (h 25), over 1 m²: the room's air stands at
    // 30 (1/7.7 + 0.4/0.5 + 1/25) = 29.0961 °C.
    void RoomWall()
    {
        SetGrid({1, 2, 2, 1}, {10}, {10});
        model.gridUnit = 0.1f;
        SetColour(6, BC_FRE_S, 1, 20, 7.7f);
        model.colours[6].qConvective = 30;
        Material(1, 0.5f);
        Surface(12, 0, 25);
        AddBlock(6, 0, 1, 0, 1, 0, 1);
        AddBlock(1, 1, 3, 0, 1, 0, 1);
        AddBlock(12, 3, 4, 0, 1, 0, 1);
        Tight();
    }
    // The temperatures of the model calculated from a cold start in a
    // folder of its own (view factors first where it radiates).
    static std::vector<double> Temperatures(const ModelStore& m, const std::string& folder)
    {
        fs::create_directories(folder);
        ModelStore calculated = m;
        RunState r;
        r.workFolder = common::RunFolder::Named(folder);
        CalcHost h;
        if (HasRadiatingColours(calculated))
            EXPECT_TRUE(RunViewFactorWork(calculated, r, h).Normal());
        EXPECT_TRUE(RunCalculation(calculated, r, h).Normal());
        return r.temperature;
    }
    // The model calculated here, its result files in the working folder.
    void CalculateHere()
    {
        if (HasRadiatingColours(model))
            ASSERT_EQ(ViewFactors(), "");
        ASSERT_EQ(Calculate(), "");
    }
    // The first line of a file.
    static std::string FirstLine(const std::string& path)
    {
        const std::string bytes = ReadBytes(path);
        return bytes.substr(0, bytes.find('\r'));
    }
};

TEST_F(ResultOwnershipTest, WhatNoRunReadsIsLeftOutAndGivesEqualResults)
{
    struct Case {
        const char* field;
        bool cavity; // the BC_FREE cavity wall, else the heated room
        std::function<void(ModelStore&)> change;
    };
    const std::vector<Case> cases = {
        {"title", false, [](ModelStore& m) { m.title = "Another title"; }},
        {"data file", false, [](ModelStore& m) { m.dataFilePath = "elsewhere/other.nvk"; }},
        {"a material's name", false, [](ModelStore& m) { m.colours[1].name = "Brick"; }},
        {"display colour", false, [](ModelStore& m) { SetDisplayColour(m.colours[1], 10, 20, 30); }},
        {"pattern", false, [](ModelStore& m) { m.colours[1].pattern = 3; }},
        {"shown in the clip colours", false, [](ModelStore& m) { m.colours[1].show = 0; }},
        {"clip box", false, [](ModelStore& m) { m.clipHi[0] = 2; }},
        {"R/C/L numbering", false, [](ModelStore& m) { m.rcl = 1; }},
        {"view point", false, [](ModelStore& m) { m.output.viewAzimuth = 75; }},
        {"scale limits", false,
         [](ModelStore& m) {
             m.output.tmin = -5;
             m.output.tmax = 40;
             m.output.qmax = 9;
             m.output.tsin = 12;
         }},
        {"report settings", false,
         [](ModelStore& m) {
             m.report.temperatureFactor = 1;
             m.report.elementName = "Uroof";
         }},
        {"areas and element lines", false,
         [](ModelStore& m) {
             m.areas[0] = AreaRecord{};
             m.areas[0].x1 = m.areas[0].x2 = 1;
             m.areas[0].y2 = m.areas[0].z2 = 1;
             m.elements[1].enforced = 0.3;
         }},
        {"a colour not in use", false,
         [](ModelStore& m) {
             m.colours[40].type = BC_SIMPL;
             m.colours[40].temperature = 80;
             m.colours[40].lambda = 9;
         }},
        {"the room's temp, which its air node replaces", false, [](ModelStore& m) { m.colours[6].temperature = 5; }},
        {"the room's air temperature, a result", false, [](ModelStore& m) { m.colours[6].airTemperature = 99; }},
        {"the blocks' coordinates and selection", false,
         [](ModelStore& m) {
             m.blocks[1].coord[0] = 7;
             m.blocks[1].flags = 1;
         }},
        {"the grid lines' selection", false, [](ModelStore& m) { m.axes[0].flags[1] |= kLineSelected; }},
        {"view-factor settings without a radiating colour", false,
         [](ModelStore& m) {
             m.calc.rays = 7;
             m.calc.minViewFactor = 0.5f;
         }},
        {"the cavity's air temperature, a result", true, [](ModelStore& m) { m.colours[13].airTemperature = 42; }},
        {"the cavity's colour results", true,
         [](ModelStore& m) {
             m.colours[13].lowestTemperature = 1;
             m.colours[13].flowIn = 2;
             m.colours[13].senderArea = 3;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ResetModel(model, parameters);
        if (c.cavity) {
            CavityWall();
            Tight();
        } else {
            RoomWall();
        }
        ModelStore changed = model;
        c.change(changed);
        EXPECT_EQ(CalculatedModelFingerprint(changed), CalculatedModelFingerprint(model));
        const std::vector<double> a = Temperatures(model, "a"), b = Temperatures(changed, "b");
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, b);
        fs::remove_all("a");
        fs::remove_all("b");
    }
    // The room itself against its hand value.
    ResetModel(model, parameters);
    RoomWall();
    CalculateHere();
    EXPECT_NEAR(model.colours[6].airTemperature, 30 * (1 / 7.7 + 0.4 / 0.5 + 1 / 25.0), 1e-4);
}

TEST_F(ResultOwnershipTest, EveryValueARunReadsCounts)
{
    struct Case {
        const char* field;
        std::function<void(ModelStore&)> change;
    };
    const std::vector<Case> cases = {
        {"λ", [](ModelStore& m) { m.colours[1].lambda = 0.51f; }},
        {"h", [](ModelStore& m) { m.colours[12].hGlobal = 24; }},
        {"exterior temperature", [](ModelStore& m) { m.colours[12].temperature = 1; }},
        {"the room's heat", [](ModelStore& m) { m.colours[6].qConvective = 31; }},
        {"a width", [](ModelStore& m) { m.axes[0].widths[1] = 2.5f; }},
        {"the grid unit", [](ModelStore& m) { m.gridUnit = 0.2f; }},
        {"a block bound", [](ModelStore& m) { m.blocks[1].x2 = 2; }},
        {"a colour taken into use", [](ModelStore& m) { m.colours[40].inUse = 1; }},
        {"iterations", [](ModelStore& m) { m.calc.iterations = 9; }},
        {"a material BC", [](ModelStore& m) {
             GrowMaterialBcArray(m, 1);
             m.materialBcs.count = 1;
             m.materialBcs[0].colour = 1;
         }},
    };
    RoomWall();
    const std::string print = CalculatedModelFingerprint(model);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ModelStore changed = model;
        c.change(changed);
        EXPECT_NE(CalculatedModelFingerprint(changed), print);
    }
    // An EQUIMAT colour's name holds the emissivities its cavity rule reads.
    ModelStore equimat = model;
    equimat.colours[40].inUse = 1;
    equimat.colours[40].type = EQUIMAT;
    ModelStore named = equimat;
    named.colours[40].name = "e1=0.1 e2=0.9";
    EXPECT_NE(CalculatedModelFingerprint(named), CalculatedModelFingerprint(equimat));
    // The view-factor settings count where the cavity's view factors are traced.
    ResetModel(model, parameters);
    CavityWall();
    ModelStore changed = model;
    changed.calc.rays = 7;
    EXPECT_NE(CalculatedModelFingerprint(changed), CalculatedModelFingerprint(model));
}

// The surface rules change the model's values in the run; saved after it,
// the model reads back with the fingerprint its result files record, and the
// shared reader's fingerprint of the file (a writer of another program)
// is the same.
TEST_F(ResultOwnershipTest, AModelSavedAfterItsRunKeepsItsFingerprint)
{
    struct Case {
        const char* model;
        std::function<void()> build;
    };
    const std::vector<Case> cases = {
        {"room", [this] { RoomWall(); }},
        {"cavity", [this] {
             CavityWall();
             model.colours[13].rule = 7; // CEN_CON: the run sets hcon
             model.calc.recalcCen = 1;
             model.calc.cycles = 3;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        ResetModel(model, parameters);
        model.dataFilePath = "model.nvk";
        c.build();
        const float before = model.colours[13].hConvective;
        CalculateHere();
        const std::string print = CalculatedModelFingerprint(model);
        EXPECT_EQ(run.resultsOwner, print);
        EXPECT_EQ(FirstLine("tmp.sol"), "M novelk sol " + print + " model.nvk");
        if (std::string(c.model) == "cavity") {
            EXPECT_NE(model.colours[13].hConvective, before);
            EXPECT_EQ(FirstLine("tmp.flx"), "M novelk flx " + print + " model.nvk");
        }
        WriteDataFile(model, "saved.nvk");
        ASSERT_EQ(ReadFile("saved.nvk"), "");
        EXPECT_EQ(CalculatedModelFingerprint(model), print);
        kernels::NvkModel shared;
        kernels::ReadNvkModel(shared, "saved.nvk");
        EXPECT_EQ(kernels::NvkFileRunFingerprint(shared), print);
    }
}

// When a model is opened, its results are the working folder's "tmp.sol"
// or its own ".sol" only where the file's record names the model as it is;
// a companion of an earlier build, without a record, is taken as its own.
TEST_F(ResultOwnershipTest, OpenedResultsAreOnlyTheModelsOwn)
{
    RoomWall();
    WriteDataFile(model, "model.nvk");
    CalculateHere();
    const std::vector<double> own = run.temperature;
    const std::string ownSolution = ReadBytes("tmp.sol");
    // Another model of the same counts: the room warmed by 60 W.
    ModelStore other = model;
    other.colours[6].qConvective = 60;
    fs::create_directories("other");
    ASSERT_FALSE(Temperatures(other, "other").empty());
    const std::string otherSolution = ReadBytes("other/tmp.sol");
    const std::string unrecorded = ownSolution.substr(ownSolution.find("\r\n") + 2);

    struct Case {
        const char* what;
        std::string temp, companion; // "" none
        bool shown;
    };
    for (const Case& c : {
             Case{"its own tmp.sol", ownSolution, "", true},
             Case{"another model's tmp.sol", otherSolution, "", false},
             Case{"its own .sol beside another model's tmp.sol", otherSolution, ownSolution, true},
             Case{"another model's .sol beside it", "", otherSolution, false},
             Case{"a tmp.sol without a record", unrecorded, "", false},
             Case{"a .sol without a record, of an earlier build", "", unrecorded, true},
         }) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ReadFile("model.nvk"), ""); // removes tmp.sol
        fs::remove("model.sol");
        if (!c.temp.empty())
            WriteBytes("tmp.sol", c.temp);
        if (!c.companion.empty())
            WriteBytes("model.sol", c.companion);
        LoadSavedResults(model, run, calcHost);
        EXPECT_EQ(run.resultsLoaded, c.shown);
        // Every unknown's temperature, the room's air node too: an opened
        // model counts its unknowns as its calculation does.
        if (c.shown) {
            ASSERT_EQ(run.temperature.size(), own.size());
            for (std::size_t n = 0; n < run.temperature.size(); ++n)
                EXPECT_NEAR(run.temperature[n], own[n], 1e-9);
        }
    }
    // The same model changed in a text editor, its counts kept: its own
    // recorded results are no longer its own; a companion without a record
    // is taken whatever the file holds now.
    for (const bool recorded : {true, false}) {
        SCOPED_TRACE(recorded ? "recorded" : "unrecorded");
        std::string text = ReadBytes("model.nvk");
        text.replace(text.find("qcon=30"), 7, "qcon=45");
        WriteBytes("edited.nvk", text);
        WriteBytes("edited.sol", recorded ? ownSolution : unrecorded);
        ASSERT_EQ(ReadFile("edited.nvk"), "");
        LoadSavedResults(model, run, calcHost);
        EXPECT_EQ(run.resultsLoaded, !recorded);
    }
}

// The fluxes shown are those of the results shown: a "tmp.flx" of another
// run is not taken for them.
TEST_F(ResultOwnershipTest, FluxesAreReadOnlyFromTheFileOfTheResultsShown)
{
    CavityWall();
    Tight();
    CalculateHere();
    ReadFluxFile(model, run);
    ASSERT_FALSE(run.fluxes.empty());
    const std::string flux = ReadBytes("tmp.flx");
    WriteBytes("tmp.flx", "M novelk flx fedcba9876543210 other.nvk\r\n" + flux.substr(flux.find("\r\n") + 2));
    ReadFluxFile(model, run);
    EXPECT_TRUE(run.fluxes.empty());
    EXPECT_TRUE(run.fluxesLoaded);
}

// A calculation starts from any solution of the model's counts, but one that
// ends before its result files shows the start only when its file records
// the model's results: never another model's temperatures.
TEST_F(ResultOwnershipTest, ARunStoppedBeforeItsResultsShowsNoOtherModelsStart)
{
    RoomWall();
    CalculateHere();
    ASSERT_TRUE(run.resultsLoaded);
    const std::string ownSolution = ReadBytes("tmp.sol");
    ModelStore other = model;
    other.colours[6].qConvective = 60;
    ASSERT_FALSE(Temperatures(other, "other").empty());
    struct Case {
        const char* start;
        std::string file;
        bool shown;
    };
    for (const Case& c : {Case{"its own", ownSolution, true}, Case{"another model's", ReadBytes("other/tmp.sol"), false}}) {
        SCOPED_TRACE(c.start);
        WriteBytes("tmp.sol", c.file);
        ASSERT_TRUE(ReadSolutionFile(model, run)); // a start either way
        calcHost.escAtCycle = true;
        EXPECT_EQ(Calculate(), "aborted");
        calcHost.escAtCycle = false;
        EXPECT_EQ(run.resultsLoaded, c.shown);
    }
}

// Save keeps beside the model its own results and no other model's.
TEST_F(ResultOwnershipTest, SaveKeepsOnlyTheModelsOwnResultsBesideIt)
{
    RoomWall();
    WriteDataFile(model, "model.nvk");
    ASSERT_EQ(ReadFile("model.nvk"), "");
    CalculateHere();
    const std::string own = ReadBytes("tmp.sol");
    ModelStore other = model;
    other.colours[6].qConvective = 60;
    ASSERT_FALSE(Temperatures(other, "other").empty());
    const std::string foreign = ReadBytes("other/tmp.sol");
    ModelStore edited = model;
    edited.colours[1].lambda = 0.7f;
    const std::string unrecorded = own.substr(own.find("\r\n") + 2);

    struct Case {
        const char* what;
        std::string temp, companion, elsewhere; // "" none
        bool edit;
        std::string kept; // the companion after Save, "" none
    };
    for (const Case& c : {
             Case{"its own tmp.sol", own, "", "", false, own},
             Case{"another model's tmp.sol, its own .sol", foreign, own, "", false, own},
             Case{"another model's tmp.sol, no .sol", foreign, "", "", false, ""},
             Case{"no tmp.sol, the .sol of the model before an edit", "", own, "", true, ""},
             Case{"the .sol of the file it came from", "", "", own, false, own},
             Case{"another model's .sol where it came from", "", "", foreign, false, ""},
             Case{"another model's .sol beside it", "", foreign, "", false, ""},
         }) {
        SCOPED_TRACE(c.what);
        fs::remove("tmp.sol");
        fs::remove("model.sol");
        fs::remove("from.sol");
        if (!c.temp.empty())
            WriteBytes("tmp.sol", c.temp);
        if (!c.companion.empty())
            WriteBytes("model.sol", c.companion);
        if (!c.elsewhere.empty())
            WriteBytes("from.sol", c.elsewhere);
        const ModelStore& saved = c.edit ? edited : model;
        EXPECT_TRUE(KeepResultFiles(saved, run, c.elsewhere.empty() ? "model.nvk" : "from.nvk", "model.nvk"));
        EXPECT_EQ(common::FileExists("model.sol") ? ReadBytes("model.sol") : "", c.kept);
    }
    // A companion of an earlier build taken as the model's stays while the
    // model is as it was opened, and goes after an edit.
    fs::remove("tmp.sol");
    WriteBytes("model.sol", unrecorded);
    ASSERT_EQ(ReadFile("model.nvk"), "");
    LoadSavedResults(model, run, calcHost);
    ASSERT_TRUE(run.resultsLoaded);
    EXPECT_TRUE(KeepResultFiles(model, run, "model.nvk", "model.nvk"));
    EXPECT_EQ(ReadBytes("model.sol"), unrecorded);
    EXPECT_TRUE(KeepResultFiles(edited, run, "model.nvk", "model.nvk"));
    EXPECT_FALSE(fs::exists("model.sol"));
}

// Saved under a name of another extension beside a Novelk model of its
// stem (wall.nvk with its results), or of that extension in other capitals:
// the results that bear the stem are that model's and stay as they are,
// whether the model saved was calculated or not; it keeps none of its own
// there, and the Save says so. Under a name of its own it keeps its own.
TEST_F(ResultOwnershipTest, ASaveBesideAModelOfItsStemLeavesThatModelsResults)
{
    RoomWall();
    CalculateHere();
    const std::string own = ReadBytes("tmp.sol");
    WriteBytes("wall.nvk", "the other model");
    WriteBytes("wall.sol", "the other model's results");
    WriteBytes("wall.flx", "the other model's fluxes");
    for (const bool calculated : {true, false}) {
        if (!calculated)
            fs::remove("tmp.sol");
        for (const char* name : {"wall.glm", "wall.old", "wall.NVK"}) {
            SCOPED_TRACE(std::string(name) + (calculated ? ", calculated" : ""));
            const SavedModel saved = SaveModelWithResults(model, run, "", name);
            EXPECT_EQ(saved.note, "Saved: " + std::string(name) +
                                      "\nThe results that bear its name are those of wall.nvk, another model: they "
                                      "are left as they are, and this model's results are not kept beside it.");
            EXPECT_EQ(ReadBytes(name), FormatDataFile(model));
            EXPECT_EQ(ReadBytes("wall.sol"), "the other model's results");
            EXPECT_EQ(ReadBytes("wall.flx"), "the other model's fluxes");
            EXPECT_EQ(ReadBytes("wall.nvk"), "the other model");
        }
    }
    WriteBytes("tmp.sol", own);
    const SavedModel saved = SaveModelWithResults(model, run, "", "new.nvk");
    EXPECT_EQ(saved.note, "");
    EXPECT_EQ(ReadBytes("new.sol"), own);
}

// A stop just after the saved model, or its results, take their places
// (SIGTERM at that rename) over a model whose results, an earlier build's
// without a record, lie beside it: the stop waits until the Save is whole,
// the new model beside its own results and the earlier ones gone, never
// the new model beside results the window would show as its own, nor the
// old one without its results.
TEST_F(ResultOwnershipTest, AStopAsTheModelTakesItsPlaceWaitsUntilItStandsWithItsOwnResults)
{
    RoomWall();
    CalculateHere();
    const std::string own = ReadBytes("tmp.sol");
    const std::string unrecorded = own.substr(own.find("\r\n") + 2);
    for (const char* name : {"model.nvk", "model.sol"}) {
        SCOPED_TRACE(std::string("stopped as ") + name + " takes its place");
        fs::remove_all("saved");
        fs::create_directory("saved");
        WriteBytes("saved/model.nvk", "old bytes");
        WriteBytes("saved/model.sol", unrecorded);
        // No record shows that file to be results of this program's: the
        // user lets it go.
        const int signal = common::testing::RunStoppingAfterRename(name, [&] {
            try {
                SaveModelWithResults(model, run, "", "saved/model.nvk",
                                     [](const std::string&) { return true; });
            } catch (const EngineError&) {
            }
        });
        EXPECT_EQ(signal, SIGTERM);
        EXPECT_EQ(ReadBytes("saved/model.nvk"), FormatDataFile(model));
        EXPECT_EQ(ReadBytes("saved/model.sol"), own);
        std::vector<std::string> left;
        for (const fs::directory_entry& e : fs::directory_iterator("saved"))
            left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"model.nvk", "model.sol"}));
    }
}

// Saved into a folder that takes no new file, as the window's Save and the
// driver's --save do (run as a user without privileges: root may write any
// folder): the model is written over its file in place and no results are
// made beside it, which the Save says; the model's own results there stay;
// other results there, which cannot go, refuse the Save with nothing
// written, naming them.
TEST_F(ResultOwnershipTest, ASaveWhereNoNewFileCanBeMadeKeepsNoResultsAndRemovesNoneItCannot)
{
    SetGrid({1, 4, 1}, {10}, {10});
    model.gridUnit = 0.1f;
    Surface(12, 20, 7.7f);
    Material(1, 0.5f);
    Surface(13, 0, 25);
    AddBlock(12, 0, 1, 0, 1, 0, 1);
    AddBlock(1, 1, 2, 0, 1, 0, 1);
    AddBlock(13, 2, 3, 0, 1, 0, 1);
    CalculateHere();
    ASSERT_FALSE(fs::exists("tmp.flx"));
    const std::string own = ReadBytes("tmp.sol");
    ASSERT_EQ(own.rfind("M novelk sol ", 0), 0u);
    const std::string unrecorded = own.substr(own.find("\r\n") + 2);
    struct Case {
        const char* what;
        std::string companion; // beside the model before the Save, "" none
        std::string said;      // the note, or the refusal
    };
    const std::vector<Case> cases = {
        {"nothing beside it", "",
         "Saved: locked/model.nvk\nIts folder takes no new file, so the model was written over its file in place, "
         "and its results are not kept beside it: it opens without them."},
        {"its own results beside it", own, ""},
        {"an earlier build's results beside it", unrecorded,
         "Not saved: locked/model.nvk\nThe file locked/model.sol beside it holds results that are not the model's, "
         "and it cannot be removed: its folder lets you remove no file (Permission denied). Nothing was written. "
         "Remove that file, or save the model in another folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("locked");
        fs::create_directory("locked");
        WriteBytes("locked/model.nvk", "old bytes");
        if (!c.companion.empty())
            WriteBytes("locked/model.sol", c.companion);
        for (const char* path : {"locked", "locked/model.nvk", "locked/model.sol"})
            common::testing::GiveToUnprivileged(path);
        ::chmod("locked", 0555);
        const auto saved = common::testing::RunUnprivileged(fs::current_path().string(), [&] {
            try {
                // The user lets a file that no record shows to be results
                // of this program's go.
                return SaveModelWithResults(model, run, "", "locked/model.nvk",
                                            [](const std::string&) { return true; })
                    .note;
            } catch (const EngineError& e) {
                return e.Message();
            }
        });
        ::chmod("locked", 0755);
        if (!saved.ran)
            GTEST_SKIP() << saved.text;
        EXPECT_EQ(saved.text, c.said);
        const bool refused = c.said.rfind("Not saved", 0) == 0;
        EXPECT_EQ(ReadBytes("locked/model.nvk") == "old bytes", refused);
        EXPECT_EQ(common::FileExists("locked/model.sol") ? ReadBytes("locked/model.sol") : "", c.companion);
    }
}

} // namespace
} // namespace novelk::test
