// Novelk's text reports, written beside the data file after a calculation:
// "_RES.txt" (results with the derived figures), "_DAT.txt" (input data),
// "_COR.txt" (corner-node temperatures), "_NOT.txt" (node-BC temperatures),
// "_VFC.txt" (view factors), "_MAT.txt" and "_BOC.txt" (tab-separated
// material and boundary tables), "_TFC.txt", "_PSI.txt" and "_UEL.txt" (the
// derived figures alone). Texts are Windows-1252 with CRLF line ends; grid
// indices follow the model's R/C/L numbering; numbers take the working
// decimals of temperatures, heat flows and view factors.
#pragma once
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"
#include "platform/core/StringTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace kernels {
struct ViewFactorSummaryTable;
}

namespace common {
class ReportFiles;
class ReportSink;
}

namespace novelk {

class EngineHost;

// The working decimals (`dect`, `decq`, `decv`).
struct ReportDecimals {
    int temperature = 2;
    int flow = 2;
    int viewFactor = 4;
};

// What every report reads: the model, the last calculation's run state, the
// string table and the decimals. The reports recompute the areas and element
// U values of the model; nothing else changes.
struct ReportContext {
    ModelStore& model;
    RunState& run;
    const platform::StringTable& strings;
    ReportDecimals decimals;
    // Where the report files go (common/core/ReportFiles.h): a file of
    // another model at a report's name is replaced only when the host says
    // so. Without it no file is written (the pages).
    common::ReportFiles* files = nullptr;
};

// The data file's path without its extension, followed by the suffix
// ("_RES.txt"); empty when the model has no data file.
std::string ReportFilePath(const std::string& dataFilePath, std::string_view suffix);
// The data file's name without folder and extension.
std::string DataFileTitle(const std::string& dataFilePath);

// The program's name in the record of its reports (common::ReportFiles).
inline constexpr const char* kReportProgram = "novelk";

// The message shown when a model without a data file is asked for reports.
inline constexpr const char* kNoReportWithoutDataFile =
    "The model has no data file yet: save it first, the reports are written beside it.";

// What Make Report wrote and kept: its figures, text reports and report
// item list, in the order written, and the files of another model at their
// names that it left as they were (the user chose not to replace them).
struct MadeReport {
    bool results = false; // the model had results (HasReportResults)
    std::vector<std::string> written;
    std::vector<std::string> kept;
};
// The message of Make Report: the files written and those kept as they
// were, by their names; without results, first that the model has none and
// last that the results, their figures and derived values were not written.
std::string MadeReportText(const MadeReport& made);

// Make Report's text files, in order: input data, results, corner nodes and
// node-BC temperatures (the latter with a POWER node BC), view factors (when
// the view-factor file the calculation takes names sender areas, or, when the
// file there is one it does not take, the line that the model has none), the
// material and boundary tables, then "_TFC.txt" with `rptf`, "_PSI.txt" with
// `rptp` or `rptq` and "_UEL.txt" with `rpte`. Without results
// (HasReportResults) the results, corner nodes, node-BC temperatures,
// "_TFC.txt" and "_PSI.txt" are not written, so that none of them describes an
// earlier model. A file that cannot be written is
// skipped, and so is a file of another model at a report's name unless the
// host says to replace it (common::ReportFiles: the context's, or one of their
// own over the host). `made`, where given, gets whether the model has results
// and each file written, for Make Report's message (MadeReportText), which
// follows its report item list. Without a data file nothing is written, the
// host says so and the result is false.
bool MakeTextReports(ReportContext& r, EngineHost& host, MadeReport* made = nullptr);
// The run holds the node temperatures of a calculation of the model.
bool HasReportResults(const RunState& run);
// The results report alone (the batch calculation's); without a data file,
// and a file of another model, as above; false when it was not written.
bool WriteResultsReport(ReportContext& r, EngineHost& host);

// The single reports through the context's ReportFiles; each false when
// its file was not written.
bool WriteResultsFile(ReportContext& r);
bool WriteInputDataReport(ReportContext& r);
bool WriteCornerNodeReport(ReportContext& r);
bool WriteNodeBcTemperatureReport(ReportContext& r);
// Reads the view-factor summary itself (ReadViewFactorSummary: only the file
// a calculation of the model as it stands takes); a file that cannot be
// read writes nothing, and so does a model without a view-factor file; one
// whose file the calculation does not take gets WriteNoViewFactorText.
bool WriteViewFactorReport(ReportContext& r);
bool WriteMaterialTable(ReportContext& r);
bool WriteBoundaryConditionTable(ReportContext& r);
bool WriteTemperatureFactorFile(ReportContext& r);
bool WritePsiFile(ReportContext& r);
bool WriteElementUFile(ReportContext& r);

// The reports' text, written into a file's or a page's sink: input data,
// results, corner nodes, node-BC temperatures, and view factors (the head
// alone without a table).
void WriteInputDataText(ReportContext& r, common::ReportSink& out);
void WriteResultsText(ReportContext& r, common::ReportSink& out);
void WriteCornerNodeText(ReportContext& r, common::ReportSink& out);
void WriteNodeBcTemperatureText(ReportContext& r, common::ReportSink& out);
void WriteViewFactorText(ReportContext& r, common::ReportSink& out, const kernels::ViewFactorSummaryTable* table);
// The view-factor page of a model without a view-factor file of its own:
// the title and kernels::kNoViewFactorsOfModel.
void WriteNoViewFactorText(ReportContext& r, common::ReportSink& out);

// A grid point with a node where the solid cells around it (MATERIAL,
// EQUIMAT, TRANSMAT) form a corner; a node without any solid cell around it
// (a node BC in the void) counts as one.
bool IsCornerNode(const ModelStore& m, const RunState& run, int i, int j, int k);

} // namespace novelk
