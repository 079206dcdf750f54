// Report file names and the two commands that write reports: Make Report's
// whole set and the batch calculation's results report.
#include "common/core/ReportFiles.h"
#include "common/core/TempFiles.h"
#include "novelk/model/reports/ReportText.h"
#include "novelk/model/store/EngineHost.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace novelk {

std::string ReportFilePath(const std::string& dataFilePath, std::string_view suffix)
{
    // An empty data path gives an empty report path, and SaveReport then returns false without
    // writing anything.
    if (dataFilePath.empty())
        return {};
    return common::PathWithoutExtension(dataFilePath) + std::string(suffix);
}

std::string DataFileTitle(const std::string& dataFilePath)
{
    // Both separators are searched so that either slash style gives the bare file name, and a path
    // with neither is taken whole; for "a/b\wall.nvk" the name is "wall.nvk" before its extension
    // is removed.
    const std::size_t slash = dataFilePath.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? dataFilePath : dataFilePath.substr(slash + 1);
    return common::PathWithoutExtension(name);
}

namespace {

// Both report commands call this first, so without a data file the user is told once and no
// ReportFiles is ever made.
bool HasDataFile(const ReportContext& r, EngineHost& host)
{
    if (!r.model.dataFilePath.empty())
        return true;
    host.MessageBox(kNoReportWithoutDataFile, MessageStyle::Ok);
    return false;
}

bool HasPowerNodeBc(const ModelStore& m)
{
    // Only the first count records are checked, and the first POWER record ends the scan; the
    // "_NOT.txt" report depends on this being true.
    for (std::int32_t n = 0; n < m.nodeBcs.count; ++n)
        if (m.nodeBcs[std::size_t(n)].type == NODE_POWER)
            return true;
    return false;
}

// Runs the writers over the context's ReportFiles, or over ReportFiles of
// their own with the host when it has none.
template <class Write> bool WithReportFiles(ReportContext& r, EngineHost& host, Write&& write)
{
    // A caller that already holds a ReportFiles, such as a Make Report that writes several
    // reports, has the writers share it.
    if (r.files)
        return write();
    common::ReportFiles files(r.model.dataFilePath, kReportProgram, host);
    // The context points at a local here, so it is reset to nullptr before returning and never
    // keeps the pointer past this call.
    r.files = &files;
    const bool done = write();
    r.files = nullptr;
    return done;
}

// The names of the files, without their folder, one after the other.
std::string NameList(const std::vector<std::string>& paths)
{
    std::string list;
    // The separator goes only between names: "a/w_DAT.txt" and "a/w_RES.txt" give "w_DAT.txt,
    // w_RES.txt".
    for (const std::string& path : paths)
        list += (list.empty() ? "" : ", ") + std::filesystem::path(path).filename().string();
    return list;
}

// A report enters made.written only when its writer returns true, so a failed or kept file is
// simply absent from the list.
void WriteTextReports(ReportContext& r, MadeReport& made)
{
    const ModelStore& m = r.model;
    // Stored so that MadeReportText can say afterwards why the results-based reports are missing.
    const bool results = HasReportResults(r.run);
    made.results = results;
    // Each report written, by its suffix.
    const auto write = [&](bool (*report)(ReportContext&), std::string_view suffix) {
        if (report(r))
            made.written.push_back(ReportFilePath(m.dataFilePath, suffix));
    };
    // The input data, view factor, material and boundary-condition reports are written whether or
    // not results are loaded.
    write(WriteInputDataReport, "_DAT.txt");
    if (results) {
        write(WriteResultsFile, "_RES.txt");
        write(WriteCornerNodeReport, "_COR.txt");
        if (HasPowerNodeBc(m))
            write(WriteNodeBcTemperatureReport, "_NOT.txt");
    }
    write(WriteViewFactorReport, "_VFC.txt");
    write(WriteMaterialTable, "_MAT.txt");
    write(WriteBoundaryConditionTable, "_BOC.txt");
    // The temperature-factor and psi files need both results and their report flag, while the
    // element-U file needs only its flag.
    if (results && m.report.temperatureFactor)
        write(WriteTemperatureFactorFile, "_TFC.txt");
    if (results && (m.report.transmittanceP || m.report.transmittanceQ))
        write(WritePsiFile, "_PSI.txt");
    if (m.report.elementU)
        write(WriteElementUFile, "_UEL.txt");
}

} // namespace

std::string MadeReportText(const MadeReport& made)
{
    // Without results the message opens with the advice to calculate and closes with what was left
    // out.
    std::string text = made.results ? "" : "The model has no results: run Calc System first.\n";
    text += made.written.empty() ? "No report file was written." : "Written: " + NameList(made.written) + ".";
    if (!made.kept.empty())
        text += "\nKept as they were: " + NameList(made.kept) + ".";
    if (!made.results)
        text += "\nThe results, their figures and derived values were not written.";
    return text;
}

bool MakeTextReports(ReportContext& r, EngineHost& host, MadeReport* made)
{
    if (!HasDataFile(r, host))
        return false;
    // A caller that passes no MadeReport still gets the reports written, and the outcome lands in
    // this throwaway.
    MadeReport own;
    return WithReportFiles(r, host, [&] {
        WriteTextReports(r, made ? *made : own);
        // True even when some writers fail, because failures show only in made.written.
        return true;
    });
}

bool HasReportResults(const RunState& run)
{
    // Both conditions must hold: a loaded result with an empty temperature array counts as no
    // results.
    return run.resultsLoaded && !run.temperature.empty();
}

bool WriteResultsReport(ReportContext& r, EngineHost& host)
{
    // The && short-circuits, so a missing data file stops the command before any ReportFiles is
    // made.
    return HasDataFile(r, host) && WithReportFiles(r, host, [&] { return WriteResultsFile(r); });
}

} // namespace novelk
