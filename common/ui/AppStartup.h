// What the programs' application objects share: the splash window while it
// is up, the languages of the Settings menu (the message that a change
// takes effect at the next start, in the language chosen, and the language
// file beside the program that replaces the English texts), the Drag Mode
// setting, the start-up model read in the program folder, the main frame's
// start, the question about unsaved changes and the file choices of the
// File commands.
#pragma once
#include "platform/ui/App.h"
#include "platform/ui/Defs.h"

#include <cassert>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace common {

class CSplashWnd;

// The splash window of the start-up; it deletes itself when its time is up
// or at a key or click.
class SplashHolder {
  public:
    void Show(UINT bitmapId, int timeMs);
    // The splash window while it is up, else null.
    CSplashWnd* Get() const;
    // Closes it as a key press does, so that it is deleted exactly once.
    void Close();

  private:
    CSplashWnd* m_splash = nullptr;
    std::shared_ptr<bool> m_alive; // false once the splash is gone
};

// A language of the menu: its command, its number in the parameter file and
// the program's language file (none for English).
struct LanguageItem {
    UINT id;
    int lang;
    const char* file;
};

// The item of the command, or null.
const LanguageItem* FindLanguage(std::span<const LanguageItem> items, UINT id);
// "To activate the language setting, restart the program." in language lang.
const char* LanguageRestartMessage(int lang);
// Loads the language file of lang from the folder over the English texts.
// A missing file keeps English; a file that is there but cannot be read
// keeps English too, and its path is returned for the program to name (empty
// otherwise).
std::string LoadLanguageFile(std::span<const LanguageItem> items, int lang, const std::string& folder);
// A language command: lang takes the item's language, changed is set and the
// restart message shown; false for a command that is no language item.
bool ChooseLanguage(std::span<const LanguageItem> items, UINT id, std::int32_t& lang, bool& changed);
// The current language's item is checked and disabled, the others enabled.
void UpdateLanguageItem(std::span<const LanguageItem> items, CCmdUI* ui, int lang);

// The Drag Mode dialog (its resource id given) on the program's setting;
// OK stores the choice and sets changed.
void ChooseDragMode(UINT dialogId, std::int32_t& drag, bool& changed);

// Reads the start-up model, the file name in the program folder, through
// read (given its path) with that folder as the working folder, so that
// reading it removes no temporary files from the folder the program was
// started in; the working folder is the one it was afterwards.
void ReadInProgramFolder(const std::string& programFolder, const std::string& name,
                         const std::function<void(const std::string& path)>& read);

// The end of the start-up: the main frame loaded from its resource (false
// when it could not be, the frame then gone), the program's data-file type
// made known to the desktop, the frame shown maximised and the command line
// carried out (its file opened; a new model without one, or when it cannot
// be opened: the program then stays open, as after a File Open that failed).
BOOL StartMainFrame(CWinApp& app, CFrameWnd* frame, UINT resourceId, const platform::ShellFileType& fileType);

// The question textId ("Save changes to %s ?") about the document name with
// Yes, No and Cancel: Yes saves through save. False when the user cancelled
// or the save did not happen.
bool AskToSaveChanges(UINT textId, const std::string& name, const std::function<bool()>& save);

// The folder of the data file followed by the pattern ("*.nvk"), the
// pattern alone while the model has no file.
std::string InitialFileName(const std::string& dataFilePath, const char* pattern);

// An open-file dialog over the filter textId and the extension's files,
// starting in the data file's folder; the path chosen, empty after Cancel.
std::string ChooseFileToOpen(CWnd* parent, UINT filterId, const char* extension,
                             const std::string& dataFilePath);

// The program's application object, reached only while it lives.
template <class App> App& TheAppObject()
{
    CWinApp* app = AfxGetApp();
    assert(app && "the application object is reached only while it lives");
    return static_cast<App&>(*app);
}

} // namespace common
