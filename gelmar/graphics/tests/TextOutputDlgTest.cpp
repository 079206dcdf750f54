// The text output window in the running program: the listing kind turned
// to one with data on opening, the title, the update rules of its menu and
// toolbar, the walk through the saved time steps, Decimals, Save As, Copy,
// Print and closing.
#include "gelmar/graphics/TextOutputDlg.h"

#include "common/testing/PdfContents.h"
#include "common/testing/ToolBarChecks.h"
#include "common/testing/WindowScripts.h"
#include "common/ui/DlgDecimals.h"
#include "gelmar/app/tests/AppFixture.h"
#include "gelmar/app/tests/CalcDriver.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace gelmar::test {
namespace {

using common::testing::ReadPdf;
using common::testing::WindowMenuItem;

namespace fs = std::filesystem;

// The first line of the listing shown that is not empty: its title.
std::string Title(CTextOutputDlg& dlg)
{
    const std::string text = dlg.RichEdit().GetPlainText();
    const std::size_t start = text.find_first_not_of('\n');
    return start == std::string::npos ? std::string() : text.substr(start, text.find('\n', start) - start);
}

// The time-step line of a result listing.
std::string TimeLine(CTextOutputDlg& dlg)
{
    const std::string text = dlg.RichEdit().GetPlainText();
    const std::size_t at = text.find("Time step ");
    return at == std::string::npos ? std::string() : text.substr(at, 23);
}

class TextOutputTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        ASSERT_TRUE(Start({CopyWall("wall.glm")}));
        m_work = ScratchFolder() + "/work";
    }
    // Calculates the model, every step (or every frequency-th) saved.
    void Calculate(int duration, int step = 600, int frequency = 1) { CalculateSavingSteps(duration, step, frequency); }
    // Opens the window and runs the script in it.
    void Open(const std::function<void(CTextOutputDlg&)>& script)
    {
        common::testing::PushWindowScript(script, IDOK);
        Main()->ExecuteCommand(ID_TEXT_OUTPUT);
    }
    std::string m_work;
};

TEST_F(TextOutputTest, OpeningTurnsTheKindToAListingWithData)
{
    struct Case {
        int kind;
        bool calculated;
        int shown;
        const char* title;
    } cases[] = {
        {kListingResults, false, kListingInputData, "GELMAR - Input Data"},
        {kListingCornerNodes, false, kListingInputData, "GELMAR - Input Data"},
        {kListingNodeBcs, true, kListingResults, "GELMAR - Calculation Results"},      // no power node BCs
        {kListingReportOutput, true, kListingResults, "GELMAR - Calculation Results"}, // no report items
        {kListingCornerNodes, true, kListingCornerNodes, "GELMAR - Temperatures in corner nodes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.calculated && !TheEngine().run.solutionValid)
            Calculate(0);
        g_app.textListingKind = c.kind;
        std::string title;
        Open([&](CTextOutputDlg& dlg) { title = Title(dlg); });
        EXPECT_EQ(g_app.textListingKind, c.shown);
        EXPECT_EQ(title, c.title);
    }
}

TEST_F(TextOutputTest, TitleMarksAModifiedModel)
{
    for (bool modified : {false, true}) {
        Doc()->SetModifiedFlag(modified);
        std::string caption;
        Open([&](CTextOutputDlg& dlg) { caption = dlg.GetWindowText(); });
        EXPECT_EQ(caption,
                  modified ? "GELMAR - Text Output [wall.glm *]" : "GELMAR - Text Output [wall.glm]");
    }
}

TEST_F(TextOutputTest, MenuAndToolbarFollowTheUpdateRules)
{
    // Before a calculation only the input data exist; without saved step
    // solutions there are no steps to go to.
    TheEngine().model.saveResults = 0;
    Open([&](CTextOutputDlg& dlg) {
        EXPECT_FALSE(WindowMenuItem(dlg, ID_TEXT_INPUT_DATA)->isEnabled());
        EXPECT_TRUE(WindowMenuItem(dlg, ID_TEXT_INPUT_DATA)->isChecked());
        for (UINT id : std::initializer_list<UINT>{ID_TEXT_RESULTS, ID_TEXT_CORNER_NODES, ID_TEXT_NODE_BCS,
                                                   ID_TEXT_REPORT_OUTPUT, ID_TEXT_VIEW_FACTORS,
                                                   ID_TEXT_FIRST_STEP, ID_TEXT_GO_TO, ID_TEXT_COPY})
            EXPECT_FALSE(WindowMenuItem(dlg, id)->isEnabled()) << id;
    });
    Calculate(0);
    g_app.textListingKind = kListingResults;
    // A report file of the model beside the data file (an earlier build's)
    // opens the report listing.
    WriteFile(m_work + "/wall.txt", "GELMAR - Report Output\r\n\r\nGELMAR data file: wall.glm\r\n\r\nt\t20\r\n");
    Open([&](CTextOutputDlg& dlg) {
        EXPECT_TRUE(WindowMenuItem(dlg, ID_TEXT_RESULTS)->isChecked());
        EXPECT_FALSE(WindowMenuItem(dlg, ID_TEXT_RESULTS)->isEnabled());
        for (UINT id : std::initializer_list<UINT>{ID_TEXT_INPUT_DATA, ID_TEXT_CORNER_NODES,
                                                   ID_TEXT_REPORT_OUTPUT, ID_TEXT_FIRST_STEP,
                                                   ID_TEXT_NEXT_STEP, ID_TEXT_PREVIOUS_STEP, ID_TEXT_GO_TO})
            EXPECT_TRUE(WindowMenuItem(dlg, id)->isEnabled()) << id;
        // No power node BC, no radiating colour, nothing selected.
        for (UINT id : {ID_TEXT_NODE_BCS, ID_TEXT_VIEW_FACTORS, ID_TEXT_COPY})
            EXPECT_FALSE(WindowMenuItem(dlg, id)->isEnabled()) << id;

        // The toolbar follows once the window is idle and after a command.
        QAction* copy = dlg.ToolBar().FindButton(ID_TEXT_COPY);
        ASSERT_TRUE(copy);
        QApplication::processEvents();
        EXPECT_FALSE(copy->isEnabled());
        dlg.RichEdit().SetSel(3, 9);
        QApplication::processEvents();
        EXPECT_TRUE(copy->isEnabled());
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_REPORT_OUTPUT));
        EXPECT_EQ(dlg.RichEdit().GetPlainText(), "\nGELMAR - Report Output\n\nGELMAR data file: wall.glm\n\nt\t20\n");
        EXPECT_TRUE(dlg.ToolBar().FindButton(ID_TEXT_REPORT_OUTPUT)->isChecked());
        EXPECT_FALSE(copy->isEnabled()); // the new listing has its caret at the start
    });
}

TEST_F(TextOutputTest, WithoutTheMainToolbarTheTextFillsTheWindow)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_VIEW_TOOLBAR));
    ASSERT_FALSE(Main()->ToolBarVisible());
    Open([&](CTextOutputDlg& dlg) {
        EXPECT_FALSE(dlg.ToolBar().GetSafeHwnd());
        QApplication::processEvents();
        const QRect text = dlg.RichEdit().GetWidget()->geometry();
        EXPECT_EQ(text.top(), dlg.GetMenuBar()->geometry().bottom() + 1);
        EXPECT_EQ(text.bottom(), dlg.GetWidget()->height() - 1);
        EXPECT_EQ(text.width(), dlg.GetWidget()->width());
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_VIEW_TOOLBAR));
    Open([&](CTextOutputDlg& dlg) {
        ASSERT_TRUE(dlg.ToolBar().GetSafeHwnd());
        QApplication::processEvents();
        EXPECT_EQ(dlg.RichEdit().GetWidget()->geometry().top(),
                  dlg.ToolBar().GetWidget()->geometry().bottom() + 1);
    });
}

TEST_F(TextOutputTest, EveryToolbarButtonHasAPictureAndATip)
{
    Open([&](CTextOutputDlg& dlg) {
        ASSERT_TRUE(dlg.ToolBar().GetSafeHwnd());
        common::testing::ExpectEveryButtonHasPictureAndTip(dlg.ToolBar(), IDR_TEXT_OUTPUT);
        // The program's own tips stand before the menu's captions.
        EXPECT_EQ(dlg.ToolBar().FindButton(ID_TEXT_SAVE_AS)->toolTip().toStdString(), "Save");
    });
}

TEST_F(TextOutputTest, SteppingThroughTheSavedTimeSteps)
{
    Calculate(3000);
    EXPECT_EQ(TheEngine().run.calcTime, 3000);
    g_app.textListingKind = kListingInputData;
    Open([&](CTextOutputDlg& dlg) {
        // Stepping shows the results, also from the input data.
        struct Step {
            UINT command;
            const char* time;
        } steps[] = {
            {ID_TEXT_NEXT_STEP, "Time step 0000:00:00:00"}, // after the last saved time: 0
            {ID_TEXT_NEXT_STEP, "Time step 0000:00:10:00"},
            {ID_TEXT_PREVIOUS_STEP, "Time step 0000:00:00:00"},
            {ID_TEXT_PREVIOUS_STEP, "Time step 0000:00:50:00"}, // before 0: the last saved time
            {ID_TEXT_FIRST_STEP, "Time step 0000:00:00:00"},
        };
        for (const Step& s : steps) {
            ASSERT_TRUE(dlg.ExecuteCommand(s.command));
            EXPECT_EQ(TimeLine(dlg), s.time);
            EXPECT_EQ(g_app.textListingKind, kListingResults);
        }
        // Go To a saved time; a time whose results cannot be read (its
        // step file gone) leaves time and listing.
        platform::TestHook::Get().PushDialogScript([](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(IDC_GO_TO_TIME), "0000:00:00:00");
            d.SetDlgItemText(IDC_GO_TO_TIME, "0000:00:20:00");
            d.ClickButton(IDOK);
        });
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_GO_TO));
        EXPECT_EQ(TimeLine(dlg), "Time step 0000:00:20:00");
        EXPECT_EQ(TheEngine().run.calcTime, 1200);
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_CORNER_NODES));
        platform::TestHook::Get().PushDialogScript([](CDialog& d) {
            d.SetDlgItemText(IDC_GO_TO_TIME, "0000:00:30:00");
            d.ClickButton(IDOK);
        });
        ASSERT_TRUE(fs::remove(TheEngine().run.workFolder.PathToRead("tmp0003.sol")));
        const std::string before = dlg.RichEdit().GetPlainText();
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_GO_TO));
        EXPECT_EQ(TheEngine().run.calcTime, 1200);
        EXPECT_EQ(dlg.RichEdit().GetPlainText(), before);
        EXPECT_TRUE(TheEngine().run.solutionValid); // the results of 1200 s stay loaded
        EXPECT_TRUE(WindowMenuItem(dlg, ID_TEXT_RESULTS)->isEnabled());
    });
}

// Saved results at 0, 20 and 40 min of a wall warmed from inside: Go To a
// time between two of them lists the results of the one at or before it
// under that step's time, as Go To that step does; past the last saved
// step, the last.
TEST_F(TextOutputTest, GoToATimeBetweenSavedStepsListsTheStepAtOrBeforeIt)
{
    ASSERT_NE(m_app->OpenDocumentFile(CopyRampedWall("ramp.glm").c_str()), nullptr);
    Calculate(2400, 600, 2);
    Open([&](CTextOutputDlg& dlg) {
        const auto goTo = [&](const char* time) {
            platform::TestHook::Get().PushDialogScript([time](CDialog& d) {
                d.SetDlgItemText(IDC_GO_TO_TIME, time);
                d.ClickButton(IDOK);
            });
            EXPECT_TRUE(dlg.ExecuteCommand(ID_TEXT_GO_TO));
            return dlg.RichEdit().GetPlainText();
        };
        const std::string at20 = goTo("0000:00:20:00"), at40 = goTo("0000:00:40:00");
        ASSERT_NE(at20, at40);
        EXPECT_EQ(goTo("0000:00:30:00"), at20);
        EXPECT_EQ(TimeLine(dlg), "Time step 0000:00:20:00");
        EXPECT_EQ(TheEngine().run.calcTime, 1200);
        EXPECT_EQ(goTo("0002:00:00:00"), at40);
        EXPECT_EQ(TimeLine(dlg), "Time step 0000:00:40:00");
    });
}

TEST_F(TextOutputTest, NextWrapsWhenTheEndIsNoMultipleOfTheStep)
{
    Calculate(1000);
    Open([&](CTextOutputDlg& dlg) {
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_FIRST_STEP));
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_NEXT_STEP));
        EXPECT_EQ(TimeLine(dlg), "Time step 0000:00:10:00");
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_NEXT_STEP));
        EXPECT_EQ(TimeLine(dlg), "Time step 0000:00:00:00");
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_PREVIOUS_STEP));
        EXPECT_EQ(TimeLine(dlg), "Time step 0000:00:10:00");
    });
}

TEST_F(TextOutputTest, DecimalsRegenerateTheResultListingsOnly)
{
    Calculate(0);
    // The script runs later, inside the command: it keeps its own copy of the text.
    const auto setDecimals = [](std::string temperature, UINT button) {
        platform::TestHook::Get().PushDialogScript([=](CDialog& d) {
            d.SetDlgItemText(common::IDC_DECIMALS_TEMPERATURE, temperature.c_str());
            d.ClickButton(button);
        });
    };
    struct Case {
        int kind;
        bool regenerated;
    } cases[] = {{kListingInputData, false},
                 {kListingResults, true},
                 {kListingCornerNodes, true},
                 {kListingReportOutput, false}};
    WriteFile(m_work + "/wall.txt", "Report\r\n");
    int decimals = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TheEngine().model.reportItems.Grow(1);
        TheEngine().model.reportItems.count = 1; // the report listing needs a report
        g_app.textListingKind = c.kind;
        Open([&](CTextOutputDlg& dlg) {
            const std::string before = dlg.RichEdit().GetPlainText();
            setDecimals(std::to_string(decimals).c_str(), IDOK);
            ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_DECIMALS));
            EXPECT_EQ(TheEngine().output.dect, decimals);
            EXPECT_EQ(dlg.RichEdit().GetPlainText() != before, c.regenerated);
        });
        ++decimals;
    }
    // The results with 4 decimals: 15.4421 at the inside surface.
    g_app.textListingKind = kListingResults;
    Open([&](CTextOutputDlg& dlg) {
        setDecimals("4", IDOK);
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_DECIMALS));
        EXPECT_NE(dlg.RichEdit().GetPlainText().find("   15.4421"), std::string::npos);
        EXPECT_FALSE(TheEngine().parametersChanged);
        // Set As Default keeps temperatures and flows, not view factors.
        TheEngine().output.decv = 6;
        setDecimals("1", common::IDC_DECIMALS_SET_AS_DEFAULT);
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_DECIMALS));
        EXPECT_EQ(TheEngine().parameters.dect, 1);
        EXPECT_EQ(TheEngine().parameters.decv, 4);
        EXPECT_TRUE(TheEngine().parametersChanged);
        EXPECT_NE(dlg.RichEdit().GetPlainText().find("      15.4"), std::string::npos);
    });
}

// A report file that cannot be read as a report is refused and the window
// stays open over the model: one that reads without end (a link to the
// kernel's page map) with the message of a file that cannot be opened,
// naming it; one larger than the memory left, by the command's catch of
// memory that cannot be had, with "Not enough memory".
TEST_F(TextOutputTest, AReportThatCannotBeReadIsRefusedAndTheWindowStays)
{
    Calculate(0);
    TheEngine().model.reportItems.Grow(1);
    TheEngine().model.reportItems.count = 1;
    g_app.textListingKind = kListingResults;
    const std::string report = m_work + "/wall.txt";
    WriteFile(report, "Report\r\n");
    Open([&](CTextOutputDlg& dlg) {
        fs::remove(report);
        fs::create_symlink("/proc/self/pagemap", report);
        platform::TestHook::Get().ClearMessages();
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_REPORT_OUTPUT));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Failed to open file\n" + report});
        EXPECT_EQ(dlg.RichEdit().GetPlainText(), "");

        // Far larger than any memory: a sparse file takes no room on the disk.
        fs::remove(report);
        WriteFile(report, "");
        std::error_code sparse;
        fs::resize_file(report, std::uintmax_t{4} << 40, sparse);
        if (!sparse) {
            platform::TestHook::Get().ClearMessages();
            ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_REPORT_OUTPUT));
            EXPECT_EQ(Messages(), std::vector<std::string>{"Not enough memory"});
        }

        // A report of the model, as an earlier build wrote it, is listed.
        fs::remove(report);
        WriteFile(report, "GELMAR - Report Output\r\n\r\nGELMAR data file: wall.glm\r\n");
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_REPORT_OUTPUT));
        EXPECT_EQ(dlg.RichEdit().GetPlainText(), "\nGELMAR - Report Output\n\nGELMAR data file: wall.glm\n");
    });
    EXPECT_TRUE(TheEngine().run.solutionValid);
    EXPECT_NE(Doc(), nullptr);
}

// A closed cavity (colour 13) 1 m x 1 m x `height` m in a brick block
// (colour 2) between the inside and the outside: its faces are all of
// colour 2, 2 + 4 * height m² in all.
std::string CavityModel(const std::string& height)
{
    std::string text = "titl=cavity\r\ngrun=1\r\ncalc=0\r\nsave=1 1\r\nnxwi=5\r\n";
    for (const char* w : {"0.1", "1", "1", "1", "0.1"})
        text += std::string("xwid=") + w + "\r\n";
    text += "nywi=3\r\nywid=1\r\nywid=1\r\nywid=1\r\nnzwi=3\r\nzwid=1\r\nzwid=" + height + "\r\nzwid=1\r\n";
    text += "colr=2\r\ntype=0\r\nlamb=0.9\r\nepsi=0.9\r\n"
            "colr=10\r\ntype=1\r\ntemp=20\r\nhglo=7.7\r\n"
            "colr=12\r\ntype=1\r\ntemp=0\r\nhglo=25\r\n"
            "colr=13\r\ntype=2\r\nhcon=2.5\r\n"
            "nblk=4\r\nblok=0 10 0 1 0 3 0 3\r\nblok=1 2 1 4 0 3 0 3\r\nblok=2 13 2 3 1 2 1 2\r\n"
            "blok=3 12 4 5 0 3 0 3\r\n";
    return text;
}

// Models A and B in one folder, their cavities 1 m and 2 m high: A's View
// Factors listing shows A's own factors (6 m² of colour 2 seeing itself),
// and none once gelmar-calc has left B's in the folder or once A's cavity
// is edited.
TEST_F(TextOutputTest, ViewFactorsOfTheModelAsItStandsOnly)
{
    const std::string a = m_work + "/A.glm";
    WriteFile(a, CavityModel("1"));
    WriteFile(m_work + "/B.glm", CavityModel("2"));
    platform::TestHook::Get().PushFileDialogAnswer({a});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_EQ(TheEngine().model.dataFilePath, a);
    const auto listing = [&] {
        std::string text;
        g_app.textListingKind = kListingViewFactors;
        Open([&](CTextOutputDlg& dlg) { text = dlg.RichEdit().GetPlainText(); });
        EXPECT_EQ(g_app.textListingKind, kListingViewFactors);
        return text;
    };
    const std::string own = "\nGELMAR - View Factors\n\nView factor file: tmp.vwf\n\n"
                            "From     To      Sender     View\ncol.    col.       [m²]     factor\n"
                            "  2       2           6     1.0000\n";
    const std::string none = "\nGELMAR - View Factors\n\nThere are no view factors of this model.\n";
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_TRUE(TheEngine().run.solutionValid);
    EXPECT_EQ(listing(), own);

    // B calculated in the folder: its view factors (10 m²) are not A's.
    const std::string ownFile = ReadFile(m_work + "/tmp.vwf");
    ASSERT_TRUE(RunDriver(m_work, "B.glm"));
    ASSERT_NE(ReadFile(m_work + "/tmp.vwf"), ownFile);
    EXPECT_EQ(listing(), none);

    // A calculated again; its cavity edited after the run.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_EQ(listing(), own);
    TheEngine().model.axes[2].widths[1] = 1.5f;
    ComputeGridCoordinates(TheEngine().model);
    Doc()->SetModifiedFlag(TRUE);
    EXPECT_EQ(listing(), none);
}

// Report Output lists "wall.txt" only where it is the report of the model as
// it stands: one its run wrote, unchanged since, for the model as it is now
// (a title edit, which no run reads, leaves it so), or an earlier build's
// report of the model that no record names. After an edit, a Save and a new
// open, the earlier run's report is not listed, and the page says it is the
// report from before the change; nor the user's notes that a run kept, nor a
// report changed since: the page says there is no report of this model.
TEST_F(TextOutputTest, ReportOutputListsOnlyTheReportOfTheModelAsItStands)
{
    const std::string wall = m_work + "/wall.glm", report = m_work + "/wall.txt";
    const std::string heading = "\nGELMAR - Report Output\n\nGELMAR data file: wall.glm\n";
    const std::string none = "\nGELMAR - Report Output\n\nThere is no report of this model: wall.txt is a file of "
                             "another model, or changed since this program wrote it.\n";
    const std::string before = "\nGELMAR - Report Output\n\nThere is no report of this model as it stands: wall.txt "
                               "is its report from before it, or a file it reads, was changed.\n";
    const auto page = [this] {
        std::string text;
        g_app.textListingKind = kListingReportOutput;
        Open([&](CTextOutputDlg& dlg) { text = dlg.RichEdit().GetPlainText(); });
        return text;
    };
    // A report of the time and of the wall's heat flow.
    ModelStore& m = TheEngine().model;
    m.reportItems.Grow(2);
    m.reportItems.count = 2;
    m.reportItems[1].kind = 1;
    m.reportItems[1].number = 2;
    m.reportItems[1].subKind = 8;
    Doc()->SetModified(TRUE);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    Calculate(1200);
    const std::string first = page();
    EXPECT_EQ(first.rfind(heading, 0), 0u) << first;
    // A new title: the report stays the model's.
    m.title = "Wall, checked";
    Doc()->SetModified(TRUE);
    EXPECT_EQ(page(), first);

    // Edited, saved and opened again: the earlier run's report is not the
    // model's.
    m.colours[1].lambda *= 10;
    Doc()->SetModified(TRUE);
    EXPECT_EQ(page(), before);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    platform::TestHook::Get().PushFileDialogAnswer({wall});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    EXPECT_EQ(page(), before);
    // Its own run's report is.
    Calculate(1200);
    const std::string second = page();
    EXPECT_EQ(second.rfind(heading, 0), 0u) << second;
    EXPECT_NE(second, first);

    // Changed since the run wrote it.
    WriteFile(report, ReadFile(report) + "checked\r\n");
    EXPECT_EQ(page(), none);
    // The user's notes, kept by the next run (No to the question).
    WriteFile(report, "notes\r\n");
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    Calculate(1200);
    EXPECT_EQ(ReadFile(report), "notes\r\n");
    EXPECT_EQ(page(), none);
    // An earlier build's report of the model, which no record names.
    fs::remove(m_work + "/.wall.glm.gelmar-report");
    WriteFile(report, "GELMAR - Report Output\r\n\r\nGELMAR data file: wall.glm\r\n\r\nColumn 1: Time [s]\r\n");
    EXPECT_EQ(page(), heading + "\nColumn 1: Time [s]\n");
}

TEST_F(TextOutputTest, SaveAsWritesTheListingAgainIntoTheFile)
{
    Calculate(0);
    const std::string first = m_work + "/listing1.doc", second = m_work + "/listing2.doc";
    Open([&](CTextOutputDlg& dlg) {
        const std::string shown = dlg.RichEdit().GetPlainText();
        for (const std::string& path : {first, second}) {
            platform::TestHook::Get().PushFileDialogAnswer({path});
            ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_SAVE_AS));
            EXPECT_EQ(TheEngine().view.outputSavePath, path);
        }
        EXPECT_EQ(dlg.RichEdit().GetPlainText(), shown); // the window keeps its text
        // A file that cannot be written says so.
        const std::string bad = m_work + "/no-such-folder/x.doc";
        platform::TestHook::Get().PushFileDialogAnswer({bad});
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_SAVE_AS));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Failed to open file\n" + bad + "\nIts folder does not exist."});
        // Cancel writes nothing.
        platform::TestHook::Get().PushFileDialogAnswer({});
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_SAVE_AS));
    });
    const std::string a = ReadFile(first), b = ReadFile(second);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.rfind("{\\rtf1", 0), 0u);
    // The listing once: one title.
    const std::string title = "GELMAR - Calculation Results";
    EXPECT_NE(a.find(title), std::string::npos);
    EXPECT_EQ(a.find(title, a.find(title) + 1), std::string::npos);
}

TEST_F(TextOutputTest, CopyAndSelectAllThroughTheirKeys)
{
    Open([&](CTextOutputDlg& dlg) {
        QWidget* edit = dlg.RichEdit().GetWidget();
        edit->setFocus();
        QApplication::clipboard()->clear();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        long start = -1, end = -1;
        dlg.RichEdit().GetSel(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, dlg.RichEdit().GetTextLength());
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), dlg.RichEdit().GetPlainText());
    });
}

TEST_F(TextOutputTest, PrintedPagesFollowTheText)
{
    const std::string shortPdf = m_work + "/short.pdf", longPdf = m_work + "/long.pdf";
    g_app.textListingKind = kListingInputData;
    Open([&](CTextOutputDlg& dlg) {
        platform::TestHook::Get().PushPrintDialogAnswer(shortPdf);
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_PRINT));
    });
    // Three hundred more blocks: four rows of the block tables on top of each
    // printed line give more pages.
    ModelStore& m = TheEngine().model;
    for (int b = 0; b < 300; ++b) {
        const std::size_t n = m.blocks.count;
        GrowBlockArray(m, n + 1);
        m.blocks[n] = m.blocks[0];
        ++m.blocks.count;
    }
    int shortPages = ReadPdf(shortPdf).pages, longPages = -1;
    Open([&](CTextOutputDlg& dlg) {
        platform::TestHook::Get().PushPrintDialogAnswer(longPdf);
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_PRINT));
        // Cancel prints nothing.
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_PRINT));
    });
    longPages = ReadPdf(longPdf).pages;
    EXPECT_GE(shortPages, 1);
    EXPECT_GE(longPages, shortPages + 5);
}

TEST_F(TextOutputTest, EscAndExitCloseTheWindow)
{
    Open([&](CTextOutputDlg& dlg) {
        QWidget* edit = dlg.RichEdit().GetWidget();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_TRUE(dlg.IsEnded());
        EXPECT_EQ(dlg.GetResult(), IDCANCEL);
    });
    Open([&](CTextOutputDlg& dlg) {
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_EXIT));
        EXPECT_TRUE(dlg.IsEnded());
    });
}

} // namespace
} // namespace gelmar::test

namespace gelmar::test {
namespace {

using common::testing::ReadPdf;
using common::testing::WindowMenuItem;

// A picture of the window with the example's time-step results, for the
// eye: runs only when GELMAR_SCREENSHOT names the PNG file to write (under
// Xvfb with QT_QPA_PLATFORM=xcb, or on any other platform).
TEST_F(TextOutputTest, ScreenshotOfTheExampleResults)
{
    const char* out = std::getenv("GELMAR_SCREENSHOT");
    if (!out)
        GTEST_SKIP() << "GELMAR_SCREENSHOT not set";
    Main()->MoveWindow(0, 0, 1000, 700);
    Calculate(0);
    g_app.textListingKind = kListingResults;
    Open([&](CTextOutputDlg& dlg) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_TRUE(dlg.GetWidget()->grab().save(out, "PNG"));
    });
}

} // namespace
} // namespace gelmar::test
