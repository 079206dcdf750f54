// Vector operations of the conjugate-gradient solver over all rows of a
// system. Each one polls Esc once at its end, as the solver's progress relies
// on it. They run on the team's threads (without a team on the calling
// thread) in fixed blocks of rows, so their results do not depend on the
// number of threads.
#pragma once

#include "common/kernels/Parallel.h"
#include "common/kernels/SymmetricMatrix.h"

#include <span>

namespace kernels {

// y = A·v with the diagonal and every lower element in both its row and its
// column. y must not alias v.
void MultiplyMatrixVector(const SymmetricMatrix& a, const double* v, double* y, const EscCheck& esc,
                          ThreadTeam* team = nullptr);
// y = A·v over the rows [first, end) alone, each row gathered whole from its
// lower and its upper elements; y must not alias v.
void MultiplyMatrixVectorRows(const SymmetricMatrix& a, const double* v, double* y, Index first, Index end);
// Σ u_i·v_i over n entries.
double DotProduct(Index n, const double* u, const double* v, const EscCheck& esc, ThreadTeam* team = nullptr);
// out = x + s·y over n entries (out may alias x or y).
void AddScaledVector(Index n, const double* x, double s, const double* y, double* out, const EscCheck& esc,
                     ThreadTeam* team = nullptr);
void CopyVector(Index n, const double* from, double* to, const EscCheck& esc, ThreadTeam* team = nullptr);
// The largest |a_i - b_i| over the entries both have (0 when there are none):
// how far a cycle moved the temperatures.
double LargestDifference(std::span<const double> a, std::span<const double> b);
// Whether the start vector x fits A·x = b worse than none at all: the
// residual b - A·x larger than b (or not a number). From a start so far off
// (a stale or damaged solution file) the solve would lose the solution in
// the rounding of its first residual and stop with values that are finite
// but wrong; such a start is dropped for zeros.
bool StartWorseThanNone(const SymmetricMatrix& a, std::span<const double> b, std::span<const double> x);

} // namespace kernels
