// The context help of the status bar's first pane: a help text for the
// focused cell of the active table, chosen by table, column and what the
// row holds. The answer is the string-table entry of the text, or 0 for an
// empty pane.
#pragma once

namespace parven {

enum class HelpTable { None, BlockPoints, Blocks, MaterialBcs, BorderBcs, Colours };

// The focused cell and what its row holds.
struct HelpCell {
    HelpTable table = HelpTable::None;
    int column = 0;
    // Blocks: the shape of a SOLID block (0 RECT .. 4 PBAL), -1 for others.
    // Material and border-face BCs: the BC type (0 temperature, 1 power or
    // flux). Colours: the colour type (0 MATERIAL .. 7 TRANSMAT).
    int kind = 0;
    int rule = 0;           // Colours: the surface rule of the colour
    int records = 1;        // BC tables: the number of BCs
    bool gridNumbers = false; // Block Points: coordinates shown as grid-line numbers
    bool radiating = false;   // Colours: the model has radiating colours
};

// "Coordinate Unit = %g m": the Block Points table's text, with the unit.
inline constexpr unsigned kCoordinateUnitHelp = 281;

unsigned ContextHelpString(const HelpCell& cell);

} // namespace parven
