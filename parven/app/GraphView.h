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

    ColourMode colourMode = ColourMode::Materials;
};

} // namespace parven
