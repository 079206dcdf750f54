// The iso-surface of the single temperature (see IsoSurface.h): the face
// segments of a cell, their loops and fans, the buffer and the build over
// the clip range.
#include "novelk/graphics/core/IsoSurface.h"

#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

namespace novelk {

namespace {

// The corners of the twelve edges, lower corner first.
constexpr int kEdgeCorners[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                     {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// The corners of the six faces, counter-clockwise seen from outside the
// cell: x-min, x-max, y-min, y-max, z-min, z-max.
constexpr int kFaceCycles[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                   {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};

constexpr std::array<std::array<int, 8>, 8> EdgeTable()
{
    std::array<std::array<int, 8>, 8> t{};
    for (auto& row : t)
        row.fill(-1);
    for (int e = 0; e < 12; ++e) {
        t[kEdgeCorners[e][0]][kEdgeCorners[e][1]] = e;
        t[kEdgeCorners[e][1]][kEdgeCorners[e][0]] = e;
    }
    return t;
}
constexpr auto kEdgeOf = EdgeTable();

// The faces (bits 0..5) each edge lies on.
constexpr std::array<int, 12> EdgeFaces()
{
    std::array<int, 12> faces{};
    for (int f = 0; f < 6; ++f)
        for (int p = 0; p < 4; ++p)
            faces[kEdgeOf[kFaceCycles[f][p]][kFaceCycles[f][(p + 1) % 4]]] |= 1 << f;
    return faces;
}
constexpr auto kEdgeFaces = EdgeFaces();

constexpr std::uint8_t kCyan[4] = {0, 255, 255, 255};

// Follows the segments of the six faces: next[e] is the cut edge that the
// segment starting at cut edge e ends on. Seen from outside, a segment runs
// from the edge where a run of above corners ends to the edge where it
// starts, so the two cells of a face run its segments in opposite senses.
void FaceSegments(const bool above[8], int next[12])
{
    for (const auto& cycle : kFaceCycles) {
        for (int p = 0; p < 4; ++p) {
            const int prev = cycle[(p + 3) % 4];
            if (!above[cycle[p]] || above[prev])
                continue;
            const int entry = kEdgeOf[prev][cycle[p]];
            int q = p;
            while (above[cycle[(q + 1) % 4]])
                q = (q + 1) % 4;
            next[kEdgeOf[cycle[q]][cycle[(q + 1) % 4]]] = entry;
        }
    }
}

void Subtract(const float a[3], const float b[3], float out[3])
{
    for (int c = 0; c < 3; ++c)
        out[c] = a[c] - b[c];
}

IsoSurfaceTriangle MakeTriangle(const float a[3], const float b[3], const float c[3])
{
    IsoSurfaceTriangle t{};
    std::copy(a, a + 3, t.vertices[0]);
    std::copy(b, b + 3, t.vertices[1]);
    std::copy(c, c + 3, t.vertices[2]);
    float u[3], v[3];
    Subtract(c, a, u);
    Subtract(b, a, v);
    t.normal[0] = u[1] * v[2] - u[2] * v[1];
    t.normal[1] = u[2] * v[0] - u[0] * v[2];
    t.normal[2] = u[0] * v[1] - u[1] * v[0];
    return t;
}

// The triangles of one loop of cut edges, fanned from its lowest edge, each
// (p0, p[i+1], p[i]) so that the normal points towards the above corners.
// A loop that crosses one face twice (both runs of a face whose diagonal
// corners agree) would have a diagonal lying on that face, where the cell
// across may draw it too: it is fanned from its centre point instead.
int FanLoop(const float point[12][3], const int loop[12], int size, std::vector<IsoSurfaceTriangle>& out)
{
    bool onFace = false;
    for (int i = 2; i + 1 < size; ++i)
        onFace |= (kEdgeFaces[loop[0]] & kEdgeFaces[loop[i]]) != 0;
    if (!onFace) {
        for (int i = 1; i + 1 < size; ++i)
            out.push_back(MakeTriangle(point[loop[0]], point[loop[i + 1]], point[loop[i]]));
        return size - 2;
    }
    float centre[3] = {};
    for (int i = 0; i < size; ++i)
        for (int c = 0; c < 3; ++c)
            centre[c] += point[loop[i]][c] / static_cast<float>(size);
    for (int i = 0; i < size; ++i)
        out.push_back(MakeTriangle(centre, point[loop[(i + 1) % size]], point[loop[i]]));
    return size;
}

} // namespace

// ---- The buffer ----

void IsoSurfaceBuffer::Free()
{
    m_data.reset();
    m_capacity = 0;
    m_count = 0;
}

bool IsoSurfaceBuffer::Grow(std::int64_t m)
{
    if (m <= m_capacity)
        return true;
    if (m > limit)
        return false;
    std::unique_ptr<IsoSurfaceTriangle[]> grown(new (std::nothrow) IsoSurfaceTriangle[static_cast<std::size_t>(m)]);
    if (!grown)
        return false;
    std::copy(m_data.get(), m_data.get() + m_count, grown.get());
    m_data = std::move(grown);
    m_capacity = m;
    return true;
}

bool IsoSurfaceBuffer::Add(const IsoSurfaceTriangle& triangle, std::int64_t step)
{
    if (m_count == m_capacity && (step > limit - m_capacity || !Grow(m_capacity + step)))
        return false;
    m_data[static_cast<std::size_t>(m_count++)] = triangle;
    return true;
}

std::int64_t IsoGrowthStep(std::int64_t nx, std::int64_t ny, std::int64_t nz)
{
    return std::max<std::int64_t>(1, 6 * (nx * ny + nx * nz + ny * nz));
}

// ---- One cell ----

int TriangulateIsoCell(const float position[8][3], const double value[8], double level,
                       std::vector<IsoSurfaceTriangle>& out)
{
    bool above[8];
    int n = 0;
    for (int c = 0; c < 8; ++c)
        n += above[c] = value[c] >= level;
    if (n == 0 || n == 8)
        return 0;
    float point[12][3];
    bool cut[12];
    for (int e = 0; e < 12; ++e) {
        const int a = kEdgeCorners[e][0], b = kEdgeCorners[e][1];
        cut[e] = above[a] != above[b];
        if (!cut[e])
            continue;
        const double t = (level - value[a]) / (value[b] - value[a]);
        for (int c = 0; c < 3; ++c)
            point[e][c] = static_cast<float>(position[a][c] + (double(position[b][c]) - position[a][c]) * t);
    }
    int next[12];
    std::fill(next, next + 12, -1);
    FaceSegments(above, next);
    int made = 0;
    bool used[12] = {};
    for (int start = 0; start < 12; ++start) {
        if (!cut[start] || used[start])
            continue;
        int loop[12], size = 0;
        for (int e = start; e >= 0 && !used[e]; e = next[e]) {
            used[e] = true;
            loop[size++] = e;
        }
        made += FanLoop(point, loop, size, out);
    }
    return made;
}

// ---- The build ----

void ReadIsoCellCorners(const IsoSurfaceField& field, int i, int j, int k, float position[8][3], double value[8])
{
    for (int c = 0; c < 8; ++c) {
        const int p[3] = {i + (c & 1), j + ((c >> 1) & 1), k + ((c >> 2) & 1)};
        for (int a = 0; a < 3; ++a)
            position[c][a] =
                kernels::LineCoordinate(field.axes[static_cast<std::size_t>(a)], static_cast<std::size_t>(p[a]));
        value[c] = field.value(p[0], p[1], p[2]);
    }
}

IsoBuildResult BuildIsoSurface(const IsoSurfaceField& field, double level, double tolerance,
                               IsoSurfaceBuffer& buffer)
{
    buffer.Free();
    const kernels::GridAxes& axes = field.axes;
    const std::int64_t step = IsoGrowthStep(axes[0].n, axes[1].n, axes[2].n);
    std::vector<IsoSurfaceTriangle> cell;
    float position[8][3];
    double value[8];
    for (int i = field.clipLo[0]; i < field.clipHi[0]; ++i)
        for (int j = field.clipLo[1]; j < field.clipHi[1]; ++j)
            for (int k = field.clipLo[2]; k < field.clipHi[2]; ++k) {
                if (!field.solidCell(i, j, k))
                    continue;
                ReadIsoCellCorners(field, i, j, k, position, value);
                for (double& v : value)
                    if (v == level)
                        v += tolerance;
                cell.clear();
                TriangulateIsoCell(position, value, level, cell);
                for (const IsoSurfaceTriangle& t : cell)
                    if (!buffer.Add(t, step))
                        return IsoBuildResult::OutOfMemory;
            }
    return IsoBuildResult::Built;
}

IsoBuildResult BuildModelIsoSurface(const ModelStore& m, const RunState& run, IsoSurfaceBuffer& buffer)
{
    IsoSurfaceField field{m.axes};
    std::copy(m.clipLo, m.clipLo + 3, field.clipLo);
    std::copy(m.clipHi, m.clipHi + 3, field.clipHi);
    field.solidCell = [&](int i, int j, int k) {
        const int colour = GetCellColour(run.cells, i, j, k);
        if (colour < 0 || colour > 255)
            return false;
        const std::int32_t type = m.colours[static_cast<std::size_t>(colour)].type;
        return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
    };
    field.value = [&](int i, int j, int k) { return static_cast<float>(GetNodeValueAt(m, run, i, j, k)); };
    return BuildIsoSurface(field, m.output.tsin, m.output.tin1 * 0.0001, buffer);
}

void EmitIsoSurface(const IsoSurfaceBuffer& buffer, kernels::TriangleMesh& mesh)
{
    mesh.Reserve(mesh.VertexCount() + 6 * static_cast<std::size_t>(buffer.Count()));
    for (const IsoSurfaceTriangle& t : buffer.Triangles()) {
        const float length = std::sqrt(t.normal[0] * t.normal[0] + t.normal[1] * t.normal[1] + t.normal[2] * t.normal[2]);
        const float s = length > 0 ? 1.0f / length : 0.0f;
        const float n[3] = {t.normal[0] * s, t.normal[1] * s, t.normal[2] * s};
        const float back[3] = {-n[0], -n[1], -n[2]};
        mesh.AddTriangle(t.vertices[0], t.vertices[1], t.vertices[2], n, kCyan);
        mesh.AddTriangle(t.vertices[0], t.vertices[2], t.vertices[1], back, kCyan);
    }
}

} // namespace novelk
