// The Block Points table's commands.
#include "parven/model/editing/BlockPointCommands.h"

#include "common/core/NumberText.h"
#include "parven/model/editing/BlockPoints.h"
#include "parven/model/store/CoordinateText.h"

#include <algorithm>
#include <cmath>

namespace parven {

namespace {

// Out-of-range and non-SOLID blocks give null, which the form commands answer with Unchanged.
BlockRecord* SolidBlock(ShapeModel& m, std::size_t block)
{
    return block < m.blocks.count && m.blocks[block].kind == SOLID ? &m.blocks[block] : nullptr;
}

void MovePoint(float p[3], const float d[3])
{
    for (int k = 0; k < 3; ++k)
        p[k] += d[k];
}

// After a form change the current point is one the form shows, else P1.
void KeepCurrentPointShown(BlockRecord& b)
{
    // For example, a hexahedron whose current point is P6, made a parallelepiped (rows P1..P4),
    // gets P1.
    if (RowOfPoint(b, b.selectedPoint) < 0)
        b.selectedPoint = 0;
}

// Areas and U-value rows whose values are all zero count as unset, and Set Origin leaves them
// where they are.
template <std::size_t N> bool AllZero(const float (&v)[N])
{
    return std::all_of(v, v + N, [](float x) { return x == 0; });
}

} // namespace

int BlockPointRowCount(const BlockRecord& b)
{
    if (b.kind == POINT)
        return 1;
    if (b.kind != SOLID)
        return 0;
    return b.form == BOX ? 2 : b.form == PARALLELEPIPED ? 4 : 8;
}

int PointOfRow(const BlockRecord& b, int row)
{
    if (row < 0 || row >= BlockPointRowCount(b))
        return -1;
    // Rows here are 0-based, and anything outside the block's row count gives -1. For example, a
    // box's row 1 gives 7 and its row 2 gives -1.
    return b.kind == SOLID && b.form == BOX && row == 1 ? 7 : row;
}

int RowOfPoint(const BlockRecord& b, int point)
{
    // A linear search over the shown rows. A point the form does not show, such as P4 of a box,
    // gives -1.
    for (int row = 0; row < BlockPointRowCount(b); ++row)
        if (PointOfRow(b, row) == point)
            return row;
    return -1;
}

const char* PointLabel(int point)
{
    static const char* const kLabels[] = {"Black", "Red", "Green", "Blue", "Yellow", "Magenta", "Cyan", "Grey"};
    return point >= 0 && point < 8 ? kLabels[point] : "";
}

EditResult SetBlockPointCoordinate(ShapeModel& m, std::size_t block, int row, int axis, const std::string& text)
{
    if (block >= m.blocks.count || axis < 0 || axis > 2)
        return EditResult::Unchanged();
    BlockRecord& b = m.blocks[block];
    const int point = PointOfRow(b, row);
    const char* p = text.c_str();
    double typed = 0;
    // The plain number scan rejects non-numeric and infinite text before ParseCoordinate converts
    // it. ParseCoordinate may read grid-line numbers, and its own result is checked again below.
    if (point < 0 || !common::ScanDouble(p, typed) || !std::isfinite(typed))
        return EditResult::Unchanged();
    const float value = ParseCoordinate(m, text.c_str(), axis);
    if (!std::isfinite(value))
        return EditResult::Unchanged();
    ClearBlockEditFlags(b);
    float old[3];
    // The point's old position is kept so MoveLinkedPoints can find the other blocks' points that
    // were equal to it.
    std::copy(b.points[point], b.points[point] + 3, old);
    b.points[point][axis] = value;
    DeriveBlockCorners(b, false);
    if (b.kind == SOLID) {
        // The new position is read after DeriveBlockCorners, so linked points follow the stored
        // value.
        const float now[3] = {b.points[point][0], b.points[point][1], b.points[point][2]};
        MoveLinkedPoints(m, old, now);
    }
    ComputeModelBounds(m);
    return {};
}

EditResult MakeBox(ShapeModel& m, std::size_t block)
{
    BlockRecord* b = SolidBlock(m, block);
    if (!b || b->form == BOX)
        return EditResult::Unchanged();
    ClearBlockEditFlags(*b);
    b->form = BOX;
    DeriveBlockCorners(*b, false);
    KeepCurrentPointShown(*b);
    ComputeModelBounds(m);
    return {};
}

EditResult MakeParallelepiped(ShapeModel& m, std::size_t block)
{
    BlockRecord* b = SolidBlock(m, block);
    if (!b || b->form == PARALLELEPIPED)
        return EditResult::Unchanged();
    // A box's corners already describe a parallelepiped, so they are kept and no point moves.
    if (b->form == BOX) {
        b->form = PARALLELEPIPED;
        DeriveBlockCorners(*b, true);
        return {};
    }
    ClearBlockEditFlags(*b);
    b->form = PARALLELEPIPED;
    DeriveBlockCorners(*b, false);
    KeepCurrentPointShown(*b);
    ComputeModelBounds(m);
    return {};
}

EditResult MakeHexahedron(ShapeModel& m, std::size_t block)
{
    BlockRecord* b = SolidBlock(m, block);
    if (!b || b->form == HEXAHEDRON)
        return EditResult::Unchanged();
    // Going to a hexahedron keeps every corner, so nothing moves and the bounds stay as they are.
    b->form = HEXAHEDRON;
    DeriveBlockCorners(*b, true);
    return {};
}

EditResult SwitchBase(ShapeModel& m, std::size_t block)
{
    BlockRecord* b = SolidBlock(m, block);
    if (!b)
        return EditResult::Unchanged();
    if (b->form == BOX) {
        b->form = PARALLELEPIPED;
        if (b->selectedPoint == 7)
            b->selectedPoint = 0;
    }
    // The same reorder as the list edit: each new point i is copied from a saved copy of all eight
    // old points.
    static constexpr int kOrder[8] = {0, 3, 1, 2, 5, 6, 4, 7};
    float old[8][3];
    std::copy(&b->points[0][0], &b->points[0][0] + 24, &old[0][0]);
    for (int i = 0; i < 8; ++i)
        std::copy(old[kOrder[i]], old[kOrder[i]] + 3, b->points[i]);
    return {};
}

bool SetOriginShift(const ShapeModel& m, std::size_t block, float d[3])
{
    if (block >= m.blocks.count || BlockPointRowCount(m.blocks[block]) == 0)
        return false;
    const BlockRecord& current = m.blocks[block];
    // A POINT block uses its only point, and other blocks use the current point capped at 7. For
    // example, a current point at (2, -1, 0.5) gives d = (-2, 1, -0.5).
    const int point = current.kind == POINT ? 0 : std::min<int>(current.selectedPoint, 7);
    for (int k = 0; k < 3; ++k)
        d[k] = -current.points[point][k];
    return true;
}

EditResult SetOrigin(ShapeModel& m, std::size_t block, const StlFileChooser& choose)
{
    float d[3];
    if (!SetOriginShift(m, block, d))
        return EditResult::Unchanged();
    MovePoint(m.origin, d);
    EditResult result;
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        BlockRecord& b = m.blocks[i];
        if (b.kind != STL) {
            for (auto& p : b.points)
                MovePoint(p, d);
        } else if (b.triangleCount > 0) {
            const EditResult part = MoveStlBlock(m, i, choose, [&d](float p[3]) { MovePoint(p, d); });
            if (!part.message.empty())
                result.message += (result.message.empty() ? "" : "\n") + part.message;
            result.stlCancelled = result.stlCancelled || part.stlCancelled;
        }
    }
    for (AreaRecord& a : m.areas)
        if (!AllZero(a.points[0]) || !AllZero(a.points[1]) || !AllZero(a.points[2]))
            for (auto& p : a.points)
                MovePoint(p, d);
    for (UValueRecord& u : m.uValues)
        if (!AllZero(u.values)) {
            // A U-value row holds two points, values 0..2 and 3..5, and both are shifted.
            MovePoint(u.values, d);
            MovePoint(u.values + 3, d);
        }
    ComputeModelBounds(m);
    return result;
}

void ToggleGridNumberMode(ShapeModel& m)
{
    m.settings.grcd = m.settings.grcd ? 0 : 1;
}

std::size_t GridMeshOfCoordinate(const ShapeModel& m, int axis, float c)
{
    const GridAxis& g = m.axes[std::size_t(axis)];
    const double x = double(c) - m.origin[axis];
    for (std::size_t i = 0; i < g.n; ++i) {
        if (std::fabs(x - g.coords[i]) <= m.settings.reso)
            return i + 1;
        if (x < g.coords[i])
            return i;
    }
    return g.n;
}

} // namespace parven
