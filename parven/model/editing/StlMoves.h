// Moving an STL block's triangles in place (Stretch, Transform, Set Origin):
// the block gets private copies of its vertices, each is moved once, and its
// triangles are written at once to the file the user chose with the engine's
// STL writer, so that the block always names a file that holds it. A file the
// model reads (the data file, any STL block's file) is never written over, and
// a write that fails leaves the block as it was.
#pragma once
#include "parven/model/editing/EditResult.h"
#include "parven/model/store/ShapeModel.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace parven {

// Asks where a moved STL block goes (the Save dialog "STL Files (*.stl)"),
// given the block and the suggested path: the chosen path, or nothing when
// the user cancels.
using StlFileChooser = std::function<std::optional<std::string>(std::size_t block, const std::string& suggested)>;

// The path offered for block i: the data file's folder, the block's name, ".stl".
std::string SuggestedStlPath(const ShapeModel& m, std::size_t i);

// True when path names the data file or the file of an STL block.
bool IsFileTheModelReads(const ShapeModel& m, const std::string& path);

// Asks for block i's new file and moves every vertex of its triangles once
// by `move` (snapped by the caller's function), writes the file and gives the
// block its title as name; the vertices are joined again. Cancel: unchanged,
// stlCancelled. A file the model reads or one that cannot be written: refused
// with a message, the block as it was.
EditResult MoveStlBlock(ShapeModel& m, std::size_t i, const StlFileChooser& choose,
                        const std::function<void(float p[3])>& move);

} // namespace parven
