// The single-value edits of the tables (see TableEdits.h).
#include "novelk/model/editing/TableEdits.h"

#include "common/core/LoadedMaterial.h"
#include "common/kernels/ColourRows.h"

#include <array>
#include <cmath>
#include <limits>

namespace novelk {

// Refused for an axis outside 0..2, a mesh at or past the axis's n, an infinite width, or one not
// above 0; a NaN fails the `!(width > 0)` test as well. Only a width that is actually taken
// rebuilds the coordinates and the extent.
bool SetMeshWidth(ModelStore& m, int axis, std::size_t mesh, float width)
{
    if (axis < 0 || axis > 2)
        return false;
    GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
    // A width the mesh has already changes nothing: no edit.
    if (mesh >= a.n || !std::isfinite(width) || !(width > 0) || a.widths[mesh] == width)
        return false;
    a.widths[mesh] = width;
    ComputeGridCoordinates(m);
    ComputeModelExtent(m);
    return true;
}

bool SetBlockColour(ModelStore& m, std::size_t block, int colour)
{
    // The colour is stored in a byte, so only 0..kColourCount-1 are accepted; the in-use flags are
    // not touched here.
    if (block >= m.blocks.count || colour < 0 || colour >= kColourCount)
        return false;
    m.blocks[block].colour = static_cast<std::uint8_t>(colour);
    return true;
}

namespace {

// Low and high bound of one axis of a block.
std::array<std::uint16_t*, 2> AxisBounds(BlockRecord& b, int axis)
{
    switch (axis) {
    case 0:
        return {&b.x1, &b.x2};
    case 1:
        return {&b.y1, &b.y2};
    default:
        return {&b.z1, &b.z2};
    }
}

} // namespace

// Column 3 gives axis 3 / 2 = 1 and, being odd, the high bound. With n = 10 meshes a low bound
// takes 0..9 and a high bound 1..10.
bool SetBlockBound(ModelStore& m, std::size_t block, int column, int value)
{
    if (block >= m.blocks.count || column < 0 || column > 5)
        return false;
    const int axis = column / 2;
    const int n = m.axes[static_cast<std::size_t>(axis)].n;
    bool low = column % 2 == 0;
    if (low ? (value < 0 || value >= n) : (value < 1 || value > n))
        return false;
    // With n = 10, entering 3 in the z low column stores 10 - 3 = 7 as the high bound.
    if (axis == 2 && m.rcl != 0) {
        // Counted from the far end: the low column sets the high bound.
        value = n - value;
        low = !low;
    }
    auto [lo, hi] = AxisBounds(m.blocks[block], axis);
    // The other bound is pushed to keep at least one cell. Setting lo to 9 while hi is 5 gives hi
    // = 10, still within n, because a low value is at most n-1. A high value is at least 1, so
    // value - 1 never drops below 0.
    if (low) {
        *lo = static_cast<std::uint16_t>(value);
        if (*hi <= *lo)
            *hi = static_cast<std::uint16_t>(value + 1);
    } else {
        *hi = static_cast<std::uint16_t>(value);
        if (*lo >= *hi)
            *lo = static_cast<std::uint16_t>(value - 1);
    }
    return true;
}

// Clears every flag before setting any, so a colour whose last block went away ends up unused.
// Each block's colour byte indexes the colour array directly.
void MarkUsedColours(ModelStore& m)
{
    for (ColourRecord& c : m.colours)
        c.inUse = 0;
    for (std::size_t b = 0; b < m.blocks.count; ++b)
        m.colours[m.blocks[b].colour].inUse = 1;
}

// Starts every field at ±1e9, then narrows it: epsilon to 0..1, and lambda, h and hc to a lower
// bound of 0 (inclusive).
void ColourFieldRange(int field, double& lo, double& hi)
{
    constexpr double kLargest = 1e9;
    lo = -kLargest;
    hi = kLargest;
    switch (field) {
    case kFieldEpsilon:
        lo = 0;
        hi = 1;
        break;
    case kFieldLambda:
    case kFieldH:
    case kFieldHc:
        lo = 0;
        break;
    default:
        break;
    }
}

// Any field not listed falls through to con3. SetColourField checks the field number first, so
// only valid fields arrive from there.
float& ColourFieldValue(ColourRecord& c, int field)
{
    switch (field) {
    case kFieldLambda:
        return c.lambda;
    case kFieldEpsilon:
        return c.epsilon;
    case kFieldTemperature:
        return c.temperature;
    case kFieldH:
        return c.hGlobal;
    case kFieldQ:
        return c.flux;
    case kFieldAirTemperature:
        return c.airTemperature;
    case kFieldHc:
        return c.hConvective;
    case kFieldPc:
        return c.qConvective;
    case kFieldRadiantTemperature:
        return c.radiantTemperature;
    case kFieldC1:
        return c.con1;
    case kFieldC2:
        return c.con2;
    default:
        return c.con3;
    }
}

bool SetColourField(ModelStore& m, int colour, int field, float value)
{
    // Infinite and NaN values are refused before the range check, which compares the float against
    // double bounds.
    if (colour < 0 || colour >= kColourCount || field < 0 || field >= kColourFieldCount || !std::isfinite(value))
        return false;
    double lo = 0, hi = 0;
    ColourFieldRange(field, lo, hi);
    if (value < lo || value > hi)
        return false;
    ColourFieldValue(m.colours[static_cast<std::size_t>(colour)], field) = value;
    return true;
}

std::string LoadMaterialIntoColour(ModelStore& m, int colour, const std::string& name, int pattern, float lambda)
{
    if (colour < 0 || colour >= kColourCount)
        return {};
    double lo = 0, hi = 0;
    ColourFieldRange(kFieldLambda, lo, hi);
    // Passes the upper end of the lambda range as the conductivity limit. A non-empty string is a
    // refusal and is returned with the colour unchanged.
    if (std::string refused = common::MaterialRefusal(name, pattern, lambda, hi); !refused.empty())
        return refused;
    ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    c.type = MATERIAL;
    c.rule = 0;
    c.name = name;
    c.pattern = pattern == 0 ? 1 : pattern;
    c.lambda = lambda;
    return {};
}

int NextColourType(int type)
{
    return kernels::NextColourType(type);
}

int LastRule(int type)
{
    return kernels::LastRule(type);
}

void CycleColourType(ModelStore& m, int colour)
{
    ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    c.type = NextColourType(c.type);
    // Only MATERIAL and TRANSMAT keep their rule across a type change.
    if (c.type != MATERIAL && c.type != TRANSMAT)
        c.rule = 0;
}

bool CycleColourRule(ModelStore& m, int colour)
{
    ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    // A type without rule 0 has no rule list. Otherwise the rule wraps: with LastRule 3 it goes
    // 0→1→2→3→0, and a rule already past the last also returns to 0.
    if (!RuleName(c.type, 0))
        return false;
    c.rule = c.rule >= LastRule(c.type) ? 0 : c.rule + 1;
    return true;
}

} // namespace novelk
