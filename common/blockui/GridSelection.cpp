// The Grid tables' selection commands (see GridSelection.h).
#include "common/blockui/GridSelection.h"

#include "common/kernels/TableAxes.h"
#include "platform/ui/CmdTarget.h"

namespace common {

namespace {

// The span covers n + 1 flag bytes of the axis, one more than its mesh count n. The callers pass n
// separately as the count.
std::span<std::uint8_t> Flags(kernels::GridAxes& axes, int axis)
{
    kernels::GridAxis& a = axes[static_cast<std::size_t>(axis)];
    return {a.flags.data(), static_cast<std::size_t>(a.n) + 1};
}

std::span<const std::uint8_t> Flags(const kernels::GridAxes& axes, int axis)
{
    const kernels::GridAxis& a = axes[static_cast<std::size_t>(axis)];
    return {a.flags.data(), static_cast<std::size_t>(a.n) + 1};
}

// The axis's mesh count n; valid mesh indices run from 0 to n - 1.
int Count(const kernels::GridAxes& axes, int axis)
{
    return axes[static_cast<std::size_t>(axis)].n;
}

} // namespace

void SwitchSelectMesh(kernels::GridAxes& axes, int axis, int mesh)
{
    // A negative index or one at or past n is ignored.
    if (mesh < 0 || mesh >= Count(axes, axis))
        return;
    // XOR flips only the selected bit and leaves the flag's other bits as they were.
    Flags(axes, axis)[static_cast<std::size_t>(mesh)] ^= kernels::kIntervalSelected;
}

void SwitchSelectRun(kernels::GridAxes& axes, int axis, int mesh, bool down, bool mirrored)
{
    if (mesh < 0 || mesh >= Count(axes, axis))
        return;
    // Down the table is up the index, except on an axis listed from the top.
    const int step = down != mirrored ? +1 : -1;
    // For example, Downward on a mirrored axis has down and mirrored both true, so step is -1.
    // Upward on it gives +1.
    kernels::ToggleIntervalRun(Flags(axes, axis), Count(axes, axis), mesh, step);
}

void SelectAxisMeshes(kernels::GridAxes& axes, int axis)
{
    kernels::SelectIntervals(Flags(axes, axis), Count(axes, axis), true);
}

void SelectAllMeshes(kernels::GridAxes& axes)
{
    // Axes 0, 1 and 2 in turn.
    for (int a = 0; a < 3; ++a)
        SelectAxisMeshes(axes, a);
}

int CountSelectedMeshes(const kernels::GridAxes& axes)
{
    int total = 0;
    for (int a = 0; a < 3; ++a)
        total += kernels::CountSelectedIntervals(Flags(axes, a), Count(axes, a));
    return total;
}

bool AxisAllSelected(const kernels::GridAxes& axes, int axis)
{
    const int n = Count(axes, axis);
    // An axis with no meshes never counts as all selected, so its Select All stays enabled and
    // unticked.
    return n > 0 && kernels::CountSelectedIntervals(Flags(axes, axis), n) == n;
}

bool AllAxesAllSelected(const kernels::GridAxes& axes)
{
    // Unlike AxisAllSelected, an empty axis passes here (0 equals 0). If all three axes are empty,
    // Select All (3x) is ticked and disabled.
    for (int a = 0; a < 3; ++a)
        if (kernels::CountSelectedIntervals(Flags(axes, a), Count(axes, a)) != Count(axes, a))
            return false;
    return true;
}

void UpdateSelectAxisCommand(CCmdUI* ui, const kernels::GridAxes& axes, int axis)
{
    const bool all = AxisAllSelected(axes, axis);
    // The item is disabled exactly when it is ticked.
    ui->Enable(!all);
    ui->SetCheck(all);
}

void UpdateSelectAllAxesCommand(CCmdUI* ui, const kernels::GridAxes& axes)
{
    const bool all = AllAxesAllSelected(axes);
    ui->Enable(!all);
    ui->SetCheck(all);
}

void UpdateDeselectAllCommand(CCmdUI* ui, const kernels::GridAxes& axes)
{
    // Enabled while at least one mesh on any axis is selected.
    ui->Enable(CountSelectedMeshes(axes) > 0);
}

} // namespace common
