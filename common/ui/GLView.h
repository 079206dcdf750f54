// The base of the programs' OpenGL 3D views: the window's rendering context,
// the display list that holds the opaque scene and is replayed on every
// camera change, the order of a frame (viewport, projection, light, clear,
// camera, the program's scene, swap), the camera commands with the mouse
// modes, the arrow keys and the wheel, the rubber band of Zoom Window, Zoom
// Numbers (the program's dialog), the selection pass of the picks and the print loop
// through which an output window prints.
//
// A program's view derives from it and gives, through the virtual functions,
// what differs: the shared camera angles and the model's extent that it
// reads from its model, the Drag Mode setting, the grid unit's label, the
// triangles of the display list, what a frame draws over the camera, the
// status read-out under the pointer and the pick of a double or right click.
#pragma once
#include "common/kernels/picture/PickRegion.h"
#include "common/kernels/picture/PictureMatrix.h"
#include "common/kernels/picture/SceneMesh.h"
#include "common/kernels/picture/ViewCamera.h"
#include "common/ui/DlgZoomNumbers3D.h"
#include "platform/ui/App.h"
#include "platform/ui/OpenGL.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace common {

// The colour read-out under the pointer: the format with its first "%d" and
// first "%s" filled; any other "%" stays as it is, so that a translated text
// cannot misuse the values.
std::string FillColourReadout(const std::string& format, int colour, const std::string& name);
// The temperature read-out under the pointer: "%.*f°C" with the decimals
// (kept in 0..15).
std::string TemperatureReadout(double value, int decimals);

// Whether a view shown during a long piece of work (a run of many steps)
// may ask for its next frame, given its last one: where no graphics card
// draws, a frame keeps the work's thread busy for tens of milliseconds, so
// the work has three times that time after the frame is shown (the frames
// take at most a quarter of the work's time); and frames begin at least
// 50 ms apart. A frame not shown within a second (its window
// hidden meanwhile) holds nothing back.
bool NextFrameDue(const platform::OpenGLFrameTimes& last, long long nowMs);

class CGLView : public CView, public kernels::ViewCamera {
  public:
    // zoomNumbersCommand: the program's id of the Zoom Numbers command;
    // zoomNumbers: the program's template and controls of its dialog.
    explicit CGLView(UINT zoomNumbersCommand, const ZoomNumbers3DLayout& zoomNumbers = {})
        : m_zoomNumbersCommand(zoomNumbersCommand), m_zoomNumbers(zoomNumbers)
    {
    }
    ~CGLView() override;

    // The display list from EmitDisplayList; left not ready while the
    // context does not exist yet. Not enough memory drops the next frame.
    void BuildDisplayList();
    void DeleteDisplayList();
    // Total view, 60 degrees, rotate mode; a non-zero flag forgets the
    // previous view.
    void ResetView(int flag);

    // Camera commands; each repaints.
    void ZoomIn();
    void ZoomOut();
    void ZoomTotal();
    void SwapPreviousView();
    void OnZoomNumbers();
    void SaveView();
    void RotateByDrag();
    void PanByDrag();
    void PanToCentre(CPoint target);
    void ZoomToRectangle();
    void DrawRubberBand();

    // The forward and inverse picture matrix of the camera (far: the far
    // camera of the perspective pictures), without any GL context.
    void ComputeViewMatrixInverse(int far);
    const kernels::PictureMatrix& PictureMatrix() const { return m_pictureMatrix; }

    // Runs the print loop (print dialog, a landscape page), each page drawn
    // by page; without one nothing is printed.
    void PrintPages(const std::function<void(CDC*, CPrintInfo*)>& page);
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The lighting of the 3D views (the previews share it).
    static void SetupLighting();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL DestroyWindow() override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    int m_mouseMode = 0; // 0 rotate, 1 zoom window, 2 pan, 3 zoom in
    CDC* m_hDC = nullptr;
    HGLRC m_hRC = nullptr;
    kernels::DragPoints m_drag;

    // Display list state: id (0: none), ready, and the skip flag that drops
    // the frame after an interrupted build.
    unsigned m_list = 0;
    bool m_listReady = false;
    bool m_skip = false;
    // The lists built since the view was made.
    long long m_listBuilds = 0;

  protected:
    QWidget* CreateSurfaceWidget(QWidget* parent) override;

    // What the view reads of its model: the shared camera angles, the
    // model's centre and size, the Drag Mode setting (set: a drag moves the
    // model with the pointer) and the grid unit's label ("[m]", ...).
    virtual kernels::ViewAngles Angles() = 0;
    virtual kernels::ViewExtent Extent() const = 0;
    virtual bool DragMode() const = 0;
    virtual std::string GridUnitLabel() const = 0;
    // The triangles the display list holds.
    virtual void EmitDisplayList(kernels::TriangleMesh& mesh) = 0;
    // The scene of a frame, with the context current, the buffers cleared
    // and the camera set.
    virtual void DrawFrame() = 0;
    // The status read-out at a point while the pointer moves over the active
    // view without a drag.
    virtual void OnHover(CPoint /*point*/) {}
    // A double click or the right button at a point.
    virtual void OnBlockPick(CPoint /*point*/) {}
    // Called once the view is created and its context set up, before the
    // first frame.
    virtual void OnViewCreated() {}

    // The display list, when ready.
    void CallDisplayList() const;
    // The primitives over the frame, their widths in the window's logical
    // pixels.
    void DrawOverlay(const kernels::SceneOverlay& overlay) const;
    // The triangles blended over the frame (source alpha), its alpha kept.
    static void DrawBlended(const kernels::TriangleMesh& mesh);
    // Pane 0 of the main frame's status bar.
    static void SetStatusText(const std::string& text);

    // A selection pass at a client point over the quads that collect gives
    // for the pass's region filter, below baseName, with room for
    // bufferNames names; the name of the nearest hit (nearest) or of the
    // first hit record, -1 without a hit or a context.
    using CollectQuads =
        std::function<void(const kernels::PickRegionFilter& filter, std::vector<kernels::NamedQuad>& quads)>;
    std::int64_t PickQuads(CPoint point, const CollectQuads& collect, std::uint32_t baseName, bool cull,
                           std::size_t bufferNames, bool nearest);

  private:
    void SetupContext();
    // Rotate and pan follow the pointer during a drag and at its release.
    void FollowDrag(CPoint point);
    void RenderScene();

    UINT m_zoomNumbersCommand;
    ZoomNumbers3DLayout m_zoomNumbers;
    kernels::PictureMatrix m_pictureMatrix;
    std::function<void(CDC*, CPrintInfo*)> m_printPage;
};

} // namespace common
