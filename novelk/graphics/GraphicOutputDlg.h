// CGraphicOutputDlg (dialog 152): Novelk's graphic output window. Over the
// shared shell (panes, painting, navigation, the settings dialogs) it shows
// the model and its results as Novelk's picture: the perspective of the
// model's visible faces or a section on a face of the clip object, with its
// fills, lines, isotherms, heat fluxes or (on a two-dimensional grid) heat
// flow lines, the legend, and the temperature profile along a grid line.
// Its picture leaves as PNG or BMP files (Save As and the graphic report of
// Make Report) and on paper.
#pragma once
#include "common/core/ReportFiles.h"
#include "common/kernels/picture/SectionView.h"
#include "common/kernels/picture/ViewCamera.h"
#include "common/ui/BlockGraphicOutput.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/ModelDialogs.h"
#include "novelk/app/core/SceneModel.h"
#include "novelk/graphics/core/FlowQuads.h"
#include "novelk/graphics/core/Picture.h"
#include "novelk/model/editing/FaceList.h"

#include <string>
#include <vector>

namespace novelk {

struct Engine;

class EngineHost;

using common::RenderRequest;
using common::RenderResult;

class CGraphicOutputDlg : public common::CBlockGraphicOutput<Engine, TheEngine, Picture> {
  public:
    // Takes the settings the window kept from its last opening and the
    // model's ranges, builds the cell raster without results, the heat-flow
    // quads of a two-dimensional grid with results and the areas when they
    // are still empty, and the visible faces.
    explicit CGraphicOutputDlg(CWnd* pParent = nullptr);
    // Keeps the settings for the next opening.
    ~CGraphicOutputDlg() override;

    void OnToggle(UINT id) override;
    void OnFill(UINT id) override;
    void OnHeatFlowIncrements();

    // The host the window's Esc checks go through: the application's, or a
    // test's own.
    void UseHost(EngineHost& host) { m_host = &host; }
    // The message of an engine error that closed the window; empty when none.
    const std::string& Failure() const { return m_failure; }
    // The enable and check state the rules give a command: check -1 when it
    // has no check mark.
    void CommandState(UINT id, bool& enable, int& check) const override;
    // Make Report's figures: each enabled record of the graphic report
    // definition drawn at the Image Size into the data file's name with the
    // record's number ("wall3.png"), in the 3D view's total view; records
    // that need results are skipped without them. The window's settings are
    // given back afterwards. A file that cannot be written is named and the
    // others are still written; a bitmap that cannot be made ends the
    // report (the error code then says so). A file of another model at a
    // figure's name is replaced only when the files' host says so. The
    // figures written, in order.
    std::vector<std::string> MakeGraphicReport(common::ReportFiles& files);

  protected:
    void SetProjection(int projection) override;
    // The 3D view's camera while the view is open, else the window's own.
    kernels::ViewCamera& Camera() override;
    RenderResult DrawPicture(const RenderRequest& request, CBitmap& bitmap) override;
    RenderResult DrawPrintedPicture(CDC* pDC) override;
    bool ReadoutAt(CPoint point, std::string& text) override;
    void ResetSectionWindow() override;
    void EditCameraNumbers() override;
    void ClipChanged() override;
    std::string FigureName(const std::string& folder) const override;
    bool SavesBmp() const override;
    platform::FileSave WriteImage(const std::string& path, const CBitmap& bitmap) const override;
    void RunPrintLoop() override;

    // What the window of the block programs asks of Novelk's: its own
    // commands, the fields its lines are drawn with, the flag of changed
    // parameters and where the profile line dialog starts.
    BOOL OnOwnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    common::LineStyleFields DrawnLineStyles() const override;
    bool& ParametersChanged() const override;
    int PrepareProfileLineDialog(kernels::ProfileLine& line) override;

  private:
    PictureSource Source() const;
    // Dialog 12005 over the heat-flux range's two increments.
    bool EditHeatFlowIncrements();
    bool ResultsLoaded() const;
    bool FlowRule(UINT id, bool& enable, int& check) const;
    bool SettingsRule(UINT id, bool& enable, int& check) const;

    EngineHost* m_host;
    FaceList m_faces;
    SectionFlowQuads m_flowQuads;
    kernels::ViewCamera m_camera; // used when no 3D view is open
    // The camera's size before the window sized it to its picture pane.
    int m_savedViewSize[2] = {};
    std::string m_failure;
    // The grey scale of a printer of two colours while it prints.
    const common::ColourScale* m_printScale = nullptr;
};

} // namespace novelk
