// The exchange area A·F of two flat triangles that see each other wholly, by
// the double contour integral over their edges
//     A_t F_tu = 1/(2π) ∮_t ∮_u ln r  dr_t · dr_u,
// each contour running counter-clockwise about its triangle's normal (the
// side it radiates to). The integral holds however close the triangles lie,
// also when they share an edge or a corner, where any sampling of the point
// kernel between them falls short: the inner integral along one edge is
// taken in closed form, the outer one by Gauss-Legendre pieces that narrow
// toward the point where the two edges come closest, and two edges on one
// line in closed form.
#pragma once
#include <array>

namespace parven {

using Vector3 = std::array<double, 3>;

// How two triangles lie to each other: each wholly on the front side of the
// other's plane (the contour integral holds), one on or behind the other's
// plane (they see nothing of each other, coplanar triangles too), or partly
// behind (only a part of each sees the other).
enum class TriangleFacing { Whole, None, Partly };

TriangleFacing FacingOf(const std::array<Vector3, 3>& t, const Vector3& nt, const std::array<Vector3, 3>& u,
                        const Vector3& nu);

// A_t·F_tu of triangles t and u with unit normals nt and nu, in the squared
// unit of their positions; for triangles that face each other wholly.
double TriangleExchangeArea(const std::array<Vector3, 3>& t, const Vector3& nt, const std::array<Vector3, 3>& u,
                            const Vector3& nu);

} // namespace parven
