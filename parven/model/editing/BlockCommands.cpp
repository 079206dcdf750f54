// The Blocks table's commands.
#include "parven/model/editing/BlockCommands.h"

#include "common/kernels/TableAxes.h"
#include "parven/model/calc/ResultFiles.h"
#include "parven/model/files/DataFile.h"
#include "parven/model/store/CoordinateText.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace parven {

namespace {

// A copy of every block's selected flag, in block order. It is used for run toggling.
std::vector<std::uint8_t> SelectionFlags(const ShapeModel& m)
{
    std::vector<std::uint8_t> flags(m.blocks.count);
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = m.blocks[i].selected;
    return flags;
}

// Room for n more blocks: refused past the limit or without memory.
EditResult MakeRoom(ShapeModel& m, std::size_t n)
{
    const std::size_t count = m.blocks.count;
    // The limit is checked before any memory is asked for. Growth asks for 1000 extra slots,
    // capped at kMaxBlocks: a count of 10 with n = 1 asks for 1011. An empty EditResult means
    // success.
    if (count + n > kMaxBlocks)
        return EditResult::Refused(kTooManyBlocksText);
    if (count + n > m.blocks.capacity && !GrowBlockArray(m, std::min(count + n + 1000, kMaxBlocks)))
        return EditResult::Refused(MemoryText());
    return {};
}

// Selects the focused block when none is selected.
void SelectFocusWhenNone(ShapeModel& m, std::size_t focus)
{
    // Empty is judged over all blocks. A focus past the end selects nothing.
    if (BlockSelection(m).Empty() && focus < m.blocks.count)
        m.blocks[focus].selected = 1;
}

bool ValidNumbers(const float* v, int n)
{
    // NaN and infinities fail. Any count of finite values passes, including n = 0.
    for (int k = 0; k < n; ++k)
        if (!std::isfinite(v[k]))
            return false;
    return true;
}

// A rotation that turns a box into something else than a box.
bool RotationBendsBlocks(const TransformSettings& t)
{
    const int axes = (t.rotationAxis[0] != 0) + (t.rotationAxis[1] != 0) + (t.rotationAxis[2] != 0);
    // A rotation about a single axis by a multiple of 90° keeps boxes: 180° about z gives fmod 0.
    // Two nonzero axis parts or 45° do not.
    return axes >= 2 || std::fmod(t.angle, 90.0f) != 0;
}

} // namespace

void UpdateColourUsage(ShapeModel& m)
{
    // Rebuilds usage from scratch, so a colour no block uses any longer is cleared.
    for (ColourRecord& c : m.colours)
        c.inUse = 0;
    for (std::size_t i = 0; i < m.blocks.count; ++i)
        m.colours[m.blocks[i].colour].inUse = 1;
}

EditResult SetBlockColour(ShapeModel& m, std::size_t block, int colour)
{
    if (block >= m.blocks.count || colour < 0 || colour >= kColourCount)
        return EditResult::Unchanged();
    // The chosen colour also becomes the current colour for later edits.
    m.blocks[block].colour = static_cast<std::uint8_t>(colour);
    m.currentColour = static_cast<std::uint8_t>(colour);
    UpdateColourUsage(m);
    return {};
}

void CycleBlockType(ShapeModel& m, std::size_t block)
{
    if (block >= m.blocks.count)
        return;
    BlockRecord& b = m.blocks[block];
    // Kinds step forward and wrap after POINT back to SOLID. A block that becomes POINT starts at
    // its first point.
    b.kind = static_cast<std::uint8_t>(b.kind >= POINT ? SOLID : b.kind + 1);
    if (b.kind == POINT)
        b.selectedPoint = 0;
}

void CycleBlockShape(ShapeModel& m, std::size_t block)
{
    // Only solid blocks have a shape. Shapes wrap from PBAL back to RECT.
    if (block >= m.blocks.count || m.blocks[block].kind != SOLID)
        return;
    BlockRecord& b = m.blocks[block];
    b.shape = static_cast<std::uint8_t>(b.shape >= PBAL ? RECT : b.shape + 1);
}

EditResult InsertBlock(ShapeModel& m, std::size_t at)
{
    // A position past the end appends. copy_backward moves the tail up one slot before InitBlock
    // fills the gap, so no block is overwritten.
    at = std::min<std::size_t>(at, m.blocks.count);
    if (EditResult room = MakeRoom(m, 1); !room)
        return room;
    auto begin = m.blocks.data.begin();
    std::copy_backward(begin + std::ptrdiff_t(at), begin + m.blocks.count, begin + m.blocks.count + 1);
    ++m.blocks.count;
    InitBlock(m, at);
    SelectAllBlocks(m, false);
    UpdateColourUsage(m);
    ComputeModelBounds(m);
    return {};
}

bool CanDeleteBlocks(const ShapeModel& m)
{
    // At least one block must stay unselected, so a deletion can never empty the model.
    if (m.blocks.count <= 1)
        return false;
    for (std::size_t i = 0; i < m.blocks.count; ++i)
        if (!m.blocks[i].selected)
            return true;
    return false;
}

EditResult DeleteSelectedBlocks(ShapeModel& m, std::size_t& focus)
{
    SelectFocusWhenNone(m, focus);
    if (!CanDeleteBlocks(m))
        return EditResult::Refused("At least one block must remain.");
    // Blocks are compacted in order. before counts the deleted blocks ahead of the focus, so the
    // focus follows its block: with focus 5 and blocks 1 and 3 deleted it becomes 3. A deleted
    // focus lands on the next kept block, clamped to the last.
    std::size_t kept = 0, before = 0;
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        if (m.blocks[i].selected) {
            before += i < focus;
            continue;
        }
        m.blocks[kept++] = m.blocks[i];
    }
    m.blocks.count = static_cast<std::uint32_t>(kept);
    focus = std::min(focus - std::min(focus, before), kept - 1);
    UpdateColourUsage(m);
    ComputeModelBounds(m);
    return {};
}

bool CanCopyBlocks(const ShapeModel& m)
{
    return BlockSelection(m).contiguous;
}

EditResult CopySelectedBlocks(ShapeModel& m, std::size_t& focus)
{
    if (focus >= m.blocks.count || !CanCopyBlocks(m))
        return EditResult::Unchanged();
    // Remembers whether the focus was only selected for this copy, so a refused copy can take that
    // selection back.
    const bool none = BlockSelection(m).Empty();
    SelectFocusWhenNone(m, focus);
    const kernels::SelectionRange run = BlockSelection(m);
    const std::size_t first = std::size_t(run.first), last = std::size_t(run.last), k = last - first + 1;
    if (EditResult room = MakeRoom(m, k); !room) {
        if (none)
            m.blocks[focus].selected = 0;
        return room;
    }
    // A focus inside the run moves to its end, so the copies go right after the run.
    if (focus >= first && focus < last)
        focus = last;
    auto begin = m.blocks.data.begin();
    const std::size_t at = focus + 1, count = m.blocks.count;
    std::copy_backward(begin + std::ptrdiff_t(at), begin + count, begin + count + k);
    m.blocks.count = static_cast<std::uint32_t>(count + k);
    // A run at or after the insertion point has moved up by k. With first 4, k = 2 and the focus
    // at 1, the copies are taken from 6.
    const std::size_t source = first >= at ? first + k : first;
    SelectAllBlocks(m, false);
    for (std::size_t c = 0; c < k; ++c) {
        BlockRecord& copy = m.blocks[at + c];
        copy = m.blocks[source + c];
        if (copy.kind == STL && copy.triangleCount > 0) {
            // The copy owns triangles of its own, taken from the model as it is now.
            const std::size_t from = copy.firstTriangle;
            copy.firstTriangle = static_cast<std::uint32_t>(m.stl.triangles.size());
            // The triangles go to a separate vector first because inserting into m.stl.triangles
            // may reallocate it. Iterators into the same vector would not stay valid.
            const std::vector<StlTriangle> own(m.stl.triangles.begin() + std::ptrdiff_t(from),
                                               m.stl.triangles.begin() + std::ptrdiff_t(from + copy.triangleCount));
            m.stl.triangles.insert(m.stl.triangles.end(), own.begin(), own.end());
        }
        ClearBlockEditFlags(copy);
        // Only the new copies end up selected. The originals were deselected above.
        copy.selected = 1;
    }
    ComputeModelBounds(m);
    return {};
}

bool CanMoveBlocks(const ShapeModel& m, std::size_t focus)
{
    const kernels::SelectionRange run = BlockSelection(m);
    if (m.blocks.count <= 1 || run.Empty() || !run.contiguous || focus >= m.blocks.count)
        return false;
    const bool all = run.first == 0 && std::size_t(run.last) + 1 == m.blocks.count;
    // The focus must lie outside the run, and a selection of every block has nowhere to go.
    return !all && (focus < std::size_t(run.first) || focus > std::size_t(run.last));
}

EditResult MoveSelectedBlocks(ShapeModel& m, std::size_t focus)
{
    if (!CanMoveBlocks(m, focus))
        return EditResult::Unchanged();
    const kernels::SelectionRange run = BlockSelection(m);
    const auto begin = m.blocks.data.begin();
    const auto first = begin + run.first, end = begin + run.last + 1, at = begin + std::ptrdiff_t(focus);
    // With the focus before the run, the run moves to start at the focus. Otherwise it moves to
    // end at the focus: a run of 2..3 with focus 6 ends up at 5..6, which makes moved = 6 + 1 - 2
    // = 5.
    if (at < first)
        std::rotate(at, first, end);
    else
        std::rotate(first, end, at + 1);
    const std::size_t k = std::size_t(run.last - run.first) + 1;
    const std::size_t moved = focus < std::size_t(run.first) ? focus : focus + 1 - k;
    for (std::size_t i = moved; i < moved + k; ++i)
        ClearBlockEditFlags(m.blocks[i]);
    return {};
}

EditResult TransformSelectedBlocks(ShapeModel& m, std::size_t focus, const TransformSettings& t,
                                   const StlFileChooser& choose)
{
    // All inputs are checked before anything changes, so a refused transformation leaves the
    // selection and the session settings untouched.
    if (t.kind < 0 || t.kind > 2)
        return EditResult::Unchanged();
    if (!ValidNumbers(t.translation, 3) || !ValidNumbers(t.rotationAxis, 3) || !std::isfinite(t.angle) ||
        !ValidNumbers(t.scaling, 3))
        return EditResult::Refused("The transformation needs finite numbers.");
    if (t.kind == 1 && t.rotationAxis[0] == 0 && t.rotationAxis[1] == 0 && t.rotationAxis[2] == 0)
        return EditResult::Refused("The rotation axis must not be (0, 0, 0).");
    SelectFocusWhenNone(m, focus);
    m.session.transform = t;
    const RotationMatrix r = MakeAxisRotationMatrix(t.rotationAxis, t.angle);
    // Kind 0 translates, kind 1 rotates about the origin and kind 2 scales per axis. Each result
    // is snapped to the length quantum before it is stored as a float.
    const auto transform = [&](float p[3]) {
        double q[3];
        for (int k = 0; k < 3; ++k)
            q[k] = t.kind == 0   ? double(p[k]) + t.translation[k]
                   : t.kind == 1 ? r[k][0] * p[0] + r[k][1] * p[1] + r[k][2] * p[2]
                                 : double(p[k]) * t.scaling[k];
        for (int k = 0; k < 3; ++k)
            p[k] = static_cast<float>(SnapToLengthQuantum(m.settings, q[k]));
    };
    EditResult result;
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        BlockRecord& b = m.blocks[i];
        if (!b.selected)
            continue;
        ClearBlockEditFlags(b);
        if (b.kind == SOLID) {
            // A rotation that bends boxes turns each solid into a hexahedron before its points
            // move.
            if (t.kind == 1 && RotationBendsBlocks(t))
                b.form = HEXAHEDRON;
            for (auto& p : b.points)
                transform(p);
            if (b.form == BOX)
                DeriveBlockCorners(b, false); // a box turned or mirrored keeps its corners' orientation
        } else if (b.kind == POINT) {
            // A point block moves only its first point.
            transform(b.points[0]);
        } else if (b.triangleCount > 0) {
            const EditResult part = MoveStlBlock(m, i, choose, transform);
            if (!part.message.empty())
                result.message += (result.message.empty() ? "" : "\n") + part.message;
            result.stlCancelled = result.stlCancelled || part.stlCancelled;
        }
    }
    ComputeModelBounds(m);
    return result;
}

EditResult InsertBlockFile(ShapeModel& m, MeshState& mesh, RunState& run, const ProgramParameters& defaults,
                           const ColourTable& startColours, const std::string& path, std::size_t focus,
                           EngineHost& host, const common::WorkFolder& modelFolder)
{
    // A full copy of the model, so a merge that exceeds the block limit can be undone whole.
    const ShapeModel before = m;
    const std::size_t base = m.blocks.count;
    try {
        ReadDataFile(m, mesh, run, defaults, startColours, path, ReadMode::Merge, host);
    } catch (const EngineError& e) {
        return EditResult::Refused(e.Message());
    }
    if (m.blocks.count > kMaxBlocks) {
        m = before;
        return EditResult::Refused(kTooManyBlocksText);
    }
    focus = std::min(focus, base);
    const auto begin = m.blocks.data.begin();
    // The merged file's blocks are appended at base. The rotation moves them to the focus, so they
    // come in front of the block that was there.
    std::rotate(begin + std::ptrdiff_t(focus), begin + std::ptrdiff_t(base), begin + m.blocks.count);
    const std::size_t added = m.blocks.count - base;
    for (std::size_t i = 0; i < m.blocks.count; ++i)
        m.blocks[i].selected = i >= focus && i < focus + added;
    UpdateColourUsage(m);
    ComputeModelBounds(m);
    if (!m.dataFilePath.empty())
        RemoveTempFiles(modelFolder);
    return {};
}

void SwitchBlockSelect(ShapeModel& m, std::size_t block)
{
    if (block < m.blocks.count)
        m.blocks[block].selected ^= 1;
}

void SwitchBlockSelectRun(ShapeModel& m, std::size_t block, int step)
{
    if (block >= m.blocks.count)
        return;
    std::vector<std::uint8_t> flags = SelectionFlags(m);
    // The run is toggled on a copy of the flags and written back to every block.
    kernels::ToggleIntervalRun(flags, int(flags.size()), int(block), step);
    for (std::size_t i = 0; i < flags.size(); ++i)
        m.blocks[i].selected = flags[i];
}

void SelectAllBlocks(ShapeModel& m, bool on)
{
    for (std::size_t i = 0; i < m.blocks.count; ++i)
        m.blocks[i].selected = on ? 1 : 0;
}

kernels::SelectionRange BlockSelection(const ShapeModel& m)
{
    return kernels::FindSelectionRange(int(m.blocks.count), [&m](int b) { return m.blocks[std::size_t(b)].selected != 0; });
}

} // namespace parven
