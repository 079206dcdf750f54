// MDI frames, documents and views: command routing order, update handlers
// on menu items and toolbar buttons, opening a view kind twice, the main
// window title and closing frames.
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Command ids that this file's document, view, frame and app answer to. ID_NOBODY has no handler
// on any layer. ID_STATUS_PANE names the status bar's second pane.
constexpr UINT ID_ROUTED = 40001;
constexpr UINT ID_SHOW_MATERIALS = 32829;
constexpr UINT ID_SHOW_RCL = 32810;
constexpr UINT ID_CALC = 32826;
constexpr UINT ID_NOBODY = 40999;
constexpr UINT ID_STATUS_PANE = 32888;

// Each handler that runs appends its name here. Tests clear it and compare the whole vector, so an
// extra or a missing entry fails the check.
std::vector<std::string> g_log;
// Which layers take ID_ROUTED.
struct Takers {
    // All four start true, and SetUp restores them. The routing test clears them one at a time, so
    // ID_ROUTED falls through to the next layer.
    bool view = true, doc = true, frame = true, app = true;
} g_take;

// Handles the View commands through a command map, and takes ID_ROUTED while g_take.doc is set.
class CTestDoc : public CDocument {
  public:
    // Flipped by ID_SHOW_RCL. It picks the text of the Show RCL item and of status pane 1.
    bool cylindrical = false;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override
    {
        // Built on the first call and shared by every CTestDoc. Dispatch calls the matching member
        // on `this`.
        static const CommandMap map = {
            OnUpdate(ID_SHOW_MATERIALS, &CTestDoc::OnUpdateShowMaterials),
            OnCommand(ID_SHOW_MATERIALS, &CTestDoc::OnShowMaterials),
            OnUpdate(ID_SHOW_RCL, &CTestDoc::OnUpdateShowRcl),
            OnCommand(ID_SHOW_RCL, &CTestDoc::OnShowRcl),
            OnCommand(ID_CALC, &CTestDoc::OnCalc),
            OnUpdate(ID_STATUS_PANE, &CTestDoc::OnUpdatePane),
        };
        // Tested before the map, so the document claims ID_ROUTED whenever its flag is set.
        if (id == ID_ROUTED && g_take.doc) {
            // Only a real command is logged, so update passes and other queries leave g_log
            // unchanged.
            if (code == CN_COMMAND)
                g_log.push_back("doc");
            // Claims every code except CN_UPDATE_COMMAND_UI. The layer handles the command but
            // offers no update handler of its own.
            return code != CN_UPDATE_COMMAND_UI;
        }
        // An id the map does not dispatch falls through to CDocument's routing.
        return map.Dispatch(this, id, code, ui) || CDocument::OnCmdMsg(id, code, ui);
    }
    // A disabled item runs nowhere. ExecuteCommand returns FALSE for it, and its menu item and
    // toolbar button both grey out and show checked.
    void OnUpdateShowMaterials(CCmdUI* ui)
    {
        ui->Enable(FALSE);
        ui->SetCheck(1);
    }
    void OnShowMaterials() { g_log.push_back("materials"); }
    // With cylindrical false this gives "&Show RCL". One ID_SHOW_RCL later it gives "&Show XYZ".
    void OnUpdateShowRcl(CCmdUI* ui) { ui->SetText(cylindrical ? "&Show XYZ" : "&Show RCL"); }
    void OnShowRcl() { cylindrical = !cylindrical; }
    void OnCalc() { g_log.push_back("calc"); }
    // Status pane 1 reads "Block size (RCL)" while cylindrical is true, else "Block size".
    void OnUpdatePane(CCmdUI* ui) { ui->SetText(cylindrical ? "Block size (RCL)" : "Block size"); }
};

// The first layer a command reaches; the routing test expects "view" before any other name.
class CTableView : public CView {
  public:
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override
    {
        if (id == ID_ROUTED && g_take.view) {
            if (code == CN_COMMAND)
                g_log.push_back("view");
            return code != CN_UPDATE_COMMAND_UI;
        }
        // Ids other than ID_ROUTED, and ID_ROUTED once switched off, follow CView's routing.
        return CView::OnCmdMsg(id, code, ui);
    }
};
// A second view kind with no handlers, used by the second document template.
class CGraphView : public CView {};
class CTableFrame : public CMDIChildWnd {
  public:
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override
    {
        // Base routing runs first. In the routing test, view and document answer there before
        // "frame" is logged, so this check sees ID_ROUTED only after both decline.
        if (CMDIChildWnd::OnCmdMsg(id, code, ui))
            return TRUE;
        if (id == ID_ROUTED && g_take.frame) {
            if (code == CN_COMMAND)
                g_log.push_back("frame");
            return code != CN_UPDATE_COMMAND_UI;
        }
        // FALSE lets routing carry on to the application, the last layer.
        return FALSE;
    }
};
class CGraphFrame : public CMDIChildWnd {};

class CMainFrame : public CMDIFrameWnd {
  public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    // Returning -1 aborts creation, so SetUp's ASSERT on LoadFrame fails when a resource is
    // missing.
    int OnCreate(LPCREATESTRUCT lpcs) override
    {
        if (CMDIFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        // Toolbar 128 is registered by RegisterFrameResources with buttons for ID_SHOW_MATERIALS
        // and ID_CALC.
        if (!m_wndToolBar.CreateEx(this) || !m_wndToolBar.LoadToolBar(128))
            return -1;
        // Pane 0 takes SetMessageText. Pane 1 shows the ID_STATUS_PANE update text. The count 2
        // must match the array.
        static const UINT indicators[] = {ID_SEPARATOR, ID_STATUS_PANE};
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 2))
            return -1;
        return 0;
    }
};

class CTestApp : public CWinApp {
  public:
    CTestApp() : CWinApp("GELMAR") {}
    // The last routing layer. Unlike the frame, it checks ID_ROUTED before its base class.
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override
    {
        if (id == ID_ROUTED && g_take.app) {
            if (code == CN_COMMAND)
                g_log.push_back("app");
            return code != CN_UPDATE_COMMAND_UI;
        }
        return CWinApp::OnCmdMsg(id, code, ui);
    }
};

// Runs in every SetUp, before templates and frame are made, since LoadFrame and both templates
// read resource 128. The part of string 32829 after "\n" becomes the toolbar button's text.
void RegisterFrameResources()
{
    platform::Strings().LoadEnglish("128 \"GELMAR\"\n32829 \"Show materials\\nMaterials\"\n");
    platform::MenuTemplate menu;
    menu.id = 128;
    // ID_NOBODY has no handler anywhere, so its item should grey out. ID_FILE_MRU_FILE1 is the
    // slot the recent file list fills.
    menu.items = {
        {"&File",
         0,
         {{"&New\tCtrl+N", ID_FILE_NEW}, {"Recent File", ID_FILE_MRU_FILE1}, {"E&xit", ID_APP_EXIT}}},
        {"&View",
         0,
         {{"Show &Materials", ID_SHOW_MATERIALS},
          {"Show &RCL", ID_SHOW_RCL},
          {"", 0},
          {"&Calc System", ID_CALC},
          {"Nobody", ID_NOBODY},
          {"&Toolbar", ID_VIEW_TOOLBAR}}},
    };
    platform::Resources::Get().AddMenu(menu);
    // Ctrl+K runs ID_CALC, which the accelerator test checks through g_log.
    platform::Resources::Get().AddAccelerators(
        {128, {{platform::FVIRTKEY | platform::FCONTROL, 'K', ID_CALC}}});
    platform::Resources::Get().AddToolBar({128, 16, 15, {ID_SHOW_MATERIALS, ID_SEPARATOR, ID_CALC}});
}

// Compares the exact text, ampersand included, so callers pass "&View". Returns nullptr when no
// submenu matches.
QMenu* FindMenu(QMenuBar* bar, const QString& title)
{
    for (QAction* a : bar->actions())
        if (a->menu() && a->text() == title)
            return a->menu();
    return nullptr;
}

// Matches the id kept in each action's data. The first match wins, and nullptr means no item
// carries that id.
QAction* FindAction(QMenu* menu, UINT id)
{
    for (QAction* a : menu->actions())
        if (a->data().toUInt() == id)
            return a;
    return nullptr;
}

// Each test gets a fresh app, a shown main frame and one open CTestDoc with a table view.
struct FrameFixture : ::testing::Test {
    CTestApp app;
    CMainFrame* main = nullptr;
    CTestDoc* doc = nullptr;

    void SetUp() override
    {
        g_log.clear();
        // Restores all four routing flags to true after a test cleared some.
        g_take = Takers{};
        RegisterFrameResources();
        // Both templates make CTestDoc. OpenView and FindDocTemplate pick between them by view
        // type.
        app.AddDocTemplate(CMultiDocTemplate::Create<CTestDoc, CTableFrame, CTableView>(128));
        app.AddDocTemplate(CMultiDocTemplate::Create<CTestDoc, CGraphFrame, CGraphView>(128));
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(128));
        app.m_pMainWnd = main;
        main->ShowWindow(SW_SHOW);
        // Waiting until the window is exposed lets later key clicks, grabs and MDI layout act on a
        // shown window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main->GetWidget()));
        // Opens a new untitled document through the table template, so each test starts with one
        // table frame.
        doc = static_cast<CTestDoc*>(app.GetDocTemplates()[0]->OpenDocumentFile(nullptr));
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override
    {
        // DestroyWindow runs only while the frame still has a window.
        if (main->GetSafeHwnd())
            main->DestroyWindow();
        // Delivers queued closes and deletions before the next test's SetUp.
        QCoreApplication::processEvents();
        // Drops any print dialog answers still queued, so they cannot reach another test.
        platform::TestHook::Get().Reset();
    }
    QMenuBar* MenuBar() { return main->GetWidget()->findChild<QMenuBar*>(); }
};

// Each pass expects exactly one name in the log, then switches that layer off. The next pass
// therefore shows the next layer in order.
TEST_F(FrameFixture, CommandsReachTheViewBeforeDocumentFrameAndApplication)
{
    const char* expected[] = {"view", "doc", "frame", "app"};
    for (const char* who : expected) {
        g_log.clear();
        EXPECT_TRUE(main->ExecuteCommand(ID_ROUTED));
        EXPECT_EQ(g_log, std::vector<std::string>{who});
        // The conditional yields a reference to the flag named by `who`, and the assignment clears
        // it.
        std::string w = who;
        (w == "view"    ? g_take.view
         : w == "doc"   ? g_take.doc
         : w == "frame" ? g_take.frame
                        : g_take.app) = false;
    }
    // Nobody handles it now: the command is disabled and does nothing.
    g_log.clear();
    // With all four layers off, nothing claims the command, so ExecuteCommand reports it disabled.
    EXPECT_FALSE(main->ExecuteCommand(ID_ROUTED));
    EXPECT_TRUE(g_log.empty());
}

TEST_F(FrameFixture, UpdateHandlersDisableCheckAndRenameMenuItems)
{
    QMenu* view = FindMenu(MenuBar(), "&View");
    ASSERT_NE(view, nullptr);
    // Emitting aboutToShow runs the update pass for the menu's items, as opening the menu would.
    emit view->aboutToShow();
    QAction* materials = FindAction(view, ID_SHOW_MATERIALS);
    ASSERT_NE(materials, nullptr);
    EXPECT_FALSE(materials->isEnabled());
    EXPECT_TRUE(materials->isChecked());
    EXPECT_TRUE(FindAction(view, ID_CALC)->isEnabled());    // a handler, no update handler
    EXPECT_FALSE(FindAction(view, ID_NOBODY)->isEnabled()); // no handler at all
    // The toolbar is shown at creation, so its item starts checked.
    EXPECT_TRUE(FindAction(view, ID_VIEW_TOOLBAR)->isChecked());

    // A disabled command does not run, whichever way it comes.
    EXPECT_FALSE(main->ExecuteCommand(ID_SHOW_MATERIALS));
    // A disabled QAction ignores trigger(), so no handler runs and g_log stays empty.
    materials->trigger();
    EXPECT_TRUE(g_log.empty());

    // Sets cylindrical to true, so the next update pass renames the item.
    FindAction(view, ID_SHOW_RCL)->trigger();
    emit view->aboutToShow();
    EXPECT_EQ(FindAction(view, ID_SHOW_RCL)->text().toStdString(), "&Show XYZ");

    // The toolbar button of the same command follows its update handler.
    auto* bar = &main->m_wndToolBar;
    // Runs the update pass for the toolbar buttons. The button takes the short text from the
    // string table.
    main->UpdateControlBars();
    ASSERT_NE(bar->FindButton(ID_SHOW_MATERIALS), nullptr);
    EXPECT_FALSE(bar->FindButton(ID_SHOW_MATERIALS)->isEnabled());
    EXPECT_EQ(bar->FindButton(ID_SHOW_MATERIALS)->text().toStdString(), "Materials");
    EXPECT_TRUE(bar->FindButton(ID_CALC)->isEnabled());

    // Status panes follow their update handlers after every command.
    EXPECT_EQ(main->m_wndStatusBar.GetPaneText(1), "Block size (RCL)");
    // Flips cylindrical back to false. The pane changes with no explicit update call, since panes
    // refresh after each command.
    FindAction(view, ID_SHOW_RCL)->trigger();
    EXPECT_EQ(main->m_wndStatusBar.GetPaneText(1), "Block size");
    main->SetMessageText("Ready");
    EXPECT_EQ(main->m_wndStatusBar.GetPaneText(0), "Ready");

    // Hiding the toolbar through its command unchecks the item.
    main->ExecuteCommand(ID_VIEW_TOOLBAR);
    emit view->aboutToShow();
    EXPECT_FALSE(FindAction(view, ID_VIEW_TOOLBAR)->isChecked());
}

TEST_F(FrameFixture, AcceleratorRunsTheCommand)
{
    // The Ctrl+K accelerator goes to ID_CALC, and only "calc" is logged.
    QTest::keyClick(main->GetWidget(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(g_log, std::vector<std::string>{"calc"});
}

TEST_F(FrameFixture, OpeningAViewKindTwiceActivatesTheFirstWindow)
{
    // Uses the second template, since it holds CGraphView, and makes the new frame the active
    // child.
    CFrameWnd* graph = app.OpenView<CGraphView>(doc);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(main->MDIGetActive(), graph);
    EXPECT_NE(app.FindView<CGraphView>(), nullptr);
    EXPECT_EQ(app.FindDocTemplate<CGraphView>(), app.GetDocTemplates()[1].get());

    CFrameWnd* table = app.FindView<CTableView>()->GetParentFrame();
    // Activating the table frame first lets the next OpenView show that it switches back to graph.
    static_cast<CMDIChildWnd*>(table)->MDIActivate();
    EXPECT_EQ(main->MDIGetActive(), table);

    // A second OpenView for an open kind returns nullptr. It activates the existing graph frame
    // and adds no third view.
    EXPECT_EQ(app.OpenView<CGraphView>(doc), nullptr);
    EXPECT_EQ(main->MDIGetActive(), graph);
    EXPECT_EQ(doc->GetViews().size(), 2u);
    // Both frames show the same document, so it stays the active one.
    EXPECT_EQ(app.GetActiveDocument(), doc);
}

TEST_F(FrameFixture, MainTitleFollowsTheActiveDocument)
{
    // The frame's title string, " - ", then the active document's title.
    EXPECT_EQ(main->GetWindowText(), "GELMAR - GELMAR");
    // FALSE keeps the path out of the recent file list. The title becomes the file name part.
    doc->SetPathName("/data/wall.glm", FALSE);
    EXPECT_EQ(main->GetWindowText(), "GELMAR - wall.glm");
    EXPECT_EQ(doc->GetTitle(), "wall.glm");
}

TEST_F(FrameFixture, ClosingTheLastFrameClosesTheDocument)
{
    CFrameWnd* graph = app.OpenView<CGraphView>(doc);
    ASSERT_NE(graph, nullptr);
    // WM_CLOSE is only queued, so processEvents must run before the checks.
    graph->PostMessage(WM_CLOSE);
    QCoreApplication::processEvents();
    // Closing one of two frames removes its view but keeps the document.
    EXPECT_EQ(doc->GetViews().size(), 1u);
    EXPECT_EQ(app.FindView<CGraphView>(), nullptr);
    EXPECT_EQ(app.GetDocTemplates()[0]->GetDocuments().size(), 1u);

    // Closing the last frame removes the document, and the main title loses its document part.
    app.FindView<CTableView>()->GetParentFrame()->PostMessage(WM_CLOSE);
    QCoreApplication::processEvents();
    EXPECT_TRUE(app.GetDocTemplates()[0]->GetDocuments().empty());
    EXPECT_EQ(app.GetActiveDocument(), nullptr);
    EXPECT_EQ(main->GetWindowText(), "GELMAR");
}

TEST_F(FrameFixture, RecentFilesFillTheFileMenu)
{
    // Points config storage at a folder under the working folder, so the recent list never touches
    // the user's own settings.
    setenv("XDG_CONFIG_HOME", (platform::WorkingFolder() + "/recent-config").c_str(), 1);
    app.SetRegistryKey("GELMAR");
    // Up to four recent files. With none stored, the slot item greys out.
    app.LoadStdProfileSettings(4);
    QMenu* file = FindMenu(MenuBar(), "&File");
    emit file->aboutToShow();
    EXPECT_FALSE(FindAction(file, ID_FILE_MRU_FILE1)->isEnabled());
    app.AddToRecentFileList("/data/a.glm");
    app.AddToRecentFileList("/data/b.glm");
    emit file->aboutToShow();
    // The newest file comes first: b.glm, added last, is "&1".
    EXPECT_EQ(FindAction(file, ID_FILE_MRU_FILE1)->text().toStdString(), "&1 /data/b.glm");
    // Each further entry takes the next id after ID_FILE_MRU_FILE1.
    ASSERT_NE(FindAction(file, ID_FILE_MRU_FILE1 + 1), nullptr);
    EXPECT_EQ(FindAction(file, ID_FILE_MRU_FILE1 + 1)->text().toStdString(), "&2 /data/a.glm");
    EXPECT_TRUE(FindAction(file, ID_FILE_MRU_FILE1)->isEnabled());
}

} // namespace

namespace {

TEST_F(FrameFixture, TileAndCascadeArrangeTheChildWindows)
{
    // Adds a graph frame next to the table frame, for two children.
    ASSERT_NE(app.OpenView<CGraphView>(doc), nullptr);
    std::vector<QMdiSubWindow*> subs;
    for (CMDIChildWnd* child : main->GetMDIChildren())
        subs.push_back(child->GetSubWindow());
    ASSERT_EQ(subs.size(), 2u);
    // Tiling must neither overlap the two windows nor leave gaps. Their areas summing to the
    // viewport's proves exact coverage.
    EXPECT_TRUE(main->ExecuteCommand(ID_WINDOW_TILE_HORZ));
    QCoreApplication::processEvents();
    const QRect a = subs[0]->geometry(), b = subs[1]->geometry();
    EXPECT_FALSE(a.intersects(b));
    EXPECT_EQ(a.width() * a.height() + b.width() * b.height(),
              main->GetMdiArea()->viewport()->width() * main->GetMdiArea()->viewport()->height());
    // Cascading overlaps the windows but offsets their top-left corners.
    EXPECT_TRUE(main->ExecuteCommand(ID_WINDOW_CASCADE));
    QCoreApplication::processEvents();
    EXPECT_TRUE(subs[0]->geometry().intersects(subs[1]->geometry()));
    EXPECT_NE(subs[0]->geometry().topLeft(), subs[1]->geometry().topLeft());
}

TEST_F(FrameFixture, PrintSetupIsWhereLaterPrintDialogsStart)
{
    platform::TestHook& hook = platform::TestHook::Get();
    // With the hook enabled, print dialogs take queued answers instead of showing. An empty answer
    // cancels.
    hook.Enable();
    hook.PushPrintDialogAnswer("");
    EXPECT_TRUE(main->ExecuteCommand(ID_FILE_PRINT_SETUP));
    EXPECT_TRUE(app.m_printerSetup.outputFile.empty()) << "Cancel keeps the set-up";

    // The answer becomes the output file kept in m_printerSetup.
    hook.PushPrintDialogAnswer("setup.pdf");
    EXPECT_TRUE(main->ExecuteCommand(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(app.m_printerSetup.outputFile, "setup.pdf");

    // A landscape set-up: the next print dialog's printer starts landscape.
    app.m_printerSetup.orientation = DMORIENT_LANDSCAPE;
    hook.PushPrintDialogAnswer("job.pdf");
    // A print dialog, not set-up only, that returns a DC. It starts from the stored set-up's
    // orientation.
    CPrintDialog dlg(FALSE, PD_RETURNDC);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::unique_ptr<CDC> dc = dlg.GetPrinterDC();
    ASSERT_NE(dc, nullptr);
    auto* printer = dynamic_cast<QPrinter*>(dc->GetDevice());
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer->outputFileName(), "job.pdf");
    // Landscape makes the printable width exceed its height.
    EXPECT_GT(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
}

// File > Print Setup shows the printer set-up: its own title, an OK
// button, and no pages or copies to print.
TEST_F(FrameFixture, PrintSetupShowsThePrinterSetUpNotAPrintDialog)
{
    // Shows the real QPrintDialog, so its widgets can be inspected.
    platform::TestHook::Get().Enable(false);
    QString title, accept;
    // Starting true means a lambda that never ran fails the EXPECT_FALSE checks below, as the
    // empty title does.
    bool pageRange = true, copiesTab = true;
    // A zero timer fires once the modal dialog's event loop runs. The ASSERT inside only leaves
    // the lambda.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        title = d->windowTitle();
        pageRange = d->testOption(QAbstractPrintDialog::PrintPageRange);
        for (QDialogButtonBox* box : d->findChildren<QDialogButtonBox*>())
            if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
                accept = ok->text();
        copiesTab = false;
        for (QTabWidget* tabs : d->findChildren<QTabWidget*>())
            for (int t = 0; t < tabs->count(); ++t)
                copiesTab = copiesTab || tabs->widget(t)->findChild<QSpinBox*>("copies") != nullptr;
        // Rejecting is a Cancel, so the printer set-up must stay empty.
        d->reject();
    });
    EXPECT_TRUE(main->ExecuteCommand(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(title, "Print Setup");
    EXPECT_EQ(accept, "OK");
    EXPECT_FALSE(pageRange);
    EXPECT_FALSE(copiesTab);
    EXPECT_TRUE(app.m_printerSetup.outputFile.empty()) << "Cancel keeps the set-up";
}

} // namespace

namespace {

// A child window's system menu closes it with Ctrl+F4 only: Ctrl+W stays
// free for the programs' own accelerators (two owners would leave the key
// ambiguous, and neither would act).
TEST_F(FrameFixture, ChildWindowsLeaveCtrlWToThePrograms)
{
    auto* child = dynamic_cast<CMDIChildWnd*>(app.FindView<CTableView>()->GetParentFrame());
    ASSERT_NE(child, nullptr);
    QMdiSubWindow* sub = child->GetSubWindow();
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->systemMenu(), nullptr);
    bool ctrlF4 = false;
    // Every shortcut of every system menu action is checked: none may be Ctrl+W, and one must be
    // Ctrl+F4.
    for (QAction* action : sub->systemMenu()->actions())
        for (const QKeySequence& key : action->shortcuts()) {
            EXPECT_NE(key, QKeySequence(Qt::CTRL | Qt::Key_W)) << action->text().toStdString();
            ctrlF4 = ctrlF4 || key == QKeySequence(Qt::CTRL | Qt::Key_F4);
        }
    EXPECT_TRUE(ctrlF4);
}

} // namespace

namespace {

// The title bar of a child window as it is drawn, and where its close,
// maximise and minimise buttons are.
struct TitleBar {
    // Only the title bar strip of the grab, as RGB32, so pixels compare by value.
    QImage picture;
    QRect close, maximise, minimise;
    // The subcontrol a click at the close button's centre would hit.
    QStyle::SubControl hitAtClose;
};
// Builds a style option like the one the subwindow paints its title bar from, then grabs that
// strip and asks the style for button rectangles.
TitleBar DrawnTitleBar(QMdiSubWindow* sub)
{
    QStyleOptionTitleBar o;
    o.initFrom(sub);
    o.titleBarFlags = sub->windowFlags();
    o.subControls = QStyle::SC_All;
    // The title bar spans the full width, with the style's title bar height.
    o.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sub));
    TitleBar bar;
    bar.picture = sub->grab(o.rect).toImage().convertToFormat(QImage::Format_RGB32);
    auto rect = [&](QStyle::SubControl c) {
        return sub->style()->subControlRect(QStyle::CC_TitleBar, &o, c, sub);
    };
    bar.close = rect(QStyle::SC_TitleBarCloseButton);
    bar.maximise = rect(QStyle::SC_TitleBarMaxButton);
    bar.minimise = rect(QStyle::SC_TitleBarMinButton);
    bar.hitAtClose = sub->style()->hitTestComplexControl(QStyle::CC_TitleBar, &o, bar.close.center(), sub);
    return bar;
}
// The spread of grey levels over a part of a picture: a button's mark
// against its face.
int Contrast(const QImage& picture, const QRect& r)
{
    // Starts lo at 255 and hi at 0, so the first pixel sets both. A black mark on a face of grey
    // 200 gives 200; an even area gives 0.
    int lo = 255, hi = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const int g = qGray(picture.pixel(x, y));
            lo = std::min(lo, g);
            hi = std::max(hi, g);
        }
    return hi - lo;
}

// A child window whose Close is greyed shows its close button faded, and the
// button answers no click; the rest of its title bar is drawn as before, and
// its Close enabled again brings the button back as it was.
TEST_F(FrameFixture, AChildWindowWhoseCloseIsGreyedDrawsItsCloseButtonFaded)
{
    auto* child = dynamic_cast<CMDIChildWnd*>(app.FindView<CTableView>()->GetParentFrame());
    ASSERT_NE(child, nullptr);
    QMdiSubWindow* sub = child->GetSubWindow();
    ASSERT_NE(sub, nullptr);
    // Widens the window, so all three buttons get valid rectangles.
    sub->resize(300, 200);
    const TitleBar usual = DrawnTitleBar(sub);
    ASSERT_TRUE(usual.close.isValid() && usual.maximise.isValid() && usual.minimise.isValid());
    EXPECT_EQ(usual.hitAtClose, QStyle::SC_TitleBarCloseButton);

    child->EnableSystemMenuClose(FALSE);
    const TitleBar greyed = DrawnTitleBar(sub);
    // Same rectangle in both pictures, so their contrasts compare the same pixels.
    ASSERT_EQ(greyed.close, usual.close);
    // Faded means under half the usual contrast, yet above zero.
    EXPECT_LT(Contrast(greyed.picture, greyed.close) * 2, Contrast(usual.picture, usual.close))
        << "the close button's mark is faded";
    EXPECT_GT(Contrast(greyed.picture, greyed.close), 0) << "but drawn";
    EXPECT_NE(greyed.hitAtClose, QStyle::SC_TitleBarCloseButton);
    // Maximise and minimise stay identical pixel for pixel.
    for (const QRect& r : {usual.maximise, usual.minimise})
        EXPECT_EQ(greyed.picture.copy(r), usual.picture.copy(r));
    EXPECT_EQ(child->GetWidget()->style(), QApplication::style()) << "the window's content keeps its style";
    // The user's close is refused while Close is greyed, so the table view remains.
    sub->close();
    QCoreApplication::processEvents();
    EXPECT_NE(app.FindView<CTableView>(), nullptr) << "the user's Close leaves it open";

    // Re-enabling must restore the exact original picture and click target.
    child->EnableSystemMenuClose(TRUE);
    const TitleBar again = DrawnTitleBar(sub);
    EXPECT_EQ(again.picture, usual.picture);
    EXPECT_EQ(again.hitAtClose, QStyle::SC_TitleBarCloseButton);
}

} // namespace

// A dialog the main window owns is a window of its own: the main window's
// update of its bars leaves the dialog's toolbar to the dialog, whose
// commands the main window does not handle.
TEST_F(FrameFixture, TheMainWindowsBarUpdateLeavesAnOwnedDialogsToolbarAlone)
{
    // Ids of this test's own dialog and toolbar resources.
    constexpr UINT kOwnedDialog = 9150, kOwnedBar = 9151;
    platform::DialogTemplate t;
    t.id = kOwnedDialog;
    t.caption = "Owned";
    platform::Resources::Get().AddDialog(t);
    platform::Resources::Get().AddToolBar({kOwnedBar, 16, 15, {ID_NOBODY}});
    CDialog dlg(kOwnedDialog, main);
    ASSERT_TRUE(dlg.Create(kOwnedDialog, main));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&dlg, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
    ASSERT_TRUE(bar.LoadToolBar(kOwnedBar));
    ASSERT_NE(bar.FindButton(ID_NOBODY), nullptr);
    // The main frame's update pass must skip the dialog's bar. Otherwise ID_NOBODY, which nothing
    // in its routing handles, would grey out.
    main->UpdateControlBars();
    EXPECT_TRUE(bar.FindButton(ID_NOBODY)->isEnabled());
    EXPECT_TRUE(main->m_wndToolBar.FindButton(ID_CALC)->isEnabled());
    // Destroyed before `bar` and `dlg` go out of scope.
    dlg.DestroyWindow();
}
