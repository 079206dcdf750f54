// Gelmar's graphic output window: opening and closing, its picture behind
// the shell (source, camera, panes, rendering, printing, read-out, clip and
// settings), and its command table.
#include "gelmar/graphics/GraphicOutputDlg.h"

#include "common/core/ErrorCode.h"
#include "common/core/PatternFile.h"
#include "common/kernels/ResultFiles.h"
#include "common/kernels/picture/PictureGeometry.h"
#include "common/ui/MainFrame.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/graphics/GraphView.h"
#include "gelmar/graphics/GraphViewAccess.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/graphics/RangeDialogs.h"
#include "gelmar/graphics/WindowRegistry.h"
#include "gelmar/graphics/core/GraphicOutputRules.h"
#include "gelmar/graphics/core/ViewModel.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/calc/StepFiles.h"
#include "gelmar/model/editing/BlockOperations.h"
#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/functions/FunctionFiles.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/solar/SolarFiles.h"
#include "gelmar/model/solar/SolarSurfaces.h"
#include "gelmar/model/solar/SunPosition.h"
#include "gelmar/model/store/ColourScale.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "platform/ui/DC.h"
#include "resources/gelmar/GelmarIds.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace gelmar {

namespace {

// Runs in the constructor's initialiser list, before the base shell exists, so it reads only the
// engine and the application state.
common::GraphicOutputSetup WindowSetup()
{
    Engine& e = TheEngine();
    common::GraphicOutputSetup setup;
    common::TakeBlockOutputIds(setup.ids, {.saveImage = ID_GRAPHIC_SAVE_IMAGE,
                                           .imageSize = ID_GRAPHIC_IMAGE_SIZE,
                                           .profileLine = ID_GRAPHIC_PROFILE_LINE,
                                           .profile = ID_GRAPHIC_PROFILE});
    setup.rcl = e.model.rcl != 0;
    // A model whose rcl is nonzero gets the RCL menu resource; any other gets the plain one.
    setup.menu = setup.rcl ? IDR_GRAPHIC_OUTPUT_RCL : IDR_GRAPHIC_OUTPUT;
    common::TakeDataFileName(setup, e.model.dataFilePath, ".glm");
    // The section Zoom Numbers name the grid unit after each number.
    setup.sectionUnitLabel = FormatGridUnitLabel(e.model);
    setup.toolBarVisible = g_app.toolbarVisible;
    setup.statusBarVisible = g_app.statusBarVisible;
    setup.bitmapError = static_cast<int>(ErrorCode::Bitmap);
    // The shell gets a pointer into the engine's view state, so the save path it picks outlives
    // the window. The engine must outlive the window.
    setup.outputSavePath = &e.view.outputSavePath;
    return setup;
}

} // namespace

// ---- Opening and closing ----

CGraphicOutputDlg::CGraphicOutputDlg(CWnd* pParent)
    : CBlockGraphicOutput(WindowSetup(), pParent), m_host(&TheEngine().host)
{
    Engine& e = TheEngine();
    kernels::ViewCamera& camera = Camera();
    // The camera's size is saved before the window uses it and is put back in the destructor.
    // Without a 3D view this is the window's own camera.
    m_savedViewSize[0] = camera.m_cx;
    m_savedViewSize[1] = camera.m_cy;
    m_picture.projection = 0;
    // The ranges and pens come from the model. The lines below then overwrite the toggles with
    // those the last window left in the registry.
    m_picture.settings = PictureSettingsFromModel(e.model, e.view.display, e.output);
    // The toggles are the window's own, the ranges and pens the model's.
    const PictureSettings& kept = TheWindows().graphicOutput.display;
    PictureSettings& s = m_picture.settings;
    // The window opens in the perspective, where Patterns is not kept (as in SetProjection(0)), so
    // a stored Patterns fill becomes Materials.
    s.fill = kept.fill == FillMode::Patterns ? FillMode::Materials : kept.fill;
    s.objectLines = kept.objectLines;
    s.gridLines = kept.gridLines;
    s.isothermalLines = kept.isothermalLines;
    s.isofluxLines = kept.isofluxLines;
    s.legend = kept.legend;
    s.sunPosition = kept.sunPosition;
    s.shadow = kept.shadow;
    s.profile = kept.profile;
    m_picture.sectionView = TheWindows().graphicOutput.sectionView;
    m_picture.profileLine = TheWindows().graphicOutput.profileLine;
    // The mouse mode is taken from the 3D view, or 0 without one.
    m_mouseMode = TheWindows().graphView ? TheWindows().graphView->m_mouseMode : 0;
    // Filled by LoadStepResults when it meets result files it cannot read; they are reported once,
    // after the try block.
    std::string damaged;
    // An EngineException skips the rest of the preparation, but the window still opens.
    try {
        EnsureCellArray(e.model, e.run);
        BuildNodeNumbering(e.model, e.run, *m_host);
        HasSolarColours(e.model, e.run.solar);
        // Step results and solar fluxes are loaded only when the model saves results.
        if (e.model.saveResults) {
            LoadStepResults(e.model, e.run, &damaged);
            ReadSolarFluxFile(e.model, e.run, *m_host, e.run.calcTime);
        }
        ResolveFunctionReferences(e.model, e.run.functions);
        CollectFunctionFiles(e.model, e.run.functions);
        PrepareSolarSurfaces(e.model, e.run, *m_host, false);
        UpdateSunPosition(e.model, e.run.sun, e.run.calcTime);
    } catch (const common::EngineException&) {
        // The window shows what the model holds.
    }
    // The model's own results that cannot be shown are named as the window
    // opens, not at each step.
    if (!damaged.empty())
        m_host->MessageBox(kernels::DamagedResultFileMessage(damaged), MessageStyle::Ok);
}

// The registry's print pointer is cleared only if it names this window, so a dangling pointer is
// never left behind.
CGraphicOutputDlg::~CGraphicOutputDlg()
{
    if (TheWindows().printingOutput == this)
        TheWindows().printingOutput = nullptr;
    GiveSettingsBack();
    kernels::ViewCamera& camera = Camera();
    camera.m_cx = m_savedViewSize[0];
    camera.m_cy = m_savedViewSize[1];
    if (TheWindows().graphView) {
        // The mouse mode goes back to the 3D view only from the perspective. From a section it is
        // not returned.
        if (m_picture.projection == 0)
            TheWindows().graphView->m_mouseMode = m_mouseMode;
        // A 3D view showing temperatures has its display list rebuilt and is repainted without
        // erasing.
        if (TheWindows().graphView->m_viewKind == ViewKind::Temperatures) {
            TheWindows().graphView->BuildDisplayList();
            TheWindows().graphView->Invalidate(FALSE);
        }
    }
}

// The isoflux pass is ended before the settings are stored. The whole settings, the section window
// and the profile line are then kept in the registry for the next window's constructor.
void CGraphicOutputDlg::GiveSettingsBack()
{
    EndIsofluxDrawing(m_picture.settings);
    TheWindows().graphicOutput.display = m_picture.settings;
    TheWindows().graphicOutput.sectionView = m_picture.sectionView;
    TheWindows().graphicOutput.profileLine = m_picture.profileLine;
}

kernels::ViewCamera& CGraphicOutputDlg::Camera()
{
    // While a 3D view is open, its camera is shared, so zooming or turning here moves the 3D view
    // too.
    return TheWindows().graphView ? static_cast<kernels::ViewCamera&>(*TheWindows().graphView) : m_ownCamera;
}

// ---- The picture ----

PictureSource CGraphicOutputDlg::Source()
{
    Engine& e = TheEngine();
    // A new source is made on each call. Its lambdas hold references to the engine's model, run
    // and host, so it must not outlive them.
    PictureSource source(e.model, e.run, e.view.faces, e.colourScale);
    // Patterns are attached only when a main frame exists.
    if (auto* main = common::GetMainFrame())
        source.patterns = &main->m_dlgPatterns.GetPatterns();
    source.sun = e.run.sun;
    source.sunVisible = e.run.sun.visible;
    source.ensureFluxTable = [&model = e.model, &run = e.run] {
        // The flux table is loaded lazily, only when the run marks its fluxes as not valid.
        if (!run.fluxesValid)
            LoadStepFluxes(model, run);
    };
    source.rayBlocked = [&model = e.model, &run = e.run, &host = *m_host](float x, float y, float z) {
        return IsRayBlocked(model, run, host, x, y, z);
    };
    source.texts.colourTitle = platform::LoadString(IDS_LEGEND_COLOUR);
    source.texts.profileTitle = platform::LoadString(IDS_PROFILE_TITLE);
    return source;
}

RenderResult CGraphicOutputDlg::DrawPicture(const RenderRequest& request, CBitmap& bitmap)
{
    bool profileEmpty = false;
    RenderResult r = RenderResult::NoBitmap;
    try {
        // An EngineException makes the result NoBitmap and skips the profile check below.
        r = RenderPicture(m_picture, Source(), request, EngineEscCheck(*m_host), bitmap, &profileEmpty);
    } catch (const common::EngineException&) {
        return RenderResult::NoBitmap;
    }
    // The profile is switched off only if it was on, so the panes are not laid out again when it
    // was already off.
    if (profileEmpty && m_picture.settings.profile) {
        // A line whose ends coincide switches the profile display off.
        m_picture.settings.profile = false;
        LayoutPanes();
        InvalidatePicture();
    }
    return r;
}

// With a null DC, both page sides are taken as 0, and PrintPicture returns NoBitmap.
RenderResult CGraphicOutputDlg::DrawPrintedPicture(CDC* pDC)
{
    // A printer of two colours gets the grey scale.
    ColourScale grey;
    bool hasGrey = pDC && pDC->GetDeviceCaps(NUMCOLORS) == 2;
    if (hasGrey) {
        try {
            // If the grey scale cannot be loaded, the error is shown and the page prints in
            // colour.
            LoadColourScale(g_app.programFolder, true, grey);
        } catch (const EngineError& e) {
            ShowError(*m_host, e);
            hasGrey = false;
        }
    }
    const CSize page =
        PrintPageSize(pDC ? pDC->GetDeviceCaps(HORZRES) : 0, pDC ? pDC->GetDeviceCaps(VERTRES) : 0);
    const CSize size = PrintBitmapSize(page);
    const common::OutputPanes panes = PanesOf(size.cx, size.cy);
    // The camera is fitted to the picture pane of the print bitmap's size, not of the window's,
    // before the picture is rendered.
    PrepareCamera(panes.picture.Width(), panes.picture.Height());
    try {
        return gelmar::PrintPicture(pDC, m_picture, Source(), LegendShown(), hasGrey ? &grey : nullptr,
                                    EngineEscCheck(*m_host));
    } catch (const common::EngineException&) {
        return RenderResult::NoBitmap;
    }
}

// Ends the isoflux pass and nothing else; the settings stay in the window.
void CGraphicOutputDlg::GiveBackBorrowedSettings()
{
    EndIsofluxDrawing(m_picture.settings);
}

// Returns false while the profile is shown, and also for a flux read-out on a grid with fewer than
// two lines on any axis. Otherwise it returns true, even when text was left unchanged.
bool CGraphicOutputDlg::ReadoutAt(CPoint point, std::string& text)
{
    Engine& e = TheEngine();
    const PictureSettings& s = m_picture.settings;
    if (s.profile)
        return false;
    const bool valueFill = s.fill == FillMode::Temperatures || s.fill == FillMode::Isofluxes;
    if (!valueFill && !s.isothermalLines && !s.isofluxLines) {
        // The colour of the polygon in front under the pointer, in the
        // perspective and in a section alike; nothing over the background.
        const int colour = s.fill == FillMode::Materials || s.fill == FillMode::BCs
                               ? m_picture.ColourAtPoint(point.x, point.y, false)
                               : -1;
        // The index is checked against the model's colour list before the name is read.
        if (colour >= 0 && colour < static_cast<int>(e.model.colours.size()))
            text = FillColourReadout(platform::LoadString(IDS_COLOUR_READOUT), colour,
                                     e.model.colours[static_cast<std::size_t>(colour)].name);
        return true;
    }
    // Fluxes are read either under the Isofluxes fill or with no fill and only isoflux lines
    // shown. For example: fill Off, isotherms off, isofluxes on gives flux; with isotherms also
    // on, it gives temperatures.
    const bool flux =
        s.fill == FillMode::Isofluxes || (s.fill == FillMode::Off && s.isofluxLines && !s.isothermalLines);
    if (flux && (e.model.axes[0].n < 2 || e.model.axes[1].n < 2 || e.model.axes[2].n < 2))
        return false;
    m_picture.ValueLabelAtPoint(Source(), point.x, point.y, flux, text);
    return true;
}

void CGraphicOutputDlg::RunPrintLoop()
{
    // Without a 3D view there is no print path, and nothing is printed.
    if (TheWindows().graphView)
        TheWindows().graphView->PrintGraphicOutput(this);
}

std::string CGraphicOutputDlg::FigureName(const std::string& folder) const
{
    // FigureFileName is given a predicate that tells it whether a candidate file already exists.
    return FigureFileName(folder, [](const std::string& p) { return FileExists(p); });
}

platform::FileSave CGraphicOutputDlg::WriteImage(const std::string& path, const CBitmap& bitmap) const
{
    return WriteImageFile(path, bitmap);
}

// ---- Projection, clip and settings ----

void CGraphicOutputDlg::SetProjection(int projection)
{
    // The perspective drops the Patterns fill to Materials. A section drops BCs, and drops
    // Isofluxes when any axis has fewer than two grid lines, to Off. The projection is stored
    // last.
    PictureSettings& s = m_picture.settings;
    if (projection == 0) {
        if (s.fill == FillMode::Patterns)
            s.fill = FillMode::Materials;
    } else {
        const ModelStore& m = TheEngine().model;
        const bool singleCell = m.axes[0].n < 2 || m.axes[1].n < 2 || m.axes[2].n < 2;
        if (s.fill == FillMode::BCs || (s.fill == FillMode::Isofluxes && singleCell))
            s.fill = FillMode::Off;
    }
    m_picture.projection = projection;
}

void CGraphicOutputDlg::ResetSectionWindow()
{
    Engine& e = TheEngine();
    // The clip coordinates are computed afresh before the section window is fitted to them.
    ComputeClipCoordinates(e.model);
    m_picture.sectionView.SetSectionFullWindow(m_picture.projection, e.model.clipCoord);
}

// Does nothing without a 3D view. The camera is copied first, so that with the sun display on, the
// dialog's changes to the view angle, the total view and the focus are undone.
void CGraphicOutputDlg::EditCameraNumbers()
{
    if (!TheWindows().graphView)
        return;
    // With the sun display the view angle and the focus stay.
    kernels::ViewCamera& camera = Camera();
    const kernels::ViewCamera kept = camera;
    TheWindows().graphView->OnZoomNumbers();
    if (m_picture.settings.sunPosition) {
        camera.m_viewAngle = kept.m_viewAngle;
        camera.m_totalView = kept.m_totalView;
        std::copy(std::begin(kept.m_focus), std::end(kept.m_focus), std::begin(camera.m_focus));
    }
}

void CGraphicOutputDlg::ClipChanged()
{
    Engine& e = TheEngine();
    // The order matters: model extent, then clip coordinates, then the host's tables, then the 3D
    // view's model and a repaint.
    ComputeModelExtent(e.model);
    ComputeClipCoordinates(e.model);
    m_host->RefillTables();
    if (TheWindows().graphView) {
        TheWindows().graphView->UpdateModel();
        TheWindows().graphView->Invalidate(FALSE);
    }
}

namespace {

// The seven styles are listed in a fixed order and the loop reads kLineStyleCount of them, so that
// count must not exceed seven. The fields point into d, which must outlive them.
common::LineStyleFields LineStylesOf(DisplaySettings& d)
{
    LineStyle* const lines[] = {&d.object,         &d.grid,     &d.isotherm1, &d.isotherm2,
                                &d.singleIsotherm, &d.isoflux1, &d.isoflux2};
    common::LineStyleFields fields;
    for (std::size_t k = 0; k < common::kLineStyleCount; ++k) {
        fields.colours[k] = &lines[k]->colour;
        fields.widths[k] = &lines[k]->width;
    }
    return fields;
}

} // namespace

common::LineStyleFields CGraphicOutputDlg::DrawnLineStyles() const
{
    return LineStylesOf(TheEngine().view.display);
}

// A reference to the engine's flag is returned, so the shell sets it directly.
bool& CGraphicOutputDlg::ParametersChanged() const
{
    return TheEngine().parametersChanged;
}

} // namespace gelmar
