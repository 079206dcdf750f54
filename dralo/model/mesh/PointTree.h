// Dralo's point tree: the kernels' static kd-tree over integer points of the
// section's plane. The mesh builder places its lattice with it.
#pragma once
#include "common/kernels/PointTree.h"

namespace dralo {

using PointTree = kernels::PointTree<2>;

} // namespace dralo
