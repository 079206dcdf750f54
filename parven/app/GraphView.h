// Parven's 3D view window ("Image"): the MDI child a new model opens with and
// the one view the document's 3D commands address. Until the OpenGL scene of
// the model is built into it, the view is a white stand-in that the document
// tells when the model or its fill changed.
#pragma once
#include "common/ui/GraphFrame.h"
#include "platform/ui/App.h"

namespace parven {

class CGraphFrame : public common::CGraphFrame {
  public:
    CGraphFrame();
};

// Colour modes of the 3D view.
enum class ColourMode { Materials = 0, BoundaryConditions = 1, Temperatures = 2 };

class CGraphView : public CView {
  public:
    CGraphView();
    ~CGraphView() override;

    void OnDraw(CDC* pDC) override;
    // The model or its fill changed: the picture is made again.
    void UpdateModel();
    // What the active table asks the view to mark (0 none, 1 the blocks, 2
    // the Grid table's meshes, 3 the Grid Coordinates table's lines, 4 the
    // outline segments of a colour or a border-face BC); the picture is made
    // again.
    virtual void SetOverlay(int kind);
    int Overlay() const { return m_overlay; }

    ColourMode colourMode = ColourMode::Materials;

  private:
    int m_overlay = 0;
};

} // namespace parven
