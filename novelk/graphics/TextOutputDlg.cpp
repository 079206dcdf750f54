// Novelk's text output window: its pages and their kinds, the decimals it
// keeps, and the area initialisation of the Results page.
#include "novelk/graphics/TextOutputDlg.h"

#include "common/core/ReportSink.h"
#include "common/core/TempFiles.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/model/areas/InitAreas.h"
#include "novelk/model/calc/ViewFactors.h"
#include "novelk/model/reports/TextReports.h"
#include "novelk/model/store/ColourQueries.h"
#include "novelk/model/store/Errors.h"
#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

namespace {

bool HasPowerNodeBcs()
{
    const ModelStore& m = TheEngine().model;
    for (std::int32_t n = 0; n < m.nodeBcs.count; ++n)
        if (m.nodeBcs[std::size_t(n)].type == NODE_POWER)
            return true;
    return false;
}

bool ResultsExist()
{
    const RunState& run = TheEngine().run;
    // The loaded flag alone is not enough: an empty temperature array also counts as no results.
    return run.resultsLoaded && !run.temperature.empty();
}

bool ViewFactorFileExists()
{
    const Engine& e = TheEngine();
    // Radiating colours are checked first, so no view-factor file is looked up when there are
    // none.
    return HasRadiatingColours(e.model) && common::FileExists(SelectViewFactorFile(e.model, e.run));
}

ReportContext Context()
{
    Engine& e = TheEngine();
    // Decimals are taken from the output settings in the order dect, decq, decv.
    return ReportContext{e.model, e.run, platform::Strings(), {e.output.dect, e.output.decq, e.output.decv}};
}

// The view-factor page: a summary that cannot be read leaves the head only;
// a file the calculation would not take lists no factors.
void WriteViewFactorPage(ReportContext& r, common::ReportSink& out)
{
    kernels::ViewFactorSummaryTable table;
    bool read = true;
    kernels::ViewFactorFileFit fit = kernels::ViewFactorFileFit::Unrecorded;
    try {
        fit = ReadViewFactorSummary(r.model, r.run, table);
    } catch (const EngineError&) {
        read = false;
    }
    if (!kernels::CalculationTakesViewFactorFile(fit))
        WriteNoViewFactorText(r, out);
    else
        WriteViewFactorText(r, out, read ? &table : nullptr);
    // The table is freed on every path, including after a failed read.
    FreeViewFactorSummary(table);
}

common::TextOutputSetup Setup()
{
    Engine& e = TheEngine();
    common::TextOutputSetup setup = common::MakeTextOutputSetup(TextOutputWindowIds(), e.model.dataFilePath,
                                                                ".nvk", &e.textOutput.lastReportPath);
    // The defaults keep all three.
    setup.decimals = {{&e.output.dect, &e.output.decq, &e.output.decv},
                      {&e.parameters.dect, &e.parameters.decq, &e.parameters.decv},
                      [] {
                          // If the application is not a CNovelkApp, the cast yields null and the
                          // change is not marked.
                          if (auto* app = dynamic_cast<CNovelkApp*>(AfxGetApp()))
                              app->settingsChanged = true;
                      }};
    return setup;
}

} // namespace

int OpeningListingKind(int remembered, bool results, bool powerNodeBcs, bool viewFactorFile)
{
    int kind = remembered;
    // The checks run in order. A remembered kind out of range, such as 7, becomes Input Data.
    if (kind < kListingInputData || kind > kListingViewFactors)
        kind = kListingInputData;
    // This runs before the node-BC check, so Node BCs without results ends at Input Data, not at
    // Results.
    if (kind >= kListingResults && kind <= kListingNodeBcs && !results)
        kind = kListingInputData;
    // Example: remembered 3 with results but no POWER node BC becomes Results (1).
    if (kind == kListingNodeBcs && !powerNodeBcs)
        kind = kListingResults;
    // A view-factor file that has gone: Results, or Input Data without them.
    if (kind == kListingViewFactors && !viewFactorFile)
        kind = results ? kListingResults : kListingInputData;
    return kind;
}

CTextOutputDlg::CTextOutputDlg(CWnd* pParent) : common::CTextOutputShell(Setup(), pParent)
{
    Engine& e = TheEngine();
    std::int32_t& kind = e.textOutput.listingKind;
    // The corrected kind is written back to the engine, which is where WriteListing reads it.
    kind = OpeningListingKind(kind, ResultsExist(), HasPowerNodeBcs(), ViewFactorFileExists());
    // The Results page's derived figures need areas and U values; this runs
    // whatever page opens.
    InitEmptyAreas(e.model, e.run, e.host, e.parameters.exte != 0);
    // Each command pairs a page kind with a predicate that tells whether that page has data; Input
    // Data is given none.
    SetListingCommands(
        kind, {
                  {ID_TEXT_INPUT_DATA, kListingInputData, nullptr, false},
                  {ID_TEXT_RESULTS, kListingResults, ResultsExist},
                  {ID_TEXT_CORNER_NODES, kListingCornerNodes, ResultsExist},
                  {ID_TEXT_NODE_BCS, kListingNodeBcs, [] { return ResultsExist() && HasPowerNodeBcs(); }},
                  {ID_TEXT_VIEW_FACTORS, kListingViewFactors, ViewFactorFileExists},
              });
}

common::CRtfDocument CTextOutputDlg::WriteListing(const ListingHandOver& handOver)
{
    common::ListingWriter writer(handOver);
    common::PageSink out(writer);
    ReportContext r = Context();
    // The engine's kind selects the section; an unknown kind leaves the document empty.
    switch (TheEngine().textOutput.listingKind) {
    case kListingInputData:
        WriteInputDataText(r, out);
        break;
    case kListingResults:
        WriteResultsText(r, out);
        break;
    case kListingCornerNodes:
        WriteCornerNodeText(r, out);
        break;
    case kListingNodeBcs:
        WriteNodeBcTemperatureText(r, out);
        break;
    case kListingViewFactors:
        WriteViewFactorPage(r, out);
        break;
    default:
        break;
    }
    // The writer is finished only when a hand-over is present.
    if (handOver)
        writer.Finish();
    return std::move(writer.Document());
}

} // namespace novelk
