// CGraphicOutputShell: the graphic output window of the programs (dialog
// 152). A modal window over the main window with its own menu, accelerators,
// toolbar and status bar that shows a picture in a pane: the perspective of
// the 3D view's camera or a section on a face of the clip object, with the
// legend at the right. The shell owns the window: the panes, painting
// through an off-screen bitmap, the drags, wheel and arrow keys, the section
// window and its Zoom Numbers (dialog 153), the value read-out when idle,
// pictures stopped by Esc, image files, printing, and the Clip Object,
// range, Line Styles and Image Size dialogs. The program's picture, its
// model and its rules are the derived window's, through the virtual
// functions below.
#pragma once
#include "common/kernels/picture/SectionView.h"
#include "common/kernels/picture/ViewCamera.h"
#include "common/ui/DlgClipObject.h"
#include "common/ui/DlgImageSize.h"
#include "common/ui/DlgLineStyles.h"
#include "common/ui/DlgRanges.h"
#include "common/ui/DlgTempProfileLine.h"
#include "common/ui/DlgZoomNumbers2D.h"
#include "common/ui/MouseModes.h"
#include "common/ui/OutputToolBar.h"
#include "platform/core/FileAccess.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Gdi.h"

#include <string>
#include <type_traits>
#include <utility>

struct CPrintInfo;

namespace common {

class CGraphicOutputShell;
class EscLatch;

// The window's drawing surface (the dialog's View control): the picture
// pane and the legend pane side by side between the toolbar and the status
// bar. It hands its paint, mouse and wheel messages to the window.
class CGraphicPane : public CWnd {
  public:
    CGraphicOutputShell* m_owner = nullptr;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
};

// The program's resources of the window and the ids of the shell's commands.
struct GraphicOutputIds {
    UINT dialog = 0;
    UINT accelerators = 0;
    UINT pane = 0;
    UINT statusPane = 0;
    // Strings: the caption's start, the image files' filter (and the BMP
    // files' filter of a program that saves BMP), the message of a file that
    // cannot be written ("%s" the path).
    UINT title = 0;
    UINT imageFilter = 0;
    UINT bmpFilter = 0;
    UINT openFailed = 0;
    UINT saveImage = 0;
    UINT printImage = 0;
    UINT exit = 0;
    UINT perspective = 0;
    // The first of the six sections by axis names (Xmin..Zmax) and by index
    // names (Rmin..Lmax): projections 1..6 and 7..12.
    UINT sectionFirst = 0;
    UINT sectionRclFirst = 0;
    UINT rotate = 0;
    UINT pan = 0;
    UINT zoomWindow = 0;
    UINT zoomIn = 0;
    UINT zoomOut = 0;
    UINT zoomTotal = 0;
    UINT previousView = 0;
    UINT numbers = 0;
    // The first of the four arrow keys: Left, Right, Up, Down.
    UINT keyLeft = 0;
    UINT clipObject = 0;
    UINT clipOff = 0;
    UINT temperatureRange = 0;
    UINT heatFluxRange = 0;
    UINT lineStyles = 0;
    UINT imageSize = 0;
    // The Temperature Profile command and its line's dialog (the block
    // programs' windows).
    UINT profile = 0;
    UINT profileLine = 0;
    // The program's number of the Clip Object dialog (0: the dialog's own
    // number) and of its first field.
    UINT clipObjectDialog = 0;
    UINT clipObjectFirstField = IDC_CLIP_FIRST;
};

// What the window takes from the program when it opens.
struct GraphicOutputSetup {
    GraphicOutputIds ids;
    // The menu, whose toolbar has the same resource number.
    UINT menu = 0;
    // The data file's name without folder and extension, and the program's
    // data-file extension: the caption shows both.
    std::string dataFileStem;
    std::string dataFileExtension;
    bool toolBarVisible = true;
    bool statusBarVisible = true;
    // Index names (R/C/L) in the Clip Object dialog.
    bool rcl = false;
    // The program's error code of a bitmap that cannot be made: set, it
    // closes the window at the next paint.
    int bitmapError = 0;
    // The program's output path: where the save dialogs start, set to the
    // file chosen.
    std::string* outputSavePath = nullptr;
    // The program's Line Styles, Image Size and section Zoom Numbers dialogs.
    LineStylesLayout lineStyles;
    ImageSizeLayout imageSize;
    ZoomNumbersLayout sectionNumbers;
    // The program's Temperature Range and Heat Flux Range dialogs (the block
    // programs' windows).
    RangeLayout temperatureRange = TemperatureRangeLayout();
    RangeLayout heatFluxRange = HeatFluxRangeLayout();
    // The program's Temperature Profile Line Definition dialogs of the X, Y,
    // Z and of the R, C, L naming.
    ProfileLineLayout profileLine[2] = {DefaultProfileLineLayout(false), DefaultProfileLineLayout(true)};
    // The label shown after each number of the section Zoom Numbers (the
    // grid unit's, "[mm]"); empty: none.
    std::string sectionUnitLabel;
    // The right button zooms out in the Zoom Window and Zoom In modes.
    bool rightButtonZoomsOut = false;
    // Esc closes the window (when it ends no drag).
    bool escCloses = false;
    // The wheel messages that make one zoom step (2: every second message).
    int wheelMessagesPerStep = 1;
    // The Esc latch of the program's engine host, which the picture's Esc
    // check asks: while a picture is drawn it takes the Esc key, which then
    // stops the picture and does nothing more, and holds other input off.
    // None: the picture's check asks the program's host as it stands.
    EscLatch* escLatch = nullptr;
};

// The window's own resources: the dialog, its accelerators, the drawing
// pane, the status bar's second pane and the caption's string.
void TakeWindowIds(GraphicOutputIds& ids, UINT dialog, UINT accelerators, UINT pane, UINT statusPane,
                   UINT title);
// The commands of the block programs numbered in a row: Perspective, the six
// sections Xmin .. Zmax, Rotate, then the navigation from Pan; Clip Object,
// Clip Off, Temperature Range, Heat Flux Range and Line Styles.
void NumberViewCommands(GraphicOutputIds& ids, UINT perspective);
void NumberSettingsCommands(GraphicOutputIds& ids, UINT clipObject);
// The commands that every program numbers in a row: Save Image, Print and
// Exit from the first; Pan, Zoom Window, Zoom In, Zoom Out, Zoom Total,
// Previous View and Numbers from the first.
void NumberFileCommands(GraphicOutputIds& ids, UINT saveImage);
void NumberNavigationCommands(GraphicOutputIds& ids, UINT pan);
// The caption's data file: its name without folder and extension, and the
// program's data-file extension.
void TakeDataFileName(GraphicOutputSetup& setup, const std::string& dataFilePath, const char* extension);
// The toolbar and status bar shown as the shared main window shows its own
// (both when there is no such main window).
void TakeMainFrameBars(GraphicOutputSetup& setup);

// A picture drawn off the screen at a size that does not depend on the
// window (the pane, an image file, a printed page).
struct RenderRequest {
    int width = 0;
    int height = 0;
    // Points of the picture's texts.
    int fontSize = 8;
    // The legend pane is laid out (the legend on and the profile off).
    bool legend = false;
    // The legend pane's colour under the legend.
    COLORREF legendFill = RGB(255, 255, 255);
};

enum class RenderResult {
    Drawn,
    // The bitmap could not be made (too large for a device bitmap or for
    // the memory); nothing was drawn.
    NoBitmap,
    // Esc ended the picture before it was complete.
    Stopped,
};

// The picture and legend panes of a picture of a given size; the legend
// pane is empty without a legend.
struct OutputPanes {
    CRect picture;
    CRect legend;
};

// The size of saved images and the points of their texts.
struct ImageSize {
    int width = 1200;
    int height = 900;
    int fontSize = 10;
    int format = 0; // where the dialog offers it: 0 PNG, 1 BMP
};

template <class Settings, class = void> struct KeepsImageFormat : std::false_type {
};
template <class Settings>
struct KeepsImageFormat<Settings, std::void_t<decltype(std::declval<Settings&>().imgt)>> : std::true_type {
};

// The image size of program settings that keep it as imgw, imgh, imgf and,
// where the program offers a format, imgt; and the size stored into them.
template <class Settings> ImageSize SettingsImageSize(const Settings& s)
{
    ImageSize size{s.imgw, s.imgh, s.imgf};
    if constexpr (KeepsImageFormat<Settings>::value)
        size.format = s.imgt;
    return size;
}

template <class Settings> void StoreImageSize(Settings& s, const ImageSize& size)
{
    s.imgw = size.width;
    s.imgh = size.height;
    s.imgf = size.fontSize;
    if constexpr (KeepsImageFormat<Settings>::value)
        s.imgt = size.format;
}

// The Image Size stored into the window's settings and, Set As Default, into
// the program's parameters too, which are then to be written.
template <class Settings, class Parameters>
void StoreImageSize(Settings& s, Parameters& parameters, bool& parametersChanged, const ImageSize& size,
                    bool asDefault)
{
    StoreImageSize(s, size);
    if (asDefault) {
        StoreImageSize(parameters, size);
        parametersChanged = true;
    }
}

// What keeps the view commands off beyond the program's base rule of all
// its commands.
struct ViewCommandBars {
    // The sections (a display that only the perspective shows).
    bool sections = false;
    // Zoom Window, Zoom In and Previous View (a display whose window stays).
    bool zooms = false;
};

class CGraphicOutputShell : public CDialog {
  public:
    explicit CGraphicOutputShell(GraphicOutputSetup setup, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // While a loop draws, the commands wait for its Esc; the shell's commands
    // come first, then the program's.
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Esc: ends a drag, or else closes the window where the program's
    // window closes by Esc (the Esc that stopped a picture was the drawing's
    // own and is not this one).
    void OnCancel() override;
    // Enter does nothing.
    void OnOK() override {}

    // Draws the picture into the pane's client area through an off-screen
    // bitmap; stopped (Esc) pictures are not shown. False when stopped.
    bool Refresh();
    // Paint of the pane.
    void PaintPane(CDC* pDC);

    // The enable and check state the program's rules give a command of the
    // window: check -1 when it has no check mark. A program that updates
    // its commands by handlers of its own leaves them enabled here.
    virtual void CommandState(UINT /*id*/, bool& enable, int& check) const
    {
        enable = true;
        check = -1;
    }
    // The update of a command's menu item and toolbar button by that state.
    void OnUpdateCommand(CCmdUI* pCmdUI);

    // The pane's picture counts the pane's device pixels (its client pixels
    // on a display shown as it is, twice as many each way where the desktop
    // scales by 2), so that it stays sharp; its panes, the camera, the
    // section window and the read-outs count them too. The points of the
    // pane's mouse messages become picture pixels here.
    CPoint ToPicture(CPoint client) const;
    CPoint ToClient(CPoint picture) const;

    // Mouse of the pane (the picture's pixels). A window whose view is kept
    // elsewhere (another window's zoom) takes the presses and releases over.
    virtual void PaneLButtonDown(CPoint point);
    void PaneMouseMove(CPoint point);
    virtual void PaneLButtonUp(CPoint point);
    void PaneMouseWheel(short zDelta, CPoint point);
    void PaneRightButton();

    // Commands of the shell.
    void OnSaveImage();
    void OnPrintImage();
    void OnExit();
    // The view commands act on the section window or the camera; a window
    // whose view is kept elsewhere acts on that view instead.
    virtual void OnArrowKey(UINT id);
    void OnPerspective();
    void OnSection(UINT id);
    virtual void OnMouseModeCommand(UINT id);
    virtual void OnZoomOut();
    virtual void OnZoomTotal();
    virtual void OnPreviousView();
    virtual void OnZoomNumbers();
    void OnClipObject();
    void OnClipOff();
    void OnTemperatureRange();
    void OnHeatFluxRange();
    void OnLineStyles();
    void OnImageSize();

    // Renders the picture at width x height and writes it to the path, in
    // the kind of its name (.bmp or .png); a name of neither kind is refused
    // with a word and nothing is drawn or written.
    enum class FileResult { Written, NoBitmap, NotWritten, Stopped };
    // keepStopped: a picture that Esc interrupted is written as far as it was
    // drawn (an animation's last frame) instead of being dropped.
    FileResult RenderToImageFile(const std::string& path, int width, int height, bool keepStopped = false);
    // Prints the picture on a printer page (called by the print loop).
    void PrintPicture(CDC* pDC, CPrintInfo* pInfo);

    int MouseMode() const { return m_mouseMode; }
    // Where the last picture of a section lies in the picture pane: its
    // pixels per model unit and offsets. A window that keeps its view
    // elsewhere than in the section view says where.
    virtual kernels::SectionTransform ShownSectionTransform()
    {
        return Section().Transform(m_picturePane.Width(), m_picturePane.Height());
    }
    bool StopFlag() const { return m_stop; }
    bool Looping() const { return m_looping; }
    const CRect& PicturePaneRect() const { return m_picturePane; }
    const CRect& LegendPaneRect() const { return m_legendPane; }
    CGraphicPane& Pane() { return m_pane; }
    CStatusBar& StatusBar() { return m_statusBar; }
    COutputToolBar& ToolBar() { return m_toolBar; }
    // Pictures drawn (on the screen, in files, for frames) since the window
    // opened, stopped ones included.
    int PicturesDrawn() const { return m_picturesDrawn; }

  protected:
    // The program's commands and the update rules of all commands.
    virtual BOOL OnProgramCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) = 0;

    // ---- The program's picture ----
    // 0 the perspective, 1..12 a section.
    virtual int Projection() const = 0;
    // Sets the projection; the fills and lines it cannot show change.
    virtual void SetProjection(int projection) = 0;
    virtual kernels::SectionView& Section() = 0;
    // The camera of the perspective (the 3D view's while it is open), its
    // angles and the model's extent.
    virtual kernels::ViewCamera& Camera() = 0;
    virtual kernels::ViewAngles Angles() = 0;
    virtual kernels::ViewExtent Extent() = 0;
    // The Drag Mode setting: set, the keys and drags move the model with the
    // pointer.
    virtual bool DragMode() const = 0;
    // The legend pane is shown (the legend on and the profile display off).
    virtual bool LegendShown() const = 0;
    // The panes of a picture of the size: the legend pane at the right while
    // the legend is shown.
    virtual OutputPanes PanesOf(int width, int height) const;
    // The picture takes the camera's matrices (perspective only); nothing
    // to take for a picture that reads the camera as it draws.
    virtual void ProjectPerspective() {}
    // Draws the picture into a new bitmap of the requested size.
    virtual RenderResult DrawPicture(const RenderRequest& request, CBitmap& bitmap) = 0;
    // Draws the picture on a printer page.
    virtual RenderResult DrawPrintedPicture(CDC* pDC) = 0;
    // A drawing that borrowed settings gives them back (at every paint, when
    // a picture was stopped and before the range dialogs); a picture that
    // borrows none has nothing to give back.
    virtual void GiveBackBorrowedSettings() {}
    // The read-out at a point of the pane: false leaves the status pane as
    // it is.
    virtual bool ReadoutAt(CPoint point, std::string& text) = 0;
    // The full window of the current section's face.
    virtual void ResetSectionWindow() = 0;
    // Perspective: Zoom Numbers of the camera (dialog 154).
    virtual void EditCameraNumbers() = 0;
    // The clip range and the grid counts; a new range and what follows it
    // (extent, tables, the 3D view).
    virtual ClipBox ClipRange() const = 0;
    virtual void GridCounts(int n[3]) const = 0;
    virtual void SetClipRange(const ClipBox& box) = 0;
    virtual void ClipChanged() = 0;
    // The range dialogs; true when confirmed. Then the picture takes the
    // model's ranges again (nothing to take for a picture that reads them as
    // it draws); it is redrawn when it shows what changed.
    virtual bool EditTemperatureRange() = 0;
    virtual bool EditHeatFluxRange() = 0;
    virtual void TakeModelRanges() {}
    virtual bool ShowsTemperatures() const = 0;
    virtual bool ShowsFluxes() const = 0;
    // Where the seven lines of the Line Styles dialog are kept: the fields
    // the window draws with, the program's defaults that "Set As Default"
    // writes as well, and the flag that then says the program's parameters
    // are to be written.
    struct LineStyleStore {
        LineStyleFields drawn;
        LineStyleFields defaults;
        bool* parametersChanged = nullptr;
    };
    virtual LineStyleStore LineStyleStorage() const = 0;
    // After the dialog's lines were stored (where they are the model's own,
    // the model is changed).
    virtual void LineStylesStored() {}
    // The Image Size (Set As Default: also the program's defaults).
    virtual ImageSize GetImageSize() const = 0;
    virtual void SetImageSize(const ImageSize& size, bool asDefault) = 0;
    // The name Save Image offers in the folder (ends with its separator, or
    // empty), without extension: the first whose file of the format Save
    // Image offers does not exist.
    virtual std::string FigureName(const std::string& folder) const = 0;
    // Save Image offers ".bmp" files (the Image Size's format), with the
    // BMP filter where the program has one; else ".png".
    virtual bool SavesBmp() const { return false; }
    // How the write of the image file ended (common::WriteImageFile).
    virtual platform::FileSave WriteImage(const std::string& path, const CBitmap& bitmap) const = 0;
    // Runs the print loop that calls PrintPicture.
    virtual void RunPrintLoop() = 0;

    // ---- For the derived window ----
    bool IsSection() const { return Projection() != 0; }
    // The enable and check rule of the perspective, the sections, the mouse
    // modes and the zooms: enable comes in as the program's base rule and is
    // narrowed, check is -1 where the command has no check mark. False for
    // any other command.
    bool ViewCommandState(UINT id, const ViewCommandBars& bars, bool& enable, int& check) const;
    void LayoutPanes();
    // The pane's device pixels per client pixel, its size in the picture's
    // pixels and the points of its texts (8 at one pixel a unit).
    double PixelRatio() const;
    CSize PictureSize() const;
    int PaneFontSize() const;
    // The camera at the picture's size; the perspective takes its matrices.
    void PrepareCamera(int width, int height);
    RenderResult Render(int width, int height, int fontSize, COLORREF legendFill, CBitmap& bitmap);
    void InvalidatePicture(bool erase = true);
    void SetReadout(const std::string& text);
    // The file name the save dialogs start from; empty when cancelled.
    std::string ChooseSavePath(const char* extension, UINT filterId, const std::string& initial);
    // A picture's name that is neither a .bmp nor a .png name: says so, and
    // true (nothing is to be written under it).
    static bool RefusePictureName(const std::string& path);
    void ReportOpenFailed(const std::string& path);
    // A file the window could not write, as the write's outcome tells
    // (ShowWriteFailed).
    void ReportWriteFailed(const std::string& path, const platform::FileSave& outcome);
    // How the last image file's write in RenderToImageFile ended.
    const platform::FileSave& LastImageSave() const { return m_imageSaved; }
    // Sets the error code for a bitmap that could not be made; the next paint
    // closes the window.
    void BitmapFailed();
    std::string& OutputSavePath() { return *m_setup.outputSavePath; }
    const GraphicOutputSetup& Setup() const { return m_setup; }
    // The drag figure (a rectangle in Zoom Window, else a line) drawn in
    // XOR: drawn twice it is gone. EndDrag takes it away and frees the mouse.
    void DrawDragFeedback();
    void EndDrag();
    // Zoom In about a point of the picture pane (a click, a wheel notch).
    virtual void ZoomInAt(CPoint point);

    // What a drag does (MouseModes).
    int m_mouseMode = MouseModes::Rotate;
    // An off-screen export draws: the paint shows nothing meanwhile.
    bool m_rendering = false;
    // Esc stopped the last picture.
    bool m_stop = false;
    platform::FileSave m_imageSaved;
    // A loop draws until Esc (the window holds other input off meanwhile).
    bool m_looping = false;
    // A picture is being drawn (its Esc poll lets events through).
    bool m_drawing = false;
    // The press and current point of a drag.
    kernels::DragPoints m_drag;

  private:
    void IdleReadout();
    // Shows a picture of the pane's picture size in the pane.
    void ShowPicture(CDC* pDC, CBitmap& bitmap);
    void SelectProjection(int k);
    void ApplyClipChange();

    GraphicOutputSetup m_setup;
    CommandMap m_commands;
    HACCEL m_hAccel = nullptr;
    CGraphicPane m_pane;
    COutputToolBar m_toolBar;
    CStatusBar m_statusBar;
    bool m_hasToolBar = false;
    bool m_hasStatusBar = false;
    CRect m_picturePane, m_legendPane;
    CPoint m_mouse{-1, -1}, m_lastReadout{-1, -1};
    int m_picturesDrawn = 0;
    // Wheel messages since the last zoom step.
    int m_wheelMessages = 0;
};

} // namespace common
