// The 3D view: its frame, the OpenGL set-up, the display list and the order
// in which a frame is drawn (see GraphView.h). What a frame holds comes from
// gelmar/graphics/core; the model is read through the accessors below only.
#include "gelmar/graphics/GraphView.h"

#include "common/ui/GlScene.h"
#include "common/ui/MainFrame.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/graphics/GraphViewAccess.h"
#include "gelmar/graphics/GraphicOutputDlg.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/graphics/core/SceneFaces.h"
#include "gelmar/graphics/core/SceneOverlays.h"
#include "gelmar/graphics/core/SunPath.h"
#include "gelmar/graphics/core/ValueReadout.h"
#include "gelmar/graphics/core/ViewModel.h"
#include "gelmar/graphics/core/VisibleFaceList.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/editing/BlockOperations.h"
#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/output/OutputReport.h"
#include "gelmar/model/solar/SunPosition.h"
#include "gelmar/model/store/ColourScale.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ViewState.h"
#include "platform/core/StringTable.h"
#include "resources/gelmar/GelmarIds.h"

#include <algorithm>

namespace gelmar {

namespace {

// ---- The model, read through these only ----

using graph_view::Store;
using graph_view::View;
using graph_view::Work;

// The span the open Grid, Minimum Grid or Coordinates table selects while
// its overlay is shown, clamped to the clip box; false when that table is
// closed or selects nothing. touching: a span that only touches the clip
// box still counts.
bool OverlaySpan(int overlayKind, std::uint16_t span[6], int& axis, bool& touching)
{
    touching = overlayKind == 6;
    if (overlayKind != 1 && overlayKind != 4 && overlayKind != 6)
        return false;
    const ViewTable table = overlayKind == 1   ? ViewTable::Grid
                            : overlayKind == 4 ? ViewTable::MinimumGrid
                                               : ViewTable::Coordinates;
    if (!TheRegistry().SelectedSpan(table, span, axis) || axis < 1 || axis > 3)
        return false;
    return kernels::ClampSpanToClip(ModelOverlayGrid(Store()), axis - 1, touching, span);
}

FaceHighlight CurrentHighlight(int overlayKind)
{
    FaceHighlight h;
    std::uint16_t span[6];
    int axis = 0;
    bool touching = false;
    if (OverlaySpan(overlayKind, span, axis, touching))
        h = kernels::SpanHighlight(span, axis - 1);
    return h;
}

void SpanCoordinates(const std::uint16_t span[6], float box[6])
{
    for (int k = 0; k < 3; ++k) {
        box[2 * k] = GridLineCoordinate(Store(), k, span[2 * k]);
        box[2 * k + 1] = GridLineCoordinate(Store(), k, span[2 * k + 1]);
    }
}

} // namespace

// ---- Frame ----

// ---- View: life cycle ----

CGraphView::CGraphView() : CEngineBlockGLView(ID_ZOOM_NUMBERS, IDS_COLOUR_READOUT)
{
    TheWindows().graphView = this;
}

CGraphView::~CGraphView()
{
    if (TheWindows().graphView == this)
        TheWindows().graphView = nullptr;
}

void CGraphView::UpdateModel()
{
    CWaitCursor wait;
    // A model edit leaves no step field to show.
    m_heldPending = m_heldPaintAsked = false;
    CollectBlockFaces(Store(), View());
    BuildVisibleFaceList(Store(), View());
    if (m_viewKind != ViewKind::Transparent)
        BuildDisplayList();
    Invalidate(FALSE);
}

// A step finishes every few milliseconds in a run of small steps, far more
// often than a screen shows: the step's field is held, and the list is
// rebuilt from it only when the view is painted.
void CGraphView::ShowStepTemperatures(bool duringRun)
{
    m_viewKind = ViewKind::Temperatures;
    HoldTemperatures(Store(), Work(), m_held);
    m_heldPending = true;
    m_listReady = false;
    // One paint request stands for all the steps until the view is painted.
    // Off the screen it costs nothing and makes the view paint the moment it
    // is shown again.
    if (m_heldPaintAsked ||
        (duringRun && IsWindowVisible() && !common::NextFrameDue(platform::LastOpenGLFrame(this), platform::SteadyMs())))
        return;
    m_heldPaintAsked = true;
    Invalidate(FALSE);
}

void CGraphView::BuildDisplayList()
{
    m_heldPending = m_heldPaintAsked = false;
    CEngineBlockGLView::BuildDisplayList();
}

// ---- Frame drawing ----

void CGraphView::EmitDisplayList(kernels::TriangleMesh& mesh)
{
    const ModelStore& m = Store();
    if (m_viewKind == ViewKind::Temperatures) {
        const kernels::ValueRange range{m.tmin, m.tmax, m.tin1};
        const GridPointValue values = m_heldPending ? HeldTemperatureValues(m_held) : LoadedTemperatures(m, Work());
        EmitResultSurfaces(m, values, range, TheEngine().colourScale, View().faces, mesh);
    } else {
        EmitBlockFaces(m, m_viewKind, CurrentHighlight(m_overlayKind), 255, {}, View().faces, mesh);
    }
    m_heldPending = m_heldPaintAsked = false;
}

void CGraphView::DrawFrame()
{
    if (View().faces.count > 0) {
        if (m_viewKind == ViewKind::Transparent)
            DrawTransparentFaces(128);
        else
            CallDisplayList();
    }
    if (!g_app.hideOutline)
        DrawOverlays();
    if (g_app.showNorth)
        DrawNorthArrow();
}

void CGraphView::DrawTransparentFaces(std::uint8_t alpha)
{
    SortTransparentFaces(Store(), m_eye, m_focus, View().faces, m_drawOrder);
    m_transparent.Clear();
    EmitBlockFaces(Store(), ViewKind::Transparent, CurrentHighlight(m_overlayKind), alpha, m_drawOrder,
                   View().faces, m_transparent);
    DrawBlended(m_transparent);
}

void CGraphView::DrawOverlays()
{
    ModelStore& m = Store();
    auto& outlines = View().outlines;
    if (m_overlayKind != 5)
        outlines.count = 0;
    const OverlayGrid grid = ModelOverlayGrid(m);
    kernels::SceneOverlay overlay;
    float box[6];
    switch (m_overlayKind) {
    case 1:
    case 4:
    case 6: {
        std::uint16_t span[6];
        int axis = 0;
        bool touching = false;
        if (!OverlaySpan(m_overlayKind, span, axis, touching))
            break;
        kernels::SpanBox(grid, span, box);
        if (m_overlayKind == 6)
            EmitCoordinatesOverlay(grid, axis - 1, box, m.origin, overlay);
        else
            EmitSpanOverlay(grid, axis - 1, box, overlay);
        break;
    }
    case 2: {
        const int b = TheRegistry().FocusedRecord(ViewTable::Blocks);
        if (b < 0 || b >= m.blocks.count)
            break;
        // The part of the focused block inside the clip box, when any.
        std::uint16_t range[6];
        if (!ClipBlockRange(m, static_cast<std::size_t>(b), range))
            break;
        SpanCoordinates(range, box);
        EmitSelectionBox(box, overlay);
        break;
    }
    case 3:
        kernels::EmitNodeRecordMarker(grid, m.nodeBcs, TheRegistry().FocusedRecord(ViewTable::NodeBcs),
                                      overlay);
        break;
    case 5:
        kernels::EmitGridSegmentsOutlined(
            outlines, [&m](int axis, int line) { return GridLineCoordinate(m, axis, line); }, overlay);
        break;
    case 7:
        kernels::EmitNodeRecordMarker(
            grid, m.outputNodes,
            m.outputNodes.count > 0 ? TheRegistry().FocusedRecord(ViewTable::OutputNodes) : -1, overlay);
        break;
    case 8: {
        const int n = m.outputBlocks.count > 0 ? TheRegistry().FocusedRecord(ViewTable::OutputBlocks) : -1;
        if (n < 0 || n >= m.outputBlocks.count)
            break;
        std::uint16_t range[6];
        if (!ClipOutputBlockRange(m, m.outputBlocks[static_cast<std::size_t>(n)], range))
            break;
        ComputeOutputBlockBox(m, range, box);
        EmitSelectionBox(box, overlay);
        break;
    }
    default:
        break;
    }
    DrawOverlay(overlay);
}

void CGraphView::DrawNorthArrow()
{
    const ModelStore& m = Store();
    NorthDisplay north;
    std::copy(m_focus, m_focus + 3, north.focus);
    std::copy(m_eye, m_eye + 3, north.eye);
    north.viewAngle = m_viewAngle;
    ComputeSiteFrame(m.rot1z, m.rot2x, m.rot3z, north.frame);
    SunAt(m, SunDisplayDay(m, graph_view::Run().calcTime), SunDisplayHour(graph_view::Run().calcTime), north.sunAltitude, north.sunAzimuth);
    north.sunUp = north.sunAltitude > 0;
    north.sunPath = [&m](int day, const std::function<void(double, double, double, double)>& visit) {
        ForEachSunPathStep(m, day, 23.0f, 1.0f, 25, visit);
    };
    kernels::SceneOverlay overlay;
    EmitNorthDisplay(north, overlay);
    DrawOverlay(overlay);
}

void CGraphView::PrintGraphicOutput(CGraphicOutputDlg* window)
{
    TheWindows().printingOutput = window;
    PrintPages([](CDC* pDC, CPrintInfo* pInfo) {
        // The window may close while the print dialog is up.
        if (TheWindows().printingOutput)
            TheWindows().printingOutput->PrintPicture(pDC, pInfo);
    });
    TheWindows().printingOutput = nullptr;
}

} // namespace gelmar
