// The Grid table's commands that rebuild whole axes: Minimum Grid, Insert
// STL Coordinates, Merge Small Meshes, Auto Merge, Auto Split and Auto Mesh
// Generation. A rebuild that would pass the 16-bit mesh count gives the grid
// back as it was before the command.
#include "parven/model/editing/AutoMerge.h"
#include "parven/model/editing/GridCommands.h"
#include "parven/model/editing/GridOperations.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace parven {

namespace {

// What the axis-rebuilding commands may change, to give it back.
struct GridSnapshot {
    std::array<GridAxis, 3> axes;
    float origin[3];
    std::int32_t clipLo[3], clipHi[3];

    // Taken before a rebuild, and before its deselection, so Restore also brings back the old
    // selection flags.
    explicit GridSnapshot(const ShapeModel& m) : axes(m.axes)
    {
        std::copy(m.origin, m.origin + 3, origin);
        std::copy(m.clipLo, m.clipLo + 3, clipLo);
        std::copy(m.clipHi, m.clipHi + 3, clipHi);
    }
    void Restore(ShapeModel& m) const
    {
        // The capacity may have grown meanwhile; the arrays keep their length.
        for (std::size_t k = 0; k < 3; ++k) {
            // Copies into the current arrays instead of assigning whole axes; n is set back, so
            // entries past the old count stay as the rebuild left them but fall outside the axis.
            GridAxis& a = m.axes[k];
            a.n = axes[k].n;
            std::copy(axes[k].widths.begin(), axes[k].widths.end(), a.widths.begin());
            std::copy(axes[k].coords.begin(), axes[k].coords.end(), a.coords.begin());
            std::copy(axes[k].flags.begin(), axes[k].flags.end(), a.flags.begin());
        }
        std::copy(origin, origin + 3, m.origin);
        std::copy(clipLo, clipLo + 3, m.clipLo);
        std::copy(clipHi, clipHi + 3, m.clipHi);
    }
};

// An axis rebuild refused by the mesh count (or the memory) says so.
std::string RebuildFailure(const EngineError& e)
{
    // AutoSplitAxes and AutoMeshGeneration throw Memory both when capacity fails and when a split
    // would pass the count, so both reach the user as too many meshes.
    return e.Code() == ErrorCode::Memory ? std::string(kTooManyMeshes) : e.Message();
}

// Runs work that rebuilds axes with the selection cleared; an axis past the
// count (or no memory) gives the grid back as it was.
template <typename Work> EditResult RebuildAxes(ShapeModel& m, Work&& work)
{
    const GridSnapshot before(m);
    DeselectAllMeshes(m);
    try {
        // Only EngineError restores the grid; any other exception leaves the model as the work
        // left it.
        work();
    } catch (const EngineError& e) {
        before.Restore(m);
        return EditResult::Refused(RebuildFailure(e));
    }
    return {};
}

bool IsNumberAtLeastZero(double v)
{
    // Zero is allowed; negatives, NaN and infinity are not.
    return v >= 0 && std::isfinite(v);
}

// The axis's widths after Auto Split; nothing when it would pass the count.
std::optional<std::vector<float>> AutoSplitWidths(const GridAxis& g, const kernels::AutoSplitSettings& s)
{
    std::vector<float> out;
    for (std::size_t i = 0; i < g.n; ++i) {
        const std::vector<float> pieces = kernels::AutoSplitCell(g.widths[i], i, g.n, s);
        // The count is the pieces so far, the new pieces and one mesh for each still to come:
        // cutting mesh 0 of a 3-mesh axis into 4 counts 0 + 4 + 2 = 6. An empty cut is taken as
        // failure too.
        if (pieces.empty() || out.size() + pieces.size() + (g.n - i - 1) > kMaxAxisCells)
            return std::nullopt;
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

// Auto Split of the chosen axes: all their widths first, then the grid.
bool AutoSplitAxes(ShapeModel& m, const bool axes[3], const kernels::AutoSplitSettings& s)
{
    std::array<std::optional<std::vector<float>>, 3> widths;
    std::size_t most = 0;
    for (int axis = 0; axis < 3; ++axis)
        if (axes[axis]) {
            // All chosen axes are computed before any is set, so an overflow on one leaves every
            // axis as it was.
            widths[std::size_t(axis)] = AutoSplitWidths(m.axes[std::size_t(axis)], s);
            if (!widths[std::size_t(axis)])
                return false;
            most = std::max(most, widths[std::size_t(axis)]->size());
        }
    // Capacity is grown to the longest new axis; a failure throws, for RebuildAxes or the caller
    // to turn into a refusal.
    if (!EnsureGridCapacity(m, most))
        throw EngineError::Memory();
    for (int axis = 0; axis < 3; ++axis)
        if (axes[axis])
            SetAxisWidths(m, axis, *widths[std::size_t(axis)]);
    return true;
}

kernels::AutoSplitSettings StoredAutoSplit(const ShapeModel& m)
{
    // Reads the session values, so callers store the typed settings there first.
    return {m.session.mesh.tras, m.session.mesh.diss, m.session.mesh.rats};
}

EditResult CheckAutoSplitValues(double limit, double distance, double ratio)
{
    if (!IsValidWidth(distance))
        return EditResult::Refused(kWidthNotPositive);
    if (!IsValidWidth(ratio))
        return EditResult::Refused("The split ratio must be greater than 0.");
    // The negated test refuses NaN; 0 is a valid limit.
    if (!(limit >= 0 && limit <= std::numeric_limits<float>::max()))
        return EditResult::Refused("The size limit must not be negative.");
    return {};
}

} // namespace

EditResult MinimumGrid(ShapeModel& m, const bool axes[3], bool linkToBlockPoints)
{
    if (!axes[0] && !axes[1] && !axes[2] && !linkToBlockPoints)
        return EditResult::Unchanged();
    // Stored before the axis check, so a link choice is kept even when no axis is rebuilt and the
    // result says unchanged.
    m.session.linkToBlockPoints = linkToBlockPoints;
    if (!axes[0] && !axes[1] && !axes[2])
        return EditResult::Unchanged();
    return RebuildAxes(m, [&] {
        for (int axis = 0; axis < 3; ++axis)
            if (axes[axis])
                CreateMinimumGrid(m, axis);
    });
}

EditResult InsertStlCoordinatesCommand(ShapeModel& m, double minimumArea)
{
    if (!IsNumberAtLeastZero(minimumArea))
        return EditResult::Refused("The minimum area must not be negative.");
    // The session is not part of GridSnapshot, so the area stays stored even when the rebuild is
    // refused.
    m.session.mesh.minStlArea = static_cast<float>(minimumArea);
    return RebuildAxes(m, [&m] { InsertStlCoordinates(m); });
}

EditResult MergeSmallMeshesCommand(ShapeModel& m, double threshold)
{
    if (!IsNumberAtLeastZero(threshold))
        return EditResult::Refused("The threshold must not be negative.");
    m.session.mesh.mergeThreshold = static_cast<float>(threshold);
    // Unlike the rebuilds, no snapshot is taken and the clip range is left as it is.
    DeselectAllMeshes(m);
    MergeSmallMeshes(m);
    return {};
}

EditResult AutoMerge(ShapeModel& m, MeshState& mesh, EngineHost& host)
{
    DeselectAllMeshes(m);
    const WorkOutcome outcome = AutoMergeGrid(m, mesh, host);
    ResetClipRange(m);
    EditResult r;
    if (outcome.HasError())
        r.message = outcome.error->Message();
    return r;
}

EditResult AutoSplit(ShapeModel& m, const bool axes[3], double limit, double distance, double ratio)
{
    if (!axes[0] && !axes[1] && !axes[2])
        return EditResult::Unchanged();
    if (EditResult bad = CheckAutoSplitValues(limit, distance, ratio); !bad)
        return bad;
    m.session.mesh.tras = static_cast<float>(limit);
    m.session.mesh.diss = static_cast<float>(distance);
    m.session.mesh.rats = static_cast<float>(ratio);
    try {
        // False means a split would pass the count; widths were not touched, since AutoSplitAxes
        // sets nothing until every chosen axis fits.
        if (!AutoSplitAxes(m, axes, StoredAutoSplit(m)))
            return EditResult::Refused(kTooManyMeshes);
    } catch (const EngineError& e) {
        return EditResult::Refused(e.Message());
    }
    // Done after the split, whose new meshes no longer match the old selection flags.
    DeselectAllMeshes(m);
    ResetClipRange(m);
    return {};
}

EditResult AutoMeshGeneration(ShapeModel& m, MeshState& mesh, EngineHost& host, double distance, double ratio,
                              double threshold)
{
    // A limit of 0 always passes, so only the distance and the ratio are checked here.
    if (EditResult bad = CheckAutoSplitValues(0, distance, ratio); !bad)
        return bad;
    if (!IsNumberAtLeastZero(threshold))
        return EditResult::Refused("The threshold must not be negative.");
    m.session.mesh.diss = static_cast<float>(distance);
    m.session.mesh.rats = static_cast<float>(ratio);
    m.session.mesh.mergeThreshold = static_cast<float>(threshold);
    EditResult r;
    const auto several = [&m]() {
        // Recomputed on each call because every step changes the counts; an axis of a single mesh
        // is left out of both splits.
        return std::array<bool, 3>{m.axes[0].n > 1, m.axes[1].n > 1, m.axes[2].n > 1};
    };
    const EditResult done = RebuildAxes(m, [&] {
        for (int axis = 0; axis < 3; ++axis)
            CreateMinimumGrid(m, axis);
        InsertStlCoordinates(m);
        MergeSmallMeshes(m);
        // Every mesh cut to at most the split distance.
        kernels::AutoSplitSettings fine = StoredAutoSplit(m);
        fine.sizeLimit = std::numeric_limits<float>::max();
        if (!AutoSplitAxes(m, several().data(), fine))
            throw EngineError::Memory();
        // Brings the coordinates up to date with the new widths before AutoMergeGrid runs.
        ComputeGridCoordinates(m);
        const WorkOutcome outcome = AutoMergeGrid(m, mesh, host);
        if (outcome.HasError())
            r.message = outcome.error->Message();
        // The final split uses the stored limit, not the largest float of the first split.
        if (!AutoSplitAxes(m, several().data(), StoredAutoSplit(m)))
            throw EngineError::Memory();
    });
    // On a refusal the grid is already restored, and any merge message in r is dropped.
    if (!done)
        return done;
    ResetClipRange(m);
    return r;
}

} // namespace parven
