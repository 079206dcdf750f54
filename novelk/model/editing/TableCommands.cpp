// The commands of the Grid and Blocks tables (see TableCommands.h).
#include "novelk/model/editing/TableCommands.h"

#include "common/kernels/ArrangeBlocks.h"
#include "common/kernels/BlockListEdits.h"
#include "common/kernels/GridAxes.h"
#include "common/kernels/TableAxes.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/editing/GridLines.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/store/Errors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace novelk {

namespace {

// This returns pointers to a block's low and high line index on the axis, so one loop can move
// both bounds.
std::array<std::uint16_t*, 2> AxisPair(BlockRecord& b, int axis)
{
    return axis == 0 ? std::array{&b.x1, &b.x2} : axis == 1 ? std::array{&b.y1, &b.y2} : std::array{&b.z1, &b.z2};
}

std::array<std::uint16_t*, 2> AxisPair(AreaRecord& r, int axis)
{
    return axis == 0 ? std::array{&r.x1, &r.x2} : axis == 1 ? std::array{&r.y1, &r.y2} : std::array{&r.z1, &r.z2};
}

// A node BC has one point index per axis (i, j, k) rather than a pair of bounds.
std::uint16_t& PointIndex(NodeBcRecord& r, int axis)
{
    return axis == 0 ? r.i : axis == 1 ? r.j : r.k;
}

void MoveUp(std::uint16_t& index)
{
    ++index;
}

// Split by the maximum width d: n = ceil(w / d) pieces, one fewer when the
// rest r = w mod d is below w * ratio (the small rest joins the last piece);
// n - 1 pieces of d and the rest last (first when mirrored). Empty past the
// 16-bit count.
std::vector<float> MaximumWidthPieces(float w, float d, float ratio, bool mirrored)
{
    // A d that is not positive or is NaN, or a mesh no wider than d, stays as a single piece.
    if (!(d > 0) || !(w > d))
        return {w};
    // Worked example with w = 10 and d = 3. The count is 4 and the rest is 1; with ratio 0.5, 1 is
    // below 5, so n = 3 and the pieces are 3, 3, 4. With ratio 0.2, 1 is not below 2, so the
    // pieces are 3, 3, 3, 1.
    const double count = std::ceil(static_cast<double>(w) / d);
    // A count past the 16-bit limit returns an empty list, which CutMeshes reports as
    // TooManyMeshes.
    if (!(count <= static_cast<double>(kMaxCount16)))
        return {};
    std::size_t n = static_cast<std::size_t>(count);
    const double rest = std::fmod(static_cast<double>(w), static_cast<double>(d));
    if (rest > 0 && rest < static_cast<double>(w) * ratio)
        --n;
    if (n < 2)
        return {w};
    std::vector<float> pieces(n - 1, d);
    // The remaining piece is computed in double from w, so the pieces sum to w up to float
    // rounding.
    const float last = static_cast<float>(static_cast<double>(w) - static_cast<double>(n - 1) * d);
    // When mirrored, the remaining piece goes first, at the mesh's lower line, instead of last.
    pieces.insert(mirrored ? pieces.begin() : pieces.end(), last);
    return pieces;
}

} // namespace

// Done, Unchanged and any other outcome without a message give empty text.
std::string CommandMessage(CommandOutcome outcome)
{
    switch (outcome) {
    case CommandOutcome::TooManyMeshes:
        return "Too many grid intervals: an axis holds at most 65535 intervals.";
    case CommandOutcome::TooManyBlocks:
        return kernels::kArrangeTooManyBlocksText;
    case CommandOutcome::NoMemory:
        return common::kMemoryText;
    case CommandOutcome::Flattened:
        return kernels::kBlockWithoutThickness;
    case CommandOutcome::WidthOutOfRange:
        return kernels::kGridWidthsOutOfRange;
    default:
        return {};
    }
}

CommandOutcome ChangeGridUnit(ModelStore& m, float unit, bool transformWidths)
{
    // A zero, negative, NaN or infinite unit, or the current unit, changes nothing.
    if (!(unit > 0) || !std::isfinite(unit) || unit == m.gridUnit)
        return CommandOutcome::Unchanged;
    // Without transformWidths, only the unit changes and the width numbers stay. With it, every
    // axis is checked by GridWidthsScalable before any width is scaled, so an out-of-range result
    // leaves the model and its unit untouched.
    if (transformWidths) {
        const double factor = kernels::GridUnitScale(m.gridUnit, unit);
        if (!kernels::GridWidthsScalable(m.axes, factor))
            return CommandOutcome::WidthOutOfRange;
        kernels::ScaleGridWidths(m.axes, factor);
        ComputeGridCoordinates(m);
        ComputeModelExtent(m);
    }
    m.gridUnit = unit;
    return CommandOutcome::Done;
}

CommandOutcome InsertMesh(ModelStore& m, int axis, std::size_t mesh, bool after)
{
    if (axis < 0 || axis > 2)
        return CommandOutcome::Unchanged;
    GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
    const std::size_t n = a.n;
    if (mesh >= n)
        return CommandOutcome::Unchanged;
    if (n + 1 > kMaxCount16)
        return CommandOutcome::TooManyMeshes;
    // Capacity grows with 100 spare lines, capped at the 16-bit limit, so repeated inserts seldom
    // reallocate.
    if (n + 1 > m.gridCapacity && !GrowGridLineArrays(m, std::min(n + 1 + 100, kMaxCount16)))
        return CommandOutcome::NoMemory;
    // q is the index of the new mesh: mesh itself when inserting before, mesh + 1 when inserting
    // after.
    const std::size_t q = after ? mesh + 1 : mesh;
    kernels::OpenAxisMesh(a, q);
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        const auto [lo, hi] = AxisPair(m.blocks[b], axis);
        // kernels::MovesPastOpenedMesh decides for each bound, and the last argument tells it
        // whether the bound is a high bound. A bound exactly at q can therefore go either way.
        if (kernels::MovesPastOpenedMesh(*lo, q, false))
            MoveUp(*lo);
        if (kernels::MovesPastOpenedMesh(*hi, q, true))
            MoveUp(*hi);
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(m.nodeBcs.count); ++k)
        if (kernels::MovesPastOpenedMesh(PointIndex(m.nodeBcs[k], axis), q, false))
            MoveUp(PointIndex(m.nodeBcs[k], axis));
    for (auto* list : {&m.areas, &m.elements})
        for (AreaRecord& r : *list) {
            const auto [lo, hi] = AxisPair(r, axis);
            // A box flat on one line moves whole, and only when it lies above q. It is never
            // stretched across the new mesh.
            if (*lo == *hi) {
                if (*lo > q) {
                    MoveUp(*lo);
                    MoveUp(*hi);
                }
                continue;
            }
            if (kernels::MovesPastOpenedMesh(*lo, q, false))
                MoveUp(*lo);
            if (kernels::MovesPastOpenedMesh(*hi, q, true))
                MoveUp(*hi);
        }
    for (std::uint16_t* bound : {&m.clipLo[axis], &m.clipHi[axis]})
        if (*bound > mesh)
            MoveUp(*bound);
    // Coordinates and extent are recomputed only after every index has moved.
    ComputeGridCoordinates(m);
    ComputeModelExtent(m);
    return CommandOutcome::Done;
}

// This is for k lines added just after line: every index above line moves up by k, and indices at
// or below line stay.
void ShiftGridIndices(ModelStore& m, int axis, std::size_t line, std::size_t k)
{
    if (axis < 0 || axis > 2 || k == 0)
        return;
    const auto shift = [line, k](std::uint16_t& index) {
        if (index > line)
            index = static_cast<std::uint16_t>(std::min<std::size_t>(index + k, kMaxCount16));
    };
    for (std::size_t b = 0; b < m.blocks.count; ++b)
        for (std::uint16_t* bound : AxisPair(m.blocks[b], axis))
            shift(*bound);
    for (std::size_t k2 = 0; k2 < static_cast<std::size_t>(m.nodeBcs.count); ++k2)
        shift(PointIndex(m.nodeBcs[k2], axis));
    for (auto* list : {&m.areas, &m.elements})
        for (AreaRecord& r : *list)
            for (std::uint16_t* bound : AxisPair(r, axis))
                shift(*bound);
    shift(m.clipLo[axis]);
    shift(m.clipHi[axis]);
}

namespace {

// The pieces that replace meshes of each axis: (mesh, widths from its lower
// line up), in increasing mesh order.
using AxisCuts = std::array<std::vector<std::pair<std::size_t, std::vector<float>>>, 3>;

// Cuts the meshes as listed, after checking every axis's count first: past
// 65,535 meshes (or an empty list of pieces) nothing changes. The selection
// is cleared whenever the cuts are made. Unchanged when nothing is cut.
CommandOutcome CutMeshes(ModelStore& m, AxisCuts& cuts)
{
    // This first pass only counts. A cut into p pieces adds p - 1 meshes, and an empty piece list
    // or any axis over the limit fails before the store changes.
    std::size_t largest = 0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        std::size_t count = m.axes[axis].n;
        for (const auto& cut : cuts[axis]) {
            if (cut.second.empty())
                return CommandOutcome::TooManyMeshes;
            count += cut.second.size() - 1;
            if (count > kMaxCount16)
                return CommandOutcome::TooManyMeshes;
        }
        largest = std::max(largest, count);
    }
    // Room is made once for the largest axis, with 100 spare lines, capped at the limit.
    if (largest > m.gridCapacity && !GrowGridLineArrays(m, std::min(largest + 100, kMaxCount16)))
        return CommandOutcome::NoMemory;
    // Selection flags are cleared before cutting, because the flags move with the widths below and
    // would otherwise land on the wrong meshes.
    DeselectAllMeshes(m);
    bool changed = false;
    for (int axis = 0; axis < 3; ++axis) {
        GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
        const auto& list = cuts[static_cast<std::size_t>(axis)];
        // From the last mesh back, so that the earlier ones keep their indices.
        for (auto cut = list.rbegin(); cut != list.rend(); ++cut) {
            // A cut of a single piece leaves the mesh as it is.
            if (cut->second.size() < 2)
                continue;
            // Widths above mesh i move up by added, and the pieces then fill i..i + added. For
            // example, with n = 5, i = 2 and three pieces, meshes 3 and 4 move to 5 and 6, pieces
            // go to 2..4, and n becomes 7.
            const std::size_t i = cut->first, n = a.n, added = cut->second.size() - 1;
            const auto widths = a.widths.begin();
            std::move_backward(widths + static_cast<std::ptrdiff_t>(i + 1), widths + static_cast<std::ptrdiff_t>(n),
                               widths + static_cast<std::ptrdiff_t>(n + added));
            std::copy(cut->second.begin(), cut->second.end(), widths + static_cast<std::ptrdiff_t>(i));
            // The flags of the lines above move with them; the new lines start clear.
            const auto flags = a.flags.begin();
            std::move_backward(flags + static_cast<std::ptrdiff_t>(i + 1), flags + static_cast<std::ptrdiff_t>(n + 1),
                               flags + static_cast<std::ptrdiff_t>(n + added + 1));
            std::fill_n(flags + static_cast<std::ptrdiff_t>(i + 1), added, std::uint8_t{0});
            a.n = static_cast<std::uint16_t>(n + added);
            // The indices of items above line i move with the lines, so every item keeps the same
            // physical line.
            ShiftGridIndices(m, axis, i, added);
            changed = true;
        }
    }
    if (!changed)
        return CommandOutcome::Unchanged;
    ComputeGridCoordinates(m);
    ComputeModelExtent(m);
    return CommandOutcome::Done;
}

} // namespace

CommandOutcome SplitMeshes(ModelStore& m, const kernels::SplitSettings& settings, int focusAxis,
                           std::size_t focusMesh)
{
    // If any mesh on any axis is selected, every selected mesh is split. Otherwise only the focus
    // mesh is split.
    bool anySelected = false;
    for (const GridAxis& a : m.axes)
        for (std::size_t i = 0; i < a.n; ++i)
            anySelected = anySelected || (a.flags[i] & kernels::kLineSelected) != 0;
    AxisCuts cuts;
    for (int axis = 0; axis < 3; ++axis) {
        const GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
        // The third axis in R/C/L naming counts from its far end, so its pieces are laid out
        // mirrored.
        const bool mirrored = m.rcl != 0 && axis == 2;
        for (std::size_t i = 0; i < a.n; ++i) {
            const bool chosen = anySelected ? (a.flags[i] & kernels::kLineSelected) != 0
                                            : axis == focusAxis && i == focusMesh;
            if (!chosen)
                continue;
            // The maximum-width method uses the local MaximumWidthPieces, and every other method
            // goes to kernels::SplitWidths.
            cuts[static_cast<std::size_t>(axis)].emplace_back(
                i, settings.method == kernels::kSplitMaximum
                       ? MaximumWidthPieces(a.widths[i], settings.meshWidth, settings.ratio, mirrored)
                       : kernels::SplitWidths(a.widths[i], settings, mirrored));
        }
    }
    return CutMeshes(m, cuts);
}

CommandOutcome AutoSplitAxes(ModelStore& m, const CellRaster& cells, const std::array<bool, 3>& axes,
                             const kernels::AutoSplitSettings& settings)
{
    AxisCuts cuts;
    for (int axis = 0; axis < 3; ++axis) {
        if (!axes[static_cast<std::size_t>(axis)])
            continue;
        const GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
        // Only meshes whose plane holds a conductive colour are split, and void planes keep their
        // width.
        for (std::size_t i = 0; i < a.n; ++i)
            if (!IsGridPlaneVoid(m, cells, axis, i))
                cuts[static_cast<std::size_t>(axis)].emplace_back(
                    i, kernels::AutoSplitCell(a.widths[i], i, a.n, settings));
    }
    return CutMeshes(m, cuts);
}

CommandOutcome MergeSelectedMeshes(ModelStore& m)
{
    bool changed = false;
    for (int axis = 0; axis < 3; ++axis) {
        const GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
        // A run of selected meshes first..last merges into one mesh by removing lines first +
        // 1..last. Runs are handled from the last one back, and a run of one mesh is skipped.
        const auto runs = kernels::SelectedRuns(std::span<const std::uint8_t>(a.flags.data(), a.n), a.n);
        // From the last run back, so that the earlier ones keep their indices.
        for (auto run = runs.rbegin(); run != runs.rend(); ++run)
            if (run->second > run->first)
                changed = MergeGridLines(m, axis, static_cast<std::size_t>(run->first),
                                         static_cast<std::size_t>(run->second)) ||
                          changed;
    }
    // The selection is cleared even when no run merged.
    DeselectAllMeshes(m);
    if (!changed)
        return CommandOutcome::Unchanged;
    ComputeGridCoordinates(m);
    ComputeModelExtent(m);
    return CommandOutcome::Done;
}

// This returns whether any selection flag was actually cleared.
bool DeselectAllMeshes(ModelStore& m)
{
    bool any = false;
    for (GridAxis& a : m.axes)
        for (std::size_t i = 0; i < a.n; ++i)
            if (a.flags[i] & kernels::kLineSelected) {
                a.flags[i] = static_cast<std::uint8_t>(a.flags[i] & ~kernels::kLineSelected);
                any = true;
            }
    return any;
}

CommandOutcome InsertBlock(ModelStore& m, std::size_t at, int colour)
{
    const std::size_t count = m.blocks.count;
    // at may equal count, which appends the block. The colour must be one of the kColourCount
    // colours.
    if (at > count || colour < 0 || colour >= kColourCount)
        return CommandOutcome::Unchanged;
    if (count >= kMaxCount16)
        return CommandOutcome::TooManyBlocks;
    // Capacity grows with 1000 spare blocks, capped at the 16-bit limit.
    if (count >= m.blocks.capacity && !GrowBlockArray(m, std::min(count + 1000, kMaxCount16)))
        return CommandOutcome::NoMemory;
    // The insert itself can still fail, and that failure is reported as NoMemory.
    if (!m.blocks.Insert(at, 0, kMaxCount16, BlockRecord{}))
        return CommandOutcome::NoMemory;
    InitBlock(m, at, colour);
    return CommandOutcome::Done;
}

std::size_t DeleteBlocks(ModelStore& m, std::size_t focus)
{
    const std::size_t count = m.blocks.count;
    bool anySelected = false;
    // When no block is selected, only the focus block is deleted. The return value is the number
    // of blocks removed, which is 0 for a focus past the end.
    for (std::size_t b = 0; b < count; ++b)
        anySelected = anySelected || (m.blocks[b].flags & kBlockSelected) != 0;
    if (!anySelected) {
        if (focus >= count)
            return 0;
        m.blocks.Remove(focus);
        return 1;
    }
    std::size_t kept = 0;
    // Compaction keeps the unselected blocks in their order, and the count then drops to the kept
    // number.
    for (std::size_t b = 0; b < count; ++b)
        if ((m.blocks[b].flags & kBlockSelected) == 0)
            m.blocks[kept++] = m.blocks[b];
    m.blocks.count = static_cast<std::uint16_t>(kept);
    return count - kept;
}

CommandOutcome CopySelectedBlocks(ModelStore& m, std::size_t focus)
{
    CommandOutcome outcome = CommandOutcome::Unchanged;
    // kernels::DuplicateMarkedRun calls makeRoom with the number of copies it needs. When makeRoom
    // refuses, it records why, and that outcome is returned when the kernel gives a negative
    // result.
    const auto makeRoom = [&m, &outcome](std::size_t k) {
        const std::size_t count = m.blocks.count;
        if (count + k > kMaxCount16) {
            outcome = CommandOutcome::TooManyBlocks;
            return false;
        }
        if (count + k > m.blocks.capacity && !GrowBlockArray(m, std::min(count + k + 1000, kMaxCount16))) {
            outcome = CommandOutcome::NoMemory;
            return false;
        }
        return true;
    };
    return kernels::DuplicateMarkedRun(m.blocks, focus, makeRoom) >= 0 ? CommandOutcome::Done : outcome;
}

CommandOutcome TransformSelectedBlocks(ModelStore& m, const kernels::TransformSettings& settings)
{
    // Without marked blocks the transform does nothing.
    if (kernels::MarkedBlockRange(m.blocks).Empty())
        return CommandOutcome::Unchanged;
    // A full copy of the store is the restore point. A flattened block or any exception puts it
    // back whole.
    std::optional<ModelStore> before;
    try {
        before.emplace(m);
    } catch (const std::bad_alloc&) {
        return CommandOutcome::NoMemory;
    }
    try {
        // Coordinates are stored on all three axes before any block moves, because each grid is
        // rebuilt from coordinates afterwards.
        for (int axis = 0; axis < 3; ++axis)
            StoreAxisCoordinates(m, axis);
        for (std::size_t b = 0; b < m.blocks.count; ++b) {
            BlockRecord& r = m.blocks[b];
            // If a selected block's box fails to transform, the whole model is restored and the
            // result is Flattened. That outcome shows kBlockWithoutThickness.
            if ((r.flags & kBlockSelected) != 0 &&
                !kernels::TransformBoxCoordinates(r.coord, settings, m.insertionOrigin)) {
                m = std::move(*before);
                return CommandOutcome::Flattened;
            }
        }
        // Each axis is rebuilt from the transformed coordinates, and every item gets line indices
        // back.
        for (int axis = 0; axis < 3; ++axis)
            CreateMinimumGrid(m, axis);
        ComputeModelExtent(m);
        return CommandOutcome::Done;
    } catch (...) {
        m = std::move(*before);
        // The exception is rethrown after the restore, so the caller still sees it.
        throw;
    }
}

std::size_t InsertFileBlocks(ModelStore& m, RunState& run, const ProgramParameters& parameters,
                             const std::string& path, std::size_t focus, EngineHost& host,
                             const common::WorkFolder& modelFolder)
{
    // A failed copy is reported as EngineError::Memory before anything changes.
    std::optional<ModelStore> before;
    try {
        before.emplace(m);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    try {
        // The model's own items take coordinates first, so the rebuilt grid holds lines for both
        // its blocks and the file's.
        for (int axis = 0; axis < 3; ++axis)
            StoreAxisCoordinates(m, axis);
        const std::size_t base = m.blocks.count;
        ReadDataFile(m, run, parameters, path, ReadMode::Insert, host);
        // ReadDataFile has appended the file's blocks from index base on, and the grid is rebuilt
        // from all the stored coordinates.
        for (int axis = 0; axis < 3; ++axis)
            CreateMinimumGrid(m, axis);
        // Only the inserted blocks end up selected, and every older block loses its selection.
        const std::size_t count = m.blocks.count;
        for (std::size_t b = 0; b < count; ++b)
            m.blocks[b].flags = b >= base ? kBlockSelected : 0;
        // The file's blocks move to just after the focus block.
        const std::size_t after = std::min(focus + 1, base);
        // after is clamped to base, so a focus past the end leaves the file's blocks appended. For
        // example, with base 5, focus 1 and count 8, blocks 5..7 move to 2..4 and old 2..4 move to
        // 5..7.
        std::rotate(m.blocks.data.begin() + static_cast<std::ptrdiff_t>(after),
                    m.blocks.data.begin() + static_cast<std::ptrdiff_t>(base),
                    m.blocks.data.begin() + static_cast<std::ptrdiff_t>(count));
        ComputeModelExtent(m);
        // Temporary result files are removed only when the file added blocks and the model has a
        // data-file path.
        if (count > base && !m.dataFilePath.empty())
            RemoveTempResultFiles(modelFolder);
        // This returns the number of blocks the file added, which may be 0.
        return count - base;
    } catch (...) {
        m = std::move(*before);
        throw;
    }
}

} // namespace novelk
