// Parven's graphic output window: opening and closing, its picture behind
// the shell (source, panes, rendering, read-out), image files and printing.
#include "parven/graphics/output/GraphicOutputDlg.h"

#include "common/core/ErrorCode.h"
#include "common/kernels/picture/PictureOutputRules.h"
#include "common/ui/MainFrame.h"
#include "common/ui/PictureImages.h"
#include "common/ui/PictureRender.h"
#include "parven/app/AppEngineHost.h"
#include "parven/graphics/GraphView.h"
#include "parven/app/OpenWindows.h"
#include "parven/app/ParvenApp.h"
#include "parven/model/files/ColourFiles.h"
#include "parven/model/store/Errors.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintDialog.h"
#include "resources/parven/GraphicOutputIds.h"
#include "resources/parven/GraphicOutputLayouts.h"

#include <filesystem>

namespace parven {

namespace {

common::GraphicOutputSetup WindowSetup(PictureState& state)
{
    RegisterGraphicOutputResources();
    const Engine& e = TheEngine();
    common::GraphicOutputSetup setup;
    common::GraphicOutputIds& ids = setup.ids;
    common::TakeWindowIds(ids, IDD_GRAPHIC_OUTPUT, IDR_GRAPHIC_OUTPUT_ACCEL, IDC_GRAPHIC_VIEW,
                          ID_GRAPHIC_STATUS_PANE, IDS_GRAPHIC_OUTPUT_TITLE);
    ids.imageFilter = IDS_PNG_FILTER;
    ids.openFailed = IDS_FAILED_TO_OPEN;
    ids.printImage = ID_GRAPHIC_PRINT;
    ids.exit = ID_GRAPHIC_EXIT;
    ids.perspective = ID_GRAPHIC_PERSPECTIVE;
    ids.sectionFirst = ID_GRAPHIC_SECTION_XMIN;
    ids.rotate = ID_GRAPHIC_ROTATE;
    common::NumberNavigationCommands(ids, ID_GRAPHIC_PAN);
    ids.keyLeft = ID_GRAPHIC_KEY_LEFT;
    ids.clipObject = ID_GRAPHIC_CLIP_OBJECT;
    ids.clipOff = ID_GRAPHIC_CLIP_OFF;
    ids.temperatureRange = ID_GRAPHIC_TEMPERATURE_RANGE;
    ids.heatFluxRange = ID_GRAPHIC_HEAT_FLUX_RANGE;
    ids.lineStyles = ID_GRAPHIC_LINE_STYLES;
    ids.imageSize = ID_GRAPHIC_IMAGE_SIZE;
    ids.clipObjectDialog = IDD_CLIP_OBJECT;
    ids.clipObjectFirstField = IDC_CLIP_OBJECT_FIRST;
    setup.lineStyles = LineStylesLayout();
    setup.imageSize = ImageSizeLayout();
    setup.sectionNumbers.dialog = IDD_SECTION_ZOOM_NUMBERS;
    setup.rightButtonZoomsOut = true;
    // Esc closes the window unless it ends a drag; during a drawing it stops
    // the picture only.
    setup.escCloses = true;
    setup.escLatch = &TheAppHost();
    setup.menu = IDR_GRAPHIC_OUTPUT;
    common::TakeDataFileName(setup, e.model.dataFilePath, ".pvn");
    common::TakeMainFrameBars(setup);
    setup.bitmapError = kBitmapErrorCode;
    setup.outputSavePath = &state.imagePath;
    return setup;
}

// The camera of one picture taken over by another: the view angle, focus,
// total view and previous view; each keeps its own window size.
void LendCamera(const kernels::ViewCamera& from, kernels::ViewCamera& to)
{
    const int cx = to.m_cx, cy = to.m_cy;
    to = from;
    to.m_cx = cx, to.m_cy = cy;
}

} // namespace

CGraphicOutputDlg::CGraphicOutputDlg(PictureState& state, CWnd* pParent)
    : common::CGraphicOutputShell(WindowSetup(state), pParent), m_state(state), m_host(&TheAppHost())
{
    Engine& e = TheEngine();
    // The perspective's camera turns about the blocks' box.
    ComputeModelBounds(e.model);
    // The window shows the fill stage the 3D view shows, the blocks at least.
    if (e.mesh.fillStage == 0)
        e.mesh.fillStage = 1;
    if (e.mesh.fillStage == 1)
        m_state.projection = 0;
    // The fill and the mouse mode follow the 3D view while the view is
    // open (its modes beyond Zoom In have no meaning here), and the
    // perspective looks through the view's camera.
    m_mouseMode = m_state.mouseMode;
    if (const CGraphView* view = TheWindows().graphView) {
        const int fills[3] = {kFillMaterials, kFillBcs, kFillTemperatures};
        m_state.fill = fills[static_cast<int>(view->colourMode)];
        m_mouseMode = view->m_mouseMode >= 0 && view->m_mouseMode <= common::MouseModes::ZoomIn
                          ? view->m_mouseMode
                          : common::MouseModes::Rotate;
        LendCamera(*view, m_state.camera);
    }
    if (m_state.projection == 0 && m_state.fill == kFillPatterns)
        m_state.fill = kFillMaterials;
}

CGraphicOutputDlg::~CGraphicOutputDlg()
{
    m_state.mouseMode = m_mouseMode;
    // The 3D view's colour mode follows the fill; Off, 1..3 leave it. The
    // view takes the mouse mode of a window left in the perspective, and
    // shows the fill stage the window showed last.
    if (CGraphView* view = TheWindows().graphView) {
        if (m_state.projection == 0)
            view->m_mouseMode = m_mouseMode;
        const int f = m_state.fill;
        if (f == kFillMaterials || f == kFillPatterns || f == kFillOff)
            view->colourMode = ColourMode::Materials;
        else if (f == kFillBcs)
            view->colourMode = ColourMode::BoundaryConditions;
        else if (f == kFillTemperatures || f == kFillIsofluxes)
            view->colourMode = ColourMode::Temperatures;
        // The camera turned, panned or zoomed here is the view's.
        LendCamera(m_state.camera, *view);
        view->UpdateModel();
    }
}

BOOL CGraphicOutputDlg::OnInitDialog()
{
    common::CGraphicOutputShell::OnInitDialog();
    if (m_state.projection != 0 && m_state.section.Full() == kernels::SectionWindow{})
        ResetSectionWindow();
    return TRUE;
}

kernels::ViewAngles CGraphicOutputDlg::Angles()
{
    ModelSettings& s = TheEngine().model.settings;
    return {s.viewAzimuth, s.viewAltitude};
}

kernels::ViewExtent CGraphicOutputDlg::Extent()
{
    const ModelBounds& b = TheEngine().model.bounds;
    kernels::ViewExtent e;
    for (int k = 0; k < 3; ++k)
        e.centre[k] = b.centre[k];
    e.size = b.halfDiagonal > 0 ? b.halfDiagonal : 1.0f;
    return e;
}

bool CGraphicOutputDlg::DragMode() const
{
    return TheEngine().parameters.drag != 0;
}

common::RenderResult CGraphicOutputDlg::DrawPicture(const common::RenderRequest& request, CBitmap& bitmap)
{
    Engine& e = TheEngine();
    const PictureSource source{e.model,    e.mesh,  &e.run, m_printScale ? *m_printScale : e.colourScale,
                               nullptr,    platform::LoadString(IDS_LEGEND_COLOUR)};
    const kernels::EscCheck esc = [this] {
        CheckEscAbort(*m_host);
        return false;
    };
    common::RenderResult r = common::RenderResult::Stopped;
    try {
        r = common::RenderPictureBitmap(
            request, bitmap, [&](kernels::RasterView raster, const CRect& picturePane, const CRect& legendPane) {
                PictureResult result = m_picture.DrawPicture(source, m_state, raster, picturePane, legendPane, esc);
                return common::DrawnPicture{std::move(result.texts), result.stopped};
            });
    } catch (const EngineError& error) {
        // A memory shortage: the window closes at its next paint and the
        // document reports it.
        common::SetErrorCode(static_cast<int>(error.Code()));
        InvalidatePicture();
    }
    return r;
}

bool CGraphicOutputDlg::ReadoutAt(CPoint point, std::string& text)
{
    const CRect& pane = PicturePaneRect();
    const int x = point.x - pane.left, y = point.y - pane.top;
    const PictureState& s = m_state;
    const bool lines = s.isotherms || s.isofluxes;
    text.clear();
    if ((s.fill == kFillMaterials || s.fill == kFillBcs) && !lines) {
        m_picture.ColourAt(TheEngine().model, s.fill, x, y, platform::LoadString(IDS_COLOUR_AT_CURSOR), text);
    } else if (s.fill == kFillTemperatures || s.fill == kFillIsofluxes || lines) {
        const bool flux = s.fill == kFillIsofluxes || (s.fill == kFillOff && s.isofluxes && !s.isotherms);
        const CurrentOutputSettings& o = TheEngine().output;
        m_picture.ValueAt(x, y, flux, flux ? o.decq : o.dect, text);
    }
    return true;
}

// ---- Image files and printing ----

std::string CGraphicOutputDlg::DefaultImagePath() const
{
    namespace fs = std::filesystem;
    std::string folder = fs::path(TheEngine().model.dataFilePath).parent_path().string();
    if (!folder.empty())
        folder += fs::path::preferred_separator;
    return folder + FigureName(folder);
}

std::string CGraphicOutputDlg::FigureName(const std::string& folder) const
{
    const char* extension = TheEngine().output.imgt == 1 ? ".bmp" : ".png";
    return kernels::FigureFileName(folder, [](const std::string& p) { return std::filesystem::exists(p); },
                                   extension);
}

void CGraphicOutputDlg::OnSaveAs()
{
    const bool bmp = TheEngine().output.imgt == 1;
    const std::string path = ChooseSavePath(bmp ? "bmp" : "png", bmp ? IDS_BMP_FILTER : IDS_PNG_FILTER,
                                            DefaultImagePath());
    if (path.empty())
        return;
    CWaitCursor wait;
    const common::ImageSize size = GetImageSize();
    RenderToImageFile(path, size.width, size.height);
}

platform::FileSave CGraphicOutputDlg::WriteImage(const std::string& path, const CBitmap& bitmap) const
{
    // A ".bmp" name gets an 8-bit run-length BMP, a ".png" one a PNG.
    return common::WriteImageFile(path, bitmap, 256);
}

common::RenderResult CGraphicOutputDlg::DrawPrintedPicture(CDC* pDC)
{
    // A printer of two colours gets the grey scale for its page.
    common::ColourScale grey;
    bool twoColours = pDC && pDC->GetDeviceCaps(NUMCOLORS) == 2;
    if (twoColours) {
        try {
            LoadColourScale(static_cast<CParvenApp*>(AfxGetApp())->programFolder, true, grey);
        } catch (const EngineError& error) {
            m_host->Tell(error.Message());
            twoColours = false;
        }
    }
    m_printScale = twoColours ? &grey : nullptr;
    const common::RenderResult r =
        common::PrintRenderedPicture(pDC, m_state.legend, [this](const common::RenderRequest& request, CBitmap& bitmap) {
            return DrawPicture(request, bitmap);
        });
    m_printScale = nullptr;
    return r;
}

void CGraphicOutputDlg::RunPrintLoop()
{
    // One landscape page on the printer the user chooses, with or without
    // the 3D view.
    CPrintDialog dialog(FALSE,
                        PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE |
                            PD_HIDEPRINTTOFILE,
                        this);
    if (dialog.DoModal() != IDOK)
        return;
    std::unique_ptr<CDC> dc = dialog.GetPrinterDC();
    if (!dc)
        return;
    CPrintInfo info;
    info.m_pPD = &dialog;
    SetPrinterOrientation(dc.get(), &info, DMORIENT_LANDSCAPE);
    // A printer or file that takes no page says so, as every print does.
    if (dc->StartDoc(TheEngine().model.dataFilePath) < 0) {
        AfxMessageBox("Print failure!");
        return;
    }
    if (dc->StartPage() < 0) {
        dc->AbortDoc();
        AfxMessageBox("Error starting new page!");
        return;
    }
    PrintPicture(dc.get(), &info);
    dc->EndPage();
    dc->EndDoc();
}

} // namespace parven
