// Dralo's one document class. The model lives in the engine; the document
// opens a file into it by the file's extension, opens the bitmap window,
// writes the bitmap and the data file on Save, keeps the modified flag and
// the main window's caption, and carries the model's menu commands (the
// tables' window commands and list modes among them).
#pragma once
#include "common/core/SavedFolder.h"
#include "platform/ui/App.h"

#include <string>

namespace dralo {

class CBitmapView;

class CDraloDoc : public CDocument {
  public:
    BOOL IsModified() override { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) override { m_bModified = bModified; }
    BOOL OnOpenDocument(const char* lpszPathName) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    // The tables an opened model shows beside its bitmap window: Measures,
    // Colours, Borderline BCs when there are any, Border U Values. They open
    // before the bitmap window is shown, which then is the active one.
    void OpenModelTables();

    // Every edit marks the document through this; the caption follows. A
    // mark at the undo history's clean snapshot is a change that no snapshot
    // holds: no snapshot is clean any more.
    void SetModified(bool modified);
    // "DRALO - name.drl", " *" while modified; "DRALO" without a data file.
    std::string MainTitle();
    void UpdateTitle();

    // File commands; false when nothing was written (cancel or failure).
    bool Save();
    bool SaveAs();
    // Calc System: asks whether to triangulate anew when a mesh exists.
    void OnCalcSystem();

  private:
    CBitmapView* BitmapView() const;
    void OnFileSave() { Save(); }
    void OnFileSaveAs() { SaveAs(); }
    void OnFileClose();
    void OnBitmap();
    void OnTool(UINT id);
    void OnUpdateTool(CCmdUI* ui);
    void OnZoomOut();
    void OnZoomTotal();
    void OnUpdateZoomOut(CCmdUI* ui);
    void OnPreviousView();
    void OnUpdatePreviousView(CCmdUI* ui);
    void OnUpdateCalcSystem(CCmdUI* ui);
    void OnUndo();
    void OnRedo();
    void OnUpdateUndo(CCmdUI* ui);
    void OnUpdateRedo(CCmdUI* ui);
    // The tables' window commands and the Colours table's list modes.
    BOOL OnTableCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI);
    void OnTable(UINT id);
    void OnListMode(UINT id);
    void OnUpdateListMode(CCmdUI* ui);
    // The commands that ask in a dialog: Title, Calc Parameters and Derived
    // Thermal Properties.
    BOOL OnDialogCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI);
    void OnTitle();
    void OnCalcParameters();
    void OnDerivedProperties();
    // The editing commands with dialogs (EditCommands.cpp).
    BOOL OnEditCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI);
    void OnUpdateBitmapOpen(CCmdUI* ui);
    void OnZoomNumbers();
    void OnFillLineDrawing();
    void OnUpdateFillLineDrawing(CCmdUI* ui);
    void OnSize();
    void OnResizePixel();
    void OnCropBorders();
    void OnSplitZones();
    void OnUpdateSplitZones(CCmdUI* ui);
    void OnNewColour();
    void OnUpdateNewColour(CCmdUI* ui);
    void OnDeleteColour();
    void OnUpdateDeleteColour(CCmdUI* ui);
    void OnMergeColours();
    void OnPixelBand();
    void OnReducedHeatTransfer();
    void OnUpdateReducedHeatTransfer(CCmdUI* ui);
    void OnImportBitmap();
    // The whole-model conversions and Calc Zones (ModelCommands.cpp).
    BOOL OnModelCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI);
    void OnLoadPalette();
    void OnNewTemplate();
    void OnConvertPixelValues();
    void OnRotate90();
    void OnEn10077Preparation();
    void OnConvertTransmat();
    void OnUpdateConvertTransmat(CCmdUI* ui);
    void OnCalcZones();
    void OnUpdateCalcZones(CCmdUI* ui);
    void OnUpdateHasBitmap(CCmdUI* ui);
    // New Colour's last target number.
    int m_lastNewColour = 0;
    // The folder the model's data file was opened from or saved to, which
    // Save writes into only while its name leads there.
    common::SavedFolder m_folder;
};

} // namespace dralo
