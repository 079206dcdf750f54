// The program's engine host. The calculation runs on the user-interface
// thread, so the Esc check is also where the windows get their events (the
// shared Esc latch pumps them at most every 50 ms).
#include "gelmar/app/AppEngineHost.h"

#include "gelmar/app/CalcProgress.h"
#include "gelmar/app/GelmarApp.h"
#include "gelmar/app/GelmarDoc.h"
#include "gelmar/app/GelmarTableView.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/graphics/FuncGraphView.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "common/ui/ReportFileQuestion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "resources/gelmar/GelmarIds.h"

#include <iterator>

namespace gelmar {

// During Batch Calculation no message stops the run: a question takes its
// first answer (Yes or OK) and a notice is passed over.
MessageAnswer AppEngineHost::MessageBox(std::string_view text, MessageStyle style)
{
    if (g_app.batch)
        return style == MessageStyle::YesNo || style == MessageStyle::YesNoCancel ? MessageAnswer::Yes
                                                                                  : MessageAnswer::Ok;
    return common::ShowHostMessage(text, style);
}

bool AppEngineHost::CalculateBeyondFreeSpace(std::string_view text)
{
    // A batch runs unattended: it takes the question's default, and its
    // closing message says why the file was not calculated.
    if (g_app.batch) {
        batchRefusal = std::string(text);
        return false;
    }
    return AfxMessageBox(std::string(text) + "\n\nCalculate all the same ?",
                         MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES;
}

bool AppEngineHost::ReplaceOtherReportFile(const std::string& path)
{
    return !g_app.batch && common::AskReplaceOtherReportFile(path);
}

bool AppEngineHost::EscPressed()
{
    return PollEsc();
}

// The bar is painted with the events the Esc check pumps, not at each step:
// a step comes with every Esc check of a solve.
void AppEngineHost::StepProgress()
{
    if (TheWindows().activeProgress)
        TheWindows().activeProgress->StepIt();
}

void AppEngineHost::SetProgressText(int item, std::string_view text)
{
    const UINT id = static_cast<UINT>(item);
    if (TheWindows().viewFactorProgress)
        TheWindows().viewFactorProgress->SetReadOut(id, text);
    if (TheWindows().calcProgress)
        TheWindows().calcProgress->SetReadOut(id, text);
    if (TheWindows().solarProgress)
        TheWindows().solarProgress->SetReadOut(id, text);
}

void AppEngineHost::ShowNodeCount(long long nodes)
{
    if (TheWindows().calcProgress)
        TheWindows().calcProgress->ShowNodeCount(nodes);
    if (TheWindows().solarProgress)
        TheWindows().solarProgress->ShowNodeCount(nodes);
}

void AppEngineHost::ShowViewFactorCount(long long pairs)
{
    if (TheWindows().calcProgress)
        TheWindows().calcProgress->ShowViewFactorCount(pairs);
    if (TheWindows().solarProgress)
        TheWindows().solarProgress->ShowViewFactorCount(pairs);
}

void AppEngineHost::ShowTimeStep(long long time, long long startup, long long end)
{
    if (TheWindows().calcProgress)
        TheWindows().calcProgress->ShowTimeStep(time, startup, end);
    if (TheWindows().solarProgress)
        TheWindows().solarProgress->ShowTimeStep(time, end);
}

void AppEngineHost::ShowCycle(int cycle)
{
    if (TheWindows().calcProgress)
        TheWindows().calcProgress->ShowCycle(cycle);
}

void AppEngineHost::ShowSolverProgress(const SolverReadouts& r)
{
    if (TheWindows().calcProgress)
        TheWindows().calcProgress->ShowIteration(r.steps, r.largestChange, r.objectDivergence, r.nodeDivergence);
}

namespace {

CGelmarDoc* ActiveDoc()
{
    auto* app = dynamic_cast<CGelmarApp*>(AfxGetApp());
    return app ? app->ActiveGelmarDoc() : nullptr;
}

} // namespace

// Every run begins in its progress window: what the status pane said of an
// earlier run ("Calculation interrupted") no longer holds. The Esc that
// ended a run belongs to it: the work after it (the output windows reading
// the steps it finished) is not stopped by it.
WorkOutcome AppEngineHost::RunProgressWindow(ProgressWindow window, ModelStore& model, RunState& run,
                                             const ProgressWork& work)
{
    if (CGelmarDoc* doc = ActiveDoc())
        doc->SetStatusText("");
    const WorkOutcome outcome = RunProgressDialog(window, model, run, work);
    escLatched = false;
    return outcome;
}

// The temperatures of the step in the 3D view (view kind 3), drawn when the
// view is next painted; during a run the shown view's frames are paced.
void AppEngineHost::ShowStepTemperatures()
{
    if (TheWindows().graphView)
        TheWindows().graphView->ShowStepTemperatures(running);
}

void AppEngineHost::UpdateModelView()
{
    if (TheWindows().graphView)
        TheWindows().graphView->UpdateModel();
}

// The open function graph chooses its range anew and repaints.
void AppEngineHost::UpdateFunctionGraph()
{
    if (TheWindows().funcGraphView) {
        TheWindows().funcGraphView->ComputeGraphRange();
        TheWindows().funcGraphView->Invalidate(TRUE);
    }
}

void AppEngineHost::RefillTables()
{
    RefillOpenTables();
}

void AppEngineHost::SetModified(bool modified)
{
    if (CGelmarDoc* doc = ActiveDoc())
        doc->SetModified(modified ? TRUE : FALSE);
}

void AppEngineHost::UnrecordedSettingChanged()
{
    if (CGelmarDoc* doc = ActiveDoc())
        doc->MarkUnrecordedChange();
}

void AppEngineHost::UpdateAllViews()
{
    if (CGelmarDoc* doc = ActiveDoc())
        doc->UpdateAllViews(nullptr);
}

// The window of an undo record's kind: its table, opened (or activated) by
// the document's command and put at the record's cell, or its dialog,
// opened again.
void AppEngineHost::GoToUndoItem(int kind, int a1, int a2)
{
    static const UINT kWindow[] = {ID_GRID,           ID_MIN_GRID,         ID_BLOCKS,          ID_COLOURS,
                                   ID_NODE_BCS,       ID_BORDER_BCS,       ID_MATERIAL_BCS,    ID_FUNCTIONS,
                                   ID_SOLAR_DATA,     ID_CLIP_OBJECT,      ID_CALC_PARAMETERS, ID_TITLE,
                                   ID_OUTPUT_NODES,   ID_OUTPUT_BLOCKS,    ID_REPORT_DEFINITION,
                                   ID_SUN_OBSTACLES,  ID_VENTILATION_FLOWS, ID_CONTROLS};
    CGelmarDoc* doc = ActiveDoc();
    if (!doc || kind < 0 || kind >= static_cast<int>(std::size(kWindow)))
        return;
    doc->OnCmdMsg(kWindow[kind], CN_COMMAND, nullptr);
    if (kind == kUndoSolarData || kind == kUndoCalcParameters || kind == kUndoTitle)
        return;
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    if (auto* table = child ? dynamic_cast<CGelmarTableView*>(child->GetActiveView()) : nullptr)
        table->GoToCell(a1, a2);
}

// The open-file dialog of a function's file.
bool AppEngineHost::ChooseFileToOpen(std::string_view filter, std::string_view extension, std::string& path)
{
    const std::string filterText(filter), ext(extension);
    CFileDialog dlg(TRUE, ext.c_str(), path.c_str(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER,
                    filterText.c_str(), AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return false;
    path = dlg.GetPathName();
    return true;
}

} // namespace gelmar
