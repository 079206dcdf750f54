// Numbering the nodes of the fitted grid: a node (i, j, k) is used when one
// of the up to eight cells around it has a conducting colour (MATERIAL,
// EQUIMAT or TRANSMAT); used nodes are numbered in the order i, j, k and
// every node column keeps its runs of used nodes as a short range list
// (NodeTable.h), shared with an equal neighbour. A node's number is found by
// a walk over its column's list; whole columns are expanded at once for the
// loops that visit every node.
#pragma once
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <cstdint>
#include <span>

namespace parven {

// Room added to the range store when a list does not fit (words).
constexpr std::size_t kRangeStoreGrowth = 100000;

// Whether cells of the colour word (kVoidColour for void) conduct heat.
bool IsConductingColour(const ShapeModel& m, std::uint16_t colour);

// Numbers the used nodes of the filled grid (mesh.fill) into mesh.nodes,
// after freeing the old tables, and makes room for one fitted position per
// node. The Esc check runs every 10000 nodes. EngineError Memory when the
// tables cannot be had.
void NumberUsedNodes(const ShapeModel& m, MeshState& mesh, EngineHost& host);

// The number of node (i, j, k); -1 when the node is unused, lies outside
// the grid or no node tables exist.
std::int32_t GetNodeIndex(const NodeTable& t, int i, int j, int k);

// Writes the numbers of the nz + 1 nodes of column (i, j) into out (-1 for
// an unused node); the column must lie in the table.
void ExpandNodeColumn(const NodeTable& t, int i, int j, std::span<std::int32_t> out);

void FreeNodeTables(NodeTable& t);

} // namespace parven
