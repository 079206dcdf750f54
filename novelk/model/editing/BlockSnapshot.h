// The block list of an undo snapshot, kept in chunks of 256 blocks, each
// chunk as five columns (colour and selection flags, the x, y and z bounds,
// the coordinates), every column shared with the earlier snapshot's where
// its values are equal. A block's colour typed in then takes one new column
// of 256 colours; a mesh inserted along x one new x column per chunk: a
// snapshot of a large model writes only the little memory the edit changed,
// so its cost follows the block count without the new pages of a whole copy.
#pragma once
#include "common/core/ColumnSnapshot.h"
#include "novelk/model/store/Records.h"

#include <cstdint>
#include <cstring>

namespace novelk {

// Every field of a block is in one of the columns.
static_assert(sizeof(BlockRecord) == 44, "a block field was added: give it a column");

struct BlockHeadColumn {
    struct Value {
        std::uint8_t colour;
        std::uint32_t flags;
    };
    static Value Take(const BlockRecord& b) { return {b.colour, b.flags}; }
    static void Put(BlockRecord& b, const Value& v) { b.colour = v.colour, b.flags = v.flags; }
    static bool Same(const Value& a, const Value& b) { return a.colour == b.colour && a.flags == b.flags; }
};

// The lower and upper grid line of an axis.
template <int Axis> struct BlockBoundsColumn {
    struct Value {
        std::uint16_t lo, hi;
    };
    static Value Take(const BlockRecord& b)
    {
        return Axis == 0 ? Value{b.x1, b.x2} : Axis == 1 ? Value{b.y1, b.y2} : Value{b.z1, b.z2};
    }
    static void Put(BlockRecord& b, const Value& v)
    {
        (Axis == 0 ? b.x1 : Axis == 1 ? b.y1 : b.z1) = v.lo;
        (Axis == 0 ? b.x2 : Axis == 1 ? b.y2 : b.z2) = v.hi;
    }
    static bool Same(const Value& a, const Value& b) { return a.lo == b.lo && a.hi == b.hi; }
};

struct BlockCoordsColumn {
    struct Value {
        float c[6];
    };
    static Value Take(const BlockRecord& b)
    {
        Value v;
        std::memcpy(v.c, b.coord, sizeof v.c);
        return v;
    }
    static void Put(BlockRecord& b, const Value& v) { std::memcpy(b.coord, v.c, sizeof b.coord); }
    // Bit for bit, so that a snapshot gives back exactly what it took.
    static bool Same(const Value& a, const Value& b) { return std::memcmp(a.c, b.c, sizeof a.c) == 0; }
};

using BlockSnapshot = common::ColumnSnapshot<BlockRecord, 256, BlockHeadColumn, BlockBoundsColumn<0>,
                                             BlockBoundsColumn<1>, BlockBoundsColumn<2>, BlockCoordsColumn>;

} // namespace novelk
