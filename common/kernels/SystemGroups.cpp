// The groups of an assembled system's rows and the check that each one has
// a temperature.
#include "common/kernels/SystemGroups.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace kernels {

namespace {

// Neumaier's compensated sum: s + c holds the sum of the values added.
void AddCompensated(double& s, double& c, double x)
{
    // The branch picks whichever of s and x is larger in magnitude to recover the low bits that t
    // lost. For example, s = 1e16 and x = 1 give t = 1e16, since 1e16 + 1 rounds back to 1e16, and
    // then c += (1e16 - t) + 1 = 1.
    const double t = s + x;
    if (std::fabs(s) >= std::fabs(x))
        c += (s - t) + x;
    else
        c += (x - t) + s;
    s = t;
}

// A floating group's right-hand side holds nothing but the heat put into it
// and its couplings to known temperatures, which are at most its row sums
// times a temperature: none that a model gives comes near this (K).
constexpr double kTemperatureBound = 1e4;
// Heat put in that cancels within a group to this share leaves it only
// undetermined.
constexpr double kCancelledHeat = 1e-12;

} // namespace

// One group's totals: the compensated sum of its rows' (A·1), the sum of |a_ii|, the compensated
// sum of b, and Σ|b_i|. joined is set once a second row reaches the group.
struct SystemGroups::GroupSums {
    double sum = 0, sumCompensation = 0;
    double diagonal = 0;
    double rhs = 0, rhsCompensation = 0;
    double heat = 0; // Σ|b_i|
    bool joined = false;
};

// Each row starts as its own root with rank 0. A negative count gives no rows. Counts beyond int32
// throw, because parents are stored as int32.
SystemGroups::SystemGroups(Index rows)
{
    if (rows < 0)
        rows = 0;
    if (rows > std::numeric_limits<std::int32_t>::max())
        throw std::bad_alloc();
    const std::size_t n = std::size_t(rows);
    parent_.resize(n);
    for (std::size_t a = 0; a < n; ++a)
        parent_[a] = std::int32_t(a);
    rank_.assign(n, 0);
    rowSum_.assign(n, 0.0);
    rowCompensation_.assign(n, 0.0);
    diagonal_.assign(n, 0.0);
    rhs_.assign(n, 0.0);
}

// Path halving: each visited row is pointed at its grandparent, so later searches along the same
// path take fewer steps. Ranks are left unchanged.
std::int32_t SystemGroups::Root(std::int32_t a)
{
    while (parent_[std::size_t(a)] != a) {
        const std::int32_t up = parent_[std::size_t(parent_[std::size_t(a)])];
        parent_[std::size_t(a)] = up;
        a = up;
    }
    return a;
}

// Union by rank keeps a rank at most log2 of the row count, so it fits the uint8.
void SystemGroups::Join(std::int32_t a, std::int32_t b)
{
    std::int32_t ra = Root(a), rb = Root(b);
    if (ra == rb)
        return;
    if (rank_[std::size_t(ra)] < rank_[std::size_t(rb)])
        std::swap(ra, rb);
    parent_[std::size_t(rb)] = ra;
    if (rank_[std::size_t(ra)] == rank_[std::size_t(rb)])
        ++rank_[std::size_t(ra)];
}

void SystemGroups::AddToRowSum(std::int32_t row, double value)
{
    AddCompensated(rowSum_[std::size_t(row)], rowCompensation_[std::size_t(row)], value);
}

// A lower value of exactly 0 is no coupling, so it neither joins nor counts. Each other one stands
// for both (r, c) and (c, r), so it counts in both rows' sums. For example, diagonals 2 and 2 with
// a lower value of -2 give row sums of 0, so the group floats.
void SystemGroups::AddMatrix(const SymmetricMatrix& a, Index first)
{
    const SymmetricPattern& p = a.Pattern();
    const Index rows = p.RowCount();
    if (first < 0 || first + rows > Size())
        throw std::invalid_argument("matrix rows beyond the system's groups");
    const LowerPosition* start = p.RowStarts();
    const Column* columns = p.Columns();
    const auto& diagonal = a.Diagonal();
    const auto& lower = a.Lower();
    for (Index r = 0; r < rows; ++r) {
        const std::int32_t row = std::int32_t(r + first);
        diagonal_[std::size_t(row)] += diagonal[std::size_t(r)];
        AddToRowSum(row, diagonal[std::size_t(r)]);
        for (LowerPosition e = start[r]; e < start[r + 1]; ++e) {
            const double v = lower[std::size_t(e)];
            if (v == 0.0)
                continue;
            const std::int32_t column = std::int32_t(columns[e] + first);
            Join(row, column);
            AddToRowSum(row, v);
            AddToRowSum(column, v);
        }
    }
}

// Entries past Size() are dropped by the single-row AddRhs.
void SystemGroups::AddRhs(std::span<const double> b, Index first)
{
    for (std::size_t i = 0; i < b.size(); ++i)
        AddRhs(first + Index(i), b[i]);
}

// Rows outside the groups are ignored without error, as in AddRhs and AddCoupling.
void SystemGroups::AddDiagonal(Index row, double value)
{
    if (!Within(row))
        return;
    diagonal_[std::size_t(row)] += value;
    AddToRowSum(std::int32_t(row), value);
}

void SystemGroups::AddRhs(Index row, double value)
{
    if (Within(row))
        rhs_[std::size_t(row)] += value;
}

// Unlike AddMatrix, this counts the value in `row` only.
void SystemGroups::AddCoupling(Index row, Index column, double value)
{
    if (!Within(row) || !Within(column) || value == 0.0)
        return;
    Join(std::int32_t(row), std::int32_t(column));
    AddToRowSum(std::int32_t(row), value);
}

// A row's compensation is added as a value of its own, so the group sum keeps what the row sum
// lost.
std::vector<SystemGroups::GroupSums> SystemGroups::Sums(std::vector<std::int32_t>& groupOfRoot)
{
    // Groups numbered by their lowest rows, in ascending order.
    groupOfRoot.assign(parent_.size(), -1);
    std::vector<GroupSums> sums;
    for (std::int32_t r = 0; r < std::int32_t(parent_.size()); ++r) {
        const std::int32_t root = Root(r);
        std::int32_t& g = groupOfRoot[std::size_t(root)];
        if (g < 0) {
            g = std::int32_t(sums.size());
            sums.emplace_back();
        } else {
            sums[std::size_t(g)].joined = true;
        }
        GroupSums& s = sums[std::size_t(g)];
        AddCompensated(s.sum, s.sumCompensation, rowSum_[std::size_t(r)]);
        AddCompensated(s.sum, s.sumCompensation, rowCompensation_[std::size_t(r)]);
        s.diagonal += std::fabs(diagonal_[std::size_t(r)]);
        AddCompensated(s.rhs, s.rhsCompensation, rhs_[std::size_t(r)]);
        s.heat += std::fabs(rhs_[std::size_t(r)]);
    }
    return sums;
}

// known is the compensated (A·1) of the group, and heat is |Σ b|. A diagonal total of 0 means no
// row has any diagonal. A lone uncoupled row without heat passes, because FixZeroDiagonals makes
// it solvable.
SystemFault SystemGroups::FaultOf(const GroupSums& g)
{
    const double known = g.sum + g.sumCompensation;
    const double heat = std::fabs(g.rhs + g.rhsCompensation);
    if (g.diagonal == 0.0) {
        // Nothing couples these unknowns to anything.
        if (g.heat > 0.0)
            return SystemFault::HeatWithoutWayOut;
        return g.joined ? SystemFault::NoKnownTemperature : SystemFault::None;
    }
    // The negated test also treats a NaN sum as floating. For example, with Σ|a_ii| = 4 and known
    // = 1e-14, the group floats. Then b = {5, -5} cancels to NoKnownTemperature, while b = {5, 0}
    // gives HeatWithoutWayOut.
    if (!(known > kFloatingGroupTolerance * g.diagonal))
        return heat > kTemperatureBound * std::max(known, 0.0) && heat > kCancelledHeat * g.heat
                   ? SystemFault::HeatWithoutWayOut
                   : SystemFault::NoKnownTemperature;
    return SystemFault::None;
}

SystemVerdict SystemGroups::Verdict()
{
    return Verdict([](Index) { return true; });
}

// Each group's fault is worked out once, with -1 marking "not yet". Rows are visited in ascending
// order, so the row returned is the lowest counted row of the first faulty group.
SystemVerdict SystemGroups::Verdict(const std::function<bool(Index row)>& counts)
{
    std::vector<std::int32_t> groupOfRoot;
    const std::vector<GroupSums> sums = Sums(groupOfRoot);
    std::vector<std::int8_t> fault(sums.size(), -1);
    for (std::int32_t r = 0; r < std::int32_t(parent_.size()); ++r) {
        if (!counts(r))
            continue;
        const std::int32_t g = groupOfRoot[std::size_t(Root(r))];
        if (fault[std::size_t(g)] < 0)
            fault[std::size_t(g)] = std::int8_t(FaultOf(sums[std::size_t(g)]));
        if (fault[std::size_t(g)] != std::int8_t(SystemFault::None))
            return {SystemFault(fault[std::size_t(g)]), r};
    }
    return {};
}

std::vector<Index> SystemGroups::RefusedRows()
{
    return RefusedRows([](Index) { return true; });
}

// The first pass marks the groups that hold any counted row. The second pass lists every row of
// those faulty groups, including rows that counts rejects. Both passes run in ascending row order.
std::vector<Index> SystemGroups::RefusedRows(const std::function<bool(Index row)>& counts)
{
    std::vector<std::int32_t> groupOfRoot;
    const std::vector<GroupSums> sums = Sums(groupOfRoot);
    std::vector<std::uint8_t> counted(sums.size(), 0);
    for (std::int32_t r = 0; r < std::int32_t(parent_.size()); ++r)
        if (counts(r))
            counted[std::size_t(groupOfRoot[std::size_t(Root(r))])] = 1;
    std::vector<Index> rows;
    for (std::int32_t r = 0; r < std::int32_t(parent_.size()); ++r) {
        const std::size_t g = std::size_t(groupOfRoot[std::size_t(Root(r))]);
        if (counted[g] && FaultOf(sums[g]) != SystemFault::None)
            rows.push_back(r);
    }
    return rows;
}

SystemVerdict CheckSystem(const SymmetricMatrix& a, std::span<const double> b)
{
    SystemGroups groups(a.Pattern().RowCount());
    groups.AddMatrix(a);
    groups.AddRhs(b);
    return groups.Verdict();
}

Index HoldFloatingGroups(SymmetricMatrix& a, std::span<double> b, double temperature)
{
    return HoldFloatingGroups(a, b, temperature, [](Index) { return true; });
}

// Held rows get a unit diagonal and the temperature as right-hand side, so they solve to that
// temperature. Rows past b's end keep only the unit diagonal.
Index HoldFloatingGroups(SymmetricMatrix& a, std::span<double> b, double temperature,
                         const std::function<bool(Index row)>& counts)
{
    SystemGroups groups(a.Pattern().RowCount());
    groups.AddMatrix(a);
    groups.AddRhs(b);
    const std::vector<Index> rows = groups.RefusedRows(counts);
    const LowerPosition* start = a.Pattern().RowStarts();
    for (const Index r : rows) {
        // Every coupling of a held row lies within its group, whose rows are
        // all held: cutting the row's own lower elements cuts them all.
        for (LowerPosition e = start[r]; e < start[r + 1]; ++e)
            a.Lower()[std::size_t(e)] = 0.0;
        a.Diagonal()[std::size_t(r)] = 1.0;
        if (std::size_t(r) < b.size())
            b[std::size_t(r)] = temperature;
    }
    return Index(rows.size());
}

} // namespace kernels
