// Snapshots of the model and the undo and redo commands.
#include "novelk/model/editing/UndoRedo.h"

#include "novelk/model/store/EngineHost.h"

#include <algorithm>
#include <new>

namespace novelk {

namespace {

// Copies only the first `count` records, not the whole capacity of the array.
template <typename T, typename Size> std::vector<T> CopyOf(const RecordArray<T, Size>& a)
{
    return {a.data.begin(), a.data.begin() + static_cast<std::ptrdiff_t>(a.count)};
}

// Writes into the existing storage without growing it, so the array's capacity must already hold
// v.size() records (RestoreUndoRecord grows every array first).
template <typename T, typename Size> void RestoreInto(RecordArray<T, Size>& a, const std::vector<T>& v)
{
    std::copy(v.begin(), v.end(), a.data.begin());
    a.count = static_cast<Size>(v.size());
}

// The model into r; the blocks share what is unchanged with `earlier` (the
// current record, which may be null).
void TakeSnapshot(const ModelStore& m, UndoRecord& r, const UndoRecord* earlier)
{
    r.gridUnit = m.gridUnit;
    for (std::size_t k = 0; k < 3; ++k) {
        const GridAxis& a = m.axes[k];
        // Only the n widths in use are kept, so the vector's size records the axis's mesh count.
        r.widths[k].assign(a.widths.begin(), a.widths.begin() + a.n);
        r.insertionOrigin[k] = m.insertionOrigin[k];
        r.clipLo[k] = m.clipLo[k];
        r.clipHi[k] = m.clipHi[k];
    }
    // The earlier record lets unchanged blocks be shared instead of copied; with no current
    // record, nothing is shared.
    r.blocks.Assign(m.blocks.data.data(), m.blocks.count, earlier ? &earlier->blocks : nullptr);
    r.colours = m.colours;
    r.nodeBcs = CopyOf(m.nodeBcs);
    r.borderBcs = CopyOf(m.borderBcs);
    r.materialBcs = CopyOf(m.materialBcs);
    r.areas = m.areas;
    r.elements = m.elements;
    r.calc = m.calc;
    r.title = m.title;
    r.outlines = CopyOf(m.outlines);
}

// Refills the open windows from the model, sets the modified flag (clear
// exactly at the history's clean record, the one that matches the file last
// opened or saved) and updates all views.
void RefreshWindows(EngineHost& host, const UndoHistory& history)
{
    host.RefillTables();
    host.UpdateModelView();
    host.SetModified(!history.AtClean());
    host.UpdateAllViews();
}

} // namespace

// The record is built in full before Push. A bad_alloc from the snapshot or the push therefore
// leaves the history as it was.
bool SaveUndoRecord(UndoHistory& history, const ModelStore& m, int kind, int a1, int a2, EngineHost& host)
{
    try {
        UndoRecord r;
        r.kind = kind;
        r.a1 = a1;
        r.a2 = a2;
        TakeSnapshot(m, r, history.Current());
        history.Push(std::move(r));
    } catch (const std::bad_alloc&) {
        host.MessageBox("Not enough memory", MessageStyle::Ok);
        return false;
    }
    return true;
}

bool Undo(UndoHistory& history, ModelStore& m, RunState& run, EngineHost& host)
{
    // UndoWith gives null when there is no older record, or when the restore lambda returns false
    // because the arrays could not be grown.
    const UndoRecord* undone =
        history.UndoWith([&](const UndoRecord& r) { return RestoreUndoRecord(r, m, run, host); });
    if (!undone)
        return false;
    // The results belong to the state that was undone.
    FreeWorkArrays(run, WorkGroup::CellsAndNodes, host);
    RefreshWindows(host, history);
    RefreshViewsAfterUndo(host, undone->kind, undone->a1, undone->a2);
    return true;
}

bool Redo(UndoHistory& history, ModelStore& m, RunState& run, EngineHost& host)
{
    const UndoRecord* redone =
        history.RedoWith([&](const UndoRecord& r) { return RestoreUndoRecord(r, m, run, host); });
    if (!redone)
        return false;
    RefreshWindows(host, history);
    RefreshViewsAfterUndo(host, redone->kind, redone->a1, redone->a2);
    return true;
}

bool RestoreUndoRecord(const UndoRecord& r, ModelStore& m, RunState& run, EngineHost& host)
{
    // The largest per-axis cell count sizes the grid-line arrays. Every array is grown before
    // anything is written, so a failed grow leaves the model's contents untouched.
    std::size_t cells = 0;
    for (const std::vector<float>& w : r.widths)
        cells = std::max(cells, w.size());
    if (!(GrowGridLineArrays(m, cells) && GrowBlockArray(m, r.blocks.size()) &&
          GrowNodeBcArray(m, r.nodeBcs.size()) && GrowBorderBcArray(m, r.borderBcs.size()) &&
          GrowMaterialBcArray(m, r.materialBcs.size()) && GrowOutlineSegmentArray(m, r.outlines.size()))) {
        host.MessageBox("Not enough memory", MessageStyle::Ok);
        return false;
    }
    // Must run before a.n is overwritten below: the old counts are compared with the record's.
    // When any differs, the cell and node results no longer fit the grid, so they are freed.
    bool countsChanged = false;
    for (std::size_t k = 0; k < 3; ++k)
        countsChanged |= r.widths[k].size() != m.axes[k].n;
    if (countsChanged)
        FreeWorkArrays(run, WorkGroup::CellsAndNodes, host);

    m.gridUnit = r.gridUnit;
    for (std::size_t k = 0; k < 3; ++k) {
        GridAxis& a = m.axes[k];
        std::copy(r.widths[k].begin(), r.widths[k].end(), a.widths.begin());
        a.n = static_cast<std::uint16_t>(r.widths[k].size());
        m.insertionOrigin[k] = r.insertionOrigin[k];
    }
    // The block data is written first and the count set afterwards from the snapshot's size.
    r.blocks.CopyTo(m.blocks.data.data());
    m.blocks.count = static_cast<decltype(m.blocks.count)>(r.blocks.size());
    m.colours = r.colours;
    RestoreInto(m.nodeBcs, r.nodeBcs);
    RestoreInto(m.borderBcs, r.borderBcs);
    RestoreInto(m.materialBcs, r.materialBcs);
    m.areas = r.areas;
    m.elements = r.elements;
    RestoreInto(m.outlines, r.outlines);
    for (std::size_t k = 0; k < 3; ++k) {
        m.clipLo[k] = r.clipLo[k];
        m.clipHi[k] = r.clipHi[k];
    }
    m.calc = r.calc;
    m.title = r.title;
    // Coordinates and extent are not stored in the record; they are rebuilt from the restored
    // widths.
    ComputeGridCoordinates(m);
    ComputeModelExtent(m);
    return true;
}

void RefreshViewsAfterUndo(EngineHost& host, int kind, int a1, int a2)
{
    // The baseline kind (-1) and anything outside 0..11 reopen no window.
    if (kind >= kUndoGrid && kind <= kUndoTitle)
        host.GoToUndoItem(kind, a1, a2);
}

} // namespace novelk
