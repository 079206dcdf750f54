// Colour extremes and colour heat flows over the cells of the fitted mesh.
#include "parven/model/calc/ColourResults.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace parven {

void ComputeColourTemperatures(ShapeModel& m, const CalcMesh& mesh, std::span<const double> temperature)
{
    for (ColourRecord& c : m.colours)
        if (c.inUse) {
            // Both bounds start at sentinels that the first in-range corner of the colour
            // replaces. A used colour that no cell carries keeps 9e9, -9e9 and node 0.
            c.minTemperature = 9.0e9f;
            c.maxTemperature = -9.0e9f;
            c.minNode = c.maxNode = 0;
        }
    mesh.ForEachCell([&](const MeshCell& cell) {
        ColourRecord& c = m.colours[static_cast<std::size_t>(cell.colour)];
        if (!c.inUse)
            return;
        for (std::int32_t n : cell.nodes) {
            // Corners without a node (negative) or beyond the temperature array are skipped. A
            // cell whose corners all fall out changes nothing.
            if (n < 0 || static_cast<std::size_t>(n) >= temperature.size())
                continue;
            const float t = static_cast<float>(temperature[static_cast<std::size_t>(n)]);
            // The comparisons are strict. With corners at 20, 20 and 15 in that order, the minimum
            // goes to the node of 15, and the maximum keeps the first node of 20.
            if (t < c.minTemperature) {
                c.minTemperature = t;
                c.minNode = static_cast<std::uint32_t>(n);
            }
            if (t > c.maxTemperature) {
                c.maxTemperature = t;
                c.maxNode = static_cast<std::uint32_t>(n);
            }
        }
    });
}

namespace {

bool CollectsFlows(const ColourRecord& c)
{
    // Material colours collect no boundary flow. A simple BC whose hglo and flux are both 0
    // collects none either.
    if (!c.inUse || c.type == MATERIAL || c.type == EQUIMAT)
        return false;
    return !(c.type == BC_SIMPL && c.hglo == 0 && c.flux == 0);
}

} // namespace

void ComputeColourFlows(ShapeModel& m, const CalcMesh& mesh, std::span<double> nodeFlows,
                        std::span<const double> ownHeat, std::span<const kernels::FixedPointFlow> fixedPoints)
{
    // Own heat is taken over the shorter of the two spans. For example, a flow of 5 with own heat
    // 2 leaves 3, and nodes beyond ownHeat keep their full flow.
    for (std::size_t n = 0; n < std::min(nodeFlows.size(), ownHeat.size()); ++n)
        nodeFlows[n] -= ownHeat[n];
    // Summed in double, stored as the records' floats.
    std::array<double, kColourCount> in{}, out{};
    mesh.ForEachCell([&](const MeshCell& cell) {
        const auto colour = static_cast<std::size_t>(cell.colour);
        if (!CollectsFlows(m.colours[colour]))
            return;
        for (std::int32_t n : cell.nodes) {
            if (n < 0 || static_cast<std::size_t>(n) >= nodeFlows.size())
                continue;
            double& f = nodeFlows[static_cast<std::size_t>(n)];
            // A flow of +4 adds 4 to in. A flow of -3 adds 3 to out, so both sums stay
            // non-negative.
            if (f > 0)
                in[colour] += f;
            else
                out[colour] -= f;
            // Clearing consumes the caller's nodeFlows. A corner shared with a later collecting
            // cell then adds 0, so it counts only for the first cell visited.
            f = 0;
        }
    });
    for (const kernels::FixedPointFlow& f : fixedPoints) {
        if (f.colour < 0 || f.colour >= kColourCount || !CollectsFlows(m.colours[std::size_t(f.colour)]))
            continue;
        (f.flow >= 0 ? in : out)[std::size_t(f.colour)] += std::abs(f.flow);
    }
    // Unused colours keep their old flows. A used colour that collects nothing gets 0 for both,
    // since in and out start zeroed.
    for (std::size_t c = 0; c < m.colours.size(); ++c)
        if (m.colours[c].inUse) {
            m.colours[c].flowIn = static_cast<float>(in[c]);
            m.colours[c].flowOut = static_cast<float>(out[c]);
        }
}

} // namespace parven
