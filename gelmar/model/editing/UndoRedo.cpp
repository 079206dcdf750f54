// The snapshot history of undo and redo.
#include "gelmar/model/editing/UndoRedo.h"

#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/StaleResults.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

namespace gelmar {

namespace {

template <typename T, typename Size>
void KeepCapacity(RecordArray<T, Size>& a, const RecordArray<T, Size>& now)
{
    // Raises a restored array to the live model's capacity. A failed Grow becomes bad_alloc, so
    // every allocation failure in Restored reaches the one catch in RestoreUndoRecord.
    if (a.capacity < now.capacity && !a.Grow(now.capacity))
        throw std::bad_alloc();
}

// Fills an array of the restored model from the record's shared copy, with
// at least the capacity the model has now.
template <typename T, typename Size>
void RestoreInto(RecordArray<T, Size>& a, const common::SharedChunks<T>& c, const RecordArray<T, Size>& now)
{
    // The capacity is the larger of the snapshot's count and the live capacity. With a snapshot of
    // 30 blocks and a live capacity of 200, the array ends with capacity 200 and count 30; a
    // snapshot of 250 needs 250.
    const std::size_t size = std::max<std::size_t>(c.size(), static_cast<std::size_t>(now.capacity));
    if (static_cast<std::size_t>(a.capacity) < size && !a.Grow(size))
        throw std::bad_alloc();
    // CopyTo writes c.size() records; the grow above guarantees at least that much room.
    c.CopyTo(a.data.data());
    a.count = static_cast<Size>(c.size());
}

// Shares a list of the model chunk by chunk with the same list of the
// snapshot before.
template <typename T, typename Size>
void Share(common::SharedChunks<T>& copy, const RecordArray<T, Size>& a, const UndoRecord* previous,
           common::SharedChunks<T> UndoRecord::*list)
{
    // previous is null when the history is empty. The member pointer picks the matching list of
    // the previous record, and that list is the one the chunks are shared with.
    copy.Assign(a.data.data(), static_cast<std::size_t>(a.count), previous ? &(previous->*list) : nullptr);
}

// The model of the record as the model becomes on a restore: what a snapshot
// does not stand for stays as it is now, and no array shrinks.
ModelStore Restored(const UndoRecord& r, const ModelStore& now)
{
    // r.model holds everything except the eight shared lists, which SaveUndoRecord emptied; they
    // are rebuilt from their chunks below. The functions are not among them: they come back inside
    // r.model and only have their capacity kept.
    ModelStore m = r.model;
    RestoreInto(m.blocks, r.blocks, now.blocks);
    RestoreInto(m.nodeBcs, r.nodeBcs, now.nodeBcs);
    RestoreInto(m.borderBcs, r.borderBcs, now.borderBcs);
    RestoreInto(m.materialBcs, r.materialBcs, now.materialBcs);
    RestoreInto(m.outputNodes, r.outputNodes, now.outputNodes);
    RestoreInto(m.outputBlocks, r.outputBlocks, now.outputBlocks);
    RestoreInto(m.reportItems, r.reportItems, now.reportItems);
    RestoreInto(m.controls, r.controls, now.controls);
    // From here on, fields are taken from the live model, so stepping through the history does not
    // move the views, the scales, the paths or the frequencies.
    m.dataFilePath = now.dataFilePath;
    m.blockBase = now.blockBase;
    m.rcl = now.rcl;
    m.viewAzimuth = now.viewAzimuth;
    m.viewAltitude = now.viewAltitude;
    m.tmin = now.tmin, m.tmax = now.tmax, m.tin1 = now.tin1, m.tin2 = now.tin2, m.tsin = now.tsin;
    m.qmin = now.qmin, m.qmax = now.qmax, m.qin1 = now.qin1, m.qin2 = now.qin2;
    m.saveResults = now.saveResults;
    m.saveFrequency = now.saveFrequency;
    m.reportFrequency = now.reportFrequency;
    m.azimuthNorth = now.azimuthNorth;
    m.altitudeNorth = now.altitudeNorth;
    std::copy(std::begin(now.clipCoord), std::end(now.clipCoord), std::begin(m.clipCoord));
    // The grid arrays must reach the live capacity before the flags are sized to it.
    if (m.gridCapacity < now.gridCapacity && !GrowGridLineArrays(m, now.gridCapacity))
        throw std::bad_alloc();
    // The line flags (the Grid table's selection among them) are the views'.
    for (std::size_t k = 0; k < 3; ++k) {
        m.axes[k].flags = now.axes[k].flags;
        // There is one flag entry per grid line, gridCapacity + 1 per axis, so the copied flags
        // fit whatever cell count the arrays can hold.
        m.axes[k].flags.resize(std::size_t{m.gridCapacity} + 1);
    }
    KeepCapacity(m.blocks, now.blocks);
    KeepCapacity(m.nodeBcs, now.nodeBcs);
    KeepCapacity(m.borderBcs, now.borderBcs);
    KeepCapacity(m.materialBcs, now.materialBcs);
    KeepCapacity(m.functions, now.functions);
    KeepCapacity(m.controls, now.controls);
    KeepCapacity(m.outputNodes, now.outputNodes);
    KeepCapacity(m.outputBlocks, now.outputBlocks);
    KeepCapacity(m.reportItems, now.reportItems);
    // Coordinates and extent are derived from the restored widths, so they are recomputed and not
    // copied.
    ComputeGridCoordinates(m);
    ComputeModelExtent(m);
    return m;
}

} // namespace

bool SaveUndoRecord(UndoHistory& history, const ModelStore& m, int kind, int a1, int a2, EngineHost& host)
{
    try {
        // Starts as a full copy of m. The eight long arrays are then emptied, so their records are
        // held only once, in the shared chunks.
        UndoRecord r{kind, a1, a2, m, {}, {}, {}, {}, {}, {}, {}, {}};
        r.model.blocks = {};
        r.model.nodeBcs = {};
        r.model.borderBcs = {};
        r.model.materialBcs = {};
        r.model.outputNodes = {};
        r.model.outputBlocks = {};
        r.model.reportItems = {};
        r.model.controls = {};
        // Taken before Push: the current record is the snapshot the new one follows, and its
        // chunks are the ones the lists are shared with.
        const UndoRecord* previous = history.Current();
        Share(r.blocks, m.blocks, previous, &UndoRecord::blocks);
        Share(r.nodeBcs, m.nodeBcs, previous, &UndoRecord::nodeBcs);
        Share(r.borderBcs, m.borderBcs, previous, &UndoRecord::borderBcs);
        Share(r.materialBcs, m.materialBcs, previous, &UndoRecord::materialBcs);
        Share(r.outputNodes, m.outputNodes, previous, &UndoRecord::outputNodes);
        Share(r.outputBlocks, m.outputBlocks, previous, &UndoRecord::outputBlocks);
        Share(r.reportItems, m.reportItems, previous, &UndoRecord::reportItems);
        Share(r.controls, m.controls, previous, &UndoRecord::controls);
        // Push is the last step, so a failure while copying or sharing leaves the history as it
        // was.
        history.Push(std::move(r));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(host);
        return false;
    }
    return true;
}

bool CanUndo(const UndoHistory& history)
{
    return history.CanUndo();
}

bool CanRedo(const UndoHistory& history)
{
    return history.CanRedo();
}

namespace {

// One step back (undo) or forward (redo): the views follow, and the tables
// go to the item of the record stepped over.
bool StepHistory(bool back, UndoHistory& history, ModelStore& m, RunState& run, EngineHost& host)
{
    // The restore runs as StepWith's callback. A null result returns false without refreshing the
    // views or moving the tables.
    const UndoRecord* stepped =
        history.StepWith(back, [&](const UndoRecord& r) { return RestoreUndoRecord(r, m, run, host); });
    if (!stepped)
        return false;
    RefreshViewsAfterUndo(history, host);
    GoToUndoItem(host, stepped->kind, stepped->a1, stepped->a2);
    return true;
}

} // namespace

bool Undo(UndoHistory& history, ModelStore& m, RunState& run, EngineHost& host)
{
    return StepHistory(true, history, m, run, host);
}

bool Redo(UndoHistory& history, ModelStore& m, RunState& run, EngineHost& host)
{
    return StepHistory(false, history, m, run, host);
}

void ClearUndoHistory(UndoHistory& history)
{
    history.Clear();
}

void DropRedoRecords(UndoHistory& history)
{
    history.DropRedo();
}

bool RestoreUndoRecord(const UndoRecord& r, ModelStore& m, RunState& run, EngineHost& host)
{
    ModelStore restored;
    try {
        // The whole replacement model is built before m is touched, so a failed allocation leaves
        // m unchanged.
        restored = Restored(r, m);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(host);
        return false;
    }
    bool gridChanged = false;
    // Compares cell counts per axis. For example, 40 x cells now against 38 in the snapshot
    // releases the results, which no longer fit the grid.
    for (int k = 0; k < 3; ++k)
        gridChanged |= restored.axes[k].n != m.axes[k].n;
    if (gridChanged)
        ReleaseCalculationResults(run);
    // The move is the last step, after the only step that can fail.
    m = std::move(restored);
    return true;
}

void RefreshViewsAfterUndo(const UndoHistory& history, EngineHost& host)
{
    host.RefillTables();
    host.UpdateModelView();
    // The document counts as unmodified only when the current record is the history's clean one.
    host.SetModified(!history.AtClean());
    host.UpdateAllViews();
}

void GoToUndoItem(EngineHost& host, int kind, int a1, int a2)
{
    host.GoToUndoItem(kind, a1, a2);
}

std::size_t UndoRecordCount(const UndoHistory& history)
{
    return history.Count();
}

long long CurrentUndoIndex(const UndoHistory& history)
{
    return history.CurrentIndex();
}

const UndoRecord* CurrentUndoRecord(const UndoHistory& history)
{
    return history.Current();
}

} // namespace gelmar
