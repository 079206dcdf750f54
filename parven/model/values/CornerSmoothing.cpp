// Corner smoothing: the eight cells around a node are read from the two cell
// rows beside its node row, the node numbers from its expanded column.
#include "parven/model/values/CornerSmoothing.h"

#include "parven/model/mesh/CellColumns.h"
#include "parven/model/mesh/NodeNumbering.h"

#include <bit>
#include <optional>
#include <vector>

namespace parven {

namespace {

bool IsSolid(const ShapeModel& m, std::uint16_t word)
{
    if (word >= kColourCount)
        return false;
    const int type = m.colours[word].type;
    return type == MATERIAL || type == EQUIMAT;
}

// The cells around node (i, j, k), bit 4·dx + 2·dy + dz for the cell at
// (i - 1 + dx, j - 1 + dy, k - 1 + dz): the mask of the minority cells, 0
// when the node takes no correction.
unsigned MinorityCells(const ShapeModel& m, const CellRowPair& rows, int i, int j, int k)
{
    unsigned solid = 0;
    std::uint16_t solidColour = kVoidColour, otherColour = kVoidColour;
    bool otherSeen = false;
    for (unsigned q = 0; q < 8; ++q) {
        const std::uint16_t c = rows.Colour(i - 1 + int(q >> 2), j - 1 + int(q >> 1 & 1), k - 1 + int(q & 1));
        if (IsSolid(m, c)) {
            if (solid != 0 && c != solidColour)
                return 0;
            solidColour = c;
            solid |= 1u << q;
        } else {
            if (otherSeen && c != otherColour)
                return 0;
            otherColour = c;
            otherSeen = true;
        }
    }
    const int count = std::popcount(solid);
    if (count == 1 || count == 2)
        return solid;
    if (count == 6 || count == 7)
        return ~solid & 0xffu;
    return 0;
}

// The corrected value of node (i, j, k) from its neighbours toward the
// minority cells; none for two cells that do not share a face or for a
// neighbour without a node.
std::optional<double> SmoothedValue(const ShapeModel& m, const MeshState& mesh, std::span<const double> t, int i, int j, int k,
                     unsigned minority)
{
    const unsigned first = unsigned(std::countr_zero(minority));
    const unsigned d[3] = {first >> 2, first >> 1 & 1, first & 1};
    // Two minority cells must share a face; the axis they differ on is left out.
    const unsigned differ = minority == (1u << first) ? 0 : first ^ unsigned(std::countr_zero(minority & (minority - 1)));
    if (differ != 0 && std::popcount(differ) != 1)
        return std::nullopt;
    const int at[3] = {i, j, k};
    const double t0 = t[std::size_t(GetNodeIndex(mesh.nodes, i, j, k))];
    double sum = 0, weights = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (differ == (4u >> axis))
            continue;
        int next[3] = {i, j, k};
        next[axis] += d[axis] != 0 ? 1 : -1;
        const std::int32_t n = GetNodeIndex(mesh.nodes, next[0], next[1], next[2]);
        if (n < 0)
            return std::nullopt;
        const double w = m.axes[std::size_t(axis)].widths[std::size_t(at[axis] - 1 + int(d[axis]))];
        sum += (t0 + t[std::size_t(n)]) / w;
        weights += 1 / w;
    }
    return sum / (2 * weights);
}

} // namespace

void CopyResultsToGrid(const ShapeModel& m, const MeshState& mesh, std::span<double> temperature)
{
    const NodeTable& nodes = mesh.nodes;
    if (!nodes.Present() || !mesh.fill.Present())
        return;
    const std::vector<double> original(temperature.begin(), temperature.end());
    CellRowPair rows(mesh.fill);
    std::vector<std::int32_t> column(std::size_t(nodes.nz) + 1);
    for (int i = 0; i < nodes.nx; ++i) {
        rows.Advance(i);
        if (i == 0)
            continue;
        for (int j = 1; j < nodes.ny; ++j) {
            ExpandNodeColumn(nodes, i, j, column);
            for (int k = 1; k < nodes.nz; ++k) {
                const std::int32_t n = column[std::size_t(k)];
                if (n < 0)
                    continue;
                const unsigned minority = MinorityCells(m, rows, i, j, k);
                if (minority == 0)
                    continue;
                if (const std::optional<double> value = SmoothedValue(m, mesh, original, i, j, k, minority))
                    temperature[std::size_t(n)] = *value;
            }
        }
    }
}

} // namespace parven
