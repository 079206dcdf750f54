// Novelk's model as the shared block scene reads it (see SceneModel.h).
#include "novelk/app/core/SceneModel.h"

#include "novelk/model/calc/NodeNumbering.h"

#include <cstddef>

namespace novelk {

bool IsSolidColour(const ModelStore& m, int colour)
{
    if (colour < 0 || colour >= kColourCount)
        return false;
    const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    return c.inUse && (c.type == MATERIAL || c.type == EQUIMAT || c.type == TRANSMAT);
}

// The lambdas hold m by reference, so the returned scene model is valid only while m lives. A
// colour is shown when it is in range, in use and shown; a block outside the list has colour -1.
kernels::BlockSceneModel SceneModelOf(const ModelStore& m)
{
    const auto colour = [&m](int c) -> const ColourRecord& { return m.colours[static_cast<std::size_t>(c)]; };
    return {m.axes,
            [&m](std::int32_t block) {
                return block >= 0 && block < m.blocks.count
                           ? static_cast<int>(m.blocks[static_cast<std::size_t>(block)].colour)
                           : -1;
            },
            [colour](int c) { return c >= 0 && c < kColourCount && colour(c).inUse && colour(c).show; },
            [&m](int c) { return IsSolidColour(m, c); },
            [colour](int c) { return colour(c).displayColour; }};
}

void EmitPreviewFaces(const ModelStore& m, const FaceList& list, kernels::TriangleMesh& mesh)
{
    // The in-use test indexes the colour table directly, without the range check the scene model's
    // shown test makes.
    const auto inUse = [&m](int c) { return m.colours[static_cast<std::size_t>(c)].inUse != 0; };
    kernels::EmitColourFaces(SceneModelOf(m), kColourCount, inUse, true, list.faces, mesh);
}

kernels::GridPointValue NodeTemperatures(const ModelStore& m, const RunState& run)
{
    // The returned function holds m and run by reference and reads GetNodeValueAt on each call,
    // narrowing the value to float.
    return [&m, &run](int i, int j, int k) { return static_cast<float>(GetNodeValueAt(m, run, i, j, k)); };
}

kernels::ValueRange TemperatureRange(const ModelStore& m)
{
    // Lower bound, upper bound and first increment, in that order.
    return {m.output.tmin, m.output.tmax, m.output.tin1};
}

kernels::ViewExtent ModelViewExtent(const ModelStore& m)
{
    kernels::ViewExtent e;
    for (int k = 0; k < 3; ++k)
        e.centre[k] = m.centre[k];
    // The half-diagonal serves as the view's size, as in the 3D view's scene.
    e.size = m.halfDiagonal;
    return e;
}

kernels::ViewAngles ModelViewAngles(ModelStore& m)
{
    return {m.output.viewAzimuth, m.output.viewAltitude};
}

} // namespace novelk
