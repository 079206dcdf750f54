// The block program's data files as shape models and back: the example
// wall and corner imported and calculated here give the heat flows, U and
// psi values that novelk-calc reports on the same files; a box-only model
// saved as such a file gives, through novelk-calc, the heat flow calculated
// here; results that are not the model's leave before the file takes its
// place, and are named where they then cannot be removed; and what either
// format cannot hold is refused, naming the file.
#include "parven/model/files/NovelkFiles.h"

#include "common/testing/ProgramRun.h"
#include "platform/core/FileSet.h"
#include "common/testing/StopAfterRename.h"
#include "common/testing/UnprivilegedRun.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/tests/ParvenFixture.h"
#include "parven/model/values/UValues.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace parven;
using namespace parven::testing;

// What novelk-calc reports of a file: per colour the heat flow in and out,
// and the U values and psi of its transmittance section when it has one.
struct BlockProgramReport {
    std::string text;

    // The last row that starts with the colour's number: its row of the flow table.
    std::vector<double> Row(int colour) const
    {
        std::istringstream in(text);
        std::vector<double> last;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string first;
            if (!(words >> first) || first != std::to_string(colour))
                continue;
            std::vector<double> numbers;
            for (std::string w; words >> w;) {
                char* end = nullptr;
                const double v = std::strtod(w.c_str(), &end);
                if (end && *end == '\0')
                    numbers.push_back(v);
            }
            last = numbers;
        }
        return last;
    }
    double FlowIn(int colour) const
    {
        const std::vector<double> r = Row(colour);
        return r.size() >= 2 ? r[r.size() - 2] : std::nan("");
    }
    // The flow between the two temperatures: Q of a transmittance or
    // element section (three decimals), else the flow into the colour.
    double Flow(int warmColour) const
    {
        const double q = After("  Q = ");
        return std::isnan(q) ? FlowIn(warmColour) : q;
    }
    // The number after the text (the first such), NaN when there is none.
    double After(const std::string& what) const
    {
        const std::size_t at = text.find(what);
        return at == std::string::npos ? std::nan("") : std::strtod(text.c_str() + at + what.size(), nullptr);
    }
};

class NovelkFilesTest : public ParvenTest {
  protected:
    // Imports the file as Import Data does, with a mesh and run of its own;
    // "" or the message.
    std::string Import(const std::string& path)
    {
        try {
            engine.model = ImportNovelkFile(engine.parameters, engine.startColours, path);
        } catch (const EngineError& e) {
            return e.Message();
        }
        engine.mesh = MeshState{};
        ClearRun(engine.run);
        return {};
    }
    // Calc System on the model, then the U values of its rows.
    void Calculate()
    {
        engine.model.dataFilePath = "model.pvn";
        ASSERT_EQ(RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host),
                  CalcResult::Done)
            << (host.messages.empty() ? "" : host.messages.back());
        ComputeUValues(engine.model, engine.mesh);
    }
    // novelk-calc on a copy of the file in a folder of its own.
    static BlockProgramReport BlockProgram(const std::string& name, const std::string& file)
    {
        const common::testing::FolderRun run = common::testing::RunInNewFolder(
            fs::path("novelk") / name, NOVELK_CALC_EXE, {name + ".nvk"}, {{name + ".nvk", ReadBytes(file)}});
        EXPECT_EQ(run.run.status, 0) << run.run.err;
        return {ReadBytes((fs::path("novelk") / name / (name + "_RES.txt")).string())};
    }
};

struct ExampleCase {
    const char* name;
    int rows;         // U rows and areas the file gives
    double analyticU; // the U of the file's comment, W/(m².K)
};

// Both sides calculate on the same grid, so their flows agree far closer
// than the 0.5 % asked; the U values are the layers' own.
TEST_F(NovelkFilesTest, ExamplesGiveTheBlockProgramsFlowsUAndPsi)
{
    const ExampleCase cases[] = {{"wall", 1, 0.2962}, {"corner", 2, 0.2976}};
    for (const ExampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(SUITE_EXAMPLES_DIR) + "/" + c.name + ".nvk";
        ASSERT_EQ(Import(file), "");
        const ShapeModel& m = engine.model;
        EXPECT_TRUE(m.dataFilePath.empty());
        EXPECT_FLOAT_EQ(m.settings.scal, 0.001f);
        for (std::size_t b = 0; b < m.blocks.count; ++b)
            EXPECT_EQ(m.blocks[b].form, BOX) << b;
        EXPECT_EQ(m.colours[3].name, "Insulation");
        EXPECT_FLOAT_EQ(m.colours[3].lamb, 0.035f);
        EXPECT_EQ(m.colours[10].type, BC_SIMPL);
        EXPECT_FLOAT_EQ(m.colours[12].hglo, 25.0f);
        Calculate();
        const BlockProgramReport novelk = BlockProgram(c.name, file);
        const double q = m.colours[10].flowIn, qBlock = novelk.Flow(10);
        RecordProperty(std::string(c.name) + "_flow_W",
                       std::to_string(q) + " (novelk-calc " + std::to_string(qBlock) + ")");
        EXPECT_NEAR(q, qBlock, 0.005 * qBlock);
        // What comes in leaves (the outside's cells at the corner take a little back).
        EXPECT_NEAR(m.colours[12].flowOut - m.colours[12].flowIn, q, 1e-3 * q);
        double transmitted = 0;
        for (int r = 0; r < c.rows; ++r) {
            const std::size_t k = static_cast<std::size_t>(r);
            EXPECT_NEAR(m.uValues[k].u, c.analyticU, 0.005 * c.analyticU) << "U" << r + 1;
            EXPECT_GT(m.areas[k].area, 0.99) << "A" << r + 1;
            transmitted += m.uValues[k].u * m.areas[k].area;
        }
        if (c.rows == 2) {
            // psi over the corner's 1 m between 20 °C and 0 °C: here from
            // this flow and these U values; there from novelk-calc's flow and
            // the analytic U, and as its report rounds it.
            const double psi = (q / 20.0 - transmitted) / 1.0;
            const double psiBlock = (qBlock / 20.0 - 2 * c.analyticU * 1.0) / 1.0;
            RecordProperty("corner_psi", std::to_string(psi) + " (novelk-calc " + std::to_string(psiBlock) +
                                             ", reported " + std::to_string(novelk.After(")/l = ")) + ")");
            EXPECT_NEAR(psi, psiBlock, 0.005 * psiBlock);
            EXPECT_NEAR(psi, novelk.After(")/l = "), 0.0005);
            EXPECT_NEAR(novelk.After("  U1 = "), c.analyticU, 0.0005);
        }
    }
}

// A box-only model saved as a block file: novelk-calc's heat flow on it is
// the one calculated here, and the file imports back as the same boxes.
TEST_F(NovelkFilesTest, BoxModelSavedAsBlockFileGivesTheSameFlow)
{
    Open(std::string(SUITE_EXAMPLES_DIR) + "/wall.pvn");
    const ShapeModel saved = engine.model;
    ExportNovelkFile(engine.model, engine.startColours, "wall.nvk");
    Calculate();
    const double q = engine.model.colours[10].flowIn;
    const double qBlock = BlockProgram("exported", "wall.nvk").Flow(10);
    RecordProperty("flow_W", std::to_string(q) + " (novelk-calc " + std::to_string(qBlock) + ")");
    EXPECT_NEAR(qBlock, q, 0.005 * q);
    // 1 m² between 20 °C and 0 °C through the layers of the file's title.
    const double u = 1 / (1 / 25.0 + 0.1 / 0.9 + 0.12 / 0.035 + 0.15 / 2 + 0.015 / 0.5 + 1 / 7.7);
    EXPECT_NEAR(q, 20 * u, 0.005 * 20 * u);

    ASSERT_EQ(Import("wall.nvk"), "");
    const ShapeModel& back = engine.model;
    EXPECT_FLOAT_EQ(back.settings.scal, saved.settings.scal);
    ASSERT_EQ(back.blocks.count, saved.blocks.count);
    for (std::size_t b = 0; b < back.blocks.count; ++b) {
        EXPECT_EQ(back.blocks[b].colour, saved.blocks[b].colour) << b;
        // The grid starts at the lowest bound: the boxes keep their sizes.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(back.blocks[b].points[7][k] - back.blocks[b].points[0][k],
                        saved.blocks[b].points[7][k] - saved.blocks[b].points[0][k], 1e-4)
                << b << " " << k;
    }
    EXPECT_EQ(back.colours[4].name, "Plaster");
    EXPECT_FLOAT_EQ(back.colours[4].lamb, 0.5f);
}

// The user's answer that lets a Save remove a file at a result's name that
// no record shows to be the model's (the stale results of these tests).
bool LetGo(const std::string&)
{
    return true;
}

// Saved as a block file where the block program's results lie beside it:
// they stay only when their record names the model the file now holds, as
// that program reads it; the same model saved again keeps them, the interior
// at 30 °C or results without a record do not.
TEST_F(NovelkFilesTest, SavedOverABlockFileItLeavesOnlyThatModelsResults)
{
    ASSERT_EQ(Import(std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk"), "");
    fs::create_directories("over");
    ExportNovelkFile(engine.model, engine.startColours, "over/wall.nvk", LetGo);
    const common::testing::FolderRun calc =
        common::testing::RunInNewFolder("over", NOVELK_CALC_EXE, {"--save", "calculated.nvk", "wall.nvk"}, {});
    ASSERT_EQ(calc.run.status, 0) << calc.run.err;
    const std::string own = ReadBytes("over/calculated.sol");
    ASSERT_EQ(own.rfind("M novelk sol ", 0), 0u);
    const std::string unrecorded = own.substr(own.find("\r\n") + 2);
    struct Case {
        const char* what;
        std::string results;
        float interior;
        bool stays;
    };
    for (const Case& c : {Case{"its own, the model unchanged", own, 20, true},
                          Case{"its own, the interior at 30 °C", own, 30, false},
                          Case{"results without a record", unrecorded, 20, false}}) {
        SCOPED_TRACE(c.what);
        WriteBytes("over/wall.sol", c.results);
        WriteBytes("over/wall.flx", "1 0 0 0 5\r\n");
        ShapeModel m = engine.model;
        m.colours[10].temp = c.interior;
        ExportNovelkFile(m, engine.startColours, "over/wall.nvk", LetGo);
        EXPECT_EQ(fs::exists("over/wall.sol"), c.stays);
        EXPECT_FALSE(fs::exists("over/wall.flx"));
        EXPECT_TRUE(fs::exists("over/calculated.sol"));
    }
}

// A stop just after the block file takes its place (SIGTERM at that
// rename): results beside it that are not the model's are gone by then,
// never left beside the new file for the block program to open with it;
// and results that bear the name of another block file of the stem (one
// named in other capitals) are that file's, and stay.
TEST_F(NovelkFilesTest, ResultsThatGoLeaveBeforeTheFileAndThoseOfAnotherFileStay)
{
    ASSERT_EQ(Import(std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk"), "");
    fs::create_directories("stop");
    WriteBytes("stop/wall.nvk", "old bytes");
    WriteBytes("stop/wall.sol", "D 1 20\r\n");
    WriteBytes("stop/wall.flx", "1 0 0 0 5\r\n");
    const int signal = common::testing::RunStoppingAfterRename(
        "wall.nvk", [&] { ExportNovelkFile(engine.model, engine.startColours, "stop/wall.nvk", LetGo); });
    EXPECT_EQ(signal, SIGTERM);
    EXPECT_NE(ReadBytes("stop/wall.nvk"), "old bytes");
    std::vector<std::string> left;
    for (const fs::directory_entry& e : fs::directory_iterator("stop"))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"wall.nvk"});

    fs::create_directories("stem");
    WriteBytes("stem/wall.nvk", "the other model");
    WriteBytes("stem/wall.sol", "D 1 20\r\n");
    ExportNovelkFile(engine.model, engine.startColours, "stem/wall.NVK", LetGo);
    EXPECT_EQ(ReadBytes("stem/wall.sol"), "D 1 20\r\n");
    EXPECT_EQ(ReadBytes("stem/wall.nvk"), "the other model");
    EXPECT_TRUE(fs::exists("stem/wall.NVK"));
}

// The hidden name the earlier results beside "left/A.nvk" took, where a
// folder with a file in it is put in their place just before they are
// removed there: the removal fails, as it would for a file that no one
// may remove. The results themselves go to "left/aside".
std::string g_hiddenResults;
void BlockTheRemovalOfTheHiddenResults(const char* step, const std::string& path)
{
    if (std::string(step) != "remove" || path != "left/A.sol")
        return;
    for (const fs::directory_entry& e : fs::directory_iterator("left"))
        if (const std::string name = e.path().filename().string(); name[0] == '.' && name.ends_with(".old"))
            g_hiddenResults = "left/" + name;
    fs::rename(g_hiddenResults, "left/aside");
    fs::create_directories(g_hiddenResults + "/inside");
}

// Results beside the file that are not its model's leave their name before
// the file takes its place; where they then cannot be removed, the file is
// saved all the same, and the note says so, naming the results, where they
// lie and why they are there still: nothing failed to open.
TEST_F(NovelkFilesTest, EarlierResultsThatCannotBeRemovedWhereTheyWentAreNamedWithTheFileSaved)
{
    ASSERT_EQ(Import(std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk"), "");
    WriteBytes("left/A.nvk", "old bytes");
    WriteBytes("left/A.sol", "D 1 20\r\n");
    platform::SetFileSetStepHook(BlockTheRemovalOfTheHiddenResults);
    common::CompanionOutcome saved;
    EXPECT_NO_THROW(saved = ExportNovelkFile(engine.model, engine.startColours, "left/A.nvk", LetGo));
    platform::SetFileSetStepHook(nullptr);
    ASSERT_FALSE(g_hiddenResults.empty());
    EXPECT_NE(ReadBytes("left/A.nvk"), "old bytes");
    EXPECT_FALSE(fs::exists("left/A.sol"));
    EXPECT_EQ(ReadBytes("left/aside"), "D 1 20\r\n");
    EXPECT_TRUE(saved.stale);
    EXPECT_EQ(saved.note, "Saved: left/A.nvk\nIts earlier results left/A.sol, which are not the model's, were "
                          "moved aside to " +
                              g_hiddenResults + ", and that file could not be removed (" + std::strerror(EISDIR) +
                              "): remove it.");
}

// The same where the folder takes no new file (run as a user without
// privileges: root may write any folder): the file is written in place, and
// results that are not the model's but cannot go there refuse the Save
// before anything is written, naming them; the model's own stay.
TEST_F(NovelkFilesTest, InAFolderThatTakesNoNewFileResultsThatCannotGoRefuseTheSave)
{
    ASSERT_EQ(Import(std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk"), "");
    fs::create_directories("calc");
    ExportNovelkFile(engine.model, engine.startColours, "calc/wall.nvk", LetGo);
    const common::testing::FolderRun calc =
        common::testing::RunInNewFolder("calc", NOVELK_CALC_EXE, {"--save", "calculated.nvk", "wall.nvk"}, {});
    ASSERT_EQ(calc.run.status, 0) << calc.run.err;
    const std::string own = ReadBytes("calc/calculated.sol");
    const std::string unrecorded = own.substr(own.find("\r\n") + 2);
    struct Case {
        const char* what;
        std::string results;
        float interior;
        std::string said; // "" when saved
    };
    const std::string refused = "Not saved: locked/wall.nvk\nThe file locked/wall.sol beside it holds results that "
                                "are not the model's, and it cannot be removed";
    const std::vector<Case> cases = {{"its own, the model unchanged", own, 20, ""},
                                     {"its own, the interior at 30 °C", own, 30, refused},
                                     {"results without a record", unrecorded, 20, refused}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("locked");
        fs::create_directory("locked");
        WriteBytes("locked/wall.nvk", "old bytes");
        WriteBytes("locked/wall.sol", c.results);
        for (const char* path : {"locked", "locked/wall.nvk", "locked/wall.sol"})
            common::testing::GiveToUnprivileged(path);
        ::chmod("locked", 0555);
        ShapeModel m = engine.model;
        m.colours[10].temp = c.interior;
        const auto run = common::testing::RunUnprivileged(fs::current_path().string(), [&] {
            try {
                ExportNovelkFile(m, engine.startColours, "locked/wall.nvk", LetGo);
            } catch (const EngineError& e) {
                return e.Message();
            }
            return std::string();
        });
        ::chmod("locked", 0755);
        if (!run.ran)
            GTEST_SKIP() << run.text;
        EXPECT_EQ(run.text.substr(0, c.said.size()), c.said);
        EXPECT_EQ(run.text.empty(), c.said.empty()) << run.text;
        EXPECT_EQ(ReadBytes("locked/wall.nvk") == "old bytes", !c.said.empty());
        EXPECT_EQ(ReadBytes("locked/wall.sol"), c.results);
    }
}

struct RefusedSaveCase {
    const char* what;
    void (*change)(ShapeModel&);
    const char* message;
};

// A model with a block or row that the block file cannot hold is refused,
// naming the first such, and nothing is written.
TEST_F(NovelkFilesTest, ModelsBeyondBoxesAreRefusedUnwritten)
{
    const RefusedSaveCase cases[] = {
        {"a cylinder", [](ShapeModel& m) { m.blocks[2].shape = CYL; },
         "Block 3 is not a box along the axes; a NOVELK data file holds box blocks only. Nothing was "
         "written."},
        {"a sheared parallelepiped",
         [](ShapeModel& m) {
             m.blocks[1].form = PARALLELEPIPED;
             m.blocks[1].points[1][1] += 5; // P2 off the axis
             DeriveBlockCorners(m.blocks[1], false);
             m.blocks[4].shape = BAL;
         },
         "Block 2 is not a box along the axes; a NOVELK data file holds box blocks only. Nothing was "
         "written."},
        {"an STL block", [](ShapeModel& m) { m.blocks[0].kind = STL; },
         "Block 1 is not a box along the axes; a NOVELK data file holds box blocks only. Nothing was "
         "written."},
        {"a slanted area",
         [](ShapeModel& m) {
             m.areas[1] = AreaRecord{{{0, 0, 0}, {10, 10, 0}, {0, 0, 100}}, 0};
         },
         "Area A2 is not a rectangle along the axes. Nothing was written."},
        {"a slanted U segment",
         [](ShapeModel& m) {
             m.uValues[0] = UValueRecord{{-5, 50, 50, 43.5f, 60, 50}, 0};
         },
         "The U value segment U1 does not run along an axis. Nothing was written."},
    };
    for (const RefusedSaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Open(std::string(SUITE_EXAMPLES_DIR) + "/wall.pvn");
        c.change(engine.model);
        const std::string path = (fs::current_path() / "refused.nvk").string();
        try {
            ExportNovelkFile(engine.model, engine.startColours, path);
            ADD_FAILURE() << "written";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Message(), std::string(c.message) + "\n" + path);
        }
        EXPECT_FALSE(fs::exists(path));
    }
    // A parallelepiped whose edges run along the axes is a box.
    Open(std::string(SUITE_EXAMPLES_DIR) + "/wall.pvn");
    engine.model.blocks[1].form = PARALLELEPIPED;
    DeriveBlockCorners(engine.model.blocks[1], false);
    EXPECT_NO_THROW(ExportNovelkFile(engine.model, engine.startColours, "box.nvk"));
}

struct RefusedImportCase {
    const char* what;
    const char* extra; // lines after a grid of two cells by one by one
    std::string (*message)(const std::string& path);
};

// What a shape model cannot hold is refused with the file named; a damaged
// file gets the reader's message at its line; the model before stays.
TEST_F(NovelkFilesTest, ImportRefusalsNameTheFileAndWhatItHolds)
{
    const std::string grid = "nxwi=2\r\nxwid=10\r\nxwid=10\r\nnywi=1\r\nywid=10\r\nnzwi=1\r\nzwid=10\r\n"
                             "nblk=1\r\nblok=0 1 0 2 0 1 0 1\r\n";
    const RefusedImportCase cases[] = {
        {"node BCs", "nnbc=2\r\nnbcd=0 1 0 0\r\nnbcd=1 2 1 1\r\n",
         [](const std::string& p) {
             return "The file holds 2 node BC(s); a PARVEN model has no node BCs, so it was not imported.\n" +
                    p;
         }},
        {"an enforced U", "uval=1 0 2 0 0 0 0\r\nuenf=1 0.4\r\n",
         [](const std::string& p) {
             return "The file holds an enforced U value for U2; a PARVEN model has no enforced U values, so "
                    "it was "
                    "not imported.\n" +
                    p;
         }},
        {"a block outside the grid", "nblk=1\r\nblok=0 1 0 3 0 1 0 1\r\n",
         [](const std::string& p) { return SyntaxErrorText(p, 11); }},
        {"a setting out of its range", "cycl=0\r\n",
         [](const std::string& p) { return SyntaxErrorText(p, 10); }},
        {"a bad view point", "vwpt=30\r\n", [](const std::string& p) { return SyntaxErrorText(p, 10); }},
    };
    const std::string path = (fs::current_path() / "model.nvk").string();
    for (const RefusedImportCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine.model.title = "kept";
        WriteBytes(path, grid + c.extra);
        EXPECT_EQ(Import(path), c.message(path));
        EXPECT_EQ(engine.model.title, "kept");
    }
    EXPECT_EQ(Import("missing.nvk"), FileOpenText("missing.nvk"));
    // The block program's two transmittance reports are Parven's one.
    WriteBytes(path, grid + "rptq=1\r\nrptp=0\r\n");
    ASSERT_EQ(Import(path), "");
    EXPECT_EQ(engine.model.settings.rptu, 1);
}

} // namespace
