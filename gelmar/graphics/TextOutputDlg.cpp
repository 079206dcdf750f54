// Gelmar's text output window: its listings and their kinds, the decimals
// it keeps, and the walk through the saved time steps.
#include "gelmar/graphics/TextOutputDlg.h"

#include "common/kernels/ResultFiles.h"

#include "gelmar/graphics/AppState.h"
#include "gelmar/graphics/DlgGoTo.h"
#include "gelmar/graphics/WindowRegistry.h"
#include "gelmar/graphics/core/GraphicOutputRules.h"
#include "gelmar/graphics/core/InputDataListing.h"
#include "gelmar/graphics/core/LoadedResults.h"
#include "gelmar/graphics/core/ResultListings.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/calc/StepFiles.h"
#include "gelmar/model/files/ModelFingerprint.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/output/OutputReport.h"
#include "gelmar/model/radiation/ViewFactorFile.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "platform/ui/App.h"
#include "resources/gelmar/GelmarIds.h"

#include <algorithm>
#include <filesystem>

namespace gelmar {

namespace {

bool HasPowerNodeBcs()
{
    const ModelStore& m = TheEngine().model;
    for (std::int32_t n = 0; n < m.nodeBcs.count; ++n)
        if (m.nodeBcs[static_cast<std::size_t>(n)].type == 1)
            return true;
    return false;
}

bool ResultsValid()
{
    return TheEngine().run.solutionValid;
}

// The report file the calculation writes beside the data file.
std::string ReportFilePath()
{
    return ReplaceLastThree(TheEngine().model.dataFilePath, "txt");
}

bool ViewFactorFileExists()
{
    return common::FileExists(SelectViewFactorFile(TheEngine().model, TheEngine().run.workFolder));
}

ListingDecimals CurrentDecimals()
{
    Engine& e = TheEngine();
    return {e.output.dect, e.output.decq, e.output.decv};
}

// The results of the current time: its solution and, when that loads, its
// heat flows.
bool LoadTimeStep()
{
    Engine& e = TheEngine();
    return LoadStepResults(e.model, e.run);
}

// Writes the view-factor listing from the summary of the view-factor file;
// a file that cannot be read lists its name only, and one that a
// calculation of the model as it stands would not take (none, or one of
// other faces) lists no factors.
void WriteViewFactors(ListingWriter& out)
{
    Engine& e = TheEngine();
    const std::string name = std::filesystem::path(SelectViewFactorFile(e.model, e.run.workFolder)).filename().string();
    ViewFactorSummary read;
    try {
        read = ReadViewFactorSummary(e.model, e.run);
    } catch (const EngineError&) {
        WriteViewFactorsListing(out, name, nullptr, CurrentDecimals());
        return;
    }
    if (kernels::CalculationTakesViewFactorFile(read.fit))
        WriteViewFactorsListing(out, name, &read, CurrentDecimals());
    else
        WriteNoViewFactorsListing(out);
}

common::TextOutputSetup Setup()
{
    Engine& e = TheEngine();
    common::TextOutputSetup setup = common::MakeTextOutputSetup(TextOutputWindowIds(), e.model.dataFilePath,
                                                                ".glm", &e.view.outputSavePath);
    setup.toolBarVisible = g_app.toolbarVisible;
    setup.textLimit = e.parameters.ltxt;
    // The view-factor default stays.
    setup.decimals = {{&e.output.dect, &e.output.decq, &e.output.decv},
                      {&e.parameters.dect, &e.parameters.decq, nullptr},
                      [&e] { e.parametersChanged = true; }};
    return setup;
}

bool ReportFileExists()
{
    return FileExists(ReportFilePath());
}

} // namespace

CTextOutputDlg::CTextOutputDlg(CWnd* pParent) : common::CTextOutputShell(Setup(), pParent)
{
    Engine& e = TheEngine();
    if (e.model.saveResults) {
        std::string damaged;
        try {
            EnsureCellArray(e.model, e.run);
            BuildNodeNumbering(e.model, e.run, TheEngine().host);
            LoadStepResults(e.model, e.run, &damaged);
        } catch (const common::EngineException&) {
            // No results to show: the listings fall back to the input data.
        }
        // The model's own results that cannot be shown are named as the
        // window opens, not at each step.
        if (!damaged.empty())
            e.host.MessageBox(kernels::DamagedResultFileMessage(damaged), MessageStyle::Ok);
    }
    int& kind = g_app.textListingKind;
    if (kind == kListingReportOutput && !HasReportItems(e.model))
        kind = kListingResults;
    if (kind >= kListingResults && kind <= kListingNodeBcs && !ResultsValid())
        kind = kListingInputData;
    if (kind == kListingNodeBcs && !HasPowerNodeBcs())
        kind = kListingResults;
    if (kind < kListingInputData || kind > kListingViewFactors)
        kind = kListingInputData;
    SetListingCommands(
        kind, {
                  {ID_TEXT_INPUT_DATA, kListingInputData, nullptr, false},
                  {ID_TEXT_RESULTS, kListingResults, ResultsValid},
                  {ID_TEXT_CORNER_NODES, kListingCornerNodes, ResultsValid},
                  {ID_TEXT_NODE_BCS, kListingNodeBcs, [] { return ResultsValid() && HasPowerNodeBcs(); }},
                  {ID_TEXT_REPORT_OUTPUT, kListingReportOutput, ReportFileExists, false},
                  {ID_TEXT_VIEW_FACTORS, kListingViewFactors,
                   [] { return HasRadiatingColours(TheEngine().model) && ViewFactorFileExists(); }},
              });
}

BOOL CTextOutputDlg::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        ::OnCommand(ID_TEXT_FIRST_STEP, &CTextOutputDlg::OnFirstTimeStep),
        ::OnCommand(ID_TEXT_NEXT_STEP, &CTextOutputDlg::OnNextTimeStep),
        ::OnCommand(ID_TEXT_PREVIOUS_STEP, &CTextOutputDlg::OnPreviousTimeStep),
        ::OnCommand(ID_TEXT_GO_TO, &CTextOutputDlg::OnGoToTimeStep),
        OnUpdateRange(ID_TEXT_FIRST_STEP, ID_TEXT_GO_TO, &CTextOutputDlg::OnUpdateTimeStepCommands),
        OnUpdate(ID_TEXT_REPORT_OUTPUT, &CTextOutputDlg::OnUpdateReportOutput),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || common::CTextOutputShell::OnCmdMsg(nID, nCode, pCmdUI);
}

common::CRtfDocument CTextOutputDlg::WriteListing(const ListingHandOver& handOver)
{
    Engine& e = TheEngine();
    ListingWriter out(handOver);
    const LoadedResults results(e.model, e.run);
    switch (g_app.textListingKind) {
    case kListingInputData:
        ResolveFunctionReferences(e.model, e.run.functions);
        WriteInputDataListing(out, e.model);
        break;
    case kListingResults:
        WriteResultsListing(out, e.model, results, CurrentDecimals());
        break;
    case kListingCornerNodes:
        WriteCornerNodesListing(out, e.model, results, CurrentDecimals());
        break;
    case kListingNodeBcs:
        WriteNodeBcsListing(out, e.model, results, CurrentDecimals());
        break;
    case kListingReportOutput:
        // Only the report of the model as it stands is listed.
        if (!WriteReportOutputListing(out, ReportFilePath(), [&e](std::string_view bytes) {
                return ReportOutputStanding(e.model, e.host, ReportFilePath(), bytes,
                                            ModelFingerprintNow(e.model, e.run));
            }))
            ReportOpenFailed(ReportFilePath());
        break;
    case kListingViewFactors:
        WriteViewFactors(out);
        break;
    default:
        break;
    }
    if (handOver)
        out.Finish();
    return std::move(out.Document());
}

void CTextOutputDlg::ReloadTimeStep(long long previous)
{
    if (!LoadTimeStep()) {
        TheEngine().run.calcTime = static_cast<std::int32_t>(previous);
        LoadTimeStep();
        return;
    }
    int& kind = g_app.textListingKind;
    if (kind == kListingInputData || kind == kListingReportOutput)
        kind = kListingResults;
    if (kind != kListingViewFactors)
        ShowListing(false);
}

void CTextOutputDlg::OnFirstTimeStep()
{
    Engine& e = TheEngine();
    const long long previous = e.run.calcTime;
    e.run.calcTime = 0;
    ReloadTimeStep(previous);
}

void CTextOutputDlg::OnNextTimeStep()
{
    Engine& e = TheEngine();
    const ModelStore& m = e.model;
    if (m.timeStep == 0 || m.calcDuration == 0)
        return;
    const long long previous = e.run.calcTime;
    const long long next = previous + static_cast<long long>(m.saveFrequency) * m.timeStep;
    // After the last saved time, at or before the end, comes time 0.
    e.run.calcTime =
        static_cast<std::int32_t>(previous < m.calcDuration && next <= m.calcDuration ? next : 0);
    ReloadTimeStep(previous);
}

void CTextOutputDlg::OnPreviousTimeStep()
{
    Engine& e = TheEngine();
    const ModelStore& m = e.model;
    const long long every = static_cast<long long>(m.saveFrequency) * m.timeStep;
    if (m.timeStep == 0 || m.calcDuration == 0 || every == 0)
        return;
    const long long previous = e.run.calcTime;
    e.run.calcTime =
        static_cast<std::int32_t>(previous < 1 ? m.calcDuration / every * every : previous - every);
    ReloadTimeStep(previous);
}

void CTextOutputDlg::OnGoToTimeStep()
{
    Engine& e = TheEngine();
    CDlgGoTo dlg(e.run.calcTime, this);
    if (dlg.DoModal() != IDOK)
        return;
    const long long previous = e.run.calcTime;
    // The results listed are those of a saved step, and the time listed is
    // that step's.
    const SavedTimes times{e.model.timeStep, e.model.saveFrequency, e.model.calcDuration};
    e.run.calcTime = static_cast<std::int32_t>(
        SavedTimeAtOrBefore(std::clamp<long long>(dlg.m_seconds, 0, INT32_MAX), times));
    ReloadTimeStep(previous);
}

void CTextOutputDlg::OnUpdateTimeStepCommands(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TheEngine().model.saveResults != 0);
}

void CTextOutputDlg::OnUpdateReportOutput(CCmdUI* pCmdUI)
{
    // Unlike the other listings, the report stays enabled while shown: it
    // reads the file again.
    pCmdUI->Enable(ReportFileExists());
    pCmdUI->SetCheck(g_app.textListingKind == kListingReportOutput);
}

} // namespace gelmar
