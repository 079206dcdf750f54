// The program's engine host (see AppEngineHost.h).
#include "dralo/app/AppEngineHost.h"

#include "dralo/app/BitmapView.h"
#include "dralo/app/CalcProgress.h"
#include "dralo/app/DraloApp.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/DraloTableView.h"
#include "dralo/app/OpenWindows.h"
#include "platform/ui/Controls.h"

namespace dralo {

namespace {

CDraloDoc* ActiveDoc()
{
    auto* app = dynamic_cast<CDraloApp*>(AfxGetApp());
    return app ? app->ActiveDraloDoc() : nullptr;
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
    if (CProgressCtrl* bar = TheWindows().activeProgress) {
        bar->StepIt();
        bar->UpdateWindow();
    }
}

void AppEngineHost::RunCalculationWindow(const std::function<void()>& work)
{
    CCalcProgressDlg dlg(TheEngine().model, work);
    dlg.DoModal();
}

void AppEngineHost::ShowTriangleCount(long long triangles)
{
    if (CCalcProgressDlg* dlg = TheWindows().calcProgress)
        dlg->ShowTriangleCount(triangles);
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

void AppEngineHost::ShowSolverProgress(const SolverReadouts& r)
{
    if (CCalcProgressDlg* dlg = TheWindows().calcProgress)
        dlg->ShowIteration(r);
}

void AppEngineHost::SetModified(bool modified)
{
    if (CDraloDoc* doc = ActiveDoc())
        doc->SetModified(modified);
}

void AppEngineHost::UpdateAllViews()
{
    if (CDraloDoc* doc = ActiveDoc())
        doc->UpdateAllViews(nullptr);
}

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

} // namespace dralo
