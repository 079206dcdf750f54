// The commands of the Grid and Blocks tables (see TableCommands.h).
#include "novelk/model/editing/TableCommands.h"

#include "common/kernels/ArrangeBlocks.h"
#include "common/kernels/GridAxes.h"
#include "novelk/model/editing/GridLines.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/store/Errors.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>

namespace novelk {

namespace {

std::array<std::uint16_t*, 2> AxisPair(BlockRecord& b, int axis)
{
    return axis == 0 ? std::array{&b.x1, &b.x2} : axis == 1 ? std::array{&b.y1, &b.y2} : std::array{&b.z1, &b.z2};
}

std::array<std::uint16_t*, 2> AxisPair(AreaRecord& r, int axis)
{
    return axis == 0 ? std::array{&r.x1, &r.x2} : axis == 1 ? std::array{&r.y1, &r.y2} : std::array{&r.z1, &r.z2};
}

std::uint16_t& PointIndex(NodeBcRecord& r, int axis)
{
    return axis == 0 ? r.i : axis == 1 ? r.j : r.k;
}

void MoveUp(std::uint16_t& index)
{
    ++index;
}

} // namespace

std::string CommandMessage(CommandOutcome outcome)
{
    switch (outcome) {
    case CommandOutcome::TooManyMeshes:
        return "Too many grid intervals: an axis holds at most 65535 intervals.";
    case CommandOutcome::TooManyBlocks:
        return kernels::kArrangeTooManyBlocksText;
    case CommandOutcome::NoMemory:
        return common::kMemoryText;
    default:
        return {};
    }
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
    if (n + 1 > m.gridCapacity && !GrowGridLineArrays(m, std::min(n + 1 + 100, kMaxCount16)))
        return CommandOutcome::NoMemory;
    const std::size_t q = after ? mesh + 1 : mesh;
    kernels::OpenAxisMesh(a, q);
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        const auto [lo, hi] = AxisPair(m.blocks[b], axis);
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
    ComputeGridCoordinates(m);
    ComputeModelExtent(m);
    return CommandOutcome::Done;
}

CommandOutcome InsertBlock(ModelStore& m, std::size_t at, int colour)
{
    const std::size_t count = m.blocks.count;
    if (at > count || colour < 0 || colour >= kColourCount)
        return CommandOutcome::Unchanged;
    if (count >= kMaxCount16)
        return CommandOutcome::TooManyBlocks;
    if (count >= m.blocks.capacity && !GrowBlockArray(m, std::min(count + 1000, kMaxCount16)))
        return CommandOutcome::NoMemory;
    if (!m.blocks.Insert(at, 0, kMaxCount16, BlockRecord{}))
        return CommandOutcome::NoMemory;
    InitBlock(m, at, colour);
    return CommandOutcome::Done;
}

std::size_t DeleteBlocks(ModelStore& m, std::size_t focus)
{
    const std::size_t count = m.blocks.count;
    bool anySelected = false;
    for (std::size_t b = 0; b < count; ++b)
        anySelected = anySelected || (m.blocks[b].flags & kBlockSelected) != 0;
    if (!anySelected) {
        if (focus >= count)
            return 0;
        m.blocks.Remove(focus);
        return 1;
    }
    std::size_t kept = 0;
    for (std::size_t b = 0; b < count; ++b)
        if ((m.blocks[b].flags & kBlockSelected) == 0)
            m.blocks[kept++] = m.blocks[b];
    m.blocks.count = static_cast<std::uint16_t>(kept);
    return count - kept;
}

std::size_t InsertFileBlocks(ModelStore& m, RunState& run, const ProgramParameters& parameters,
                             const std::string& path, std::size_t focus, EngineHost& host)
{
    std::optional<ModelStore> before;
    try {
        before.emplace(m);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    try {
        for (int axis = 0; axis < 3; ++axis)
            StoreAxisCoordinates(m, axis);
        const std::size_t base = m.blocks.count;
        ReadDataFile(m, run, parameters, path, ReadMode::Insert, host);
        for (int axis = 0; axis < 3; ++axis)
            CreateMinimumGrid(m, axis);
        const std::size_t count = m.blocks.count;
        for (std::size_t b = 0; b < count; ++b)
            m.blocks[b].flags = b >= base ? kBlockSelected : 0;
        // The file's blocks move to just after the focus block.
        const std::size_t after = std::min(focus + 1, base);
        std::rotate(m.blocks.data.begin() + static_cast<std::ptrdiff_t>(after),
                    m.blocks.data.begin() + static_cast<std::ptrdiff_t>(base),
                    m.blocks.data.begin() + static_cast<std::ptrdiff_t>(count));
        ComputeModelExtent(m);
        return count - base;
    } catch (...) {
        m = std::move(*before);
        throw;
    }
}

} // namespace novelk
