// Novelk's 3D view: an MDI child titled "Image" whose view shows the lit
// surfaces of the model (materials, boundary conditions or temperatures)
// from the model's view angles, the whole model in sight. The picture is the shared block picture window over the
// engine's model, filling the view; it is rebuilt after every model edit.
#pragma once
#include "common/blockui/PreviewWnd.h"
#include "common/core/ColourScale.h"
#include "common/ui/GraphFrame.h"
#include "novelk/model/editing/FaceList.h"
#include "platform/ui/App.h"

namespace novelk {

// Display kinds of the 3D view.
enum class ViewKind { Materials, Transparent, BoundaryConditions, Temperatures, SingleTemperature };

class CGraphFrame : public common::CGraphFrame {
  public:
    CGraphFrame();
};

// The picture of the engine's model in the view.
class CModelPictureWnd : public common::CPreviewWnd {
  public:
    // What the faces show; the temperatures on the colour scale.
    ViewKind kind = ViewKind::Materials;
    const common::ColourScale* scale = nullptr;
    // The visible faces again from the model, then a repaint.
    void UpdateModel();
    const FaceList& Faces() const { return m_faces; }

  protected:
    bool ReadPreviewModel() override;
    kernels::ViewExtent PreviewExtent() const override;
    kernels::ViewAngles PreviewAngles() override;
    void EmitPreviewFaces(kernels::TriangleMesh& mesh) const override;

  private:
    FaceList m_faces;
};

class CGraphView : public CView {
  public:
    CGraphView();
    ~CGraphView() override;

    // After any model edit: the visible faces from the model, then a repaint.
    void UpdateModel();
    ViewKind Kind() const { return m_picture.kind; }
    // Shows the kind and repaints.
    void SetKind(ViewKind kind);

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;

    CModelPictureWnd m_picture;
};

} // namespace novelk
