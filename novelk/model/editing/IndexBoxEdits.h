// The index boxes that the Areas and U Values tables edit (the area boxes
// A1..A3 and the flanking-element lines U1..U3): the number a bound column
// shows and the bound an entered number sets. The columns are 1 x low, 2 x
// high, 3 y low, 4 y high, 5 z low, 6 z high; in R/C/L naming the numbers
// are 2i + 1 and the third axis counts from its far end, so its low column
// sets the high bound and the other way round.
#pragma once
#include "novelk/model/store/ModelStore.h"

#include <string>

namespace novelk {

// The axis (0..2) of a bound column 1..6.
inline int BoundColumnAxis(int column)
{
    return (column - 1) / 2;
}

// The grid-line index a bound column shows of the box (before the R/C/L
// doubling): the bound itself, or for the third axis in R/C/L naming the
// distance of the opposite bound from the far end.
int BoxColumnIndex(const ModelStore& m, const AreaRecord& box, int column);
// The text of a bound cell: "%d" of the index, 2i + 1 in R/C/L naming.
int BoxColumnNumber(const ModelStore& m, const AreaRecord& box, int column);

// Sets the bound of a column from the index entered there (already halved
// in R/C/L naming): taken when it lies in 0..n of the axis's n meshes; the
// other bound of the axis follows so that low <= high. False, nothing
// changed, for a value out of range or a column outside 1..6.
bool SetBoxBound(const ModelStore& m, AreaRecord& box, int column, int value);

// A bound column's number as typed (atoi), halved in R/C/L naming.
int EnteredBoxIndex(const ModelStore& m, const std::string& text);

} // namespace novelk
