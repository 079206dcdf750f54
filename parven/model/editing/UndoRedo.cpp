// Snapshots of the model and the undo and redo commands.
#include "parven/model/editing/UndoRedo.h"

#include "parven/model/store/Errors.h"

#include <algorithm>
#include <new>

namespace parven {

namespace {

template <typename T, std::size_t N> void RestoreInto(std::vector<T>& v, const common::SharedChunks<T, N>& c)
{
    v.resize(c.size());
    c.CopyTo(v.data());
}

// The settings of a restored model: the record's, but for the choices of the
// dialogs that record no undo step of their own (the Derived Thermal
// Properties, the Fill Option, the ranges of the outputs) and the view
// angles of the graphic output, which stay as they are: an Undo or Redo of
// another edit does not take them back.
ModelSettings RestoredSettings(const ModelSettings& recorded, const ModelSettings& now)
{
    ModelSettings s = recorded;
    s.rptf = now.rptf;
    s.rptu = now.rptu;
    s.nofb = now.nofb;
    s.aufb = now.aufb;
    s.tmin = now.tmin, s.tmax = now.tmax, s.tin1 = now.tin1, s.tin2 = now.tin2, s.tsin = now.tsin;
    s.qmin = now.qmin, s.qmax = now.qmax, s.qin1 = now.qin1, s.qin2 = now.qin2;
    s.viewAzimuth = now.viewAzimuth, s.viewAltitude = now.viewAltitude;
    return s;
}

// The model of the record as the model becomes on a restore; the arrays keep
// at least the capacity the model has now.
ShapeModel Restored(const UndoRecord& r, const ShapeModel& now)
{
    ShapeModel m;
    static_cast<ShapeModelBase&>(m) = r.model;
    m.dataFilePath = now.dataFilePath;
    m.session = now.session;
    m.settings = RestoredSettings(r.model.settings, now.settings);
    if (!m.blocks.Grow(std::max<std::size_t>(r.blocks.size(), now.blocks.capacity)))
        throw std::bad_alloc();
    r.blocks.CopyTo(m.blocks.data.data());
    m.blocks.count = static_cast<std::uint32_t>(r.blocks.size());
    RestoreInto(m.stl.vertices, r.vertices);
    RestoreInto(m.stl.triangles, r.triangles);
    return m;
}

// Copies the history's current record into the model; the modified flag is
// clear exactly at the history's clean record.
bool Restore(const UndoHistory& history, ShapeModel& m, MeshState& mesh, RunState& run, EngineHost& host)
{
    const UndoRecord& r = *history.Current();
    try {
        m = Restored(r, m);
    } catch (const std::bad_alloc&) {
        host.Tell(MemoryText());
        return false;
    }
    // The bounds the views frame the model by follow the restored blocks:
    // a record taken before they were measured (the one of an opened file)
    // would otherwise leave the views framing an empty box.
    ComputeModelBounds(m);
    mesh = MeshState{};
    ClearRun(run);
    host.RefillTables();
    host.SetModified(!history.AtClean());
    host.UpdateAllViews();
    return true;
}

void GoToItem(EngineHost& host, int kind, int a1, int a2)
{
    if (kind >= kUndoGrid && kind <= kUndoTitle)
        host.GoToUndoItem(kind, a1, a2);
}

} // namespace

bool SaveUndoRecord(UndoHistory& history, const ShapeModel& m, int kind, int a1, int a2, EngineHost& host)
{
    try {
        UndoRecord r;
        r.kind = kind;
        r.a1 = a1;
        r.a2 = a2;
        r.model = m;
        const UndoRecord* previous = history.Current();
        r.blocks.Assign(m.blocks.data.data(), m.blocks.count, previous ? &previous->blocks : nullptr);
        r.vertices.Assign(m.stl.vertices.data(), m.stl.vertices.size(), previous ? &previous->vertices : nullptr);
        r.triangles.Assign(m.stl.triangles.data(), m.stl.triangles.size(),
                           previous ? &previous->triangles : nullptr);
        history.Push(std::move(r));
    } catch (const std::bad_alloc&) {
        host.Tell(MemoryText());
        return false;
    }
    return true;
}

bool Undo(UndoHistory& history, ShapeModel& m, MeshState& mesh, RunState& run, EngineHost& host)
{
    if (!history.CanUndo())
        return false;
    const UndoRecord& undone = *history.Current();
    const int kind = undone.kind, a1 = undone.a1, a2 = undone.a2;
    history.StepBack();
    if (!Restore(history, m, mesh, run, host)) {
        history.StepForward();
        return false;
    }
    GoToItem(host, kind, a1, a2);
    return true;
}

bool Redo(UndoHistory& history, ShapeModel& m, MeshState& mesh, RunState& run, EngineHost& host)
{
    if (!history.StepForward())
        return false;
    const UndoRecord& r = *history.Current();
    if (!Restore(history, m, mesh, run, host)) {
        history.StepBack();
        return false;
    }
    GoToItem(host, r.kind, r.a1, r.a2);
    return true;
}

void ClearUndoHistory(UndoHistory& history)
{
    history.Clear();
}

} // namespace parven
