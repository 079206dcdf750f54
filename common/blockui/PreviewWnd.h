// The 3D preview of the File Open dialog: each time the dialog names another
// file and invalidates it, the window has the program read that file into a
// model of the preview's own and draws its faces, lit, from the file's view
// angles, always showing the whole model. A file that cannot be read, or has
// nothing to show, leaves the window white. The program supplies the reading,
// the model's extent and angles, the faces and any lines over them.
#pragma once
#include "common/kernels/picture/SceneMesh.h"
#include "common/kernels/picture/ViewCamera.h"
#include "platform/ui/App.h"
#include "platform/ui/OpenGL.h"

namespace common {

class CPreviewWnd : public CWnd {
  public:
    CPreviewWnd();
    ~CPreviewWnd() override;
    BOOL Create(const char* text, DWORD style, const CRect& rect, CWnd* parent, UINT id);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;

    void SetPerspective();
    void SetCamera();
    void DrawPreview();

    // The paint DC while a paint draws (null otherwise) and the context.
    CDC* m_hDC = nullptr;
    HGLRC m_hRC = nullptr;
    double m_eye[3] = {}, m_focus[3] = {}, m_up[3] = {};

  protected:
    QWidget* CreateSurfaceWidget(QWidget* parent) override;

    // Reads the file the dialog names into the preview's model; false when
    // there is nothing to draw (the file cannot be read or shows no face).
    virtual bool ReadPreviewModel() = 0;
    // The centre and size of the preview's model, and its view angles.
    virtual kernels::ViewExtent PreviewExtent() const = 0;
    virtual kernels::ViewAngles PreviewAngles() = 0;
    // The lit faces of the preview's model.
    virtual void EmitPreviewFaces(kernels::TriangleMesh& mesh) const = 0;
    // The lines drawn over the faces (a program whose preview shows
    // wireframes); none unless given.
    virtual void EmitPreviewLines(kernels::SceneOverlay& /*lines*/) const {}

  private:
    // A white frame.
    void ClearFrame();

    int m_cx = 0, m_cy = 0;
};

// The preview over a model of the program's own type, whose centre, size
// and view angles the program's functions give.
template <class Model, kernels::ViewExtent (*Extent)(const Model&), kernels::ViewAngles (*Angles)(Model&)>
class CModelPreviewWnd : public CPreviewWnd {
  public:
    // The model of the file shown last.
    const Model& PreviewModel() const { return m_model; }

  protected:
    kernels::ViewExtent PreviewExtent() const override { return Extent(m_model); }
    kernels::ViewAngles PreviewAngles() override { return Angles(m_model); }

    Model m_model;
};

} // namespace common
