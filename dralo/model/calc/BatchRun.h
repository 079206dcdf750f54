// What a batch run does with each model it opens: a model made from a DXF
// drawing is first prepared for EN 10077 and its bitmap written; a model
// that the window offers no Calc System for is refused; then the
// calculation runs with a new mesh, and the document ends not modified.
#pragma once
#include "dralo/model/calc/CalcSystem.h"
#include "dralo/model/editing/EditSession.h"

#include <string>

namespace dralo {

// The calculation of an opened model as a batch does it; a failure's
// message goes to the host. A model that Calc System is not offered for
// (CalcSystemRefusal) fails with that text before anything is written; one
// whose system Calc System refuses (a part that nothing of known temperature
// reaches, heat without a way out) fails with that text before any result
// file is written. A drawing's bitmap replaces a file of other
// bytes at its path (the bitmap of the user's model of the drawing's name,
// say) only when mayReplace says so; when it does not, the run writes
// nothing. A file of the same bytes is kept as it is. NotStarted when the file was kept: nothing was
// calculated or written. The report of a finished calculation follows the Done result (the caller's part).
CalcResult RunBatchCalculation(EditSession& s, RunState& run, const ReplaceFileQuestion& mayReplace);

} // namespace dralo
