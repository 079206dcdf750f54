// Block snapshots over a list of 1,000 blocks (three whole chunks of 256 and
// a part): after each kind of edit in turn the snapshot gives back exactly
// the blocks it took, and holds new columns only where the edit changed
// values, sharing the rest with the snapshot before.
#include "novelk/model/editing/BlockSnapshot.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace novelk::test {
namespace {

// The columns a snapshot of this many blocks holds: five for each chunk, a part chunk counted
// whole. With the 256-block chunks of the file's comment, 1000 blocks give (1000 + 255) / 256 = 4
// chunks, so 20 columns.
std::size_t Columns(std::size_t blocks)
{
    return 5 * ((blocks + BlockSnapshot::kChunk - 1) / BlockSnapshot::kChunk);
}

TEST(BlockSnapshotTest, EachEditTakesNewColumnsOnlyWhereValuesChanged)
{
    std::vector<BlockRecord> blocks(1000);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        BlockRecord& r = blocks[b];
        r.colour = static_cast<std::uint8_t>(1 + b % 7);
        r.x1 = static_cast<std::uint16_t>(b % 50), r.x2 = static_cast<std::uint16_t>(r.x1 + 1);
        r.y1 = static_cast<std::uint16_t>(b / 50), r.y2 = static_cast<std::uint16_t>(r.y1 + 2);
        r.z1 = 0, r.z2 = 3;
        r.coord[0] = 0.5f * static_cast<float>(b);
    }
    // One edit applied to the running copy, and how many columns its snapshot should hold that the
    // snapshot before it does not.
    struct Case {
        const char* name;
        std::function<void(std::vector<BlockRecord>&)> edit;
        std::size_t newColumns;
    };
    // Appending one block changes only the part chunk (5). Growing to 1025 fills that chunk and
    // opens a fifth (10). After the clear nothing is left to share, so 300 blocks give 2 chunks
    // and 10 columns.
    const Case cases[] = {
        {"nothing", [](auto&) {}, 0},
        {"a colour", [](auto& v) { v[300].colour = 9; }, 1},
        {"selection flags at both ends", [](auto& v) { v[0].flags = 1, v[999].flags = 1; }, 2},
        {"one upper x line", [](auto& v) { ++v[10].x2; }, 1},
        {"a mesh opened along x under every block",
         [](auto& v) {
             for (BlockRecord& r : v)
                 ++r.x1, ++r.x2;
         },
         4},
        {"a coordinate", [](auto& v) { v[600].coord[5] = 2.0f; }, 1},
        {"y and z lines of one block", [](auto& v) { ++v[700].y2, ++v[700].z2; }, 2},
        {"a not-a-number coordinate",
         [](auto& v) { v[5].coord[1] = std::numeric_limits<float>::quiet_NaN(); }, 1},
        {"the same not-a-number again", [](auto&) {}, 0},
        {"a block appended to the part chunk", [](auto& v) { v.push_back(v[3]); }, 5},
        {"a block appended filling a new chunk", [](auto& v) { v.resize(1025, v[4]); }, 10},
        {"cut back to two whole chunks", [](auto& v) { v.resize(512); }, 0},
        {"every block gone", [](auto& v) { v.clear(); }, 0},
        {"blocks again", [&blocks](auto& v) { v.assign(blocks.begin(), blocks.begin() + 300); }, 10},
    };
    BlockSnapshot previous;
    previous.Assign(blocks.data(), blocks.size(), nullptr);
    // A snapshot shares every one of its columns with itself, which is 20 here.
    EXPECT_EQ(previous.SharedColumnsWith(previous), Columns(blocks.size()));
    std::vector<BlockRecord> v = blocks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit(v);
        BlockSnapshot snapshot;
        // Passing the earlier snapshot lets columns whose values are unchanged be shared instead
        // of stored again.
        snapshot.Assign(v.data(), v.size(), &previous);
        ASSERT_EQ(snapshot.size(), v.size());
        const std::vector<BlockRecord> back = snapshot.ToVector();
        // Bit for bit: a NaN is not equal to itself.
        ASSERT_EQ(back.size(), v.size());
        for (std::size_t b = 0; b < v.size(); ++b) {
            EXPECT_TRUE(back[b].colour == v[b].colour && back[b].flags == v[b].flags &&
                        back[b].x1 == v[b].x1 && back[b].x2 == v[b].x2 && back[b].y1 == v[b].y1 &&
                        back[b].y2 == v[b].y2 && back[b].z1 == v[b].z1 && back[b].z2 == v[b].z2 &&
                        std::memcmp(back[b].coord, v[b].coord, sizeof v[b].coord) == 0)
                << "block " << b;
        }
        // New columns are the total less the shared ones. The repeated NaN expects 0, so unchanged
        // values must count as equal bit for bit.
        EXPECT_EQ(Columns(v.size()) - snapshot.SharedColumnsWith(previous), c.newColumns);
        // Each case is compared with the snapshot of the case before, so the edits pile up.
        previous = snapshot;
    }
}

} // namespace
} // namespace novelk::test
