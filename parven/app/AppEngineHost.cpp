// The program's engine host (see AppEngineHost.h).
#include "parven/app/AppEngineHost.h"

#include "parven/app/CalcProgress.h"
#include "parven/graphics/GraphView.h"
#include "parven/app/OpenWindows.h"
#include "parven/app/ParvenApp.h"
#include "parven/app/ParvenDoc.h"
#include "parven/app/ParvenTableView.h"
#include "parven/app/core/DocumentRules.h"
#include "platform/ui/App.h"
#include "platform/ui/Controls.h"
#include "common/ui/MainFrame.h"

namespace parven {

namespace {

CParvenDoc* ActiveDoc()
{
    auto* app = dynamic_cast<CParvenApp*>(AfxGetApp());
    return app ? app->ActiveParvenDoc() : nullptr;
}

} // namespace

MessageAnswer AppEngineHost::MessageBox(std::string_view text, MessageStyle style)
{
    return common::ShowHostMessage(text, style);
}

bool AppEngineHost::EscPressed()
{
    return PollEsc();
}

void AppEngineHost::StepProgress()
{
    const OpenWindows& w = TheWindows();
    if (w.fillMesh && !FillBarShown(w.fillMesh->surface.triangles.size()))
        return;
    if (CProgressCtrl* bar = w.activeProgress) {
        bar->StepIt();
        bar->UpdateWindow();
    }
}

void AppEngineHost::ShowNodeCount(long long nodes)
{
    if (CCalcProgressDlg* dlg = TheWindows().calcProgress)
        dlg->ShowNodeCount(nodes);
}

void AppEngineHost::ShowViewFactorCount(long long pairs)
{
    if (CCalcProgressDlg* dlg = TheWindows().calcProgress)
        dlg->ShowViewFactorCount(pairs);
}

void AppEngineHost::ShowCycle(int cycle)
{
    if (CCalcProgressDlg* dlg = TheWindows().calcProgress)
        dlg->ShowCycle(cycle);
}

void AppEngineHost::ShowSolverProgress(const common::SolverReadouts& r)
{
    if (CCalcProgressDlg* dlg = TheWindows().calcProgress)
        dlg->ShowIteration(r);
}

void AppEngineHost::SetStatusText(std::string_view text)
{
    if (common::CMainFrame* frame = common::GetMainFrame())
        if (frame->m_wndStatusBar.GetSafeHwnd())
            frame->m_wndStatusBar.SetPaneText(0, std::string(text));
}

void AppEngineHost::ShowFillProgress(long long done, long long total)
{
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
    if (CGraphView* view = TheWindows().graphView)
        view->UpdateModel();
}

void AppEngineHost::SetModified(bool modified)
{
    if (CParvenDoc* doc = ActiveDoc())
        doc->SetModified(modified, false, false);
}

void AppEngineHost::RefillTables()
{
    RefillOpenTables();
}

void AppEngineHost::GoToUndoItem(int kind, int a1, int a2)
{
    if (CParvenDoc* doc = ActiveDoc())
        doc->ShowUndoCell(kind, a1, a2);
}

void AppEngineHost::UpdateAllViews()
{
    if (CParvenDoc* doc = ActiveDoc())
        doc->UpdateAllViews(nullptr);
}

} // namespace parven
