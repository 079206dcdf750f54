// The program's engine host (see AppEngineHost.h).
#include "dralo/app/AppEngineHost.h"

#include "dralo/app/BitmapView.h"
#include "dralo/app/CalcProgress.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/DraloTableView.h"
#include "dralo/app/OpenWindows.h"

namespace dralo {

common::RunWindows AppEngineHost::OpenRunWindows() const
{
    return {TheWindows().activeProgress, TheWindows().calcProgress};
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

void AppEngineHost::SetModified(bool modified)
{
    if (CDraloDoc* doc = ActiveDocument<CDraloDoc>())
        doc->SetModified(modified);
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
