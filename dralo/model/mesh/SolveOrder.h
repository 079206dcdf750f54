// The order in which the calculation numbers the mesh points for its solve.
// The solver's substitutions run row after row along the factor's
// dependencies, and only rows that do not depend on each other can run on
// several threads at once. The order of "tmp.tri" (colour by colour, as the
// triangulation made the points) gives few such rows; this order cuts the
// mesh into strips across its longer side, numbers the points inside each
// strip first, strip after strip, and the points on the strips' edges last,
// so that the strips' rows are independent of each other. Within each group
// the points go row by row across the strip, so that consecutive points are
// neighbours. The order depends on the mesh alone, so the results are the
// same for any number of threads; the result files keep the file's order.
#pragma once
#include "dralo/model/mesh/MeshFile.h"

#include <cstdint>
#include <vector>

namespace dralo {

// Renumbers the mesh's points (and the corners of its triangles and the
// ends of its border edges) into the solve's order, before the neighbours
// are linked. Returns per point of the file its number in that order; empty
// when the mesh keeps the file's order (too few points to share out).
std::vector<std::int32_t> OrderMeshForSolve(Mesh& mesh);

} // namespace dralo
