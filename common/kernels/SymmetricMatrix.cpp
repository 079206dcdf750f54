// Value storage and element look-up of the symmetric node matrix.
#include "common/kernels/SymmetricMatrix.h"

#include "common/core/MemoryNeeds.h"

#include <algorithm>
#include <stdexcept>

namespace kernels {

// The combined need of the diagonal and lower values as doubles is checked before either array is
// filled. The pattern is held by pointer, so it must outlive the matrix.
SymmetricMatrix::SymmetricMatrix(const SymmetricPattern& pattern, ThreadTeam* team) : pattern_(&pattern)
{
    common::RequireAllocation(common::ArrayBytes(std::uint64_t(pattern.RowCount()) + std::uint64_t(pattern.LowerCount()),
                                                 sizeof(double)));
    AssignInBlocks(diagonal_, pattern.RowCount(), 0.0, team);
    AssignInBlocks(lower_, pattern.LowerCount(), 0.0, team);
}

void SymmetricMatrix::Clear()
{
    std::fill(diagonal_.begin(), diagonal_.end(), 0.0);
    std::fill(lower_.begin(), lower_.end(), 0.0);
}

double& SymmetricMatrix::Element(Index a, Index b)
{
    // Only one triangle is stored: (a, b) and (b, a) reach the same entry, looked up with the
    // larger index as row.
    Index pos = pattern_->Find(std::max(a, b), std::min(a, b));
    // A position missing from the pattern is refused, not added, since the pattern fixes the
    // storage.
    if (pos < 0)
        throw std::logic_error("matrix element outside the pattern");
    return lower_[pos];
}

void SymmetricMatrix::FixZeroDiagonals()
{
    // A diagonal left at zero becomes 1, so no diagonal of the matrix stays zero.
    for (double& d : diagonal_)
        if (d == 0.0)
            d = 1.0;
}

void ClearSystemValues(SymmetricMatrix& a, std::span<double> rhs, std::initializer_list<std::span<double>> work,
                       const EscCheck& esc, ThreadTeam* team)
{
    // Each span is cleared in blocks, shared over the team when one is given.
    auto clear = [team](std::span<double> v) {
        ForEachBlock(static_cast<Index>(v.size()), team,
                     [v](Index first, Index end, Index) { std::fill(v.begin() + first, v.begin() + end, 0.0); });
    };
    clear(a.Diagonal());
    clear(a.Lower());
    clear(rhs);
    for (std::span<double> v : work)
        clear(v);
    // Escape is polled once, after every array is cleared.
    PollEsc(esc);
}

} // namespace kernels
