// Convert To TRANSMAT: the cavities whose equivalent conductivity comes from
// a fixed flow direction become cavities whose direction comes from the
// temperature field, and the cavity boundaries follow.
#pragma once
#include "dralo/model/store/BitmapModel.h"

namespace dralo {

// A present colour that Convert To TRANSMAT would change: EQUIMAT with
// rule 1, 2 or 5, or BC_FREE.
bool CanConvertToTransmat(const BitmapModel& m);
// Every present EQUIMAT colour with rule 1, 2 or 5 becomes TRANSMAT with
// rule CEN_DIR_I and `lamb` = `con1` (kept when `con1` is not positive, so the
// conductivity stays valid); every present BC_FREE colour gets rule
// CEN_DIR_I and `hcon` = 2 `con2` `dtas` ^ `con3` (kept when that is not a
// finite number). When any colour was converted, the calculation
// parameters become `cycl` 5, `linr` 0, `ccen` 1, `usol` 1. Returns the first
// converted colour, -1 when none.
int ConvertToTransmat(BitmapModel& m);

} // namespace dralo
