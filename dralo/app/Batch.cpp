// Batch Calculation and DXF Batch Calculation: each chosen file is opened as
// a document in its own folder, calculated with a new mesh as dralo-calc
// does (a model from a DXF drawing prepared and its bitmap written first),
// its report written beside it as Make Report writes it (the pictures of
// the graphic report definition over the whole bitmap, the text reports and
// the definition file), and its window closed again unasked;
// the temporary result files of the last file stay. A file that cannot be
// read or calculated is noted and the batch goes on; so is a drawing whose
// bitmap would replace a file of its name that the user keeps; a report's
// file of another model is left as it was. Esc ends the batch. No message
// box stops it: what the program says of a file (why it failed, criteria its
// run missed, values its reports cannot give, files of another model it did
// not write) is kept for the one list that closes the batch.
#include "dralo/app/DraloApp.h"

#include "common/core/ReportFiles.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/graphics/OutputCommands.h"
#include "dralo/model/calc/BatchRun.h"
#include "dralo/model/reports/TextReports.h"
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "resources/dralo/DraloIds.h"

#include <filesystem>

namespace dralo {

BatchOutcome CDraloApp::CalculateInBatch()
{
    Engine& e = m_engine;
    // A drawing's bitmap may replace a file of its name (the bitmap of the
    // user's model of that name) only when the user says so, No being the
    // default answer; No keeps the file and passes over the drawing, whose
    // reports would name that bitmap.
    bool kept = false;
    const CalcResult result = RunBatchCalculation(e.edits, e.run, [&kept](const std::string& path) {
        kept = !MayReplaceFile(path);
        return !kept;
    });
    if (kept)
        return BatchOutcome::Kept;
    if (result == CalcResult::Aborted)
        return BatchOutcome::Stopped;
    if (result != CalcResult::Done)
        return BatchOutcome::Failed;
    if (CBitmapView* view = TheWindows().bitmapView)
        view->ZoomTotal();
    const ReportOutcome report = WriteReport();
    for (const EngineError& failure : report.failedTexts)
        e.host.Tell(failure.Message());
    // A file of another model at a report's name was left as it was.
    for (const std::string& path : report.kept)
        e.host.Tell(common::NotWrittenText(path));
    // The reports say so too; the batch's closing list names the model.
    for (const std::string& text : report.notComputed)
        e.host.Tell(text);
    return report.Complete() ? BatchOutcome::Calculated : BatchOutcome::Failed;
}

std::vector<BatchEntry> CDraloApp::RunBatch(const std::vector<std::string>& paths)
{
    CWaitCursor wait;
    inBatch = true;
    // No message box stops the batch: what is said of a file goes with its
    // entry into the closing list.
    AppEngineHost& host = m_host;
    host.KeepNotes(true);
    host.unattended = true;
    std::vector<BatchEntry> entries;
    bool stopped = false;
    for (const std::string& path : paths) {
        BatchEntry entry{path, BatchOutcome::Stopped};
        if (!stopped) {
            const platform::ReturnToCurrentFolder back;
            if (OpenDocumentFile(platform::EnterFolderOf(path).c_str())) {
                entry.outcome = CalculateInBatch();
                CloseModelWindow();
            } else {
                entry.outcome = BatchOutcome::Unreadable;
            }
            stopped = entry.outcome == BatchOutcome::Stopped;
            entry.reason = host.TakeNotes();
        }
        entries.push_back(entry);
    }
    host.KeepNotes(false);
    host.unattended = false;
    inBatch = false;
    return entries;
}

} // namespace dralo
