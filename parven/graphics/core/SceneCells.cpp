// The cell faces of fill stages 2 and 3 (see SceneSurfaces.h).
#include "parven/graphics/core/SceneSurfaces.h"

#include "common/core/EngineError.h"
#include "parven/model/mesh/CellCorners.h"
#include "parven/model/mesh/FillColumns.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace parven {

namespace {

// The six faces: the neighbour's offset and the two triangles (cell corner
// numbers), clockwise seen from outside the cell.
struct CellFace {
    int offset[3];
    std::uint8_t triangles[2][3];
};
// Faces in the order -x, +x, -y, +y, -z, +z. Read off the table, corner 0 is the low corner, 1, 2
// and 3 step along x, y and z, 4 is x+y, 5 is x+z, 6 is y+z and 7 the far corner.
constexpr CellFace kCellFaces[6] = {
    {{-1, 0, 0}, {{0, 2, 6}, {0, 6, 3}}}, {{1, 0, 0}, {{1, 7, 4}, {1, 5, 7}}},
    {{0, -1, 0}, {{0, 5, 1}, {0, 3, 5}}}, {{0, 1, 0}, {{2, 4, 7}, {2, 7, 6}}},
    {{0, 0, -1}, {{0, 1, 4}, {0, 4, 2}}}, {{0, 0, 1}, {{3, 7, 5}, {3, 6, 7}}},
};

// The colours of column (i, j) and its four neighbours, -1 for void and for
// columns outside the grid.
class ColumnNeighbourhood {
  public:
    // Every slot starts as a void column of nz cells, so At answers -1 for everything until Load
    // runs.
    explicit ColumnNeighbourhood(const FillColumnTable& t) : m_table(t), m_iterator(t)
    {
        for (auto& c : m_columns)
            c.assign(t.nz, -1);
    }
    void Load(int i, int j)
    {
        // The slot order, centre, -i, +i, -j, +j, is the one At maps offsets to.
        const int at[5][2] = {{i, j}, {i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
        for (int n = 0; n < 5; ++n) {
            std::vector<int>& column = m_columns[std::size_t(n)];
            // A neighbour column outside the grid reads as void, so faces on the grid's border are
            // not hidden by it.
            if (at[n][0] < 0 || at[n][1] < 0 || at[n][0] >= m_table.nx || at[n][1] >= m_table.ny) {
                std::fill(column.begin(), column.end(), -1);
                continue;
            }
            const auto words = m_iterator.Load(at[n][0], at[n][1]);
            for (std::size_t k = 0; k < column.size(); ++k)
                column[k] = words[k] == kVoidColour ? -1 : RunColour(words[k]);
        }
    }
    // The colour of the cell at offset (di, dj, dk) from (i, j, k) of the
    // loaded column.
    int At(int di, int dj, int k) const
    {
        // A face steps in only one direction; a step in k comes as k ± 1 with di and dj zero,
        // reading the centre column, and a k outside 0..nz - 1 gives -1.
        const int n = di < 0 ? 1 : di > 0 ? 2 : dj < 0 ? 3 : dj > 0 ? 4 : 0;
        if (k < 0 || k >= int(m_table.nz))
            return -1;
        return m_columns[std::size_t(n)][std::size_t(k)];
    }

  private:
    const FillColumnTable& m_table;
    ColumnIterator m_iterator;
    std::array<std::vector<int>, 5> m_columns;
};

// The highlighted cells on the highlight's axis: lo..hi - 1.
void HighlightCells(const Highlight& h, int& lo, int& hi)
{
    // With layer set only cell row - 1 is lit (row 5: cell 4); otherwise lo stays and hi becomes
    // row - 1 (row 5 from lo 0: cells 0..3).
    if (h.layer)
        lo = h.row - 1, hi = h.row;
    else
        hi = h.row - 1;
}

} // namespace

void DisplayedCells(const ShapeModel& m, int lo[3], int hi[3])
{
    for (std::size_t a = 0; a < 3; ++a) {
        const int n = m.axes[a].n;
        // lo is clamped into 0..n and hi into lo..n, so a reversed or oversized clip gives an
        // empty or full range, never a negative count: clipLo -2 and clipHi 50 on 40 cells give
        // 0..40.
        lo[a] = std::clamp(m.clipLo[a], 0, n);
        hi[a] = std::clamp(m.clipHi[a], lo[a], n);
    }
}

void EmitCellScene(const ShapeModel& m, const MeshState& mesh, const RunState* run, const SceneSettings& s,
                   kernels::TriangleMesh& out, PickTriangles* picks)
{
    const FillColumnTable& fill = mesh.fill;
    if (!fill.Present())
        return;
    int lo[3], hi[3];
    DisplayedCells(m, lo, hi);
    for (std::size_t a = 0; a < 3; ++a)
        hi[a] = std::min(hi[a], int(a == 0 ? fill.nx : a == 1 ? fill.ny : fill.nz));
    int hlo[3] = {0, 0, 0}, hhi[3] = {fill.nx, fill.ny, fill.nz};
    // Outside the Materials mode hlo..hhi is the whole grid, so every cell is lit.
    if (s.mode == ColourMode::Materials && s.highlight.axis >= 0 && s.highlight.axis < 3)
        HighlightCells(s.highlight, hlo[s.highlight.axis], hhi[s.highlight.axis]);
    const auto inside = [&](const int c[3], const int* l, const int* h) {
        return c[0] >= l[0] && c[0] < h[0] && c[1] >= l[1] && c[1] < h[1] && c[2] >= l[2] && c[2] < h[2];
    };
    ColumnNeighbourhood columns(fill);
    CellCorners cell(m, mesh, run);
    std::size_t visited = 0;
    for (int i = lo[0]; i < hi[0]; ++i)
        for (int j = lo[1]; j < hi[1]; ++j) {
            columns.Load(i, j);
            for (int k = lo[2]; k < hi[2]; ++k) {
                // Escape is polled once per kEscPollStep cells; the exception leaves the triangles
                // already appended in out.
                if (++visited % kEscPollStep == 0 && s.escPressed && s.escPressed())
                    throw common::EscAbort{};
                const int colour = columns.At(0, 0, k);
                // Void (-1), numbers past the colour table and colours not drawn as solids give no
                // faces.
                if (colour < 0 || colour > 255 || !IsDrawnSolid(m.colours[std::size_t(colour)]))
                    continue;
                const int at[3] = {i, j, k};
                const bool lit = inside(at, hlo, hhi);
                bool loaded = false;
                BandCorner corner[8];
                for (const CellFace& face : kCellFaces) {
                    const int next[3] = {i + face.offset[0], j + face.offset[1], k + face.offset[2]};
                    const int neighbour = columns.At(face.offset[0], face.offset[1], next[2]);
                    // A face is hidden only against a displayed cell of the same colour; faces
                    // toward a clipped-away cell or another colour are drawn, so a clipped body
                    // shows closed.
                    if (inside(next, lo, hi) && neighbour == colour)
                        continue;
                    // Corners are fetched once per cell and only when a face of it is drawn.
                    if (!loaded) {
                        cell.LoadCellCorners(i, j, k);
                        for (int c = 0; c < 8; ++c) {
                            const CornerValue v = cell.GetCellCorner(c);
                            corner[c] = {{float(v.position.x), float(v.position.y), float(v.position.z)},
                                         v.temperature};
                        }
                        loaded = true;
                    }
                    COLORREF solid = ColourOf(m.colours[std::size_t(colour)]);
                    // In the BCs mode the face takes the neighbour's colour when that is a shown
                    // boundary condition; a void, another solid or a hidden condition gives
                    // kNoBcColour.
                    if (s.mode == ColourMode::BoundaryConditions)
                        solid = neighbour >= 0 && IsShownBc(m.colours[std::size_t(neighbour)])
                                    ? ColourOf(m.colours[std::size_t(neighbour)])
                                    : kNoBcColour;
                    const COLORREF drawn = lit ? solid : PaleColour(solid);
                    for (const auto& t : face.triangles) {
                        const BandCorner tri[3] = {corner[t[0]], corner[t[1]], corner[t[2]]};
                        // The pick tag keeps the cell and the corner numbers of the triangle, so a
                        // pick can be traced back to them.
                        if (picks) {
                            PickTag tag;
                            std::copy(at, at + 3, tag.cell);
                            std::copy(t, t + 3, tag.corners);
                            picks->Add(tri[0].p, tri[1].p, tri[2].p, tag);
                        }
                        if (s.mode == ColourMode::Temperatures)
                            AddBandTriangles(out, tri, s.bands);
                        else
                            AddLitTriangle(out, tri[0].p, tri[1].p, tri[2].p, drawn);
                    }
                }
            }
        }
}

} // namespace parven
