// Novelk's one document class. The model lives in the engine's store; the
// document reads a data file into it or builds an empty model, opens the
// first windows, writes the model (and its results) back on Save, keeps the
// modified flag and writes the main window's caption. The model's menu
// commands are its members too; commands whose windows are not there yet
// have no handler and stay disabled.
#pragma once
#include "common/core/SavedFolder.h"
#include "common/ui/MainFrame.h"
#include "common/ui/TableCommandRoute.h"
#include "novelk/app/GraphView.h"
#include "platform/ui/App.h"

#include <string>

namespace novelk {

class CNovelkDoc : public common::CTitledDocument {
  public:
    // Read from another program's file and not saved since: closing it asks
    // even before an edit.
    bool IsImported() const { return !m_importedPath.empty(); }
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* lpszPathName) override;
    BOOL OnSaveDocument(const char* lpszPathName) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    // Every edit marks the document through this: the caption follows, and
    // a modified model has no results. A calculation that changes the
    // model's values on its way keeps the results it is working on. A mark
    // at the undo history's clean record is a change that no record holds:
    // no record is clean any more.
    void SetModified(BOOL modified, bool keepResults = false);
    // A change of what the file holds that no undo record holds and no
    // result depends on (the report's settings, the ranges of the outputs):
    // the model is marked, keeps its results, and no record gives the file's
    // model any more.
    void MarkUnrecordedChange();
    // "NOVELK - name.nvk", with " *" while modified: the name of the data
    // file, or of the file an imported model was read from (nothing for a
    // new model).
    std::string MainTitle() override;
    void UpdateMainTitle() override;
    // Removes the temporary result files, clears the undo history, frees the
    // model, closes the document and its windows; returns 1.
    int CloseModel();
    // The smallest model: one interval per axis and one block.
    void InitEmptyModel();

    // File commands; false when nothing was written (cancel or failure).
    bool Save();
    bool SaveAs();
    void OnFileClose();

    // The 3D view's display kind, when the view is open.
    void SetViewKind(ViewKind kind);

    // Calculation commands.
    void OnCalcSystem();
    void OnCalcViewFactors();
    void OnTitle();
    void OnCalcParameters();
    void OnDerivedProperties();
    void OnInitAreasAndUValues();
    void OnUpdateInitAreasAndUValues(CCmdUI* ui);
    void OnMakeReport();
    void OnGraphicOutput();
    void OnTextOutput();
    void OnTemperatureRange();
    void OnUpdateTemperatureRange(CCmdUI* ui);
    // The Blocks table's Arrange Blocks; enabled while that table is open.
    void OnArrangeBlocks();
    void OnUpdateArrangeBlocks(CCmdUI* ui);
    // After the question: the blocks clamped to the clip box, the hidden
    // colours dropped, the BCs, areas and element boxes cleared and the grid
    // reduced to the lines of the remaining blocks; one baseline undo record.
    // A refusal leaves the model as it was.
    void OnReduceToClip();
    void OnUpdateReduceToClip(CCmdUI* ui);
    // The void cells become blocks of the colour the dialog gives (preset to
    // the first colour not in use from the one given last); Cancel ends the
    // command with nothing changed. One baseline undo record.
    void OnConvertVoid();
    void OnUpdateConvertVoid(CCmdUI* ui);
    // The Grid and Minimum Grid tables replace each other.
    void OnGrid();
    // The axes named R, C, L or X, Y, Z: every table showing grid indices
    // fills again, a focused line of the third axis keeping its place.
    void OnShowRcl();
    void OnUpdateShowRcl(CCmdUI* ui);
    // The clip box becomes the whole grid.
    void OnClipOff();
    void OnUpdateClipOff(CCmdUI* ui);
    // Revolve 90°: a model one cell thick turned into a corner about the
    // axis the dialog gives; one baseline undo record.
    void OnRevolve();
    void OnUpdateRevolve(CCmdUI* ui);

  private:
    // Writes the model and its results to the path (results opened with
    // readFrom go along from beside it); on success the title loses " *"
    // and the undo history starts again.
    bool WriteModel(const std::string& path, const std::string& readFrom);
    template <class TView> void Open();
    // The 3D view and the Grid, Blocks and Colours tables of a new or
    // opened model.
    void OpenFirstWindows();
    void OnImage() { Open<CGraphView>(); }
    // Closes the open view of the class.
    template <class TView> void Close();
    void OnMinimumGrid();
    void OnBlocks();
    void OnColours();
    void OnAreas();
    void OnNodeBcs();
    void OnBorderBcs();
    void OnMaterialBcs();
    void OnUValues();
    void OnReportDefinition();
    void OnClipColours();
    void OnClipObject();
    void OnCoordinates();
    void SetColourListMode(int mode);
    void OnColoursListAll() { SetColourListMode(0); }
    void OnColoursListPresent() { SetColourListMode(1); }
    void OnColoursListDefined() { SetColourListMode(2); }
    void OnUpdateColourListMode(CCmdUI* ui);
    // The Image commands (ImageCommands.cpp).
    void OnShowKind(UINT id);
    void OnUpdateViewKind(CCmdUI* ui);
    void OnMouseMode(UINT id);
    void OnUpdateMouseMode(CCmdUI* ui);
    void OnZoomOut();
    void OnZoomTotal();
    void OnPreviousView();
    void OnZoomNumbers();
    void OnUpdateZoomNumbers(CCmdUI* ui);
    void OnUpdateZoomOutTotal(CCmdUI* ui);
    void OnUpdatePreviousView(CCmdUI* ui);
    void OnHideOutline();
    void OnUpdateHideOutline(CCmdUI* ui);
    void OnUndo();
    void OnRedo();
    void OnUpdateUndo(CCmdUI* ui);
    void OnUpdateRedo(CCmdUI* ui);
    void OnUpdateCalcSystem(CCmdUI* ui);
    void OnUpdateCalcViewFactors(CCmdUI* ui);
    void OnUpdateStatusPane(CCmdUI* ui);
    // Close, after the question about unsaved changes.
    void OnCloseCommand();
    void OnFileSave() { Save(); }
    void OnFileSaveAs() { SaveAs(); }
    // The 3D view after Undo or Redo (the engine set the mark by the
    // history's clean record).
    void AfterUndoStep();
    // After the base record of a calculation (or of New and Open): the
    // clean record when the model is unmodified.
    void TakeCalculationBase();
    void SaveBaseRecord();
    // The file an imported model was read from, until it is saved.
    std::string m_importedPath;
    // The path whose name the titles show: the data file, else the import's.
    std::string TitlePath() const;
    // Commands of a table given while another window is active go to the
    // open table.
    BOOL ForwardToTable(UINT nID, int nCode, CCmdUI* pCmdUI);
    common::TableCommandRoute m_tableRoute;
    // The folder the model's file was opened from or saved to, which Save
    // writes into only while its name leads there.
    common::SavedFolder m_folder;
};

} // namespace novelk
