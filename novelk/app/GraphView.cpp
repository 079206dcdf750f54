// Novelk's 3D view (see GraphView.h): the frame, what the shared view reads
// of the model, the scene of a frame and the selection outlines.
#include "novelk/app/GraphView.h"

#include "common/core/EngineError.h"
#include "common/kernels/picture/BlockScenePicks.h"
#include "common/kernels/picture/SceneOverlays.h"
#include "common/ui/GlScene.h"
#include "common/ui/MainFrame.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/AreaView.h"
#include "novelk/app/BcViews.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/GridView.h"
#include "novelk/app/MinGridView.h"
#include "novelk/app/UView.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/app/core/SceneModel.h"
#include "novelk/graphics/GraphicOutputDlg.h"
#include "novelk/model/editing/GridLines.h"
#include "resources/novelk/GraphicOutputLayouts.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>
#include <new>

namespace novelk {

CGraphView::CGraphView() : CEngineBlockGLView(ID_ZOOM_NUMBERS, IDS_COLOUR_READOUT, PerspectiveNumbersLayout())
{
    // Registering here lets the tables and commands find the 3D view through
    // TheWindows().graphView.
    TheWindows().graphView = this;
}

// A view deleted after the application object (a deferred delete) has no
// registry to leave.
CGraphView::~CGraphView()
{
    // The registration is cleared only if it still points at this view, so that of another view is
    // kept.
    if (AfxGetApp() && TheWindows().graphView == this)
        TheWindows().graphView = nullptr;
}

void CGraphView::UpdateModel()
{
    CWaitCursor wait;
    // The face list is rebuilt from the model first. SetKind then rebuilds the iso-surface or the
    // display list that reads it.
    BuildFaceList(TheEngine().model, m_faces);
    SetKind(m_viewKind);
}

void CGraphView::SetKind(ViewKind kind)
{
    m_viewKind = kind;
    // Only SingleTemperature keeps an iso-surface; switching to any other kind frees it.
    if (m_viewKind == ViewKind::SingleTemperature)
        BuildIsoSurface();
    else
        FreeIsoSurface();
    // Transparent and SingleTemperature draw their faces again on each frame in DrawFrame, so only
    // the other kinds use a display list.
    if (m_viewKind != ViewKind::Transparent && m_viewKind != ViewKind::SingleTemperature)
        BuildDisplayList();
    Invalidate(FALSE);
}

void CGraphView::BuildIsoSurface()
{
    CWaitCursor wait;
    FreeIsoSurface();
    Engine& e = TheEngine();
    // Without loaded results the iso-surface stays empty after being freed.
    if (!e.run.resultsLoaded)
        return;
    // A failure is either out of memory while building or std::bad_alloc while emitting the mesh;
    // either way the memory message is shown once.
    bool failed = BuildModelIsoSurface(e.model, e.run, m_iso) == IsoBuildResult::OutOfMemory;
    try {
        EmitIsoSurface(m_iso, m_isoMesh);
    } catch (const std::bad_alloc&) {
        m_isoMesh.Clear();
        failed = true;
    }
    if (failed)
        e.host.Tell(common::kMemoryText);
}

void CGraphView::FreeIsoSurface()
{
    m_iso.Free();
    m_isoMesh = {};
}

void CGraphView::StartPrint(CGraphicOutputDlg* window)
{
    m_printWindow = window;
    // m_printWindow is set only for the duration of PrintPages, and the callback draws nothing if
    // it is null.
    PrintPages([this](CDC* pDC, CPrintInfo* pInfo) {
        if (m_printWindow)
            m_printWindow->PrintPicture(pDC, pInfo);
    });
    m_printWindow = nullptr;
}

// ---- The scene ----

namespace {
// This is declared ahead so that EmitDisplayList and DrawTransparentFaces can use it before its
// definition below.
kernels::FaceHighlight SpanFaceHighlight(int overlayKind);
} // namespace

void CGraphView::EmitDisplayList(kernels::TriangleMesh& mesh)
{
    const Engine& e = TheEngine();
    const kernels::BlockSceneModel scene = SceneModelOf(e.model);
    if (m_viewKind == ViewKind::Temperatures) {
        const auto* app = dynamic_cast<CNovelkApp*>(AfxGetApp());
        // Each triangle's values clamped to the range: a part at the range's
        // upper limit takes the scale's last colour, only one beyond it the
        // out-of-range grey.
        if (e.run.resultsLoaded && app)
            kernels::EmitResultSurfaces(scene, NodeTemperatures(e.model, e.run), TemperatureRange(e.model),
                                        app->GetColourScale(), m_faces.faces, mesh,
                                        kernels::BandRule::ClampedToRange);
        // When no results are loaded, or the application is not a CNovelkApp, the Temperatures
        // kind leaves the mesh empty.
        return;
    }
    // The other kinds emit the block faces fully opaque (alpha 255), coloured by boundary
    // condition only in the BoundaryConditions kind.
    kernels::EmitBlockFaces(scene, m_viewKind == ViewKind::BoundaryConditions,
                            SpanFaceHighlight(m_overlayKind), 255, {}, m_faces.faces, mesh);
}

void CGraphView::DrawFrame()
{
    // With no faces only the overlays are drawn.
    if (!m_faces.faces.empty()) {
        if (m_viewKind == ViewKind::Transparent) {
            DrawTransparentFaces(128);
        } else if (m_viewKind == ViewKind::SingleTemperature) {
            // The iso-surface is drawn first, and the faces over it are nearly transparent (alpha
            // 16).
            common::DrawMesh(m_isoMesh);
            DrawTransparentFaces(16);
        } else
            CallDisplayList();
    }
    if (!m_hideOutline)
        DrawOverlays();
}

void CGraphView::DrawTransparentFaces(std::uint8_t alpha)
{
    const ModelStore& m = TheEngine().model;
    // The back-to-front order depends on the eye and the focus, so it is sorted again and the mesh
    // rebuilt on every frame.
    kernels::SortTransparentFaces(m.axes, m_eye, m_focus, m_faces.faces, m_drawOrder);
    m_transparent.Clear();
    kernels::EmitBlockFaces(SceneModelOf(m), false, SpanFaceHighlight(m_overlayKind), alpha, m_drawOrder,
                            m_faces.faces, m_transparent);
    DrawBlended(m_transparent);
}

namespace {

// The span the open Grid (overlay 1), Minimum Grid (4) or Coordinates (6)
// table selects, and its axis; false when that table is closed or selects
// nothing.
bool TableSpan(int overlayKind, std::uint16_t span[6], int& axis)
{
    auto* app = AfxGetApp();
    if (!app)
        return false;
    if (overlayKind == 1) {
        const CGridView* table = app->FindView<CGridView>();
        return table && table->FocusSpan(span, axis);
    }
    if (overlayKind == 4) {
        const CMinGridView* table = app->FindView<CMinGridView>();
        return table && table->FocusSpan(span, axis);
    }
    const CCoordView* table = overlayKind == 6 ? app->FindView<CCoordView>() : nullptr;
    if (!table)
        return false;
    // The Coordinates table gives int lines, which are clamped into the uint16 span. For example,
    // -1 becomes 0 and 70000 becomes 65535. Its span is always used once the table is open.
    int lo[3], hi[3];
    table->FocusSpan(lo, hi);
    axis = table->FocusAxis();
    for (int k = 0; k < 3; ++k) {
        span[2 * k] = static_cast<std::uint16_t>(std::clamp(lo[k], 0, 0xFFFF));
        span[2 * k + 1] = static_cast<std::uint16_t>(std::clamp(hi[k], 0, 0xFFFF));
    }
    return true;
}

// The faces inside the span of the Grid, Minimum Grid or Coordinates table
// while its overlay is shown, clamped to the clip box as its outline is.
kernels::FaceHighlight SpanFaceHighlight(int overlayKind)
{
    // Only the Grid, Minimum Grid and Coordinates overlays highlight faces.
    if (overlayKind != 1 && overlayKind != 4 && overlayKind != 6)
        return {};
    const ModelStore& m = TheEngine().model;
    const kernels::OverlayGrid grid = kernels::ClipOverlayGrid(m.axes, m.clipLo, m.clipHi);
    std::uint16_t span[6];
    int axis = 0;
    // Only the Coordinates overlay (6) keeps a span that merely touches the clip box.
    if (!TableSpan(overlayKind, span, axis) || !kernels::ClampSpanToClip(grid, axis, overlayKind == 6, span))
        return {};
    return kernels::SpanHighlight(span, axis);
}

// The index box of the focus row of the open Areas (overlay 7) or U Values
// (8) table, as lower and upper line per axis.
bool TableIndexBox(int overlayKind, std::uint16_t span[6])
{
    auto* app = AfxGetApp();
    // Kind 7 reads the Areas table, and any other kind reads the U Values table.
    const CIndexBoxView* table = !app               ? nullptr
                                 : overlayKind == 7 ? static_cast<const CIndexBoxView*>(app->FindView<CAreaView>())
                                                    : static_cast<const CIndexBoxView*>(app->FindView<CUView>());
    const AreaRecord* r = table ? table->FocusBox() : nullptr;
    if (!r)
        return false;
    const std::uint16_t bounds[6] = {r->x1, r->x2, r->y1, r->y2, r->z1, r->z2};
    for (int k = 0; k < 3; ++k) {
        // Each pair is put in order, so x1 = 5 and x2 = 2 give the span 2 to 5.
        span[2 * k] = std::min(bounds[2 * k], bounds[2 * k + 1]);
        span[2 * k + 1] = std::max(bounds[2 * k], bounds[2 * k + 1]);
    }
    return true;
}

} // namespace

void CGraphView::DrawOverlays()
{
    ModelStore& m = TheEngine().model;
    // Outline segments built by a table survive only while kind 5 is shown; any other kind empties
    // them.
    if (m_overlayKind != 5)
        m.outlines.count = 0;
    const kernels::OverlayGrid grid = kernels::ClipOverlayGrid(m.axes, m.clipLo, m.clipHi);
    kernels::SceneOverlay overlay;
    float box[6];
    std::uint16_t span[6];
    switch (m_overlayKind) {
    case 1:
    case 4:
    case 6: {
        int axis = 0;
        const bool touching = m_overlayKind == 6;
        if (!TableSpan(m_overlayKind, span, axis) || !kernels::ClampSpanToClip(grid, axis, touching, span))
            break;
        kernels::SpanBox(grid, span, box);
        if (m_overlayKind == 6)
            kernels::EmitCoordinatesOverlay(grid, axis, box, m.insertionOrigin, overlay);
        else
            kernels::EmitSpanOverlay(grid, axis, box, overlay);
        break;
    }
    case 2: {
        const CBlockView* table = AfxGetApp() ? AfxGetApp()->FindView<CBlockView>() : nullptr;
        const int b = table ? table->FocusBlock() : -1;
        // A focus block outside the block list draws nothing.
        if (b < 0 || b >= m.blocks.count)
            break;
        const BlockRecord& r = m.blocks[static_cast<std::size_t>(b)];
        const std::uint16_t lo[3] = {r.x1, r.y1, r.z1}, hi[3] = {r.x2, r.y2, r.z2};
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            // The block is cut to the clip box on each axis, and it is drawn only if every axis
            // keeps a non-empty overlap. For example, a block from x 2 to 6 in a clip box from 0
            // to 4 is drawn from 2 to 4.
            const int l = std::max(lo[k], m.clipLo[k]), h = std::min(hi[k], m.clipHi[k]);
            inside = inside && l < h;
            box[2 * k] = LineCoordinate(m, k, static_cast<std::size_t>(std::max(l, 0)));
            box[2 * k + 1] = LineCoordinate(m, k, static_cast<std::size_t>(std::max(h, 0)));
        }
        if (inside)
            kernels::EmitSelectionBox(box, overlay);
        break;
    }
    case 3: {
        const CNodeView* table = AfxGetApp() ? AfxGetApp()->FindView<CNodeView>() : nullptr;
        // With the Nodes table closed the focus record passed is -1.
        kernels::EmitNodeRecordMarker(grid, m.nodeBcs, table ? table->FocusRecord() : -1, overlay);
        break;
    }
    case 5:
        // The outline's line numbers are turned into coordinates through LineCoordinate on each
        // axis.
        kernels::EmitGridSegmentsOutlined(
            m.outlines,
            [&m](int axis, int line) { return LineCoordinate(m, axis, static_cast<std::size_t>(line)); },
            overlay);
        break;
    case 7:
    case 8:
        // A box that overlaps or touches the clip box: an area is flat on
        // its normal axis.
        if (!TableIndexBox(m_overlayKind, span) || !kernels::ClampSpanToClip(grid, 0, true, span))
            break;
        kernels::SpanBox(grid, span, box);
        kernels::EmitSelectionBox(box, overlay);
        break;
    default:
        break;
    }
    // DrawOverlay is called for every kind, including when nothing was emitted.
    DrawOverlay(overlay);
}

} // namespace novelk
