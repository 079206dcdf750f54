// Replaceable functions between parts of the program: reading a file of
// another program's format into the store (by default the import of a
// bitmap section; tests may replace it with a fake importer). The
// span of grid lines an axis table outlines in the 3D view, and the record
// in the focused row of the condition tables.
#pragma once
#include <functional>
#include <string>

namespace gelmar {

// A box of grid-line indices that an axis table has the 3D view outline:
// lower and upper line per axis, and the table's axis (1 x, 2 y, 3 z).
struct GridSpan {
    int lo[3] = {};
    int hi[3] = {};
    int axis = 1;
};

struct ModelSeams {
    // Reads a file of another program's format into the store; false (after
    // a message) when it cannot.
    std::function<bool(const std::string& path)> importFile;

    // The record in the focused row of the Node BCs, Output Nodes and Output
    // Blocks tables, and the function selected in the Functions table; -1
    // when the table is closed or has no records.
    std::function<int()> focusedNodeBc;
    std::function<int()> focusedOutputNode;
    std::function<int()> focusedOutputBlock;
    std::function<int()> selectedFunction;
};

// The seams in use.
ModelSeams& Seams();
// Puts every seam back to its default.
void ResetSeams();

} // namespace gelmar
