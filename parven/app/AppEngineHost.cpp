// The program's engine host (see AppEngineHost.h).
#include "parven/app/AppEngineHost.h"

#include "common/ui/MainFrame.h"
#include "parven/app/CalcProgress.h"
#include "parven/app/OpenWindows.h"
#include "parven/app/ParvenDoc.h"
#include "parven/app/ParvenTableView.h"
#include "parven/app/core/DocumentRules.h"
#include "parven/graphics/GraphView.h"

namespace parven {

// The two run windows the base host drives: the active-progress window and the
// calculation-progress window, both taken from the open-windows record.
common::RunWindows AppEngineHost::OpenRunWindows() const
{
    return {TheWindows().activeProgress, TheWindows().calcProgress};
}

void AppEngineHost::StepProgress()
{
    const OpenWindows& w = TheWindows();
    // While a Calc Fill mesh exists, the bar steps only once FillBarShown accepts its current
    // triangle count. With no fill mesh, the base host always steps it.
    if (w.fillMesh && !FillBarShown(w.fillMesh->surface.triangles.size()))
        return;
    WindowEngineHost::StepProgress();
}

void AppEngineHost::SetStatusText(std::string_view text)
{
    // The text reaches pane 0 only when both the main frame and its status bar window exist.
    // Otherwise it is dropped.
    if (common::CMainFrame* frame = common::GetMainFrame())
        if (frame->m_wndStatusBar.GetSafeHwnd())
            frame->m_wndStatusBar.SetPaneText(0, std::string(text));
}

void AppEngineHost::ShowFillProgress(long long done, long long total)
{
    // Read-outs go only to an open Calc Fill window; with none open, the numbers are discarded.
    if (CCalcFillDlg* dlg = TheWindows().calcFill)
        dlg->ShowProgress(done, total);
}

void AppEngineHost::ShowFillNodeCount(long long nodes)
{
    if (CCalcFillDlg* dlg = TheWindows().calcFill)
        dlg->ShowNodeCount(nodes);
}

void AppEngineHost::ShowViewFactorProgress(int item, long long value)
{
    if (common::CViewFactorWindow* dlg = TheWindows().viewFactorProgress)
        dlg->ShowProgress(item, value);
}

void AppEngineHost::ShowViewWithoutFill()
{
    // The 3D view re-reads the model if it is open; no other view is refreshed.
    if (CGraphView* view = TheWindows().graphView)
        view->UpdateModel();
}

void AppEngineHost::SetModified(bool modified)
{
    // Only an active Parven document takes the flag; with none active, the call does nothing.
    if (CParvenDoc* doc = ActiveDocument<CParvenDoc>())
        doc->SetModified(modified, false, false);
}

void AppEngineHost::UnrecordedSettingChanged()
{
    if (CParvenDoc* doc = ActiveDocument<CParvenDoc>())
        doc->MarkUnrecordedChange();
}

void AppEngineHost::RefillTables()
{
    RefillOpenTables();
}

void AppEngineHost::GoToUndoItem(int kind, int a1, int a2)
{
    // The undo item's kind and its two arguments are passed on unchanged, and the document shows
    // the matching cell.
    if (CParvenDoc* doc = ActiveDocument<CParvenDoc>())
        doc->ShowUndoCell(kind, a1, a2);
}

} // namespace parven
