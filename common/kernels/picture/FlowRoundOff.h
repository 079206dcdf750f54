// The values of a heat-flow function (whose level lines are the heat flow
// lines) come from a solve that holds the heat balance only to its
// tolerance: a value within that tolerance of a level is taken as lying on
// it, so that no heat flow line and no band edge is drawn where the values
// differ from a level by the solve's round-off alone (the level 0 along a
// one-dimensional wall, where the function is 0 but for a few 1e-8 W of
// either sign).
#pragma once

namespace kernels {

// The tolerance of heat-flow values that span `spread` (the flow through
// the section, W or W/m) from a solve whose heat balance closes to
// `objectDivergence` percent: that share of the spread, and never less than
// a millionth of it.
double FlowTolerance(double spread, double objectDivergence);

// v, or the level (a multiple of inc) it lies within tolerance of (and
// within a thousandth of the increment, the band edges' own tolerance).
double OnFlowLevel(double v, double inc, double tolerance);

} // namespace kernels
