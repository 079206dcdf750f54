// The block list of an undo snapshot, kept in chunks of 256 blocks, each
// chunk as five columns (the kind, form, shape, marks and colour; the x, the
// y and the z coordinates of the eight points; the STL name and triangle
// run), every column shared with the earlier snapshot's where its values are
// equal. A block's colour typed in then takes one new column of 256 heads;
// a mesh inserted along x with the block points linked one new x column per
// chunk, a quarter of the blocks' memory, where a whole copy of the blocks
// would fill as many new pages as the blocks take.
#pragma once
#include "common/core/ColumnSnapshot.h"
#include "parven/model/store/Records.h"

#include <cstdint>
#include <cstring>

namespace parven {

// Every field of a block is in one of the columns.
static_assert(sizeof(BlockRecord) == 116, "a block field was added: give it a column");

struct BlockHeadColumn {
    struct Value {
        std::uint8_t kind, form, shape, filled, selectedPoint, edited, colour, selected;
    };
    static Value Take(const BlockRecord& b)
    {
        return {b.kind, b.form, b.shape, b.filled, b.selectedPoint, b.edited, b.colour, b.selected};
    }
    static void Put(BlockRecord& b, const Value& v)
    {
        b.kind = v.kind, b.form = v.form, b.shape = v.shape, b.filled = v.filled;
        b.selectedPoint = v.selectedPoint, b.edited = v.edited, b.colour = v.colour, b.selected = v.selected;
    }
    static bool Same(const Value& a, const Value& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

// One coordinate of the eight points P1..P8.
template <int Axis> struct BlockPointsColumn {
    struct Value {
        float c[8];
    };
    static Value Take(const BlockRecord& b)
    {
        Value v;
        for (int p = 0; p < 8; ++p)
            v.c[p] = b.points[p][Axis];
        return v;
    }
    static void Put(BlockRecord& b, const Value& v)
    {
        for (int p = 0; p < 8; ++p)
            b.points[p][Axis] = v.c[p];
    }
    // Bit for bit, so that a snapshot gives back exactly what it took.
    static bool Same(const Value& a, const Value& b) { return std::memcmp(a.c, b.c, sizeof a.c) == 0; }
};

struct BlockStlColumn {
    struct Value {
        std::uint32_t name, firstTriangle, triangleCount;
    };
    static Value Take(const BlockRecord& b) { return {b.stlName, b.firstTriangle, b.triangleCount}; }
    static void Put(BlockRecord& b, const Value& v)
    {
        b.stlName = v.name, b.firstTriangle = v.firstTriangle, b.triangleCount = v.triangleCount;
    }
    static bool Same(const Value& a, const Value& b)
    {
        return a.name == b.name && a.firstTriangle == b.firstTriangle && a.triangleCount == b.triangleCount;
    }
};

using BlockSnapshot = common::ColumnSnapshot<BlockRecord, 256, BlockHeadColumn, BlockPointsColumn<0>,
                                             BlockPointsColumn<1>, BlockPointsColumn<2>, BlockStlColumn>;

} // namespace parven
