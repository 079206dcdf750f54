// The program's engine host (see AppEngineHost.h).
#include "novelk/app/AppEngineHost.h"

#include "novelk/app/BlockView.h"
#include "novelk/app/CalcProgress.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/AreaView.h"
#include "novelk/app/BcViews.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/UView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/MinGridView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/NovelkDoc.h"
#include "novelk/app/NovelkTableView.h"
#include "novelk/app/OpenWindows.h"

namespace novelk {

// The active-progress and calculation-progress windows, read from the open windows of the
// application.
common::RunWindows AppEngineHost::OpenRunWindows() const
{
    return {TheWindows().activeProgress, TheWindows().calcProgress};
}

void AppEngineHost::RunProgressWindow(ProgressWindow window, const std::function<void()>& work)
{
    RunProgressDialog(window, work);
}

// Progress goes nowhere while no view-factor progress window is open.
void AppEngineHost::ShowViewFactorProgress(int item, long long value)
{
    if (TheWindows().viewFactorProgress)
        TheWindows().viewFactorProgress->ShowProgress(item, value);
}

// The surface rules change colours between the cycles of a run: the run's
// temperatures stay, since its next cycle starts from them.
void AppEngineHost::SetModified(bool modified)
{
    // Passes whether a run is in progress along with the flag; without an active document nothing
    // happens.
    if (CNovelkDoc* doc = ActiveDoc())
        doc->SetModified(modified ? TRUE : FALSE, running);
}

void AppEngineHost::UnrecordedSettingChanged()
{
    if (CNovelkDoc* doc = ActiveDoc())
        doc->MarkUnrecordedChange();
}

void AppEngineHost::UpdateModelView()
{
    if (TheWindows().graphView)
        TheWindows().graphView->UpdateModel();
}

void AppEngineHost::RefillTables()
{
    RefillOpenTables();
}

// The colour table is refilled and redrawn only if it is already open; no view is opened for it.
void AppEngineHost::RefillColours()
{
    if (CColorView* colours = FindOpenView<CColorView>()) {
        colours->FillTable();
        colours->Invalidate(FALSE);
    }
}

namespace {

// Opens the view of type TView for the active document, then moves the open one to cell (a1, a2);
// with no active document nothing happens.
template <class TView> void GoToTableCell(int a1, int a2)
{
    CNovelkDoc* doc = ActiveDoc();
    if (!doc)
        return;
    if (CWinApp* app = AfxGetApp())
        app->OpenView<TView>(doc);
    if (TView* view = FindOpenView<TView>())
        view->GoToCell(a1, a2);
}

} // namespace

// Each undo kind naming a table goes to its view and cell; the two dialog kinds show their dialog;
// unknown kinds do nothing.
void AppEngineHost::GoToUndoItem(int kind, int a1, int a2)
{
    switch (kind) {
    case kUndoGrid:
        GoToTableCell<CGridView>(a1, a2);
        break;
    case kUndoMinimumGrid:
        GoToTableCell<CMinGridView>(a1, a2);
        break;
    case kUndoBlocks:
        GoToTableCell<CBlockView>(a1, a2);
        break;
    case kUndoColours:
        GoToTableCell<CColorView>(a1, a2);
        break;
    case kUndoNodeBcs:
        GoToTableCell<CNodeView>(a1, a2);
        break;
    case kUndoBorderBcs:
        GoToTableCell<CBorderView>(a1, a2);
        break;
    case kUndoMaterialBcs:
        GoToTableCell<CMaterView>(a1, a2);
        break;
    case kUndoAreas:
        GoToTableCell<CAreaView>(a1, a2);
        break;
    case kUndoUValues:
        GoToTableCell<CUView>(a1, a2);
        break;
    case kUndoClip:
        GoToTableCell<CClipView>(a1, a2);
        break;
    // A dialog's edit shows its dialog again, with the values now in force.
    case kUndoCalcParameters:
        if (CNovelkDoc* doc = ActiveDoc())
            doc->OnCalcParameters();
        break;
    case kUndoTitle:
        if (CNovelkDoc* doc = ActiveDoc())
            doc->OnTitle();
        break;
    default:
        break;
    }
}

void AppEngineHost::ShowTemperatures()
{
    if (CNovelkDoc* doc = ActiveDoc())
        doc->SetViewKind(ViewKind::Temperatures);
}

// The cursor calls go to the application object and are skipped when there is none.
void AppEngineHost::BeginWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->BeginWaitCursor();
}

void AppEngineHost::EndWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->EndWaitCursor();
}

} // namespace novelk
