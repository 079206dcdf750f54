// Dialogs that carry a menu, accelerators, a toolbar and a status bar: the
// bars around the controls, update handlers when a popup opens and after
// every command, keys translated into commands, the idle kick of the modal
// loop; the keys given back to a dialog without controls once its menu is
// left;
// and the print dialog's printer DC.
#include "platform/ui/Accelerators.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using platform::Ctl;

// The menu and the toolbar share one id; each is registered through its own call.
constexpr UINT kBarsDialog = 9140;
constexpr UINT kMenu = 9141;
constexpr UINT kToolBar = 9141;
constexpr UINT kAccel = 9142;
constexpr UINT ID_RUN = 41001;
constexpr UINT ID_BLOCKED = 41002;
constexpr UINT ID_MARK = 41003;
constexpr UINT kEdit = 1001;
constexpr UINT kPictureDialog = 9143;

void RegisterBarResources()
{
    platform::DialogTemplate t;
    t.id = kBarsDialog;
    t.caption = "Bars";
    t.controls = {{Ctl::Edit, kEdit, "", 0, 0}};
    t.menu = kMenu;
    platform::Resources::Get().AddDialog(t);
    // The template is reused, so the picture dialog keeps the caption and the menu but has no
    // controls.
    t.id = kPictureDialog;
    t.controls.clear();
    platform::Resources::Get().AddDialog(t);
    platform::Resources::Get().AddMenu(
        {kMenu,
         {{"&File", 0, {{"&Run\tCtrl+K", ID_RUN}, {"", 0}, {"&Blocked", ID_BLOCKED}}},
          {"&View", 0, {{"&Mark", ID_MARK}}}}});
    // The toolbar holds 16x15 buttons for Run, a separator, Blocked and Mark.
    platform::Resources::Get().AddToolBar({kToolBar, 16, 15, {ID_RUN, ID_SEPARATOR, ID_BLOCKED, ID_MARK}});
    using namespace platform;
    Resources::Get().AddAccelerators(
        {kAccel, {{FVIRTKEY | FCONTROL, 'K', ID_RUN}, {FVIRTKEY | FCONTROL, 'B', ID_BLOCKED}}});
}

// A toolbar that follows its dialog's update handlers when the dialog is idle.
class CIdleToolBar : public CToolBar {
  public:
    // WM_IDLEUPDATECMDUI is answered here and not passed on. Only a visible bar with a parent is
    // updated; wParam goes through as the disable-if-no-handler flag.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_IDLEUPDATECMDUI) {
            if (IsWindowVisible() && GetParent())
                OnUpdateCmdUI(GetParent(), static_cast<BOOL>(wParam));
            return 0;
        }
        return CToolBar::WindowProc(message, wParam, lParam);
    }
};

class CBarsDlg : public CDialog {
  public:
    CBarsDlg() : CDialog(kBarsDialog) {}
    // The tests read these counters. blocked starts true, so Blocked stays disabled until Mark is
    // chosen.
    int runs = 0, blockedRuns = 0, kicks = 0;
    bool blocked = true, marked = false;
    CIdleToolBar toolBar;
    CStatusBar statusBar;
    // Loaded when the dialog object is constructed, which is after SetUp has registered the table.
    HACCEL accel = LoadAccelerators(kAccel);

    BOOL OnInitDialog() override
    {
        // The bars are created after the base initialisation. The status bar has a plain pane and
        // then the ID_MARK pane.
        CDialog::OnInitDialog();
        EXPECT_TRUE(toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
        EXPECT_TRUE(toolBar.LoadToolBar(kToolBar));
        EXPECT_TRUE(statusBar.Create(this));
        const UINT panes[] = {ID_SEPARATOR, ID_MARK};
        statusBar.SetIndicators(panes, 2);
        return TRUE;
    }
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override
    {
        // The map is static and built once. The dialog's own entries are tried before the base
        // class.
        static const CommandMap map = {
            ::OnCommand(ID_RUN, &CBarsDlg::OnRun),
            ::OnCommand(ID_BLOCKED, &CBarsDlg::OnBlocked),
            OnUpdate(ID_BLOCKED, &CBarsDlg::OnUpdateBlocked),
            ::OnCommand(ID_MARK, &CBarsDlg::OnMark),
            OnUpdate(ID_MARK, &CBarsDlg::OnUpdateMark),
        };
        return map.Dispatch(this, id, code, ui) || CDialog::OnCmdMsg(id, code, ui);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Each kick is counted and sent on to the descendants as WM_IDLEUPDATECMDUI, which reaches
        // the toolbar.
        if (message == WM_KICKIDLE) {
            ++kicks;
            SendMessageToDescendants(WM_IDLEUPDATECMDUI, 0, 0, TRUE, TRUE);
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Accelerators are tried first, so Ctrl+K is turned into a command before the edit sees
        // it.
        return TranslateAccelerator(this, accel, pMsg) || CDialog::PreTranslateMessage(pMsg);
    }
    void OnRun() { ++runs; }
    void OnBlocked() { ++blockedRuns; }
    void OnUpdateBlocked(CCmdUI* ui) { ui->Enable(!blocked); }
    // Marking unblocks Blocked; unmarking blocks it again.
    void OnMark()
    {
        marked = !marked;
        blocked = !marked;
    }
    void OnUpdateMark(CCmdUI* ui)
    {
        ui->SetCheck(marked ? 1 : 0);
        ui->SetText(marked ? "Marked" : "Not marked");
    }
};

// The popup is picked by its position in the menu bar, and the item by the command id stored in
// its action data. Returns null when no item carries the id.
QAction* MenuItem(CDialog& dlg, int popup, UINT id, QMenu** menuOut = nullptr)
{
    QMenu* menu = dlg.GetMenuBar()->actions().at(popup)->menu();
    if (menuOut)
        *menuOut = menu;
    for (QAction* a : menu->actions())
        if (a->data().toUInt() == id)
            return a;
    return nullptr;
}

struct DialogBarsFixture : ::testing::Test {
    void SetUp() override
    {
        // The hook is reset before and after each test so queued scripts and answers do not carry
        // over.
        platform::TestHook::Get().Reset();
        RegisterBarResources();
    }
    void TearDown() override { platform::TestHook::Get().Reset(); }
};

TEST_F(DialogBarsFixture, ControlsSitBetweenTheMenuToolbarAndStatusBar)
{
    CBarsDlg dlg;
    ASSERT_TRUE(dlg.Create(kBarsDialog));
    // A fixed size gives the layout definite positions; processEvents lets it run.
    dlg.MoveWindow(0, 0, 400, 300);
    QApplication::processEvents();
    QWidget* edit = dlg.GetDlgItem(kEdit)->GetWidget();
    const QRect menu = dlg.GetMenuBar()->geometry();
    const QRect bar = dlg.toolBar.GetWidget()->geometry();
    const QRect status = dlg.statusBar.GetWidget()->geometry();
    EXPECT_TRUE(dlg.GetMenuBar()->isVisible());
    EXPECT_GT(bar.height(), 0);
    EXPECT_GE(bar.top(), menu.bottom());
    EXPECT_GT(edit->geometry().top(), bar.bottom());
    EXPECT_LT(edit->geometry().bottom(), status.top());
    // A QRect's bottom is inclusive, so the last row of a 300-high widget is 299.
    EXPECT_EQ(status.bottom(), dlg.GetWidget()->height() - 1);

    // The area the bars leave free starts under the toolbar and ends on the
    // status bar.
    CRect free;
    dlg.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &free);
    // CRect bottoms are exclusive and QRect bottoms inclusive. For example, a toolbar at top 20,
    // 30 high, has a QRect bottom of 49, so the free area starts at 50 and ends exactly on the
    // status bar's top.
    EXPECT_EQ(free.top, bar.bottom() + 1);
    EXPECT_EQ(free.bottom, status.top());
    EXPECT_TRUE(dlg.statusBar.SetPaneText(0, "Ready"));
    EXPECT_EQ(dlg.statusBar.GetPaneText(0), "Ready");
}

TEST_F(DialogBarsFixture, PopupsAndBarsFollowTheUpdateHandlers)
{
    CBarsDlg dlg;
    ASSERT_TRUE(dlg.Create(kBarsDialog));
    QMenu* file = nullptr;
    QAction* blocked = MenuItem(dlg, 0, ID_BLOCKED, &file);
    ASSERT_TRUE(blocked);
    // Emitting aboutToShow runs the update handlers just as opening the popup would, without
    // showing it.
    emit file->aboutToShow();
    EXPECT_FALSE(blocked->isEnabled());
    // A disabled item does nothing, whether chosen or clicked on the bar.
    blocked->trigger();
    dlg.toolBar.FindButton(ID_BLOCKED)->trigger();
    // Neither route reaches OnBlocked while blocked is true.
    EXPECT_EQ(dlg.blockedRuns, 0);

    // A command refreshes the bars at once: the Blocked button opens up and
    // the status pane takes the new text.
    QMenu* view = nullptr;
    // No idle pass is needed: the command alone updates the toolbar, enabling Blocked and checking
    // Mark.
    MenuItem(dlg, 1, ID_MARK, &view)->trigger();
    EXPECT_TRUE(dlg.marked);
    EXPECT_TRUE(dlg.toolBar.FindButton(ID_BLOCKED)->isEnabled());
    EXPECT_TRUE(dlg.toolBar.FindButton(ID_MARK)->isChecked());
    emit view->aboutToShow();
    QAction* mark = MenuItem(dlg, 1, ID_MARK);
    EXPECT_TRUE(mark->isChecked());
    EXPECT_EQ(mark->text().toStdString(), "Marked");
    dlg.toolBar.FindButton(ID_BLOCKED)->trigger();
    EXPECT_EQ(dlg.blockedRuns, 1);
}

TEST_F(DialogBarsFixture, AcceleratorsRunTheirCommandsOnlyWhenEnabled)
{
    CBarsDlg dlg;
    ASSERT_TRUE(dlg.Create(kBarsDialog));
    QApplication::processEvents();
    QWidget* edit = dlg.GetDlgItem(kEdit)->GetWidget();
    edit->setFocus();
    // The key goes to the focused edit but still reaches the dialog's PreTranslateMessage.
    QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(dlg.runs, 1);
    // Ctrl+B maps to Blocked, which is disabled, so the command does not run.
    QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(dlg.blockedRuns, 0);
    // Plain K is text for the edit, not the command.
    QTest::keyClick(edit, Qt::Key_K);
    EXPECT_EQ(dlg.runs, 1);
    EXPECT_EQ(dlg.GetDlgItemText(kEdit), "k");
    // A null table or message translates nothing.
    EXPECT_FALSE(TranslateAccelerator(&dlg, nullptr, nullptr));
}

TEST_F(DialogBarsFixture, TheModalLoopKicksTheDialogWhenIdle)
{
    CBarsDlg dlg;
    // The values start at ones the checks reject, so the test fails if the script never runs.
    int kicksSeen = -1;
    bool blockedEnabled = true;
    platform::TestHook::Get().Enable();
    // The script runs inside DoModal's loop. processEvents there gives the loop its idle turns.
    platform::TestHook::Get().PushDialogScript([&](CDialog&) {
        QApplication::processEvents();
        kicksSeen = dlg.kicks;
        blockedEnabled = dlg.toolBar.FindButton(ID_BLOCKED)->isEnabled();
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_GT(kicksSeen, 0);
    // The idle kicks updated the toolbar, and Blocked is still blocked.
    EXPECT_FALSE(blockedEnabled);
    // The closed dialog is kicked no more.
    const int after = dlg.kicks;
    RequestIdleUpdate();
    QApplication::processEvents();
    EXPECT_EQ(dlg.kicks, after);
}

// A dialog of a menu and a picture only (no control takes the focus), as
// the programs' output windows: a menu left by Esc gives the keys back to
// the dialog at once, the menu bar keeping none (a click in the picture
// changes nothing then), so that one Esc closes it, as it does before any
// menu was opened.
TEST_F(DialogBarsFixture, OneEscClosesADialogOfAPictureOnceItsMenuIsLeft)
{
    enum class Leave { ByEsc, ByClickInThePicture, NoMenuOpened };
    for (const Leave leave : {Leave::ByEsc, Leave::ByClickInThePicture, Leave::NoMenuOpened}) {
        // Failures are tagged with the case number: 0 is Esc, 1 is a click, 2 is no menu.
        SCOPED_TRACE(static_cast<int>(leave));
        CDialog dlg(kPictureDialog);
        ASSERT_TRUE(dlg.Create(kPictureDialog));
        CWnd picture;
        // The picture lies below the menu bar at y 60, so a click at (50,50) lands inside it.
        ASSERT_TRUE(picture.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 60, 300, 200), &dlg, 1));
        dlg.MoveWindow(0, 0, 300, 240);
        dlg.ShowWindow(SW_SHOW);
        QWidget* window = dlg.GetWidget();
        // Keys sent to the window reach it only once it is active.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QApplication::processEvents();

        if (leave != Leave::NoMenuOpened) {
            QMenuBar* bar = dlg.GetMenuBar();
            QMenu* file = bar->actions().at(0)->menu();
            // Clicking the centre of the first menu-bar item opens File.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().at(0)).center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }));
            QTest::keyClick(file, Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !file->isVisible(); }));
            EXPECT_TRUE(QTest::qWaitFor([&] { return window->focusWidget() == window; }));
            EXPECT_NE(QApplication::focusWidget(), bar);
            if (leave == Leave::ByClickInThePicture)
                QTest::mouseClick(picture.GetWidget(), Qt::LeftButton, {}, QPoint(50, 50));
            QApplication::processEvents();
            // The Esc closed only the menu, so the dialog must still be open.
            EXPECT_FALSE(dlg.IsEnded());
        }
        // The key is sent to the window's handle rather than to a widget; Esc ends the dialog with
        // IDCANCEL.
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(dlg.IsEnded());
        EXPECT_EQ(dlg.GetResult(), IDCANCEL);
        dlg.DestroyWindow();
    }
}

int PdfPages(const char* path)
{
    QFile pdf(path);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = pdf.readAll();
    // Counting "/Type /Page" only when followed by a newline, a carriage return or a space leaves
    // out "/Type /Pages", the page tree. Returns -1 when the file cannot be opened.
    return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                            bytes.count("/Type /Page "));
}

TEST_F(DialogBarsFixture, PrintDialogHandsOverAPrinterDC)
{
    platform::TestHook::Get().Enable();
    const DWORD flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE;
    {
        // The queued answer names the file the printer writes to. PD_RETURNDC asks for a DC.
        platform::TestHook::Get().PushPrintDialogAnswer("printed.pdf");
        CPrintDialog dlg(FALSE, flags);
        ASSERT_EQ(dlg.DoModal(), IDOK);
        std::unique_ptr<CDC> dc = dlg.GetPrinterDC();
        ASSERT_TRUE(dc);
        EXPECT_TRUE(dc->IsPrinting());
        // The DC is handed over once; a second call returns null.
        EXPECT_FALSE(dlg.GetPrinterDC());
        ASSERT_GT(dc->StartDoc("Job"), 0);
        for (int page = 0; page < 3; ++page) {
            dc->StartPage();
            dc->TextOut(100, 100, "Page");
            dc->EndPage();
        }
        dc->EndDoc();
    }
    // The inner block has destroyed dc and dlg before the file is read.
    EXPECT_EQ(PdfPages("printed.pdf"), 3);

    // Cancel, and OK without a DC asked for: no DC.
    CPrintDialog cancelled(FALSE, flags);
    // With no answer queued, the dialog is cancelled.
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_FALSE(cancelled.GetPrinterDC());
    platform::TestHook::Get().PushPrintDialogAnswer("unused.pdf");
    // Without PD_RETURNDC, OK gives no DC.
    CPrintDialog noDC(FALSE, PD_NOSELECTION);
    EXPECT_EQ(noDC.DoModal(), IDOK);
    EXPECT_FALSE(noDC.GetPrinterDC());
}

} // namespace
