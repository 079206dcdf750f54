// Picture triangles from surface triangles and cell faces (see
// PictureTriangles.h).
#include "parven/graphics/output/core/PictureTriangles.h"

#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/NodeNumbering.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace parven {

namespace {

// The six faces of a cell: x-min, x-max, y-min, y-max, z-min, z-max; each
// face's two triangles by cell-corner numbers (the second shares the first's
// diagonal) and the step into the cell across it.
struct CellFace {
    int axis;
    int step; // -1 the lower face, +1 the upper
    int triangles[2][3];
};
constexpr CellFace kFaces[6] = {
    {0, -1, {{0, 2, 6}, {6, 3, 0}}}, {0, 1, {{7, 4, 1}, {1, 5, 7}}}, {1, -1, {{5, 1, 0}, {0, 3, 5}}},
    {1, 1, {{2, 4, 7}, {7, 6, 2}}},  {2, -1, {{0, 1, 4}, {4, 2, 0}}}, {2, 1, {{7, 5, 3}, {3, 6, 7}}},
};

bool IsBoundaryColour(const ShapeModel& m, int n)
{
    if (n < 0)
        return false;
    const ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
    return c.shown != 0 && c.type != MATERIAL && c.type != EQUIMAT;
}

void SetCorner(PictureTriangle& t, int k, const CornerValue& v, const PictureProjection& project)
{
    t.world[k][0] = v.position.x;
    t.world[k][1] = v.position.y;
    t.world[k][2] = v.position.z;
    project(v.position, t.sx[k], t.sy[k], t.sz[k]);
    t.temperature[k] = v.temperature;
    t.flux[k] = v.flux;
}

// All three temperatures become "no value" when one has none (below -999,
// or a surface vertex whose value was never computed).
void MarkMissingValues(PictureTriangle& t)
{
    for (float v : t.temperature)
        if (v < -999.0f || v > 1e29f) {
            std::fill(std::begin(t.temperature), std::end(t.temperature), kNoPictureValue);
            return;
        }
}

// The heat flux at the corners by the type of the neighbour colour n: for a
// cell face beside a solid, from the temperature of the node one step into
// the cell behind each corner.
double NodeTemperature(const TriangleSource& s, int i, int j, int k, bool& ok)
{
    ok = false;
    if (!s.run || !s.run->resultsPresent)
        return 0.0;
    const std::int32_t node = GetNodeIndex(s.mesh.nodes, i, j, k);
    if (node < 0 || static_cast<std::size_t>(node) >= s.run->nodeTemperatures.size())
        return 0.0;
    ok = true;
    return s.run->nodeTemperatures[static_cast<std::size_t>(node)];
}

// What the flux of a face corner beside a solid needs of the node behind
// it: its temperature (ok when it has one) and its distance from the corner.
struct InnerNode {
    double temperature = 0.0;
    double distance = 0.0;
    bool ok = false;
};

InnerNode InnerNodeOf(const TriangleSource& s, const int cell[3], const CellFace& face, int corner,
                      const Point3& position)
{
    int g[3] = {cell[0] + kCornerOffset[corner][0], cell[1] + kCornerOffset[corner][1],
                cell[2] + kCornerOffset[corner][2]};
    g[face.axis] -= face.step;
    InnerNode inner;
    inner.temperature = NodeTemperature(s, g[0], g[1], g[2], inner.ok);
    const Point3 p = GetNodePosition(s.model, s.mesh, g[0], g[1], g[2]);
    inner.distance = std::sqrt((p.x - position.x) * (p.x - position.x) + (p.y - position.y) * (p.y - position.y) +
                               (p.z - position.z) * (p.z - position.z));
    return inner;
}

// The corners' fluxes beside neighbour colour n (-1: none); inner holds the
// nodes behind the three corners of a cell face (null for a surface
// triangle).
void SetCornerFluxes(PictureTriangle& t, const ShapeModel& m, int n, const InnerNode* const inner[3])
{
    if (n < 0) {
        std::fill(std::begin(t.flux), std::end(t.flux), 0.0f);
        return;
    }
    const ColourRecord& nc = m.colours[static_cast<std::size_t>(n)];
    for (int k = 0; k < 3; ++k) {
        const double tc = t.temperature[k];
        double q = t.flux[k];
        if (nc.type == MATERIAL || nc.type == EQUIMAT || nc.type == TRANSMAT) {
            if (inner) {
                q = 0.0;
                const InnerNode& node = *inner[k];
                if (node.ok && node.distance > 0.0)
                    q = (node.temperature - tc) * m.colours[t.colour].lamb / (node.distance * m.settings.scal);
            }
        } else if (nc.type == BC_SIMPL) {
            q = (nc.temp - tc) * nc.hglo + nc.flux;
        } else if (nc.type == BC_FRE_S) {
            q = (nc.tair - tc) * nc.hglo + nc.flux;
        }
        t.flux[k] = static_cast<float>(std::fabs(q));
    }
}

// Room for count triangles in the list. The earlier room of an empty list,
// when too small, is given back before the new is taken, so the two are
// never held at once.
void ReserveTriangles(std::vector<PictureTriangle>& out, std::size_t count)
{
    if (count <= out.capacity())
        return;
    if (out.empty())
        std::vector<PictureTriangle>().swap(out);
    out.reserve(count);
}

void AddSurfaceTriangles(const TriangleSource& s, const PictureProjection& project, int width, int height,
                         std::vector<PictureTriangle>& out)
{
    const ShapeModel& m = s.model;
    const double toModel = static_cast<double>(m.settings.reso) / 16.0;
    const std::vector<SurfaceTriangle>& list = s.mesh.surface.triangles;
    ReserveTriangles(out, out.size() + list.size());
    for (std::size_t n = 0; n < list.size(); ++n) {
        const SurfaceTriangle& st = list[n];
        if (st.removed)
            continue;
        const int c1 = st.ownColour;
        const int c2 = st.hasSecond ? st.secondColour : -1;
        const bool shown2 = c2 >= 0 && m.colours[static_cast<std::size_t>(c2)].shown != 0;
        PictureTriangle t;
        int order[3] = {0, 1, 2};
        int neighbour = -1;
        if (IsPictureSolid(m, c1)) {
            if (shown2 && IsPictureSolid(m, c2))
                continue; // an inner face
            t.colour = static_cast<std::uint8_t>(c1);
            t.owner = static_cast<std::int32_t>(st.block);
            neighbour = shown2 ? c2 : -1;
        } else if (c2 >= 0 && IsPictureSolid(m, c2)) {
            t.colour = static_cast<std::uint8_t>(c2);
            t.owner = static_cast<std::int32_t>(st.secondBlock);
            order[1] = 2;
            order[2] = 1;
            neighbour = m.colours[static_cast<std::size_t>(c1)].shown ? c1 : -1;
        } else {
            continue;
        }
        // The surface vertices at their mesh positions, whatever stage the
        // mesh has reached since.
        const std::uint32_t vertex[3] = {st.a, st.b, st.c};
        for (int k = 0; k < 3; ++k) {
            const SurfaceVertex& sv = s.mesh.surface.vertices[vertex[order[k]]];
            const CornerValue value{{sv.ix * toModel, sv.iy * toModel, sv.iz * toModel}, sv.temperature, sv.flux};
            SetCorner(t, k, value, project);
        }
        t.surfaceTriangle = static_cast<std::int32_t>(n);
        t.boundaryColour = static_cast<std::int16_t>(IsBoundaryColour(m, neighbour) ? neighbour : -1);
        MarkMissingValues(t);
        SetCornerFluxes(t, m, neighbour, nullptr);
        if (StorePictureTriangle(t, width, height, false))
            out.push_back(t);
    }
}

// A face of a cell shows when it lies on the clip boundary or beside a
// colour that is neither its own nor solid.
bool FaceShows(const TriangleSource& s, int colour, int neighbour, bool onClip)
{
    return onClip || !(neighbour == colour || IsCellSolid(s, neighbour));
}

// The faces of one cell, the colours of its six neighbours given (-1 for
// void and outside the grid): those on the clip boundary (onClip) and those
// beside a colour that is not solid. The cell's corners are loaded at its
// first such face: most cells of a large model lie inside and show none.
// Each corner of a face is read, projected and (beside a solid) related to
// the node behind it once for the face's two triangles.
void AddCellFaces(const TriangleSource& s, CellCorners& corners, const int cell[3], int colour,
                  const int neighbour[6], const bool onClip[6], int onlyFace, const PictureProjection& project,
                  int width, int height, std::vector<PictureTriangle>& out)
{
    bool loaded = false;
    const ShapeModel& m = s.model;
    for (int f = 0; f < 6; ++f) {
        if (onlyFace >= 0 && f != onlyFace)
            continue;
        const CellFace& face = kFaces[f];
        const int n = neighbour[f];
        if (!FaceShows(s, colour, n, onClip[f]))
            continue;
        if (!loaded) {
            corners.LoadCellCorners(cell[0], cell[1], cell[2]);
            loaded = true;
        }
        // The face's corners: the first triangle's three, then the second's
        // that is not on the shared diagonal.
        const int faceCorner[4] = {face.triangles[0][0], face.triangles[0][1], face.triangles[0][2],
                                   face.triangles[1][1]};
        CornerValue value[4];
        double projected[4][3];
        InnerNode inner[4];
        const bool behind = n >= 0 && [&] {
            const int type = m.colours[static_cast<std::size_t>(n)].type;
            return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
        }();
        for (int c = 0; c < 4; ++c) {
            value[c] = corners.GetCellCorner(faceCorner[c]);
            project(value[c].position, projected[c][0], projected[c][1], projected[c][2]);
            if (behind)
                inner[c] = InnerNodeOf(s, cell, face, faceCorner[c], value[c].position);
        }
        // Corner k of each triangle as an entry of the face's four.
        constexpr int kSlots[2][3] = {{0, 1, 2}, {2, 3, 0}};
        static_assert(kFaces[0].triangles[1][0] == kFaces[0].triangles[0][2] &&
                      kFaces[0].triangles[1][2] == kFaces[0].triangles[0][0]);
        for (const auto& slots : kSlots) {
            PictureTriangle& t = out.emplace_back();
            t.colour = static_cast<std::uint8_t>(colour);
            t.owner = colour;
            const InnerNode* nodes[3];
            for (int k = 0; k < 3; ++k) {
                const int c = slots[k];
                const Point3& p = value[c].position;
                t.world[k][0] = p.x;
                t.world[k][1] = p.y;
                t.world[k][2] = p.z;
                t.sx[k] = projected[c][0];
                t.sy[k] = projected[c][1];
                t.sz[k] = projected[c][2];
                t.temperature[k] = value[c].temperature;
                t.flux[k] = value[c].flux;
                nodes[k] = &inner[c];
            }
            MarkMissingValues(t);
            t.boundaryColour = static_cast<std::int16_t>(!onClip[f] && IsBoundaryColour(m, n) ? n : -1);
            SetCornerFluxes(t, m, n, nodes);
            if (!StorePictureTriangle(t, width, height, s.showStage == 3))
                out.pop_back();
        }
    }
}

// A column's cell colours read run by run as the walk moves up it (k never
// decreasing); a column outside the grid is void all along.
class RunCursor {
  public:
    void Start(const FillColumnTable& t, int i, int j)
    {
        m_nz = t.nz;
        m_run = i >= 0 && j >= 0 && i < t.nx && j < t.ny ? ColumnRuns(t, i, j).data() : nullptr;
        m_start = 0;
        m_below = -1;
    }
    // Moves to the run holding cell k.
    void MoveTo(int k)
    {
        while (m_run && m_run[1] < k) {
            m_below = RunColour(m_run[0]);
            m_start = m_run[1] + 1;
            m_run += 2;
        }
    }
    int Colour() const { return m_run ? RunColour(m_run[0]) : -1; }
    // The last cell of the current run.
    int End() const { return m_run ? m_run[1] : std::numeric_limits<int>::max(); }
    // The colours of cells k - 1 and k + 1, k in the current run.
    int Below(int k) const { return !m_run ? -1 : k - 1 >= m_start ? Colour() : m_below; }
    int Above(int k) const
    {
        if (!m_run)
            return -1;
        if (k + 1 <= m_run[1])
            return Colour();
        return k + 1 >= m_nz ? -1 : RunColour(m_run[2]);
    }

  private:
    const std::uint16_t* m_run = nullptr;
    int m_nz = 0;
    int m_start = 0;
    int m_below = -1;
};

// Cells (i, j, k) of the box lo..hi - 1, k fastest; clip faces are those on
// the clip range's boundary. With onlyFace (0..5) just that face of each.
// The cells are read column by column along the run lists: a stretch of a
// run whose cells can show no face (buried in the solid, off the clip
// boundary) is passed over at once, so the walk costs the columns and the
// faces shown rather than every cell of the box.
// Each cell that may show a face is handed to visit(cell, colour,
// neighbour, onClip).
template <class Visit> void WalkCells(const TriangleSource& s, const int lo[3], const int hi[3], int onlyFace, Visit&& visit)
{
    const ShapeModel& m = s.model;
    const FillColumnTable& fill = s.mesh.fill;
    if (!fill.Present())
        return;
    // Cells outside the grid are void and show nothing.
    const int size[3] = {fill.nx, fill.ny, fill.nz};
    int from[3], to[3];
    for (int a = 0; a < 3; ++a) {
        from[a] = std::max(lo[a], 0);
        to[a] = std::min(hi[a], size[a]);
    }
    const auto allowed = [onlyFace](int f) { return onlyFace < 0 || onlyFace == f; };
    RunCursor column, side[4];
    for (int i = from[0]; i < to[0]; ++i)
        for (int j = from[1]; j < to[1]; ++j) {
            column.Start(fill, i, j);
            side[0].Start(fill, i - 1, j);
            side[1].Start(fill, i + 1, j);
            side[2].Start(fill, i, j - 1);
            side[3].Start(fill, i, j + 1);
            bool onClip[6];
            onClip[0] = i <= m.clipLo[0];
            onClip[1] = i >= m.clipHi[0] - 1;
            onClip[2] = j <= m.clipLo[1];
            onClip[3] = j >= m.clipHi[1] - 1;
            for (int k = from[2]; k < to[2];) {
                column.MoveTo(k);
                const int colour = column.Colour();
                if (!IsCellSolid(s, colour)) {
                    k = column.End() + 1;
                    continue;
                }
                int neighbour[6];
                for (int f = 0; f < 4; ++f) {
                    side[f].MoveTo(k);
                    neighbour[f] = side[f].Colour();
                }
                neighbour[4] = column.Below(k);
                neighbour[5] = column.Above(k);
                onClip[4] = k <= m.clipLo[2];
                onClip[5] = k >= m.clipHi[2] - 1;
                const int cell[3] = {i, j, k};
                visit(cell, colour, neighbour, onClip);
                // The cells above up to the first that may show a face: one
                // below the end of its run or of the top clip layer, the first
                // where a side neighbour changes, or the next when a side face
                // shows here.
                int next = std::min(column.End(), m.clipHi[2] - 1);
                for (int f = 0; f < 4 && next > k + 1; ++f) {
                    if (!allowed(f))
                        continue;
                    const int n = neighbour[f];
                    if (onClip[f] || !(n == colour || IsCellSolid(s, n)))
                        next = k + 1;
                    else
                        next = std::min(next, side[f].End() + 1);
                }
                k = std::max(k + 1, next);
            }
        }
}

// Asks ahead for what the corners of nodes (i, j, k) and (i + 1, j, k),
// and the nodes above them, hold: the walk reaches them a cell later, and a
// large model's node arrays lie far outside the caches.
void PrefetchNodes(const TriangleSource& s, int i, int j, int k)
{
    const NodeTable& t = s.mesh.nodes;
    for (int di = 0; di <= 1; ++di) {
        const std::int32_t n = GetNodeIndex(t, i + di, j, k);
        if (n < 0)
            continue;
        const auto node = static_cast<std::size_t>(n);
        if (node < t.nodes.size())
            __builtin_prefetch(&t.nodes[node]);
        if (s.run && node < s.run->nodeTemperatures.size())
            __builtin_prefetch(&s.run->nodeTemperatures[node]);
        if (s.run && node < s.run->nodeFluxes.size())
            __builtin_prefetch(&s.run->nodeFluxes[node]);
    }
}

// The triangles of the faces the cells of the box show. The faces are
// counted first and room for both triangles of each taken at once: the list
// never moves to a larger copy of itself, and the room of the triangles the
// image drops is never written.
void AddCells(const TriangleSource& s, const int lo[3], const int hi[3], int onlyFace,
              const PictureProjection& project, int width, int height, std::vector<PictureTriangle>& out)
{
    const ShapeModel& m = s.model;
    std::size_t faces = 0;
    WalkCells(s, lo, hi, onlyFace, [&](const int*, int colour, const int neighbour[6], const bool onClip[6]) {
        for (int f = 0; f < 6; ++f)
            if ((onlyFace < 0 || f == onlyFace) && FaceShows(s, colour, neighbour[f], onClip[f]))
                ++faces;
    });
    ReserveTriangles(out, out.size() + 2 * faces);
    CellCorners corners(m, s.mesh, s.run);
    WalkCells(s, lo, hi, onlyFace, [&](const int cell[3], int colour, const int neighbour[6], const bool onClip[6]) {
        // The next cell along j brings the nodes of column j + 2.
        if (s.mesh.fillStage == 3)
            PrefetchNodes(s, cell[0], cell[1] + 2, cell[2]);
        AddCellFaces(s, corners, cell, colour, neighbour, onClip, onlyFace, project, width, height, out);
    });
}

} // namespace

bool IsPictureSolid(const ShapeModel& m, int colour)
{
    if (colour < 0 || colour >= static_cast<int>(kColourCount))
        return false;
    const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    return c.shown != 0 && (c.type == MATERIAL || c.type == EQUIMAT);
}

bool IsCellSolid(const TriangleSource& source, int colour)
{
    if (IsPictureSolid(source.model, colour))
        return true;
    if (!source.transmatSolid || colour < 0 || colour >= static_cast<int>(kColourCount))
        return false;
    const ColourRecord& c = source.model.colours[static_cast<std::size_t>(colour)];
    return c.shown != 0 && c.type == TRANSMAT;
}

bool StorePictureTriangle(PictureTriangle& t, int width, int height, bool checkArea)
{
    const double* x = t.sx;
    const double* y = t.sy;
    const double* z = t.sz;
    if ((x[0] < 0 && x[1] < 0 && x[2] < 0) || (y[0] < 0 && y[1] < 0 && y[2] < 0) ||
        (x[0] > width && x[1] > width && x[2] > width) || (y[0] > height && y[1] > height && y[2] > height))
        return false;
    if (checkArea) {
        double e1[3], e2[3];
        for (int k = 0; k < 3; ++k) {
            e1[k] = t.world[1][k] - t.world[0][k];
            e2[k] = t.world[2][k] - t.world[0][k];
        }
        if (e1[1] * e2[2] - e1[2] * e2[1] == 0 && e1[2] * e2[0] - e1[0] * e2[2] == 0 &&
            e1[0] * e2[1] - e1[1] * e2[0] == 0)
            return false;
    }
    const double d = (y[2] - y[0]) * (x[1] - x[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (!(d > 0.0))
        return false;
    t.a = -((z[2] - z[0]) * (y[1] - y[0]) - (y[2] - y[0]) * (z[1] - z[0])) / d;
    t.b = -((x[2] - x[0]) * (z[1] - z[0]) - (z[2] - z[0]) * (x[1] - x[0])) / d;
    t.c = z[0] - t.a * x[0] - t.b * y[0] + 0.0001 * (std::fabs(t.a) + std::fabs(t.b) + 1.0);
    return true;
}

std::vector<PictureTriangle> BuildPictureTriangles(const TriangleSource& source, const PictureProjection& project,
                                                   int width, int height)
{
    std::vector<PictureTriangle> out;
    BuildPictureTriangles(source, project, width, height, out);
    return out;
}

void BuildPictureTriangles(const TriangleSource& source, const PictureProjection& project, int width, int height,
                           std::vector<PictureTriangle>& out)
{
    out.clear();
    if (source.showStage == 1) {
        AddSurfaceTriangles(source, project, width, height, out);
        return;
    }
    const ShapeModel& m = source.model;
    AddCells(source, m.clipLo, m.clipHi, -1, project, width, height, out);
}

std::vector<PictureTriangle> BuildSectionTriangles(const TriangleSource& source, int section,
                                                   const kernels::SectionTransform& transform, int width,
                                                   int height)
{
    std::vector<PictureTriangle> out;
    BuildSectionTriangles(source, section, transform, width, height, out);
    return out;
}

void BuildSectionTriangles(const TriangleSource& source, int section, const kernels::SectionTransform& transform,
                           int width, int height, std::vector<PictureTriangle>& out, kernels::ThreadTeam* team)
{
    out.clear();
    if (section < 1 || section > 6 || source.showStage == 1)
        return;
    const ShapeModel& m = source.model;
    int lo[3] = {m.clipLo[0], m.clipLo[1], m.clipLo[2]};
    int hi[3] = {m.clipHi[0], m.clipHi[1], m.clipHi[2]};
    const int axis = (section - 1) / 2;
    if (section % 2 == 1)
        hi[axis] = lo[axis] + 1;
    else
        lo[axis] = hi[axis] - 1;
    const PictureProjection project = SectionProjection(section, transform);
    // Slabs across i (across j when the section is one cell thick in i), each
    // into its own list, then joined in order: the walk's order, i slowest.
    // A section is one layer of cells, so its lists are small beside the
    // model.
    const int split = hi[0] - lo[0] > 1 ? 0 : 1;
    const int cells = hi[split] - lo[split];
    const int slabs = team ? std::min(cells, 4 * team->ThreadLimit()) : 1;
    if (slabs <= 1) {
        AddCells(source, lo, hi, section - 1, project, width, height, out);
        return;
    }
    std::vector<std::vector<PictureTriangle>> parts(static_cast<std::size_t>(slabs));
    kernels::ForEachPiece(slabs, 1, team, {}, [&](kernels::Index slab, kernels::Index) {
        int from[3] = {lo[0], lo[1], lo[2]}, to[3] = {hi[0], hi[1], hi[2]};
        from[split] = lo[split] + static_cast<int>(static_cast<long long>(cells) * slab / slabs);
        to[split] = lo[split] + static_cast<int>(static_cast<long long>(cells) * (slab + 1) / slabs);
        // Filled as a vector of this thread's own, not beside the others'.
        std::vector<PictureTriangle> part;
        AddCells(source, from, to, section - 1, project, width, height, part);
        parts[static_cast<std::size_t>(slab)].swap(part);
    });
    std::size_t total = 0;
    for (const std::vector<PictureTriangle>& part : parts)
        total += part.size();
    ReserveTriangles(out, total);
    for (std::vector<PictureTriangle>& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
        std::vector<PictureTriangle>().swap(part);
    }
}

PictureProjection PerspectiveProjection(const kernels::PictureMatrix& matrix)
{
    return [&matrix](const Point3& p, double& x, double& y, double& z) { matrix.Project(p.x, p.y, p.z, x, y, z); };
}

PictureProjection SectionProjection(int section, const kernels::SectionTransform& transform)
{
    return [section, transform](const Point3& p, double& x, double& y, double& z) {
        const CPoint q = kernels::ProjectToSection(section, transform, p.x, p.y, p.z);
        x = q.x;
        y = q.y;
        z = 0.0;
    };
}

bool PointInTriangleCCW(double x, double y, const PictureTriangle& t)
{
    const double *X = t.sx, *Y = t.sy;
    if ((Y[2] - Y[0]) * (X[1] - X[0]) - (X[2] - X[0]) * (Y[1] - Y[0]) == 0)
        return false;
    return (X[1] - X[0]) * (y - Y[0]) - (x - X[0]) * (Y[1] - Y[0]) >= 0 &&
           (X[2] - X[1]) * (y - Y[1]) - (Y[2] - Y[1]) * (x - X[1]) >= 0 &&
           (X[0] - X[2]) * (y - Y[2]) - (Y[0] - Y[2]) * (x - X[2]) >= 0;
}

double InterpolateInTriangle(double x, double y, const PictureTriangle& t, bool flux)
{
    const float* v = flux ? t.flux : t.temperature;
    const double *X = t.sx, *Y = t.sy;
    const double d = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (d == 0)
        return v[0];
    const double l1 = ((x - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (y - Y[0])) / d;
    const double l2 = ((X[1] - X[0]) * (y - Y[0]) - (x - X[0]) * (Y[1] - Y[0])) / d;
    return v[0] + l1 * (v[1] - v[0]) + l2 * (v[2] - v[0]);
}

int FrontTriangleAt(const std::vector<PictureTriangle>& triangles, double x, double y)
{
    int best = -1;
    double bestDepth = 0;
    for (std::size_t n = 0; n < triangles.size(); ++n) {
        const PictureTriangle& t = triangles[n];
        if (!(t.XMin() < x && x < t.XMax() && t.YMin() < y && y < t.YMax()) || !PointInTriangleCCW(x, y, t))
            continue;
        if (best >= 0 && t.ZMin() > triangles[static_cast<std::size_t>(best)].ZMax())
            continue;
        const double d = t.DepthAt(x, y);
        if (best < 0 || d < bestDepth) {
            best = static_cast<int>(n);
            bestDepth = d;
        }
    }
    return best;
}

} // namespace parven
