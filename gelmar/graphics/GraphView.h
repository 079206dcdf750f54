// The 3D view of the model: an MDI child titled "Image" whose view draws the
// lit block surfaces with OpenGL, in one of four kinds (materials,
// transparent, boundary conditions, temperatures), with the overlay of the
// open table view and the North display on top. The opaque surface is one
// display list, rebuilt after every model edit and replayed on every camera
// change; the transparent faces are sorted and drawn every frame. The mouse,
// the arrow keys, the wheel and the menu move the camera; a double or right
// click picks a block for the tables; the status bar reads the colour or the
// temperature under the pointer. The context, the list, the camera and the
// navigation are the shared 3D view's (common/ui/GLView.h), the read-outs the
// block programs' (common/blockui/BlockGLView.h).
#pragma once
#include "common/blockui/BlockGLView.h"
#include "common/kernels/picture/SceneMesh.h"
#include "common/kernels/picture/ViewCamera.h"
#include "common/ui/GraphFrame.h"
#include "gelmar/graphics/WindowRegistry.h"
#include "gelmar/graphics/core/ScenePicking.h"
#include "gelmar/graphics/core/ValueReadout.h"
#include "gelmar/graphics/core/ViewModel.h"
#include "gelmar/model/Engine.h"
#include "platform/ui/App.h"
#include "resources/gelmar/GelmarIds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gelmar {

class CGraphicOutputDlg;

// The frame of the 3D view, titled "Image".
using CGraphFrame = common::CTitledGraphFrame<IDS_IMAGE_TITLE>;

class CGraphView : public common::CEngineBlockGLView<Engine, TheEngine, ViewKind> {
  public:
    CGraphView();
    ~CGraphView() override;

    void UpdateModel() override;

    // The temperatures of a step a run finished (duringRun), or of the field
    // a run left: the view shows temperatures, and its next paint rebuilds
    // the list from this field, held apart from the run's arrays (the paint
    // may come while the next step is being solved). A view off the screen
    // is painted when it is shown again; one on the screen with the events
    // the run pumps, during the run as its frames are paced (NextFrameDue).
    void ShowStepTemperatures(bool duringRun);
    // A list asked for by a command (a new range, view kind or highlight, an
    // output window's step read back) is built from the model's arrays as
    // they now stand, not from a field held from a run: only a paint takes
    // that field.
    void BuildDisplayList();

    // Picks at a client point: the block (kNoBlockName for a face without a
    // block of the shown kind), -1 without a hit; the face of the result
    // surfaces; the quad of that face.
    std::int64_t PickBlock(CPoint point) override;
    std::int64_t PickFace(CPoint point) override;
    std::int64_t PickObject(CPoint point, int face) override;
    // Double click or right button: the picked block in the open tables.
    void OnBlockPick(CPoint point) override;

    // Prints the picture of the graphic output window through the view's
    // print loop (print dialog, a landscape page); the window is forgotten
    // afterwards. Without a window the print loop prints nothing.
    void PrintGraphicOutput(CGraphicOutputDlg* window);

    int m_overlayKind = 0; // 1 Grid, 2 Blocks, 3 Node BCs, 4 Minimum Grid, 5 colour outline,
                           // 6 Coordinates, 7 Output Nodes, 8 Output Blocks; else none
    using CEngineBlockGLView::m_viewKind;

  protected:
    void EmitDisplayList(kernels::TriangleMesh& mesh) override;
    void DrawFrame() override;
    common::BlockReadoutModel ReadoutModel() override;

  private:
    void DrawTransparentFaces(std::uint8_t alpha);
    void DrawOverlays();
    void DrawNorthArrow();
    // A selection pass at a client point (see ScenePicking.h); -1 without
    // a hit or a context.
    enum class PickKind { Blocks, Faces, Quads };
    std::int64_t Pick(CPoint point, PickKind kind, int face);

    std::vector<std::int32_t> m_drawOrder;
    kernels::TriangleMesh m_transparent;
    // The field of the last step shown, while the list has not been built
    // from it yet.
    HeldTemperatures m_held;
    bool m_heldPending = false;
    // A paint is asked for that field.
    bool m_heldPaintAsked = false;
};

} // namespace gelmar
