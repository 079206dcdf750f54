// Surface heat flux at a node (see SurfaceHeatFlux.h).
#include "common/kernels/picture/SurfaceHeatFlux.h"

#include <algorithm>
#include <tuple>

namespace kernels {

namespace {

// The width of a cell on an axis; it is 0 for a cell outside 0..n-1 or past the widths vector, so
// cells beyond the grid add no area to the mean.
float Width(const GridAxes& axes, int axis, int cell)
{
    const GridAxis& a = axes[static_cast<std::size_t>(axis)];
    if (cell < 0 || cell >= a.n || static_cast<std::size_t>(cell) >= a.widths.size())
        return 0.0f;
    return a.widths[static_cast<std::size_t>(cell)];
}

} // namespace

FluxCell FluxCellOfType(int type, double lambda, double temperature, double h, double flux)
{
    FluxCell cell;
    // Types 2, 3 and 4, and any other value including negatives, fall to Radiating and so take the
    // table's flux.
    switch (type) {
    case 0: // MATERIAL
    case 5: // EQUIMAT
        cell.kind = FluxCellKind::Conductive;
        break;
    case 7: // TRANSMAT
        cell.kind = FluxCellKind::Transparent;
        break;
    case 1: // BC_SIMPL
    case 6: // BC_FRE_S
        cell.kind = FluxCellKind::Simple;
        break;
    default:
        cell.kind = FluxCellKind::Radiating;
        break;
    }
    cell.lambda = lambda;
    cell.temperature = temperature;
    cell.h = h;
    cell.flux = flux;
    return cell;
}

float SortedFluxRecordFlow(const std::vector<FluxRecord>& records, int i, int j, int k, int orientation)
{
    // The records must be sorted in the same (i, j, k, direction) tuple order; partition_point
    // then binary-searches for the first record not below the key, so among duplicates the first
    // one's flow is returned.
    const auto key = std::make_tuple(i, j, k, orientation);
    auto keyOf = [](const FluxRecord& r) {
        return std::make_tuple(int(r.i), int(r.j), int(r.k), int(r.direction));
    };
    auto it = std::partition_point(records.begin(), records.end(),
                                   [&](const FluxRecord& r) { return keyOf(r) < key; });
    return it != records.end() && keyOf(*it) == key ? it->flow : 0.0f;
}

float HeatFluxAtSurfaceNode(const SurfaceFluxSource& source, int i, int j, int k, int orientation)
{
    const int node[3] = {i, j, k};
    const int axis = orientation / 2;
    // ua and ub are the other two axes in increasing order: axis 0 gives 1, 2; axis 1 gives 0, 2;
    // axis 2 gives 0, 1.
    const int ua = axis == 0 ? 1 : 0;
    const int ub = axis == 2 ? 1 : 2;
    // The solid lies above the node's grid line for the min-side faces.
    const int step = orientation % 2 == 0 ? 1 : -1;
    // For orientation 0 (x-min) at node i, the solid's cell is i and the cell across the face is i
    // - 1; for orientation 1 they swap to i - 1 and i.
    const int inner = orientation % 2 == 0 ? node[axis] : node[axis] - 1;
    const int outer = orientation % 2 == 0 ? node[axis] - 1 : node[axis];
    const double g = source.gridUnit;
    const double t0 = source.nodeValue(i, j, k);
    auto valueAlong = [&](int offset) {
        int p[3] = {i, j, k};
        p[axis] += offset;
        return source.nodeValue(p[0], p[1], p[2]);
    };
    double sumArea = 0.0, sumFlux = 0.0;
    // The four cells that meet at the node in the face plane, offset by -1 or 0 on ua and ub.
    static constexpr int kAround[4][2] = {{-1, -1}, {0, -1}, {0, 0}, {-1, 0}};
    for (const auto& around : kAround) {
        int in[3], out[3];
        in[ua] = out[ua] = node[ua] + around[0];
        in[ub] = out[ub] = node[ub] + around[1];
        in[axis] = inner;
        out[axis] = outer;
        const double area =
            static_cast<double>(Width(source.axes, ua, in[ua])) * Width(source.axes, ub, in[ub]);
        const FluxCell cin = source.innerCell(in[0], in[1], in[2]);
        // A cell that fails either check adds neither area nor flux, so it drops out of the mean
        // rather than counting as zero.
        if (cin.kind != FluxCellKind::Conductive)
            continue;
        const FluxCell cout = source.outerCell(out[0], out[1], out[2]);
        if (cout.kind == FluxCellKind::None)
            continue;
        const double wIn = Width(source.axes, axis, inner), wOut = Width(source.axes, axis, outer);
        double q = 0.0;
        switch (cout.kind) {
        case FluxCellKind::Conductive:
            // The mean of the two one-sided gradients, each times its own side's conductivity,
            // with grid-unit widths turned into metres by g. With t0 20, outer node 25, inner node
            // 18, both lambdas 1, both widths 0.5 and g 1, this gives (10 + 4) / 2 = 7 W/m2,
            // positive when heat flows into the solid.
            if (wIn > 0 && wOut > 0 && g > 0)
                q = ((valueAlong(-step) - t0) * cout.lambda / wOut +
                     (t0 - valueAlong(step)) * cin.lambda / wIn) /
                    (2.0 * g);
            break;
        case FluxCellKind::Transparent:
            // Only the solid's own gradient counts when the cell across the face is transparent.
            if (wIn > 0 && g > 0)
                q = (t0 - valueAlong(step)) * cin.lambda / (wIn * g);
            break;
        case FluxCellKind::Simple:
            q = (cout.temperature - t0) * cout.h + cout.flux;
            break;
        default:
            q = source.tableFlux(in[0], in[1], in[2], orientation);
            break;
        }
        sumArea += area;
        sumFlux += area * q;
    }
    // When no cell contributed, or only zero-width ones did, the result is 0.
    return sumArea > 0.0 ? static_cast<float>(sumFlux / sumArea) : 0.0f;
}

} // namespace kernels
