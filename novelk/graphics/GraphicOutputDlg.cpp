// Novelk's graphic output window: opening and closing, and its picture
// behind the shell (source, camera, panes, rendering, read-out, clip and
// settings).
#include "novelk/graphics/GraphicOutputDlg.h"

#include "common/core/ErrorCode.h"
#include "common/kernels/picture/PictureGeometry.h"
#include "common/kernels/picture/PictureOutputRules.h"
#include "common/ui/GLView.h"
#include "common/ui/MainFrame.h"
#include "common/ui/PictureRender.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/ModelDialogs.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/areas/InitAreas.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/store/ColourQueries.h"
#include "novelk/model/store/Errors.h"
#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "novelk/model/editing/GridLines.h"
#include "resources/novelk/GraphicOutputLayouts.h"
#include "resources/novelk/NovelkIds.h"

#include <filesystem>

namespace novelk {

namespace {

CNovelkApp& App()
{
    return *static_cast<CNovelkApp*>(AfxGetApp());
}

common::GraphicOutputSetup WindowSetup()
{
    const Engine& e = TheEngine();
    common::GraphicOutputSetup setup;
    common::GraphicOutputIds& ids = setup.ids;
    common::TakeBlockOutputIds(ids, {.saveImage = ID_GRAPHIC_SAVE_AS,
                                     .imageSize = ID_GRAPHIC_IMAGE_SIZE,
                                     .profileLine = ID_GRAPHIC_PROFILE_LINE,
                                     .profile = ID_GRAPHIC_PROFILE});
    ids.bmpFilter = IDS_BMP_FILTER;
    setup.rcl = e.model.rcl != 0;
    const bool flat = IsTwoDimensional(e.model);
    setup.menu = flat ? (setup.rcl ? IDR_GRAPHIC_OUTPUT_2D_RCL : IDR_GRAPHIC_OUTPUT_2D)
                      : (setup.rcl ? IDR_GRAPHIC_OUTPUT_RCL : IDR_GRAPHIC_OUTPUT);
    common::TakeDataFileName(setup, e.model.dataFilePath, ".nvk");
    // Save As proposes its figure in the data file's folder.
    TheWindows().imageSavePath = e.model.dataFilePath;
    setup.outputSavePath = &TheWindows().imageSavePath;
    common::TakeMainFrameBars(setup);
    setup.bitmapError = static_cast<int>(ErrorCode::Bitmap);
    // Esc closes the window unless it ends a drag; during a drawing it stops
    // the picture only.
    setup.escCloses = true;
    setup.escLatch = &TheAppHost();
    TakeGraphicOutputLayouts(setup);
    setup.sectionUnitLabel = FormatGridUnitLabel(e.model.gridUnit);
    return setup;
}

} // namespace

// ---- Opening and closing ----

CGraphicOutputDlg::CGraphicOutputDlg(CWnd* pParent)
    : CBlockGraphicOutput(WindowSetup(), pParent), m_host(&TheAppHost())
{
    Engine& e = TheEngine();
    // The perspective is projected through the 3D view's camera, sized to
    // the picture pane while the window is open; its mouse mode carries
    // over, the voxel modes as rotate.
    const kernels::ViewCamera& camera = Camera();
    m_savedViewSize[0] = camera.m_cx;
    m_savedViewSize[1] = camera.m_cy;
    if (const CGraphView* view = TheWindows().graphView)
        m_mouseMode = view->m_mouseMode <= 3 ? view->m_mouseMode : 0;
    PictureMemory& kept = TheWindows().graphicOutput;
    if (kept.kept) {
        m_picture.settings = kept.settings;
        m_picture.sectionView = kept.sectionView;
        m_picture.profileLine = kept.profileLine;
    }
    PictureSettings& s = m_picture.settings;
    novelk::TakeModelRanges(s, e.model, e.output);
    // Patterns exist only in sections.
    if (s.fill == FillMode::Patterns)
        s.fill = FillMode::Materials;
    try {
        if (!ResultsLoaded()) {
            RasteriseBlocks(e.model, e.run, *m_host);
            if (s.fill == FillMode::Temperatures || s.fill == FillMode::Isofluxes)
                s.fill = FillMode::Materials;
            s.isothermalLines = false;
            s.isofluxLines = false;
            s.profile = false;
        } else {
            if (HasRadiatingColours(e.model) && !e.run.fluxesLoaded)
                ReadFluxFile(e.model, e.run);
            if (IsTwoDimensional(e.model))
                BuildSectionFlowQuads(e.model, e.run, m_flowQuads);
        }
        InitEmptyAreas(e.model, e.run, *m_host, e.parameters.exte != 0);
    } catch (const EngineError& error) {
        // The window closes at its first paint; the message follows it.
        m_failure = error.Message();
        common::SetErrorCode(static_cast<int>(error.Code()));
    }
    BuildFaceList(e.model, m_faces);
}

CGraphicOutputDlg::~CGraphicOutputDlg()
{
    kernels::ViewCamera& camera = Camera();
    camera.m_cx = m_savedViewSize[0];
    camera.m_cy = m_savedViewSize[1];
    if (CGraphView* view = TheWindows().graphView) {
        if (m_picture.projection == 0)
            view->m_mouseMode = m_mouseMode;
        // A new temperature range shows in the 3D view's temperatures and
        // iso-surface.
        if (TemperatureRangeChanged() &&
            (view->Kind() == ViewKind::Temperatures || view->Kind() == ViewKind::SingleTemperature))
            view->SetKind(view->Kind());
    }
    PictureMemory& kept = TheWindows().graphicOutput;
    kept.kept = true;
    kept.settings = m_picture.settings;
    kept.sectionView = m_picture.sectionView;
    kept.profileLine = m_picture.profileLine;
}

bool CGraphicOutputDlg::ResultsLoaded() const
{
    const RunState& run = TheEngine().run;
    return run.resultsLoaded && !run.temperature.empty();
}

kernels::ViewCamera& CGraphicOutputDlg::Camera()
{
    CGraphView* view = TheWindows().graphView;
    return view ? static_cast<kernels::ViewCamera&>(*view) : m_camera;
}

// ---- The picture ----

PictureSource CGraphicOutputDlg::Source() const
{
    const Engine& e = TheEngine();
    PictureSource source{e.model, e.run, m_faces, m_printScale ? *m_printScale : App().GetColourScale()};
    source.flowQuads = m_flowQuads.quads.empty() ? nullptr : &m_flowQuads;
    source.texts.colourTitle = platform::LoadString(IDS_LEGEND_COLOUR);
    source.texts.profileTitle = platform::LoadString(IDS_PROFILE_TITLE);
    return source;
}

RenderResult CGraphicOutputDlg::DrawPicture(const RenderRequest& request, CBitmap& bitmap)
{
    const PictureSource source = Source();
    const kernels::EscCheck esc = [this] {
        CheckEscAbort(*m_host);
        return false;
    };
    bool profileEmpty = false;
    RenderResult r = RenderResult::Stopped;
    try {
        r = common::RenderPictureBitmap(
            request, bitmap, [&](kernels::RasterView raster, const CRect& picturePane, const CRect& legendPane) {
                PictureResult result = m_picture.DrawPicture(source, raster, picturePane, legendPane, esc);
                profileEmpty = result.profileEmpty;
                return common::DrawnPicture{std::move(result.texts), result.stopped};
            });
    } catch (const EngineError& error) {
        // A memory shortage: the window closes, the message follows it.
        m_failure = error.Message();
        common::SetErrorCode(static_cast<int>(error.Code()));
        InvalidatePicture();
    }
    if (profileEmpty) {
        // Equal profile points switch the profile display off.
        m_picture.settings.profile = false;
        LayoutPanes();
        InvalidatePicture();
    }
    return r;
}

bool CGraphicOutputDlg::ReadoutAt(CPoint point, std::string& text)
{
    const PictureSettings& s = m_picture.settings;
    if (s.profile)
        return false;
    const ModelStore& m = TheEngine().model;
    const bool valueFill = s.fill == FillMode::Temperatures || s.fill == FillMode::Isofluxes;
    if (!valueFill && !s.isothermalLines && !s.isofluxLines) {
        // The colour under the pointer: the face's own in the Materials
        // fill, the one beyond it in the BCs fill; nothing in the others.
        if (s.fill == FillMode::Materials || s.fill == FillMode::BCs) {
            const int colour = m_picture.ColourAtPoint(point.x, point.y, s.fill == FillMode::BCs);
            if (colour >= 0 && colour < static_cast<int>(m.colours.size()))
                text = common::FillColourReadout(platform::LoadString(IDS_COLOUR_READOUT), colour,
                                                 m.colours[static_cast<std::size_t>(colour)].name);
        }
        return true;
    }
    const bool flux =
        s.fill == FillMode::Isofluxes || (s.fill == FillMode::Off && s.isofluxLines && !s.isothermalLines);
    // Heat flows of a two-dimensional grid have no value here: the pane
    // keeps its text.
    if ((flux && IsTwoDimensional(m)) || !ResultsLoaded())
        return false;
    if (!m_picture.ValueLabelAtPoint(Source(), point.x, point.y, flux, text))
        text.clear();
    return true;
}

// ---- Projection, clip and settings ----

void CGraphicOutputDlg::SetProjection(int projection)
{
    PictureSettings& s = m_picture.settings;
    const bool flat = IsTwoDimensional(TheEngine().model);
    if (projection == 0) {
        if (s.fill == FillMode::Patterns)
            s.fill = FillMode::Materials;
    } else {
        // Isoflux lines exist only in the perspective; heat flows in sections too.
        if (!flat)
            s.isofluxLines = false;
        if (s.fill == FillMode::BCs || s.fill == FillMode::Areas || (s.fill == FillMode::Isofluxes && !flat))
            s.fill = FillMode::Off;
    }
    m_picture.projection = projection;
}

void CGraphicOutputDlg::ResetSectionWindow()
{
    SetSectionFullWindow(m_picture, TheEngine().model);
}

void CGraphicOutputDlg::EditCameraNumbers()
{
    // The perspective's numbers are the 3D view's camera.
    if (CGraphView* view = TheWindows().graphView)
        view->OnZoomNumbers();
}

void CGraphicOutputDlg::ClipChanged()
{
    BuildFaceList(TheEngine().model, m_faces);
    m_host->RefillTables();
    m_host->UpdateModelView();
}

bool CGraphicOutputDlg::EditHeatFlowIncrements()
{
    return novelk::EditHeatFlowIncrements(this, TheEngine(), App().settingsChanged);
}

namespace {

common::LineStyleFields LineStyleFieldsOf(LineStyles& l)
{
    return {{&l.object, &l.grid, &l.isotherm1, &l.isotherm2, &l.single, &l.isoflux1, &l.isoflux2},
            {&l.objectWidth, &l.gridWidth, &l.isotherm1Width, &l.isotherm2Width, &l.singleWidth, &l.isoflux1Width,
             &l.isoflux2Width}};
}

} // namespace

common::LineStyleFields CGraphicOutputDlg::DrawnLineStyles() const
{
    return LineStyleFieldsOf(TheEngine().model.output.lines);
}

bool& CGraphicOutputDlg::ParametersChanged() const
{
    return App().settingsChanged;
}

} // namespace novelk
