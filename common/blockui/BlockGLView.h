// The base of the block programs' 3D views on the shared OpenGL view
// (common/ui/GLView.h), with the status read-out under the pointer: the
// materials and boundary-condition views read the colour of the picked block
// ("Colour %d: %s"), the temperatures view the temperature on the picked face
// at the pointer ("%.*f°C"), the transparent view nothing (the text is
// emptied); a view kind that a program has besides these leaves the text as
// it is. A read-out without a hit is empty.
//
// A program's view gives, through the virtual functions, its selection
// passes, what the kind it shows reads out and what the read-outs read of
// its model.
#pragma once
#include "common/core/UnitLabel.h"
#include "common/kernels/picture/BlockScene.h"
#include "common/ui/GLView.h"
#include "common/ui/MainFrame.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace common {

// What a view kind reads out under the pointer.
enum class HoverReadout { Keep, Blank, Colour, Value };

// The read-out of a program's view kind, by the names the programs' kinds
// share: Materials and BoundaryConditions the colour, Transparent blank,
// Temperatures the value; any other kind keeps the text.
template <class ViewKind> constexpr HoverReadout HoverReadoutOf(ViewKind kind)
{
    if (kind == ViewKind::Materials || kind == ViewKind::BoundaryConditions)
        return HoverReadout::Colour;
    if (kind == ViewKind::Transparent)
        return HoverReadout::Blank;
    if (kind == ViewKind::Temperatures)
        return HoverReadout::Value;
    return HoverReadout::Keep;
}

// What the read-outs read of a program's model: the grid and the colour of
// a block, the faces the view shows (the face pick names them by their index
// here), a colour's name, the temperatures at the grid points (empty without
// results) and the decimals of the temperature read-out. It refers to the
// model and the view, and is taken anew for each read-out.
struct BlockReadoutModel {
    kernels::BlockSceneModel scene;
    std::span<const kernels::BlockFacePiece> faces;
    std::function<std::string(int colour)> colourName;
    kernels::GridPointValue temperatures;
    int decimals = 0;
};

class CBlockGLView : public CGLView {
  public:
    // colourReadout: the id of the colour read-out's format among the
    // program's strings; the other parameters are the OpenGL view's.
    CBlockGLView(UINT zoomNumbersCommand, UINT colourReadout, const ZoomNumbers3DLayout& zoomNumbers = {})
        : CGLView(zoomNumbersCommand, zoomNumbers), m_colourReadout(colourReadout)
    {
    }

    // Picks at a client point: the block (kernels::kNoBlockName for a face
    // without a block of the shown kind), -1 without a hit; the face of the
    // result surfaces; the grid quad of that face.
    virtual std::int64_t PickBlock(CPoint point) = 0;
    virtual std::int64_t PickFace(CPoint point) = 0;
    virtual std::int64_t PickObject(CPoint point, int face) = 0;

    // The status-bar read-outs: "Colour %d: %s" and "%.*f°C" (empty without
    // a hit).
    std::string ReadColourAtPoint(CPoint point);
    std::string ReadValueAtPoint(CPoint point);

  protected:
    // What the kind the view shows reads out (HoverReadoutOf its kind).
    virtual HoverReadout Readout() const = 0;
    virtual BlockReadoutModel ReadoutModel() = 0;
    void OnHover(CPoint point) override;

  private:
    UINT m_colourReadout;
};

// A block program's 3D view over its engine, reached through the program's
// accessor: the camera's angles and the model's extent (the program's
// ModelViewAngles and ModelViewExtent of its model), the Drag Mode of its
// parameters and the label of its grid unit; a new view tiles the main
// window's views, starts from the total view and takes the model. The kind
// the view shows is one of the program's ViewKind, which names at least
// Materials, Transparent, BoundaryConditions and Temperatures; the read-out
// under the pointer follows it (HoverReadoutOf).
template <class Engine, Engine& (*ViewEngine)(), class ViewKind>
class CEngineBlockGLView : public CBlockGLView {
  public:
    using CBlockGLView::CBlockGLView;

    // After any model edit: the visible faces and the display list from the
    // model, then a repaint.
    virtual void UpdateModel() = 0;

  protected:
    HoverReadout Readout() const override { return HoverReadoutOf(m_viewKind); }
    kernels::ViewAngles Angles() override { return ModelViewAngles(ViewEngine().model); }
    kernels::ViewExtent Extent() const override { return ModelViewExtent(ViewEngine().model); }
    bool DragMode() const override { return ViewEngine().parameters.drag != 0; }
    std::string GridUnitLabel() const override { return common::GridUnitLabel(ViewEngine().model.gridUnit); }
    void OnViewCreated() override
    {
        ArrangeMainFrameViews();
        ResetView(1);
        UpdateModel();
    }

    ViewKind m_viewKind = ViewKind::Materials;
};

} // namespace common
