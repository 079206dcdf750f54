// The heat-flow quads of a two-dimensional model (one cell along an axis):
// every material cell of the model's plane holds the heat flows along its
// four sides and the values of a stream function at its corners, averaged
// over the cells round each grid point and made continuous over every
// connected region of usable cells. The level lines of the stream function
// are the heat flow lines; the isoline and band painters draw the corner
// values as they draw temperatures.
#pragma once
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

#include <cstdint>
#include <vector>

namespace novelk {

class EngineHost;

struct SectionFlowQuad {
    std::int32_t node[4] = {-1, -1, -1, -1}; // corner nodes N0..N3
    double q01 = 0, q12 = 0, q23 = 0, q30 = 0; // side flows
    double side[4] = {};   // side stream values: towards a - 1, b + 1, a + 1, b - 1
    double corner[4] = {}; // corner stream values c0..c3
    double wA = 0, wB = 0; // conductance weights
    std::uint32_t flags = 0;
};

// Flag bits of a quad.
constexpr std::uint32_t kFlowMaterial = 1;
constexpr std::uint32_t kFlowTouchesBc = 2;
constexpr std::uint32_t kFlowVisited = 4;

struct SectionFlowQuads {
    // The plane's in-plane axes (a, b) and the normal axis: x-plane (y, z),
    // y-plane (z, x), z-plane (x, y).
    int axisA = 0, axisB = 1, normal = 2;
    int na = 0, nb = 0;
    std::vector<SectionFlowQuad> quads; // a outer, b inner
    // The largest less the smallest corner value of the usable quads: the
    // heat flowing through the plane.
    double spread = 0;

    bool Usable(int a, int b) const;
    SectionFlowQuad& At(int a, int b) { return quads[Slot(a, b)]; }
    const SectionFlowQuad& At(int a, int b) const { return quads[Slot(a, b)]; }
    std::size_t Slot(int a, int b) const
    {
        return static_cast<std::size_t>(a) * static_cast<std::size_t>(nb) + static_cast<std::size_t>(b);
    }
};

// Chooses the plane: x when neither ny nor nz is 1, else y when ny is 1, else z.
void ChooseFlowPlane(const ModelStore& m, SectionFlowQuads& quads);

// Builds the quads of the model's plane from the run's cells, node numbers
// and temperatures: set-up, side flows, stream values averaged at the grid
// points and levelled over the connected regions. A failed allocation is
// the engine's error 1 (Memory); the quad count is sized in 64 bits.
void BuildSectionFlowQuads(const ModelStore& m, const RunState& run, SectionFlowQuads& quads);

// Whether a boundary condition of kind 1 touches a grid point of the cell
// (i, j, k): a node BC on it, a border-face BC whose colour pair meets on
// two face neighbours among the eight cells round it, or a material BC of a
// conductive colour in one of those cells.
bool QuadTouchesBoundary(const ModelStore& m, const RunState& run, int i, int j, int k);

// The stream value at grid point (i, j, k) as corner q (0..3; 4 counts as
// 0) of a quad of a face of orientation d: the corner value of the owning
// cell's quad; 0 when that cell has no usable quad.
double StreamValueAtCorner(const SectionFlowQuads& quads, int i, int j, int k, int q, int d);

} // namespace novelk
