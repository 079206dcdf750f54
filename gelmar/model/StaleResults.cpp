// Releasing the results of an earlier calculation after a model edit.
#include "gelmar/model/StaleResults.h"

#include "gelmar/model/RunState.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/store/ModelStore.h"

namespace gelmar {

void ReleaseCalculationResults(RunState& run)
{
    FreeWorkArrays(run, WorkGroup::AfterEdit);
    run.resultsValid = false;
}

} // namespace gelmar
