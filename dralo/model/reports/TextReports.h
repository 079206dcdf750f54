// The text reports of a calculated model, written beside its data file and
// named after it ("<name>_DAT.txt" input data, "_RES" results, "_MAT"
// materials, "_BOC" boundary conditions, "_EQM" cavity conductivities,
// "_DIR" flow directions, "_TFC" temperature factor, "_PSI" psi and Ueq,
// "_UFR" frame U value), and the report definition file "<name>.bri" that
// lists them with the key values for a document generator.
#pragma once
#include "common/core/ReportFiles.h"
#include "common/core/ReportSink.h"
#include "dralo/model/results/MeshResults.h"
#include "dralo/model/store/BitmapModel.h"
#include "dralo/model/store/Errors.h"
#include "platform/core/StringTable.h"

#include <optional>
#include <string>
#include <vector>

namespace dralo {

// The name of the program's string file, beside the program.
inline constexpr const char* kDraloStringFile = "Dralo.str";
// Loads it as the table's English texts; false when missing or malformed.
bool LoadDraloStrings(platform::StringTable& table, const std::string& programFolder, std::string* error = nullptr);

struct ReportContext {
    BitmapModel& model;
    const MeshResults& results;
    const platform::StringTable& strings;
    int dect = 2; // decimals of temperatures
    int decq = 2; // decimals of heat flows
};

// The input-data ("_DAT") and results ("_RES") reports written into a sink:
// the report file's text or a page of the text output window.
void WriteInputDataText(ReportContext& c, common::ReportSink& out);
void WriteResultsText(ReportContext& c, common::ReportSink& out);

// The program's name in the record of its reports (common::ReportFiles).
inline constexpr const char* kReportProgram = "dralo";

// The reports' contents, each as text with "\n" line ends (what the files
// hold, before CRLF and Windows-1252), by suffix ("_DAT" ...); a report
// that is not due is left out. Clears `rufr` with fewer than two distances.
std::vector<std::pair<std::string, std::string>> BuildTextReports(ReportContext& c);
// The derived values switched on (psi and Ueq, Uf) that the reports leave
// out because the U value of a side or panel in use cannot be computed, each
// as the report's text that says so, naming the side or panel and its line.
std::vector<std::string> UncomputedValueTexts(ReportContext& c);
// Writes them through the report's files (a file of another model at a
// report's name is replaced only when the files' host says so, else kept
// and listed there); returns the failures of those that could not be
// written, each naming its file and why (the others are written all the
// same). `written`, when given, takes the names (without the folder) of
// those written, the model's own.
std::vector<EngineError> MakeTextReports(ReportContext& c, common::ReportFiles& files,
                                         std::vector<std::string>* written = nullptr);

// A figure of the graphic report definition: its entry (1..8) and its file
// name beside the data file, without the folder ("wall1.png").
struct ReportFigure {
    int entry = 0;
    std::string name;

    bool operator==(const ReportFigure&) const = default;
};
// The figures of the enabled entries, each named after the data file and the
// entry, ".png" when `png`, else ".bmp".
std::vector<ReportFigure> ReportFigures(const BitmapModel& m, bool png);
// The definition file's text, naming the figures given: those written, so
// that it never names a file that is not the figure; likewise, when `texts`
// is given, only the text reports of those names (MakeTextReports's
// written), so that a document generator never takes a file of another
// model kept at a report's name for the model's. Its lines are those a
// document generator reads, and no others: what the figures hold is kept in
// the record of the report's files (common::ReportFiles).
std::string BuildReportDefinition(ReportContext& c, const std::vector<ReportFigure>& figures,
                                  const std::vector<std::string>* texts = nullptr);
// What the figure held when an earlier build wrote the model's present
// definition file, which then named it and kept its stamp on a line
// "FIG<entry> <bytes> <fingerprint>"; none otherwise. Such a figure, while
// unchanged, is the model's own (common::EarlierOwn).
std::optional<common::FileStamp> EarlierFigureStamp(const BitmapModel& m, const ReportFigure& figure);
// Writes "<name>.bri", naming the figures and the text reports given,
// through the report's files; false when it cannot be written (a file of
// another model kept is listed by the files).
bool WriteReportDefinition(ReportContext& c, const std::vector<ReportFigure>& figures,
                           const std::vector<std::string>& texts, common::ReportFiles& files);

// Make Report's text part: the results of the working folder read back,
// the text reports and the definition file written through the report's
// files, naming the figures that were written. Returns the failures of the
// files that could not be written (MakeTextReports); `uncomputed`, when
// given, takes the derived values left out (UncomputedValueTexts).
std::vector<EngineError> WriteReportFiles(BitmapModel& m, const common::RunFolder& workFolder,
                                          const platform::StringTable& strings, int dect, int decq,
                                          const std::vector<ReportFigure>& figures,
                                          common::ReportFiles& files,
                                          std::vector<std::string>* uncomputed = nullptr);

} // namespace dralo
