// The graphic output window's shell: the pane, opening, the bars and the
// caption, the panes, painting through an off-screen bitmap, the idle
// read-out and the command routing.
#include "common/ui/GraphicOutputShell.h"

#include "common/core/ErrorCode.h"
#include "common/kernels/picture/PictureOutputRules.h"
#include "common/ui/ActiveDocument.h"
#include "common/ui/EscLatch.h"
#include "common/ui/MainFrame.h"
#include "common/ui/OutputWindowPlace.h"
#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "platform/ui/DC.h"
#include "platform/ui/DocView.h"
#include "platform/ui/SysColor.h"

#include <QGridLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace common {

// ---- The program's setup ----

void TakeWindowIds(GraphicOutputIds& ids, UINT dialog, UINT accelerators, UINT pane, UINT statusPane,
                   UINT title)
{
    ids.dialog = dialog;
    ids.accelerators = accelerators;
    ids.pane = pane;
    ids.statusPane = statusPane;
    ids.title = title;
}

// Worked example: perspective 100 gives sections 101..106, rotate 107, and pan 108 through numbers
// 114. sectionRclFirst and keyLeft are not set here and stay as they were.
void NumberViewCommands(GraphicOutputIds& ids, UINT perspective)
{
    ids.perspective = perspective;
    ids.sectionFirst = perspective + 1;
    ids.rotate = perspective + 7;
    NumberNavigationCommands(ids, perspective + 8);
}

void NumberSettingsCommands(GraphicOutputIds& ids, UINT clipObject)
{
    ids.clipObject = clipObject;
    ids.clipOff = clipObject + 1;
    ids.temperatureRange = clipObject + 2;
    ids.heatFluxRange = clipObject + 3;
    ids.lineStyles = clipObject + 4;
}

// The print command must be saveAs + 1, because GraphicOutputCtrlKeys binds Ctrl+P to that number.
void NumberFileCommands(GraphicOutputIds& ids, UINT saveImage)
{
    ids.saveImage = saveImage;
    ids.printImage = saveImage + 1;
    ids.exit = saveImage + 2;
}

// This order must match GraphicOutputZoomMenu, GraphicOutputButtons and GraphicOutputCtrlKeys,
// which all count from pan the same way.
void NumberNavigationCommands(GraphicOutputIds& ids, UINT pan)
{
    ids.pan = pan;
    ids.zoomWindow = pan + 1;
    ids.zoomIn = pan + 2;
    ids.zoomOut = pan + 3;
    ids.zoomTotal = pan + 4;
    ids.previousView = pan + 5;
    ids.numbers = pan + 6;
}

void TakeDataFileName(GraphicOutputSetup& setup, const std::string& dataFilePath, const char* extension)
{
    // stem() drops the folder and the last extension: "dir/wall.dat" gives "wall". The caption
    // then shows the program's extension, not the file's.
    setup.dataFileStem = std::filesystem::path(dataFilePath).stem().string();
    setup.dataFileExtension = extension;
}

void TakeMainFrameBars(GraphicOutputSetup& setup)
{
    // The cast gives null when there is no main window or it is not a CMainFrame; both bars are
    // then shown.
    const auto* main = dynamic_cast<const CMainFrame*>(AfxGetMainWnd());
    setup.toolBarVisible = !main || main->ToolBarVisible();
    setup.statusBarVisible = !main || main->StatusBarVisible();
}

// ---- The pane ----

void CGraphicPane::OnPaint()
{
    // The paint DC is made even without an owner, so the paint message is still answered.
    CPaintDC dc(this);
    if (m_owner)
        m_owner->PaintPane(&dc);
}

// Reporting the background as erased skips any fill that would flash before the bitmap is copied
// over it.
BOOL CGraphicPane::OnEraseBkgnd(CDC*)
{
    // The paint covers the whole pane.
    return TRUE;
}

void CGraphicPane::OnLButtonDown(UINT, CPoint point)
{
    // Button and move points are turned into picture pixels here; the wheel's point is passed on
    // as received.
    if (m_owner)
        m_owner->PaneLButtonDown(m_owner->ToPicture(point));
}

void CGraphicPane::OnMouseMove(UINT, CPoint point)
{
    if (m_owner)
        m_owner->PaneMouseMove(m_owner->ToPicture(point));
}

void CGraphicPane::OnLButtonUp(UINT, CPoint point)
{
    if (m_owner)
        m_owner->PaneLButtonUp(m_owner->ToPicture(point));
}

BOOL CGraphicPane::OnMouseWheel(UINT, short zDelta, CPoint point)
{
    if (m_owner)
        m_owner->PaneMouseWheel(zDelta, point);
    // The wheel counts as handled even when there is no owner.
    return TRUE;
}

void CGraphicPane::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_owner)
        m_owner->PaneRightButton();
    CWnd::OnRButtonDown(nFlags, point);
}

// ---- Opening ----

namespace {

// A command the program's window does not have (id 0) answers no id: its
// range would otherwise start at 0 and take IDOK and IDCANCEL (Enter, Esc).
CommandEntry IfPresent(CommandEntry entry)
{
    // For example, an id of 0 becomes the range 1..0, whose last is below its first.
    if (entry.first == 0) {
        entry.first = 1;
        entry.last = 0;
    }
    return entry;
}

CommandMap ShellCommands(const GraphicOutputIds& ids)
{
    using W = CGraphicOutputShell;
    // Every entry goes through IfPresent, so a program leaves its unused ids at 0. The mouse-mode
    // commands are one-id ranges so that OnMouseModeCommand receives the id, and both section
    // namings reach OnSection.
    return {
        IfPresent(::OnCommand(ids.saveImage, &W::OnSaveImage)),
        IfPresent(::OnCommand(ids.printImage, &W::OnPrintImage)),
        IfPresent(::OnCommand(ids.exit, &W::OnExit)),
        IfPresent(OnCommandRange(ids.keyLeft, ids.keyLeft + 3, &W::OnArrowKey)),
        IfPresent(::OnCommand(ids.perspective, &W::OnPerspective)),
        IfPresent(OnCommandRange(ids.sectionFirst, ids.sectionFirst + 5, &W::OnSection)),
        IfPresent(OnCommandRange(ids.sectionRclFirst, ids.sectionRclFirst + 5, &W::OnSection)),
        IfPresent(OnCommandRange(ids.rotate, ids.rotate, &W::OnMouseModeCommand)),
        IfPresent(OnCommandRange(ids.pan, ids.pan, &W::OnMouseModeCommand)),
        IfPresent(OnCommandRange(ids.zoomWindow, ids.zoomWindow, &W::OnMouseModeCommand)),
        IfPresent(OnCommandRange(ids.zoomIn, ids.zoomIn, &W::OnMouseModeCommand)),
        IfPresent(::OnCommand(ids.zoomOut, &W::OnZoomOut)),
        IfPresent(::OnCommand(ids.zoomTotal, &W::OnZoomTotal)),
        IfPresent(::OnCommand(ids.previousView, &W::OnPreviousView)),
        IfPresent(::OnCommand(ids.numbers, &W::OnZoomNumbers)),
        IfPresent(::OnCommand(ids.clipObject, &W::OnClipObject)),
        IfPresent(::OnCommand(ids.clipOff, &W::OnClipOff)),
        IfPresent(::OnCommand(ids.temperatureRange, &W::OnTemperatureRange)),
        IfPresent(::OnCommand(ids.heatFluxRange, &W::OnHeatFluxRange)),
        IfPresent(::OnCommand(ids.lineStyles, &W::OnLineStyles)),
        IfPresent(::OnCommand(ids.imageSize, &W::OnImageSize)),
    };
}

} // namespace

// m_setup is declared before m_commands, so ShellCommands reads the moved-in setup; the parameter
// itself has been moved from by then.
CGraphicOutputShell::CGraphicOutputShell(GraphicOutputSetup setup, CWnd* pParent)
    : CDialog(setup.ids.dialog, pParent), m_setup(std::move(setup)), m_commands(ShellCommands(m_setup.ids))
{
    m_pane.m_owner = this;
    m_hAccel = LoadAccelerators(m_setup.ids.accelerators);
}

BOOL CGraphicOutputShell::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetMenu(m_setup.menu);
    CWaitCursor wait;
    PlaceOverMainWindow(*this);
    // Subclassing routes the View control's messages to CGraphicPane; the grid's margins are
    // zeroed only when that succeeds.
    if (m_pane.SubclassDlgItem(m_setup.ids.pane, this))
        if (QGridLayout* grid = GetControlLayout())
            grid->setContentsMargins(0, 0, 0, 0);
    if (m_setup.statusBarVisible) {
        // Pane 0 is the stretching text pane that SetReadout writes to; pane 1, the program's, is
        // set borderless with width 0.
        const UINT indicators[] = {ID_SEPARATOR, m_setup.ids.statusPane};
        m_hasStatusBar = m_statusBar.Create(this) && m_statusBar.SetIndicators(indicators, 2);
        if (m_hasStatusBar)
            m_statusBar.SetPaneInfo(1, m_setup.ids.statusPane, SBPS_NOBORDERS, 0);
    }
    if (m_setup.toolBarVisible)
        m_hasToolBar = CreateOutputToolBar(*this, m_toolBar, m_setup.menu);
    // The bars are positioned first so that LayoutPanes measures the pane that remains.
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    LayoutPanes();
    CDocument* doc = GetActiveDocumentOfMainFrame();
    // For example, title "Output", stem "wall", extension ".dat" and a modified document give
    // "Output [wall.dat *]".
    SetWindowText(platform::LoadString(m_setup.ids.title) + " [" + m_setup.dataFileStem +
                  m_setup.dataFileExtension + (doc && doc->IsModified() ? " *" : "") + "]");
    return TRUE;
}

// ---- The picture's pixels ----

double CGraphicOutputShell::PixelRatio() const
{
    // Without a window handle the ratio is 1.
    return m_pane.GetSafeHwnd() ? m_pane.GetDevicePixelRatio() : 1.0;
}

CSize CGraphicOutputShell::PictureSize() const
{
    // The pane's drawing surface, whose device pixels the picture fills.
    return m_pane.GetSafeHwnd() ? m_pane.GetFrameSize() : CSize();
}

CPoint CGraphicOutputShell::ToPicture(CPoint client) const
{
    // The picture pixel under the client pixel's centre.
    const double ratio = PixelRatio();
    // At ratio 2, client (10, 5) gives floor(10.5 * 2) = 21 and floor(5.5 * 2) = 11; at ratio 1
    // the point stays as it is.
    return {static_cast<int>(std::floor((client.x + 0.5) * ratio)),
            static_cast<int>(std::floor((client.y + 0.5) * ratio))};
}

CPoint CGraphicOutputShell::ToClient(CPoint picture) const
{
    // The client pixel whose centre ToPicture puts on the picture pixel.
    const double ratio = PixelRatio();
    // At ratio 2, picture x 20 gives lround(9.75) = 10 and x 21 gives lround(10.25) = 10, so both
    // device pixels of client pixel 10 map back to it.
    return {static_cast<int>(std::lround((picture.x + 0.5) / ratio - 0.5)),
            static_cast<int>(std::lround((picture.y + 0.5) / ratio - 0.5))};
}

int CGraphicOutputShell::PaneFontSize() const
{
    // Ratio 1.5 gives 12 points; the result never falls below 1.
    return std::max(1, static_cast<int>(std::lround(8 * PixelRatio())));
}

void CGraphicOutputShell::LayoutPanes()
{
    const CSize size = PictureSize();
    const OutputPanes panes = PanesOf(size.cx, size.cy);
    m_picturePane = panes.picture;
    m_legendPane = panes.legend;
    kernels::ViewCamera& camera = Camera();
    // The camera takes the picture pane's size, not the whole pane's, so the legend's strip is
    // left out.
    camera.m_cx = m_picturePane.Width();
    camera.m_cy = m_picturePane.Height();
}

BOOL CGraphicOutputShell::PreTranslateMessage(MSG* pMsg)
{
    // Esc skips the accelerator table and goes to the dialog's own handling, which ends in
    // OnCancel. Other keys try the dialog first, then the window's accelerators.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return CDialog::PreTranslateMessage(pMsg);
    if (CDialog::PreTranslateMessage(pMsg))
        return TRUE;
    return m_hAccel && TranslateAccelerator(this, m_hAccel, pMsg);
}

LRESULT CGraphicOutputShell::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KICKIDLE:
        // Idle time in the modal loop updates the bars' commands first, then the read-out.
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, 0, 0, TRUE, FALSE);
        IdleReadout();
        return 0;
    case WM_SIZE: {
        // LayoutPanes runs after the base handling, reading the pane's size only then.
        const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
        LayoutPanes();
        return r;
    }
    case WM_CLOSE:
        // A loop under way ends through Esc first.
        if (m_looping || m_drawing)
            return 0;
        // The window manager's close request (the title bar's button,
        // Alt+F4) closes it as Exit does, and so does a bitmap that could
        // not be made (the document then reports it).
        EndDialog(IDCANCEL);
        return 0;
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

OutputPanes CGraphicOutputShell::PanesOf(int width, int height) const
{
    const kernels::PicturePanes panes = kernels::LayoutPicturePanes(width, height, LegendShown());
    return {panes.picture, panes.legend};
}

void CGraphicOutputShell::OnUpdateCommand(CCmdUI* pCmdUI)
{
    // These defaults match CommandState's own; a check of -1 leaves the item's check mark
    // untouched.
    bool enable = true;
    int check = -1;
    CommandState(pCmdUI->m_nID, enable, check);
    pCmdUI->Enable(enable);
    if (check >= 0)
        pCmdUI->SetCheck(check);
}

BOOL CGraphicOutputShell::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // During a loop or a picture, commands are swallowed as handled, while update queries (pCmdUI
    // set) still run. Otherwise the order is the shell's map, then the program's, then the base's.
    if ((m_looping || m_drawing) && nCode == CN_COMMAND && !pCmdUI)
        return TRUE;
    return m_commands.Dispatch(this, nID, nCode, pCmdUI) || OnProgramCmdMsg(nID, nCode, pCmdUI) ||
           CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

void CGraphicOutputShell::OnCancel()
{
    // Esc that ends a drag does only that.
    if (m_drag.dragging) {
        EndDrag();
        return;
    }
    // An Esc that ends no drag clears the stop flag and closes only where escCloses is set.
    m_stop = false;
    if (m_setup.escCloses)
        OnExit();
}

void CGraphicOutputShell::OnExit()
{
    // The base OnCancel ends the modal dialog; calling the override instead would rerun the drag
    // and escCloses checks.
    CDialog::OnCancel();
}

// ---- Painting ----

void CGraphicOutputShell::PrepareCamera(int width, int height)
{
    kernels::ViewCamera& camera = Camera();
    camera.m_cx = width;
    camera.m_cy = height;
    if (!IsSection())
        ProjectPerspective();
}

RenderResult CGraphicOutputShell::Render(int width, int height, int fontSize, COLORREF legendFill,
                                         CBitmap& bitmap)
{
    RenderRequest request;
    request.width = width;
    request.height = height;
    request.fontSize = fontSize;
    request.legend = LegendShown();
    request.legendFill = legendFill;
    // The panes come from the requested size, so a file or page gets its own layout. The camera is
    // left at that size, which is why PaintPane and Refresh call LayoutPanes afterwards.
    const OutputPanes panes = PanesOf(width, height);
    PrepareCamera(panes.picture.Width(), panes.picture.Height());
    // The count rises before drawing, so stopped and failed pictures are counted too.
    ++m_picturesDrawn;
    // The Esc poll lets events through: input waits until the picture is done.
    const bool wasDrawing = m_drawing;
    m_drawing = true;
    RenderResult result;
    {
        // The watch lasts only as long as DrawPicture.
        const OptionalEscWatch watch(m_setup.escLatch);
        result = DrawPicture(request, bitmap);
    }
    m_drawing = wasDrawing;
    // Inside a loop, a whole picture leaves m_stop as it is, so a stop seen earlier still ends the
    // loop.
    if (result == RenderResult::Stopped) {
        m_stop = true;
        GiveBackBorrowedSettings();
    } else if (result == RenderResult::Drawn && !m_looping) {
        // A whole picture outside a loop (whose stop flag ends the loop)
        // follows no stopped one any more.
        m_stop = false;
    }
    return result;
}

void CGraphicOutputShell::BitmapFailed()
{
    // The next paint sees the error code and posts WM_CLOSE, which WindowProc turns into EndDialog
    // unless a loop or picture is under way.
    SetErrorCode(m_setup.bitmapError);
    InvalidatePicture(true);
}

void CGraphicOutputShell::PaintPane(CDC* pDC)
{
    if (ErrorCode() != 0) {
        // Posting defers the close until after this paint has returned.
        PostMessage(WM_CLOSE);
        return;
    }
    // During an export, a loop or a picture, the paint shows nothing new.
    if (m_rendering || m_looping || m_drawing)
        return;
    GiveBackBorrowedSettings();
    CRect client;
    m_pane.GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CBitmap bitmap;
    const CSize size = PictureSize();
    // On the screen, the legend pane is filled with the button-face colour.
    const RenderResult r = Render(size.cx, size.cy, PaneFontSize(), GetSysColor(COLOR_BTNFACE), bitmap);
    // This resets the panes and the camera to the window's size after Render.
    LayoutPanes();
    if (r == RenderResult::NoBitmap) {
        BitmapFailed();
        return;
    }
    // A stopped picture is not shown.
    if (r != RenderResult::Drawn)
        return;
    ShowPicture(pDC, bitmap);
}

void CGraphicOutputShell::ShowPicture(CDC* pDC, CBitmap& bitmap)
{
    // The picture's pixels are the pane's device pixels: shown one for one.
    CRect client;
    m_pane.GetClientRect(&client);
    // Giving the image the pane's ratio lets a copy of client width by height carry every device
    // pixel of the picture.
    bitmap.Image().setDevicePixelRatio(PixelRatio());
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* old = memory.SelectObject(&bitmap);
    pDC->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The old bitmap is selected back before the memory DC is destroyed.
    memory.SelectObject(old);
}

bool CGraphicOutputShell::Refresh()
{
    // With no pane or an empty one there is nothing to draw, and that counts as success, not as a
    // stop.
    if (!m_pane.GetSafeHwnd())
        return true;
    CRect client;
    m_pane.GetClientRect(&client);
    if (client.IsRectEmpty())
        return true;
    CBitmap bitmap;
    const CSize size = PictureSize();
    const RenderResult r = Render(size.cx, size.cy, PaneFontSize(), GetSysColor(COLOR_BTNFACE), bitmap);
    LayoutPanes();
    if (r == RenderResult::NoBitmap) {
        BitmapFailed();
        return false;
    }
    // False even for a drawn picture while m_stop remains set from a loop.
    if (r != RenderResult::Drawn || m_stop)
        return false;
    // A client DC draws at once, outside any paint message.
    CClientDC dc(&m_pane);
    ShowPicture(&dc, bitmap);
    return true;
}

void CGraphicOutputShell::InvalidatePicture(bool erase)
{
    if (m_pane.GetSafeHwnd())
        m_pane.Invalidate(erase);
}

// ---- Read-out ----

void CGraphicOutputShell::SetReadout(const std::string& text)
{
    if (m_hasStatusBar)
        m_statusBar.SetPaneText(0, text);
}

void CGraphicOutputShell::IdleReadout()
{
    // The read-out is skipped without a status bar, when the mouse has not moved since the last
    // read-out, or before any position is known (x of -1).
    if (!m_hasStatusBar || m_mouse == m_lastReadout || m_mouse.x < 0)
        return;
    std::string text;
    if (!ReadoutAt(m_mouse, text))
        return;
    // The point is remembered only when ReadoutAt gave text, so a refused point is asked again at
    // the next idle.
    m_lastReadout = m_mouse;
    SetReadout(text);
}

} // namespace common
