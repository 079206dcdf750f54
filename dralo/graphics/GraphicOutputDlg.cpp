// Dralo's graphic output window: its set-up, the picture drawn into the
// shell's bitmaps, the fills and lines it shows, and its files.
#include "dralo/graphics/GraphicOutputDlg.h"

#include "common/core/EngineHost.h"
#include "common/kernels/picture/PictureOutputRules.h"
#include "common/ui/MainFrame.h"
#include "common/ui/PictureImages.h"
#include "common/ui/PictureRender.h"
#include "common/core/ColourScale.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/graphics/OutputSettings.h"
#include "dralo/model/editing/Geometry.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/reports/TextReports.h"
#include "platform/core/Folders.h"
#include "platform/core/PackedDib.h"
#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "platform/ui/DC.h"
#include "platform/ui/MessageBox.h"
#include "resources/dralo/DraloIds.h"
#include "resources/dralo/DraloOutputIds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace dralo {

namespace {

// The colours a BMP picture is reduced to.
constexpr int kBmpColours = 236;

common::GraphicOutputSetup WindowSetup()
{
    Engine& e = TheEngine();
    common::GraphicOutputSetup setup;
    common::GraphicOutputIds& ids = setup.ids;
    common::TakeWindowIds(ids, IDD_GRAPHIC_OUTPUT, IDR_GRAPHIC_OUTPUT, IDC_GRAPHIC_VIEW,
                          ID_GRAPHIC_STATUS_PANE, IDS_GRAPHIC_OUTPUT_TITLE);
    ids.openFailed = IDS_OPEN_FAILED;
    ids.imageFilter = IDS_PNG_FILTER;
    ids.bmpFilter = IDS_BMP_PICTURE_FILTER;
    common::NumberFileCommands(ids, ID_GRAPHIC_SAVE_AS);
    common::NumberNavigationCommands(ids, ID_GRAPHIC_PAN);
    // Numbers moves this window's own view; the section's (u, v) are the
    // bitmap's (x, y), so the bitmap window's X and Y dialog serves.
    setup.sectionNumbers = BitmapZoomNumbersLayout();
    ids.keyLeft = ID_GRAPHIC_KEY_LEFT;
    ids.temperatureRange = ID_GRAPHIC_TEMPERATURE_RANGE;
    ids.heatFluxRange = ID_GRAPHIC_FLUX_RANGE;
    ids.lineStyles = ID_GRAPHIC_LINE_STYLES;
    ids.imageSize = ID_GRAPHIC_IMAGE_SIZE;
    setup.lineStyles = LineStylesLayout();
    setup.imageSize = ImageSizeLayout();
    setup.menu = IDR_GRAPHIC_OUTPUT;
    common::TakeDataFileName(setup, e.model.dataFilePath, ".drl");
    common::TakeMainFrameBars(setup);
    setup.bitmapError = static_cast<int>(ErrorCode::Bitmap);
    setup.rightButtonZoomsOut = true;
    setup.outputSavePath = &e.output.lastPicturePath;
    setup.escCloses = true;
    // As in the bitmap window, two wheel messages make one zoom step.
    setup.wheelMessagesPerStep = 2;
    return setup;
}

// The fill commands in the order of the fill kinds 0..5.
constexpr UINT kFillCommands[] = {ID_GRAPHIC_FILL_OFF,          ID_GRAPHIC_FILL_BITMAP, ID_GRAPHIC_FILL_MATERIALS,
                                  ID_GRAPHIC_FILL_TEMPERATURES, ID_GRAPHIC_FILL_FLUXES, ID_GRAPHIC_FILL_FLOWS};

bool* ToggleOf(PictureOptions& o, UINT id)
{
    switch (id) {
    case ID_GRAPHIC_OBJECT_LINES: return &o.objectLines;
    case ID_GRAPHIC_MESH: return &o.mesh;
    case ID_GRAPHIC_ISOTHERMS: return &o.isotherms;
    case ID_GRAPHIC_FLOW_LINES: return &o.flowLines;
    case ID_GRAPHIC_DISTANCES: return &o.distances;
    case ID_GRAPHIC_LEGEND: return &o.legend;
    default: return nullptr;
    }
}

} // namespace

CGraphicOutputDlg::CGraphicOutputDlg(CWnd* pParent) : common::CGraphicOutputShell(WindowSetup(), pParent)
{
    Engine& e = TheEngine();
    try {
        if (!FinishedResultsExist(e.model, e.run.workFolder))
            throw EngineError::ResultFile();
        ReadResults(e.model, e.run.workFolder, m_results);
        m_readout = std::make_unique<TemperatureReadout>(e.model, m_results);
        common::LoadProgramColourScale(platform::ProgramFolder(), false, m_scale);
    } catch (const EngineError& error) {
        FreeFillBuffers(m_results);
        m_failed = true;
        e.host.Tell(error.Message());
    } catch (const common::EngineError& error) {
        m_failed = true;
        e.host.Tell(error.Message());
    }
    m_patterns.Load(common::PatternFilePath());
    // The section's full window is the bitmap with a margin (v along y).
    const float box[6] = {0, float(e.model.width), -float(e.model.height), 0, 0, 0};
    m_section.SetSectionFullWindow(kBitmapSection, box);
    m_ownView.width = e.model.width;
    m_ownView.height = e.model.height;
    // Select is no tool here: the window zooms by rectangles meanwhile.
    if (Tool() == BitmapTool::Select)
        SetTool(BitmapTool::ZoomWindow);
}

CGraphicOutputDlg::~CGraphicOutputDlg()
{
    if (Tool() == BitmapTool::ZoomWindow)
        SetTool(BitmapTool::Select);
    m_readout.reset();
    FreeFillBuffers(m_results);
}

BOOL CGraphicOutputDlg::OnInitDialog()
{
    common::CGraphicOutputShell::OnInitDialog();
    if (m_failed)
        EndDialog(IDCANCEL);
    SyncMouseMode();
    return TRUE;
}

void CGraphicOutputDlg::OnCancel()
{
    if (m_drag.dragging)
        EndDrag();
    else
        common::CGraphicOutputShell::OnCancel();
}

// ---- The shared zoom state ----

Viewport& CGraphicOutputDlg::SharedView()
{
    CBitmapView* bitmap = TheWindows().bitmapView;
    return bitmap ? bitmap->View() : m_ownView;
}

BitmapTool CGraphicOutputDlg::Tool() const
{
    const CBitmapView* bitmap = TheWindows().bitmapView;
    return bitmap ? bitmap->Tool() : m_ownTool;
}

void CGraphicOutputDlg::SetTool(BitmapTool tool)
{
    if (CBitmapView* bitmap = TheWindows().bitmapView)
        bitmap->SetTool(tool);
    else
        m_ownTool = tool;
    SyncMouseMode();
}

void CGraphicOutputDlg::SyncMouseMode()
{
    switch (Tool()) {
    case BitmapTool::ZoomWindow:
        m_mouseMode = common::MouseModes::ZoomWindow;
        break;
    case BitmapTool::Pan:
        m_mouseMode = common::MouseModes::Pan;
        break;
    case BitmapTool::ZoomIn:
        m_mouseMode = common::MouseModes::ZoomIn;
        break;
    default:
        m_mouseMode = -1;
        break; // Select, Draw and Fill do nothing here
    }
}

void CGraphicOutputDlg::ViewChanged()
{
    InvalidatePicture();
    if (CBitmapView* bitmap = TheWindows().bitmapView)
        bitmap->Redraw();
}

void CGraphicOutputDlg::PaneLButtonDown(CPoint point)
{
    SyncMouseMode();
    if (m_mouseMode > 0)
        common::CGraphicOutputShell::PaneLButtonDown(point);
}

void CGraphicOutputDlg::ZoomInAt(CPoint point)
{
    Viewport& v = SharedView();
    v.SavePrevious();
    v.current = {BitmapX(point.x), BitmapY(point.y), v.current.hw / 2, v.current.hh / 2};
    v.total = false;
    ViewChanged();
}

// The end of a drag: Zoom Window shows the rectangle, Pan moves the centre
// as far as the mouse moved (the bitmap window's drag the same way).
void CGraphicOutputDlg::PaneLButtonUp(CPoint point)
{
    if (!m_drag.dragging)
        return;
    EndDrag();
    const CRect& pane = PicturePaneRect();
    const CPoint end(std::clamp(point.x, pane.left, std::max(pane.left, pane.right - 1)),
                     std::clamp(point.y, pane.top, std::max(pane.top, pane.bottom - 1)));
    const CPoint start = m_drag.start;
    if (end == start)
        return;
    Viewport& v = SharedView();
    if (Tool() == BitmapTool::ZoomWindow) {
        // A rectangle without width or height is no view.
        if (end.x == start.x || end.y == start.y)
            return;
        v.SavePrevious();
        const double ax = BitmapX(start.x), ay = BitmapY(start.y), bx = BitmapX(end.x), by = BitmapY(end.y);
        v.current = {(ax + bx) / 2, (ay + by) / 2, std::abs(bx - ax) / 2, std::abs(by - ay) / 2};
        v.total = false;
    } else if (Tool() == BitmapTool::Pan) {
        v.SavePrevious();
        v.current.cx += BitmapX(end.x) - BitmapX(start.x);
        v.current.cy += BitmapY(end.y) - BitmapY(start.y);
    } else {
        return;
    }
    ViewChanged();
}

// With Pan the arrow keys move the centre by an eighth of the picture's
// shorter side, as the bitmap window's keys do.
void CGraphicOutputDlg::OnArrowKey(UINT id)
{
    const int key = static_cast<int>(id - ID_GRAPHIC_KEY_LEFT);
    if (key < 0 || key > 3 || Tool() != BitmapTool::Pan)
        return;
    LayoutPanes();
    const CRect& pane = PicturePaneRect();
    const int d = std::min(pane.Width(), pane.Height()) >> 3;
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}}; // Left, Right, Up, Down
    Viewport& v = SharedView();
    v.SavePrevious();
    const double unit = 16 * m_mapping.scale;
    if (unit > 0) {
        v.current.cx += kSteps[key][0] * d / unit;
        v.current.cy += kSteps[key][1] * d / unit;
    }
    ViewChanged();
}

void CGraphicOutputDlg::OnMouseModeCommand(UINT id)
{
    if (id == ID_GRAPHIC_PAN)
        SetTool(BitmapTool::Pan);
    else if (id == ID_GRAPHIC_ZOOM_WINDOW)
        SetTool(BitmapTool::ZoomWindow);
    else if (id == ID_GRAPHIC_ZOOM_IN)
        SetTool(BitmapTool::ZoomIn);
}

void CGraphicOutputDlg::OnZoomOut()
{
    SharedView().ZoomOut();
    ViewChanged();
}

void CGraphicOutputDlg::OnZoomTotal()
{
    SharedView().ZoomTotal();
    ViewChanged();
}

void CGraphicOutputDlg::OnPreviousView()
{
    SharedView().PreviousView();
    ViewChanged();
}

void CGraphicOutputDlg::OnZoomNumbers()
{
    if (CBitmapView* bitmap = TheWindows().bitmapView; bitmap && bitmap->ZoomNumbers())
        ViewChanged();
}

BOOL CGraphicOutputDlg::OnProgramCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        ::OnCommand(ID_GRAPHIC_FLOW_INCREMENTS, &CGraphicOutputDlg::OnFlowIncrements),
        OnCommandRange(ID_GRAPHIC_OBJECT_LINES, ID_GRAPHIC_DISTANCES, &CGraphicOutputDlg::OnToggle),
        OnUpdateRange(ID_GRAPHIC_OBJECT_LINES, ID_GRAPHIC_DISTANCES, &CGraphicOutputDlg::OnUpdateToggle),
        OnCommandRange(ID_GRAPHIC_LEGEND, ID_GRAPHIC_LEGEND, &CGraphicOutputDlg::OnToggle),
        OnUpdateRange(ID_GRAPHIC_LEGEND, ID_GRAPHIC_LEGEND, &CGraphicOutputDlg::OnUpdateToggle),
        OnCommandRange(ID_GRAPHIC_FILL_MATERIALS, ID_GRAPHIC_FILL_OFF, &CGraphicOutputDlg::OnFill),
        OnUpdateRange(ID_GRAPHIC_FILL_MATERIALS, ID_GRAPHIC_FILL_OFF, &CGraphicOutputDlg::OnUpdateFill),
        OnCommandRange(ID_GRAPHIC_FILL_BITMAP, ID_GRAPHIC_FILL_BITMAP, &CGraphicOutputDlg::OnFill),
        OnUpdateRange(ID_GRAPHIC_FILL_BITMAP, ID_GRAPHIC_FILL_BITMAP, &CGraphicOutputDlg::OnUpdateFill),
        OnCommandRange(ID_GRAPHIC_FILL_FLUXES, ID_GRAPHIC_FILL_FLUXES, &CGraphicOutputDlg::OnFill),
        OnUpdateRange(ID_GRAPHIC_FILL_FLUXES, ID_GRAPHIC_FILL_FLUXES, &CGraphicOutputDlg::OnUpdateFill),
        OnUpdateRange(ID_GRAPHIC_PAN, ID_GRAPHIC_PREVIOUS_VIEW, &CGraphicOutputDlg::OnUpdateZoom),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI);
}

bool CGraphicOutputDlg::EditTemperatureRange()
{
    return dralo::EditTemperatureRange(this);
}

bool CGraphicOutputDlg::EditHeatFluxRange()
{
    return dralo::EditFluxRange(this);
}

void CGraphicOutputDlg::OnFlowIncrements()
{
    const PictureOptions& o = TheEngine().output.picture;
    if (dralo::EditFlowIncrements(this) && (o.flowLines || o.fill == kFillFlow))
        InvalidatePicture();
}

void CGraphicOutputDlg::OnToggle(UINT id)
{
    if (bool* flag = ToggleOf(TheEngine().output.picture, id)) {
        *flag = !*flag;
        if (id == ID_GRAPHIC_LEGEND)
            LayoutPanes();
        InvalidatePicture();
    }
}

void CGraphicOutputDlg::OnUpdateToggle(CCmdUI* pCmdUI)
{
    if (const bool* flag = ToggleOf(TheEngine().output.picture, pCmdUI->m_nID))
        pCmdUI->SetCheck(*flag);
}

void CGraphicOutputDlg::OnFill(UINT id)
{
    for (int kind = 0; kind < 6; ++kind)
        if (kFillCommands[kind] == id)
            TheEngine().output.picture.fill = kind;
    LayoutPanes();
    InvalidatePicture();
}

void CGraphicOutputDlg::OnUpdateFill(CCmdUI* pCmdUI)
{
    const bool current = kFillCommands[TheEngine().output.picture.fill] == pCmdUI->m_nID;
    pCmdUI->SetCheck(current);
    pCmdUI->Enable(!current);
}

void CGraphicOutputDlg::OnUpdateZoom(CCmdUI* pCmdUI)
{
    const Viewport& v = SharedView();
    const BitmapTool tool = Tool();
    switch (pCmdUI->m_nID) {
    case ID_GRAPHIC_PAN:
        pCmdUI->Enable(!v.total);
        pCmdUI->SetCheck(tool == BitmapTool::Pan);
        break;
    case ID_GRAPHIC_ZOOM_WINDOW:
        pCmdUI->SetCheck(tool == BitmapTool::ZoomWindow);
        break;
    case ID_GRAPHIC_ZOOM_IN:
        pCmdUI->SetCheck(tool == BitmapTool::ZoomIn);
        break;
    case ID_GRAPHIC_ZOOM_OUT:
    case ID_GRAPHIC_ZOOM_TOTAL:
        pCmdUI->Enable(!v.total);
        break;
    case ID_GRAPHIC_PREVIOUS_VIEW:
        pCmdUI->Enable(v.hasPrevious);
        break;
    default: break;
    }
}

bool CGraphicOutputDlg::SavesBmp() const
{
    return TheEngine().session.PicturesAsBmp();
}

ReportPictures CGraphicOutputDlg::WriteReportPictures(common::ReportFiles& files)
{
    Engine& e = TheEngine();
    const PictureOptions kept = e.output.picture;
    m_wholeBitmap = true;
    const std::string folder = platform::FolderOf(e.model.dataFilePath);
    ReportPictures pictures;
    for (const ReportFigure& figure : ReportFigures(e.model, !e.session.PicturesAsBmp())) {
        const GraphicReportEntry& g = e.model.graphicReport[std::size_t(figure.entry - 1)];
        PictureOptions& o = e.output.picture;
        o.objectLines = g.flags & 2;
        o.mesh = g.flags & 4;
        o.isotherms = g.flags & 8;
        o.flowLines = g.flags & 16;
        o.distances = g.flags & 32;
        o.legend = g.flags & 64;
        o.fill = g.fill;
        const std::string path = common::JoinPath(folder, figure.name);
        // A file of that name may be another model's figure or the user's
        // own (the bitmap of a model named like the figure): the figure an
        // earlier report of this model wrote there, unchanged since, is
        // replaced unasked (an earlier build kept its stamp in the
        // definition file), any other only when the host says so.
        if (!files.MayWrite(path, {.stamp = EarlierFigureStamp(e.model, figure)}))
            continue;
        if (RenderToImageFile(path, e.session.imgw, e.session.imgh) == FileResult::Written) {
            files.Written(path);
            pictures.written.push_back(figure);
        } else {
            pictures.failed.push_back(EngineError::WriteFailure(path, LastImageSave()));
        }
    }
    e.output.picture = kept;
    m_wholeBitmap = false;
    return pictures;
}

bool CGraphicOutputDlg::LegendShown() const
{
    return TheEngine().output.picture.LegendShown();
}

PictureSources CGraphicOutputDlg::Sources() const
{
    return {TheEngine().model, m_results, m_scale, m_patterns};
}

bool CGraphicOutputDlg::DrawInto(kernels::RasterView raster, const kernels::PicturePanes& panes, int fontSize,
                                 std::vector<kernels::PictureText>& texts)
{
    Engine& e = TheEngine();
    kernels::PictureCanvas canvas(raster);
    Viewport& shared = SharedView();
    const ViewRegion& r = shared.current;
    PictureView view{r.cx, r.cy, r.hw, r.hh, shared.total || m_wholeBitmap};
    // The colour call-outs stand at the colours' largest squares.
    if (e.output.picture.legend && e.output.picture.fill == kFillBitmap)
        FindColourLabelPositions(e.model);
    try {
        const PictureOutcome outcome = DrawResultPicture(canvas, Sources(), e.output.picture, view, panes, fontSize,
                                                         kernels::EscCheckOf(e.host));
        // The mouse and the read-out work on the screen's picture: an image
        // file or a printed page of another size keeps it.
        if (!m_rendering)
            m_mapping = outcome.mapping;
        // The picture's view is the bitmap window's: a view beyond the
        // bitmap snaps to the whole of it there too, where Pan has no use.
        if (!m_wholeBitmap) {
            shared.current = {view.cx, view.cy, view.hw, view.hh};
            shared.total = view.total;
            if (view.total && Tool() == BitmapTool::Pan)
                SetTool(BitmapTool::ZoomWindow);
        }
        if (outcome.flowIncrementTooSmall && !m_flowTooSmall) {
            m_flowTooSmall = true;
            e.host.Tell("Heat flow increment too small");
        }
    } catch (const common::EscAbort&) {
        return false;
    }
    texts = canvas.TakeTexts();
    return true;
}

common::RenderResult CGraphicOutputDlg::DrawPicture(const common::RenderRequest& request, CBitmap& bitmap)
{
    if (m_failed)
        return common::RenderResult::NoBitmap;
    // The picture fills its own pane; the legend pane is the request's fill.
    common::RenderRequest shown = request;
    shown.legend = LegendShown();
    return common::RenderPictureBitmap(
        shown, bitmap, [&](kernels::RasterView raster, const CRect& picturePane, const CRect& legendPane) {
            common::DrawnPicture drawn;
            drawn.stopped = !DrawInto(raster, {picturePane, legendPane}, shown.fontSize, drawn.texts);
            return drawn;
        });
}

// The bitmap window's print loop prints the picture (the window opens for
// it when it was closed).
void CGraphicOutputDlg::RunPrintLoop()
{
    if (!TheWindows().bitmapView)
        if (CWinApp* app = AfxGetApp())
            if (CDocument* doc = app->GetActiveDocument())
                app->OpenView<CBitmapView>(doc);
    if (CBitmapView* view = TheWindows().bitmapView)
        view->PrintFor(this);
}

common::RenderResult CGraphicOutputDlg::DrawPrintedPicture(CDC* pDC)
{
    // A printer of two colours prints the bands in the grey scale; the
    // screen's scale comes back afterwards.
    common::ColourScale screen = m_scale;
    if (pDC && pDC->GetDeviceCaps(NUMCOLORS) == 2) {
        try {
            common::ColourScale grey;
            common::LoadProgramColourScale(platform::ProgramFolder(), true, grey);
            m_scale = std::move(grey);
        } catch (const common::EngineError& error) {
            TheEngine().host.Tell(error.Message());
        }
    }
    const common::RenderResult result = common::PrintRenderedPicture(
        pDC, LegendShown(),
        [this](const common::RenderRequest& request, CBitmap& bitmap) { return DrawPicture(request, bitmap); });
    m_scale = std::move(screen);
    return result;
}

bool CGraphicOutputDlg::ReadoutAt(CPoint point, std::string& text)
{
    if (!m_readout || !PicturePaneRect().PtInRect(point))
        return false;
    text = m_readout->TextAt(m_mapping.MeshX(point.x), m_mapping.MeshY(point.y), TheEngine().session.dect);
    return true;
}

bool CGraphicOutputDlg::ShowsTemperatures() const
{
    const PictureOptions& o = TheEngine().output.picture;
    return o.isotherms || o.fill == kFillTemp;
}

bool CGraphicOutputDlg::ShowsFluxes() const
{
    return TheEngine().output.picture.fill == kFillFlux;
}

namespace {

// The lines of the model's display settings in the dialog's order.
common::LineStyleFields LineStyleFieldsOf(DisplaySettings& d)
{
    return {{&d.crob, &d.crgr, &d.crt1, &d.crt2, &d.lcts, &d.crq1, &d.crq2},
            {&d.wiob, &d.wigr, &d.wit1, &d.wit2, &d.lwts, &d.wiq1, &d.wiq2}};
}

} // namespace

common::CGraphicOutputShell::LineStyleStore CGraphicOutputDlg::LineStyleStorage() const
{
    Engine& e = TheEngine();
    return {LineStyleFieldsOf(e.model.display), common::KeyedLineStyleFields(e.parameters),
            &e.parametersChanged};
}

// The lines are the model's display settings, which no undo snapshot holds.
void CGraphicOutputDlg::LineStylesStored()
{
    TheEngine().host.UnrecordedSettingChanged();
}

common::ImageSize CGraphicOutputDlg::GetImageSize() const
{
    return common::SettingsImageSize(TheEngine().session);
}

void CGraphicOutputDlg::SetImageSize(const common::ImageSize& size, bool asDefault)
{
    Engine& e = TheEngine();
    common::StoreImageSize(e.session, e.parameters, e.parametersChanged, size, asDefault);
}

std::string CGraphicOutputDlg::FigureName(const std::string& folder) const
{
    const char* extension = TheEngine().session.PictureExtension();
    return kernels::FigureFileName(folder, [](const std::string& p) { return std::filesystem::exists(p); },
                                   extension);
}

platform::FileSave CGraphicOutputDlg::WriteImage(const std::string& path, const CBitmap& bitmap) const
{
    // A ".bmp" name gets an 8-bit BMP of at most 236 colours, a ".png" one a PNG.
    return common::WriteImageFile(path, bitmap, kBmpColours);
}

} // namespace dralo
