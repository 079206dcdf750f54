// The per-colour results of a solution: each used colour's lowest and
// highest node temperature over its cells with the nodes where they occur,
// and the heat flows through each boundary colour, summed from the boundary
// flows of its cells' corner nodes.
#pragma once
#include "common/kernels/ColourResults.h"
#include "parven/model/calc/CalcArrays.h"
#include "parven/model/mesh/CalcMesh.h"
#include "parven/model/store/ShapeModel.h"

#include <span>

namespace parven {

// Every used colour starts from 9e9 and -9e9 (node 0); then each cell of the
// colour passes the temperature of each corner node, in corner order; a value
// strictly below the lowest (above the highest) replaces it with its node,
// so ties keep the first node met.
void ComputeColourTemperatures(ShapeModel& m, const CalcMesh& mesh, std::span<const double> temperature);

// Every used colour's flows become 0; then each cell of a colour that is
// neither MATERIAL nor EQUIMAT (nor BC_SIMPL with hglo and flux 0) adds the
// flow of each corner node to its colour's flowIn when positive, to its
// flowOut (as a positive number) when negative, and clears it, so that a
// node shared by several cells counts once. nodeFlows holds one flow per
// grid node, W, positive into the object. From each node's flow the heat of
// its sources and of its conduction from fixed nodes (ownHeat, which is
// theirs) is taken first; after the cells, each fixed node's flow from a
// colour's surface (fixedPoints) goes to that colour's in or out.
void ComputeColourFlows(ShapeModel& m, const CalcMesh& mesh, std::span<double> nodeFlows,
                        std::span<const double> ownHeat = {},
                        std::span<const kernels::FixedPointFlow> fixedPoints = {});

} // namespace parven
