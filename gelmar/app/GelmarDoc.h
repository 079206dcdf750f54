// Gelmar's one document class. The model lives in the process-wide model
// store; the document reads a data file into it or builds an empty model,
// opens the first tables, writes the model back on Save, keeps the modified
// flag and writes the main window's caption. The model's menu commands are
// its members too (window, display, edit, dialog and calculation commands).
#pragma once
#include "common/core/SavedFolder.h"
#include "common/core/WorkFolder.h"
#include "common/core/WorkOutcome.h"
#include "common/ui/MainFrame.h"
#include "common/ui/TableCommandRoute.h"
#include "gelmar/graphics/core/ViewKind.h"
#include "platform/ui/App.h"

#include <string>

namespace gelmar {

struct ModelStore;

class CGelmarDoc : public common::CTitledDocument {
  public:
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* lpszPathName) override;
    BOOL OnSaveDocument(const char* lpszPathName) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    // Modified by the user: a new document is modified from the start, but
    // asks about saving only once it has been edited.
    bool HasUnsavedEdits() { return IsModified() && !m_pristine; }
    // Every edit marks the document through this; the caption follows. A
    // mark at the undo history's clean record is a change that no record
    // holds: no record is clean any more.
    void SetModified(BOOL modified);
    // A change of what the file holds that no undo record holds and no
    // result depends on (the ranges of the outputs): the model is marked,
    // keeps its results, and no record gives the file's model any more.
    void MarkUnrecordedChange();
    // The base record after the model was created, opened, calculated or
    // rebuilt as a whole: the clean record when the model is unmodified
    // once the command has ended (SettleBaseRecord for a base record that
    // the engine saved).
    void SaveBaseRecord();
    void SettleBaseRecord();
    // "GELMAR - name.glm", with " *" while modified (nothing without a file).
    void UpdateMainTitle() override;
    std::string MainTitle() override;
    // Removes the temporary result files, frees the model, closes the
    // document and its windows; returns 1.
    int CloseModel();
    // The smallest model: one interval per axis and one block.
    void InitEmptyModel();
    // The status bar's document pane: information on the focused item of
    // the table linked to the 3D view, which that table sets as its focus
    // moves (empty while there is none).
    void SetStatusText(const std::string& text) { m_statusText = text; }
    const std::string& StatusText() const { return m_statusText; }

    // File commands; false when nothing was written (cancel or failure).
    bool Save();
    bool SaveAs();
    // Closes the document and its windows without a question.
    void OnFileClose();
    // Asks whether to save the unsaved edits ("Save changes to ... ?"): Yes
    // saves, No drops them; false when the user cancelled or the save did
    // not happen.
    bool SaveOrDropEdits();

    // Opens the function graph, or activates it when open.
    void OnFunctionGraph();

    // Calculation commands.
    void OnCalcSystem();
    void OnCalcViewFactors();
    void OnCalcSolarFluxes();
    void OnCalcParameters();

  private:
    bool m_pristine = false;
    // File > Close: asks about unsaved edits as New, Open and Exit do.
    void OnFileCloseCommand();
    // A model read or imported replaces the earlier one only once it is
    // whole: then the earlier documents close (the scratch files of their
    // folder go), the engine is reset and takes the model. False, with the
    // earlier model and windows as they were, when the file failed.
    bool ReadModel(const std::string& path);
    bool ImportModel(const std::string& path);
    void AdoptModel(ModelStore&& model, const common::WorkFolder& earlierFolder);
    void CloseEarlierDocuments(const common::WorkFolder& earlierFolder);
    std::string m_statusText;
    common::TableCommandRoute m_tableRoute;
    // The folder the model's file was opened from or saved to, which Save
    // writes into only while its name leads there.
    common::SavedFolder m_folder;
    // The status text and the 3D view after a calculation run ended so.
    void ShowRunEnd(common::CalcResult result);
    // Writes the model to the path and starts a new undo baseline.
    bool WriteModel(const std::string& path);

    // Windows.
    template <class TView> void Open();
    void OnImage();
    void OnGrid();
    void OnMinGrid();
    void OnColours();
    void OnControls();
    // 3D view state.
    void OnRotate();
    void OnPan();
    void OnZoomWindow();
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomTotal();
    void OnPreviousView();
    void OnZoomNumbers();
    void OnUpdateMouseMode(CCmdUI* ui);
    void OnUpdateZoomOutTotal(CCmdUI* ui);
    void OnUpdatePreviousView(CCmdUI* ui);
    void OnUpdateZoomNumbers(CCmdUI* ui);
    void SetViewKind(ViewKind kind);
    void OnShowMaterials() { SetViewKind(ViewKind::Materials); }
    void OnShowTransparent() { SetViewKind(ViewKind::Transparent); }
    void OnShowBCs() { SetViewKind(ViewKind::BoundaryConditions); }
    void OnShowTemperatures() { SetViewKind(ViewKind::Temperatures); }
    void OnUpdateViewKind(CCmdUI* ui);
    void OnHideOutline();
    void OnUpdateHideOutline(CCmdUI* ui);
    void OnShowNorth();
    void OnUpdateShowNorth(CCmdUI* ui);
    void OnShowRcl();
    void OnUpdateShowRcl(CCmdUI* ui);
    void OnClipOff();
    void OnUpdateClipOff(CCmdUI* ui);
    // Undo.
    void OnUndo();
    void OnRedo();
    void OnUpdateUndo(CCmdUI* ui);
    void OnUpdateRedo(CCmdUI* ui);
    // Model dialogs.
    void OnTitle();
    void OnSaveFrequency();
    void OnReportFrequency();
    void OnSolarData();
    void OnRevolve();
    void OnUpdateRevolve(CCmdUI* ui);
    void OnReduceToClip();
    void OnUpdateReduceToClip(CCmdUI* ui);
    void OnConvertVoid();
    void OnUpdateConvertVoid(CCmdUI* ui);
    void OnUpdateStatusPane(CCmdUI* ui);
    // Calculation and output.
    void OnUpdateCalcSystem(CCmdUI* ui);
    void OnUpdateCalcViewFactors(CCmdUI* ui);
    void OnUpdateCalcSolarFluxes(CCmdUI* ui);
    void OnGraphicOutput();
    void OnUpdateGraphicOutput(CCmdUI* ui);
    void OnTextOutput();
    void OnTemperatureRange();
    void OnUpdateTemperatureRange(CCmdUI* ui);
    void OnFileSave() { Save(); }
    void OnFileSaveAs() { SaveAs(); }
    // Commands that belong to a table: run by that table when it is open.
    BOOL ForwardToTable(UINT nID, int nCode, CCmdUI* pCmdUI);
    void RecordBars();
    void RefreshAfterModelChange();
};

// True when the model has a clip range narrower than the whole model.
bool IsClipActive();

} // namespace gelmar
