// The calculation commands on the real engine: the engine's messages of a
// failing run, the questions, the progress window's read-outs (painted with
// the events the run pumps) and placement, Esc during a long run, Calc System
// against gelmar-calc, and a run that misses its stopping criteria.
#include "AppFixture.h"
#include "common/testing/DeterminedModels.h"
#include "common/core/ErrorCode.h"
#include "common/testing/PaintCounter.h"
#include "common/testing/WindowScripts.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/CalcProgress.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/graphics/TextOutputDlg.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/tests/DeterminedWalls.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace gelmar::test {
namespace {

class CalcTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        ASSERT_TRUE(Start({CopyWall("wall.glm")}));
        work = fs::path(ScratchFolder()) / "work";
    }
    // An edit in the undo history, so that a command's clearing shows.
    static void MakeUndoHistory()
    {
        const std::size_t records = UndoRecordCount(TheEngine().history);
        SaveUndoRecord(TheEngine().history, TheEngine().model, kUndoTitle, 0, 0, TheEngine().host);
        ASSERT_EQ(UndoRecordCount(TheEngine().history), records + 1);
    }
    // Only the baseline that the command saved after clearing is left.
    static void ExpectOnlyABaseline()
    {
        EXPECT_EQ(UndoRecordCount(TheEngine().history), 1u);
        ASSERT_NE(CurrentUndoRecord(TheEngine().history), nullptr);
        EXPECT_EQ(CurrentUndoRecord(TheEngine().history)->kind, kUndoBaseline);
    }
    // A command that ended before its run began (the model refused, or a
    // file it names not read) leaves the history as it was: the records
    // there were, the edit of MakeUndoHistory current.
    static void ExpectTheHistoryAsItWas(std::size_t records)
    {
        EXPECT_EQ(UndoRecordCount(TheEngine().history), records);
        ASSERT_NE(CurrentUndoRecord(TheEngine().history), nullptr);
        EXPECT_EQ(CurrentUndoRecord(TheEngine().history)->kind, kUndoTitle);
    }
    // A long run (a year of one-minute steps, a file every 1000 steps); f
    // runs while the run is under way, then Esc is pressed.
    static void DuringALongRun(std::function<void()> f)
    {
        TheEngine().model.timeStep = 60;
        TheEngine().model.calcDuration = 365 * 86400;
        TheEngine().model.saveFrequency = 1000;
        // Esc goes in once the run has finished its first step, however slow
        // the machine: a fixed delay could land before the run had started.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, f] {
            if (!TheWindows().calcProgress || TheEngine().run.calcTime <= 0)
                return;
            poll->stop();
            poll->deleteLater();
            f();
            QWidget* target = QApplication::activeModalWidget();
            if (!target)
                target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
        });
        poll->start(20);
    }
    fs::path work;
};

// Colour 1 takes its specific heat from a table file of the data file's
// folder, which the run reads first.
void UseHeatCapacityTable(const std::string& file)
{
    ModelStore& m = TheEngine().model;
    const std::uint16_t n = m.functions.count;
    GrowFunctionArray(TheEngine().model, n + 1);
    m.functions.count = static_cast<std::uint16_t>(n + 1);
    m.functions[n] = FunctionRecord{};
    m.functions[n].name = FunctionName("C01");
    m.functions[n].shape = 0;
    m.functions[n].filePath = file;
    m.colours[1].heatCapacityFunc = FunctionName("C01");
}

// A table file the run cannot read ends Calc System with the engine's
// message before the run began: the undo history stays as it was.
TEST_F(CalcTest, EngineFailuresShowTheEngineMessageInAnOkBox)
{
    UseHeatCapacityTable("c.fce");
    const std::string table = (work / "c.fce").string();
    struct Case {
        const char* file; // nullptr: no file
        std::string message;
    };
    const Case cases[] = {
        {nullptr, "Failed to open file\n" + table},
        {"0 800\r\n20 x\r\n", "Syntax error in file " + table + "\nLine 2"},
    };
    for (const Case& c : cases) {
        fs::remove(table);
        if (c.file)
            WriteFile(table, c.file);
        platform::TestHook::Get().ClearMessages();
        MakeUndoHistory();
        const std::size_t records = UndoRecordCount(TheEngine().history);
        EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(common::ErrorCode(), 0);
        ExpectTheHistoryAsItWas(records);
        // The message boxes have no icon and the OK button alone.
        for (const auto& m : platform::TestHook::Get().Messages())
            EXPECT_EQ(m.style, UINT(MB_OK));
        EXPECT_FALSE(fs::exists(work / "tmp0000.sol"));
    }
}

TEST_F(CalcTest, ModelOfMaterialsOnlyCannotBeCalculated)
{
    for (ColourRecord& c : TheEngine().model.colours)
        c.type = MATERIAL;
    EXPECT_FALSE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_FALSE(fs::exists(work / "tmp0000.sol"));
}

TEST_F(CalcTest, NeverSavedModelIsNotCalculated)
{
    MakeUndoHistory();
    TheEngine().model.dataFilePath.clear();
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    EXPECT_FALSE(fs::exists(work / "tmp0000.sol"));
    EXPECT_EQ(UndoRecordCount(TheEngine().history), 2u);
}

// The engine's questions reach the user as message boxes of their buttons,
// and the button chosen comes back as the engine's answer.
TEST_F(CalcTest, EngineQuestionsAreMessageBoxesOfTheirButtons)
{
    struct Case {
        MessageStyle style;
        UINT type;
        int button;
        MessageAnswer answer;
    };
    const Case cases[] = {
        {MessageStyle::YesNo, MB_YESNO, IDYES, MessageAnswer::Yes},
        {MessageStyle::YesNo, MB_YESNO, IDNO, MessageAnswer::No},
        {MessageStyle::YesNoCancel, MB_YESNOCANCEL, IDYES, MessageAnswer::Yes},
        {MessageStyle::YesNoCancel, MB_YESNOCANCEL, IDNO, MessageAnswer::No},
        {MessageStyle::YesNoCancel, MB_YESNOCANCEL, IDCANCEL, MessageAnswer::Cancel},
        {MessageStyle::OkCancel, MB_OKCANCEL, IDCANCEL, MessageAnswer::Cancel},
        {MessageStyle::Ok, MB_OK, IDOK, MessageAnswer::Ok},
    };
    for (const Case& c : cases) {
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushMessageBoxAnswer(c.button);
        EXPECT_EQ(TheEngine().host.MessageBox("Recalculate view factors ?", c.style), c.answer) << c.button;
        ASSERT_EQ(platform::TestHook::Get().Messages().size(), 1u);
        EXPECT_EQ(platform::TestHook::Get().Messages()[0].style, c.type);
    }
}

TEST_F(CalcTest, MinimumGridAsksBeforeCalculating)
{
    // Lines 2 to 4 of the x axis bound no block: merged away, every line does.
    ASSERT_TRUE(MergeGridLines(TheEngine().model, 0, 1, 4));
    ASSERT_TRUE(IsMinimumGrid(TheEngine().model));
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "Current grid is minimum grid.\nConsider grid refinement.\n\nContinue calculation ?"});
    EXPECT_FALSE(fs::exists(work / "tmp0000.sol"));
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    EXPECT_TRUE(fs::exists(work / "tmp0000.sol"));
}

TEST_F(CalcTest, ProgressWindowShowsItsLimitsAndSitsInTheLowerRightCorner)
{
    TheEngine().model.linearRadiation = 1;
    TheEngine().model.recalcCen = 0;
    TheEngine().model.cycles = 20;
    std::string cycles, caption, nodes;
    long long nodeCount = -1;
    CRect dialog, main;
    bool pointerDuringRun = false;
    DuringALongRun([&] {
        pointerDuringRun = TheWindows().calcProgress != nullptr && TheWindows().activeProgress != nullptr;
        if (!TheWindows().calcProgress)
            return;
        cycles = TheWindows().calcProgress->GetDlgItemText(IDC_CYCLES_LIMIT);
        caption = TheWindows().calcProgress->GetWindowText();
        nodes = TheWindows().calcProgress->GetDlgItemText(IDC_NODE_COUNT);
        nodeCount = TheEngine().run.work.gridNodeCount;
        TheWindows().calcProgress->GetWindowRect(&dialog);
    });
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    Main()->GetWindowRect(&main);
    EXPECT_TRUE(pointerDuringRun);
    EXPECT_EQ(cycles, "1");
    EXPECT_EQ(caption, "GELMAR - Calculation [wall.glm]");
    // The engine's read-outs reach the window through the host.
    EXPECT_EQ(nodes, std::to_string(nodeCount));
    EXPECT_EQ(dialog.left, main.Width() - dialog.Width() - 10);
    EXPECT_EQ(dialog.top, main.Height() - dialog.Height() - 10);
    // After the window has gone nothing can write into it.
    EXPECT_EQ(TheWindows().calcProgress, nullptr);
    EXPECT_EQ(TheWindows().activeProgress, nullptr);
}

TEST_F(CalcTest, EscStopsALongCalculationWithoutAMessage)
{
    long long timeAtEsc = 0;
    DuringALongRun([&] { timeAtEsc = TheEngine().run.calcTime; });
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(common::ErrorCode(), 0);
    // The current time stands one step before the interrupted one.
    EXPECT_LT(TheEngine().run.calcTime, TheEngine().model.calcDuration);
    EXPECT_EQ(TheEngine().run.calcTime, timeAtEsc - TheEngine().model.timeStep);
    // Every result file written is whole: as many lines as the first, the
    // last one ended (their numbers may differ in length).
    std::vector<std::string> results;
    for (const auto& entry : fs::directory_iterator(work))
        if (entry.path().extension() == ".sol")
            results.push_back(ReadFile(entry.path().string()));
    ASSERT_FALSE(results.empty());
    const auto lines = [](const std::string& r) { return std::count(r.begin(), r.end(), '\n'); };
    for (const std::string& r : results) {
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r.back(), '\n');
        EXPECT_EQ(lines(r), lines(results.front()));
    }
}

// Esc during a file's run in Batch Calculation stops that run; the batch goes
// on with the next file, and its closing message names the stopped file.
TEST_F(CalcTest, ABatchNamesTheFileWhoseRunEscStopped)
{
    const std::string stopped = (work / "long.glm").string(), fine = (work / "fine.glm").string();
    std::string text = ReadFile((work / "wall.glm").string());
    WriteFile(fine, text);
    // A year of one-minute steps.
    text.replace(text.find("calc=0"), 6, "calc=31536000\r\nstep=60");
    text.replace(text.find("save=1 1\r\n"), 10, "save=1 1000\r\n");
    WriteFile(stopped, text);
    DuringALongRun([] {});
    platform::TestHook::Get().PushFileDialogAnswer({stopped, fine});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    // The next file ran to its end: it is not named.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Batch Calculation: 1 of 2 files were not calculated as asked:\n\n" + stopped + "\nStopped by Esc");
    EXPECT_FALSE(g_app.batch);
}

// After a finished run shows its temperatures, a run stopped by Esc says so
// in the status pane and the view goes back to the materials: the earlier
// temperatures are no longer the model's. The next finished run clears the
// text. While the run is under way every read-out shows whole.
TEST_F(CalcTest, EscSaysTheRunWasInterruptedAndClearsTheEarlierTemperatures)
{
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    ASSERT_NE(TheWindows().graphView, nullptr);
    ASSERT_EQ(TheWindows().graphView->m_viewKind, ViewKind::Temperatures);
    EXPECT_EQ(Doc()->StatusText(), "");

    std::vector<std::string> clipped;
    DuringALongRun([&] {
        ASSERT_NE(TheWindows().calcProgress, nullptr);
        TheWindows().calcProgress->ShowIteration(10000, -7.88257e-08f, 3.74422e-07f, 0.00687403f);
        TheWindows().calcProgress->ShowTimeStep(8 * 86400 + 3600, 0, 365 * 86400);
        QApplication::processEvents();
        for (const QLabel* label : TheWindows().calcProgress->GetWidget()->findChildren<QLabel*>())
            if (QFontMetrics(label->font()).horizontalAdvance(label->text()) > label->contentsRect().width())
                clipped.push_back(label->text().toStdString());
    });
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    EXPECT_TRUE(clipped.empty()) << clipped.front();
    EXPECT_EQ(Doc()->StatusText(), "Calculation interrupted");
    EXPECT_EQ(TheWindows().graphView->m_viewKind, ViewKind::Materials);

    // The next run clears the text as it starts, before it ends.
    std::string whileRunning = "not seen";
    DuringALongRun([&whileRunning] {
        if (const CGelmarDoc* doc = dynamic_cast<CGelmarApp*>(AfxGetApp())->ActiveGelmarDoc())
            whileRunning = doc->StatusText();
    });
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    EXPECT_EQ(whileRunning, "");

    TheEngine().model.calcDuration = TheEngine().model.timeStep;
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    EXPECT_EQ(Doc()->StatusText(), "");
    EXPECT_EQ(TheWindows().graphView->m_viewKind, ViewKind::Temperatures);
}

// A square cavity in a one-cell-thick section: its four faces see each other.
// What the run writes at every step (the time, the cycle, the bar's step)
// is painted with the events the Esc check pumps, not at each step: a paint
// of the window at every step of a run of short steps took longer than the
// steps themselves.
TEST_F(CalcTest, TheStepsReadOutsAndBarArePaintedWithThePumpedEvents)
{
    constexpr int kSteps = 200;
    int duringSteps = -1, afterPump = -1;
    std::string timeShown;
    int barShown = -1, barPosition = -2;
    DuringALongRun([&] {
        CCalcProgressDlg* dlg = TheWindows().calcProgress;
        ASSERT_NE(dlg, nullptr);
        AppEngineHost& host = TheAppHost();
        common::testing::PaintCounter counter(dlg->GetWidget());
        qApp->installEventFilter(&counter);
        for (int i = 1; i <= kSteps; ++i) {
            host.ShowTimeStep(i * 60LL, 0, 365 * 86400LL);
            host.ShowCycle(1);
            host.StepProgress();
        }
        duringSteps = counter.paints;
        QApplication::processEvents();
        afterPump = counter.paints;
        qApp->removeEventFilter(&counter);
        timeShown = dlg->GetDlgItemText(IDC_TIME_NOW);
        if (auto* bar = qobject_cast<QProgressBar*>(dlg->m_progress.GetWidget()))
            barShown = bar->value();
        barPosition = dlg->m_progress.GetPos();
    });
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    EXPECT_LE(duringSteps, kSteps / 20);
    EXPECT_GT(afterPump, duringSteps) << "the pump paints them";
    EXPECT_EQ(timeShown, FormatTimeDHMS(kSteps * 60LL));
    EXPECT_EQ(barShown, barPosition);
}

TEST_F(CalcTest, CalcViewFactorsWritesTheViewFactorFileInItsWindow)
{
    const std::string cavity = (work / "cavity.glm").string();
    WriteFile(cavity, "nxwi=3\r\nxwid=1\r\nxwid=1\r\nxwid=1\r\nnywi=3\r\nywid=1\r\nywid=1\r\nywid=1\r\n"
                      "nzwi=1\r\nzwid=2\r\ncolr=1\r\ntype=0\r\ncolr=2\r\ntype=4\r\n"
                      "nblk=2\r\nblok=0 1 0 3 0 3 0 1\r\nblok=1 2 1 2 1 2 0 1\r\n");
    platform::TestHook::Get().PushFileDialogAnswer({cavity});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_EQ(TheEngine().model.dataFilePath, cavity);
    MakeUndoHistory();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_VIEW_FACTORS));
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    EXPECT_TRUE(fs::exists(work / "tmp.vwf"));
    EXPECT_EQ(TheWindows().viewFactorProgress, nullptr);
    ExpectOnlyABaseline();
}

// The calculation window of a model with a radiating cavity shows how many
// view factors the run took from the view factor file: the four faces of
// the square cavity make 4 x 3 / 2 = 6 pairs.
TEST_F(CalcTest, CalculationWindowShowsTheViewFactorCount)
{
    const std::string cavity = (work / "cavity.glm").string();
    WriteFile(cavity, "nxwi=3\r\nxwid=1\r\nxwid=1\r\nxwid=1\r\nnywi=3\r\nywid=1\r\nywid=1\r\nywid=1\r\n"
                      "nzwi=1\r\nzwid=2\r\ncolr=1\r\ntype=0\r\nlamb=1\r\ncolr=2\r\ntype=4\r\n"
                      "nblk=2\r\nblok=0 1 0 3 0 3 0 1\r\nblok=1 2 1 2 1 2 0 1\r\n");
    platform::TestHook::Get().PushFileDialogAnswer({cavity});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_VIEW_FACTORS));
    ASSERT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    std::string count = "not shown";
    DuringALongRun([&] { count = TheWindows().calcProgress->GetDlgItemText(IDC_VF_COUNT); });
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    EXPECT_EQ(count, "6");
}

// Refused before its run began, Calc Solar Fluxes keeps the undo history.
TEST_F(CalcTest, SolarFluxesWithoutTheirFunctionsShowTheEngineMessage)
{
    TheEngine().model.colours[2].solar = 1;
    MakeUndoHistory();
    const std::size_t records = UndoRecordCount(TheEngine().history);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SOLAR_FLUXES));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Solar radiation function (G01 or D01) not present"});
    EXPECT_EQ(TheWindows().solarProgress, nullptr);
    ExpectTheHistoryAsItWas(records);
}

// Calc System from the menu and the driver run the same calculation; both
// write their result files into the working folder.
TEST_F(CalcTest, CalcSystemWritesTheSameResultFilesAsTheDriver)
{
    const fs::path driverDir = fs::path(ScratchFolder()) / "driver";
    fs::create_directories(driverDir);
    const std::string wall = (fs::path(SUITE_EXAMPLES_DIR) / "wall.glm").string();
    const std::string command = "cd '" + driverDir.string() + "' && '" + GELMAR_CALC_EXE + "' '" + wall +
                                "' > /dev/null 2> driver.err";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile((driverDir / "driver.err").string());
    fs::remove(driverDir / "driver.err");

    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    EXPECT_TRUE(Messages().empty());
    int files = 0;
    for (const auto& entry : fs::directory_iterator(driverDir)) {
        const fs::path mine = work / entry.path().filename();
        ASSERT_TRUE(fs::exists(mine)) << entry.path().filename();
        EXPECT_EQ(ReadFile(mine.string()), ReadFile(entry.path().string())) << entry.path().filename();
        ++files;
    }
    EXPECT_GT(files, 0);
    // The temperatures are shown once the run has ended.
    ASSERT_NE(TheWindows().graphView, nullptr);
    EXPECT_EQ(TheWindows().graphView->m_viewKind, ViewKind::Temperatures);
}

// A run whose iteration limit is too small for its criteria says so in a
// message when it ends, and the text output's Results page says it too; a
// run that met them says nothing.
TEST_F(CalcTest, ARunThatMissesItsCriteriaSaysSo)
{
    TheEngine().model.iterations = 1;
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_EQ(Messages().size(), 1u);
    const std::string message = Messages()[0];
    EXPECT_EQ(message.rfind(
                  "Stopping criteria not met within 1 iterations in 1 time step(s),\nthe first at 0 s:", 0),
              0u)
        << message;
    g_app.textListingKind = kListingResults;
    common::testing::PushWindowScript<CTextOutputDlg>(
        [&message](CTextOutputDlg& dlg) {
            EXPECT_NE(dlg.RichEdit().GetPlainText().find(message), std::string::npos);
        },
        IDOK);
    Main()->ExecuteCommand(ID_TEXT_OUTPUT);

    platform::TestHook::Get().ClearMessages();
    TheEngine().model.iterations = 500;
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(Messages().empty());
    common::testing::PushWindowScript<CTextOutputDlg>(
        [](CTextOutputDlg& dlg) {
            EXPECT_EQ(dlg.RichEdit().GetPlainText().find("Stopping criteria"), std::string::npos);
        },
        IDOK);
    Main()->ExecuteCommand(ID_TEXT_OUTPUT);

    // Batch Calculation stops at no message; once it has ended one message
    // names the files that missed their criteria, failed or were not read.
    const std::string limited = (work / "limited.glm").string(), fine = (work / "fine.glm").string(),
                      failing = (work / "failing.glm").string(), missing = (work / "missing.glm").string();
    std::string text = ReadFile((work / "wall.glm").string());
    WriteFile(fine, text);
    text.replace(text.find("calc=0"), 6, "calc=0\r\niter=1");
    WriteFile(limited, text);
    // A specific heat from a table file that is not there.
    text = ReadFile(fine);
    text.replace(text.find("c   =1000"), 9, "c   =1000\r\ncefu=C01");
    WriteFile(failing, text + "funt=1 0\r\nfunr=C01\r\nfunn=none.fce\r\n");
    platform::TestHook::Get().PushFileDialogAnswer({limited, fine, failing, missing});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    ASSERT_EQ(Messages().size(), 1u);
    const std::string end = Messages()[0];
    EXPECT_EQ(end.rfind("Batch Calculation: 3 of 4 files were not calculated as asked:\n\n" + limited +
                            "\nStopping criteria not met within 1 iterations",
                        0),
              0u)
        << end;
    EXPECT_EQ(end.find(fine), std::string::npos) << end;
    EXPECT_NE(end.find("\n\n" + failing + "\nCalculation failed: "), std::string::npos) << end;
    EXPECT_NE(end.find("\n\n" + missing + "\nNot read: "), std::string::npos) << end;
    EXPECT_FALSE(g_app.batch);
}

// Calc System and Calc Solar Fluxes ask before a run whose files will not
// fit the file system, No the default: on No nothing is written, on Yes the
// run goes ahead.
TEST_F(CalcTest, CalculationsAskBeforeFilesThatWillNotFitTheDisk)
{
    std::string text = ReadFile((work / "wall.glm").string());
    text.replace(text.find("hglo=25"), 7, "hglo=25\r\nsolz=1");
    const std::string sunlit = (work / "sunlit.glm").string();
    WriteFile(sunlit, text + "funt=1 1\r\nfunr=G01\r\nfunp=600 0 0 0 0 0\r\nfunt=2 1\r\nfunr=D01\r\n"
                             "funp=100 0 0 0 0 0\r\n");
    platform::TestHook::Get().PushFileDialogAnswer({sunlit});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    struct NoBlocks {
        NoBlocks()
        {
            TheEngine().run.diskRoom = [](const std::string&) {
                return std::optional<platform::DiskRoom>({0, 4096, std::nullopt});
            };
        }
        ~NoBlocks() { TheEngine().run.diskRoom = platform::FreeDiskRoom; }
    } noBlocks;
    const struct {
        UINT command;
        const char* says;
        const char* file;
    } cases[] = {
        {ID_CALC_SYSTEM, "The calculation saves 1 step results (Save Frequency 1) in ", "tmp0000.sol"},
        {ID_CALC_SOLAR_FLUXES, "Calc Solar Fluxes saves the solar fluxes of 1 steps (Save Frequency 1) in ",
         "tmp0000.sfd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        for (const int answer : {IDNO, IDYES}) {
            RemoveStepFiles(common::RunFolder::Named(work.string()));
            platform::TestHook::Get().ClearMessages();
            platform::TestHook::Get().PushMessageBoxAnswer(answer);
            Main()->ExecuteCommand(c.command);
            ASSERT_FALSE(Messages().empty());
            EXPECT_EQ(Messages()[0].rfind(c.says, 0), 0u) << Messages()[0];
            EXPECT_NE(Messages()[0].find("\n\nCalculate all the same ?"), std::string::npos) << Messages()[0];
            EXPECT_EQ(fs::exists(work / c.file), answer == IDYES);
        }
    }
}

// In a file system with no block or file entry left, the batch still runs a
// model whose earlier step files give back what its own take, and skips one
// without them, the question's default: its closing message says why.
TEST_F(CalcTest, BatchSkipsOnlyAFileWhoseStepFilesWouldNotFitTheDisk)
{
    const std::string wall = (work / "wall.glm").string();
    fs::create_directories(work / "fresh");
    const std::string fresh = (work / "fresh" / "wall.glm").string();
    fs::copy_file(wall, fresh);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_TRUE(fs::exists(work / "tmp0000.sol"));
    const auto written = fs::last_write_time(work / "tmp0000.sol");

    struct NoRoom {
        NoRoom()
        {
            TheEngine().run.diskRoom = [](const std::string& folder) {
                const std::optional<platform::DiskRoom> real = platform::FreeDiskRoom(folder);
                return std::optional<platform::DiskRoom>({0, real ? real->blockSize : 4096, 0});
            };
        }
        ~NoRoom() { TheEngine().run.diskRoom = platform::FreeDiskRoom; }
    } noRoom;
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushFileDialogAnswer({wall, fresh});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("1 of 2 files were not calculated as asked:\n\n" + fresh +
                                 "\nNot calculated: The calculation saves 1 step results (Save Frequency 1)"),
              std::string::npos)
        << Messages()[0];
    EXPECT_NE(Messages()[0].find("room for 0 more files"), std::string::npos) << Messages()[0];
    EXPECT_FALSE(fs::exists(work / "fresh" / "tmp0000.sol"));
    EXPECT_NE(fs::last_write_time(work / "tmp0000.sol"), written);
}

// The window's Calc System on the walls of DeterminedWalls: a wall a part of
// which nothing of known temperature reaches is refused with a colour of
// the part named and nothing is written beside it; the first two that every
// part's temperature reaches are calculated.
TEST_F(CalcTest, CalcSystemCalculatesAWallOnlyWhereEveryPartReachesAKnownTemperature)
{
    common::testing::ForWindowModels(DeterminedWalls(), 2, [&](const DeterminedWall& wall, int row) {
        const fs::path folder = work / ("wall" + std::to_string(row));
        fs::create_directories(folder);
        const std::string model = (folder / "wall.glm").string();
        WriteFile(model, wall.text);
        platform::TestHook::Get().PushFileDialogAnswer({model});
        ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
        ASSERT_EQ(TheEngine().model.dataFilePath, model);
        platform::TestHook::Get().ClearMessages();
        Main()->ExecuteCommand(ID_CALC_SYSTEM);
        common::testing::ExpectWindowOutcome(wall, Messages(), fs::exists(folder / "tmp0000.sol"));
        if (wall.refusedColour >= 0)
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "wall.glm alone";
    });
}

// A run in which nothing fixes a temperature (the wall's inside and outside
// air made free cavity air, whose temperatures the run would compute) would
// give 0 °C everywhere at its steady start, and a run over hours marches on
// from it: Calc System refuses either with the reason, and so does the batch
// in its closing message; neither writes a step file or view factors beside
// it.
TEST_F(CalcTest, ARunInWhichNothingFixesATemperatureIsRefusedWithTheReason)
{
    std::string text = ReadFile((fs::path(SUITE_EXAMPLES_DIR) / "wall.glm").string());
    for (std::size_t at; (at = text.find("type=1")) != std::string::npos;)
        text.replace(at, 6, "type=2");
    const struct {
        const char* folder;
        std::string text;
    } runs[] = {
        {"steady", text},
        {"hours", common::testing::Replaced(text, "calc=0\r\n", "calc=7200\r\nstep=3600\r\n")},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.folder);
        const fs::path folder = work / run.folder;
        fs::create_directories(folder);
        const std::string model = (folder / "free.glm").string();
        WriteFile(model, run.text);
        platform::TestHook::Get().PushFileDialogAnswer({model});
        ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
        ASSERT_EQ(TheEngine().model.dataFilePath, model);
        platform::TestHook::Get().ClearMessages();
        Main()->ExecuteCommand(ID_CALC_SYSTEM);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].rfind("The model has no boundary condition for colour 1: nothing", 0), 0u)
            << Messages()[0];
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
            << "free.glm alone";

        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushFileDialogAnswer({model});
        ASSERT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find(model + "\nCalculation failed: The model has no boundary condition"),
                  std::string::npos)
            << Messages()[0];
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
            << "free.glm alone";
    }
}

// The run's report ("rep.txt" beside rep.glm) replaces unasked only the
// report an earlier run of the model wrote, unchanged since: before it
// replaces any other file of that name (the user's notes) the window asks,
// No the default, and a batch keeps it unasked and names it.
TEST_F(CalcTest, CalcSystemAsksBeforeItsReportReplacesAFileOfAnotherModel)
{
    const std::string model = (work / "rep.glm").string(), report = (work / "rep.txt").string();
    WriteFile(model, ReadFile((fs::path(SUITE_EXAMPLES_DIR) / "wall.glm").string()) +
                         "nrpt=2\r\nrept=0 0 1 0 8 0\r\nrept=1 1 2 8 12 3\r\n");
    WriteFile(report, "notes\r\n");
    platform::TestHook::Get().PushFileDialogAnswer({model});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_EQ(TheEngine().model.dataFilePath, model);
    const std::string question = report +
                                 " already exists, and it is not a file that this model's last report wrote "
                                 "(a file of another model, or changed since this program wrote it).\n"
                                 "Do you want to replace it?";
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    EXPECT_EQ(Messages(), std::vector<std::string>{question});
    EXPECT_EQ(ReadFile(report), "notes\r\n");
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    EXPECT_EQ(Messages(), std::vector<std::string>{question});
    EXPECT_EQ(ReadFile(report).rfind("GELMAR - Report Output\r\n\r\nGELMAR data file: rep.glm\r\n", 0), 0u);
    // Its own report is replaced unasked.
    platform::TestHook::Get().ClearMessages();
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    EXPECT_TRUE(Messages().empty());

    WriteFile(report, "notes\r\n");
    platform::TestHook::Get().PushFileDialogAnswer({model});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    EXPECT_EQ(ReadFile(report), "notes\r\n");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(model + "\nnot written: " + report + ", a file of another model"), std::string::npos)
        << Messages()[0];
}

// After an edit no earlier run's results pass for the edited model's: not
// in the output windows, and not when the saved model is opened again; a
// run stopped by Esc leaves its own finished steps only.
TEST_F(CalcTest, NoEarlierRunsResultsPassForTheEditedModels)
{
    const auto resultsShown = [this] {
        bool shown = false;
        common::testing::PushWindowScript<CTextOutputDlg>(
            [&shown](CTextOutputDlg&) { shown = TheEngine().run.solutionValid; }, IDOK);
        Main()->ExecuteCommand(ID_TEXT_OUTPUT);
        return shown;
    };
    const std::string wall = (work / "wall.glm").string(), step0 = (work / "tmp0000.sol").string();
    // A model modified already, calculated: its results are shown.
    TheEngine().model.title = "edited";
    Doc()->SetModified(TRUE);
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    const std::string first = ReadFile(step0);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(resultsShown());

    // An edit of that modified model (the wall ten times as conductive).
    TheEngine().model.colours[1].lambda *= 10;
    Doc()->SetModified(TRUE);
    EXPECT_FALSE(resultsShown());
    // Saved beside its step files: those of the model before the edit stay
    // as they were, and the reopened model shows no results, for they
    // record the model before the edit.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_EQ(ReadFile(step0), first);
    platform::TestHook::Get().PushFileDialogAnswer({wall});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    EXPECT_FALSE(resultsShown());

    // A long run stopped by Esc: the step files are its own, the step cut
    // short is no result.
    DuringALongRun([] {});
    Main()->ExecuteCommand(ID_CALC_SYSTEM);
    ASSERT_EQ(Doc()->StatusText(), "Calculation interrupted");
    EXPECT_FALSE(TheEngine().run.solutionValid);
    const std::string second = ReadFile(step0);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
    // Its first step, which it finished, is shown.
    TheEngine().run.calcTime = 0;
    EXPECT_TRUE(resultsShown());
    // A clean model's Save keeps the run's own step files.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_EQ(ReadFile(step0), second);
}

} // namespace
} // namespace gelmar::test
