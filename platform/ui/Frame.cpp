// Frame windows, menus, accelerators, toolbars and status bars.
#include "platform/ui/Frame.h"

#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/OpenGL.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SubWindowClose.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WndWidget.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <iostream>

namespace {

// Passes each state a command's update handler sets to a menu or toolbar QAction as well as to the
// CCmdUI base. The base records the state and the action shows it. The action is not owned. Each
// object lives for one DoUpdate call, in UpdateMenuItems or CToolBar::OnUpdateCmdUI.
class ActionCmdUI : public CCmdUI {
  public:
    ActionCmdUI(UINT id, QAction* a) : CCmdUI(id), m_action(a) {}
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        m_action->setEnabled(on);
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        // The first SetCheck makes the action checkable. A QAction has only two states, so any
        // nonzero value shows as checked, an indeterminate 2 included.
        m_action->setCheckable(true);
        m_action->setChecked(check != 0);
    }
    void SetText(const std::string& text) override
    {
        CCmdUI::SetText(text);
        m_action->setText(QString::fromStdString(text));
    }
    // A debug build names the item on standard error, once per run: an item
    // greyed for want of a handler is otherwise easily taken for one whose
    // rule disables it.
    void OnNoHandler() override
    {
#ifndef NDEBUG
        // The caption is the text before the first tab, which is where a shortcut's text follows,
        // with each '&' mnemonic marker removed: "&Open...\tCtrl+O" gives "Open...".
        std::string caption = m_action->text().section('\t', 0, 0).toStdString();
        std::erase(caption, '&');
        platform::ReportItemWithoutHandler(m_nID, caption, std::cerr);
#endif
    }

  private:
    QAction* m_action;
};

// Does for a status-bar pane's QLabel what ActionCmdUI does for an action. SetCheck is not
// overridden, so a check reaches only the base and changes nothing on screen.
class PaneCmdUI : public CCmdUI {
  public:
    PaneCmdUI(UINT id, QLabel* l) : CCmdUI(id), m_label(l) {}
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        m_label->setEnabled(on);
    }
    void SetText(const std::string& text) override
    {
        CCmdUI::SetText(text);
        m_label->setText(QString::fromStdString(text));
    }

  private:
    QLabel* m_label;
};

// A string resource holds the prompt, a newline, then the tooltip. For "Open a file\nOpen", the
// prompt is "Open a file" and the tip is "Open". With no newline, substr up to npos returns the
// whole string as the prompt and the tip is empty. An empty or missing string gives two empty
// results.
std::string Prompt(UINT id, bool tip)
{
    std::string s = platform::LoadString(id);
    size_t nl = s.find('\n');
    if (tip)
        return nl == std::string::npos ? std::string() : s.substr(nl + 1);
    return s.substr(0, nl);
}

// Sends the Close of an MDI child's frame to the window as WM_CLOSE.
class SubWindowCloser : public QObject {
  public:
    // Installed on a QMdiSubWindow by CMDIChildWnd::LoadFrame and parented to that sub-window, so
    // the filter goes away with it.
    SubWindowCloser(QObject* parent, CWnd* wnd) : QObject(parent), m_wnd(wnd) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Close)
            return false;
        // Every Close is ignored and consumed, so Qt never closes the sub-window itself. Whether
        // the window goes away is left to its WM_CLOSE handling.
        e->ignore();
        // A frame whose Close is greyed closes only when it is told to.
        auto* child = dynamic_cast<CMDIChildWnd*>(m_wnd);
        // Nothing is sent once the window has been destroyed, or while its close is disabled
        // through EnableSystemMenuClose.
        if (m_wnd->GetSafeHwnd() && !(child && !child->IsSystemMenuCloseEnabled()))
            m_wnd->SendMessage(WM_CLOSE, 0, 0);
        return true;
    }

  private:
    CWnd* m_wnd;
};

// Runs a callback when the pointer leaves the watched widget.
class LeaveWatcher : public QObject {
  public:
    // Returns false for every event, so the Leave still reaches the toolbar. Used by LoadToolBar
    // to put the idle message back.
    LeaveWatcher(QObject* parent, std::function<void()> left) : QObject(parent), m_left(std::move(left)) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Leave)
            m_left();
        return false;
    }

  private:
    std::function<void()> m_left;
};

// The windows of a kind inside the parent's own window: a dialog the parent
// owns is a window of its own, and its bars and views are not the parent's.
template <class T> std::vector<T*> ChildWindows(const CWnd* parent)
{
    // findChildren searches every depth below the parent's widget. A widget is kept only if its
    // top-level window is the parent's own, which leaves out owned dialogs. A window reached
    // through more than one widget is listed once, in the order findChildren first meets it. A
    // parent with no widget yields an empty list.
    std::vector<T*> out;
    if (!parent->GetWidget())
        return out;
    const QWidget* own = parent->GetWidget()->window();
    for (QWidget* c : parent->GetWidget()->findChildren<QWidget*>())
        if (auto* t = c->window() == own ? dynamic_cast<T*>(CWnd::FromWidget(c)) : nullptr)
            if (std::find(out.begin(), out.end(), t) == out.end())
                out.push_back(t);
    return out;
}

} // namespace

// fill is a std::function so that it can call itself for each nested popup. An item with a popup
// becomes a submenu, id 0 becomes a separator, and anything else becomes an action whose data
// holds its command id. Every menu at every level gets its own aboutToShow hookup. It also gets
// the hover and hide hookups when highlighted is given. fill captures by reference and is used
// only during this call.
QMenuBar* platform::detail::BuildMenuBar(QWidget* parent, const MenuTemplate& t,
                                         const std::function<void(UINT)>& command,
                                         const std::function<void(QMenu*)>& aboutToShow,
                                         const std::function<void(UINT)>& highlighted)
{
    auto* bar = new QMenuBar(parent);
    std::function<void(QMenu*, const std::vector<MenuItem>&)> fill = [&](QMenu* menu,
                                                                         const std::vector<MenuItem>& items) {
        for (const auto& item : items) {
            if (!item.popup.empty()) {
                QMenu* sub = menu->addMenu(QString::fromStdString(item.text));
                fill(sub, item.popup);
            } else if (item.id == 0) {
                menu->addSeparator();
            } else {
                QAction* a = menu->addAction(QString::fromStdString(item.text));
                a->setData(item.id);
                UINT id = item.id;
                // The data may name another command (the recent-file entries).
                QObject::connect(a, &QAction::triggered, a, [command, a, id] {
                    UINT target = a->data().toUInt();
                    command(target ? target : id);
                });
            }
        }
        QObject::connect(menu, &QMenu::aboutToShow, menu, [aboutToShow, menu] { aboutToShow(menu); });
        if (highlighted) {
            // A submenu entry reports 0, as does the menu closing. CFrameWnd::BuildMenu turns 0
            // into the idle message.
            QObject::connect(menu, &QMenu::hovered, menu,
                             [highlighted](QAction* a) { highlighted(a->menu() ? 0 : a->data().toUInt()); });
            QObject::connect(menu, &QMenu::aboutToHide, menu, [highlighted] { highlighted(0); });
        }
    };
    for (const auto& top : t.items) {
        QMenu* menu = bar->addMenu(QString::fromStdString(top.text));
        fill(menu, top.popup);
    }
    return bar;
}

void platform::detail::UpdateMenuItems(QMenu* menu, CCmdTarget* target, BOOL bDisableIfNoHandler)
{
    // Only this menu's own actions are updated. Submenu entries are skipped because each submenu
    // runs its own aboutToShow. Separators carry no data, read as 0 and are skipped too.
    for (QAction* a : menu->actions()) {
        UINT id = a->data().toUInt();
        if (!id || a->menu())
            continue;
        ActionCmdUI ui(id, a);
        ui.DoUpdate(target, bDisableIfNoHandler);
    }
}

// Virtual keys for uppercase letters and digits share their ASCII codes with Qt's key codes, so
// they pass through unchanged. F1 to F24 are contiguous in both sets: VK_F1+4 maps to
// Qt::Key_F1+4, which is Key_F5. Any other unlisted key gives 0, and BuildAccelerators skips it.
int platform::QtKeyFromVirtualKey(WORD vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return vk;
    if (vk >= VK_F1 && vk < VK_F1 + 24)
        return Qt::Key_F1 + (vk - VK_F1);
    switch (vk) {
    case VK_INSERT:
        return Qt::Key_Insert;
    case VK_DELETE:
        return Qt::Key_Delete;
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_SPACE:
        return Qt::Key_Space;
    case VK_PRIOR:
        return Qt::Key_PageUp;
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_END:
        return Qt::Key_End;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_UP:
        return Qt::Key_Up;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_DOWN:
        return Qt::Key_Down;
    default:
        return 0;
    }
}

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

// The title is the first line of the resource string, or else the application's name. Only a frame
// with no parent sets the application icon and restores the saved placement. The placement is
// restored after creation, so it acts on the outer widget that now exists.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    m_strTitle = Prompt(nIDResource, false);
    if (m_strTitle.empty() && AfxGetApp())
        m_strTitle = AfxGetApp()->m_pszAppName;
    // The program's own icon: a top-level frame gives it to every window of
    // the program (dialogs, child frames), so none shows a stand-in picture.
    const std::string icon = platform::Resources::Get().FindIcon(nIDResource);
    if (!icon.empty() && !pParentWnd)
        QApplication::setWindowIcon(QIcon(QString::fromStdString(icon)));
    // WS_VISIBLE is cleared so the frame stays hidden until ActivateFrame shows it, which happens
    // after the placement has been applied.
    if (!CreateEx(0, nullptr, m_strTitle.c_str(), dwDefaultStyle & ~WS_VISIBLE, CRect(), pParentWnd, 0,
                  pContext))
        return FALSE;
    if (!pParentWnd && AfxGetApp())
        platform::RestoreWindowPlacement(*GetOuterWidget(), *AfxGetApp());
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // With no create context there is no view to make. Returning -1 makes the creation fail.
    auto* context = static_cast<CCreateContext*>(lpcs ? lpcs->lpCreateParams : nullptr);
    if (context && !OnCreateClient(lpcs, context))
        return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

// The view joins the document before Create. If Create fails, this is undone: the view is removed
// from the document and deleted, and null comes back. The finished view takes the focus on a click
// but not through Tab.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    CView* view = pContext->m_pNewViewClass();
    if (pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(view);
    CRect client;
    GetClientRect(&client);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, nID, pContext)) {
        if (pContext->m_pCurrentDoc)
            pContext->m_pCurrentDoc->RemoveView(view);
        delete view;
        return nullptr;
    }
    view->GetWidget()->setFocusPolicy(Qt::ClickFocus);
    return view;
}

// m_pViewActive changes before any notification, so the handlers already see the new view. Making
// the same view active again sends no deactivation, but it does send an activation in which old
// equals pView. With bNotify FALSE, only the pointer changes.
void CFrameWnd::SetActiveView(CView* pView, BOOL bNotify)
{
    CView* old = m_pViewActive;
    m_pViewActive = pView;
    if (!bNotify)
        return;
    if (old && old != pView)
        old->OnActivateView(FALSE, pView, old);
    if (pView)
        pView->OnActivateView(TRUE, pView, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* v = GetActiveView();
    return v ? v->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 stands for the default show, SW_SHOW. Any other value passes through unchanged.
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    BringWindowToTop();
}

// The first view found becomes active, with no notification, if none is. When bMakeVisible is set,
// each view gets OnInitialUpdate before the frame is shown, and then the active view hears of its
// activation with itself as both views. The title is updated either way.
void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    auto views = ChildWindows<CView>(this);
    if (!m_pViewActive && !views.empty())
        SetActiveView(views.front(), FALSE);
    if (bMakeVisible) {
        for (CView* v : views)
            v->OnInitialUpdate();
        ActivateFrame(-1);
        if (m_pViewActive)
            m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::UpdateFrameTitleForDocument(const std::string& docTitle)
{
    // For a frame titled "Editor" and a document titled "a.txt", the window text is "Editor -
    // a.txt". An empty document title leaves just "Editor".
    SetWindowText(docTitle.empty() ? m_strTitle : m_strTitle + " - " + docTitle);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Only a frame with FWS_ADDTOTITLE in its style touches its title.
    if (!(m_style & FWS_ADDTOTITLE))
        return;
    CDocument* doc = GetActiveDocument();
    UpdateFrameTitleForDocument(bAddToTitle && doc ? doc->GetTitle() : std::string());
}

// Only views that are direct children of this frame and carry the first pane's control ID are
// stretched over the client rectangle. The bars are placed by the widget's layout instead, through
// RepositionBars.
void CFrameWnd::RecalcLayout(BOOL)
{
    CRect client;
    GetClientRect(&client);
    for (CView* v : ChildWindows<CView>(this))
        if (v->GetParent() == this && v->GetDlgCtrlID() == AFX_IDW_PANE_FIRST)
            v->MoveWindow(client);
}

void CFrameWnd::OnSize(UINT, int, int)
{
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CWnd* pBar, BOOL bShow, BOOL)
{
    if (!pBar)
        return;
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    RecalcLayout();
}

// Toggles each bar whose control ID equals the command ID. ID_VIEW_TOOLBAR therefore shows or
// hides the bar created with that ID. The check reads WS_VISIBLE from the style CreateBar set.
void CFrameWnd::OnBarCheck(UINT nID)
{
    for (CControlBar* bar : ChildWindows<CControlBar>(this))
        if (bar->GetDlgCtrlID() == nID)
            ShowControlBar(bar, !(bar->GetStyle() & WS_VISIBLE), FALSE);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    for (CControlBar* bar : ChildWindows<CControlBar>(this)) {
        if (bar->GetDlgCtrlID() == pCmdUI->m_nID) {
            pCmdUI->SetCheck((bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
            return;
        }
    }
    // When no bar has the command's ID, the menu item is greyed instead of checked.
    pCmdUI->Enable(FALSE);
}

void CFrameWnd::UpdateControlBars()
{
    for (CToolBar* t : ChildWindows<CToolBar>(this))
        t->UpdateButtons(this);
    for (CStatusBar* s : ChildWindows<CStatusBar>(this))
        s->UpdatePanes(this);
}

// The command's update handler runs first. m_bAutoMenuEnable is passed as DoUpdate's
// disable-if-no-handler flag. A command left disabled is dropped and FALSE is returned. After the
// command runs, the main frame's bars are refreshed, whichever frame ran it, so that buttons and
// panes show its effect at once.
BOOL CFrameWnd::ExecuteCommand(UINT nID)
{
    CCmdUI state(nID);
    state.DoUpdate(this, m_bAutoMenuEnable);
    if (!state.m_bEnabled)
        return FALSE;
    SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    if (CFrameWnd* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        main->UpdateControlBars();
    return TRUE;
}

void CFrameWnd::SetMessageText(const std::string& text)
{
    // The message goes to pane 0 of each status bar inside this frame's window.
    for (CStatusBar* s : ChildWindows<CStatusBar>(this))
        s->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SetMessageText(Prompt(nID, false));
}

// The main frame asks to save all modified documents; a refusal cancels the close. It then closes
// every document and destroys itself. Any other frame first asks its active document. If every
// view of that document lives in this frame, the document is closed through OnCloseDocument
// instead of the frame being destroyed here. A document with an empty view list also counts as
// living only here. Otherwise only this frame goes, and the document stays open in its other
// frames.
void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    if (doc) {
        bool onlyHere = std::all_of(doc->GetViews().begin(), doc->GetViews().end(),
                                    [this](CView* v) { return v->GetParentFrame() == this; });
        if (onlyHere) {
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

// For the main frame the placement is saved while its outer widget still exists. m_pMainWnd is
// then cleared, along with the idle hook that looks the main window up, and only then does the
// message loop quit.
void CFrameWnd::OnDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        platform::SaveWindowPlacement(*GetOuterWidget(), *app);
        app->m_pMainWnd = nullptr;
        platform::detail::IdleHookRef() = nullptr;
        app->QuitMessageLoop();
    }
    CWnd::OnDestroy();
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    // The frame passes the keyboard focus on to its active view, if that view's window still
    // exists.
    if (m_pViewActive && m_pViewActive->GetSafeHwnd())
        m_pViewActive->SetFocus();
}

void CFrameWnd::PostNcDestroy()
{
    // The frame object is deleted later, not inside its own destruction.
    DeleteWindowLater(this);
}

BOOL CFrameWnd::RouteToSelfAndApp(UINT nID, int nCode, CCmdUI* pCmdUI, bool withApp)
{
    // The toolbar and status-bar commands are always claimed here. The update path checks the bar
    // with that ID, the command path toggles it, and both return TRUE.
    if (nID == ID_VIEW_TOOLBAR || nID == ID_VIEW_STATUS_BAR) {
        if (nCode == CN_UPDATE_COMMAND_UI && pCmdUI)
            OnUpdateControlBarMenu(pCmdUI);
        else if (nCode == CN_COMMAND)
            OnBarCheck(nID);
        return TRUE;
    }
    if (withApp && AfxGetApp())
        return AfxGetApp()->OnCmdMsg(nID, nCode, pCmdUI);
    return FALSE;
}

// Routing order: the active view, then the frame's own handlers, then the bar commands and the
// application.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    if (CView* v = GetActiveView(); v && v->OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    return RouteToSelfAndApp(nID, nCode, pCmdUI, true);
}

// If no menu resource has this ID, m_menuBar is left as it was. The third callback gets 0 for a
// submenu entry or a closing menu, which shows the idle message.
void CFrameWnd::BuildMenu(UINT nIDResource)
{
    const platform::MenuTemplate* t = platform::Resources::Get().FindMenu(nIDResource);
    if (!t)
        return;
    // Fly-by help: the highlighted item's prompt, "Ready" again once the
    // menu closes.
    m_menuBar = platform::detail::BuildMenuBar(
        m_widget, *t, [this](UINT id) { ExecuteCommand(id); }, [this](QMenu* menu) { UpdateMenu(menu); },
        [this](UINT id) { SetMessageText(id ? id : UINT(AFX_IDS_IDLEMESSAGE)); });
}

// Runs each time a menu is about to show. Every later recent-file entry is removed and then
// rebuilt from the recent-file list. Only the action with the first recent-file ID stays. With
// three entries, that action reads "&1 <first path>", and entries "&2" and "&3" are inserted right
// after it with IDs ID_FILE_MRU_FILE1+1 and +2. With no list or an empty one, it reads "Recent
// File". All items are then updated.
void CFrameWnd::UpdateMenu(QMenu* menu)
{
    // The recent-file entries take the place of the first recent-file item.
    QAction* first = nullptr;
    for (QAction* a : menu->actions()) {
        UINT id = a->data().toUInt();
        if (id == ID_FILE_MRU_FILE1)
            first = a;
        else if (id > ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST)
            a->deleteLater(), menu->removeAction(a);
    }
    if (first) {
        CWinApp* app = AfxGetApp();
        const auto* recent = app ? app->m_pRecentFileList : nullptr;
        if (!recent || recent->Entries().empty()) {
            first->setText("Recent File");
        } else {
            const auto& e = recent->Entries();
            first->setText(QString::fromStdString("&1 " + e[0]));
            QAction* after = first;
            for (size_t i = 1; i < e.size(); ++i) {
                QString text = QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(e[i]));
                auto* a = new QAction(text, menu);
                UINT id = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
                a->setData(id);
                QObject::connect(a, &QAction::triggered, a, [this, id] { ExecuteCommand(id); });
                QList<QAction*> actions = menu->actions();
                // Each new entry goes in just before the action that follows the previous entry.
                // When that entry is last, the null position appends.
                int at = static_cast<int>(actions.indexOf(after)) + 1;
                menu->insertAction(at < actions.size() ? actions[at] : nullptr, a);
                after = a;
            }
        }
    }
    platform::detail::UpdateMenuItems(menu, this, m_bAutoMenuEnable);
}

// Each accelerator entry becomes a QAction on the frame's widget that runs ExecuteCommand.
// WindowShortcut makes it fire while the frame's top-level window is active. An entry with
// FCONTROL|FSHIFT on 'S' gives Ctrl+Shift+S. Keys QtKeyFromVirtualKey cannot map are skipped.
void CFrameWnd::BuildAccelerators(UINT nIDResource)
{
    const platform::AcceleratorTable* t = platform::Resources::Get().FindAccelerators(nIDResource);
    if (!t)
        return;
    for (const auto& e : t->entries) {
        int key = platform::QtKeyFromVirtualKey(e.key);
        if (!key)
            continue;
        int mods = 0;
        if (e.flags & platform::FCONTROL)
            mods |= Qt::ControlModifier;
        if (e.flags & platform::FSHIFT)
            mods |= Qt::ShiftModifier;
        if (e.flags & platform::FALT)
            mods |= Qt::AltModifier;
        auto* a = new QAction(m_widget);
        a->setShortcut(QKeySequence(mods | key));
        a->setShortcutContext(Qt::WindowShortcut);
        UINT cmd = e.command;
        QObject::connect(a, &QAction::triggered, a, [this, cmd] { ExecuteCommand(cmd); });
        m_widget->addAction(a);
        m_accelerators.push_back(a);
    }
}

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext)
{
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

// Stacks the menu bar, the top bars, the MDI area with stretch 1 and the bottom bars, so the area
// takes all spare height. History order makes the next activation follow recent use. The idle hook
// set here refreshes the main frame's bars and is cleared in CFrameWnd::OnDestroy. The base
// OnCreate comes last, after the layout is built.
int CMDIFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    auto* layout = new QVBoxLayout(m_widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildMenu(m_nIDHelp);
    if (m_menuBar)
        layout->setMenuBar(m_menuBar);
    m_topBars = new QVBoxLayout;
    m_bottomBars = new QVBoxLayout;
    m_mdiArea = new QMdiArea(m_widget);
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    layout->addLayout(m_topBars);
    layout->addWidget(m_mdiArea, 1);
    layout->addLayout(m_bottomBars);
    m_wndMDIClient.AttachWidget(m_mdiArea, true, 0xE900);
    QObject::connect(m_mdiArea, &QMdiArea::subWindowActivated, m_mdiArea, [this](QMdiSubWindow* sub) {
        // Qt reports null when no sub-window is active, and that is ignored. m_activeChild keeps
        // the last child until it is destroyed.
        if (sub)
            if (auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromWidget(sub->widget())))
                ChildActivated(child);
    });
    BuildAccelerators(m_nIDHelp);
    // The programs show OpenGL views in their main frame.
    platform::PrepareForOpenGLWindows(m_widget);
    platform::detail::IdleHookRef() = [] {
        if (auto* f = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
            f->UpdateControlBars();
    };
    return CFrameWnd::OnCreate(lpcs);
}

// Bars join their stack in creation order, top bars above the MDI area and bottom bars below it.
void CMDIFrameWnd::AddBar(QWidget* bar, bool bottom)
{
    (bottom ? m_bottomBars : m_topBars)->addWidget(bar);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // The maximized flag is false when there is no active child or the child has no sub-window.
    if (pbMaximized)
        *pbMaximized =
            m_activeChild && m_activeChild->GetSubWindow() && m_activeChild->GetSubWindow()->isMaximized();
    return m_activeChild;
}

// ChildActivated is called directly as well as through Qt's subWindowActivated signal. It returns
// early when the child is already active, so a repeat is harmless. A window that is not an MDI
// child, or has no sub-window, is ignored.
void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    auto* child = dynamic_cast<CMDIChildWnd*>(pWndActivate);
    if (!child || !child->GetSubWindow())
        return;
    m_mdiArea->setActiveSubWindow(child->GetSubWindow());
    ChildActivated(child);
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetMDIChildren() const
{
    return m_children;
}

// m_children stays in activation order, with the most recent last. Children this frame never
// registered are ignored. The order is refreshed on every call. The view notification, the title
// update and the idle request happen only when the active child changes. The view is told of its
// activation with no previous view.
void CMDIFrameWnd::ChildActivated(CMDIChildWnd* child)
{
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        return;
    std::erase(m_children, child);
    m_children.push_back(child);
    if (child == m_activeChild)
        return;
    m_activeChild = child;
    if (CView* v = child->GetActiveView())
        v->OnActivateView(TRUE, v, nullptr);
    OnUpdateFrameTitle(TRUE);
    RequestIdleUpdate();
}

// When the active child goes, the most recently activated remaining child takes its place. When
// none remain, only the frame's title is reset to its plain form.
void CMDIFrameWnd::ChildDestroyed(CMDIChildWnd* child)
{
    std::erase(m_children, child);
    if (m_activeChild != child)
        return;
    m_activeChild = nullptr;
    if (!m_children.empty())
        MDIActivate(m_children.back());
    else
        OnUpdateFrameTitle(TRUE);
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    return m_activeChild ? m_activeChild->GetActiveDocument() : nullptr;
}

CView* CMDIFrameWnd::GetActiveView() const
{
    // The MDI frame has no view of its own. Its document comes from the active child, and routing
    // reaches that child's view through m_activeChild.
    return nullptr;
}

void CMDIFrameWnd::UpdateControlBars()
{
    CFrameWnd::UpdateControlBars();
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(m_style & FWS_ADDTOTITLE))
        return;
    CDocument* doc = GetActiveDocument();
    UpdateFrameTitleForDocument(bAddToTitle && doc ? doc->GetTitle() : std::string());
}

// The active child routes first, through its view and then its own handlers. The frame then
// handles Cascade and Tile itself, and the remaining commands go to CFrameWnd's routing.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    if (m_activeChild && m_activeChild->OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    // The framework's arrangement of the child windows: cascaded, or tiled
    // over the client area; offered while a child window is open.
    if (nID == ID_WINDOW_CASCADE || nID == ID_WINDOW_TILE_HORZ) {
        if (nCode == CN_UPDATE_COMMAND_UI && pCmdUI)
            pCmdUI->Enable(!m_children.empty());
        else if (nCode == CN_COMMAND && m_mdiArea)
            nID == ID_WINDOW_CASCADE ? m_mdiArea->cascadeSubWindows() : m_mdiArea->tileSubWindows();
        return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pCmdUI);
}

void CMDIFrameWnd::OnClose()
{
    CFrameWnd::OnClose();
}

void CMDIFrameWnd::OnDestroy()
{
    // The list is copied because each child's destruction calls ChildDestroyed, which erases it
    // from m_children. Children already destroyed are skipped.
    std::vector<CMDIChildWnd*> children = m_children;
    for (CMDIChildWnd* c : children)
        if (c->GetSafeHwnd())
            c->DestroyWindow();
    CFrameWnd::OnDestroy();
}

namespace {

// The Close entry of a child window's system menu: the action with one of
// the platform's Close keys (or Ctrl+F4, the one it keeps).
QAction* SystemMenuCloseAction(QMdiSubWindow* sub)
{
    QMenu* menu = sub ? sub->systemMenu() : nullptr;
    if (!menu)
        return nullptr;
    // A menu entry matches if any of its shortcuts is one of the platform's Close bindings or
    // Ctrl+F4. Null comes back when the sub-window has no system menu or no entry matches.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    keys.append(QKeySequence(Qt::CTRL | Qt::Key_F4));
    for (QAction* action : menu->actions())
        for (const QKeySequence& key : action->shortcuts())
            if (keys.contains(key))
                return action;
    return nullptr;
}

} // namespace

CMDIChildWnd::CMDIChildWnd() = default;

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext)
{
    // The parent defaults to the main window. Either way it must be an MDI frame that already has
    // its MDI area, or loading fails.
    m_mdiFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
    if (!m_mdiFrame || !m_mdiFrame->GetMdiArea())
        return FALSE;
    m_nIDHelp = nIDResource;
    // The window is created hidden as a child of the MDI client window, with a 300 by 200 starting
    // size, and is then wrapped in a sub-window.
    if (!CreateEx(0, nullptr, "", (dwDefaultStyle & ~WS_VISIBLE) | WS_CHILD, CRect(0, 0, 300, 200),
                  &m_mdiFrame->m_wndMDIClient, 0, pContext))
        return FALSE;
    QMdiSubWindow* sub = m_mdiFrame->GetMdiArea()->addSubWindow(m_widget);
    // Qt must not delete the sub-window when it closes, because its closing is driven by
    // SubWindowCloser and WM_CLOSE.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // A child window closes with Ctrl+F4 only: Qt's other Close key, Ctrl+W,
    // would make the programs' own Ctrl+W accelerator ambiguous (neither
    // then works).
    if (QAction* close = SystemMenuCloseAction(sub))
        close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    sub->installEventFilter(new SubWindowCloser(sub, this));
    // The sub-window stays hidden until ActivateFrame. The inner widget is shown now so it appears
    // along with the sub-window.
    sub->hide();
    m_widget->show();
    m_sub = sub;
    m_outer = sub;
    // The new child goes to the front of the list, the least recently activated position, until
    // ChildActivated moves it to the back.
    m_mdiFrame->m_children.insert(m_mdiFrame->m_children.begin(), this);
    return TRUE;
}

void CMDIChildWnd::EnableSystemMenuClose(BOOL bEnable)
{
    // The flag is kept even before a sub-window exists. It is the setting SubWindowCloser consults
    // before sending WM_CLOSE.
    m_closeEnabled = bEnable != FALSE;
    if (!m_sub)
        return;
    const bool visible = m_sub->isVisible();
    m_sub->setWindowFlag(Qt::WindowCloseButtonHint, bEnable != FALSE);
    if (QAction* close = SystemMenuCloseAction(m_sub))
        close->setEnabled(bEnable != FALSE);
    // The sub-window draws its close button whatever the hint says: it is
    // drawn faded instead.
    platform::detail::ShowCloseButtonDisabled(m_sub, bEnable == FALSE);
    // Changing the flags hides the sub-window.
    if (visible)
        m_sub->show();
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    return m_mdiFrame;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    if (!m_sub)
        return;
    // SW_SHOWMAXIMIZED maximizes the sub-window. Any other value only shows a hidden sub-window.
    // In every case the child is then activated.
    if (nCmdShow == SW_SHOWMAXIMIZED)
        m_sub->showMaximized();
    else if (m_sub->isHidden())
        m_sub->show();
    MDIActivate();
}

void CMDIChildWnd::MDIActivate()
{
    // The frame is told first, which updates its titles and bars, and then the active view takes
    // the keyboard focus.
    if (m_mdiFrame)
        m_mdiFrame->MDIActivate(this);
    if (m_pViewActive)
        m_pViewActive->SetFocus();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // A child's caption is the document title alone. The MDI frame is then told and builds its own
    // title from its active child's document.
    if (m_style & FWS_ADDTOTITLE) {
        CDocument* doc = GetActiveDocument();
        if (bAddToTitle && doc)
            SetWindowText(doc->GetTitle());
    }
    if (m_mdiFrame)
        m_mdiFrame->OnUpdateFrameTitle(bAddToTitle);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // No application routing here: the MDI frame routes to the application after its active child
    // has declined.
    if (CView* v = GetActiveView(); v && v->OnCmdMsg(nID, nCode, pCmdUI))
        return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pCmdUI);
}

void CMDIChildWnd::OnDestroy()
{
    if (m_mdiFrame)
        m_mdiFrame->ChildDestroyed(this);
    CFrameWnd::OnDestroy();
}

BOOL CControlBar::CreateBar(CWnd* pParent, QWidget* widget, DWORD style, UINT nID)
{
    // Only an MDI frame or a dialog can host a bar. On failure the widget is deleted, so the
    // caller gives up the widget in every case.
    auto* frame = dynamic_cast<CMDIFrameWnd*>(pParent);
    auto* dialog = dynamic_cast<CDialog*>(pParent);
    if ((!frame && !dialog) || !pParent->GetWidget()) {
        delete widget;
        return FALSE;
    }
    m_host = pParent;
    m_barStyle = style;
    widget->setParent(pParent->GetWidget());
    const bool bottom = (style & CBRS_BOTTOM) != 0;
    if (frame)
        frame->AddBar(widget, bottom);
    else
        dialog->AddBar(widget, bottom);
    AttachWidget(widget, true, nID);
    // m_style keeps only WS_CHILD and the visible bit, and OnBarCheck and OnUpdateControlBarMenu
    // read them through GetStyle.
    m_style = WS_CHILD | (style & WS_VISIBLE);
    widget->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

void CControlBar::RunCommand(UINT nID)
{
    // A button's command goes to the host frame's ExecuteCommand or the dialog's, so it is first
    // checked against its update handler.
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_host))
        frame->ExecuteCommand(nID);
    else if (auto* dialog = dynamic_cast<CDialog*>(m_host))
        dialog->ExecuteCommand(nID);
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT, UINT nFlag, CRect* lpRectParam)
{
    // The layout is activated first so the bars' geometries are current.
    if (!m_widget)
        return;
    // The window's layout places the bars.
    if (QLayout* layout = m_widget->layout())
        layout->activate();
    // Only a reposQuery with an output rectangle reports the area left over. That area is the
    // client rectangle minus every visible menu bar, and minus every visible direct-child bar
    // whose ID lies in the range. With a 400-high client, a toolbar spanning rows 0 to 29 and a
    // status bar starting at row 380, the result runs from 30 to 380.
    if (nFlag != reposQuery || !lpRectParam)
        return;
    GetClientRect(lpRectParam);
    for (QWidget* c : m_widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c->isHidden())
            continue;
        bool bottom = false;
        if (!qobject_cast<QMenuBar*>(c)) {
            auto* bar = dynamic_cast<CControlBar*>(FromWidget(c));
            if (!bar || bar->GetDlgCtrlID() < nIDFirst || bar->GetDlgCtrlID() > nIDLast)
                continue;
            bottom = (bar->GetBarStyle() & CBRS_BOTTOM) != 0;
        }
        const QRect g = c->geometry();
        if (bottom)
            lpRectParam->bottom = std::min<LONG>(lpRectParam->bottom, g.top());
        else
            lpRectParam->top = std::max<LONG>(lpRectParam->top, g.bottom() + 1);
    }
}

BOOL CToolBar::Create(CWnd* pParent, DWORD dwStyle, UINT nID)
{
    // A toolbar is fixed in its place. If CreateBar fails, it deletes the widget.
    m_bar = new QToolBar;
    m_bar->setMovable(false);
    return CreateBar(pParent, m_bar, dwStyle, nID);
}

BOOL CToolBar::CreateEx(CWnd* pParent, DWORD, DWORD dwStyle, CRect, UINT nID)
{
    return Create(pParent, dwStyle, nID);
}

// The bitmap with the toolbar's ID is one strip of images, one per button, side by side.
// Separators take no image, so the third button takes the image at x = 2 * buttonWidth, which is x
// 32 for 16-wide buttons. A button's text is its tooltip string, or its prompt when it has no
// tooltip. A missing bitmap leaves the buttons without icons.
BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    const platform::ToolBarTemplate* t = platform::Resources::Get().FindToolBar(nIDResource);
    if (!t || !m_bar)
        return FALSE;
    QImage strip;
    std::string path = platform::Resources::Get().FindBitmap(nIDResource);
    if (!path.empty())
        strip.load(QString::fromStdString(path));
    if (!strip.isNull()) {
        // The button face colour of the bitmap shows the bar through it.
        strip = strip.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x)
                if ((strip.pixel(x, y) & 0xFFFFFF) == 0xC0C0C0)
                    strip.setPixel(x, y, 0);
    }
    int image = 0;
    for (UINT id : t->buttons) {
        if (id == ID_SEPARATOR) {
            m_bar->addSeparator();
            continue;
        }
        std::string tip = Prompt(id, true);
        auto* a = m_bar->addAction(QString::fromStdString(tip.empty() ? Prompt(id, false) : tip));
        a->setToolTip(a->text());
        a->setData(id);
        QObject::connect(a, &QAction::hovered, a, [this, id] { ShowFlyBy(id); });
        if (!strip.isNull())
            a->setIcon(QIcon(
                QPixmap::fromImage(strip.copy(image * t->buttonWidth, 0, t->buttonWidth, t->buttonHeight))));
        ++image;
        QObject::connect(a, &QAction::triggered, a, [this, id] { RunCommand(id); });
        m_buttons.push_back(a);
    }
    // When the pointer leaves the bar, the status line goes back to the idle message.
    m_bar->installEventFilter(new LeaveWatcher(m_bar, [this] { ShowFlyBy(AFX_IDS_IDLEMESSAGE); }));
    return TRUE;
}

void CToolBar::ShowFlyBy(UINT nID)
{
    // Fly-by text is shown only for bars created with CBRS_FLYBY. A frame host writes it through
    // SetMessageText.
    if (!(m_barStyle & CBRS_FLYBY))
        return;
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_host))
        frame->SetMessageText(nID);
    else if (m_host)
        // A dialog's toolbar writes into the dialog's own status bar.
        for (CStatusBar* s : ChildWindows<CStatusBar>(m_host))
            s->SetPaneText(0, Prompt(nID, false));
}

void CToolBar::UpdateButtons(CFrameWnd* target)
{
    OnUpdateCmdUI(target, target->m_bAutoMenuEnable);
}

void CToolBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // Each button is updated through its command ID and the given disable-if-no-handler flag.
    for (QAction* a : m_buttons) {
        ActionCmdUI ui(a->data().toUInt(), a);
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

QAction* CToolBar::FindButton(UINT nID) const
{
    for (QAction* a : m_buttons)
        if (a->data().toUInt() == nID)
            return a;
    return nullptr;
}

BOOL CStatusBar::Create(CWnd* pParent, DWORD dwStyle, UINT nID)
{
    m_bar = new QStatusBar;
    m_bar->setSizeGripEnabled(false);
    // A status bar always sits with the bottom bars, whatever style is passed.
    return CreateBar(pParent, m_bar, dwStyle | CBRS_BOTTOM, nID);
}

// Replaces all panes. Deleting a label also takes it off the bar. Pane 0 takes the spare width on
// the left, and the later panes sit at the right as permanent widgets. Separator IDs start with
// the idle message. A null list or a count of zero or less changes nothing and returns FALSE.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (!m_bar || !ids || count <= 0)
        return FALSE;
    for (QLabel* l : m_panes)
        delete l;
    m_panes.clear();
    m_ids.assign(ids, ids + count);
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel;
        // A long text (a file's whole path) is cut at the pane's edge; it
        // never widens the main window past the screen.
        label->setMinimumWidth(1);
        if (ids[i] == ID_SEPARATOR)
            label->setText(QString::fromStdString(Prompt(AFX_IDS_IDLEMESSAGE, false)));
        if (i == 0)
            m_bar->addWidget(label, 1);
        else
            m_bar->addPermanentWidget(label);
        m_panes.push_back(label);
    }
    return TRUE;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    // An index outside the panes is ignored. A stretching pane keeps the 1-pixel minimum width
    // that SetIndicators gave it.
    if (index < 0 || index >= static_cast<int>(m_panes.size()))
        return;
    m_ids[size_t(index)] = id;
    QLabel* l = m_panes[size_t(index)];
    l->setFrameStyle((style & SBPS_NOBORDERS) ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
    if (width > 0 && !(style & SBPS_STRETCH))
        l->setMinimumWidth(width);
}

BOOL CStatusBar::SetPaneText(int index, const std::string& text, BOOL)
{
    if (index < 0 || index >= static_cast<int>(m_panes.size()))
        return FALSE;
    m_panes[size_t(index)]->setText(QString::fromStdString(text));
    return TRUE;
}

std::string CStatusBar::GetPaneText(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_panes.size()))
        return {};
    return m_panes[size_t(index)]->text().toStdString();
}

// Gives the first pane with this ID, or -1 when none has it.
int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id)
            return static_cast<int>(i);
    return -1;
}

void CStatusBar::UpdatePanes(CFrameWnd* target)
{
    // FALSE keeps a pane with no update handler enabled, unlike menu items and buttons.
    OnUpdateCmdUI(target, FALSE);
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL)
{
    for (size_t i = 0; i < m_ids.size(); ++i) {
        // Separator panes have no command to update. They hold the messages written by
        // SetMessageText and ShowFlyBy.
        if (m_ids[i] == ID_SEPARATOR)
            continue;
        PaneCmdUI ui(m_ids[i], m_panes[i]);
        ui.DoUpdate(pTarget, FALSE);
    }
}

CFrameWnd* CWnd::GetParentFrame() const
{
    // The nearest frame among the ancestors, not counting the window itself; null when none is a
    // frame.
    for (CWnd* p = GetParent(); p; p = p->GetParent())
        if (auto* f = dynamic_cast<CFrameWnd*>(p))
            return f;
    return nullptr;
}
