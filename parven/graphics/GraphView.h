// Parven's 3D view ("Image"): the MDI child a model opens with, an OpenGL
// view on the shared view base (common/ui/GLView.h: context, display list,
// camera with Rotate, Zoom Window, Pan and Zoom In, arrow keys, wheel, Zoom
// Numbers, print loop). Its display list holds the filled scene of
// parven/graphics/core, built once per model, fill, clip or colour-mode
// change: the surface triangles in fill stage 1, the cell faces in stages 2
// and 3. Each frame draws the list, the block wireframes and the overlay of
// the open table's selection. Parven's own mouse modes are Drag Point (a
// block point follows the pointer in steps of the resolution, Ctrl moves it
// vertically, Esc puts it back), Set Black Point and Pick Coordinates; the
// status bar reads the point (and temperature) under the pointer. Picks are
// computed on the CPU over the scene's pick triangles.
#pragma once
#include "common/ui/GLView.h"
#include "common/ui/GraphFrame.h"
#include "parven/graphics/ViewTables.h"
#include "parven/graphics/core/Overlays.h"
#include "parven/graphics/core/PickTriangles.h"
#include "parven/graphics/core/Picks.h"
#include "parven/graphics/core/SceneColours.h"
#include "resources/parven/ParvenIds.h"

#include <optional>
#include <string>

namespace parven {

using CGraphFrame = common::CTitledGraphFrame<IDS_IMAGE>;

// Mouse modes beyond the shared ones (0 Rotate, 1 Zoom Window, 2 Pan, 3 Zoom In).
enum : int { kModeDragPoint = 4, kModeSetBlackPoint = 5, kModePickCoordinates = 6 };

class CGraphView : public common::CGLView {
  public:
    CGraphView();
    ~CGraphView() override;

    // The model, its fill, the clip box or the colour mode changed: the
    // display list is built again and the view repainted.
    void UpdateModel();
    void SetTables(ViewTables* tables) { m_tables = tables; }
    // Whether the display list's scene is being built.
    bool SceneBuilding() const { return m_building; }
    bool BlocksTableOpen() const { return m_tables && m_tables->BlocksOpen(); }

    // The model moved by d (Set Origin): the stored view box, the focus and
    // the previous view's focus, moves with it, so the picture stays.
    void MoveViewBox(const float d[3]);

    // Picks at a client point.
    std::optional<BlockPointPick> PickBlockPoint(CPoint point, bool allPoints);
    bool PickBlockBySurface(CPoint point);
    std::optional<std::uint32_t> PickStlVertex(CPoint point);
    // The point (and in the temperatures mode the temperature) on the
    // surface or cell face under the point; empty without a hit.
    std::string FormatPointValue(CPoint point);
    void SetBlackPoint(CPoint point);
    void DragPointMove(bool vertical);
    void DragPointEnd(bool vertical);
    // The status read-out while the pointer moves without a drag.
    std::string HoverText(CPoint point);

    // What the active table asks the view to mark (0 none, 1 the blocks, 2
    // the Grid table's meshes, 3 the Grid Coordinates table's lines, 4 the
    // outline segments of a colour or a border-face BC); repainted.
    // The scene is built again when the Grid or Grid Coordinates table's
    // highlight (overlays 2 and 3, part of the scene) comes or goes.
    void SetOverlay(int kind);
    int OverlayKind() const { return m_overlayKind; }
    // How many times the scene was asked to be built (UpdateModel).
    int SceneBuilds() const { return m_sceneBuilds; }

    ColourMode colourMode = ColourMode::Materials;
    int m_overlayKind = 1;
    int m_sceneBuilds = 0;
    bool m_hideOutline = false;

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnDraw(CDC* pDC) override;

  protected:
    kernels::ViewAngles Angles() override;
    kernels::ViewExtent Extent() const override;
    bool DragMode() const override;
    std::string GridUnitLabel() const override;
    void EmitDisplayList(kernels::TriangleMesh& mesh) override;
    void DrawFrame() override;
    void OnHover(CPoint point) override;
    void OnBlockPick(CPoint point) override;
    void OnViewCreated() override;

  private:
    // The forward picture matrix of the current camera.
    const double* Forward();
    OverlayState Overlay() const;
    bool MeshOutdated() const;
    void AfterPointMove(const float before[3]);
    // A point moved by a drag or renumbered by Set Black Point: an undo
    // record and the model modified.
    void RecordPointEdit(std::uint32_t block);

    // Whether a pick triangle's tag still names a triangle or cell of the
    // model's current fill.
    bool TagCurrent(const PickTag& tag) const;

    ViewTables* m_tables = nullptr;
    // Set while the display list's scene is built.
    bool m_building = false;
    // A model update asked for while the scene was built: built again.
    bool m_updatePending = false;
    PickTriangles m_picks;
    int m_picksStage = 0; // the fill stage the pick triangles were made for
    // The drag: block, corner, its coordinates before the drag.
    std::uint32_t m_dragBlock = 0;
    int m_dragCorner = -1;
    float m_dragBefore[3] = {};
};

} // namespace parven
