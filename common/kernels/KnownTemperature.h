// Whether the temperatures of a steady model are determined. A steady heat
// balance fixes the temperatures of a group of unknowns that its terms couple
// to each other (conduction between cells, a surface's corners, a cavity's
// air node, radiation within a zone) only up to a common constant unless
// some term of the group ties it to a known temperature: a surface of known
// surroundings whose coefficient is above 0, a node whose temperature a BC
// fixes. A group without one would solve to 0 °C (or run away under a flux),
// which is no result; every group must reach one. Unknowns that no term
// couples at all (a point touching only cells of conductivity 0) are no
// group: the run leaves them as they are. A model none of whose cells
// conducts has nothing a known temperature could determine.
//
// Each engine reports the terms its own assembly adds (which couplings
// exist, never how large they are) to CouplingGroups; the block-grid
// programs share the walk of their cells (AddBlockGridCouplings). The groups
// are kept by union-find with path halving and union by rank, so that the
// check costs about one pass over the couplings.
#pragma once
#include "common/kernels/CavityRules.h"
#include "common/kernels/KernelTypes.h"
#include "common/kernels/NodeNumbering.h"
#include "common/kernels/RadiationZones.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernels {

class CouplingGroups {
  public:
    explicit CouplingGroups(Index unknowns);

    Index Size() const { return Index(parent_.size()); }
    // A new unknown behind the others; its number.
    Index Add();
    // A term between two unknowns. Numbers outside 0..Size()-1 are ignored.
    void Couple(Index a, Index b);
    // A term between an unknown and a known temperature.
    void Fix(Index a);
    // Whether the unknown's group has a term to a known temperature.
    bool Fixed(Index a);
    // Whether some term couples the unknown's group but none ties it to a
    // known temperature.
    bool Undetermined(Index a);
    // The lowest unknown of a group that some term couples but none ties to
    // a known temperature; none when every coupled group reaches one.
    std::optional<Index> FirstUndetermined();

  private:
    static constexpr std::uint8_t kCoupled = 1;
    static constexpr std::uint8_t kFixed = 2;

    Index Root(Index a);
    bool Within(Index a) const { return a >= 0 && a < Size(); }

    std::vector<std::int32_t> parent_;
    std::vector<std::uint8_t> rank_;
    std::vector<std::uint8_t> state_; // kCoupled | kFixed, kept at the roots
};

// What the face of a boundary colour's cell on a cell that bears surface
// terms couples its corners to: nothing (a coefficient of 0), or, beside the
// face's corners to each other, a known temperature or an unknown (an air
// node that carries the surroundings' temperature).
struct SurfaceCoupling {
    bool couples = false;
    bool known = false;
    Index to = -1; // the unknown when not known; -1 none
};

// The couplings of a block grid's assembly. nodes holds each grid point's
// number: an unknown (0..), a fixed temperature (-2 and below) or none (-1).
// A cell whose colour conducts (conducts(colour): a conductive type with a
// conductivity above 0) couples its eight corners along its twelve edges; a
// cell of a boundary colour (bounds(colour)) couples, on each face it shares
// with a cell whose colour bears surface terms (bears(colour)), the face's
// corners to each other and each to what surface(colour) says. A fixed
// corner fixes the unknowns coupled to it. Returns whether some cell
// conducts: a model none of whose cells conducts has no temperature that a
// known one could determine, whatever its surfaces touch.
template <class Conducts, class Bounds, class Bears, class Surface>
bool AddBlockGridCouplings(CouplingGroups& groups, const CellGrid& cells, const NodeGrid& nodes, Conducts&& conducts,
                           Bounds&& bounds, Bears&& bears, Surface&& surface)
{
    bool conducting = false;
    const auto link = [&](std::int32_t a, std::int32_t b) {
        if (a >= 0 && b >= 0)
            groups.Couple(a, b);
        else if (a >= 0 && b <= -2)
            groups.Fix(a);
        else if (b >= 0 && a <= -2)
            groups.Fix(b);
    };
    for (int k = 0; k < cells.nz; ++k)
        for (int j = 0; j < cells.ny; ++j)
            for (int i = 0; i < cells.nx; ++i) {
                const int colour = cells.ColourAt(i, j, k);
                if (colour < 0)
                    continue;
                if (conducts(colour)) {
                    // The twelve edges join the eight corners: the cell's
                    // unknowns form one group with any fixed corner (an
                    // unknown cut off from the others by fixed corners
                    // lies next to one).
                    std::int32_t first = -1;
                    bool fixed = false;
                    for (int q = 0; q < 8; ++q) {
                        const std::int32_t n = nodes.At(i + (q & 1), j + ((q >> 1) & 1), k + ((q >> 2) & 1));
                        fixed = fixed || n <= -2;
                        if (n < 0)
                            continue;
                        if (first < 0)
                            first = n;
                        groups.Couple(first, n);
                    }
                    if (fixed && first >= 0)
                        groups.Fix(first);
                    conducting = true;
                    continue;
                }
                if (!bounds(colour))
                    continue;
                const SurfaceCoupling s = surface(colour);
                if (!s.couples)
                    continue;
                const int cell[3] = {i, j, k};
                for (int d = 0; d < 6; ++d) {
                    const int axis = d / 2, side = d & 1;
                    int next[3] = {i, j, k};
                    next[axis] += side ? 1 : -1;
                    const int other = cells.ColourAt(next[0], next[1], next[2]);
                    if (other < 0 || !bears(other))
                        continue;
                    const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
                    constexpr int du[4] = {0, 1, 1, 0}, dv[4] = {0, 0, 1, 1};
                    std::int32_t corner[4];
                    for (int q = 0; q < 4; ++q) {
                        int p[3];
                        p[axis] = cell[axis] + side;
                        p[u] = cell[u] + du[q];
                        p[v] = cell[v] + dv[q];
                        corner[q] = nodes.At(p[0], p[1], p[2]);
                    }
                    for (int q = 0; q < 4; ++q) {
                        link(corner[q], corner[(q + 1) % 4]);
                        if (corner[q] < 0)
                            continue;
                        if (s.known)
                            groups.Fix(corner[q]);
                        else
                            groups.Couple(corner[q], s.to);
                    }
                }
            }
    return conducting;
}

// Couples each corner of a face to unknown `to`: a fixed corner (-2 and
// below) ties it to a known temperature; -1 is no node.
template <class Corners> void CoupleCornersTo(CouplingGroups& groups, const Corners& corners, Index to)
{
    for (const auto n : corners) {
        if (n >= 0)
            groups.Couple(Index(n), to);
        else if (n <= -2)
            groups.Fix(to);
    }
}

// The surface coefficient a boundary colour's faces take in a run, for the
// check to ask whether it is above 0. A simple surface (BC_SIMPL, BC_FRE_S)
// with a rule 1..3 takes that rule's fixed value, which every run gives it
// before it starts; another simple surface its hglo (`h`). A cavity's
// surface takes the value its rule computes where the run applies the rule
// (`cavityRule`: ComputeCavityCoefficient over the input the run gives it),
// else its own hcon (`h`).
inline double RunSurfaceCoefficient(double h, int rule, bool simple, std::optional<double> cavityRule)
{
    if (simple)
        return rule >= 1 && rule <= 3 ? SurfaceRuleCoefficient(rule) : h;
    return cavityRule.value_or(h);
}

// The colour of the first cell (z outermost, x innermost) that pred(colour)
// accepts; -1 when none does.
template <class Pred> int FirstCellColour(const CellGrid& cells, Pred&& pred)
{
    for (int k = 0; k < cells.nz; ++k)
        for (int j = 0; j < cells.ny; ++j)
            for (int i = 0; i < cells.nx; ++i)
                if (const int c = cells.ColourAt(i, j, k); c >= 0 && pred(c))
                    return c;
    return -1;
}

// The colour of a cell at grid point `node`'s number for a message: the
// first of its eight cells whose colour prefer(colour) accepts, else the
// first with a colour; -1 when the number is at no point.
template <class Prefer>
int ColourAtNode(const CellGrid& cells, const NodeGrid& nodes, Index node, Prefer&& prefer)
{
    for (int k = 0; k <= nodes.nz; ++k)
        for (int j = 0; j <= nodes.ny; ++j)
            for (int i = 0; i <= nodes.nx; ++i) {
                if (nodes.At(i, j, k) != node)
                    continue;
                int any = -1;
                for (int q = 0; q < 8; ++q) {
                    const int c = cells.ColourAt(i - (q & 1), j - ((q >> 1) & 1), k - ((q >> 2) & 1));
                    if (c >= 0 && prefer(c))
                        return c;
                    if (any < 0)
                        any = c;
                }
                return any;
            }
    return -1;
}

// What Calc System says of a model a part of which nothing of known
// temperature reaches: `colour` is a colour of that part, `part` names the
// model's parts ("cell", "pixel"), `fixers` the BCs that could fix a
// temperature ("border-face BC or material BC").
std::string UndeterminedTemperaturesText(int colour, std::string_view part, std::string_view fixers);

// What Calc System says where heat is put into a part of the model that no
// term leads it out of: nothing conducts it to a known temperature, so no
// temperature balances it. `colour` is a colour of that part.
std::string HeatWithoutWayOutText(int colour, std::string_view part, std::string_view fixers);

} // namespace kernels
