// CGraphicOutputDlg (dialog 12003): Parven's graphic output window. Over the
// shared shell (panes, painting, navigation, the settings dialogs, image
// files) it shows the model and its results as Parven's picture: the
// perspective of the surface triangles or of the cell faces, or a section
// on a face of the clip box, with fills, lines, isolines and the legend.
// The camera and picture settings live in a PictureState beside the model
// (the document's), so the window draws, saves and prints whether the 3D
// view is open or not; opening takes the fill from the 3D view's colour
// mode and closing hands it back.
#pragma once
#include "common/ui/GraphicOutputShell.h"
#include "parven/graphics/output/core/Picture.h"
#include "parven/graphics/output/core/PictureState.h"

#include <string>

namespace parven {

class EngineHost;

class CGraphicOutputDlg : public common::CGraphicOutputShell {
  public:
    CGraphicOutputDlg(PictureState& state, CWnd* pParent = nullptr);
    ~CGraphicOutputDlg() override;

    BOOL OnInitDialog() override;
    // The enable and check state the rules give a command: check -1 when it
    // has no check mark.
    void CommandState(UINT id, bool& enable, int& check) const override;
    // The name Save As offers: "Fig%03d" in the data file's folder.
    std::string DefaultImagePath() const;
    void UseHost(EngineHost& host) { m_host = &host; }
    Picture& ThePicture() { return m_picture; }
    PictureState& State() { return m_state; }
    int Projection() const override { return m_state.projection; }

  protected:
    BOOL OnProgramCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    void SetProjection(int projection) override;
    kernels::SectionView& Section() override { return m_state.section; }
    kernels::ViewCamera& Camera() override { return m_state.camera; }
    kernels::ViewAngles Angles() override;
    kernels::ViewExtent Extent() override;
    bool DragMode() const override;
    bool LegendShown() const override { return m_state.legend; }
    common::RenderResult DrawPicture(const common::RenderRequest& request, CBitmap& bitmap) override;
    common::RenderResult DrawPrintedPicture(CDC* pDC) override;
    bool ReadoutAt(CPoint point, std::string& text) override;
    void ResetSectionWindow() override;
    void EditCameraNumbers() override;
    common::ClipBox ClipRange() const override;
    void GridCounts(int n[3]) const override;
    void SetClipRange(const common::ClipBox& box) override;
    void ClipChanged() override;
    bool EditTemperatureRange() override;
    bool EditHeatFluxRange() override;
    bool ShowsTemperatures() const override;
    bool ShowsFluxes() const override;
    LineStyleStore LineStyleStorage() const override;
    common::ImageSize GetImageSize() const override;
    void SetImageSize(const common::ImageSize& size, bool asDefault) override;
    std::string FigureName(const std::string& folder) const override;
    platform::FileSave WriteImage(const std::string& path, const CBitmap& bitmap) const override;
    void RunPrintLoop() override;

  private:
    void OnSaveAs();
    void OnShowStage(UINT id);
    void OnToggle(UINT id);
    void OnFill(UINT id);
    bool ResultsPresent() const;
    bool PictureRule(UINT id, bool& enable, int& check) const;

    PictureState& m_state;
    EngineHost* m_host;
    Picture m_picture;
    // The grey scale while a page of a two-colour printer is drawn.
    const common::ColourScale* m_printScale = nullptr;
};

// Temperature Range (dialog 130) on the model's temperature scale: OK keeps
// minimum, maximum, both increments and the single value; Set As Default
// also as the program's defaults. A change marks the model through the
// engine's host (UnrecordedSettingChanged), as one of the Heat Flux Range
// does. False on Cancel.
bool EditModelTemperatureRange(CWnd* parent);

} // namespace parven
