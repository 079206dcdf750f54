// The boundary-condition table edits (see BcEdits.h).
#include "novelk/model/editing/BcEdits.h"

#include "common/kernels/TableEntries.h"
#include "novelk/model/store/EngineHost.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace novelk {

namespace {

// Counts are held as int32, so an insert may never take an array past the largest int32 count.
constexpr std::size_t kLimit = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

// Inserts a default T at `at`, letting a full array grow by `margin` records but never beyond
// kLimit; false when Insert refuses.
template <typename T> bool InsertInto(RecordArray<T, std::int32_t>& a, std::size_t at, std::size_t margin,
                                      EngineHost& host)
{
    if (a.Insert(at, margin, kLimit, T{}))
        return true;
    // Whatever made Insert fail is reported to the user as a memory shortage.
    host.MessageBox("Not enough memory", MessageStyle::Ok);
    return false;
}

// Reads the typed number by the shared colour-entry rule: only colours whose inUse flag is set can
// be taken, and `other` is the colour that may not be taken (the other colour of a border BC, -1
// for a material BC).
int ColourEntry(const ModelStore& m, std::string_view text, int other)
{
    return kernels::ColourNumberEntry(text, other,
                                      [&m](int c) { return m.colours[static_cast<std::size_t>(c)].inUse != 0; });
}

} // namespace

// A negative stored count reads as 0, so index checks against it stay unsigned.
std::size_t BcCount(const ModelStore& m, BcList list)
{
    // Any list value other than Node or Border is treated as the material list.
    const std::int32_t n = list == BcList::Node     ? m.nodeBcs.count
                           : list == BcList::Border ? m.borderBcs.count
                                                    : m.materialBcs.count;
    return static_cast<std::size_t>(std::max(n, 0));
}

bool InsertBc(ModelStore& m, BcList list, std::size_t at, EngineHost& host)
{
    // The growth margins are 100, 50 and 10 records; the material list again takes every other
    // value.
    switch (list) {
    case BcList::Node:
        return InsertInto(m.nodeBcs, at, 100, host);
    case BcList::Border:
        return InsertInto(m.borderBcs, at, 50, host);
    default:
        return InsertInto(m.materialBcs, at, 10, host);
    }
}

bool DeleteBc(ModelStore& m, BcList list, std::size_t at)
{
    switch (list) {
    case BcList::Node:
        return m.nodeBcs.Remove(at);
    case BcList::Border:
        return m.borderBcs.Remove(at);
    default:
        return m.materialBcs.Remove(at);
    }
}

// A bad row or axis is rejected before the text is read.
bool SetNodeBcIndex(ModelStore& m, std::size_t n, int axis, std::string_view text)
{
    if (n >= BcCount(m, BcList::Node) || axis < 0 || axis > 2)
        return false;
    // Empty when the text gives an index outside 0..n for this axis, in either naming.
    const std::optional<int> line =
        kernels::LineIndexEntry(text, axis, m.axes[static_cast<std::size_t>(axis)].n, m.rcl != 0);
    if (!line)
        return false;
    // A reference to the axis field, so that one compare-and-write serves i, j and k.
    std::uint16_t& index = axis == 0 ? m.nodeBcs[n].i : axis == 1 ? m.nodeBcs[n].j : m.nodeBcs[n].k;
    if (index == *line)
        return false;
    index = static_cast<std::uint16_t>(*line);
    return true;
}

int NodeBcIndexNumber(const ModelStore& m, const NodeBcRecord& r, int axis)
{
    const int value = axis == 0 ? r.i : axis == 1 ? r.j : r.k;
    // The inverse of LineIndexEntry: the number the user typed to get this stored index.
    return kernels::ShownLineIndex(value, axis, m.axes[static_cast<std::size_t>(axis)].n, m.rcl != 0);
}

bool SetBorderBcColour(ModelStore& m, std::size_t n, int which, std::string_view text)
{
    if (n >= BcCount(m, BcList::Border))
        return false;
    BorderFaceBcRecord& r = m.borderBcs[n];
    // which 0 edits colour1 and excludes colour2; any other value edits colour2 and excludes
    // colour1.
    std::int16_t& colour = which == 0 ? r.colour1 : r.colour2;
    const int entered = ColourEntry(m, text, which == 0 ? r.colour2 : r.colour1);
    // Comparing before writing lets an unchanged colour return false.
    if (colour == entered)
        return false;
    colour = static_cast<std::int16_t>(entered);
    return true;
}

bool SetMaterialBcColour(ModelStore& m, std::size_t n, std::string_view text)
{
    if (n >= BcCount(m, BcList::Material))
        return false;
    // A material BC has no second colour, so -1 excludes nothing.
    const int entered = ColourEntry(m, text, -1);
    if (m.materialBcs[n].colour == entered)
        return false;
    m.materialBcs[n].colour = static_cast<std::int16_t>(entered);
    return true;
}

} // namespace novelk
