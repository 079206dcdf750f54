// The block list of an undo snapshot, kept in chunks of 256 blocks, each
// chunk as five columns (colour and selection flags, the x, y and z bounds,
// the coordinates), every column shared with the earlier snapshot's where
// its values are equal. A block's colour typed in then takes one new column
// of 256 colours; a mesh inserted along x one new x column per chunk: a
// snapshot of a large model writes only the little memory the edit changed,
// so its cost follows the block count without the new pages of a whole copy.
#pragma once
#include "novelk/model/store/Records.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace novelk {

class BlockSnapshot {
  public:
    static constexpr std::size_t kChunk = 256;

    // Copies blocks[0..count), sharing every column of a chunk that holds
    // the values of the same column in `earlier` (which may be null).
    void Assign(const BlockRecord* blocks, std::size_t count, const BlockSnapshot* earlier);
    std::size_t size() const { return m_count; }
    // Writes the blocks to out[0..size()).
    void CopyTo(BlockRecord* out) const;
    std::vector<BlockRecord> ToVector() const;
    // Columns held together with another snapshot (for tests of the sharing).
    std::size_t SharedColumnsWith(const BlockSnapshot& other) const;

    struct Head {
        std::uint8_t colour;
        std::uint32_t flags;
    };
    struct Bounds {
        std::uint16_t lo, hi;
    };
    struct Coords {
        float c[6];
    };
    template <typename T> using Column = std::shared_ptr<const std::vector<T>>;
    struct Chunk {
        Column<Head> head;
        Column<Bounds> axes[3];
        Column<Coords> coords;
    };

  private:
    std::vector<Chunk> m_chunks;
    std::size_t m_count = 0;
};

} // namespace novelk
