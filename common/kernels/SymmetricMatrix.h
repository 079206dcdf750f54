// Values of a sparse symmetric node matrix on its pattern: the diagonal per
// row and one value per lower element. Assembly adds conductances here; the
// factorisation and the solver read them.
#pragma once

#include "common/kernels/Parallel.h"
#include "common/kernels/SymmetricPattern.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace kernels {

class SymmetricMatrix {
  public:
    using Values = UnsetVector<double>;

    // Sized to the pattern, all values 0.0, set on the team's threads. The
    // pattern must outlive the matrix. std::bad_alloc, before any value is
    // made, when the process cannot have them.
    explicit SymmetricMatrix(const SymmetricPattern& pattern, ThreadTeam* team = nullptr);

    const SymmetricPattern& Pattern() const { return *pattern_; }
    Values& Diagonal() { return diagonal_; }
    const Values& Diagonal() const { return diagonal_; }
    Values& Lower() { return lower_; }
    const Values& Lower() const { return lower_; }

    // Every diagonal and lower value back to 0.0.
    void Clear();
    // The stored value of element (a, b) = (b, a) with a != b; a coupling
    // the pattern lacks is a fault of the caller (std::logic_error).
    double& Element(Index a, Index b);
    // Every diagonal that is exactly 0.0 becomes 1.0, so that a node without
    // any coupling stays solvable.
    void FixZeroDiagonals();

  private:
    const SymmetricPattern* pattern_;
    Values diagonal_;
    Values lower_;
};

// Zeroes every value of the matrix, the right-hand side and each work vector
// before an assembly, in blocks on the team's threads; the solution the
// caller keeps elsewhere stays. Polls Esc at the end.
void ClearSystemValues(SymmetricMatrix& a, std::span<double> rhs, std::initializer_list<std::span<double>> work,
                       const EscCheck& esc, ThreadTeam* team = nullptr);

} // namespace kernels
