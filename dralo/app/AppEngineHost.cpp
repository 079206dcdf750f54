// The program's engine host (see AppEngineHost.h).
#include "dralo/app/AppEngineHost.h"

#include "common/ui/MainFrame.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/CalcProgress.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/DraloTableView.h"
#include "dralo/app/OpenWindows.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "resources/dralo/DraloIds.h"

#include <utility>

namespace dralo {

common::RunWindows AppEngineHost::OpenRunWindows() const
{
    // The base host reads the active-progress and calculation windows through this; either may be
    // null when its window is not open.
    return {TheWindows().activeProgress, TheWindows().calcProgress};
}

void AppEngineHost::RunCalculationWindow(const std::function<void()>& work)
{
    // The calculation runs inside the modal dialog; nothing below runs until the dialog closes.
    CCalcProgressDlg dlg(TheEngine().model, work);
    dlg.DoModal();
    // The last step's name goes with the window.
    if (m_progressShown)
        if (common::CMainFrame* main = common::GetMainFrame(); main && main->m_wndStatusBar.GetSafeHwnd())
            main->m_wndStatusBar.SetPaneText(0, "");
    // The flag is reset even without a status bar, so the next run starts with no step shown.
    m_progressShown = false;
}

MessageAnswer AppEngineHost::MessageBox(std::string_view text, MessageStyle style)
{
    // Without a batch, the base host shows a real message box.
    if (!m_keepNotes)
        return WindowEngineHost::MessageBox(text, style);
    // An OkCancel question is answered Ok, and any other question style is answered Yes.
    if (style != MessageStyle::Ok)
        return style == MessageStyle::OkCancel ? MessageAnswer::Ok : MessageAnswer::Yes;
    // Notices are joined one per line: "a" and then "b" give "a\nb".
    if (!m_notes.empty())
        m_notes += '\n';
    m_notes += text;
    return MessageAnswer::Ok;
}

void AppEngineHost::KeepNotes(bool keep)
{
    m_keepNotes = keep;
    // Notes are emptied both when a batch starts and when it ends, so no notice from an earlier
    // batch reaches TakeNotes.
    m_notes.clear();
}

std::string AppEngineHost::TakeNotes()
{
    // Returns the notes and leaves the buffer empty in one step.
    return std::exchange(m_notes, std::string());
}

void AppEngineHost::ShowProgressText(int number)
{
    common::CMainFrame* main = common::GetMainFrame();
    // Text is shown only while the calculation window is open and the main frame has a status bar
    // window.
    if (!TheWindows().calcProgress || !main || !main->m_wndStatusBar.GetSafeHwnd())
        return;
    main->m_wndStatusBar.SetPaneText(0, ProgressTextOf(number));
    // UpdateWindow paints the pane at once instead of at the next paint.
    main->m_wndStatusBar.UpdateWindow();
    m_progressShown = true;
}

void AppEngineHost::ShowTriangleCount(long long triangles)
{
    if (CCalcProgressDlg* dlg = TheWindows().calcProgress)
        dlg->ShowTriangleCount(triangles);
}

void AppEngineHost::SetModified(bool modified)
{
    if (CDraloDoc* doc = ActiveDocument<CDraloDoc>())
        doc->SetModified(modified);
}

// No undo snapshot gives the file's model any more.
void AppEngineHost::UnrecordedSettingChanged()
{
    TheEngine().history.ForgetClean();
    SetModified(true);
}

// wholeBitmap is not used: the whole bitmap view is redrawn either way.
void AppEngineHost::RefreshAfterEdit(int colour, bool /*wholeBitmap*/)
{
    if (CBitmapView* view = TheWindows().bitmapView) {
        view->UpdateTitle();
        view->Redraw();
    }
    RefreshTablesAfterEdit(colour);
}

void AppEngineHost::RefreshTableViews()
{
    if (CBitmapView* view = TheWindows().bitmapView) {
        view->UpdateTitle();
        view->Redraw();
    }
    RefillOpenTables();
}

void AppEngineHost::RefillRuleTables()
{
    dralo::RefillRuleTables();
}

void AppEngineHost::GoToUndoItem(int kind, int row, int column)
{
    GoToTableCell(kind, row, column);
}

bool MayReplaceFile(const std::string& path)
{
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter keeps the existing file.
    return AfxMessageBox(platform::FormatString2(platform::LoadString(IDS_REPLACE_FIGURE), path),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace dralo
