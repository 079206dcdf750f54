// Calc System through the calculation window against novelk-calc, the
// window's read-outs, Esc (inside the solve of an edited model and before
// it: what shows and what Save keeps), the command's enabling, and Batch
// Calculation with a file that cannot be read or calculated.
#include "AppFixture.h"
#include "common/testing/DeterminedModels.h"
#include "common/testing/DriverRefusals.h"
#include "common/testing/TableSupport.h"
#include "novelk/app/CalcProgress.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/reports/TextReports.h"
#include "novelk/model/tests/DeterminedWalls.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace novelk::test {
namespace {

// Make Report's message on the example wall with its results.
const std::string kWrittenWithResults =
    "Written: wall_DAT.txt, wall_RES.txt, wall_COR.txt, wall_MAT.txt, wall_BOC.txt, wall_UEL.txt, wall.nvr.";

class CalcTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        wall = CopyExample("wall.nvk", "wall.nvk");
        ASSERT_TRUE(Start({wall}));
        work = ScratchFolder() + "/work";
    }
    // Calc System with Esc from the window's first paint on: the engine's
    // first check, before the solution file is read, stops it.
    void CalcSystemWithEscAtFirstCheck()
    {
        QTimer esc;
        QObject::connect(&esc, &QTimer::timeout, [&] {
            if (TheWindows().calcProgress && TheAppHost().running)
                TheAppHost().escLatched = true;
        });
        esc.start(0);
        EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        esc.stop();
    }
    std::string wall, work;
};

TEST_F(CalcTest, CalcSystemWritesTheDriversResultsAndShowsTheWindowsReadOuts)
{
    const std::string driver = ScratchFolder() + "/driver";
    fs::create_directories(driver);
    fs::copy_file(wall, driver + "/wall.nvk");
    ASSERT_TRUE(RunDriver(driver, "wall.nvk"));

    std::string caption, cycles;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        caption = d.GetWindowText();
        cycles = d.GetDlgItemText(IDC_CYCLES_LIMIT);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(caption, "NOVELK - Calculation [wall.nvk]");
    EXPECT_EQ(cycles, "1");
    EXPECT_EQ(TheWindows().calcProgress, nullptr);
    EXPECT_EQ(TheWindows().activeProgress, nullptr);
    ASSERT_TRUE(fs::exists(work + "/tmp.sol"));
    EXPECT_EQ(ReadBytes(work + "/tmp.sol"), ReadBytes(driver + "/tmp.sol"));
    EXPECT_TRUE(TheEngine().run.resultsLoaded);
}

// The surface rules change colours between the cycles of a radiating
// cavity: the run keeps its temperatures for the cycle test, as the driver's.
// The values they derive stay in the model, marked modified: the file is
// the user's to save.
TEST_F(CalcTest, ACavityWithCyclesGivesTheDriversResults)
{
    Doc()->CloseModel();
    const std::string cavity = CopyExample("cavity3d.nvk", "cavity3d.nvk");
    const std::string driver = ScratchFolder() + "/driver";
    fs::create_directories(driver);
    fs::copy_file(cavity, driver + "/cavity3d.nvk");
    ASSERT_TRUE(RunDriver(driver, "cavity3d.nvk"));
    ASSERT_NE(m_app->OpenDocumentFile(cavity.c_str()), nullptr);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    for (const char* name : {"tmp.sol", "tmp.flx", "tmp.vwf"})
        EXPECT_EQ(ReadBytes(work + "/" + name), ReadBytes(driver + "/" + name)) << name;
    const std::string example = ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/cavity3d.nvk");
    EXPECT_EQ(ReadBytes(cavity), example);
    EXPECT_EQ(ReadBytes(driver + "/cavity3d.nvk"), example);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - cavity3d.nvk *");
    EXPECT_TRUE(TheEngine().run.resultsLoaded);
    EXPECT_TRUE(Messages().empty());
}

// A calculation that ends at its iteration limit says so in the window,
// after its results.
TEST_F(CalcTest, ACalculationShortOfItsCriteriaSaysSo)
{
    TheEngine().model.calc.iterations = 2;
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(
        Messages()[0].rfind("The calculation did not meet its criteria.\nThe solve of cycle 1 stopped at its "
                            "limit of 2 iterations",
                            0),
        0u)
        << Messages()[0];
    EXPECT_TRUE(fs::exists(work + "/tmp.sol"));
    EXPECT_EQ(TheWindows().graphView->Kind(), ViewKind::Temperatures);
}

// The engine's read-outs reach the window of the run, and its bar is the one
// the engine steps, for the run only.
TEST_F(CalcTest, TheHostsReadOutsReachTheOpenWindowDuringItsRun)
{
    std::map<UINT, std::string> shown;
    int position = -1;
    RunProgressDialog(ProgressWindow::Calculation, [&] {
        AppEngineHost& host = TheAppHost();
        host.ShowNodeCount(1234);
        host.ShowViewFactorCount(56);
        host.ShowCycle(2);
        SolverReadouts r;
        r.steps = 17;
        r.largestChange = 0.5f;
        host.ShowSolverProgress(r);
        host.StepProgress();
        CCalcProgressDlg* dlg = TheWindows().calcProgress;
        ASSERT_NE(dlg, nullptr);
        for (UINT id :
             std::initializer_list<UINT>{IDC_NODE_COUNT, IDC_VIEW_FACTOR_COUNT, IDC_CYCLE, IDC_ITER, IDC_DT})
            shown[id] = dlg->GetDlgItemText(id);
        position = dlg->m_progress.GetPos();
    });
    EXPECT_EQ(shown[IDC_NODE_COUNT], "1234");
    EXPECT_EQ(shown[IDC_VIEW_FACTOR_COUNT], "56");
    EXPECT_EQ(shown[IDC_CYCLE], "2");
    EXPECT_EQ(shown[IDC_ITER], "17");
    EXPECT_EQ(shown[IDC_DT], "0.5");
    EXPECT_EQ(position, 1);
    EXPECT_EQ(TheWindows().calcProgress, nullptr);
    EXPECT_EQ(TheWindows().activeProgress, nullptr);
}

// The 3D view shows the temperatures once there are results; Save keeps
// them beside the model, so that it opens calculated, and Save As takes them
// along to the new name; an edit takes them away.
TEST_F(CalcTest, ResultsShowInTheViewAndOpenAgainWithTheSavedModel)
{
    EXPECT_FALSE(MenuItemEnabled(ID_SHOW_TEMPERATURES));
    EXPECT_TRUE(MenuItemEnabled(ID_SHOW_BCS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_NE(TheWindows().graphView, nullptr);
    EXPECT_EQ(TheWindows().graphView->Kind(), ViewKind::Temperatures);
    EXPECT_TRUE(MenuItemEnabled(ID_SHOW_MATERIALS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_SHOW_MATERIALS));
    EXPECT_TRUE(MenuItemEnabled(ID_SHOW_TEMPERATURES));

    const std::string copy = work + "/saved.nvk";
    platform::TestHook::Get().PushFileDialogAnswer({copy});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(ReadBytes(work + "/saved.sol"), ReadBytes(work + "/tmp.sol"));
    EXPECT_TRUE(TheEngine().run.resultsLoaded);

    Doc()->CloseModel();
    EXPECT_FALSE(fs::exists(work + "/tmp.sol"));
    ASSERT_NE(m_app->OpenDocumentFile(copy.c_str()), nullptr);
    EXPECT_TRUE(TheEngine().run.resultsLoaded);
    EXPECT_TRUE(MenuItemEnabled(ID_SHOW_TEMPERATURES));
    // Saved under another name, over files at its results' names that no
    // record shows to be this program's: each is asked about, and where the
    // user lets them go the results opened go along, in place of those.
    const std::string other = work + "/other.nvk";
    WriteBytes(work + "/other.sol", "results of another model\n");
    WriteBytes(work + "/other.flx", "fluxes of another model\n");
    platform::TestHook::Get().PushFileDialogAnswer({other});
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(ReadBytes(work + "/other.sol"), ReadBytes(work + "/saved.sol"));
    EXPECT_FALSE(fs::exists(work + "/other.flx")); // the wall has none
    Doc()->SetModified(TRUE);
    EXPECT_FALSE(MenuItemEnabled(ID_SHOW_TEMPERATURES));
    ASSERT_EQ(Messages().size(), 2u);
    for (const std::string& asked : Messages())
        EXPECT_NE(asked.find(" already exists, and it is not a result file of this model"), std::string::npos)
            << asked;
}

TEST_F(CalcTest, MakeReportAndInitAreasWorkOnTheModelBesideItsFile)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
    EXPECT_TRUE(fs::exists(work + "/wall.nvr"));
    EXPECT_TRUE(fs::exists(work + "/wall_RES.txt"));
    // The message names every file written, the report item list last.
    EXPECT_EQ(Messages(), std::vector<std::string>{kWrittenWithResults});
    platform::TestHook::Get().ClearMessages();
    // Two BC_SIMPL temperatures: the areas can be initialised.
    EXPECT_TRUE(MenuItemEnabled(ID_INIT_AREAS_U));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INIT_AREAS_U));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Messages().empty());
}

// Without results Make Report says so and writes no results report of an
// earlier calculation; the reports of the input are written, and the
// message names them with the report item list that lists them.
TEST_F(CalcTest, MakeReportWithoutResultsSaysSoAndWritesNoResultsReport)
{
    ASSERT_FALSE(TheEngine().run.resultsLoaded);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "The model has no results: run Calc System first.\nWritten: wall_DAT.txt, "
                              "wall_MAT.txt, wall_BOC.txt, wall_UEL.txt, wall.nvr.\nThe results, their figures and "
                              "derived values were not written."});
    EXPECT_TRUE(fs::exists(work + "/wall_DAT.txt"));
    EXPECT_FALSE(fs::exists(work + "/wall_RES.txt"));
    // After a calculation it is written, and the message names it.
    platform::TestHook::Get().ClearMessages();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
    EXPECT_TRUE(fs::exists(work + "/wall_RES.txt"));
    EXPECT_EQ(Messages(), std::vector<std::string>{kWrittenWithResults});
}

TEST_F(CalcTest, EscStopsTheRunWithoutANewSolutionOrAMessage)
{
    CalcSystemWithEscAtFirstCheck();
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(TheEngine().run.resultsLoaded);
}

// The object divergence a solution file's R line holds.
double ObjectDivergenceOf(const std::string& solution)
{
    const std::size_t r = solution.find("\nR ");
    double unknowns = 0, grid = 0, change = 0, object = -1;
    if (r != std::string::npos)
        std::sscanf(solution.c_str() + r + 3, "%lf %lf %lf %lf", &unknowns, &grid, &change, &object);
    return object;
}

// The insulation's conductivity 0.035 -> 3.5, typed in the Colours table.
void EditInsulation()
{
    TypeLambda(3, "3.5");
    ASSERT_EQ(TheEngine().model.colours[3].lambda, 3.5f);
}

// Undo of a clip change after the calculation takes the results away: the
// view shows the materials. Back at the calculation's base record the model
// is as unmodified as the calculation left it (still modified after an edit
// no file holds yet); Redo steps onto an edit and marks it.
TEST_F(CalcTest, UndoAndRedoOfAClipChangeAfterTheCalculationShowTheMaterialsAndMarkByTheRecord)
{
    struct Case {
        const char* name;
        bool editedBefore;
        bool modifiedAfterUndo;
    };
    for (const Case& c : {Case{"saved model", false, false}, Case{"edited model", true, true}}) {
        SCOPED_TRACE(c.name);
        Doc()->CloseModel();
        ASSERT_NE(m_app->OpenDocumentFile(wall.c_str()), nullptr);
        common::testing::Activate(Main());
        if (c.editedBefore)
            EditInsulation();
        EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        CGraphView* view = TheWindows().graphView;
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->Kind(), ViewKind::Temperatures);
        ASSERT_EQ(Doc()->IsModified(), c.editedBefore);

        EXPECT_TRUE(Main()->ExecuteCommand(ID_CLIP_OBJECT));
        auto* clip = m_app->FindView<CClipView>();
        ASSERT_NE(clip, nullptr);
        common::testing::TypeInto(*clip, 2, 1, "5");
        ASSERT_EQ(TheEngine().model.clipHi[0], 5);
        EXPECT_EQ(Doc()->IsModified(), c.editedBefore);
        EXPECT_EQ(view->Kind(), ViewKind::Temperatures);

        EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        EXPECT_NE(TheEngine().model.clipHi[0], 5);
        EXPECT_FALSE(TheEngine().run.resultsLoaded);
        EXPECT_EQ(view->Kind(), ViewKind::Materials);
        EXPECT_EQ(Doc()->IsModified(), c.modifiedAfterUndo);
        EXPECT_EQ(Doc()->MainTitle(), c.modifiedAfterUndo ? "NOVELK - wall.nvk *" : "NOVELK - wall.nvk");

        EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
        EXPECT_EQ(TheEngine().model.clipHi[0], 5);
        EXPECT_EQ(view->Kind(), ViewKind::Materials);
        EXPECT_EQ(Doc()->MainTitle(), "NOVELK - wall.nvk *");
        Doc()->SetModified(FALSE);
    }
    EXPECT_TRUE(Messages().empty());
}

// Esc inside the solve of a second Calc System, after an edit: the window
// shows the temperatures the solve reached, Save keeps them beside the
// model with the divergences they had, and the model opens with them again.
TEST_F(CalcTest, EscInTheSolveOfAnEditedModelShowsAndSavesTheTemperaturesReached)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    const std::string saved = work + "/saved.nvk";
    platform::TestHook::Get().PushFileDialogAnswer({saved});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    const std::string first = ReadBytes(work + "/saved.sol");
    ASSERT_EQ(first, ReadBytes(work + "/tmp.sol"));
    const float firstFlow = TheEngine().model.colours[10].flowIn;

    EditInsulation();
    ASSERT_FALSE(TheEngine().run.resultsLoaded);
    // Esc once the window shows the solve's second step (of the several
    // its criteria ask). Until then every check of the run pumps the events
    // at once, as at the start of a run, so that the press comes at the
    // first check of that step.
    QTimer esc;
    QObject::connect(&esc, &QTimer::timeout, [&] {
        CCalcProgressDlg* dlg = TheWindows().calcProgress;
        if (!dlg || !TheAppHost().running)
            return;
        if (std::atoi(dlg->GetDlgItemText(IDC_ITER).c_str()) >= 2)
            TheAppHost().escLatched = true;
        else
            TheAppHost().BeginRun();
    });
    esc.start(0);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    esc.stop();
    EXPECT_TRUE(Messages().empty());

    // Shown: the temperatures and flows of the solve's last iterate, and
    // what they say of themselves.
    const Engine& e = TheEngine();
    ASSERT_TRUE(e.run.resultsLoaded);
    EXPECT_EQ(TheWindows().graphView->Kind(), ViewKind::Temperatures);
    const std::string reached = ReadBytes(work + "/tmp.sol");
    EXPECT_NE(reached, first);
    EXPECT_NE(e.model.colours[10].flowIn, firstFlow);
    const double divergence = e.run.readouts.objectDivergence;
    EXPECT_NEAR(ObjectDivergenceOf(reached), divergence, 1e-5 * divergence);
    EXPECT_EQ(e.run.readouts.steps, 2);
    EXPECT_NE(e.run.unmetCriteria.find("The solve of cycle 1 was interrupted by Esc"), std::string::npos)
        << e.run.unmetCriteria;
    const std::vector<double> temperatures = e.run.temperature;

    // Saved: the model with its own results; opened again, the same.
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_EQ(ReadBytes(work + "/saved.sol"), reached);
    Doc()->CloseModel();
    ASSERT_NE(m_app->OpenDocumentFile(saved.c_str()), nullptr);
    ASSERT_TRUE(TheEngine().run.resultsLoaded);
    EXPECT_EQ(TheEngine().model.colours[3].lambda, 3.5f);
    EXPECT_NEAR(TheEngine().run.readouts.objectDivergence, divergence, 1e-5 * divergence);
    ASSERT_EQ(TheEngine().run.temperature.size(), temperatures.size());
    for (std::size_t n = 0; n < temperatures.size(); ++n)
        EXPECT_NEAR(TheEngine().run.temperature[n], temperatures[n], 5e-10);
    EXPECT_TRUE(Messages().empty());
}

// Esc before the solve of an edited model writes nothing: no temperatures
// show, and Save leaves no solution beside the model, where the earlier
// model's was.
TEST_F(CalcTest, EscBeforeTheSolveOfAnEditedModelLeavesNoResultsShownOrSaved)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    ASSERT_TRUE(fs::exists(work + "/wall.sol"));
    const std::string first = ReadBytes(work + "/tmp.sol");

    EditInsulation();
    CalcSystemWithEscAtFirstCheck();
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(TheEngine().run.resultsLoaded);
    EXPECT_FALSE(MenuItemEnabled(ID_SHOW_TEMPERATURES));
    EXPECT_EQ(TheWindows().graphView->Kind(), ViewKind::Materials);
    // The earlier solution stays only as the next calculation's start.
    EXPECT_EQ(ReadBytes(work + "/tmp.sol"), first);

    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_FALSE(fs::exists(work + "/wall.sol"));
    Doc()->CloseModel();
    ASSERT_NE(m_app->OpenDocumentFile(wall.c_str()), nullptr);
    EXPECT_FALSE(TheEngine().run.resultsLoaded);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CalcTest, CalcSystemIsOfferedOnlyWithASolidAndAnotherColour)
{
    EXPECT_TRUE(MenuItemEnabled(ID_CALC_SYSTEM));
    for (ColourRecord& c : TheEngine().model.colours)
        if (c.type != MATERIAL && c.type != EQUIMAT)
            c.inUse = 0;
    EXPECT_FALSE(MenuItemEnabled(ID_CALC_SYSTEM));
    // wall.nvk radiates nowhere.
    EXPECT_FALSE(MenuItemEnabled(ID_CALC_VIEW_FACTORS));
}

TEST_F(CalcTest, ABatchSkipsTheUnreadableFileAndListsEachOutcome)
{
    Doc()->CloseModel();
    const std::string first = CopyExample("wall.nvk", "first.nvk");
    const std::string bad = work + "/second.nvk";
    WriteBytes(bad, "nxwi=x\r\n");
    const std::string third = CopyExample("corner.nvk", "third.nvk");
    const std::string driver = ScratchFolder() + "/driver";
    fs::create_directories(driver);
    fs::copy_file(first, driver + "/first.nvk");
    fs::copy_file(third, driver + "/third.nvk");
    ASSERT_TRUE(RunDriver(driver, "first.nvk"));
    ASSERT_TRUE(RunDriver(driver, "third.nvk"));

    platform::TestHook::Get().PushFileDialogAnswer({first, bad, third});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    EXPECT_EQ(ReadBytes(work + "/first_RES.txt"), ReadBytes(driver + "/first_RES.txt"));
    EXPECT_EQ(ReadBytes(work + "/third_RES.txt"), ReadBytes(driver + "/third_RES.txt"));
    EXPECT_FALSE(fs::exists(work + "/second_RES.txt"));
    // The last file's results, recorded as its model's as the driver records them.
    EXPECT_EQ(ReadBytes(work + "/tmp.sol").rfind("M novelk sol ", 0), 0u);
    EXPECT_EQ(ReadBytes(work + "/tmp.sol"), ReadBytes(driver + "/tmp.sol"));
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("second.nvk"), std::string::npos);
    EXPECT_EQ(shown[1], "Batch Calculation\nfirst.nvk: calculated\nsecond.nvk: could not be read\n"
                        "third.nvk: calculated");
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
}

// A model the window offers no Calc System for (its air made materials: no
// boundary colour) is not calculated by the batch: the reason is said,
// nothing is written beside it, and the closing list says it failed.
TEST_F(CalcTest, ABatchCalculatesNoModelThatCalcSystemIsNotOfferedFor)
{
    Doc()->CloseModel();
    std::string text = ReadBytes(wall);
    for (std::size_t at; (at = text.find("type=1")) != std::string::npos;)
        text.replace(at, 6, "type=0");
    const std::string folder = ScratchFolder() + "/solid";
    fs::create_directories(folder);
    const std::string solid = folder + "/solid.nvk";
    WriteBytes(solid, text);
    platform::TestHook::Get().PushFileDialogAnswer({solid});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    EXPECT_EQ(Messages(), (std::vector<std::string>{solid + ":\n" + common::testing::kHasNoBoundaryColour,
                                                    "Batch Calculation\nsolid.nvk: failed"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A model in which nothing fixes a temperature (its inside and outside air
// made free cavity air, whose temperatures the run would compute) is
// offered Calc System, which refuses it with the reason before its view
// factors; the batch says the reason with the file and lists it as failed.
// Nothing is written beside it.
TEST_F(CalcTest, AModelInWhichNothingFixesATemperatureIsRefusedWithTheReason)
{
    Doc()->CloseModel();
    std::string text = ReadBytes(wall);
    for (std::size_t at; (at = text.find("type=1")) != std::string::npos;)
        text.replace(at, 6, "type=2");
    const std::string folder = ScratchFolder() + "/free";
    fs::create_directories(folder);
    const std::string free = folder + "/free.nvk";
    WriteBytes(free, text);
    ASSERT_NE(m_app->OpenDocumentFile(free.c_str()), nullptr);
    ASSERT_TRUE(MenuItemEnabled(ID_CALC_SYSTEM));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().rfind("The model has no boundary condition for colour 4: nothing", 0), 0u) << Messages().back();
    EXPECT_FALSE(TheEngine().run.resultsLoaded);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "free.nvk alone";

    Doc()->CloseModel();
    const std::size_t before = Messages().size();
    platform::TestHook::Get().PushFileDialogAnswer({free});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    ASSERT_EQ(Messages().size(), before + 2);
    EXPECT_EQ(Messages()[before].rfind(free + ":\nThe model has no boundary condition for colour 4: nothing", 0), 0u)
        << Messages()[before];
    EXPECT_EQ(Messages()[before + 1], "Batch Calculation\nfree.nvk: failed");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "free.nvk alone";
}

// The window's Calc System on the walls of DeterminedWalls: a wall a part of
// which nothing of known temperature reaches is refused with a colour of
// the part named and nothing is written beside it; the first two that every
// part's temperature reaches are calculated.
TEST_F(CalcTest, CalcSystemCalculatesAWallOnlyWhereEveryPartReachesAKnownTemperature)
{
    common::testing::ForWindowModels(
        novelk::test::DeterminedWalls(), 2, [&](const common::testing::DeterminedModel& wall, int row) {
            Doc()->CloseModel();
            const std::string folder = ScratchFolder() + "/wall" + std::to_string(row);
            fs::create_directories(folder);
            const std::string model = folder + "/wall.nvk";
            WriteBytes(model, wall.text);
            ASSERT_NE(m_app->OpenDocumentFile(model.c_str()), nullptr);
            platform::TestHook::Get().ClearMessages();
            EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
            common::testing::ExpectWindowOutcome(wall, Messages(), TheEngine().run.resultsLoaded);
            if (wall.refusedColour >= 0)
                EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
                    << "wall.nvk alone";
        });
}

// Batch Calculation on the walls of DeterminedWalls that are refused, each a
// file of its own in one folder: each is said with its file and its
// refusal (the colour and which reason: a part that nothing of known
// temperature reaches, or heat put where it has no way out), the closing
// list says each failed, and nothing is written beside them.
TEST_F(CalcTest, ABatchRefusesEachWallAPartOfWhichHasNoTemperature)
{
    Doc()->CloseModel();
    const std::string folder = ScratchFolder() + "/batch";
    fs::create_directories(folder);
    std::vector<std::string> files;
    std::vector<common::testing::DeterminedModel> refused;
    for (const common::testing::DeterminedModel& wall : novelk::test::DeterminedWalls())
        if (wall.refusedColour >= 0) {
            refused.push_back(wall);
            files.push_back(folder + "/part" + std::to_string(files.size() + 1) + ".nvk");
            WriteBytes(files.back(), wall.text);
        }
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushFileDialogAnswer(files);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), files.size() + 1);
    std::string list = "Batch Calculation";
    for (std::size_t f = 0; f < files.size(); ++f) {
        SCOPED_TRACE(refused[f].what);
        EXPECT_EQ(shown[f].rfind(files[f] + ":\n", 0), 0u) << shown[f];
        EXPECT_TRUE(common::testing::RefusalNames(shown[f].substr(std::min(shown[f].size(), files[f].size() + 2)),
                                                  refused[f].refusedColour, refused[f].heatWithoutWayOut));
        list += "\n" + fs::path(files[f]).filename().string() + ": failed";
    }
    EXPECT_EQ(shown.back(), list);
    EXPECT_EQ(std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator())), files.size())
        << "the models alone";
}

TEST_F(CalcTest, ABatchComputesTheViewFactorsAnewWhenTheFileBesideTheModelIsOfOtherFaces)
{
    Doc()->CloseModel();
    // cav.vwf beside cav.nvk was computed for a cavity 100 mm longer.
    const std::string model = CopyExample("cavity3d.nvk", "cav.nvk");
    const std::string other = ScratchFolder() + "/other";
    const std::string driver = ScratchFolder() + "/driver";
    fs::create_directories(other);
    fs::create_directories(driver);
    std::string text = ReadBytes(model);
    const std::size_t width = text.find("ywid=250");
    ASSERT_NE(width, std::string::npos);
    WriteBytes(other + "/cav.nvk", text.replace(width, 8, "ywid=350"));
    ASSERT_TRUE(RunDriver(other, "cav.nvk"));
    fs::copy_file(other + "/tmp.vwf", work + "/cav.vwf");
    fs::copy_file(model, driver + "/cav.nvk");
    ASSERT_TRUE(RunDriver(driver, "cav.nvk"));

    platform::TestHook::Get().PushFileDialogAnswer({model});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    EXPECT_EQ(ReadBytes(work + "/cav_RES.txt"), ReadBytes(driver + "/cav_RES.txt"));
    EXPECT_EQ(ReadBytes(work + "/tmp.vwf"), ReadBytes(driver + "/tmp.vwf"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Batch Calculation\ncav.nvk: calculated"});
}

// The report files of a Dralo model "wall.drl" in the same folder share
// their names with the wall's: Make Report asks before it replaces each, No
// the default, and replaces unasked the files its own reports wrote
// (unchanged since, or an earlier build's whose heading names Novelk and
// wall.nvk). A batch asks nothing: it keeps the file and names it.
TEST_F(CalcTest, MakeReportAsksBeforeItReplacesTheReportsOfADraloModelOfTheSameName)
{
    const auto question = [](const std::string& path) {
        return path + " already exists, and it is not a file that this model's last report wrote "
                      "(a file of another model, or changed since this program wrote it).\n"
                      "Do you want to replace it?";
    };
    const std::string res = work + "/wall_RES.txt", mat = work + "/wall_MAT.txt", dat = work + "/wall_DAT.txt";
    const std::string draloRes = "\r\nDRALO Calculation Results\r\n\r\nDRALO data file: wall.drl\r\n\r\n";
    const std::string draloMat = "\tCol.\tName                  \tlambda\teps\r\n";
    WriteBytes(res, draloRes);
    WriteBytes(mat, draloMat);
    WriteBytes(dat, "\r\nNOVELK - Input Data\r\n\r\nNOVELK data file: wall.nvk\r\n");
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    platform::TestHook::Get().ClearMessages();
    for (int n = 0; n < 2; ++n)
        platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
    EXPECT_EQ(Messages(), (std::vector<std::string>{question(res), question(mat),
                                                    "Written: wall_DAT.txt, wall_COR.txt, wall_BOC.txt, "
                                                    "wall_UEL.txt, wall.nvr.\nKept as they were: wall_RES.txt, "
                                                    "wall_MAT.txt."}));
    EXPECT_EQ(ReadBytes(res), draloRes);
    EXPECT_EQ(ReadBytes(mat), draloMat);
    EXPECT_NE(ReadBytes(dat).find("GRID"), std::string::npos) << "the earlier build's own, replaced";
    EXPECT_TRUE(fs::exists(work + "/wall_BOC.txt"));
    EXPECT_TRUE(fs::exists(work + "/wall.nvr"));
    // Its own files are replaced unasked; Yes replaces Dralo's.
    platform::TestHook::Get().ClearMessages();
    for (int n = 0; n < 2; ++n)
        platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
    EXPECT_EQ(Messages(), (std::vector<std::string>{question(res), question(mat), kWrittenWithResults}));
    EXPECT_NE(ReadBytes(res).find("NOVELK data file: wall.nvk"), std::string::npos);
    platform::TestHook::Get().ClearMessages();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
    EXPECT_EQ(Messages(), std::vector<std::string>{kWrittenWithResults});

    // The batch keeps Dralo's results report and names it.
    WriteBytes(res, draloRes);
    Doc()->SetModified(FALSE);
    Doc()->CloseModel();
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushFileDialogAnswer({wall});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    EXPECT_EQ(ReadBytes(res), draloRes);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Batch Calculation\nwall.nvk: calculated\nnot written: " +
                                                   res + ", a file of another model, or changed since "
                                                         "this program wrote it"});
}

} // namespace
} // namespace novelk::test
