// Dralo's text output window: its two pages and the decimals it keeps.
#include "dralo/graphics/TextOutputDlg.h"

#include "common/core/ReportSink.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/model/reports/TextReports.h"
#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "resources/dralo/DraloOutputIds.h"

namespace dralo {

namespace {

// The shell gets the window ids, the data file path, the ".drl" extension and a pointer to the
// stored last listing path.
common::TextOutputSetup TextWindowSetup()
{
    Engine& e = TheEngine();
    common::TextOutputSetup setup = common::MakeTextOutputSetup(TextOutputWindowIds(), e.model.dataFilePath,
                                                                ".drl", &e.output.lastListingPath);
    // The defaults keep the temperatures' and flows' decimals; there are no
    // view factors.
    setup.decimals = {{&e.session.dect, &e.session.decq, nullptr},
                      {&e.parameters.dect, &e.parameters.decq, nullptr},
                      [&e] { e.parametersChanged = true; }};
    return setup;
}

} // namespace

// TextWindowSetup runs in the base-class initializer, before the members exist, so it reads only
// the engine.
CTextOutputDlg::CTextOutputDlg(CWnd* pParent) : common::CTextOutputShell(TextWindowSetup(), pParent)
{
    Engine& e = TheEngine();
    // If reading fails, the partly filled buffers are freed and the reader's message is told.
    // m_hasResults then stays false.
    if (FinishedResultsExist(e.model, e.run.workFolder)) {
        try {
            ReadResults(e.model, e.run.workFolder, m_results);
            m_hasResults = true;
        } catch (const EngineError& error) {
            FreeFillBuffers(m_results);
            e.host.Tell(error.Message());
        }
    }
    // The stored page is shared with WriteListing and kept across windows. It is moved to Input
    // Data here, so the window never opens on Results without results.
    if (!m_hasResults)
        e.output.textPage = kPageInputData;
    // Only the Results command is enabled by a test, and that test passes only when the results
    // were read.
    SetListingCommands(e.output.textPage,
                       {
                           {ID_TEXT_INPUT_DATA, kPageInputData, nullptr, false},
                           {ID_TEXT_RESULTS, kPageResults, [this] { return m_hasResults; }},
                       });
}

common::CRtfDocument CTextOutputDlg::WriteListing(const ListingHandOver& handOver)
{
    Engine& e = TheEngine();
    common::ListingWriter writer(handOver);
    common::PageSink out(writer);
    ReportContext c{e.model, m_results, platform::Strings(), e.session.dect, e.session.decq};
    // m_hasResults is checked again in case the stored page says Results while nothing was read.
    // Both pages use the session's decimals.
    if (e.output.textPage == kPageResults && m_hasResults)
        WriteResultsText(c, out);
    else
        WriteInputDataText(c, out);
    if (handOver)
        writer.Finish();
    return std::move(writer.Document());
}

} // namespace dralo
