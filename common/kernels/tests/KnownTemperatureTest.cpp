// The groups of coupled unknowns of a steady run: every group that some term
// couples must reach a known temperature; unknowns no term couples are no
// group. And the block grids' walk: conduction through the cells that
// conduct, surfaces whose coefficient is above 0, fixed grid points, checked
// against groups found by hand on small grids.
#include "common/kernels/KnownTemperature.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kernels {
namespace {

TEST(KnownTemperatureTest, EveryCoupledGroupMustReachAKnownTemperature)
{
    CouplingGroups groups(8);
    // 0-1-2 reach a known temperature through 2; 3-4 do not; 5 is coupled to
    // itself only (the points of one conducting run); 6 and 7 are coupled to
    // nothing.
    groups.Couple(0, 1);
    groups.Couple(2, 1);
    groups.Fix(2);
    groups.Couple(3, 4);
    groups.Couple(5, 5);
    groups.Couple(6, 99);
    groups.Couple(-1, 7);
    groups.Fix(42);
    EXPECT_TRUE(groups.Fixed(0));
    EXPECT_FALSE(groups.Undetermined(0));
    EXPECT_TRUE(groups.Undetermined(4));
    EXPECT_TRUE(groups.Undetermined(5));
    EXPECT_FALSE(groups.Undetermined(6));
    EXPECT_FALSE(groups.Undetermined(7));
    EXPECT_EQ(groups.FirstUndetermined(), std::optional<Index>(3));
    // A fix anywhere in a group reaches all of it, however it was joined.
    groups.Fix(3);
    EXPECT_EQ(groups.FirstUndetermined(), std::optional<Index>(5));
    groups.Couple(5, 0);
    EXPECT_EQ(groups.FirstUndetermined(), std::nullopt);
    const Index added = groups.Add();
    EXPECT_EQ(added, 8);
    groups.Couple(added, 6);
    EXPECT_EQ(groups.FirstUndetermined(), std::optional<Index>(6));
}

TEST(KnownTemperatureTest, ALongChainJoinedInAnyOrderIsOneGroup)
{
    // Joined from both ends towards the middle: one group, which a fix at
    // its middle determines.
    const Index n = 100000;
    CouplingGroups groups(n);
    for (Index a = 0; a < n / 2; ++a) {
        groups.Couple(a, a + 1);
        groups.Couple(n - 1 - a, n - 2 - a);
    }
    EXPECT_EQ(groups.FirstUndetermined(), std::optional<Index>(0));
    groups.Fix(n / 2);
    EXPECT_EQ(groups.FirstUndetermined(), std::nullopt);
}

// A block grid one cell deep along y and z written as a row of cells:
// 'M' conducts, 'Z' is a material of conductivity 0, 'S' a surface of known
// temperature with a coefficient above 0, 'A' one with a coefficient of 0,
// 'F' a cavity whose air node is unknown 0 of the grid's end, '.' void.
// Grid points are numbered as the block programs number them: a point
// touching a cell of a conductive type is an unknown; fixed lists the
// points (along x) a BC holds.
struct Row {
    std::string cells;
    std::vector<int> fixed;
};

// The colour of the group's first unknown, or '-' when every coupled group
// reaches a known temperature; 'Z' when no cell conducts.
char Undetermined(const Row& row)
{
    const int nx = int(row.cells.size());
    std::vector<std::uint16_t> colours;
    for (const char c : row.cells)
        colours.push_back(c == '.' ? 0xFFFF : std::uint16_t(c));
    const CellGrid cells{nx, 1, 1, colours};
    const auto conductive = [](int c) { return c == 'M' || c == 'Z'; };
    std::vector<std::int32_t> index(std::size_t(nx + 1) * 4, -1);
    std::int32_t next = 0;
    for (int i = 0; i <= nx; ++i) {
        const bool fixed = std::find(row.fixed.begin(), row.fixed.end(), i) != row.fixed.end();
        const bool touches = (i > 0 && conductive(cells.ColourAt(i - 1, 0, 0))) ||
                             (i < nx && conductive(cells.ColourAt(i, 0, 0)));
        for (int q = 0; q < 4; ++q)
            index[std::size_t(i + (nx + 1) * q)] = fixed ? -2 : touches ? next++ : -1;
    }
    const Index air = next;
    CouplingGroups groups(next + 1);
    const NodeGrid nodes{nx, 1, 1, index};
    const bool conducting = AddBlockGridCouplings(
        groups, cells, nodes, [](int c) { return c == 'M'; }, [&](int c) { return !conductive(c); }, conductive,
        [&](int c) {
            SurfaceCoupling s;
            s.couples = c != 'A';
            s.known = c == 'S';
            s.to = c == 'F' ? air : -1;
            return s;
        });
    if (!conducting)
        return 'Z';
    const std::optional<Index> first = groups.FirstUndetermined();
    if (!first)
        return '-';
    if (*first == air)
        return 'F';
    return char(ColourAtNode(cells, nodes, *first, [](int c) { return c == 'M'; }));
}

TEST(KnownTemperatureTest, ABlockGridIsDeterminedWhereItsTermsReachAKnownTemperature)
{
    const struct {
        const char* what;
        Row row;
        char undetermined;
    } cases[] = {
        {"a wall between two known surfaces", {"SMMMS"}, '-'},
        {"one surface of coefficient 0 left", {"SMMMA"}, '-'},
        {"every surface coefficient 0", {"AMMMA"}, 'M'},
        {"a part behind void", {"SMM.MMA"}, 'M'},
        {"a part behind a layer of conductivity 0", {"SMMZMMA"}, 'M'},
        {"a layer of conductivity 0 at the surface", {"SZMMA"}, 'M'},
        {"a known surface on a layer of conductivity 0 only", {"SZZA"}, 'Z'},
        {"a fixed point of a material", {"AMMMA", {2}}, '-'},
        {"a fixed point on a layer of conductivity 0 only", {"AZZMA", {1}}, 'M'},
        {"a fixed point between the layer and the material", {"AZZMA", {3}}, '-'},
        {"a fixed point of nothing that conducts", {"AMM.A", {4}}, 'M'},
        {"a cavity whose air meets a known surface", {"SMFMA"}, '-'},
        {"a cavity whose air meets nothing known", {"AMFMA"}, 'M'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Undetermined(c.row), c.undetermined) << c.what;
}

TEST(KnownTemperatureTest, SurfaceCoefficientsAreThoseTheRunTakes)
{
    // A simple surface's rule 1..3 gives it its fixed value in every run; a
    // cavity's rule gives the value it computes where the run applies it,
    // 0 included.
    const struct {
        const char* what;
        double h;
        int rule;
        bool simple;
        std::optional<double> cavityRule;
        double taken;
    } cases[] = {
        {"a simple surface without a rule", 3.5, 0, true, {}, 3.5},
        {"a simple surface of coefficient 0 with rule HI_NORML", 0, 1, true, {}, 7.7},
        {"a simple surface with rule HI_REDUC", 7.7, 2, true, {}, 5.0},
        {"a simple surface with rule HE", 0, 3, true, {}, 25.0},
        {"a simple surface with no rule of that number", 0, 4, true, {}, 0},
        {"a cavity whose rule is not applied", 2.5, 7, false, {}, 2.5},
        {"a cavity of coefficient 0 whose rule is not applied", 0, 7, false, {}, 0},
        {"a cavity whose rule computes a coefficient", 0, 7, false, 1.2, 1.2},
        {"a cavity whose rule computes 0", 4.0, 1, false, 0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RunSurfaceCoefficient(c.h, c.rule, c.simple, c.cavityRule), c.taken) << c.what;
}

TEST(KnownTemperatureTest, TheRefusalNamesTheColourAndTheFixers)
{
    const std::string text = UndeterminedTemperaturesText(12, "pixel", "borderline BC");
    EXPECT_EQ(text.rfind("The model has no boundary condition for colour 12: ", 0), 0u) << text;
    EXPECT_NE(text.find("its pixels or the pixels joined to them"), std::string::npos) << text;
    EXPECT_NE(text.find("no borderline BC fixes"), std::string::npos) << text;
    EXPECT_NE(text.find("It is not calculated."), std::string::npos) << text;
}

} // namespace
} // namespace kernels
