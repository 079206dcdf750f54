// The per-colour results of a solved block grid over explicit data: the
// lowest and highest node value over each colour's cells with the grid
// points where they occur, and the heat flowing into the object through each
// boundary colour, summed from the nodes' boundary flows of a heat balance.
#pragma once
#include "common/kernels/NodeNumbering.h"

#include <cstdint>
#include <functional>
#include <span>

namespace kernels {

struct ColourExtremes {
    float lowest = 9.0e9f;
    float highest = -9.0e9f;
    std::uint16_t lowestPoint[3] = {};
    std::uint16_t highestPoint[3] = {};
};

struct ColourFlows {
    float in = 0;  // sum of the positive node flows, W
    float out = 0; // sum of the negated negative ones, W (>= 0)
};

// extremes holds 256 entries: those of the colours with reset[colour] start
// again from 9e9 and -9e9; then every cell with a colour passes the value
// (value(node), never called with -1) of each of its eight corner points
// that has a node. Cells are visited i outermost, k innermost, corners i,
// then j, then k from the cell's index to index + 1; a value strictly below
// the lowest (above the highest) replaces it with its point, so ties keep
// the first point met. On the team's threads pieces of cell planes find
// their own extremes, taken in piece order in the same way: the result is
// that of one pass. value may be called on any of the team's threads.
void ComputeColourExtremes(const CellGrid& cells, const NodeGrid& nodes,
                           const std::function<double(std::int32_t node)>& value, std::span<const bool> reset,
                           std::span<ColourExtremes> extremes, ThreadTeam* team = nullptr);

// flows holds 256 entries: those with reset[colour] become 0; then every
// cell of a colour with collect[colour] adds the boundary flow nodeFlows[n]
// of each of its eight corner unknowns n (below nodeFlows.size()) to its
// colour's in or out and sets it to 0, so that a node shared by several
// cells counts once, for the first cell met (cells i outermost, k innermost).
void DistributeColourHeatFlows(const CellGrid& cells, const NodeGrid& nodes, std::span<double> nodeFlows,
                               std::span<const bool> reset, std::span<const bool> collect,
                               std::span<ColourFlows> flows);

// The heat a boundary colour passes into a grid point of fixed temperature
// (which has no balance of its own), from its surface terms.
struct FixedPointFlow {
    int colour = 0;
    double flow = 0; // W, positive into the model
};

// As DistributeColourHeatFlows, the heat each colour's surface passes into
// the model: from each node's boundary flow the heat of its sources and of
// its conduction from fixed-temperature nodes (ownHeat, one entry per node
// below nodeFlows.size(); that heat is theirs) is taken first; then the
// flow of each fixed point goes to its colour's in or out when collected.
void DistributeSurfaceHeatFlows(const CellGrid& cells, const NodeGrid& nodes, std::span<double> nodeFlows,
                                std::span<const double> ownHeat, std::span<const FixedPointFlow> fixedPoints,
                                std::span<const bool> reset, std::span<const bool> collect,
                                std::span<ColourFlows> flows);

} // namespace kernels
