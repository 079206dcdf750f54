// What the tests over the filled grid share: boxes and POINT blocks on a
// uniform grid, Fill Blocks and Fill Grid run, the cell colours read back,
// and a brute-force location of a point in the highest box that holds it.
#pragma once
#include "parven/model/editing/GridOperations.h"
#include "parven/model/mesh/FillBlocks.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/FillGrid.h"
#include "parven/model/tests/MeshFixture.h"

#include <algorithm>
#include <functional>
#include <random>
#include <span>
#include <vector>

namespace parven::testing {

struct Box {
    int colour;
    Vec lo, hi;
};

// count boxes of the colours 1..colours in turn, each axis from a / divisor
// to (b + pad) / divisor for two whole numbers a <= b drawn from 0..steps.
inline std::vector<Box> RandomBoxes(std::mt19937& random, int count, int colours, int steps, double divisor, int pad)
{
    std::uniform_int_distribution<int> coordinate(0, steps);
    std::vector<Box> boxes;
    for (int n = 0; n < count; ++n) {
        Box b{1 + n % colours, {}, {}};
        for (std::size_t k = 0; k < 3; ++k) {
            const int a = coordinate(random), c = coordinate(random);
            b.lo[k] = std::min(a, c) / divisor;
            b.hi[k] = (std::max(a, c) + pad) / divisor;
        }
        boxes.push_back(b);
    }
    return boxes;
}

class FillTest : public MeshTest {
  protected:
    // Uniform lines from lo in n steps of w on the axis.
    void SetAxis(int axis, double lo, double w, int n)
    {
        std::vector<float> lines;
        for (int i = 0; i <= n; ++i)
            AddGridCoordinate(lines, engine.model.settings, lo + w * i);
        FinishGridAxis(engine.model, axis, lines);
    }
    void SetGrid(double lo, double w, int n)
    {
        for (int axis = 0; axis < 3; ++axis)
            SetAxis(axis, lo, w, n);
    }
    void AddBoxes(const std::vector<Box>& boxes)
    {
        for (const Box& b : boxes) {
            SetColour(b.colour, 10.0f);
            AddBox(b.colour, b.lo, b.hi);
        }
    }
    void AddPoint(int colour, const Vec& p)
    {
        SetColour(colour, 10.0f);
        BlockRecord& b = NewBlock(colour);
        b.kind = POINT;
        for (int k = 0; k < 3; ++k)
            b.points[0][k] = float(p[std::size_t(k)]);
    }
    void Fill()
    {
        if (engine.model.settings.nofb != 1) {
            ASSERT_TRUE(FillBlocks(engine.model, engine.mesh, host).Normal());
        }
        const WorkOutcome outcome = FillGridFromBlocks(engine.model, engine.mesh, host);
        ASSERT_TRUE(outcome.Normal()) << (outcome.error ? outcome.error->Message() : "Esc");
        EXPECT_EQ(engine.mesh.fillStage, 2);
    }
    int Cell(int i, int j, int k) const { return GetCellColour(engine.mesh.fill, i, j, k); }
    double Centre(int axis, int i) const
    {
        const GridAxis& a = engine.model.axes[std::size_t(axis)];
        return engine.model.origin[axis] + (i == 0 ? 0.0 : a.coords[std::size_t(i - 1)]) +
               a.widths[std::size_t(i)] / 2.0;
    }
    // The colour of the highest box whose interior holds p, -1 for none.
    static int BruteColour(const std::vector<Box>& boxes, const Vec& p)
    {
        for (std::size_t n = boxes.size(); n-- > 0;) {
            const Box& b = boxes[n];
            bool inside = true;
            for (std::size_t k = 0; k < 3; ++k)
                inside = inside && p[k] > b.lo[k] && p[k] < b.hi[k];
            if (inside)
                return b.colour;
        }
        return -1;
    }
    // The run-length list of a column of cell colours.
    static std::vector<std::uint16_t> Runs(const std::vector<int>& cells)
    {
        std::vector<std::uint16_t> runs;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const std::uint16_t word = cells[k] < 0 ? kVoidColour : std::uint16_t(cells[k]);
            if (!runs.empty() && runs[runs.size() - 2] == word)
                runs.back() = std::uint16_t(k);
            else
                runs.insert(runs.end(), {word, std::uint16_t(k)});
        }
        return runs;
    }
    std::vector<int> ColumnColours(int i, int j) const
    {
        std::vector<int> cells;
        for (int k = 0; k < engine.model.axes[2].n; ++k)
            cells.push_back(Cell(i, j, k));
        return cells;
    }
    // A filled grid of n0 x n1 x n2 cells of 0.1 m whose colours cell(i, j, k)
    // gives, set straight into the fill table.
    void SetCells(int n0, int n1, int n2, const std::function<int(int, int, int)>& cell)
    {
        const int n[3] = {n0, n1, n2};
        for (int axis = 0; axis < 3; ++axis)
            SetAxis(axis, 0, 0.1, n[axis]);
        AllocateFillTables(engine.mesh.fill, std::uint16_t(n0), std::uint16_t(n1), std::uint16_t(n2));
        for (int i = 0; i < n0; ++i)
            for (int j = 0; j < n1; ++j) {
                std::vector<int> cells;
                for (int k = 0; k < n2; ++k)
                    cells.push_back(cell(i, j, k));
                StoreColumnRuns(engine.mesh.fill, i, j, Runs(cells));
            }
    }
};

} // namespace parven::testing
