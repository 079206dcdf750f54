// The rules of Novelk's document and File commands that need no window: the
// main title, which extensions go to the importer, when Calc System is
// offered, and the list of a batch's outcomes.
#pragma once
#include "common/core/WorkFolder.h"
#include "novelk/model/store/ModelStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace novelk {

// "NOVELK - name.nvk", " *" added while modified; empty without a data file.
std::string NovelkMainTitle(const std::string& dataFilePath, bool modified);
// How one file of a batch ended.
enum class BatchOutcome { Calculated, Unreadable, Failed, Stopped, NotRun };
struct BatchEntry {
    std::string path;
    BatchOutcome outcome = BatchOutcome::NotRun;
    // What else is said of the file (a report file of another model left as
    // it was); empty when nothing.
    std::string note = {};
};
// The list that closes a batch: the heading, then one line per file, its
// name and the text of its outcome (texts by outcome, in enum order), and
// its note on a line of its own.
std::string BatchOutcomeList(std::string_view heading, const std::vector<BatchEntry>& entries,
                             const std::vector<std::string>& outcomeTexts);

} // namespace novelk
