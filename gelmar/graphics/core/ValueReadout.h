// The value under the mouse pointer on a face of Gelmar's 3D view: the shared
// quad read-out over the model's grid, reading the loaded temperatures.
//
//   float t = ValueAtScreenPoint(matrix, model, face, quad, LoadedTemperatures(model, work), px, py);
#pragma once
#include "common/kernels/picture/QuadReadout.h"
#include "gelmar/graphics/core/PictureGrid.h"

#include <vector>

namespace gelmar {

struct WorkArrays;

// The loaded temperatures of the grid points (node field 0): the solution of
// the loaded step at calculation nodes, the boundary value at boundary nodes,
// 0 where a point has no node. The store and work arrays must outlive it.
GridPointValue LoadedTemperatures(const ModelStore& model, const WorkArrays& work);

// The loaded temperatures of every grid point taken at one moment, apart from
// the run's arrays: a view drawn while the next step is being solved shows
// the step that finished, not a field half solved.
struct HeldTemperatures {
    int points[3] = {0, 0, 0}; // grid points along x, y and z
    std::vector<float> values; // index i + j*points[0] + k*points[0]*points[1]
};
// Takes the loaded temperatures of the model's grid points into held.
void HoldTemperatures(const ModelStore& model, const WorkArrays& work, HeldTemperatures& held);
// The held temperatures, 0 outside the grid they were taken on; held must
// outlive it.
GridPointValue HeldTemperatureValues(const HeldTemperatures& held);

// The shared read-out over the model's grid (see QuadReadout.h).
inline bool ProjectQuadCorners(const kernels::PictureMatrix& matrix, const ModelStore& model,
                               const FaceRecord& face, int quad, const GridPointValue& value,
                               kernels::QuadCorner corners[4])
{
    return kernels::ProjectQuadCorners(matrix, model.axes, face, quad, value, corners);
}
inline float ValueAtScreenPoint(const kernels::PictureMatrix& matrix, const ModelStore& model,
                                const FaceRecord& face, int quad, const GridPointValue& value, int px, int py)
{
    return kernels::ValueAtScreenPoint(matrix, model.axes, face, quad, value, px, py);
}

} // namespace gelmar
