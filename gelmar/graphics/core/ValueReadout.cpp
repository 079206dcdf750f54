// The 3D view's value read-out (see ValueReadout.h).
#include "gelmar/graphics/core/ValueReadout.h"

#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/WorkArrays.h"

namespace gelmar {

GridPointValue LoadedTemperatures(const ModelStore& model, const WorkArrays& work)
{
    // The store and work arrays are read again at every call, so the values follow the run as it
    // advances.
    return [&model, &work](int i, int j, int k) {
        return static_cast<float>(GetNodeValueAt(model, work, i, j, k, 0));
    };
}

void HoldTemperatures(const ModelStore& model, const WorkArrays& work, HeldTemperatures& held)
{
    // Each axis with n cells has n + 1 grid points, so 10 cells give 11 points.
    for (int a = 0; a < 3; ++a)
        held.points[a] = model.axes[a].n + 1;
    const int nx = held.points[0], ny = held.points[1], nz = held.points[2];
    held.values.resize(static_cast<std::size_t>(nx) * ny * nz);
    std::size_t at = 0;
    // The loops run with k outermost and i innermost, which fills index i + j*nx + k*nx*ny in
    // order, the same layout that HeldTemperatureValues reads.
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                held.values[at++] = static_cast<float>(GetNodeValueAt(model, work, i, j, k, 0));
}

GridPointValue HeldTemperatureValues(const HeldTemperatures& held)
{
    return [&held](int i, int j, int k) {
        // The sizes are read at call time, so a later HoldTemperatures call on a different grid is
        // seen by an existing function.
        const int nx = held.points[0], ny = held.points[1], nz = held.points[2];
        if (i < 0 || j < 0 || k < 0 || i >= nx || j >= ny || k >= nz)
            return 0.0f;
        // With nx = 11 and ny = 11, point (2, 3, 1) reads index 2 + 33 + 121 = 156.
        return held.values[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * nx +
                           static_cast<std::size_t>(k) * nx * ny];
    };
}

} // namespace gelmar
