// Dralo's engine host in the program, on the window programs' host
// (common/ui/WindowEngineHost.h: message boxes, the Esc latch, the bar and
// the read-outs of the calculation window, the refresh of the views): the
// calculation takes place in its modal window, which also counts the
// triangles, and the refresh requests of model edits go to the document, the
// bitmap window and the tables.
#pragma once
#include "common/ui/WindowEngineHost.h"
#include "dralo/model/Engine.h"
#include "dralo/model/store/EngineHost.h"

#include <string>
#include <string_view>

namespace dralo {

class AppEngineHost : public common::WindowEngineHost<EngineHost> {
  public:
    void RunCalculationWindow(const std::function<void()>& work) override;
    void ShowTriangleCount(long long triangles) override;
    void SetModified(bool modified) override;
    void UnrecordedSettingChanged() override;
    void RefreshAfterEdit(int colour, bool wholeBitmap) override;
    void RefreshTableViews() override;
    void RefillRuleTables() override;
    // In the main window's status bar while the calculation window is open;
    // emptied when it closes.
    void ShowProgressText(int number) override;
    void GoToUndoItem(int kind, int row, int column) override;
    // While notes are kept (a batch), no message box stops the work: a
    // notice is kept for the batch's closing list, a question takes its
    // first answer.
    MessageAnswer MessageBox(std::string_view text, MessageStyle style) override;
    void KeepNotes(bool keep);
    // The notices kept since the last call, one a line.
    std::string TakeNotes();

  protected:
    common::RunWindows OpenRunWindows() const override;

  private:
    // A step's name stands in the status bar.
    bool m_progressShown = false;
    bool m_keepNotes = false;
    std::string m_notes;
};

// The host and the engine of the running application object, for as long as
// the object lives: the document, the views and the window tests reach them
// here.
AppEngineHost& TheAppHost();
// Asks whether an existing file may be replaced by one the program writes
// (a report figure, a drawing's bitmap), No being the default answer: a file
// of that name may be the user's own.
bool MayReplaceFile(const std::string& path);
Engine& TheEngine();

} // namespace dralo
