// Dralo's application object: the start-up (behind the splash window), the
// File commands that bring in a model (New Bitmap, Open, recent files,
// Import Data, Open DXF, Batch Calculation and DXF Batch Calculation), the
// language, and the clean-up at exit. Only one model is open at a time. The
// program's engine (the settings, the model, the run and the undo history)
// is reached through it, from its construction to its destruction.
#pragma once
#include "common/ui/AppStartup.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/app/core/DocumentRules.h"
#include "dralo/model/Engine.h"
#include "platform/ui/App.h"

#include <string>
#include <vector>

namespace dralo {

// How long the splash window stays up at start-up, in milliseconds.
inline constexpr int kSplashTime = 3500;

class CDraloDoc;

class CDraloApp : public CWinApp {
  public:
    CDraloApp();
    // The exit clean-up: frees the model and writes "Dralo.prm" when a
    // setting changed.
    ~CDraloApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL SaveAllModified() override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    // Asks whether to save the changes of a modified document (Yes saves);
    // false when the user cancelled or the save did not happen.
    bool ConfirmDiscardOrSave(CDraloDoc& doc);
    // Asks about unsaved changes, removes the temporary result files and
    // closes the model window; false when the user kept the model.
    bool CloseActiveModel();
    // Clears the undo history, frees the model, closes its windows and
    // empties the data-file path; the temporary result files stay.
    void CloseModelWindow();
    CDraloDoc* ActiveDraloDoc() const;
    Engine& GetEngine() { return m_engine; }
    AppEngineHost& GetHost() { return m_host; }
    OpenWindows& GetWindows() { return m_windows; }

    // The folder of "Dralo.prm", "Dralo.drl" and the language files; the
    // program's own folder unless set before InitInstance.
    std::string programFolder;
    // Set while a batch opens its files: each is calculated and reported.
    bool inBatch = false;

    // Opens, calculates, reports and closes the files as Batch Calculation
    // does, in order; Esc ends the batch. How each file ended.
    std::vector<BatchEntry> RunBatch(const std::vector<std::string>& paths);
    // The calculation and report of the model just opened, in a batch.
    BatchOutcome CalculateInBatch();

    common::CSplashWnd* GetSplash() const { return m_splash.Get(); }

  private:
    void OnNewBitmap();
    void OnOpen();
    BOOL OnRecentFile(UINT nID);
    void OnImportData();
    void OnOpenDxf();
    void OnBatchCalculation();
    void OnDxfBatchCalculation();
    void Batch(const char* extension, UINT filterId);
    void OpenWithDialog(const char* extension, UINT filterId, const std::string& folderOf);
    void OnLanguage(UINT nID);
    void OnUpdateLanguage(CCmdUI* ui);
    void OnAbout();
    void OnHardMaterial();
    void OnEn10077Settings();

    OpenWindows m_windows; // before the host, which steps their bars
    AppEngineHost m_host;  // before the engine, which talks through it
    Engine m_engine;
    common::SplashHolder m_splash;
    BatchOutcome m_batchOutcome = BatchOutcome::Calculated;
};

} // namespace dralo
