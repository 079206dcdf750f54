// The Grid table's hand commands: width edits, insert, delete, split, merge
// and the selection, with the block points stretched along.
#include "parven/model/editing/GridCommands.h"

#include "common/kernels/TableAxes.h"
#include "parven/model/editing/GridOperations.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace parven {

namespace {

// Coordinate c along the axis under the stretch of a..b onto a2..b2.
double MapCoordinate(const ModelSettings& s, double c, double a, double b, double a2, double b2)
{
    // Points below a shift with a, points above b shift with b, points between are scaled. With
    // a=0, b=2, a2=0, b2=3: c=1 gives 1.5 before snapping, c=5 gives 6. When a equals b, every c
    // takes one of the first two branches, so there is no division by zero.
    if (c <= a)
        return c + (a2 - a);
    if (c >= b)
        return c + (b2 - b);
    return SnapToLengthQuantum(s, a2 + (b2 - a2) * (c - a) / (b - a));
}

bool StlBlockMoves(const ShapeModel& m, const BlockRecord& b, int axis,
                   const std::function<float(float)>& map)
{
    // Any single vertex that the map would move is enough; the loop returns on the first.
    for (std::size_t t = b.firstTriangle; t < std::size_t{b.firstTriangle} + b.triangleCount; ++t)
        for (std::uint32_t v : m.stl.triangles[t].v) {
            const StlVertex& p = m.stl.vertices[v];
            const float c = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
            if (map(c) != c)
                return true;
        }
    return false;
}

void AddMessage(EditResult& r, const EditResult& part)
{
    if (!part.message.empty())
        r.message += (r.message.empty() ? "" : "\n") + part.message;
    r.stlCancelled = r.stlCancelled || part.stlCancelled;
}

std::span<std::uint8_t> Flags(GridAxis& a)
{
    // Only the first n flags; entries past the count are never read through this span.
    return {a.flags.data(), a.n};
}
std::span<const std::uint8_t> Flags(const GridAxis& a)
{
    return {a.flags.data(), a.n};
}

bool AnySelected(const ShapeModel& m)
{
    for (const GridAxis& a : m.axes)
        if (kernels::CountSelectedIntervals(Flags(a), a.n) > 0)
            return true;
    return false;
}

bool ValidFocus(const ShapeModel& m, int axis, std::size_t mesh)
{
    // Every command taking a focus checks it here, so an axis outside 0..2 or a mesh at or past n
    // does nothing.
    return axis >= 0 && axis < 3 && mesh < m.axes[std::size_t(axis)].n;
}

} // namespace

EditResult StretchBlockCoordinates(ShapeModel& m, int axis, double a, double b, double a2, double b2,
                                   const StlFileChooser& choose)
{
    const auto map = [&](float c) { return static_cast<float>(MapCoordinate(m.settings, c, a, b, a2, b2)); };
    EditResult result;
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        BlockRecord& blk = m.blocks[i];
        if (blk.kind == SOLID) {
            if (blk.form == PARALLELEPIPED) {
                bool above = false, below = false;
                for (int p = 0; p < 4; ++p) {
                    // Checks points 0..3 only. A parallelepiped spanning 0..10 with a=2, b=4 has
                    // points on both sides and becomes a HEXAHEDRON; one spanning 5..10 has no
                    // point below 4 and keeps its form, since it only shifts.
                    above = above || blk.points[p][axis] > a;
                    below = below || blk.points[p][axis] < b;
                }
                if (above && below)
                    blk.form = HEXAHEDRON;
            }
            for (auto& p : blk.points)
                p[axis] = map(p[axis]);
        } else if (blk.kind == POINT) {
            // A POINT block moves only its first point.
            blk.points[0][axis] = map(blk.points[0][axis]);
        } else if (StlBlockMoves(m, blk, axis, map)) {
            AddMessage(result, MoveStlBlock(m, i, choose, [&](float p[3]) { p[axis] = map(p[axis]); }));
        }
    }
    // Done once after all blocks, not per block.
    ComputeModelBounds(m);
    return result;
}

EditResult SetMeshWidth(ShapeModel& m, int axis, std::size_t mesh, double width, const StlFileChooser& choose)
{
    if (!ValidFocus(m, axis, mesh))
        return EditResult::Unchanged();
    if (!IsValidWidth(width))
        return EditResult::Refused(kWidthNotPositive);
    GridAxis& g = m.axes[std::size_t(axis)];
    // A width the mesh has already changes nothing: no edit.
    if (g.widths[mesh] == static_cast<float>(width))
        return EditResult::Unchanged();
    // Both taken before the width changes, so the stretch maps the old span of the mesh.
    const float start = LinePosition(m, axis, mesh), oldEnd = LinePosition(m, axis, mesh + 1);
    g.widths[mesh] = static_cast<float>(width);
    ComputeAxisCoordinates(g);
    const float newEnd = LinePosition(m, axis, mesh + 1);
    // Points inside start..oldEnd are scaled to start..newEnd; points beyond oldEnd shift by
    // newEnd - oldEnd.
    if (m.session.linkToBlockPoints && newEnd != oldEnd)
        return StretchBlockCoordinates(m, axis, start, oldEnd, start, newEnd, choose);
    return {};
}

EditResult InsertMesh(ShapeModel& m, int axis, std::size_t mesh, bool after, int direction, double size,
                      const StlFileChooser& choose)
{
    if (!ValidFocus(m, axis, mesh) || (direction != 0 && direction != 1))
        return EditResult::Unchanged();
    if (!IsValidWidth(size))
        return EditResult::Refused(kWidthNotPositive);
    GridAxis& g = m.axes[std::size_t(axis)];
    const std::size_t n = g.n;
    // The count limit is checked before capacity is requested, so a full axis gives the mesh
    // message and not a memory one.
    if (n + 1 > kMaxAxisCells)
        return EditResult::Refused(kTooManyMeshes);
    if (!EnsureGridCapacity(m, n + 1))
        return EditResult::Refused(MemoryText());
    m.session.mesh.insertDirection = direction;
    m.session.mesh.insertSize = static_cast<float>(size);
    const float w = static_cast<float>(size);
    // The line the new mesh goes next to, taken before the widths shift.
    const float p = LinePosition(m, axis, after ? mesh + 1 : mesh);
    // Direction 0 grows the grid downwards: origin drops by w.
    if (direction == 0)
        m.origin[axis] -= w;
    const std::size_t at = after ? mesh + 1 : mesh;
    // Shifts widths[at..n) up by one, into the slot EnsureGridCapacity made room for.
    std::copy_backward(g.widths.begin() + std::ptrdiff_t(at), g.widths.begin() + std::ptrdiff_t(n),
                       g.widths.begin() + std::ptrdiff_t(n + 1));
    g.widths[at] = w;
    // Fits the 16-bit count, since n + 1 is at most kMaxAxisCells.
    g.n = static_cast<std::uint16_t>(n + 1);
    DeselectAllMeshes(m);
    ComputeAxisCoordinates(g);
    EditResult r;
    if (m.session.linkToBlockPoints)
        r = direction == 1 ? StretchBlockCoordinates(m, axis, p, p, p, double(p) + w, choose)
                           : StretchBlockCoordinates(m, axis, p, p, double(p) - w, p, choose);
    ResetClipRange(m);
    return r;
}

EditResult DeleteMesh(ShapeModel& m, int axis, std::size_t mesh, int direction, const StlFileChooser& choose)
{
    if (!ValidFocus(m, axis, mesh) || (direction != 0 && direction != 1))
        return EditResult::Unchanged();
    GridAxis& g = m.axes[std::size_t(axis)];
    if (g.n <= 1)
        return EditResult::Refused("The last mesh of an axis cannot be deleted.");
    m.session.mesh.deleteDirection = direction;
    // The deleted mesh's span, taken before the widths close up.
    const float s = LinePosition(m, axis, mesh), e = LinePosition(m, axis, mesh + 1);
    if (direction == 0)
        m.origin[axis] += g.widths[mesh];
    std::copy(g.widths.begin() + std::ptrdiff_t(mesh + 1), g.widths.begin() + g.n,
              g.widths.begin() + std::ptrdiff_t(mesh));
    g.n = static_cast<std::uint16_t>(g.n - 1);
    DeselectAllMeshes(m);
    ComputeAxisCoordinates(g);
    EditResult r;
    if (m.session.linkToBlockPoints) {
        // The span s..e collapses to one coordinate. With t = s, points above e move down by e -
        // s; with t = e, points below s move up by e - s; points inside snap to t.
        const float t = direction == 1 ? s : e;
        r = StretchBlockCoordinates(m, axis, s, e, t, t, choose);
    }
    ResetClipRange(m);
    return r;
}

EditResult SplitMeshes(ShapeModel& m, const GridFocus& focus, const kernels::SplitSettings& settings)
{
    kernels::SplitSettings s = settings;
    s.borderMargin = 0; // a border mesh is cut off whenever it is narrower than the mesh
    // Any method outside the kernel's range is ignored without a message.
    if (s.method < kernels::kSplitGeometric || s.method > kernels::kSplitBorder12)
        return EditResult::Unchanged();
    if (s.method == kernels::kSplitGeometric) {
        if (s.subdivisions < 2)
            return EditResult::Refused("The number of subdivisions must be at least 2.");
        if (!IsValidWidth(s.ratio))
            return EditResult::Refused("The split ratio must be greater than 0.");
    } else if (!IsValidWidth(s.meshWidth)) {
        return EditResult::Refused(kWidthNotPositive);
    }
    const bool none = !AnySelected(m);
    if (none && !ValidFocus(m, focus.axis, focus.mesh))
        return EditResult::Unchanged();
    const auto chosen = [&](int axis, std::size_t i) {
        // With no selection only the focus mesh is split; otherwise every selected mesh on every
        // axis is.
        return none ? axis == focus.axis && i == focus.mesh : IsMeshSelected(m, axis, i);
    };
    // Every axis's new widths first: nothing changes when one would overflow.
    std::array<std::vector<float>, 3> widths;
    std::array<std::vector<std::int32_t>, 3> added; // meshes added after each old one
    for (int axis = 0; axis < 3; ++axis) {
        const GridAxis& g = m.axes[std::size_t(axis)];
        std::vector<float>& out = widths[std::size_t(axis)];
        for (std::size_t i = 0; i < g.n; ++i) {
            const std::vector<float> pieces =
                chosen(axis, i) ? kernels::SplitWidths(g.widths[i], s, false) : std::vector<float>{g.widths[i]};
            // The same count as in Auto Split: pieces so far, new pieces and one mesh for each
            // still to come.
            if (pieces.empty() || out.size() + pieces.size() + (g.n - i - 1) > kMaxAxisCells)
                return EditResult::Refused(kTooManyMeshes);
            out.insert(out.end(), pieces.begin(), pieces.end());
            // pieces.size() - 1 is the number of added meshes: a mesh cut in three adds 2.
            added[std::size_t(axis)].push_back(static_cast<std::int32_t>(pieces.size() - 1));
        }
    }
    if (!EnsureGridCapacity(m, std::max({widths[0].size(), widths[1].size(), widths[2].size()})))
        return EditResult::Refused(MemoryText());
    // Stored only after every check, so a refused split keeps the old settings.
    m.session.mesh.subdivisions = s.subdivisions;
    m.session.mesh.splitRatio = s.ratio;
    m.session.mesh.splitWidth = s.meshWidth;
    m.session.mesh.splitMethod = s.method;
    for (int axis = 0; axis < 3; ++axis) {
        // The clip range keeps its place: a bound above a split mesh moves up.
        const std::vector<std::int32_t>& k = added[std::size_t(axis)];
        const std::int32_t lo = m.clipLo[axis], hi = m.clipHi[axis];
        for (std::size_t i = 0; i < k.size(); ++i) {
            // Tests use the old lo and hi. With lo 2, hi 5: splitting mesh 0 into 3 adds 2 to
            // both; mesh 4 into 2 adds 1 to hi only; mesh 5 changes neither.
            if (std::int32_t(i) + 1 <= lo)
                m.clipLo[axis] += k[i];
            if (std::int32_t(i) < hi)
                m.clipHi[axis] += k[i];
        }
    }
    // Set after the clip update, which needs the old per-mesh indices.
    for (int axis = 0; axis < 3; ++axis)
        SetAxisWidths(m, axis, widths[std::size_t(axis)]);
    DeselectAllMeshes(m);
    return {};
}

bool CanMergeMeshes(const ShapeModel& m, const GridFocus& focus)
{
    if (!AnySelected(m))
        return ValidFocus(m, focus.axis, focus.mesh + 1);
    for (const GridAxis& g : m.axes)
        for (const auto& [first, last] : kernels::SelectedRuns(Flags(g), g.n))
            if (last > first)
                return true;
    return false;
}

EditResult MergeMeshes(ShapeModel& m, GridFocus& focus)
{
    if (!CanMergeMeshes(m, focus))
        return EditResult::Unchanged();
    if (!AnySelected(m)) {
        GridAxis& g = m.axes[std::size_t(focus.axis)];
        // Marks the focus pair so that the run logic below merges them like a selection.
        g.flags[focus.mesh] = g.flags[focus.mesh + 1] = kernels::kIntervalSelected;
    }
    bool found = false;
    for (int axis = 0; axis < 3; ++axis) {
        GridAxis& g = m.axes[std::size_t(axis)];
        const auto runs = kernels::SelectedRuns(Flags(g), g.n);
        if (!found && !runs.empty()) {
            // Focus goes to the first mesh of the first run on the lowest axis that has one, even
            // a run of a single mesh.
            focus = GridFocus{axis, std::size_t(runs.front().first)};
            found = true;
        }
        // From the last run down, so that the earlier indices stay.
        for (auto run = runs.rbegin(); run != runs.rend(); ++run)
            if (run->second > run->first)
                MergeMeshRange(m, axis, std::size_t(run->first), std::size_t(run->second));
        ComputeAxisCoordinates(g);
    }
    DeselectAllMeshes(m);
    ResetClipRange(m);
    return {};
}

void SwitchSelect(ShapeModel& m, const GridFocus& focus)
{
    if (ValidFocus(m, focus.axis, focus.mesh))
        m.axes[std::size_t(focus.axis)].flags[focus.mesh] ^= kernels::kIntervalSelected;
}

void SwitchSelectRun(ShapeModel& m, const GridFocus& focus, int step)
{
    if (!ValidFocus(m, focus.axis, focus.mesh))
        return;
    GridAxis& g = m.axes[std::size_t(focus.axis)];
    kernels::ToggleIntervalRun(Flags(g), g.n, int(focus.mesh), step);
}

void SelectAxis(ShapeModel& m, int axis)
{
    // axis must be 0..2; unlike the focus commands, it is not checked here.
    GridAxis& g = m.axes[std::size_t(axis)];
    kernels::SelectIntervals(Flags(g), g.n, true);
}

void SelectAllAxes(ShapeModel& m)
{
    for (int axis = 0; axis < 3; ++axis)
        SelectAxis(m, axis);
}

void DeselectAllMeshes(ShapeModel& m)
{
    for (GridAxis& g : m.axes)
        kernels::SelectIntervals(Flags(g), g.n, false);
}

bool IsMeshSelected(const ShapeModel& m, int axis, std::size_t mesh)
{
    // A mesh outside the axis counts as not selected.
    return ValidFocus(m, axis, mesh) && kernels::IsIntervalSelected(Flags(m.axes[std::size_t(axis)]), int(mesh));
}

int CountSelectedMeshes(const ShapeModel& m, int axis)
{
    const GridAxis& g = m.axes[std::size_t(axis)];
    return kernels::CountSelectedIntervals(Flags(g), g.n);
}

void ResetClipRange(ShapeModel& m)
{
    for (int axis = 0; axis < 3; ++axis) {
        m.clipLo[axis] = 0;
        // The clip range becomes the whole axis: from 0 to n, one past the last mesh.
        m.clipHi[axis] = m.axes[std::size_t(axis)].n;
    }
}

} // namespace parven
