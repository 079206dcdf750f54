// Scripted answers for tests: while enabled, message boxes and file dialogs
// do not open but take the next queued answer (or their default button), and
// dialogs run the next queued script once they are up. Every message box
// text is recorded.
#pragma once
#include "platform/ui/Defs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CDialog;

namespace platform {

struct ShownMessage {
    std::string text;
    std::string caption;
    UINT style = 0;
    int answer = 0;
};

// What a file dialog offered: its default extension, the file name it
// proposed and its filter.
struct ShownFileDialog {
    std::string defaultExtension;
    std::string fileName;
    std::string filter;
};

class TestHook {
  public:
    static TestHook& Get();
    void Enable(bool on = true) { enabled_ = on; }
    bool Enabled() const { return enabled_; }
    // Clears every queue and record and switches the hook off.
    void Reset();

    void PushMessageBoxAnswer(int id) { boxAnswers_.push_back(id); }
    // Runs on the open dialog (after OnInitDialog); a dialog the script
    // leaves open ends as IDCANCEL.
    void PushDialogScript(std::function<void(CDialog&)> script)
    {
        dialogScripts_.push_back(std::move(script));
    }
    // The paths the next file dialog returns; an empty list is Cancel.
    void PushFileDialogAnswer(std::vector<std::string> paths) { fileAnswers_.push_back(std::move(paths)); }
    // The next file dialog is confirmed on the name it proposes, which
    // takes the default extension when it has none.
    void PushFileDialogAcceptingProposal() { fileAnswers_.push_back({kProposal}); }
    // The next print dialog answers OK with a printer that writes this PDF
    // file; an empty path (or no answer queued) is Cancel.
    void PushPrintDialogAnswer(std::string pdfPath) { printAnswers_.push_back(std::move(pdfPath)); }
    // The colour the next colour dialog returns; none is Cancel (as is no
    // answer queued).
    void PushColorDialogAnswer(std::optional<COLORREF> colour) { colourAnswers_.push_back(colour); }

    // Answers that stand in while a queue is empty, for a test that gives
    // many commands without knowing which windows they open: a dialog runs
    // `dialog`, a file dialog is confirmed on its proposal, a print dialog
    // prints to `printPdf` (empty: Cancel). Reset drops them.
    struct StandingAnswers {
        std::function<void(CDialog&)> dialog;
        bool acceptFileProposals = false;
        std::string printPdf;
    };
    void SetStandingAnswers(StandingAnswers answers) { standing_ = std::move(answers); }

    const std::vector<ShownMessage>& Messages() const { return messages_; }
    void ClearMessages() { messages_.clear(); }
    // Every file dialog answered since the last Reset, in order.
    const std::vector<ShownFileDialog>& FileDialogs() const { return fileDialogs_; }

    // Used by the platform.
    std::optional<int> AnswerMessageBox(const std::string& text, const std::string& caption, UINT style);
    std::function<void(CDialog&)> NextDialogScript();
    // The answer to a file dialog offering `shown`; proposedPath is the
    // path its proposal stands for.
    std::optional<std::vector<std::string>> NextFileDialogAnswer(const ShownFileDialog& shown,
                                                                 const std::string& proposedPath);
    std::optional<std::string> NextPrintDialogAnswer();
    std::optional<std::optional<COLORREF>> NextColorDialogAnswer();

  private:
    static constexpr const char* kProposal = "\x01proposal";
    bool enabled_ = false;
    std::deque<int> boxAnswers_;
    std::deque<std::function<void(CDialog&)>> dialogScripts_;
    std::deque<std::vector<std::string>> fileAnswers_;
    std::deque<std::string> printAnswers_;
    std::deque<std::optional<COLORREF>> colourAnswers_;
    std::vector<ShownMessage> messages_;
    std::vector<ShownFileDialog> fileDialogs_;
    StandingAnswers standing_;
};

} // namespace platform
