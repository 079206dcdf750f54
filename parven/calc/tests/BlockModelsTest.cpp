// parven-calc and novelk-calc on the same box models: the blocks on a grid
// whose lines pass through every block face, written once as a shape model
// (boxes by their corner coordinates) and once as a block-grid model (boxes
// by grid indices). Both programs number the grid points that touch a
// conducting cell alike (i outermost, k innermost), so their "tmp.sol" node
// lines compare one by one: every node within 1e-5 K, except the nodes whose
// shown value the shape program corrects afterwards at the corners and
// edges of a material (an interior node whose eight cells hold one
// material and one other colour or void, the material taking 1, 2, 6 or 7
// of them).
#include "common/testing/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Colour {
    int number;
    bool boundary; // a boundary condition (temperature, h) or a material (lambda)
    double value, h;
};

// A box over the grid cells i0..i1-1, j0..j1-1, k0..k1-1; later boxes win.
struct Box {
    int colour, i0, i1, j0, j1, k0, k1;
};

struct Model {
    const char* name;
    std::vector<double> widths[3]; // mm
    std::vector<Colour> colours;
    std::vector<Box> boxes;
};

std::string BlockGridFile(const Model& m)
{
    std::ostringstream out;
    out << "titl=" << m.name << "\ngrun=0.001\n";
    const char* axes = "xyz";
    for (int a = 0; a < 3; ++a) {
        out << "n" << axes[a] << "wi=" << m.widths[a].size() << "\n";
        for (double w : m.widths[a])
            out << axes[a] << "wid=" << w << "\n";
    }
    for (const Colour& c : m.colours) {
        out << "colr=" << c.number << "\ntype=" << (c.boundary ? 1 : 0) << "\nname=C" << c.number << "\n";
        if (c.boundary)
            out << "temp=" << c.value << "\nhglo=" << c.h << "\n";
        else
            out << "lamb=" << c.value << "\n";
    }
    out << "nblk=" << m.boxes.size() << "\n";
    for (std::size_t n = 0; n < m.boxes.size(); ++n) {
        const Box& b = m.boxes[n];
        out << "blok=" << n << " " << b.colour << " " << b.i0 << " " << b.i1 << " " << b.j0 << " " << b.j1 << " "
            << b.k0 << " " << b.k1 << "\n";
    }
    return out.str();
}

// The grid line at index i of an axis, mm from 0.
double Line(const std::vector<double>& widths, int i)
{
    return std::accumulate(widths.begin(), widths.begin() + i, 0.0);
}

std::string ShapeFile(const Model& m)
{
    std::ostringstream out;
    out << "titl=" << m.name << "\nscal=0.001\nreso=0.1\n";
    for (const Colour& c : m.colours) {
        out << "colr=" << c.number << "\ncnam=C" << c.number << "\n";
        if (c.boundary)
            out << "ctyp=1\ntemp=" << c.value << "\nhglo=" << c.h << "\n";
        else
            out << "lamb=" << c.value << "\n";
    }
    const char* axes = "xyz";
    for (int a = 0; a < 3; ++a)
        out << "n" << axes[a] << "wi=" << m.widths[a].size() << "\n";
    for (int a = 0; a < 3; ++a)
        for (double w : m.widths[a])
            out << axes[a] << "wid=" << w << "\n";
    out << "x0gr=0\ny0gr=0\nz0gr=0\nnblk=" << m.boxes.size() << "\n";
    for (std::size_t n = 0; n < m.boxes.size(); ++n) {
        const Box& b = m.boxes[n];
        out << "blok=" << n << "\nbclr=" << b.colour << "\nbsol=0\nbtyp=0\nbshp=0\n";
        out << "bpnt=0 " << Line(m.widths[0], b.i0) << " " << Line(m.widths[1], b.j0) << " "
            << Line(m.widths[2], b.k0) << "\n";
        out << "bpnt=7 " << Line(m.widths[0], b.i1) << " " << Line(m.widths[1], b.j1) << " "
            << Line(m.widths[2], b.k1) << "\n";
    }
    return out.str();
}

// The temperatures of the "N" lines of a solution file.
std::vector<double> NodeTemperatures(const fs::path& file)
{
    std::istringstream in(common::testing::ReadBytes(file.string()));
    std::vector<double> t;
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("N ", 0) == 0)
            t.push_back(std::stod(line.substr(2)));
    return t;
}

// The cell raster of a model (0 for void) and, for every grid point that
// touches a material cell in the programs' numbering order, whether the
// corner correction may change its shown value.
struct Raster {
    int n[3];
    std::vector<int> cells;

    explicit Raster(const Model& m)
    {
        for (int a = 0; a < 3; ++a)
            n[a] = int(m.widths[a].size());
        cells.assign(std::size_t(n[0] * n[1] * n[2]), 0);
        for (const Box& b : m.boxes)
            for (int i = b.i0; i < b.i1; ++i)
                for (int j = b.j0; j < b.j1; ++j)
                    for (int k = b.k0; k < b.k1; ++k)
                        cells[std::size_t((i * n[1] + j) * n[2] + k)] = b.colour;
    }
    int At(int i, int j, int k) const
    {
        if (i < 0 || j < 0 || k < 0 || i >= n[0] || j >= n[1] || k >= n[2])
            return 0;
        return cells[std::size_t((i * n[1] + j) * n[2] + k)];
    }
};

std::vector<bool> CorrectedNodes(const Model& m)
{
    const Raster r(m);
    auto solid = [&m](int colour) {
        for (const Colour& c : m.colours)
            if (c.number == colour)
                return !c.boundary;
        return false;
    };
    std::vector<bool> corrected;
    for (int i = 0; i <= r.n[0]; ++i)
        for (int j = 0; j <= r.n[1]; ++j)
            for (int k = 0; k <= r.n[2]; ++k) {
                std::vector<int> around;
                for (int q = 0; q < 8; ++q)
                    around.push_back(r.At(i - 1 + (q >> 2), j - 1 + (q >> 1 & 1), k - 1 + (q & 1)));
                const long materials = std::count_if(around.begin(), around.end(), solid);
                if (materials == 0)
                    continue;
                std::vector<int> kinds = around;
                std::sort(kinds.begin(), kinds.end());
                kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
                const bool interior = i > 0 && j > 0 && k > 0 && i < r.n[0] && j < r.n[1] && k < r.n[2];
                const bool twoKinds = kinds.size() == 2 && materials != 8;
                corrected.push_back(interior && twoKinds &&
                                    (materials == 1 || materials == 2 || materials == 6 || materials == 7));
            }
    return corrected;
}

std::vector<double> Repeat(double w, int n)
{
    return std::vector<double>(std::size_t(n), w);
}

class BlockModelsTest : public ::testing::Test {
  protected:
    void SetUp() override { m_home = common::testing::EnterOwnFolder(); }
    void TearDown() override { fs::current_path(m_home); }

    void Compare(const Model& m)
    {
        SCOPED_TRACE(m.name);
        const fs::path folder = m.name;
        const common::testing::FolderRun shape =
            common::testing::RunInNewFolder(folder / "shape", PARVEN_CALC_EXE, {"model.pvn"},
                                            {{"model.pvn", ShapeFile(m)}});
        const common::testing::FolderRun block =
            common::testing::RunInNewFolder(folder / "block", NOVELK_CALC_EXE, {"model.nvk"},
                                            {{"model.nvk", BlockGridFile(m)}});
        ASSERT_EQ(shape.run.status, 0) << shape.run.err;
        ASSERT_EQ(block.run.status, 0) << block.run.err;
        const std::vector<double> a = NodeTemperatures(folder / "shape" / "tmp.sol");
        const std::vector<double> b = NodeTemperatures(folder / "block" / "tmp.sol");
        const std::vector<bool> corrected = CorrectedNodes(m);
        ASSERT_FALSE(a.empty());
        ASSERT_EQ(a.size(), b.size());
        ASSERT_EQ(a.size(), corrected.size());
        double worst = 0;
        std::size_t compared = 0;
        for (std::size_t n = 0; n < a.size(); ++n) {
            if (corrected[n])
                continue;
            EXPECT_NEAR(a[n], b[n], 1e-5) << "node " << n;
            worst = std::max(worst, std::abs(a[n] - b[n]));
            ++compared;
        }
        EXPECT_GT(compared, a.size() / 2);
        RecordProperty(std::string(m.name) + "_nodes_compared", std::to_string(compared) + " of " + std::to_string(a.size()));
        RecordProperty(std::string(m.name) + "_worst_difference_K", std::to_string(worst));
    }

  private:
    fs::path m_home;
};

const Colour kInside{10, true, 20, 7.7}, kOutside{12, true, 0, 25};

TEST_F(BlockModelsTest, SolutionsEqualThoseOfTheBlockGridProgram)
{
    // A steel bar (lambda 50) through 100 mm of insulation, a quarter of it
    // between adiabatic symmetry planes, on cells of 5 mm.
    const Model bar{"bar",
                    {Repeat(5, 22), Repeat(5, 10), Repeat(5, 10)},
                    {{1, false, 0.04, 0}, {2, false, 50, 0}, kInside, kOutside},
                    {{10, 0, 1, 0, 10, 0, 10}, {1, 1, 21, 0, 10, 0, 10}, {2, 1, 21, 0, 2, 0, 2}, {12, 21, 22, 0, 10, 0, 10}}};
    // A corner of two walls on an uneven grid: a concrete slab through an
    // insulated wall, the inside in the corner, the outside around.
    const Model corner{"corner",
                       {{20, 50, 40, 60, 80, 100, 20}, {20, 30, 70, 100, 100, 20}, {40, 60, 100}},
                       {{1, false, 0.9, 0}, {2, false, 0.035, 0}, {3, false, 2.0, 0}, kInside, kOutside},
                       {{12, 0, 7, 0, 6, 0, 3},
                        {1, 1, 3, 1, 6, 0, 3},
                        {2, 3, 4, 1, 6, 0, 3},
                        {3, 1, 7, 3, 4, 0, 3},
                        {10, 4, 7, 4, 6, 0, 3},
                        {10, 4, 7, 1, 3, 0, 3}}};
    // A cube of one material inside another, warm below, cold on two sides.
    const Model nested{"nested",
                       {Repeat(10, 8), Repeat(10, 8), {10, 20, 20, 20, 20, 10}},
                       {{1, false, 1.0, 0}, {2, false, 0.2, 0}, kInside, kOutside},
                       {{1, 1, 7, 1, 7, 1, 5},
                        {2, 3, 5, 2, 6, 2, 4},
                        {10, 1, 7, 1, 7, 0, 1},
                        {12, 0, 1, 1, 7, 1, 5},
                        {12, 1, 7, 7, 8, 1, 5}}};
    for (const Model* m : {&bar, &corner, &nested})
        Compare(*m);
}

} // namespace
