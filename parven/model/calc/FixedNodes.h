// The grid nodes that boundary conditions of known temperature fix: the
// nodes of the faces where cells of a border-face BC's two colours touch,
// and the nodes of the cells of a material BC's colour. A node's flag names
// its condition: border-face BC n is n + 1, material BC n follows the
// border-face BCs (their count + n + 1); 0 is a free node. Where several
// conditions of known temperature meet, the last in that order holds; a
// condition of known heat flux or power frees no node.
#pragma once
#include "parven/model/mesh/CalcMesh.h"
#include "parven/model/store/ShapeModel.h"

#include <cstdint>
#include <span>
#include <vector>

namespace parven {

// One flag per grid node. EngineError Memory when the flags cannot be had.
std::vector<std::uint32_t> FindFixedNodes(const ShapeModel& m, const CalcMesh& mesh);

// The temperature (`bort` or `matt`) of the condition that fixes the node;
// 0 for a free node.
float FixedNodeTemperature(const ShapeModel& m, std::span<const std::uint32_t> fixed, std::int32_t node);

} // namespace parven
