// Batch Calculation: each chosen file is opened as a document in its own
// folder, calculated as Calc System does and closed again unasked, its
// result files kept beside it. A file that cannot be read or calculated is noted
// and the batch goes on; Esc ends the batch. The list of the files that
// failed closes it.
#include "parven/app/ParvenApp.h"

#include "parven/app/ParvenDoc.h"
#include "platform/core/Folders.h"

namespace parven {

common::BatchOutcome CParvenApp::BatchCalculateFile(const std::string& path)
{
    if (!OpenDocumentFile(path.c_str()))
        return common::BatchOutcome::Unreadable;
    common::BatchOutcome outcome = common::BatchOutcome::Failed;
    if (CParvenDoc* doc = ActiveParvenDoc()) {
        const common::CalcResult result = doc->CalcSystem();
        if (result == common::CalcResult::Done)
            outcome = common::BatchOutcome::Calculated;
        else if (result == common::CalcResult::Aborted)
            outcome = common::BatchOutcome::Stopped;
    }
    // Closed unasked, its result files kept beside it.
    if (CParvenDoc* doc = ActiveParvenDoc())
        doc->DiscardModel(false);
    return outcome;
}

std::vector<common::BatchEntry> CParvenApp::RunBatch(const std::vector<std::string>& paths)
{
    CWaitCursor wait;
    m_inBatch = true;
    std::vector<common::BatchEntry> entries;
    bool stopped = false;
    for (const std::string& path : paths) {
        common::BatchEntry entry{path, common::BatchOutcome::Stopped};
        if (!stopped) {
            const platform::ReturnToCurrentFolder back;
            entry.outcome = BatchCalculateFile(platform::EnterFolderOf(path));
            stopped = entry.outcome == common::BatchOutcome::Stopped;
        }
        entries.push_back(entry);
    }
    m_inBatch = false;
    return entries;
}

} // namespace parven
