// The programs' main window. Constructing it reads the patterns and the
// material database (a program cannot work without one); creating it makes
// the toolbar and the status bar. The child windows of the document are
// tiled by the program's rule (by default the fixed groups of the block
// programs) whenever one opens or closes, a bar is shown or hidden, or the
// window changes size.
#include "common/ui/MainFrame.h"

#include <QLayout>
#include <QMdiArea>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace common {

CMainFrame::CMainFrame(const MainFrameSetup& setup)
    : m_dlgPatterns(setup.programFolder + "/Patterns.pat", this),
      m_dlgMaterialDatabase(setup.programFolder + "/../Materials/*.qkm", &m_dlgPatterns,
                            setup.materialPropertyMask, setup.language, this),
      m_toolBarId(setup.toolBarId), m_statusPaneId(setup.statusPaneId),
      m_sideBySideGroups(setup.sideBySideGroups), m_viewGroupOf(setup.viewGroupOf)
{
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // Without a material database the program cannot work: the dialog has
    // said so, the frame is not created and the program ends.
    if (m_dlgMaterialDatabase.GetDatabases().empty())
        return -1;
    if (CMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM) ||
        !m_wndToolBar.LoadToolBar(m_toolBarId))
        return -1;
    const UINT indicators[] = {ID_SEPARATOR, m_statusPaneId};
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP) ||
        !m_wndStatusBar.SetIndicators(indicators, 2))
        return -1;
    m_wndStatusBar.SetPaneInfo(1, m_statusPaneId, SBPS_NOBORDERS | SBPS_STRETCH, 0);
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIFrameWnd::OnSize(nType, cx, cy);
    ArrangeViewFrames();
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    const BOOL handled = CMDIFrameWnd::OnCmdMsg(nID, nCode, pCmdUI);
    if (handled && nCode == CN_COMMAND && (nID == ID_VIEW_TOOLBAR || nID == ID_VIEW_STATUS_BAR))
        ArrangeViewFrames();
    // With no model open nothing speaks for the status pane: it shows
    // nothing rather than what it last said of a model now closed.
    if (!handled && nCode == CN_UPDATE_COMMAND_UI && nID == m_statusPaneId && pCmdUI) {
        pCmdUI->SetText("");
        return TRUE;
    }
    return handled;
}

void CTitledDocument::SetPathName(const std::string& path, BOOL bAddToMRU)
{
    CDocument::SetPathName(path, bAddToMRU);
    UpdateMainTitle();
}

std::string CMainFrame::MainTitle()
{
    auto* doc = dynamic_cast<MainTitleSource*>(GetActiveDocument());
    return doc ? doc->MainTitle() : std::string();
}

void CMainFrame::UpdateMainTitle()
{
    if (auto* doc = dynamic_cast<MainTitleSource*>(GetActiveDocument()))
        doc->UpdateMainTitle();
}

void CMainFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    const std::string title = MainTitle();
    if (title.empty())
        CMDIFrameWnd::OnUpdateFrameTitle(bAddToTitle);
    else
        SetWindowText(title);
}

bool CMainFrame::ToolBarVisible() const
{
    return m_wndToolBar.GetSafeHwnd() && m_wndToolBar.IsWindowVisible();
}

bool CMainFrame::StatusBarVisible() const
{
    return m_wndStatusBar.GetSafeHwnd() && m_wndStatusBar.IsWindowVisible();
}

void CMainFrame::ArrangeViewFrames()
{
    if (m_arranging || !GetSafeHwnd() || !GetMdiArea())
        return;
    m_arranging = true;
    // The bars may just have been shown or hidden: settle the client area first.
    if (QWidget* holder = GetMdiArea()->parentWidget(); holder && holder->layout())
        holder->layout()->activate();

    std::vector<CView*> views;
    for (CMDIChildWnd* child : GetMDIChildren())
        if (CView* v = child->GetActiveView())
            views.push_back(v);
    const QSize client = GetMdiArea()->viewport()->size();
    const std::vector<std::optional<ClientRect>> places = TileViews(views, client.width(), client.height());
    for (size_t i = 0; i < views.size() && i < places.size(); ++i)
        if (CFrameWnd* frame = views[i]->GetParentFrame(); frame && places[i])
            frame->MoveWindow(places[i]->x, places[i]->y, places[i]->width, places[i]->height, TRUE);
    UpdateMainTitle();
    m_arranging = false;
}

std::vector<std::optional<ClientRect>> CMainFrame::TileViews(const std::vector<CView*>& views, int width,
                                                             int height) const
{
    std::array<bool, 5> open{};
    std::array<int, 5> members{};
    for (CView* v : views)
        if (ViewGroup g = ViewGroupOf(v); g != ViewGroup::None) {
            open[size_t(g)] = true;
            ++members[size_t(g)];
        }
    const auto layout = ComputeViewLayout(open);
    std::erase_if(m_openOrder,
                  [&](const CView* v) { return std::find(views.begin(), views.end(), v) == views.end(); });
    for (const CView* v : views)
        if (std::find(m_openOrder.begin(), m_openOrder.end(), v) == m_openOrder.end())
            m_openOrder.push_back(v);
    // A view's column: how many views of its group opened before it.
    const auto columnOf = [&](const CView* v, ViewGroup g) {
        int column = 0;
        for (const CView* earlier : m_openOrder) {
            if (earlier == v)
                break;
            column += ViewGroupOf(earlier) == g;
        }
        return column;
    };
    std::vector<std::optional<ClientRect>> places;
    for (CView* v : views) {
        const ViewGroup g = ViewGroupOf(v);
        if (g == ViewGroup::None || !layout[size_t(g)]) {
            places.push_back(std::nullopt);
            continue;
        }
        const size_t i = size_t(g);
        const FractionRect r =
            m_sideBySideGroups[i] ? ColumnOfGroup(*layout[i], columnOf(v, g), members[i]) : *layout[i];
        places.push_back(PlaceInClient(r, width, height));
    }
    return places;
}

ViewGroup CMainFrame::ViewGroupOf(const CView* view) const
{
    return m_viewGroupOf ? m_viewGroupOf(view) : ViewGroup::None;
}

CMainFrame* GetMainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

void ArrangeMainFrameViews()
{
    if (CMainFrame* main = GetMainFrame())
        main->ArrangeViewFrames();
}

} // namespace common
