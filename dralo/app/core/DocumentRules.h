// The rules of Dralo's document and File commands that need no window: the
// main title and the list that ends a batch.
#pragma once
#include "common/core/BatchList.h"
#include "dralo/model/store/BitmapModel.h"

#include <string>

namespace dralo {

// "DRALO - name.drl", " *" added while modified; "DRALO" without a data file.
std::string DraloMainTitle(const std::string& dataFilePath, bool modified);

// The batch's outcomes and the list of its failures are the shared ones.
using common::BatchEntry;
using common::BatchFailureList;
using common::BatchOutcome;

} // namespace dralo
