// Scripted answers for message boxes and dialogs in tests.
#include "platform/ui/TestHook.h"

namespace platform {

// One hook serves the whole process; it is built on first use.
TestHook& TestHook::Get()
{
    static TestHook hook;
    return hook;
}

void TestHook::Reset()
{
    enabled_ = false;
    boxAnswers_.clear();
    dialogScripts_.clear();
    fileAnswers_.clear();
    printAnswers_.clear();
    colourAnswers_.clear();
    messages_.clear();
    fileDialogs_.clear();
    standing_ = {};
}

// While the hook is disabled it answers nothing, and the caller shows a real box. A queued answer
// is used whatever buttons the style has. With none queued, the default button is taken:
// MB_YESNOCANCEL | MB_DEFBUTTON2 gives IDNO. Either way the box is recorded with its answer.
std::optional<int> TestHook::AnswerMessageBox(const std::string& text, const std::string& caption, UINT style)
{
    if (!enabled_)
        return std::nullopt;
    int answer;
    if (!boxAnswers_.empty()) {
        answer = boxAnswers_.front();
        boxAnswers_.pop_front();
    } else {
        // The default button of the style.
        bool second = style & MB_DEFBUTTON2;
        switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            answer = second ? IDCANCEL : IDOK;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            answer = second ? IDNO : IDYES;
            break;
        case MB_RETRYCANCEL:
            answer = second ? IDCANCEL : IDRETRY;
            break;
        case MB_ABORTRETRYIGNORE:
            answer = second ? IDRETRY : IDABORT;
            break;
        default:
            answer = IDOK;
            break;
        }
    }
    messages_.push_back({text, caption, style, answer});
    return answer;
}

// When the queue is empty, the standing script is returned, and it may itself be empty, meaning no
// script.
std::function<void(CDialog&)> TestHook::NextDialogScript()
{
    if (!enabled_)
        return nullptr;
    if (dialogScripts_.empty())
        return standing_.dialog;
    auto s = std::move(dialogScripts_.front());
    dialogScripts_.pop_front();
    return s;
}

// The dialog is recorded before it is answered. A queued one-element list holding the kProposal
// marker becomes proposedPath. With nothing queued, the standing flag chooses between the proposal
// and Cancel.
std::optional<std::vector<std::string>> TestHook::NextFileDialogAnswer(const ShownFileDialog& shown,
                                                                       const std::string& proposedPath)
{
    if (!enabled_)
        return std::nullopt;
    fileDialogs_.push_back(shown);
    if (fileAnswers_.empty())
        return standing_.acceptFileProposals ? std::vector<std::string>{proposedPath}
                                             : std::vector<std::string>{};
    auto a = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    if (a.size() == 1 && a.front() == kProposal)
        a.front() = proposedPath;
    return a;
}

std::optional<std::string> TestHook::NextPrintDialogAnswer()
{
    if (!enabled_)
        return std::nullopt;
    if (printAnswers_.empty())
        return standing_.printPdf;
    std::string a = std::move(printAnswers_.front());
    printAnswers_.pop_front();
    return a;
}

// An empty outer optional means the hook is off, and an empty inner one means Cancel.
std::optional<std::optional<COLORREF>> TestHook::NextColorDialogAnswer()
{
    if (!enabled_)
        return std::nullopt;
    if (colourAnswers_.empty())
        return std::optional<COLORREF>{};
    const std::optional<COLORREF> a = colourAnswers_.front();
    colourAnswers_.pop_front();
    return a;
}

} // namespace platform
