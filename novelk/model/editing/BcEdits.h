// The edits of Novelk's boundary-condition tables: inserting and deleting
// node, border-face and material BCs (a full array grows by 100, 50 or 10
// records), the grid-line index of a node typed in either axis naming, and
// the colours of border-face and material BCs typed as colour numbers.
#pragma once
#include "novelk/model/store/ModelStore.h"

#include <cstddef>
#include <string_view>

namespace novelk {

class EngineHost;

enum class BcList { Node, Border, Material };

std::size_t BcCount(const ModelStore& m, BcList list);
// A new record with the list's defaults at index `at` (0..count, the later
// records move down): "Not enough memory" and false, nothing changed, when
// the array cannot grow.
bool InsertBc(ModelStore& m, BcList list, std::size_t at, EngineHost& host);
// Removes record `at`; false when there is none.
bool DeleteBc(ModelStore& m, BcList list, std::size_t at);

// The node's grid-line index on the axis from the text typed in its column,
// read as atoi reads it (an emptied cell is 0), halved in R/C/L naming, the
// third axis from its far end; false when nothing changed (an index outside
// 0..n, or the index the node has).
bool SetNodeBcIndex(ModelStore& m, std::size_t n, int axis, std::string_view text);
// The number the node's index cell shows.
int NodeBcIndexNumber(const ModelStore& m, const NodeBcRecord& r, int axis);

// A colour typed into a border-face BC's first (which 0) or second colour,
// read as atoi reads it (an emptied cell is 0): a colour in use is taken
// unless it is the other colour; any other number clears the colour (-1).
// False when the colour stays as it was.
bool SetBorderBcColour(ModelStore& m, std::size_t n, int which, std::string_view text);
// A material BC's colour: a colour in use, or -1 for any other number (an
// emptied cell is 0); false when it stays as it was.
bool SetMaterialBcColour(ModelStore& m, std::size_t n, std::string_view text);

} // namespace novelk
