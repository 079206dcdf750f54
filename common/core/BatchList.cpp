// The list that closes a batch (see BatchList.h).
#include "common/core/BatchList.h"

namespace common {

std::string BatchFailureList(std::string_view heading, const std::vector<BatchEntry>& entries,
                             const std::vector<std::string>& outcomeTexts)
{
    std::string list;
    for (const BatchEntry& e : entries) {
        if (e.outcome == BatchOutcome::Calculated)
            continue;
        const auto index = static_cast<std::size_t>(e.outcome) - 1;
        list += "\n" + e.path + ": " + (index < outcomeTexts.size() ? outcomeTexts[index] : std::string());
    }
    return list.empty() ? list : std::string(heading) + list;
}

} // namespace common
