// Ends of the edits.
#include "dralo/model/editing/EditSession.h"

#include "dralo/model/lines/Distances.h"
#include "dralo/model/rules/SurfaceRules.h"
#include "dralo/model/store/BoundaryEdges.h"
#include "dralo/model/store/EngineHost.h"

namespace dralo {

void RefreshViewsAfterEdit(EditSession& s, int colour, bool wholeBitmap)
{
    // The edges are rebuilt from the whole bitmap before the surface rules, which use them, and
    // before the undo snapshot.
    BuildColourBoundaryEdges(s.model);
    ApplySurfaceRules(s.model, false);
    s.model.view.bitmapModified = 1;
    // The snapshot before the mark, as after every edit.
    SaveUndoRecord(s.undo, s.model, kUndoPixels, 0, 0, true, s.host);
    s.host.SetModified(true);
    s.host.RefreshAfterEdit(colour, wholeBitmap);
    s.host.UpdateAllViews();
}

void CommitPixelEdit(EditSession& s)
{
    BitmapModel& m = s.model;
    m.view.bitmapModified = 1;
    const bool recorded = SaveUndoRecord(s.undo, m, kUndoPixels, 0, 0, true, s.host);
    s.host.SetModified(true);
    // With a saved record listing its changed pixels, only edges near them are updated; otherwise,
    // or with an empty list, every edge is rebuilt.
    const UndoRecord* newest = recorded ? s.undo.Current() : nullptr;
    if (newest && !newest->changed.empty())
        UpdateColourBoundaryEdges(m, newest->changed, true);
    else
        BuildColourBoundaryEdges(m);
    ApplySurfaceRules(m, false);
    // Snapshot colours are refreshed after the surface rules so the record holds their results,
    // and only when a record was saved.
    if (recorded)
        RefreshSnapshotColours(s.undo, m);
    ValidateDistances(m);
    s.host.RefreshAfterEdit(-1, false);
    s.host.UpdateAllViews();
}

} // namespace dralo
