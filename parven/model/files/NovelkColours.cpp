// The colour values Parven's model and the block file share, field by field.
#include "parven/model/files/NovelkColours.h"

#include "parven/model/store/ShapeModel.h"

#include <algorithm>
#include <iterator>

namespace parven {

namespace {

// The real values of the two records, in the same order.
constexpr float ColourRecord::*kParvenColourReals[] = {
    &ColourRecord::lamb, &ColourRecord::epsi, &ColourRecord::temp, &ColourRecord::hglo,
    &ColourRecord::flux, &ColourRecord::tair, &ColourRecord::hcon, &ColourRecord::qcon,
    &ColourRecord::trad, &ColourRecord::con1, &ColourRecord::con2, &ColourRecord::con3};
// Entries pair by position with kParvenColourReals: entry k of each table is the same value.
// Reordering one table without the other would silently swap values in both NvkColourOf and
// TakeNvkColour.
constexpr float kernels::NvkColour::*kNvkColourReals[] = {&kernels::NvkColour::lambda,
                                                          &kernels::NvkColour::epsilon,
                                                          &kernels::NvkColour::temperature,
                                                          &kernels::NvkColour::hGlobal,
                                                          &kernels::NvkColour::flux,
                                                          &kernels::NvkColour::airTemperature,
                                                          &kernels::NvkColour::hConvective,
                                                          &kernels::NvkColour::qConvective,
                                                          &kernels::NvkColour::radiantTemperature,
                                                          &kernels::NvkColour::con1,
                                                          &kernels::NvkColour::con2,
                                                          &kernels::NvkColour::con3};
// This assertion catches only a difference in length, not a difference in order.
static_assert(std::size(kParvenColourReals) == std::size(kNvkColourReals));

} // namespace

kernels::NvkColour NvkColourOf(const ColourRecord& c)
{
    // Fields not set here, including inUse, stay as a default-constructed NvkColour holds them.
    // The mesh size and the swell switch are not carried.
    kernels::NvkColour n;
    n.red = c.red;
    n.green = c.green;
    n.blue = c.blue;
    n.type = c.type;
    n.rule = c.rule;
    n.name = c.name;
    // The pattern is clamped to at least 1: a pattern of 0 or below is written as 1.
    n.pattern = std::max(c.pattern, 1);
    for (std::size_t k = 0; k < std::size(kNvkColourReals); ++k)
        n.*kNvkColourReals[k] = c.*kParvenColourReals[k];
    return n;
}

void TakeNvkColour(ColourRecord& c, const kernels::NvkColour& n)
{
    SetDisplayColour(c, n.red, n.green, n.blue);
    c.type = n.type;
    c.rule = n.rule;
    c.name = n.name;
    // The same clamp applies on the way in, so a block-file pattern of 0 becomes 1.
    c.pattern = std::max(n.pattern, 1);
    // This loop uses the same paired tables in the reverse direction. The colour's inUse, meshSize
    // and swell values are left as they were.
    for (std::size_t k = 0; k < std::size(kNvkColourReals); ++k)
        c.*kParvenColourReals[k] = n.*kNvkColourReals[k];
}

} // namespace parven
