// Dralo's text output window: its two pages and the decimals it keeps.
#include "dralo/graphics/TextOutputDlg.h"

#include "common/core/ReportSink.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/model/reports/TextReports.h"
#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "resources/dralo/DraloOutputIds.h"

#include <filesystem>

namespace dralo {

namespace {

common::TextOutputSetup WindowSetup()
{
    Engine& e = TheEngine();
    common::TextOutputSetup setup;
    common::TextOutputIds& ids = setup.ids;
    ids.dialog = IDD_TEXT_OUTPUT;
    ids.accelerators = IDR_TEXT_OUTPUT;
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
    ids.viewFactorDecimals = false;
    setup.dataFileStem = std::filesystem::path(e.model.dataFilePath).stem().string();
    setup.dataFileExtension = ".drl";
    setup.toolBarVisible = common::MainToolBarVisible();
    setup.outputSavePath = &e.output.lastListingPath;
    return setup;
}

} // namespace

CTextOutputDlg::CTextOutputDlg(CWnd* pParent) : common::CTextOutputShell(WindowSetup(), pParent)
{
    Engine& e = TheEngine();
    if (SolutionFileExists(e.model, e.run.workFolder)) {
        try {
            ReadResults(e.model, e.run.workFolder, m_results);
            m_hasResults = true;
        } catch (const EngineError& error) {
            FreeFillBuffers(m_results);
            e.host.Tell(error.Message());
        }
    }
    if (!m_hasResults)
        e.output.textPage = kPageInputData;
}

BOOL CTextOutputDlg::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        ::OnCommand(ID_TEXT_INPUT_DATA, &CTextOutputDlg::OnInputData),
        OnUpdate(ID_TEXT_INPUT_DATA, &CTextOutputDlg::OnUpdateInputData),
        ::OnCommand(ID_TEXT_RESULTS, &CTextOutputDlg::OnResults),
        OnUpdate(ID_TEXT_RESULTS, &CTextOutputDlg::OnUpdateResults),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || common::CTextOutputShell::OnCmdMsg(nID, nCode, pCmdUI);
}

common::CRtfDocument CTextOutputDlg::WriteListing(const ListingHandOver& handOver)
{
    Engine& e = TheEngine();
    common::ListingWriter writer(handOver);
    common::PageSink out(writer);
    ReportContext c{e.model, m_results, platform::Strings(), e.session.dect, e.session.decq};
    if (e.output.textPage == kPageResults && m_hasResults)
        WriteResultsText(c, out);
    else
        WriteInputDataText(c, out);
    if (handOver)
        writer.Finish();
    return std::move(writer.Document());
}

void CTextOutputDlg::SetPage(int page)
{
    TheEngine().output.textPage = page;
    CWaitCursor wait;
    ShowListing(false);
}

void CTextOutputDlg::OnInputData()
{
    SetPage(kPageInputData);
}

void CTextOutputDlg::OnResults()
{
    if (m_hasResults)
        SetPage(kPageResults);
}

void CTextOutputDlg::OnUpdateInputData(CCmdUI* pCmdUI)
{
    const bool shown = TheEngine().output.textPage == kPageInputData;
    pCmdUI->Enable(!shown);
    pCmdUI->SetCheck(shown);
}

void CTextOutputDlg::OnUpdateResults(CCmdUI* pCmdUI)
{
    const bool shown = TheEngine().output.textPage == kPageResults;
    pCmdUI->Enable(!shown && m_hasResults);
    pCmdUI->SetCheck(shown);
}

common::TextDecimals CTextOutputDlg::Decimals() const
{
    const Engine& e = TheEngine();
    return {e.session.dect, e.session.decq, 0};
}

void CTextOutputDlg::SetDecimals(const common::TextDecimals& decimals, bool asDefault)
{
    Engine& e = TheEngine();
    e.session.dect = decimals.temperature;
    e.session.decq = decimals.flow;
    if (!asDefault)
        return;
    e.parameters.dect = decimals.temperature;
    e.parameters.decq = decimals.flow;
    e.parametersChanged = true;
}

bool CTextOutputDlg::ListingUsesDecimals() const
{
    return TheEngine().output.textPage == kPageResults;
}

} // namespace dralo
