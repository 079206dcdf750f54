// Novelk's 3D view: an MDI child titled "Image" whose view draws the lit
// surfaces of the model with OpenGL in one of its show kinds (materials,
// transparent, boundary conditions, temperatures in colour bands, the
// iso-surface of the single temperature in the faintly drawn faces), with the
// outline of the selection on top: the box of the block picked or focused in
// the Blocks table, or the edges of the colour the Colours table outlines.
// The context, the display list, the camera with its mouse, key and wheel
// navigation, Zoom Numbers and the selection pass are the shared 3D view's
// (common/ui/GLView.h); the surfaces are the shared block scene over
// Novelk's model. A double or right click selects the picked block in the
// open tables; the status bar reads the colour or the temperature under the
// pointer, as the block programs' views do (common/blockui/BlockGLView.h).
#pragma once
#include "common/blockui/BlockGLView.h"
#include "common/kernels/picture/SceneMesh.h"
#include "common/ui/GraphFrame.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/core/SceneModel.h"
#include "novelk/graphics/core/IsoSurface.h"
#include "novelk/graphics/core/VoxelCells.h"
#include "novelk/model/editing/FaceList.h"
#include "platform/ui/App.h"
#include "resources/novelk/NovelkIds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace novelk {

class CGraphicOutputDlg;

// Display kinds of the 3D view.
enum class ViewKind { Materials, Transparent, BoundaryConditions, Temperatures, SingleTemperature };

using CGraphFrame = common::CTitledGraphFrame<IDS_IMAGE>;

class CGraphView : public common::CEngineBlockGLView<Engine, TheEngine, ViewKind> {
  public:
    CGraphView();
    ~CGraphView() override;

    void UpdateModel() override;
    ViewKind Kind() const { return m_viewKind; }
    // Shows the kind: the display list again (the single temperature: its
    // iso-surface, other kinds drop it) and a repaint.
    void SetKind(ViewKind kind);
    const FaceList& Faces() const { return m_faces; }
    const IsoSurfaceBuffer& IsoSurface() const { return m_iso; }

    // Picks at a client point: the block (kernels::kNoBlockName for a face
    // without a block of the shown kind), -1 without a hit; the face of the
    // result surfaces; the grid quad of that face.
    std::int64_t PickBlock(CPoint point) override;
    std::int64_t PickFace(CPoint point) override;
    std::int64_t PickObject(CPoint point, int face) override;
    // The cell of the solid side under a point and the picked face's
    // orientation on it; none without a hit.
    PickedCell PickCellAtPoint(CPoint point);
    // Draw Voxel (mouse modes 4 front, 5 back): a one-cell block of the
    // Colours table's current colour at the picked cell (back) or the cell
    // beyond its face (front); the results go, the Blocks table shows the
    // new block. False when nothing was added.
    bool DrawVoxel(CPoint point, bool front);
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // The cross cursor while drawing voxels.
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    // Double click or right button, except in the transparent kind: the
    // picked block in the open Blocks and Colours tables, and its box
    // outlined.
    void OnBlockPick(CPoint point) override;

    // Print of the graphic output window: the print loop of a landscape
    // page, which the window draws.
    void StartPrint(CGraphicOutputDlg* window);

    // 2: the box of the focused block of the Blocks table; 5: the model's
    // outline segments; else none.
    int m_overlayKind = 0;
    // Hide Selection Outline.
    bool m_hideOutline = false;

  protected:
    void EmitDisplayList(kernels::TriangleMesh& mesh) override;
    void DrawFrame() override;
    // The temperatures only once the results are loaded.
    common::BlockReadoutModel ReadoutModel() override;

  private:
    // The surface of the single temperature from the results; without
    // them, none. "Not enough memory" once when its buffer cannot grow.
    void BuildIsoSurface();
    void FreeIsoSurface();
    void DrawTransparentFaces(std::uint8_t alpha);
    void DrawOverlays();

    FaceList m_faces;
    std::vector<std::int32_t> m_drawOrder;
    kernels::TriangleMesh m_transparent;
    CGraphicOutputDlg* m_printWindow = nullptr;
    IsoSurfaceBuffer m_iso;
    kernels::TriangleMesh m_isoMesh;
};

} // namespace novelk
