// Novelk's application object: the start-up (behind the splash window), the
// File commands that replace the model (New, Open with its preview, recent
// files, Import Data, Batch Calculation), the language, drag-mode and
// flanking-element settings, and the clean-up at exit. The program's engine
// (the settings, the model, the run and the undo history) is reached through
// it, from its construction to its destruction.
#pragma once
#include "common/core/ColourScale.h"
#include "common/ui/AppStartup.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/app/core/DocumentRules.h"
#include "novelk/model/Engine.h"
#include "platform/ui/App.h"

#include <string>
#include <vector>

namespace novelk {

// How long the splash window stays up at start-up, in milliseconds.
inline constexpr int kSplashTime = 3500;

class CNovelkDoc;

class CNovelkApp : public CWinApp {
  public:
    CNovelkApp();
    // The exit clean-up: frees the model, writes the parameter file when a
    // setting changed, removes the temporary result files.
    ~CNovelkApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL SaveAllModified() override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    // Asks about unsaved changes of the active document (Yes saves, Cancel
    // keeps it), then closes it. false when the user kept the document.
    bool CloseActiveDocument();
    // Asks whether to save the changes of a modified document (Yes saves);
    // false when the user cancelled or the save did not happen.
    bool ConfirmDiscardOrSave(CNovelkDoc& doc);
    CNovelkDoc* ActiveNovelkDoc() const;
    Engine& GetEngine() { return m_engine; }
    AppEngineHost& GetHost() { return m_host; }
    OpenWindows& GetWindows() { return m_windows; }
    // The colour scale of the temperature pictures ("RainbowColor.rgb").
    const common::ColourScale& GetColourScale() const { return m_colourScale; }
    // The folder of "Novelk.prm", the colour files and "Novelk.nvk";
    // the program's own folder unless set before InitInstance.
    std::string programFolder;
    // A setting changed: "Novelk.prm" is written at exit.
    bool settingsChanged = false;

    // Reads and calculates the files as Batch Calculation does, in order;
    // Esc ends the batch. How each file ended.
    std::vector<BatchEntry> RunBatch(const std::vector<std::string>& paths);

    // The splash window while it is up (it closes itself), else null.
    common::CSplashWnd* GetSplash() const;

  private:
    void ShowSplash();
    void CloseSplash();
    void ReadStartupModel();
    void OnNew();
    void OnOpen();
    BOOL OnRecentFile(UINT nID);
    void OnImportData();
    void OnBatchCalculation();
    // note: what the closing list says of the file besides its outcome.
    BatchOutcome BatchCalculateFile(const std::string& path, std::string& note);
    void OnLanguage(UINT nID);
    void OnUpdateLanguage(CCmdUI* ui);
    void OnDragMode();
    void OnFlankingElements();
    // The folder part of the data-file path followed by the pattern.
    std::string InitialName(const char* pattern) const;

    OpenWindows m_windows; // before the host, which steps their bars
    AppEngineHost m_host;  // before the engine, which talks through it
    Engine m_engine;
    common::ColourScale m_colourScale;
    common::SplashHolder m_splash;
};

} // namespace novelk
