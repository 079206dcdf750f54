// The interface table over the cells' +x, +y and +z faces, so that every
// face between two cells is met once.
#include "parven/model/values/InterfaceTemperatures.h"

#include "parven/model/mesh/CellEdges.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace parven {

namespace {

// Indexes the colour table with no range check, so the caller must pass a colour that is a valid
// table index.
bool IsSolid(const ShapeModel& m, int colour)
{
    const int type = m.colours[std::size_t(colour)].type;
    return type == MATERIAL || type == EQUIMAT;
}

// Half the length of the cross product of two edges from a, computed in double. For example, legs
// of 2 and 3 along x and y give a cross product of (0, 0, 6), so the area is 3.
double Area(const CalcMesh& mesh, std::int32_t a, std::int32_t b, std::int32_t c)
{
    const std::array<float, 3> pa = mesh.NodePosition(a), pb = mesh.NodePosition(b), pc = mesh.NodePosition(c);
    double u[3], v[3];
    for (int k = 0; k < 3; ++k)
        u[k] = double(pb[k]) - pa[k], v[k] = double(pc[k]) - pa[k];
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

void AddInterfaceFace(const CalcMesh& mesh, std::span<const double> t, const std::int32_t (&f)[4], InterfaceRecord& r)
{
    // Splits the face along the f[0]–f[2] diagonal, so a corner without a node drops only the
    // triangles that use it. For example, f[1] < 0 drops only the first triangle.
    const std::int32_t triangles[2][3] = {{f[0], f[1], f[2]}, {f[0], f[2], f[3]}};
    for (const auto& tri : triangles) {
        if (tri[0] < 0 || tri[1] < 0 || tri[2] < 0)
            continue;
        const double area = Area(mesh, tri[0], tri[1], tri[2]);
        // Degenerate triangles are skipped so that their nodes do not reach minimum or maximum.
        if (area <= 0)
            continue;
        double sum = 0;
        for (std::int32_t n : tri) {
            const double value = t[std::size_t(n)];
            sum += value;
            r.minimum = std::min(r.minimum, float(value));
            r.maximum = std::max(r.maximum, float(value));
        }
        r.area += area;
        // Adds the triangle's area times the mean of its three nodes. For example, area 2 with
        // values 10, 20 and 30 adds 40, and Mean() later divides the total by the total area.
        r.temperatureSum += area * sum / 3;
    }
}

} // namespace

std::vector<InterfaceRecord> ComputeInterfaceTemperatures(const ShapeModel& m, const CalcMesh& mesh,
                                                          std::span<const double> temperature)
{
    std::vector<InterfaceRecord> table;
    try {
        // 256 × 256 records, one for each ordered pair, although InterfaceIndex only fills the
        // entries with a ≤ b. A failed allocation becomes EngineError::Memory.
        table.resize(std::size_t(kColourCount) * kColourCount);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    mesh.ForEachCell([&](const MeshCell& cell) {
        for (int side = 1; side < 6; side += 2) {
            const CellFace& face = kCellFaces[std::size_t(side)];
            const int other =
                mesh.CellColour(cell.i + face.offset[0], cell.j + face.offset[1], cell.k + face.offset[2]);
            // Skips faces with a negative neighbour colour, faces between cells of the same
            // colour, and faces where neither side is solid.
            if (other < 0 || other == cell.colour || (!IsSolid(m, cell.colour) && !IsSolid(m, other)))
                continue;
            std::int32_t f[4];
            for (int c = 0; c < 4; ++c)
                f[c] = cell.nodes[std::size_t(face.corner[c])];
            // InterfaceIndex orders the pair, so faces seen as (a, b) or (b, a) add to one record.
            AddInterfaceFace(mesh, temperature, f, table[InterfaceIndex(cell.colour, other)]);
        }
    });
    return table;
}

} // namespace parven
