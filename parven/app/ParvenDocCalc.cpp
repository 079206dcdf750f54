// The document's fill steps, Calc View Factors and Calc System: each step of
// the engine runs in its progress window (Calc Fill for Fill Blocks, Fill
// Grid and Fit Grid, the view-factor window for the zones' view factors, the
// calculation window for the cycles), the document reports a failure after
// the window has closed (and names the blocks a Fill Grid could not place,
// and a calculation that did not meet its criteria), the values the surface
// rules gave the colours stay in the model (marked modified), and the 3D view
// follows the fill stage and shows the temperatures of a calculation. Esc ends a step without a message, and
// a calculation whose view factors were stopped does not start.
#include "parven/app/AppEngineHost.h"
#include "parven/app/AreaViews.h"
#include "parven/app/CalcProgress.h"
#include "parven/app/OpenWindows.h"
#include "parven/app/ParvenDoc.h"
#include "parven/graphics/GraphView.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/FillGrid.h"
#include "parven/model/mesh/FitGrid.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/store/ColourQueries.h"
#include "parven/model/values/UValues.h"
#include "parven/model/values/VertexValues.h"
#include "platform/ui/App.h"
#include "resources/parven/ParvenIds.h"

namespace parven {

namespace {

// The fill stage each step reaches, and the show command of each stage.
int StageOf(FillStep step)
{
    return step == FillStep::FillBlocks ? 1 : step == FillStep::FillGrid ? 2 : 3;
}

constexpr UINT kStageCommands[] = {ID_FILL_OFF, ID_SHOW_BLOCKS, ID_SHOW_GRID, ID_SHOW_FIT};

} // namespace

// A fit that failed on a cell has said so already, with the cell.
void CParvenDoc::ReportFailure(const WorkOutcome& outcome)
{
    if (outcome.error && outcome.error->Code() != ErrorCode::FitGrid)
        TheAppHost().Tell(outcome.error->Message());
}

WorkOutcome CParvenDoc::RunCalcFill(FillStep step)
{
    Engine& e = TheEngine();
    CWaitCursor wait;
    if (CGraphView* view = GraphView(); view && step != FillStep::FitGrid &&
                                        view->colourMode == ColourMode::Temperatures)
        view->colourMode = ColourMode::Materials;
    if (step != FillStep::FitGrid)
        FreeNodeTables(e.mesh.nodes);
    if (step == FillStep::FillBlocks)
        FreeFillGridTables(e.mesh.fill);
    WorkOutcome outcome;
    CCalcFillDlg dlg(e.mesh, [&] {
        switch (step) {
        case FillStep::FillBlocks:
            outcome = FillBlocks(e.model, e.mesh, e.host);
            break;
        case FillStep::FillGrid:
            outcome = FillGridFromBlocks(e.model, e.mesh, e.host);
            break;
        case FillStep::FitGrid:
            outcome = FitGrid(e.model, e.mesh, e.host);
            break;
        }
    });
    dlg.DoModal();
    e.host.SetStatusText("");
    ReportFailure(outcome);
    if (outcome.Normal())
        AfterCalcFill(m_flags, CurrentFillState());
    // Blocks the grid gives no cell are named before anything is calculated
    // without them.
    if (outcome.Normal() && step == FillStep::FillGrid && !e.mesh.unplacedBlocks.empty())
        e.host.Tell(UnplacedBlocksText(e.mesh.unplacedBlocks));
    // The fitted grid shows an earlier calculation of it again, from the
    // model's folder, when the result files there record the model as it is
    // now (whichever run, window or driver, wrote them).
    if (outcome.Normal() && step == FillStep::FitGrid) {
        EnterModelFolder();
        ReadEarlierResults(e.model, e.mesh, e.run);
    }
    if (CGraphView* view = GraphView())
        view->UpdateModel();
    return outcome;
}

void CParvenDoc::OnFillBlocks()
{
    // The U values follow the surfaces just filled, and their table shows them.
    if (!RunCalcFill(FillStep::FillBlocks).Normal())
        return;
    ComputeUValues(TheEngine().model, TheEngine().mesh);
    if (CUView* u = FindOpenView<CUView>()) {
        u->FillTable();
        u->Invalidate(FALSE);
    }
}

void CParvenDoc::OnFillGrid()
{
    RunCalcFill(FillStep::FillGrid);
}

void CParvenDoc::OnFitGrid()
{
    RunCalcFill(FillStep::FitGrid);
}

void CParvenDoc::OnUpdateFillBlocks(CCmdUI* ui)
{
    ui->Enable(CanFillBlocks(CurrentFillState()));
}

void CParvenDoc::OnUpdateFillGrid(CCmdUI* ui)
{
    ui->Enable(CanFillGrid(m_flags, CurrentFillState()));
}

void CParvenDoc::OnUpdateFitGrid(CCmdUI* ui)
{
    ui->Enable(CanFitGrid(m_flags, CurrentFillState()));
}

// Only a model with a data file is filled before its calculation; each step
// ends the sequence when it did not end normally or did not reach its stage.
WorkOutcome CParvenDoc::EnsureFitGrid(bool& ready)
{
    Engine& e = TheEngine();
    ready = false;
    if (e.model.dataFilePath.empty())
        return {};
    for (FillStep step : PlanFillSteps(m_flags, CurrentFillState())) {
        const WorkOutcome outcome = RunCalcFill(step);
        if (!outcome.Normal() || e.mesh.fillStage < StageOf(step))
            return outcome;
    }
    const FillState s = CurrentFillState();
    ready = s.hasTriangles && s.gridFilled && s.gridFitted;
    return {};
}

WorkOutcome CParvenDoc::RunViewFactorWindow(ZoneSet& zones)
{
    Engine& e = TheEngine();
    WorkOutcome outcome;
    CViewFactorProgressDlg dlg([&] { outcome = RunViewFactors(e.model, e.mesh, zones, e.run, e.host); });
    dlg.DoModal();
    return outcome;
}

// Offered for the models with radiating colours; the zones of BC_FRE_S
// colours alone get their faces within Calc System.
void CParvenDoc::OnUpdateCalcViewFactors(CCmdUI* ui)
{
    ui->Enable(HasRadiatingColours(TheEngine().model));
}

common::CalcResult CParvenDoc::CalcViewFactors()
{
    EnterModelFolder();
    bool ready = false;
    WorkOutcome outcome = EnsureFitGrid(ready);
    if (!ready)
        return EndUnreadyCalculation(outcome);
    ZoneSet zones;
    outcome = RunViewFactorWindow(zones);
    ReportFailure(outcome);
    RestartHistoryAfter(outcome);
    return common::ResultOf(outcome);
}

// A fill that was refused or failed ends the command with the history as it
// was; one stopped (or a grid it could not make ready) ends it with the
// history started again from a base record.
common::CalcResult CParvenDoc::EndUnreadyCalculation(const WorkOutcome& outcome)
{
    if (!TheEngine().model.dataFilePath.empty())
        RestartHistoryAfter(outcome);
    return outcome.Normal() ? common::CalcResult::NotStarted : common::ResultOf(outcome);
}

// Undo never steps back across a calculation: the history starts again from
// a base record, unless the model was refused before anything was
// calculated (a fill, the view factors or the calculation's checks failed on
// it), whose edits Undo can still take back.
void CParvenDoc::RestartHistoryAfter(const WorkOutcome& outcome)
{
    if (TheEngine().history.RestartAfterCalculation(outcome.RefusedBeforeCalculation()))
        SaveBaseRecord();
}

// The calculation runs on the fitted grid, whatever stage the view showed,
// over the view factors of its window; view factors that did not end
// normally (Esc among them) start no calculation. Its result files go beside
// the model: an untitled model is saved first (Save As), and Cancel runs
// nothing.
common::CalcResult CParvenDoc::CalcSystem()
{
    Engine& e = TheEngine();
    if (e.model.dataFilePath.empty() && !SaveAs())
        return common::CalcResult::NotStarted;
    EnterModelFolder();
    bool ready = false;
    WorkOutcome outcome = EnsureFitGrid(ready);
    if (!ready)
        return EndUnreadyCalculation(outcome);
    e.mesh.fillStage = 3;
    ZoneSet zones;
    if (HasViewFactorColours(e.model))
        outcome = RunViewFactorWindow(zones);
    if (outcome.Normal()) {
        CCalcProgressDlg dlg(e.model, [&] { outcome = RunCalculation(e.model, e.mesh, zones, e.run, e.host); });
        dlg.DoModal();
    }
    ReportFailure(outcome);
    // The rules' values stay however the run ended.
    KeepRulesOfCalculation();
    if (outcome.Normal() && e.run.convergence != Convergence::Met)
        e.host.Tell(NotConvergedText(e.model, e.run));
    RestartHistoryAfter(outcome);
    if (e.run.resultsPresent)
        ShowTemperatures();
    return common::ResultOf(outcome);
}

void CParvenDoc::SaveBaseRecord()
{
    Engine& e = TheEngine();
    SaveUndoRecord(e.history, e.model, kUndoBaseline, 0, 0, e.host);
    e.history.SettleBase(m_flags.modified);
}

// The values the surface rules gave the colours stay in the model, which is
// then no longer what its file holds: the document is modified, the file
// untouched until the user saves. The results stay.
void CParvenDoc::KeepRulesOfCalculation()
{
    Engine& e = TheEngine();
    if (!e.run.rulesChangedColours)
        return;
    e.run.rulesChangedColours = false;
    if (!m_flags.modified) {
        m_flags.modified = true;
        UpdateMainTitle();
    }
}

// At fill stage 1 the view shows the block surfaces: their vertices take the
// values of the results first.
void CParvenDoc::ShowTemperatures()
{
    if (CGraphView* view = GraphView()) {
        CWaitCursor wait;
        Engine& e = TheEngine();
        if (e.mesh.fillStage == 1)
            ComputeStlVertexValues(e.model, e.mesh, e.run);
        view->colourMode = ColourMode::Temperatures;
        view->UpdateModel();
    }
}

void CParvenDoc::SetFillStage(int stage)
{
    TheEngine().mesh.fillStage = stage;
    if (CGraphView* view = GraphView())
        view->UpdateModel();
}

void CParvenDoc::OnFillStage(UINT nID)
{
    for (int stage = 0; stage < 4; ++stage)
        if (kStageCommands[stage] == nID)
            SetFillStage(stage);
}

// Fill Off always; a stage only once the fill has reached it.
void CParvenDoc::OnUpdateFillStage(CCmdUI* ui)
{
    const int current = TheEngine().mesh.fillStage;
    const FillState s = CurrentFillState();
    const bool reached[] = {true, s.hasTriangles && !s.fillDisabled, s.gridFilled, s.gridFitted};
    for (int stage = 0; stage < 4; ++stage)
        if (kStageCommands[stage] == ui->m_nID) {
            ui->Enable(GraphView() && (stage == 0 || (stage != current && reached[stage])));
            ui->SetCheck(stage == current);
        }
}

void CParvenDoc::OnColourMode(UINT nID)
{
    const auto mode = static_cast<ColourMode>(nID - ID_SHOW_MATERIALS);
    if (mode == ColourMode::Temperatures) {
        ShowTemperatures();
    } else if (CGraphView* view = GraphView()) {
        view->colourMode = mode;
        view->UpdateModel();
    }
}

void CParvenDoc::OnUpdateColourMode(CCmdUI* ui)
{
    const CGraphView* view = GraphView();
    const auto mode = static_cast<ColourMode>(ui->m_nID - ID_SHOW_MATERIALS);
    bool enable = view && TheEngine().mesh.fillStage != 0 && view->colourMode != mode;
    if (mode == ColourMode::Temperatures)
        enable = enable && ResultsOfMesh(TheEngine().run, TheEngine().mesh);
    ui->Enable(enable);
    ui->SetCheck(view && mode == ColourMode::Temperatures && view->colourMode == mode);
}

} // namespace parven
