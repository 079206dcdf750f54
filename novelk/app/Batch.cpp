// Batch Calculation: each chosen file is read on its own (the reader removes
// the temporary files first, so nothing of another model is reused), its view
// factors computed when it radiates and has no view-factor file, then it is
// calculated and its results report written beside it. A file that cannot be
// read is skipped, and so is one that Calc System is not offered for (said
// with its reason); a failure (said with its message) or Esc writes no
// report, and Esc ends the batch.
// A file of another model at the report's name is left as it was and named
// in the closing list.
#include "common/core/ReportFiles.h"
#include "common/core/TempFiles.h"
#include "common/core/WorkFolder.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/calc/ViewFactors.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/reports/TextReports.h"
#include "novelk/model/store/ColourQueries.h"
#include "novelk/model/store/Errors.h"
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/ui/App.h"

namespace novelk {

BatchOutcome CNovelkApp::BatchCalculateFile(const std::string& path, std::string& note)
{
    Engine& e = m_engine;
    FreeWorkArrays(e.run, WorkGroup::CellsAndNodes, e.host);
    try {
        ReadDataFile(e.model, e.run, e.parameters, path, ReadMode::Open, e.host);
    } catch (const EngineError& error) {
        e.host.Tell(error.Message());
        return BatchOutcome::Unreadable;
    }
    RemoveTempResultFiles(e.knownWorkFolder);
    // A model the window offers no Calc System for is not calculated: the
    // reason is said, and nothing is written for it.
    if (const std::string why = CalcSystemRefusal(e.model); !why.empty()) {
        e.host.Tell(path + ":\n" + why);
        FreeModel(e.model);
        return BatchOutcome::Failed;
    }
    WorkOutcome outcome;
    // A view-factor file beside the model is used when it was computed for
    // the model's cavity faces as they are now, in Novelk's layout (or does
    // not say what for).
    if (HasRadiatingColours(e.model)) {
        if (!kernels::CalculationTakesViewFactorFile(FitOfViewFactorFile(e.model, e.run)))
            e.host.RunProgressWindow(ProgressWindow::ViewFactors,
                                     [&] {
                                         outcome = RunViewFactorWork(e.model, e.run, e.host,
                                                                     ViewFactorRun::BeforeCalculation);
                                     });
    }
    if (outcome.Normal())
        e.host.RunProgressWindow(ProgressWindow::Calculation,
                                 [&] { outcome = RunCalculation(e.model, e.run, e.host); });
    // A failure is said with its file, as a refusal above: a model in which
    // nothing fixes a temperature, say, is stopped before anything is written.
    if (outcome.error)
        e.host.Tell(path + ":\n" + outcome.error->Message());
    BatchOutcome result = outcome.Escaped() ? BatchOutcome::Stopped : BatchOutcome::Failed;
    if (outcome.Normal()) {
        // A file of another model at the report's name is left as it was,
        // and the closing list names it.
        common::ReportFiles files(e.model.dataFilePath, kReportProgram, e.host);
        ReportContext report{e.model, e.run, platform::Strings(), {e.output.dect, e.output.decq, e.output.decv},
                             &files};
        const bool written = WriteResultsReport(report, e.host);
        for (const std::string& kept : files.Kept())
            note += common::NotWrittenText(kept);
        result = written || !files.Kept().empty() ? BatchOutcome::Calculated : BatchOutcome::Failed;
    }
    FreeWorkArrays(e.run, WorkGroup::CellsAndNodes, e.host);
    FreeModel(e.model);
    return result;
}

std::vector<BatchEntry> CNovelkApp::RunBatch(const std::vector<std::string>& paths)
{
    CWaitCursor wait;
    // No question about a report's file stops the batch.
    m_host.unattended = true;
    std::vector<BatchEntry> entries;
    bool stopped = false;
    for (const std::string& path : paths) {
        BatchEntry entry{path, BatchOutcome::NotRun};
        if (!stopped) {
            // The results go beside each file, as when it is opened; then
            // the folders before it are the working folders again, as they
            // were (not what has their names now).
            const platform::ReturnToCurrentFolder back;
            const std::string absolute = platform::EnterFolderOf(path);
            common::WorkFolder earlier =
                common::ExchangeWorkFolder(m_engine.knownWorkFolder, m_engine.run.workFolder,
                                           common::WorkFolder(platform::FolderOf(absolute)));
            entry.outcome = BatchCalculateFile(absolute, entry.note);
            common::ExchangeWorkFolder(m_engine.knownWorkFolder, m_engine.run.workFolder, std::move(earlier));
            stopped = entry.outcome == BatchOutcome::Stopped;
        }
        entries.push_back(entry);
    }
    m_engine.model.dataFilePath.clear();
    m_host.unattended = false;
    return entries;
}

} // namespace novelk
