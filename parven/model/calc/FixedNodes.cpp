// Fixed flags in one pass over the cells: each cell takes the conditions of
// its own colour and those of the faces it shares with its +x, +y and +z
// neighbours, each node keeping the highest condition number, which is the
// last in list order.
#include "parven/model/calc/FixedNodes.h"

#include "parven/model/store/Errors.h"

#include <algorithm>
#include <new>

namespace parven {

namespace {

// Corners of a cell on its +x, +y and +z faces (corner 4·di + 2·dj + dk).
constexpr int kUpperFaces[3][4] = {{4, 5, 6, 7}, {2, 3, 6, 7}, {1, 3, 5, 7}};

void Raise(std::vector<std::uint32_t>& fixed, std::int32_t node, std::uint32_t flag)
{
    if (node >= 0 && static_cast<std::size_t>(node) < fixed.size())
        fixed[static_cast<std::size_t>(node)] = std::max(fixed[static_cast<std::size_t>(node)], flag);
}

bool Touches(const BorderFaceBcRecord& r, int a, int b)
{
    if (r.colour1 < 0 || r.colour2 < 0 || a < 0 || b < 0)
        return false;
    return (r.colour1 == a && r.colour2 == b) || (r.colour1 == b && r.colour2 == a);
}

} // namespace

std::vector<std::uint32_t> FindFixedNodes(const ShapeModel& m, const CalcMesh& mesh)
{
    std::vector<std::uint32_t> fixed;
    try {
        fixed.assign(static_cast<std::size_t>(mesh.NodeCount()), 0);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    const std::uint32_t borders = m.borderBcs.count;
    if (borders == 0 && m.materialBcs.count == 0)
        return fixed;
    mesh.ForEachCell([&](const MeshCell& cell) {
        for (std::uint32_t n = 0; n < m.materialBcs.count; ++n) {
            const MaterialBcRecord& r = m.materialBcs[n];
            if (r.type == MATERIAL_TEMP && r.colour == cell.colour)
                for (std::int32_t node : cell.nodes)
                    Raise(fixed, node, borders + n + 1);
        }
        for (int axis = 0; axis < 3; ++axis) {
            const int other = mesh.CellColour(cell.i + (axis == 0), cell.j + (axis == 1), cell.k + (axis == 2));
            for (std::uint32_t n = 0; n < borders; ++n) {
                const BorderFaceBcRecord& r = m.borderBcs[n];
                if (r.type == BORDER_TEMP && Touches(r, cell.colour, other))
                    for (int q : kUpperFaces[axis])
                        Raise(fixed, cell.nodes[static_cast<std::size_t>(q)], n + 1);
            }
        }
    });
    return fixed;
}

float FixedNodeTemperature(const ShapeModel& m, std::span<const std::uint32_t> fixed, std::int32_t node)
{
    if (node < 0 || static_cast<std::size_t>(node) >= fixed.size())
        return 0;
    const std::uint32_t flag = fixed[static_cast<std::size_t>(node)];
    const std::uint32_t borders = m.borderBcs.count;
    if (flag == 0)
        return 0;
    if (flag <= borders)
        return m.borderBcs[flag - 1].temperature;
    const std::uint32_t n = flag - borders - 1;
    return n < m.materialBcs.count ? m.materialBcs[n].temperature : 0.0f;
}

} // namespace parven
