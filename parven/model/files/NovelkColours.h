// A colour of Parven's model and the same colour of the block program's data
// file: the values both hold (display colour, type, rule, name, pattern,
// conductivity, emissivity, the boundary values and the surface-rule
// parameters). The mesh size and the swell switch are Parven's own.
#pragma once
#include "common/kernels/NvkModel.h"
#include "parven/model/store/Records.h"

namespace parven {

// The colour's values as a block-file colour, not in use.
kernels::NvkColour NvkColourOf(const ColourRecord& c);
// The block-file colour's values into the colour; its use and Parven's own
// values stay.
void TakeNvkColour(ColourRecord& c, const kernels::NvkColour& n);

} // namespace parven
