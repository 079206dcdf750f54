// Parven's one document class. The model lives in the engine; the document
// reads a data file into it or builds an empty model, writes it back on
// Save, keeps the modified flag with the main window's caption and the
// flags of what the last edits changed (blocks, grid), and carries the
// model's menu commands: the fill steps, Calc View Factors and Calc System in their progress
// windows, the model's dialogs, the 3D view's fill and colour modes, undo
// and redo. Commands whose windows are not there yet have no handler and
// stay disabled. The 3D view reaches the document's tables through the
// seam it declares (ViewTables), which the document implements.
#pragma once
#include "common/core/SavedFolder.h"
#include "common/ui/MainFrame.h"
#include "parven/app/core/DocumentRules.h"
#include "parven/graphics/ViewTables.h"
#include "parven/graphics/output/core/PictureState.h"
#include "parven/model/mesh/FillBlocks.h"
#include "platform/ui/App.h"

#include <string>

namespace parven {

class CGraphView;
struct HelpCell;
struct ZoneSet;

// The focused cell of the active table, for the context help.
HelpCell ActiveHelpCell();

class CParvenDoc : public CDocument, public ViewTables, public common::MainTitleSource {
  public:
    // What the 3D view asks of the open tables (ParvenDocViewTables.cpp).
    bool BlocksOpen() const override;
    std::int64_t CurrentBlock() const override;
    void SelectBlockCorner(std::uint32_t block, int corner) override;
    bool SelectPickedBlock(std::uint32_t block) override;
    Highlight FocusedLine() const override;
    int SelectedRow() const override;

    BOOL IsModified() override { return m_flags.modified; }
    // Read from another program's file and not saved since: closing it asks
    // even before an edit.
    bool IsImported() const { return m_imported; }
    void SetModifiedFlag(BOOL bModified = TRUE) override { m_flags.modified = bModified != FALSE; }
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* lpszPathName) override;
    BOOL OnSaveDocument(const char* lpszPathName) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    // The after-edit hook every edit calls: the flags take the change, an
    // edit drops the results, a change of blocks or grid drops the fill (the
    // grid edits of the engine leave that to here), and the caption follows.
    // A mark at the undo history's clean record is a change that no record
    // holds: no record is clean any more.
    void SetModified(bool modified, bool blocksChanged, bool gridChanged);
    // A change of what the file holds that no undo record holds and no
    // result depends on (the report's choices, the ranges of the outputs):
    // the model is marked, keeps its results and its fill, and no record
    // gives the file's model any more.
    void MarkUnrecordedChange();
    const DocumentFlags& Flags() const { return m_flags; }
    // What the fill has reached, from the engine's mesh state.
    FillState CurrentFillState() const;

    // "PARVEN - name.pvn", with " *" while modified (nothing without a file).
    std::string MainTitle() override;
    void UpdateMainTitle() override;

    // File commands; false when nothing was written (cancel or failure).
    bool Save();
    bool SaveAs();
    // Clears the undo history, frees the model and its results, empties the
    // data-file path and closes the document with its windows; the temporary
    // result files of the model's folder, as it was looked at, go too when
    // asked.
    void DiscardModel(bool removeTempFiles);
    // The model's folder becomes the working folder again (whatever folder a
    // file dialog showed last), so that its results are read and written
    // beside it: the folder as it was looked at (CParvenApp::HoldModelFolder),
    // not what has its name now; nothing for an untitled model. The run
    // works there, and in no folder at all where none was entered.
    void EnterModelFolder() const;

    // The views after Undo or Redo restored a record.
    void AfterUndoStep();
    // The fill steps before a calculation: how they ended, and whether the
    // grid is fitted (ready) afterwards.
    WorkOutcome EnsureFitGrid(bool& ready);
    // The end of a calculation whose grid was not made ready: the history as
    // RestartHistoryAfter leaves it, and the result.
    common::CalcResult EndUnreadyCalculation(const WorkOutcome& outcome);
    // The end of a calculation command: the history starts again from a base
    // record, unless the model was refused before anything was calculated.
    void RestartHistoryAfter(const WorkOutcome& outcome);
    // The base record after the model was created, opened or calculated:
    // the clean record when the model is unmodified once the command has
    // ended (edits made before a calculation are still unsaved).
    void SaveBaseRecord();
    // Runs one fill step in the Calc Fill window and reports its failure.
    WorkOutcome RunCalcFill(FillStep step);
    // The table of an undo record's kind opens, refills and shows the
    // record's cell.
    void ShowUndoCell(int kind, int row, int col);

    // Calc System: the missing fill steps, then the calculation window.
    common::CalcResult CalcSystem();
    void OnCalcSystem() { CalcSystem(); }
    // Calc View Factors: the missing fill steps, then the view-factor
    // window; the colours' view factors stay for the outputs.
    common::CalcResult CalcViewFactors();
    void OnCalcViewFactors() { CalcViewFactors(); }
    void OnUpdateCalcViewFactors(CCmdUI* ui);
    // The graphic output window (with results and surface triangles); its
    // failure reported after it closed.
    void OnGraphicOutput();
    void OnUpdateGraphicOutput(CCmdUI* ui);
    // The camera and settings of the graphic output's pictures.
    PictureState& Picture() { return m_picture; }

  private:
    CGraphView* GraphView() const;
    // Writes the model to path: Parven's own file, or a copy in the block
    // program's format for its extension; false (and told) on failure.
    bool WriteModel(const std::string& path);
    // After Save or Save As wrote the model's own file.
    void AfterSave();
    // Reports the failure of engine work; Esc says nothing.
    void ReportFailure(const WorkOutcome& outcome);
    // The view factors of the fitted grid in their window.
    WorkOutcome RunViewFactorWindow(ZoneSet& zones);
    void ShowTemperatures();
    // After a calculation: the surface rules' values kept in the model, which
    // is then marked modified.
    void KeepRulesOfCalculation();
    void SetFillStage(int stage);
    void OnFileClose();
    void OnFileSave() { Save(); }
    void OnFileSaveAs() { SaveAs(); }
    void OnImage();
    void OnFillBlocks();
    void OnFillGrid();
    void OnFitGrid();
    void OnUpdateFillBlocks(CCmdUI* ui);
    void OnUpdateFillGrid(CCmdUI* ui);
    void OnUpdateFitGrid(CCmdUI* ui);
    void OnFillStage(UINT nID);
    void OnUpdateFillStage(CCmdUI* ui);
    void OnColourMode(UINT nID);
    void OnUpdateColourMode(CCmdUI* ui);
    void OnCalcParameters();
    void OnCoordinates();
    void OnTitle();
    void OnFillOption();
    void OnConvertVoid();
    void OnTemperatureRange();
    void OnUpdateTemperatureRange(CCmdUI* ui);
    void OnDerivedProperties();
    void OnUpdateConvertVoid(CCmdUI* ui);
    void OnUndo();
    void OnRedo();
    void OnUpdateUndo(CCmdUI* ui);
    void OnUpdateRedo(CCmdUI* ui);
    void OnUpdateStatusPane(CCmdUI* ui);
    void OnTextOutput();
    // The 3D view's commands (ParvenDocView.cpp).
    void OnMouseMode(UINT nID);
    void OnUpdateMouseMode(CCmdUI* ui);
    void OnViewZoom(UINT nID);
    void OnUpdateViewZoom(CCmdUI* ui);
    void OnZoomNumbers();
    void OnUpdateZoomNumbers(CCmdUI* ui);
    void OnLinkEqualPoints();
    void OnUpdateLinkEqualPoints(CCmdUI* ui);
    void OnHideOutline();
    void OnUpdateHideOutline(CCmdUI* ui);
    // The tables (ParvenDocTables.cpp): the windows a model opens with, the
    // commands that open each table, and the commands forwarded to the
    // Blocks and Grid tables from any window.
    void OpenFirstTables(bool opened);
    void OnOpenTable(UINT nID);
    bool ForwardToTable(UINT nID, int nCode, CCmdUI* pCmdUI);

    DocumentFlags m_flags;
    PictureState m_picture;
    bool m_forwarding = false;
    bool m_imported = false;
    // The folder the model's file was opened from or saved to, which Save
    // writes into only while its name leads there.
    common::SavedFolder m_folder;
};

} // namespace parven
