// Gelmar's application object: the start-up (behind the splash window), the
// File commands that replace the model (New, Open, recent files, Import Data,
// Batch Calculation), the language and drag-mode settings, and the clean-up
// at exit. The program's engine (the settings, the model, the view, the run
// and the undo history) is reached through it, from its construction to its
// destruction.
#pragma once
#include "common/ui/AppStartup.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/AppWindowRegistry.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/Engine.h"
#include "platform/ui/App.h"

#include <memory>
#include <string>

namespace common {
class CSplashWnd;
}

namespace gelmar {

// How long the splash window stays up at start-up, in milliseconds.
inline constexpr int kSplashTime = 3500;

class CGelmarDoc;

class CGelmarApp : public CWinApp {
  public:
    CGelmarApp();
    // The exit clean-up: frees the model, writes the parameter file when a
    // setting changed, removes the temporary result files.
    ~CGelmarApp() override;

    BOOL InitInstance() override;
    // The base behaviour, after the splash window has gone while the
    // windowing system is still there.
    int ExitInstance() override;
    BOOL SaveAllModified() override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    // Asks about unsaved changes of the active document (Yes saves, Cancel
    // keeps it), then closes it. 0 when the user kept the document.
    int CloseActiveDocument();
    // Asks about unsaved changes of the active document, which stays open;
    // false when the user cancelled.
    bool AskAboutActiveDocument();
    CGelmarDoc* ActiveGelmarDoc() const;
    // The program's engine and its host (TheEngine() and TheAppHost() while
    // this object is the application).
    Engine& GetEngine() { return m_engine; }
    AppEngineHost& GetHost() { return m_host; }
    // The registry of the open windows (TheWindows() while this object is
    // the application, through the window registry it registers).
    OpenWindows& GetWindows() { return m_windows; }

    // Reads and calculates one file in the engine as Batch Calculation does,
    // showing no message; what went wrong with it, for the batch's closing
    // message ("" when it was calculated as asked): that it could not be
    // read, that its calculation failed (with the engine's message), that
    // Esc stopped it, or that it missed its stopping criteria (which ones).
    static std::string BatchCalculateFile(Engine& engine, const std::string& path);

    // The splash window while it is up (it closes itself), else null.
    common::CSplashWnd* GetSplash() const;

  private:
    void ShowSplash();
    void CloseSplash();
    void OnNew();
    void OnOpen();
    BOOL OnRecentFile(UINT nID);
    void OnImportData();
    void OnBatchCalculation();
    void OnLanguage(UINT nID);
    void OnUpdateLanguage(CCmdUI* ui);
    void OnDragMode();

    // Registered first and taken away last: the graphics windows reach the
    // engine, the host and the open windows through it.
    AppWindowRegistry m_registry{*this};
    OpenWindows m_windows; // before the host, which steps their bars
    AppEngineHost m_host; // before the engine, which talks through it
    Engine m_engine;
    common::SplashHolder m_splash;
};

} // namespace gelmar
