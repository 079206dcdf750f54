// Report file names and the two commands that write reports: Make Report's
// whole set and the batch calculation's results report.
#include "common/core/ReportFiles.h"
#include "common/core/TempFiles.h"
#include "novelk/model/reports/ReportText.h"
#include "novelk/model/store/EngineHost.h"

namespace novelk {

std::string ReportFilePath(const std::string& dataFilePath, std::string_view suffix)
{
    if (dataFilePath.empty())
        return {};
    return common::PathWithoutExtension(dataFilePath) + std::string(suffix);
}

std::string DataFileTitle(const std::string& dataFilePath)
{
    const std::size_t slash = dataFilePath.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? dataFilePath : dataFilePath.substr(slash + 1);
    return common::PathWithoutExtension(name);
}

namespace {

bool HasDataFile(const ReportContext& r, EngineHost& host)
{
    if (!r.model.dataFilePath.empty())
        return true;
    host.MessageBox(kNoReportWithoutDataFile, MessageStyle::Ok);
    return false;
}

bool HasPowerNodeBc(const ModelStore& m)
{
    for (std::int32_t n = 0; n < m.nodeBcs.count; ++n)
        if (m.nodeBcs[std::size_t(n)].type == NODE_POWER)
            return true;
    return false;
}

// Runs the writers over the context's ReportFiles, or over ReportFiles of
// their own with the host when it has none.
template <class Write> bool WithReportFiles(ReportContext& r, EngineHost& host, Write&& write)
{
    if (r.files)
        return write();
    common::ReportFiles files(r.model.dataFilePath, kReportProgram, host);
    r.files = &files;
    const bool done = write();
    r.files = nullptr;
    return done;
}

void WriteTextReports(ReportContext& r, EngineHost& host)
{
    const ModelStore& m = r.model;
    const bool results = HasReportResults(r.run);
    WriteInputDataReport(r);
    if (results) {
        WriteResultsFile(r);
        WriteCornerNodeReport(r);
        if (HasPowerNodeBc(m))
            WriteNodeBcTemperatureReport(r);
    }
    WriteViewFactorReport(r);
    WriteMaterialTable(r);
    WriteBoundaryConditionTable(r);
    if (results && m.report.temperatureFactor)
        WriteTemperatureFactorFile(r);
    if (results && (m.report.transmittanceP || m.report.transmittanceQ))
        WritePsiFile(r);
    if (m.report.elementU)
        WriteElementUFile(r);
    if (!results)
        host.MessageBox(kNoResultsForReport, MessageStyle::Ok);
}

} // namespace

bool MakeTextReports(ReportContext& r, EngineHost& host)
{
    if (!HasDataFile(r, host))
        return false;
    return WithReportFiles(r, host, [&] {
        WriteTextReports(r, host);
        return true;
    });
}

bool HasReportResults(const RunState& run)
{
    return run.resultsLoaded && !run.temperature.empty();
}

bool WriteResultsReport(ReportContext& r, EngineHost& host)
{
    return HasDataFile(r, host) && WithReportFiles(r, host, [&] { return WriteResultsFile(r); });
}

} // namespace novelk
