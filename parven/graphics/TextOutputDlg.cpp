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

namespace parven {

namespace {

bool ResultsPresent()
{
    // Results count only when ResultsOfMesh accepts the run for the current mesh.
    return ResultsOfMesh(TheEngine().run, TheEngine().mesh);
}

common::TextOutputSetup Setup()
{
    Engine& e = TheEngine();
    common::TextOutputSetup setup = common::MakeTextOutputSetup(TextOutputWindowIds(), e.model.dataFilePath,
                                                                ".pvn", &e.output.lastOutputPath);
    // The defaults keep the temperatures' and flows' decimals.
    setup.decimals = {{&e.output.dect, &e.output.decq, &e.output.decv},
                      {&e.parameters.dect, &e.parameters.decq, nullptr},
                      [&e] { e.parametersChanged = true; }};
    // The callback marks the parameters changed when the defaults are written; decv has no default
    // to keep.
    return setup;
}

void WriteKind(int kind, common::ReportSink& out)
{
    Engine& e = TheEngine();
    // Any kind other than 1..3 writes the input data.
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
    // For example, remembered 2 with results stays 2 and becomes 0 without; 3 or 7 become 0.
    if (remembered == kListingResults || remembered == kListingInterfaceTemperatures)
        return results ? remembered : kListingInputData;
    return kListingInputData;
}

CTextOutputDlg::CTextOutputDlg(CWnd* pParent) : common::CTextOutputShell(Setup(), pParent)
{
    // A reference, so the corrected kind is written back into the engine's output settings.
    std::int32_t& kind = TheEngine().output.textListingKind;
    kind = OpeningListingKind(kind, ResultsPresent());
    // Input Data is always enabled; Results and Interface Temperatures need results; View Factors
    // needs radiating colours.
    SetListingCommands(kind,
                       {
                           {ID_TEXT_INPUT_DATA, kListingInputData, nullptr, false},
                           {ID_TEXT_RESULTS, kListingResults, ResultsPresent},
                           {ID_TEXT_INTERFACE_TEMPERATURES, kListingInterfaceTemperatures, ResultsPresent},
                           {ID_TEXT_VIEW_FACTORS, kListingViewFactors,
                            [] { return HasRadiatingColours(TheEngine().model); }},
                       });
}

common::CRtfDocument CTextOutputDlg::WriteListing(const ListingHandOver& handOver)
{
    common::ListingWriter writer(handOver);
    common::PageSink out(writer);
    try {
        // The kind in the engine is read at each write, so a switch of listing takes effect on the
        // next write.
        WriteKind(TheEngine().output.textListingKind, out);
    } catch (const EngineError& error) {
        // The listing keeps what was written before the failure.
        TheEngine().host.Tell(error.Message());
    }
    // Finish runs only when the hand-over tests true.
    if (handOver)
        writer.Finish();
    return std::move(writer.Document());
}

} // namespace parven
