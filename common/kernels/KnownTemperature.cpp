// The groups of coupled unknowns of a steady run and the refusal's text.
#include "common/kernels/KnownTemperature.h"

#include <limits>
#include <new>
#include <utility>

namespace kernels {

CouplingGroups::CouplingGroups(Index unknowns)
{
    // A negative count gives no unknowns; parent_ holds 32-bit numbers, so a count above their
    // range is refused as bad_alloc.
    if (unknowns < 0)
        unknowns = 0;
    if (unknowns > std::numeric_limits<std::int32_t>::max())
        throw std::bad_alloc();
    const std::size_t n = std::size_t(unknowns);
    parent_.resize(n);
    // Each unknown starts as its own root with state 0: no term couples it yet, and none fixes it.
    for (std::size_t a = 0; a < n; ++a)
        parent_[a] = std::int32_t(a);
    rank_.assign(n, 0);
    state_.assign(n, 0);
}

Index CouplingGroups::Add()
{
    if (parent_.size() >= std::size_t(std::numeric_limits<std::int32_t>::max()))
        throw std::bad_alloc();
    parent_.push_back(std::int32_t(parent_.size()));
    rank_.push_back(0);
    state_.push_back(0);
    return Size() - 1;
}

Index CouplingGroups::Root(Index a)
{
    // Path halving: each step points `a` at its grandparent and moves there, so later finds take
    // fewer steps. There is no bounds check here; callers check Within first.
    while (parent_[std::size_t(a)] != a) {
        const std::int32_t up = parent_[std::size_t(parent_[std::size_t(a)])];
        parent_[std::size_t(a)] = up;
        a = up;
    }
    return a;
}

void CouplingGroups::Couple(Index a, Index b)
{
    if (!Within(a) || !Within(b))
        return;
    Index ra = Root(a), rb = Root(b);
    // Both already share a root, yet the term still marks the group as coupled; a term of an
    // unknown with itself lands here.
    if (ra == rb) {
        state_[std::size_t(ra)] |= kCoupled;
        return;
    }
    // Union by rank: the lower-ranked root goes under the other, and only a tie raises the new
    // root's rank by one.
    if (rank_[std::size_t(ra)] < rank_[std::size_t(rb)])
        std::swap(ra, rb);
    parent_[std::size_t(rb)] = std::int32_t(ra);
    if (rank_[std::size_t(ra)] == rank_[std::size_t(rb)])
        ++rank_[std::size_t(ra)];
    // The flags merge at the new root, so a Fix made before the union survives it.
    state_[std::size_t(ra)] |= state_[std::size_t(rb)] | kCoupled;
}

void CouplingGroups::Fix(Index a)
{
    // Fixing also sets kCoupled, so a group tied only to a known temperature counts as coupled and
    // fixed.
    if (Within(a))
        state_[std::size_t(Root(a))] |= kCoupled | kFixed;
}

bool CouplingGroups::Fixed(Index a)
{
    return Within(a) && (state_[std::size_t(Root(a))] & kFixed) != 0;
}

bool CouplingGroups::Undetermined(Index a)
{
    // The state must be exactly kCoupled: state 0 (no term) and fixed groups are not undetermined.
    return Within(a) && state_[std::size_t(Root(a))] == kCoupled;
}

std::optional<Index> CouplingGroups::FirstUndetermined()
{
    // Scans from 0 upward, so the first hit is the group's lowest unknown.
    for (Index a = 0; a < Size(); ++a)
        if (Undetermined(a))
            return a;
    return std::nullopt;
}

std::string UndeterminedTemperaturesText(int colour, std::string_view part, std::string_view fixers)
{
    std::string text = "The model has no boundary condition for colour " + std::to_string(colour) +
                       ": nothing of known temperature reaches its ";
    text += part;
    text += "s or the ";
    text += part;
    text += "s joined to them (no boundary colour of known temperature (BC_SIMPL, BC_SKY or BC_NOSKY) whose "
            "surface coefficient is above 0 touches a material among them, and no ";
    text += fixers;
    text += " fixes a temperature of theirs), so their temperatures are not determined. It is not calculated.";
    return text;
}

std::string HeatWithoutWayOutText(int colour, std::string_view part, std::string_view fixers)
{
    std::string text = "The model puts heat into colour " + std::to_string(colour) +
                       " where it has no way out: nothing of known temperature reaches its ";
    text += part;
    text += "s or the ";
    text += part;
    text += "s joined to them (no boundary colour of known temperature (BC_SIMPL, BC_SKY or BC_NOSKY) whose "
            "surface coefficient is above 0 touches a material among them, and no ";
    text += fixers;
    text += " fixes a temperature of theirs), so no temperature balances the heat put there. It is not "
            "calculated.";
    return text;
}

} // namespace kernels
