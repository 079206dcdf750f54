// The rules of Dralo's document and File commands that need no window: the
// main title, when Calc System is offered, and the list that ends a batch.
#pragma once
#include "dralo/model/store/BitmapModel.h"

#include <string>
#include <string_view>
#include <vector>

namespace dralo {

// "DRALO - name.drl", " *" added while modified; "DRALO" without a data file.
std::string DraloMainTitle(const std::string& dataFilePath, bool modified);
// A present colour is MATERIAL or EQUIMAT and another present colour has
// another type.
bool CanCalculate(const BitmapModel& m);

// How one file of a batch ended.
enum class BatchOutcome { Calculated, Unreadable, Failed, Stopped };
struct BatchEntry {
    std::string path;
    BatchOutcome outcome = BatchOutcome::Calculated;
};
// The list that ends a batch with failures: the heading, then one line per
// file that was not calculated, its path and the text of its outcome (texts
// indexed by outcome, Unreadable first); empty when every file was calculated.
std::string BatchFailureList(std::string_view heading, const std::vector<BatchEntry>& entries,
                             const std::vector<std::string>& outcomeTexts);

} // namespace dralo
