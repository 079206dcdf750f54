// What Parven's 3D view asks of the table windows and tells them: the
// Blocks table's current block and the corner or block a pick selects in
// it (and in the Colours and Clip Colours tables), the Grid or Coordinates
// table's focused grid line and the Areas or U Values table's row. The
// tables implement it and hand it to the view; without it no table is open.
#pragma once
#include "parven/graphics/core/SceneSurfaces.h"

#include <cstdint>

namespace parven {

class ViewTables {
  public:
    virtual ~ViewTables() = default;

    virtual bool BlocksOpen() const = 0;
    // The Blocks table's current block (its row - 1), -1 without one.
    virtual std::int64_t CurrentBlock() const = 0;
    // The Blocks table: selection cleared, row block + 1, column 2, the
    // corner's point selected, repainted.
    virtual void SelectBlockCorner(std::uint32_t block, int corner) = 0;
    // A block picked by its surface: the Blocks table selects its row, the
    // Colours and Clip Colours tables go to its colour; false when none of
    // them is open.
    virtual bool SelectPickedBlock(std::uint32_t block) = 0;
    // The focused grid line of the Grid (a layer) or Coordinates table.
    virtual Highlight FocusedLine() const = 0;
    // The Areas or U Values table's row, 0..2; -1 without one.
    virtual int SelectedRow() const = 0;
};

} // namespace parven
