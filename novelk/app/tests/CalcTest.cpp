// Calc System through the calculation window against novelk-calc, the
// window's read-outs, Esc, the command's enabling, and Batch Calculation
// with a file that cannot be read.
#include "AppFixture.h"
#include "novelk/app/CalcProgress.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/reports/TextReports.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace novelk::test {
namespace {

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
// them beside the model, so that it opens calculated; an edit takes them away.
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
    Doc()->SetModified(TRUE);
    EXPECT_FALSE(MenuItemEnabled(ID_SHOW_TEMPERATURES));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CalcTest, MakeReportAndInitAreasWorkOnTheModelBesideItsFile)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
    EXPECT_TRUE(fs::exists(work + "/wall.nvr"));
    EXPECT_TRUE(fs::exists(work + "/wall_RES.txt"));
    // Two BC_SIMPL temperatures: the areas can be initialised.
    EXPECT_TRUE(MenuItemEnabled(ID_INIT_AREAS_U));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INIT_AREAS_U));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Messages().empty());
}

// Without results Make Report says so and writes no results report of an
// earlier calculation; the reports of the input are written.
TEST_F(CalcTest, MakeReportWithoutResultsSaysSoAndWritesNoResultsReport)
{
    ASSERT_FALSE(TheEngine().run.resultsLoaded);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
    EXPECT_EQ(Messages(), std::vector<std::string>{kNoResultsForReport});
    EXPECT_TRUE(fs::exists(work + "/wall_DAT.txt"));
    EXPECT_FALSE(fs::exists(work + "/wall_RES.txt"));
    // After a calculation it is written, without the message.
    platform::TestHook::Get().ClearMessages();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
    EXPECT_TRUE(fs::exists(work + "/wall_RES.txt"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CalcTest, EscStopsTheRunWithoutANewSolutionOrAMessage)
{
    // Esc from the first paint on: the engine's first check stops it.
    QTimer esc;
    QObject::connect(&esc, &QTimer::timeout, [&] {
        if (TheWindows().calcProgress && TheAppHost().running)
            TheAppHost().escLatched = true;
    });
    esc.start(0);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    esc.stop();
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(TheEngine().run.resultsLoaded);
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
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("second.nvk"), std::string::npos);
    EXPECT_EQ(shown[1], "Batch Calculation\nfirst.nvk: calculated\nsecond.nvk: could not be read\n"
                        "third.nvk: calculated");
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
}

} // namespace
} // namespace novelk::test
