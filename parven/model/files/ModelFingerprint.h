// The fingerprint of a model as a calculation takes it, which the result
// files of a run record so that their results are shown only for that model:
// two models that a run cannot tell apart give the same fingerprint whatever
// their files are called, and any change a run would see gives another.
#pragma once
#include <string>

namespace parven {

struct ShapeModel;

// 16 hexadecimal digits over the data file's lines of the model and the
// triangles of its STL blocks (their coordinates as the STL reader gave them,
// not the files' names), leaving out what no run reads: the title, the file's
// path, the view angles, the mouse step and axis length, the grid-number
// switch, the output ranges, the automatic-fill, `ligr` and report switches,
// the areas and U-value rows, the point a block shows, the colours' names,
// display colours and hatch patterns, and every value of a colour no block
// has. Left out too are the values a run writes into the model over what it
// was given, so that the model after its run keeps the fingerprint: the
// surface coefficient of a simple boundary with rule 1..3 (every run gives
// it the rule's); where the cavities' rules are applied (`ccen` 1 with a
// long-wave colour), the conductivity of an EQUIMAT colour and the
// convective coefficient of a BC_FREE, BC_SKY or BC_NOSKY colour with a
// rule; and the air temperature of a BC_FREE or
// BC_FRE_S colour, which its air node gives, unless a BC_FREE rule 7 reads it
// in those rules.
std::string CalculatedModelFingerprint(const ShapeModel& model);

} // namespace parven
