// Parven's application object: the start-up (behind the splash window), the
// File commands that replace the model (New, Open with its preview, recent
// files, Import Data, Batch Calculation), the language and drag-mode
// settings, and the clean-up at exit. The program's engine (the settings,
// the model, the mesh and run states and the undo history) is reached
// through it, from its construction to its destruction.
#pragma once
#include "common/core/BatchList.h"
#include "common/core/WorkFolder.h"
#include "common/ui/AppStartup.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/OpenWindows.h"
#include "parven/model/store/Engine.h"
#include "platform/ui/App.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parven {

// How long the splash window stays up at start-up, in milliseconds.
inline constexpr int kSplashTime = 3500;

class CParvenDoc;

class CParvenApp : public CWinApp {
  public:
    CParvenApp();
    // The exit clean-up: frees the model, writes "Parven.prm" when a setting
    // changed, removes the temporary result files.
    ~CParvenApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL SaveAllModified() override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    // Every open of a ".pvn" file (File Open, a recent file, the command line,
    // a batch) reads the file first, from the program's start-up state, in
    // its own folder; only a read that succeeds closes the active document
    // (unasked: the callers have asked) and opens the model read. A file that
    // cannot be read has said why and leaves the active document as it was;
    // null then.
    CDocument* OpenDocumentFile(const char* lpszFileName) override;
    // The model that OpenDocumentFile read for the document now opening the
    // path moves into the engine; false when there is none for the path.
    bool TakeReadModel(const std::string& path);

    // Asks about unsaved changes of the active document (Yes saves, Cancel
    // keeps it), then closes it. false when the user kept the document.
    bool CloseActiveDocument();
    // Asks whether to save the changes of a modified document (Yes saves);
    // false when the user cancelled or the save did not happen.
    bool ConfirmDiscardOrSave(CParvenDoc& doc);
    CParvenDoc* ActiveParvenDoc() const;
    Engine& GetEngine() { return m_engine; }
    AppEngineHost& GetHost() { return m_host; }
    OpenWindows& GetWindows() { return m_windows; }
    // The folder of "Parven.prm", the colour files, "Parven.pvn" and the
    // language files; the program's own folder unless set before InitInstance.
    std::string programFolder;

    // Opens and calculates the files as Batch Calculation does, in order,
    // closing each; Esc ends the batch. How each file ended.
    std::vector<common::BatchEntry> RunBatch(const std::vector<std::string>& paths);

    // The folder of the model's file as the program looked at it when it
    // read the model or saved it under a new name ("" the current folder),
    // held until another model's folder takes its place: also after the
    // model has closed, so that Exit removes the model's temporary result
    // files there. It is made current again by what it is, never by its
    // name: whoever may write the folder above it may move it away and put
    // another folder, or a link to one, at the name meanwhile (a user alone
    // moves a project folder away and puts another at its name), and nothing
    // of that other folder is written or removed.
    void HoldModelFolder(const std::string& folder);
    // That folder; none where no model's folder is held (a model without a
    // file), where nothing is removed.
    const common::WorkFolder& ModelFolder() const;
    // Makes that folder current; false when none is held.
    bool EnterModelFolder() const;
    // The name that leads to that folder now, wherever it was moved to;
    // none without a folder held, or where no name leads to it.
    std::optional<std::string> ModelFolderNow() const;
    // Removes "tmp.sol" and "tmp.flx" of that folder while it is still at
    // its name; where another folder has taken the name, nothing.
    void RemoveTempResultFiles() const;

    // The splash window while it is up (it closes itself), else null.
    common::CSplashWnd* GetSplash() const { return m_splash.Get(); }
    // The folder part of the data-file path followed by the pattern.
    std::string InitialName(const char* pattern) const;

  private:
    void ReadStartupModel();
    void RestoreModelFolder();
    void OnNew();
    void OnOpen();
    BOOL OnRecentFile(UINT nID);
    void OnImportData();
    void OnBatchCalculation();
    common::BatchOutcome BatchCalculateFile(const std::string& path);
    void OnLanguage(UINT nID);
    void OnUpdateLanguage(CCmdUI* ui);
    void OnDragMode();

    OpenWindows m_windows; // before the host, which steps their bars
    AppEngineHost m_host;  // before the engine, which talks through it
    Engine m_engine;
    common::SplashHolder m_splash;
    // Set while a batch runs: its own files close unasked.
    bool m_inBatch = false;
    // A model read by OpenDocumentFile until its document takes it.
    struct ReadModel {
        std::string path; // the file read
        std::unique_ptr<common::WorkFolder> folder; // its folder, entered for the read
        ShapeModel model;
        MeshState mesh;
        RunState run;
    };
    std::unique_ptr<ReadModel> m_read;
    std::unique_ptr<common::WorkFolder> m_modelFolder;
};

} // namespace parven
