// Novelk's 3D view (see GraphView.h): the frame, what the shared view reads
// of the model, the scene of a frame and the selection outlines.
#include "novelk/app/GraphView.h"

#include "common/core/EngineError.h"
#include "common/kernels/picture/BlockScenePicks.h"
#include "common/kernels/picture/SceneOverlays.h"
#include "common/ui/GlScene.h"
#include "common/ui/MainFrame.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/app/core/SceneModel.h"
#include "novelk/graphics/GraphicOutputDlg.h"
#include "novelk/model/editing/GridLines.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>
#include <new>

namespace novelk {

CGraphFrame::CGraphFrame() : common::CGraphFrame(IDS_IMAGE) {}

CGraphView::CGraphView() : common::CGLView(ID_ZOOM_NUMBERS)
{
    TheWindows().graphView = this;
}

// A view deleted after the application object (a deferred delete) has no
// registry to leave.
CGraphView::~CGraphView()
{
    if (AfxGetApp() && TheWindows().graphView == this)
        TheWindows().graphView = nullptr;
}

void CGraphView::OnViewCreated()
{
    common::ArrangeMainFrameViews();
    ResetView(1);
    UpdateModel();
}

void CGraphView::UpdateModel()
{
    CWaitCursor wait;
    BuildFaceList(TheEngine().model, m_faces);
    SetKind(m_kind);
}

void CGraphView::SetKind(ViewKind kind)
{
    m_kind = kind;
    if (m_kind == ViewKind::SingleTemperature)
        BuildIsoSurface();
    else
        FreeIsoSurface();
    if (m_kind != ViewKind::Transparent && m_kind != ViewKind::SingleTemperature)
        BuildDisplayList();
    Invalidate(FALSE);
}

void CGraphView::BuildIsoSurface()
{
    CWaitCursor wait;
    FreeIsoSurface();
    Engine& e = TheEngine();
    if (!e.run.resultsLoaded)
        return;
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
    PrintPages([this](CDC* pDC, CPrintInfo* pInfo) {
        if (m_printWindow)
            m_printWindow->PrintPicture(pDC, pInfo);
    });
    m_printWindow = nullptr;
}

// ---- What the shared view reads ----

kernels::ViewAngles CGraphView::Angles()
{
    return ModelViewAngles(TheEngine().model);
}

kernels::ViewExtent CGraphView::Extent() const
{
    return ModelViewExtent(TheEngine().model);
}

bool CGraphView::DragMode() const
{
    return TheEngine().parameters.drag != 0;
}

std::string CGraphView::GridUnitLabel() const
{
    return FormatGridUnitLabel(TheEngine().model.gridUnit);
}

// ---- The scene ----

void CGraphView::EmitDisplayList(kernels::TriangleMesh& mesh)
{
    const Engine& e = TheEngine();
    const kernels::BlockSceneModel scene = SceneModelOf(e.model);
    if (m_kind == ViewKind::Temperatures) {
        const auto* app = dynamic_cast<CNovelkApp*>(AfxGetApp());
        if (e.run.resultsLoaded && app)
            kernels::EmitResultSurfaces(scene, NodeTemperatures(e.model, e.run), TemperatureRange(e.model),
                                        app->GetColourScale(), m_faces.faces, mesh);
        return;
    }
    kernels::EmitBlockFaces(scene, m_kind == ViewKind::BoundaryConditions, {}, 255, {}, m_faces.faces, mesh);
}

void CGraphView::DrawFrame()
{
    if (!m_faces.faces.empty()) {
        if (m_kind == ViewKind::Transparent) {
            DrawTransparentFaces(128);
        } else if (m_kind == ViewKind::SingleTemperature) {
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
    kernels::SortTransparentFaces(m.axes, m_eye, m_focus, m_faces.faces, m_drawOrder);
    m_transparent.Clear();
    kernels::EmitBlockFaces(SceneModelOf(m), false, {}, alpha, m_drawOrder, m_faces.faces, m_transparent);
    DrawBlended(m_transparent);
}

void CGraphView::DrawOverlays()
{
    ModelStore& m = TheEngine().model;
    if (m_overlayKind != 5)
        m.outlines.count = 0;
    kernels::SceneOverlay overlay;
    if (m_overlayKind == 2) {
        const CBlockView* table = AfxGetApp() ? AfxGetApp()->FindView<CBlockView>() : nullptr;
        const int b = table ? table->FocusRow() - 1 : -1;
        if (b < 0 || b >= m.blocks.count)
            return;
        const BlockRecord& r = m.blocks[static_cast<std::size_t>(b)];
        const std::uint16_t lo[3] = {r.x1, r.y1, r.z1}, hi[3] = {r.x2, r.y2, r.z2};
        float box[6];
        for (int k = 0; k < 3; ++k) {
            const int l = std::max(lo[k], m.clipLo[k]), h = std::min(hi[k], m.clipHi[k]);
            if (l >= h)
                return;
            box[2 * k] = LineCoordinate(m, k, static_cast<std::size_t>(l));
            box[2 * k + 1] = LineCoordinate(m, k, static_cast<std::size_t>(h));
        }
        kernels::EmitSelectionBox(box, overlay);
    } else if (m_overlayKind == 5) {
        std::vector<float> segments;
        for (std::int32_t s = 0; s < m.outlines.count; ++s) {
            const OutlineSegment& o = m.outlines[static_cast<std::size_t>(s)];
            const std::uint16_t ends[6] = {o.x1, o.y1, o.z1, o.x2, o.y2, o.z2};
            for (int e = 0; e < 6; ++e)
                segments.push_back(LineCoordinate(m, e % 3, ends[e]));
        }
        kernels::EmitSegmentsOutlined(segments, overlay);
    }
    common::DrawOverlay(overlay);
}

} // namespace novelk
