// The document's calculation and output commands. Calc System is the
// engine's own sequence, the one gelmar-calc runs; the runs take place in
// their modal progress windows, which the engine asks the program's host
// for. Each works with the model's files where its folder lies now. Afterwards the engine's message of the error code is shown, the code
// reset and a new undo baseline saved, so that Undo never steps back across
// a calculation; that baseline is the clean record only when the model was
// unmodified once the run ended (edits made before it are still unsaved). A
// model refused before anything was calculated keeps its undo history.
#include "common/core/ErrorCode.h"
#include "common/core/WorkFolder.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/CalcParamDlg.h"
#include "gelmar/app/GelmarDoc.h"
#include "gelmar/app/GelmarTableView.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/MainFrame.h"
#include "gelmar/app/PendingWindows.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/graphics/TextOutputDlg.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/calc/CalcSystem.h"
#include "gelmar/model/editing/BlockOperations.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/solar/SolarSurfaces.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "platform/ui/MessageBox.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

namespace {

// A command works with the model's files where the model's folder lies now,
// whatever folder has taken its name since it was opened or saved.
common::InModelFolderNow ModelFolderNow()
{
    return common::ModelFolderNowOf(TheEngine());
}

// The output windows' file dialogs (Save Image, a video, the text's Save
// As) start at the file last saved from them, at first the model's own: one
// in the model's folder is looked for where that folder lies now, as the
// windows' other files are, never in a folder that has taken its name.
void OutputSavePathNow()
{
    Engine& e = TheEngine();
    e.view.outputSavePath = common::ModelPathNow(e.knownWorkFolder, e.view.outputSavePath);
}

// A calculation, which writes beside the model, is refused, and says why,
// where no name leads to the model's folder any more.
bool Refused(const common::InModelFolderNow& folder)
{
    return folder.Refuses([](const std::string& why) { AfxMessageBox(why, MB_OK); });
}

} // namespace

// The temperatures a successful run leaves in memory are shown by the
// engine's request to the host (view kind 3); the solution flag is the
// engine's run state.
void CGelmarDoc::OnCalcSystem()
{
    const common::InModelFolderNow folder = ModelFolderNow();
    if (Refused(folder))
        return;
    ShowRunEnd(RunCalcSystem(TheEngine().model, TheEngine().run, TheEngine().history, TheEngine().host));
    SettleBaseRecord();
    // The run may have changed rule-derived values of the colours.
    RefillOpenTables();
}

// A run that began and did not end leaves none of the earlier run's results:
// after Esc the status pane says the run was interrupted, and a temperature
// view goes back to the materials whenever the run left no solution, so that
// nothing earlier passes for the current result (a refusal before the run
// keeps the solution and the view). A finished run clears the text.
void CGelmarDoc::ShowRunEnd(CalcResult result)
{
    if (result == CalcResult::NotStarted)
        return;
    SetStatusText(result == CalcResult::Aborted ? "Calculation interrupted" : "");
    if (result == CalcResult::Done)
        return;
    const bool stale = result == CalcResult::Aborted || !TheEngine().run.solutionValid;
    if (stale && TheWindows().graphView && TheWindows().graphView->m_viewKind == ViewKind::Temperatures)
        SetViewKind(ViewKind::Materials);
}

void CGelmarDoc::OnCalcViewFactors()
{
    if (TheEngine().model.dataFilePath.empty())
        return;
    const common::InModelFolderNow folder = ModelFolderNow();
    if (Refused(folder))
        return;
    FinishCalcCommand(TheEngine().model, TheEngine().history, TheEngine().host,
                      RunViewFactorDialog(TheEngine().model, TheEngine().run, TheEngine().host),
                      {ErrorCode::Memory, ErrorCode::FileOpen, ErrorCode::FileWrite,
                       ErrorCode::SeparatedZones, ErrorCode::DifferentBcTypes, ErrorCode::TransmatBesideVoid,
                       ErrorCode::GridLength});
    SettleBaseRecord();
    RefillOpenTables();
}

void CGelmarDoc::OnCalcSolarFluxes()
{
    const common::InModelFolderNow folder = ModelFolderNow();
    if (Refused(folder))
        return;
    ShowRunEnd(RunCalcSolarFluxes(TheEngine().model, TheEngine().run, TheEngine().history, TheEngine().host));
    SettleBaseRecord();
    RefillOpenTables();
}

void CGelmarDoc::OnUpdateCalcSystem(CCmdUI* ui)
{
    ui->Enable(CalcSystemRefusal(TheEngine().model).empty());
}

void CGelmarDoc::OnUpdateCalcViewFactors(CCmdUI* ui)
{
    ui->Enable(HasRadiatingColours(TheEngine().model));
}

void CGelmarDoc::OnUpdateCalcSolarFluxes(CCmdUI* ui)
{
    ui->Enable(HasSolarColours(TheEngine().model, TheEngine().run.solar));
}

void CGelmarDoc::OnCalcParameters()
{
    CCalcParamDlg dlg(TheEngine());
    if (dlg.DoModal() != IDOK || !dlg.DiffersFromModel())
        return;
    dlg.StoreInModel();
    SaveUndoRecord(TheEngine().history, TheEngine().model, kUndoCalcParameters, 0, 0, TheEngine().host);
    SetModified(TRUE);
    InvalidateResults();
}

void CGelmarDoc::RecordBars()
{
    if (auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        g_app.toolbarVisible = main->ToolBarVisible();
        g_app.statusBarVisible = main->StatusBarVisible();
    }
}

void CGelmarDoc::OnGraphicOutput()
{
    RecordBars();
    {
        const common::InModelFolderNow folder = ModelFolderNow();
        OutputSavePathNow();
        CGraphicOutputDlg dlg(AfxGetMainWnd());
        dlg.DoModal();
    }
    if (common::ErrorCode() == static_cast<int>(ErrorCode::Bitmap))
        AfxMessageBox(IDS_BITMAP_FAILED, MB_OK);
    common::ResetErrorCode();
}

void CGelmarDoc::OnUpdateGraphicOutput(CCmdUI* ui)
{
    ui->Enable(kGraphicOutputBuilt);
}

void CGelmarDoc::OnTextOutput()
{
    RecordBars();
    const common::InModelFolderNow folder = ModelFolderNow();
    OutputSavePathNow();
    CTextOutputDlg dlg(AfxGetMainWnd());
    dlg.DoModal();
}

void CGelmarDoc::OnTemperatureRange()
{
    if (!EditTemperatureRange(nullptr, TheEngine()))
        return;
    if (TheWindows().graphView) {
        TheWindows().graphView->BuildDisplayList();
        TheWindows().graphView->Invalidate(FALSE);
    }
}

void CGelmarDoc::OnUpdateTemperatureRange(CCmdUI* ui)
{
    ui->Enable(kTemperatureRangeBuilt && TheWindows().graphView && TheWindows().graphView->m_viewKind == ViewKind::Temperatures);
}

} // namespace gelmar
