// How a surface term weights the corners of its face, and where that
// weighting gives way. A surface term over a face (or a triangle) is a sum of
// edge terms: an edge between two corners adds its share w to the diagonal of
// both ends and couples them by +w, so that a corner sees half its own and a
// quarter of each edge neighbour's temperature. A corner that no conducting
// cell reaches (a face of a material of conductivity 0) has these terms
// alone, and over its face they are singular: corners alternately +1 and -1
// around a face, or a triangle's apex against both its ends, change nothing,
// so the solve gives such corners any temperatures. An edge term with such
// an unknown at an end is therefore lumped: its share goes onto the diagonal
// of each end that is an unknown a second time, in place of the coupling (or
// of the fixed end's temperature on the right-hand side). The matrix stays
// symmetric, every row keeps its sum (a surface at one temperature passes
// the same heat), and a corner whose edges are all lumped takes the
// temperature its surface gives. Where conduction reaches every corner the
// terms stay as they were.
#pragma once

namespace kernels {

// Whether the edge term between two corners is lumped: one of them is an
// unknown that only surface terms reach.
constexpr bool SurfaceEdgeLumped(bool aSurfaceOnly, bool bSurfaceOnly)
{
    return aSurfaceOnly || bSurfaceOnly;
}

// The temperature a corner's share of a surface sees across one of its
// edges, as the equations take it: the neighbour's, or its own where the
// edge is lumped.
constexpr double SeenAcrossEdge(bool lumped, double own, double neighbour)
{
    return lumped ? own : neighbour;
}

// Whether a conducting cell reaches grid point (i, j, k) of a block grid:
// one of the eight cells around it has a colour (colourAt(i, j, k), -1
// none) that conducts(colour).
template <class ColourAt, class Conducts>
bool ConductingCellAtPoint(int i, int j, int k, ColourAt&& colourAt, Conducts&& conducts)
{
    for (int q = 0; q < 8; ++q) {
        const int colour = colourAt(i - (q & 1), j - ((q >> 1) & 1), k - ((q >> 2) & 1));
        if (colour >= 0 && conducts(colour))
            return true;
    }
    return false;
}

} // namespace kernels
