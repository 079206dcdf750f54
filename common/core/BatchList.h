// How the files of a Batch Calculation ended, and the one list that closes a
// batch with failures: every file that was not calculated, or was calculated
// with something said of it, with the reason.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace common {

// How one file of a batch ended.
// Kept: the user kept a file that the file's run would have replaced, and
// the file was not calculated.
enum class BatchOutcome { Calculated, Unreadable, Failed, Stopped, Kept };
struct BatchEntry {
    std::string path;
    BatchOutcome outcome = BatchOutcome::Calculated;
    // What the program said of the file while the batch ran (why it could
    // not be read or calculated, criteria the run missed, values a report
    // could not give); empty when it said nothing.
    std::string reason = {};
};
// The list that ends a batch with failures: the heading, then one line per
// file that was not calculated or has a reason, its path, the text of its
// outcome (texts indexed by outcome, Unreadable first; none for a calculated
// file) and its reason; empty when every file was calculated unremarked.
std::string BatchFailureList(std::string_view heading, const std::vector<BatchEntry>& entries,
                             const std::vector<std::string>& outcomeTexts);

} // namespace common
