// The list that closes a batch (see BatchList.h).
#include "common/core/BatchList.h"

namespace common {

std::string BatchFailureList(std::string_view heading, const std::vector<BatchEntry>& entries,
                             const std::vector<std::string>& outcomeTexts)
{
    std::string list;
    for (const BatchEntry& e : entries) {
        // A calculated file with no reason has nothing said of it and gets no line.
        if (e.outcome == BatchOutcome::Calculated && e.reason.empty())
            continue;
        std::string says;
        if (e.outcome != BatchOutcome::Calculated) {
            // Outcome texts start at Unreadable, so the enum value minus one indexes them: Failed
            // (2) takes outcomeTexts[1], and a missing text leaves only the reason.
            const auto index = static_cast<std::size_t>(e.outcome) - 1;
            says = index < outcomeTexts.size() ? outcomeTexts[index] : std::string();
        }
        if (!e.reason.empty())
            says += (says.empty() ? "" : ": ") + e.reason;
        list += "\n" + e.path + ": " + says;
    }
    // The heading goes in front only when some line was written, so a batch with no remarks gives
    // an empty string.
    return list.empty() ? list : std::string(heading) + list;
}

} // namespace common
