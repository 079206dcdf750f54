// Parven's 3D view (see GraphView.h): the frame, what the shared view reads
// of the model, the display list and the frame's lines and overlay.
#include "parven/graphics/GraphView.h"

#include "common/core/ColourScale.h"
#include "common/core/EngineError.h"
#include "common/ui/GlScene.h"
#include "common/ui/MainFrame.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/OpenWindows.h"
#include "parven/app/ParvenDoc.h"
#include "parven/graphics/core/SceneSurfaces.h"
#include "parven/graphics/core/Wireframes.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/store/CoordinateText.h"
#include "parven/model/values/VertexValues.h"
#include "resources/parven/ParvenIds.h"
#include "resources/parven/ZoomNumbersLayout.h"

namespace parven {

namespace {

// The Zoom Numbers command of the 3D view.
constexpr UINT kZoomNumbersCommand = 32881;

} // namespace

CGraphView::CGraphView() : common::CGLView(kZoomNumbersCommand, ZoomNumbersLayout())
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
    // The document implements the seam to its tables.
    SetTables(dynamic_cast<ViewTables*>(GetDocument()));
    // The view opens on the blocks alone, every block in sight (no hidden
    // mark left from an earlier mesh), filled again when the model asks for
    // automatic block filling.
    Engine& e = TheEngine();
    for (std::size_t i = 0; i < e.model.blocks.count; ++i)
        e.model.blocks[i].filled = 0;
    e.mesh.fillStage = 0;
    FreeNodeTables(e.mesh.nodes);
    FreeFillGridTables(e.mesh.fill);
    common::ArrangeMainFrameViews();
    ComputeModelBounds(e.model);
    ResetView(1);
    if (e.model.settings.aufb && !e.model.settings.nofb)
        if (auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
            main->ExecuteCommand(ID_FILL_BLOCKS);
    UpdateModel();
}

void CGraphView::UpdateModel()
{
    if (!GetSafeHwnd())
        return;
    // A request that arrives through the events the scene's build pumps
    // ends that build, which starts again on the model as it now is.
    if (m_building) {
        m_updatePending = true;
        return;
    }
    ++m_sceneBuilds;
    BuildDisplayList();
    Invalidate(FALSE);
}

void CGraphView::SetOverlay(int kind)
{
    const auto highlights = [](int k) { return k == 2 || k == 3; };
    const bool rebuild = kind != m_overlayKind && (highlights(kind) || highlights(m_overlayKind));
    m_overlayKind = kind;
    if (rebuild)
        UpdateModel();
    else
        Invalidate(FALSE);
}

void CGraphView::MoveViewBox(const float d[3])
{
    for (int k = 0; k < 3; ++k) {
        m_focus[k] += d[k];
        m_previousFocus[k] += d[k];
    }
    Invalidate(FALSE);
}

// ---- What the shared view reads ----

kernels::ViewAngles CGraphView::Angles()
{
    ModelSettings& s = TheEngine().model.settings;
    return {s.viewAzimuth, s.viewAltitude};
}

kernels::ViewExtent CGraphView::Extent() const
{
    const ModelBounds& b = TheEngine().model.bounds;
    return {{b.centre[0], b.centre[1], b.centre[2]}, b.halfDiagonal};
}

bool CGraphView::DragMode() const
{
    return TheEngine().parameters.drag != 0;
}

std::string CGraphView::GridUnitLabel() const
{
    return FormatGridUnitLabel(TheEngine().model.settings);
}

// ---- The scene ----

void CGraphView::EmitDisplayList(kernels::TriangleMesh& mesh)
{
    Engine& e = TheEngine();
    // Esc ends a long scene: the faces emitted so far are drawn, the
    // wireframes and the overlay as ever.
    AppEngineHost& host = TheAppHost();
    common::EscWatch watch(host);
    struct Building {
        bool& flag;
        ~Building() { flag = false; }
    } building{m_building = true};
    // A model update requested while the scene is built (the Esc check
    // pumps events) stops the build: the scene is made again from the start,
    // with the mode, fill and selection of that moment, so no stale picture
    // is left once the build ends.
    do {
        m_updatePending = false;
        mesh.Clear();
        m_picks.Clear();
        m_picksStage = e.mesh.fillStage;
        SceneSettings s;
        s.mode = colourMode;
        const ModelSettings& ms = e.model.settings;
        s.bands = {ms.tmin, ms.tmax, ms.tin1,
                   [&e](double f) { return common::ValueToColour(e.colourScale, static_cast<float>(f)); }};
        if ((m_overlayKind == 2 || m_overlayKind == 3) && m_tables)
            s.highlight = m_tables->FocusedLine();
        s.escPressed = [this, &host] { return host.EscPressed() || m_updatePending; };
        try {
            if (e.mesh.fillStage == 1) {
                if (colourMode == ColourMode::Temperatures && ResultsOfMesh(e.run, e.mesh))
                    ComputeStlVertexValues(e.model, e.mesh, e.run);
                EmitSurfaceScene(e.model, e.mesh, s, mesh, &m_picks);
            } else if (e.mesh.fillStage >= 2) {
                EmitCellScene(e.model, e.mesh, &e.run, s, mesh, &m_picks);
            }
        } catch (const common::EscAbort&) {
        }
    } while (m_updatePending);
}

void CGraphView::OnDraw(CDC* pDC)
{
    // The events the Esc check pumps during the scene's build may ask for a
    // frame: the build's own frame follows it.
    if (m_building)
        return;
    common::CGLView::OnDraw(pDC);
}

OverlayState CGraphView::Overlay() const
{
    OverlayState s;
    s.kind = m_overlayKind;
    if (m_tables) {
        s.block = m_tables->CurrentBlock();
        s.line = m_tables->FocusedLine();
        s.row = m_tables->SelectedRow();
    }
    return s;
}

void CGraphView::DrawFrame()
{
    CallDisplayList();
    const Engine& e = TheEngine();
    kernels::SceneOverlay lines;
    EmitBlockWireframes(e.model, e.mesh.fillStage, true, lines);
    if (!m_hideOutline)
        EmitViewOverlay(e.model, e.mesh, e.outlines, Overlay(), lines);
    DrawOverlay(lines);
}

const double* CGraphView::Forward()
{
    ComputeViewMatrixInverse(0);
    return PictureMatrix().Forward();
}

bool CGraphView::TagCurrent(const PickTag& tag) const
{
    const Engine& e = TheEngine();
    if (m_picksStage != e.mesh.fillStage)
        return false;
    if (tag.item >= 0) {
        const SurfaceMesh& surface = e.mesh.surface;
        if (std::size_t(tag.item) >= surface.triangles.size())
            return false;
        const SurfaceTriangle& t = surface.triangles[std::size_t(tag.item)];
        return t.a < surface.vertices.size() && t.b < surface.vertices.size() && t.c < surface.vertices.size();
    }
    for (std::size_t a = 0; a < 3; ++a)
        if (tag.cell[a] < 0 || tag.cell[a] >= e.model.axes[a].n)
            return false;
    return true;
}

bool CGraphView::MeshOutdated() const
{
    const auto* doc = dynamic_cast<const CParvenDoc*>(m_pDocument);
    if (!doc)
        return true;
    const DocumentFlags& f = doc->Flags();
    return f.blocksChanged || (TheEngine().mesh.fillStage >= 2 && f.gridChanged);
}

} // namespace parven
