// Column-wise shared block snapshots (see BlockSnapshot.h).
#include "novelk/model/editing/BlockSnapshot.h"

#include <algorithm>
#include <cstring>

namespace novelk {

// Every field of a block is in one of the columns.
static_assert(sizeof(BlockRecord) == 44, "a block field was added: give it a column");

namespace {

using Head = BlockSnapshot::Head;
using Bounds = BlockSnapshot::Bounds;
using Coords = BlockSnapshot::Coords;

Head HeadOf(const BlockRecord& b)
{
    return {b.colour, b.flags};
}

// The Same overloads let TakeColumn compare any column type by overload resolution.
bool Same(const Head& a, const Head& b)
{
    return a.colour == b.colour && a.flags == b.flags;
}

bool Same(const Bounds& a, const Bounds& b)
{
    return a.lo == b.lo && a.hi == b.hi;
}

// Bit for bit, so that a snapshot gives back exactly what it took.
bool Same(const Coords& a, const Coords& b)
{
    return std::memcmp(a.c, b.c, sizeof a.c) == 0;
}

// The coordinate bytes are copied verbatim, so that Same's memcmp and CopyTo see exactly the
// stored bits.
Coords CoordsOf(const BlockRecord& b)
{
    Coords c;
    std::memcpy(c.c, b.coord, sizeof c.c);
    return c;
}

// Axis 0 gives x, 1 gives y, any other value z.
Bounds BoundsOf(const BlockRecord& b, int axis)
{
    return axis == 0 ? Bounds{b.x1, b.x2} : axis == 1 ? Bounds{b.y1, b.y2} : Bounds{b.z1, b.z2};
}

// The column of blocks[0..n) by value(block): the earlier one when all its
// values are equal, else a new one.
template <typename T, typename Value>
BlockSnapshot::Column<T> TakeColumn(const BlockRecord* blocks, std::size_t n,
                                    const BlockSnapshot::Column<T>* earlier, Value value)
{
    // An earlier column is reused only when it exists and has the same length; elements are
    // compared in order and the scan stops at the first difference. For example, with one block's
    // colour changed at index 10, the head column fails at i = 10 and is rebuilt, while the three
    // bounds columns and the coordinates compare equal and are shared.
    if (earlier && *earlier && (*earlier)->size() == n) {
        const std::vector<T>& old = **earlier;
        std::size_t i = 0;
        while (i < n && Same(value(blocks[i]), old[i]))
            ++i;
        if (i == n)
            return *earlier;
    }
    // A new column copies all n values, not just the changed ones.
    auto fresh = std::make_shared<std::vector<T>>();
    fresh->reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        fresh->push_back(value(blocks[i]));
    return fresh;
}

} // namespace

void BlockSnapshot::Assign(const BlockRecord* blocks, std::size_t count, const BlockSnapshot* earlier)
{
    // The chunk count rounds up: count = 2 * kChunk + 1 gives three chunks, the last holding one
    // block.
    std::vector<Chunk> chunks((count + kChunk - 1) / kChunk);
    for (std::size_t k = 0; k < chunks.size(); ++k) {
        const std::size_t first = k * kChunk, n = std::min(kChunk, count - first);
        const BlockRecord* at = blocks + first;
        // Chunk k is compared only with the earlier snapshot's chunk k, so after blocks shift
        // between chunks their columns are shared only where the values still match position by
        // position.
        const Chunk* old = earlier && k < earlier->m_chunks.size() ? &earlier->m_chunks[k] : nullptr;
        Chunk& c = chunks[k];
        c.head = TakeColumn<Head>(at, n, old ? &old->head : nullptr, HeadOf);
        for (int a = 0; a < 3; ++a)
            c.axes[a] = TakeColumn<Bounds>(at, n, old ? &old->axes[a] : nullptr,
                                           [a](const BlockRecord& b) { return BoundsOf(b, a); });
        c.coords = TakeColumn<Coords>(at, n, old ? &old->coords : nullptr, CoordsOf);
    }
    // Building into a local and swapping at the end keeps `earlier` intact throughout, even when
    // it is this same snapshot.
    m_chunks.swap(chunks);
    m_count = count;
}

// out must have room for m_count records; the chunks are written back in order.
void BlockSnapshot::CopyTo(BlockRecord* out) const
{
    for (const Chunk& c : m_chunks) {
        // Every column of a chunk was built with the same n, so the head column's size serves for
        // all five.
        const std::size_t n = c.head->size();
        for (std::size_t i = 0; i < n; ++i, ++out) {
            out->colour = (*c.head)[i].colour;
            out->flags = (*c.head)[i].flags;
            out->x1 = (*c.axes[0])[i].lo, out->x2 = (*c.axes[0])[i].hi;
            out->y1 = (*c.axes[1])[i].lo, out->y2 = (*c.axes[1])[i].hi;
            out->z1 = (*c.axes[2])[i].lo, out->z2 = (*c.axes[2])[i].hi;
            std::memcpy(out->coord, (*c.coords)[i].c, sizeof out->coord);
        }
    }
}

std::vector<BlockRecord> BlockSnapshot::ToVector() const
{
    std::vector<BlockRecord> v(m_count);
    CopyTo(v.data());
    return v;
}

// Counts columns that hold the same shared vector (by pointer identity, not by value), five per
// chunk over the chunks both have. For example, after one block's colour edit in a three-chunk
// snapshot, 14 of 15 columns are shared.
std::size_t BlockSnapshot::SharedColumnsWith(const BlockSnapshot& other) const
{
    std::size_t shared = 0;
    for (std::size_t k = 0; k < m_chunks.size() && k < other.m_chunks.size(); ++k) {
        const Chunk &a = m_chunks[k], &b = other.m_chunks[k];
        shared += (a.head == b.head) + (a.coords == b.coords);
        for (int x = 0; x < 3; ++x)
            shared += a.axes[x] == b.axes[x];
    }
    return shared;
}

} // namespace novelk
