// Parven's text output window: its four listings and their kinds, and the
// decimals it keeps.
#include "parven/graphics/TextOutputDlg.h"

#include "common/core/ReportSink.h"
#include "parven/app/AppEngineHost.h"
#include "parven/graphics/core/InputDataListing.h"
#include "parven/graphics/core/ResultListings.h"
#include "parven/model/store/ColourQueries.h"
#include "parven/model/store/Errors.h"
#include "platform/ui/App.h"
#include "resources/parven/TextOutputIds.h"

#include <filesystem>

namespace parven {

namespace {

bool ResultsPresent()
{
    return TheEngine().run.resultsPresent;
}

common::TextOutputSetup Setup()
{
    Engine& e = TheEngine();
    common::TextOutputSetup setup;
    common::TextOutputIds& ids = setup.ids;
    ids.dialog = IDD_TEXT_OUTPUT;
    ids.accelerators = IDR_TEXT_OUTPUT_ACCEL;
    ids.toolBar = IDR_TEXT_OUTPUT;
    ids.richEdit = IDC_TEXT_OUTPUT_EDIT;
    ids.title = IDS_TEXT_OUTPUT_TITLE;
    ids.wordFilter = IDS_WORD_FILTER;
    ids.openFailed = IDS_OPEN_FAILED;
    ids.saveAs = ID_TEXT_SAVE_AS;
    ids.print = ID_TEXT_PRINT;
    ids.exit = ID_TEXT_EXIT;
    ids.copy = ID_TEXT_COPY;
    ids.decimals = ID_TEXT_DECIMALS;
    ids.decimalsDialog = IDD_TEXT_DECIMALS;
    ids.decimalsFields = {IDC_DECIMALS_TEMPERATURE, IDC_DECIMALS_FLOW, IDC_DECIMALS_VIEW_FACTOR};
    setup.dataFileStem = std::filesystem::path(e.model.dataFilePath).stem().string();
    setup.dataFileExtension = ".pvn";
    setup.toolBarVisible = common::MainToolBarVisible();
    setup.outputSavePath = &e.output.lastOutputPath;
    return setup;
}

void WriteKind(int kind, common::ReportSink& out)
{
    Engine& e = TheEngine();
    switch (kind) {
    case kListingResults:
        WriteResultsListing(out, e.model, e.mesh, e.run, e.output);
        break;
    case kListingInterfaceTemperatures:
        WriteInterfaceTemperatureListing(out, e.model, e.mesh, e.run, e.output);
        break;
    case kListingViewFactors:
        WriteViewFactorListing(out, e.model, e.run, e.output);
        break;
    default:
        WriteInputDataListing(out, e.model);
        break;
    }
}

} // namespace

int OpeningListingKind(int remembered, bool results)
{
    if (remembered == kListingResults || remembered == kListingInterfaceTemperatures)
        return results ? remembered : kListingInputData;
    return kListingInputData;
}

CTextOutputDlg::CTextOutputDlg(CWnd* pParent) : common::CTextOutputShell(Setup(), pParent)
{
    std::int32_t& kind = TheEngine().output.textListingKind;
    kind = OpeningListingKind(kind, ResultsPresent());
}

BOOL CTextOutputDlg::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        ::OnCommand(ID_TEXT_INPUT_DATA, &CTextOutputDlg::OnInputData),
        OnUpdate(ID_TEXT_INPUT_DATA, &CTextOutputDlg::OnUpdateInputData),
        ::OnCommand(ID_TEXT_RESULTS, &CTextOutputDlg::OnResults),
        OnUpdate(ID_TEXT_RESULTS, &CTextOutputDlg::OnUpdateResults),
        ::OnCommand(ID_TEXT_INTERFACE_TEMPERATURES, &CTextOutputDlg::OnInterfaceTemperatures),
        OnUpdate(ID_TEXT_INTERFACE_TEMPERATURES, &CTextOutputDlg::OnUpdateInterfaceTemperatures),
        ::OnCommand(ID_TEXT_VIEW_FACTORS, &CTextOutputDlg::OnViewFactors),
        OnUpdate(ID_TEXT_VIEW_FACTORS, &CTextOutputDlg::OnUpdateViewFactors),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || common::CTextOutputShell::OnCmdMsg(nID, nCode, pCmdUI);
}

common::CRtfDocument CTextOutputDlg::WriteListing(const ListingHandOver& handOver)
{
    common::ListingWriter writer(handOver);
    common::PageSink out(writer);
    try {
        WriteKind(TheEngine().output.textListingKind, out);
    } catch (const EngineError& error) {
        // The listing keeps what was written before the failure.
        TheEngine().host.Tell(error.Message());
    }
    if (handOver)
        writer.Finish();
    return std::move(writer.Document());
}

void CTextOutputDlg::SetListingKind(int kind)
{
    ShowListingKind(TheEngine().output.textListingKind, kind);
}

void CTextOutputDlg::OnInputData()
{
    SetListingKind(kListingInputData);
}
void CTextOutputDlg::OnResults()
{
    SetListingKind(kListingResults);
}
void CTextOutputDlg::OnInterfaceTemperatures()
{
    SetListingKind(kListingInterfaceTemperatures);
}
void CTextOutputDlg::OnViewFactors()
{
    SetListingKind(kListingViewFactors);
}

void CTextOutputDlg::UpdateKind(CCmdUI* pCmdUI, int kind, bool available)
{
    UpdateListingKind(pCmdUI, TheEngine().output.textListingKind, kind, available);
}

void CTextOutputDlg::OnUpdateInputData(CCmdUI* pCmdUI)
{
    UpdateKind(pCmdUI, kListingInputData, true);
}
void CTextOutputDlg::OnUpdateResults(CCmdUI* pCmdUI)
{
    UpdateKind(pCmdUI, kListingResults, ResultsPresent());
}
void CTextOutputDlg::OnUpdateInterfaceTemperatures(CCmdUI* pCmdUI)
{
    UpdateKind(pCmdUI, kListingInterfaceTemperatures, ResultsPresent());
}
void CTextOutputDlg::OnUpdateViewFactors(CCmdUI* pCmdUI)
{
    UpdateKind(pCmdUI, kListingViewFactors, HasRadiatingColours(TheEngine().model));
}

common::TextDecimals CTextOutputDlg::Decimals() const
{
    const CurrentOutputSettings& o = TheEngine().output;
    return {o.dect, o.decq, o.decv};
}

void CTextOutputDlg::SetDecimals(const common::TextDecimals& decimals, bool asDefault)
{
    Engine& e = TheEngine();
    e.output.dect = decimals.temperature;
    e.output.decq = decimals.flow;
    e.output.decv = decimals.viewFactor;
    if (!asDefault)
        return;
    // The defaults keep the temperatures' and flows' decimals.
    e.parameters.dect = decimals.temperature;
    e.parameters.decq = decimals.flow;
    e.parametersChanged = true;
}

bool CTextOutputDlg::ListingUsesDecimals() const
{
    return TheEngine().output.textListingKind != kListingInputData;
}

} // namespace parven
