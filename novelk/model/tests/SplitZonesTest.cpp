// Split Zones and Load Material on small models. The zones a split makes are
// checked against a labelling of the cells done here by a plain breadth-first
// search over face neighbours; refusals leave the model byte for byte as it
// was.
#include "FailingAllocations.h"
#include "ModelFixture.h"
#include "novelk/model/editing/TableEdits.h"
#include "novelk/model/editing/ZoneBlocks.h"
#include "common/core/KeyedLineWriter.h"

#include <deque>
#include <random>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace novelk::test {
namespace {

using SplitZonesTest = ModelTest;

// The colour of every cell with the blocks painted in order (void -1).
std::vector<int> PaintCells(const ModelStore& m)
{
    const std::size_t nx = m.axes[0].n, ny = m.axes[1].n, nz = m.axes[2].n;
    std::vector<int> cells(nx * ny * nz, -1);
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        const BlockRecord& r = m.blocks[b];
        for (std::size_t k = r.z1; k < r.z2; ++k)
            for (std::size_t j = r.y1; j < r.y2; ++j)
                for (std::size_t i = r.x1; i < r.x2; ++i)
                    cells[i + nx * (j + ny * k)] = r.colour;
    }
    return cells;
}

// The face-connected regions of a colour: a region number per cell, -1 for
// cells of other colours; the count in `regions`.
std::vector<int> LabelRegions(const ModelStore& m, const std::vector<int>& cells, int colour, int& regions)
{
    const long n[3] = {m.axes[0].n, m.axes[1].n, m.axes[2].n};
    std::vector<int> label(cells.size(), -1);
    regions = 0;
    for (std::size_t start = 0; start < cells.size(); ++start) {
        if (cells[start] != colour || label[start] >= 0)
            continue;
        std::deque<std::size_t> queue{start};
        label[start] = regions;
        while (!queue.empty()) {
            const std::size_t c = queue.front();
            queue.pop_front();
            const long p[3] = {static_cast<long>(c % n[0]), static_cast<long>(c / n[0] % n[1]),
                               static_cast<long>(c / n[0] / n[1])};
            for (int axis = 0; axis < 3; ++axis)
                for (long step : {-1L, 1L}) {
                    long q[3] = {p[0], p[1], p[2]};
                    q[axis] += step;
                    if (q[axis] < 0 || q[axis] >= n[axis])
                        continue;
                    const std::size_t at = static_cast<std::size_t>(q[0] + n[0] * (q[1] + n[1] * q[2]));
                    if (cells[at] == colour && label[at] < 0) {
                        label[at] = regions;
                        queue.push_back(at);
                    }
                }
        }
        ++regions;
    }
    return label;
}

TEST_F(SplitZonesTest, EveryRegionGetsAColourOfItsOwnWithTheOldColoursProperties)
{
    struct Case {
        const char* name;
        int nx, ny, nz;
        std::vector<std::array<int, 7>> blocks; // colour, x1, x2, y1, y2, z1, z2
        int zones;
        int blocksAfter; // the other colours' blocks and the zones' boxes
    };
    const Case cases[] = {
        // Two walls of colour 3 cut colour 7 into three slabs; colour 7's
        // own last block is painted over in part.
        {"three slabs",
         5,
         2,
         2,
         {{7, 0, 5, 0, 2, 0, 2}, {3, 1, 2, 0, 2, 0, 2}, {3, 3, 4, 0, 2, 0, 2}},
         3,
         5},
        // Cells that touch only along an edge or at a corner are apart.
        {"edge and corner neighbours",
         2,
         2,
         2,
         {{7, 0, 2, 0, 2, 0, 2}, {3, 1, 2, 0, 1, 0, 1}, {3, 0, 1, 1, 2, 0, 1}, {3, 0, 1, 0, 1, 1, 2},
          {3, 1, 2, 1, 2, 1, 2}},
         4,
         8},
        // A corner cell made first lies in the box of the hook made next.
        {"a zone inside another's box",
         3,
         3,
         1,
         {{7, 0, 3, 0, 3, 0, 1}, {3, 1, 2, 0, 2, 0, 1}, {3, 0, 1, 1, 2, 0, 1}},
         2,
         5},
        // An L through three axes is one zone; a later colour-7 block
        // elsewhere joins nothing.
        {"one winding zone and a lone block",
         4,
         3,
         3,
         {{3, 0, 4, 0, 3, 0, 3}, {7, 0, 3, 0, 1, 0, 1}, {7, 2, 3, 0, 3, 0, 1}, {7, 2, 3, 2, 3, 0, 3},
          {7, 0, 1, 2, 3, 2, 3}},
         2,
         5},
        // Two halves of a thousand cells each: a box each, not a block per cell.
        {"two large halves", 10, 10, 10, {{7, 0, 10, 0, 10, 0, 10}, {3, 5, 6, 0, 10, 0, 10}}, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetModel(model, parameters);
        FreeWorkArrays(run, WorkGroup::CellsAndNodes, host);
        SetUnitGrid(c.nx, c.ny, c.nz);
        for (const auto& b : c.blocks)
            AddBlock(b[0], b[1], b[2], b[3], b[4], b[5], b[6]);
        SetColour(7, MATERIAL, 0.04f);
        model.colours[7].name = "Mineral wool";
        model.colours[7].pattern = 5;
        model.colours[9].inUse = 1; // taken: the split passes it by
        const std::vector<int> before = PaintCells(model);
        int regions = 0;
        const std::vector<int> label = LabelRegions(model, before, 7, regions);
        ASSERT_EQ(regions, c.zones);

        const SplitZonesOutcome outcome = SplitColourZones(model, run, host, 7, 8);
        ASSERT_EQ(outcome.status, SplitZonesStatus::Done);
        EXPECT_EQ(outcome.zones, c.zones);
        EXPECT_EQ(outcome.firstNewColour, 8);

        const std::vector<int> after = PaintCells(model);
        std::map<int, int> colourOfRegion;
        std::set<int> newColours;
        for (std::size_t cell = 0; cell < before.size(); ++cell) {
            if (label[cell] < 0) {
                EXPECT_EQ(after[cell], before[cell]) << "cell " << cell;
                continue;
            }
            const auto [it, fresh] = colourOfRegion.emplace(label[cell], after[cell]);
            EXPECT_EQ(it->second, after[cell]) << "cell " << cell << " left its region's colour";
            if (fresh)
                newColours.insert(after[cell]);
        }
        // One colour per region, each a free one from 8 on (9 was taken).
        std::set<int> expected{8};
        for (int k = 10; static_cast<int>(expected.size()) < c.zones; ++k)
            expected.insert(k);
        EXPECT_EQ(newColours, expected);
        for (int n : newColours) {
            const ColourRecord& r = model.colours[static_cast<std::size_t>(n)];
            EXPECT_TRUE(r.inUse);
            EXPECT_EQ(r.type, MATERIAL);
            EXPECT_FLOAT_EQ(r.lambda, 0.04f);
            EXPECT_EQ(r.name, "Mineral wool");
            EXPECT_EQ(r.pattern, 5);
        }
        EXPECT_FALSE(model.colours[7].inUse);
        for (std::size_t b = 0; b < model.blocks.count; ++b)
            EXPECT_NE(model.blocks[b].colour, 7);
        EXPECT_EQ(model.blocks.count, c.blocksAfter);
        // The cell raster shows the painted model.
        for (std::size_t cell = 0; cell < after.size(); ++cell)
            EXPECT_EQ(run.cells.colour[cell], after[cell] < 0 ? kVoidCell : after[cell]) << "cell " << cell;
    }
}

// Random models of colour 7 holed by colour 3 and by void: after the split
// every cell shows what a cell-by-cell painting of the old blocks showed,
// with each region of 7 in one new colour of its own, and the regions take
// no more blocks than they have cells.
TEST_F(SplitZonesTest, RandomModelsKeepEveryCellsColour)
{
    std::mt19937 random(42);
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        ResetModel(model, parameters);
        FreeWorkArrays(run, WorkGroup::CellsAndNodes, host);
        const int n[3] = {6, 5, 4};
        SetUnitGrid(n[0], n[1], n[2]);
        SetColour(7, MATERIAL, 0.5f);
        std::uniform_int_distribution<int> colourPick(0, 2);
        for (int b = 0; b < 25; ++b) {
            int lo[3], hi[3];
            for (int a = 0; a < 3; ++a) {
                std::uniform_int_distribution<int> at(0, n[a] - 1);
                lo[a] = at(random);
                std::uniform_int_distribution<int> length(1, n[a] - lo[a]);
                hi[a] = lo[a] + length(random);
            }
            AddBlock(colourPick(random) == 0 ? 3 : 7, lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]);
        }
        MarkUsedColours(model);
        const std::vector<int> before = PaintCells(model);
        int regions = 0;
        const std::vector<int> label = LabelRegions(model, before, 7, regions);
        std::size_t sevens = 0, others = 0;
        for (int cell : before)
            sevens += cell == 7;
        for (std::size_t b = 0; b < model.blocks.count; ++b)
            others += model.blocks[b].colour != 7;

        const SplitZonesOutcome outcome = SplitColourZones(model, run, host, 7, 10);
        if (regions == 0) {
            EXPECT_EQ(outcome.status, SplitZonesStatus::NoZone);
            continue;
        }
        ASSERT_EQ(outcome.status, SplitZonesStatus::Done);
        EXPECT_EQ(outcome.zones, regions);
        const std::vector<int> after = PaintCells(model);
        std::map<int, int> colourOfRegion;
        std::set<int> colours;
        for (std::size_t cell = 0; cell < before.size(); ++cell) {
            if (label[cell] < 0) {
                EXPECT_EQ(after[cell], before[cell]) << "cell " << cell;
                continue;
            }
            const auto [it, fresh] = colourOfRegion.emplace(label[cell], after[cell]);
            EXPECT_EQ(it->second, after[cell]) << "cell " << cell;
            if (fresh)
                EXPECT_TRUE(colours.insert(after[cell]).second) << "two regions share colour " << after[cell];
        }
        EXPECT_LE(model.blocks.count, others + sevens);
    }
}

TEST_F(SplitZonesTest, ARefusedSplitSaysWhyAndLeavesTheModelAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(ModelStore&)> prepare;
        std::size_t failFrom; // allocations of this size fail (0: none)
        SplitZonesStatus status;
        const char* message;
    };
    // Three slabs of colour 7 on a grid of 5 x 2 x 1 cells.
    const Case cases[] = {
        {"two free colours for three zones",
         [](ModelStore& m) {
             for (int c = 0; c < kColourCount; ++c)
                 m.colours[static_cast<std::size_t>(c)].inUse = c != 20 && c != 200;
         },
         0, SplitZonesStatus::NotEnoughColours, "Warning : Not enough free colours"},
        {"blocks past the count",
         [](ModelStore& m) {
             // 65,532 blocks of colour 3 over the first wall; the split
             // takes out one block and needs three, one a slab.
             ASSERT_TRUE(GrowBlockArray(m, 65535));
             const std::size_t before = m.blocks.count;
             m.blocks.count = 65535;
             for (std::size_t b = before; b < m.blocks.count; ++b)
                 m.blocks[b] = m.blocks[1];
         },
         0, SplitZonesStatus::TooManyBlocks, "Too many blocks: a model holds at most 65535 blocks."},
        {"no memory for the work arrays", [](ModelStore&) {}, 1, SplitZonesStatus::NoMemory, "Not enough memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetModel(model, parameters);
        FreeWorkArrays(run, WorkGroup::CellsAndNodes, host);
        SetUnitGrid(5, 2, 1);
        AddBlock(7, 0, 5, 0, 2, 0, 1);
        AddBlock(3, 1, 2, 0, 2, 0, 1);
        AddBlock(3, 3, 4, 0, 2, 0, 1);
        c.prepare(model);
        RasteriseBlocks(model, run, host);
        const std::string file = FormatDataFile(model);
        const std::vector<BlockRecord> blocks(model.blocks.data.begin(),
                                              model.blocks.data.begin() + model.blocks.count);
        std::array<std::uint8_t, kColourCount> inUse{};
        for (int k = 0; k < kColourCount; ++k)
            inUse[static_cast<std::size_t>(k)] = model.colours[static_cast<std::size_t>(k)].inUse;
        SplitZonesOutcome outcome;
        if (c.failFrom > 0) {
            FailAllocations fail(c.failFrom);
            outcome = SplitColourZones(model, run, host, 7, 0);
        } else {
            outcome = SplitColourZones(model, run, host, 7, 0);
        }
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(SplitZonesMessage(outcome.status), c.message);
        EXPECT_EQ(FormatDataFile(model), file);
        EXPECT_EQ(std::vector<BlockRecord>(model.blocks.data.begin(), model.blocks.data.begin() + model.blocks.count),
                  blocks);
        for (int k = 0; k < kColourCount; ++k)
            EXPECT_EQ(model.colours[static_cast<std::size_t>(k)].inUse, inUse[static_cast<std::size_t>(k)]) << k;
    }
}

TEST_F(SplitZonesTest, AColourWithoutCellsIsLeftAlone)
{
    SetUnitGrid(2, 1, 1);
    AddBlock(7, 0, 1, 0, 1, 0, 1);
    AddBlock(3, 0, 2, 0, 1, 0, 1); // paints over colour 7 entirely
    const SplitZonesOutcome outcome = SplitColourZones(model, run, host, 7, 0);
    EXPECT_EQ(outcome.status, SplitZonesStatus::NoZone);
    EXPECT_EQ(model.blocks.count, 2);
    EXPECT_TRUE(model.colours[7].inUse);
    EXPECT_EQ(SplitColourZones(model, run, host, 50, 0).status, SplitZonesStatus::NoZone);
}

TEST_F(SplitZonesTest, ALoadedMaterialIsStoredOnlyWhenTheFileAndTheCalculationCanTakeIt)
{
    struct Case {
        const char* name;
        std::string material;
        int pattern;
        float lambda;
        const char* message; // empty: loaded
        int storedPattern;
    };
    const Case cases[] = {
        {"a material", "Brick", 7, 0.9f, "", 7},
        {"pattern 0 becomes 1", "Glass wool", 0, 0.035f, "", 1},
        {"a material that passes no heat", "Still air", 3, 0.0f, "", 3},
        {"a negative conductivity", "Air", 3, -1.0f, kMaterialConductivityText, 0},
        {"a conductivity not finite", "Air", 3, std::numeric_limits<float>::infinity(),
         kMaterialConductivityText, 0},
        {"a name with a control character", "Bad\tname", 3, 1.0f, common::kTextValueDoesNotFit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetModel(model, parameters);
        ColourRecord& r = model.colours[12];
        r.type = BC_SIMPL;
        r.rule = 2;
        r.name = "Exterior";
        r.epsilon = 0.5f;
        r.temperature = -10.0f;
        const ColourRecord before = r;
        EXPECT_EQ(LoadMaterialIntoColour(model, 12, c.material, c.pattern, c.lambda), c.message);
        if (*c.message) {
            EXPECT_EQ(r, before);
            continue;
        }
        EXPECT_EQ(r.type, MATERIAL);
        EXPECT_EQ(r.rule, 0);
        EXPECT_EQ(r.name, c.material);
        EXPECT_EQ(r.pattern, c.storedPattern);
        EXPECT_FLOAT_EQ(r.lambda, c.lambda);
        // The other values stay.
        EXPECT_FLOAT_EQ(r.epsilon, 0.5f);
        EXPECT_FLOAT_EQ(r.temperature, -10.0f);
    }
}

} // namespace
} // namespace novelk::test
