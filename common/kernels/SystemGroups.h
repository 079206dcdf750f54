// Whether the system a run is about to solve has one answer, decided from
// the system itself. Every term an assembly adds keeps the matrix positive
// semi-definite, and a consistent discretisation gives each row, for a
// uniform field, what the row gives to known temperatures: (A·1)_i is the
// row's coupling to known temperatures (a surface to its surroundings, a
// fixed corner, the capacity of a time step to the step before), whatever
// its couplings to other unknowns.
//
// The unknowns fall into groups along the non-zero couplings of the matrix.
// A group G whose couplings to known temperatures are nothing against its
// own, Σ_{i∈G}(A·1)_i ≤ τ·Σ_{i∈G} a_ii, has the uniform field as a mode of
// no cost: its temperatures are fixed only up to a common constant, and with
// heat put into it (Σ_{i∈G} b_i other than 0) there is no temperature at all
// that balances the heat. Such a system is refused, naming the group by its
// lowest row. An unknown that nothing couples (a diagonal of 0) solves to
// its right-hand side once FixZeroDiagonals gives it a unit diagonal: that
// stays where the right-hand side is 0, and is refused as heat without a way
// out where it is not.
//
// The check sees the uniform mode only: an assembly must leave no other mode
// singular (SurfaceEdges.h lumps the terms that would). The sums are taken
// with compensation, so that the rounding of rows whose couplings cancel
// stays far below τ.
#pragma once

#include "common/kernels/KernelTypes.h"
#include "common/kernels/SymmetricMatrix.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kernels {

// τ: a group whose coupling to known temperatures is at most this share of
// the sum of its diagonals floats. The rounding of an assembly is some 1e-16
// of a row; a surface coefficient a millionth of a wall's conduction is some
// 1e-8 of it.
constexpr double kFloatingGroupTolerance = 1e-13;

enum class SystemFault {
    None,
    NoKnownTemperature, // a group that nothing of known temperature reaches
    HeatWithoutWayOut,  // heat put into such a group or into an uncoupled unknown
};

struct SystemVerdict {
    SystemFault fault = SystemFault::None;
    Index row = -1; // the lowest row of the first group refused (groups by their lowest rows)

    bool Refused() const { return fault != SystemFault::None; }
};

// The groups of a system's rows and their sums, built from one or more
// matrices and couplings between them (a second system that holds some rows
// of the first at its last values and is held by them is one system here).
class SystemGroups {
  public:
    // std::bad_alloc when the process cannot have the arrays.
    explicit SystemGroups(Index rows);

    Index Size() const { return Index(parent_.size()); }

    // Every term of a symmetric matrix whose row 0 is row `first` here.
    void AddMatrix(const SymmetricMatrix& a, Index first = 0);
    // A right-hand side whose entry 0 is row `first` here.
    void AddRhs(std::span<const double> b, Index first = 0);
    void AddDiagonal(Index row, double value);
    void AddRhs(Index row, double value);
    // A coupling term of row `row` to unknown `column`, in row `row` only (a
    // symmetric pair is two calls): it joins their groups when not 0 and
    // counts in the row's sum.
    void AddCoupling(Index row, Index column, double value);

    // The first group (by lowest row) that the system cannot solve for.
    SystemVerdict Verdict();
    // The same among the groups that hold a row that `counts` accepts: a
    // group whose rows stand for no temperature of the model (the
    // radiosities of faces that emit nothing) is left as it is. The verdict
    // names the group's lowest row that counts.
    SystemVerdict Verdict(const std::function<bool(Index row)>& counts);
    // Every row of a group that Verdict would refuse, ascending.
    std::vector<Index> RefusedRows();
    // The same of the groups that hold a row that `counts` accepts.
    std::vector<Index> RefusedRows(const std::function<bool(Index row)>& counts);

  private:
    struct GroupSums;
    std::int32_t Root(std::int32_t a);
    void Join(std::int32_t a, std::int32_t b);
    void AddToRowSum(std::int32_t row, double value);
    bool Within(Index row) const { return row >= 0 && row < Size(); }
    // The sums of each group, by the group's root; call after the last add.
    std::vector<GroupSums> Sums(std::vector<std::int32_t>& groupOfRoot);
    static SystemFault FaultOf(const GroupSums& g);

    std::vector<std::int32_t> parent_;
    std::vector<std::uint8_t> rank_;
    std::vector<double> rowSum_;     // (A·1) per row,
    std::vector<double> rowCompensation_; // with its compensation
    std::vector<double> diagonal_;
    std::vector<double> rhs_;
};

// The check on one symmetric system, before FixZeroDiagonals.
SystemVerdict CheckSystem(const SymmetricMatrix& a, std::span<const double> b);

// For a cycle whose coefficients are a start value and not the model's
// equations: each group (and uncoupled unknown with heat) that CheckSystem
// would refuse takes `temperature` instead, its rows cut from each other and
// set to a unit diagonal with the temperature as right-hand side. Returns the
// number of rows held.
Index HoldFloatingGroups(SymmetricMatrix& a, std::span<double> b, double temperature);
// The same of the groups that hold a row that `counts` accepts (as
// SystemGroups::Verdict takes it); the others are left as they are.
Index HoldFloatingGroups(SymmetricMatrix& a, std::span<double> b, double temperature,
                         const std::function<bool(Index row)>& counts);

} // namespace kernels
