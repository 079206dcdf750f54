// CGraphicOutputDlg (dialog 12003): Dralo's graphic output window on the
// shared shell. It shows the calculated section of the results the
// calculation left (read when it opens, freed when it closes) as the
// pictures of dralo/graphics/core: the fill, the lines, the legend. The
// part of the bitmap shown is the bitmap window's: its centre, half sizes,
// previous view and tool are this window's too, so it opens on the bitmap
// window's zoom and its zooms, drags, wheel and arrow keys carry back. Save
// As writes PNG or BMP files by the image format; the status bar reads the
// temperature under the mouse.
#pragma once
#include "common/ui/GraphicOutputShell.h"
#include "dralo/app/BitmapView.h"
#include "dralo/graphics/core/ResultPicture.h"
#include "dralo/graphics/core/TemperatureReadout.h"
#include "dralo/model/reports/TextReports.h"

#include <memory>

namespace dralo {

// What Make Report's pictures came to.
struct ReportPictures {
    std::vector<ReportFigure> written;
    std::vector<EngineError> failed; // each names its file and why
};

class CGraphicOutputDlg : public common::CGraphicOutputShell {
  public:
    explicit CGraphicOutputDlg(CWnd* pParent = nullptr);
    ~CGraphicOutputDlg() override;

    BOOL OnInitDialog() override;
    // Esc during a drag ends the drag only.
    void OnCancel() override;

    // The results could not be read (the reader's message was shown).
    bool ResultsFailed() const { return m_failed; }
    // The zoom state the window shows: the bitmap window's (a window of its
    // own while there is none) and the tool.
    Viewport& SharedView();
    BitmapTool Tool() const;
    // The mapping of the last picture on the screen.
    const PictureMapping& Mapping() const { return m_mapping; }
    // The shared zoom state's picture: the mapping's scale and offsets.
    kernels::SectionTransform ShownSectionTransform() override
    {
        return {m_mapping.scale, m_mapping.ex, m_mapping.ey};
    }
    // A picture needed more heat-flow levels than one draws (said once).
    bool FlowIncrementTooSmall() const { return m_flowTooSmall; }

    // Make Report's pictures: one file per enabled entry of the graphic
    // report definition ("<data file><n>.png" or ".bmp"), drawn with the
    // entry's settings over the whole bitmap; the window's settings are
    // kept. A file there that no earlier report of the model wrote as it
    // stands (a figure of another model, the user's own picture) is
    // replaced only when the files' host says so. The figures written, and
    // the paths that could not be written.
    ReportPictures WriteReportPictures(common::ReportFiles& files);

    // Heat Flow Increments (149).
    void OnFlowIncrements();
    void OnFill(UINT id);
    void OnToggle(UINT id);
    void OnUpdateFill(CCmdUI* pCmdUI);
    void OnUpdateToggle(CCmdUI* pCmdUI);
    void OnUpdateZoom(CCmdUI* pCmdUI);

    // The view commands on the shared zoom state.
    void PaneLButtonDown(CPoint point) override;
    void PaneLButtonUp(CPoint point) override;
    void OnArrowKey(UINT id) override;
    void OnMouseModeCommand(UINT id) override;
    void OnZoomOut() override;
    void OnZoomTotal() override;
    void OnPreviousView() override;
    void OnZoomNumbers() override;
    void ZoomInAt(CPoint point) override;

  protected:
    BOOL OnProgramCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    int Projection() const override { return kBitmapSection; }
    void SetProjection(int) override {}
    kernels::SectionView& Section() override { return m_section; }
    kernels::ViewCamera& Camera() override { return m_camera; }
    kernels::ViewAngles Angles() override { return {m_azimuth, m_altitude}; }
    kernels::ViewExtent Extent() override { return {}; }
    bool DragMode() const override { return false; }
    bool LegendShown() const override;
    common::RenderResult DrawPicture(const common::RenderRequest& request, CBitmap& bitmap) override;
    common::RenderResult DrawPrintedPicture(CDC* pDC) override;
    bool ReadoutAt(CPoint point, std::string& text) override;
    void ResetSectionWindow() override { m_section.ResetSectionWindow(); }
    void EditCameraNumbers() override {}
    common::ClipBox ClipRange() const override { return {}; }
    void GridCounts(int n[3]) const override { n[0] = n[1] = n[2] = 0; }
    void SetClipRange(const common::ClipBox&) override {}
    void ClipChanged() override {}
    bool EditTemperatureRange() override;
    bool EditHeatFluxRange() override;
    bool ShowsTemperatures() const override;
    bool ShowsFluxes() const override;
    LineStyleStore LineStyleStorage() const override;
    void LineStylesStored() override;
    common::ImageSize GetImageSize() const override;
    void SetImageSize(const common::ImageSize& size, bool asDefault) override;
    std::string FigureName(const std::string& folder) const override;
    bool SavesBmp() const override;
    platform::FileSave WriteImage(const std::string& path, const CBitmap& bitmap) const override;
    void RunPrintLoop() override;

  private:
    // The section whose (u, v) are the bitmap's (x, y).
    static constexpr int kBitmapSection = 6;

    PictureSources Sources() const;
    void SetTool(BitmapTool tool);
    // The shell's mouse mode follows the tool (its drags draw the figure).
    void SyncMouseMode();
    // The bitmap point under a point of the picture pane.
    double BitmapX(int px) const { return m_mapping.MeshX(px) / 16; }
    double BitmapY(int py) const { return m_mapping.MeshY(py) / 16; }
    // After a change of the shared view: both windows repaint.
    void ViewChanged();
    // Draws into a raster of the picture's size with its panes; false when
    // Esc stopped it.
    bool DrawInto(kernels::RasterView raster, const kernels::PicturePanes& panes, int fontSize,
                  std::vector<kernels::PictureText>& texts);

    MeshResults m_results;
    std::unique_ptr<TemperatureReadout> m_readout;
    common::ColourScale m_scale;
    common::CPatternList m_patterns;
    kernels::SectionView m_section;
    // The zoom state and tool while no bitmap window is open.
    Viewport m_ownView;
    BitmapTool m_ownTool = BitmapTool::ZoomWindow;
    // Make Report's pictures show the whole bitmap and leave the view.
    bool m_wholeBitmap = false;
    kernels::ViewCamera m_camera;
    float m_azimuth = 0, m_altitude = 0;
    PictureMapping m_mapping; // of the last picture on the screen
    bool m_failed = false;
    bool m_flowTooSmall = false;
};

} // namespace dralo
