// Colour and border-face outlines over the cell colours of the filled grid.
#include "parven/model/editing/Outlines.h"

#include "common/kernels/OutlineEdges.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace parven {

namespace {

// The clip box as grid-line ranges within the grid and the filled table.
struct ClipRanges {
    int lo[3], hi[3];
};

ClipRanges Clip(const ShapeModel& m, const FillColumnTable& t)
{
    const int cells[3] = {t.nx, t.ny, t.nz};
    ClipRanges c{};
    for (int axis = 0; axis < 3; ++axis) {
        const int n = std::min<int>(m.axes[std::size_t(axis)].n, cells[axis]);
        c.lo[axis] = std::clamp(m.clipLo[axis], 0, n);
        c.hi[axis] = std::clamp(m.clipHi[axis], 0, n);
    }
    return c;
}

// The colours of a column as the outlines see them, cell k at k + 1: -1
// for void and for cells outside the grid or the clip box, below and above
// the column included.
class ClippedColumns {
  public:
    ClippedColumns(const FillColumnTable& t, const ClipRanges& clip) : m_table(t), m_iterator(t), m_clip(clip) {}
    void Load(int i, int j, std::vector<int>& cells)
    {
        cells.assign(std::size_t(m_table.nz) + 2, -1);
        if (i < m_clip.lo[0] || i >= m_clip.hi[0] || j < m_clip.lo[1] || j >= m_clip.hi[1])
            return;
        const std::span<const std::uint16_t> words = m_iterator.Load(i, j);
        for (int k = m_clip.lo[2]; k < m_clip.hi[2]; ++k)
            cells[std::size_t(k) + 1] = words[std::size_t(k)] == kVoidColour ? -1 : words[std::size_t(k)];
    }

  private:
    const FillColumnTable& m_table;
    ColumnIterator m_iterator;
    const ClipRanges& m_clip;
};

void Add(OutlineSegments& list, const std::uint16_t start[3], int axis)
{
    if (list.count == list.capacity && !list.Grow(std::size_t(list.capacity) * 2))
        throw EngineError::Memory();
    OutlineSegment& s = list[list.count++];
    std::copy(start, start + 3, s.start);
    std::copy(start, start + 3, s.end);
    ++s.end[axis];
}

// Visits every edge starting in the clip box, along z, then y, then x, with
// the four cells around it; keep(around) decides whether it is added.
template <typename Keep>
void BuildOutline(const ShapeModel& m, const MeshState& mesh, EngineHost& host, OutlineSegments& list, Keep&& keep)
{
    FreeOutlineSegments(list);
    if (!mesh.fill.Present())
        return;
    if (!list.Grow(kOutlineFirstCapacity))
        throw EngineError::Memory();
    const ClipRanges clip = Clip(m, mesh.fill);
    ClippedColumns columns(mesh.fill, clip);
    // The columns (i - 1, j - 1), (i, j - 1), (i - 1, j), (i, j) around
    // the edges from grid points (i, j, k); every edge reads its cells there.
    std::vector<int> around4[4];
    EscPoll esc(host, 9999);
    for (int axis : {2, 1, 0})
        for (int i = clip.lo[0]; i <= clip.hi[0]; ++i) {
            columns.Load(i - 1, clip.lo[1] - 1, around4[0]);
            columns.Load(i, clip.lo[1] - 1, around4[1]);
            for (int j = clip.lo[1]; j <= clip.hi[1]; ++j) {
                columns.Load(i - 1, j, around4[2]);
                columns.Load(i, j, around4[3]);
                const auto colourAt = [&](int ci, int cj, int ck) {
                    return around4[(cj == j ? 2 : 0) + (ci == i ? 1 : 0)][std::size_t(ck + 1)];
                };
                for (int k = clip.lo[2]; k <= clip.hi[2]; ++k) {
                    esc.Step();
                    const std::uint16_t start[3] = {std::uint16_t(i), std::uint16_t(j), std::uint16_t(k)};
                    int around[4];
                    kernels::CellsAroundEdge(axis, start, colourAt, around);
                    if (keep(around))
                        Add(list, start, axis);
                }
                std::swap(around4[0], around4[2]);
                std::swap(around4[1], around4[3]);
            }
        }
}

} // namespace

void BuildColourOutline(const ShapeModel& m, const MeshState& mesh, EngineHost& host, OutlineSegments& list,
                        int colour)
{
    BuildOutline(m, mesh, host, list, [colour](const int around[4]) {
        const auto n = std::count(around, around + 4, colour);
        return n >= 1 && n <= 3 && kernels::IsColourOutlineEdge(around, colour);
    });
}

void BuildBorderFaceOutline(const ShapeModel& m, const MeshState& mesh, EngineHost& host, OutlineSegments& list,
                            int row)
{
    if (row < 0 || std::size_t(row) >= m.borderBcs.count) {
        FreeOutlineSegments(list);
        return;
    }
    const BorderFaceBcRecord& bc = m.borderBcs[std::size_t(row)];
    const int a = bc.colour1, b = bc.colour2;
    if (a < 0 || b < 0) {
        FreeOutlineSegments(list);
        return;
    }
    BuildOutline(m, mesh, host, list,
                 [a, b](const int around[4]) { return kernels::IsBorderFaceOutlineEdge(around, a, b); });
}

void FreeOutlineSegments(OutlineSegments& list)
{
    list.Free();
}

} // namespace parven
