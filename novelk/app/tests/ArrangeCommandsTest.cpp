// Arrange Blocks, Reduce to Clip and Convert Void to Blocks in the windows:
// the cells painted afterwards against a brute-force painter of the block
// list before, one undo record that Undo takes back, refusals and Cancel
// leaving the model as it was, and when the commands are enabled.
#include "WallFixture.h"
#include "common/kernels/ArrangeBlocks.h"
#include "common/testing/TableSupport.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipColorView.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/areas/Areas.h"
#include "novelk/model/editing/Outlines.h"
#include "novelk/model/editing/TableEdits.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/files/DataFile.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace novelk::test {
namespace {

constexpr float kCell = 10.0f; // every cell of the test models, grid units
constexpr int kVoid = -1;

BlockRecord Block(int colour, int x1, int x2, int y1, int y2, int z1, int z2)
{
    BlockRecord b{};
    b.colour = static_cast<std::uint8_t>(colour);
    b.x1 = std::uint16_t(x1), b.x2 = std::uint16_t(x2);
    b.y1 = std::uint16_t(y1), b.y2 = std::uint16_t(y2);
    b.z1 = std::uint16_t(z1), b.z2 = std::uint16_t(z2);
    return b;
}

// The cell colours of a model: the blocks painted in list order, a later
// block over an earlier one; void where no block lies.
struct Painting {
    std::array<int, 3> n{};
    std::vector<int> colour;
    int At(int i, int j, int k) const { return colour[std::size_t((k * n[1] + j) * n[0] + i)]; }
};

Painting Paint(const ModelStore& m)
{
    Painting p;
    for (int a = 0; a < 3; ++a)
        p.n[std::size_t(a)] = m.axes[std::size_t(a)].n;
    p.colour.assign(std::size_t(p.n[0] * p.n[1] * p.n[2]), kVoid);
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        const BlockRecord& r = m.blocks[b];
        for (int k = r.z1; k < std::min<int>(r.z2, p.n[2]); ++k)
            for (int j = r.y1; j < std::min<int>(r.y2, p.n[1]); ++j)
                for (int i = r.x1; i < std::min<int>(r.x2, p.n[0]); ++i)
                    p.colour[std::size_t((k * p.n[1] + j) * p.n[0] + i)] = r.colour;
    }
    return p;
}

// The cell of an axis whose span holds the coordinate (grid units from line 0).
int CellAt(const ModelStore& m, int axis, double coordinate)
{
    const kernels::GridAxis& a = m.axes[std::size_t(axis)];
    double end = 0;
    for (int i = 0; i < a.n; ++i) {
        end += a.widths[std::size_t(i)];
        if (coordinate < end)
            return i;
    }
    return -1;
}

class ArrangeCommandsTest : public WallFixture {
  protected:
    // Replaces the opened wall by a grid of n cells of kCell on each axis
    // holding the blocks (of the wall's materials), without BCs and areas.
    void SetModel(std::array<int, 3> n, const std::vector<BlockRecord>& blocks)
    {
        Engine& e = TheEngine();
        ModelStore& m = e.model;
        ASSERT_TRUE(GrowGridLineArrays(m, std::size_t(*std::max_element(n.begin(), n.end()) + 1)));
        for (std::size_t a = 0; a < 3; ++a) {
            m.axes[a].n = std::uint16_t(n[a]);
            std::fill(m.axes[a].widths.begin(), m.axes[a].widths.begin() + n[a], kCell);
            std::fill(m.axes[a].flags.begin(), m.axes[a].flags.end(), std::uint8_t(0));
            m.clipLo[a] = 0;
            m.clipHi[a] = std::uint16_t(n[a]);
        }
        ComputeGridCoordinates(m);
        ASSERT_TRUE(GrowBlockArray(m, blocks.size()));
        std::copy(blocks.begin(), blocks.end(), m.blocks.data.begin());
        m.blocks.count = std::uint16_t(blocks.size());
        m.nodeBcs.count = m.borderBcs.count = m.materialBcs.count = 0;
        ResetAreas(m);
        ResetElementUValues(m);
        MarkUsedColours(m);
        ComputeModelExtent(m);
        FreeWorkArrays(e.run, WorkGroup::CellsAndNodes, e.host);
        ASSERT_TRUE(SaveUndoRecord(e.history, m, kUndoBaseline, 0, 0, e.host));
        if (CBlockView* table = m_app->FindView<CBlockView>())
            table->Refill();
    }

    // Runs the command with the dialog script; the undo records it added.
    std::size_t Run(UINT command, std::function<void(CDialog&)> script)
    {
        const std::size_t records = TheEngine().history.Count();
        platform::TestHook::Get().ClearMessages();
        if (script)
            platform::TestHook::Get().PushDialogScript(std::move(script));
        EXPECT_TRUE(Main()->ExecuteCommand(command));
        return TheEngine().history.Count() - records;
    }
};

// Both modes on overlapping blocks, one-cell blocks over them and void
// cells: every cell keeps its colour, no more blocks than before, without
// overlaps in juxtaposition; one undo record of the Blocks table that Undo
// takes back; the dialog opens with the last choice; Cancel changes nothing.
TEST_F(ArrangeCommandsTest, ArrangeBlocksKeepsEveryCellsColour)
{
    struct Case {
        const char* name;
        std::array<int, 3> n;
        std::vector<BlockRecord> blocks;
    };
    const Case cases[] = {
        {"a core in a slab, drawn over again cell by cell",
         {4, 3, 2},
         {Block(2, 0, 4, 0, 3, 0, 2), Block(3, 1, 3, 0, 3, 0, 2), Block(2, 0, 1, 0, 1, 0, 1),
          Block(2, 0, 1, 1, 2, 0, 1), Block(3, 2, 3, 2, 3, 1, 2), Block(2, 3, 4, 0, 3, 0, 2)}},
        {"scattered cells with void between them",
         {3, 3, 3},
         {Block(4, 0, 1, 0, 1, 0, 1), Block(4, 1, 2, 0, 1, 0, 1), Block(4, 2, 3, 0, 1, 0, 1),
          Block(2, 0, 3, 2, 3, 2, 3), Block(2, 1, 2, 2, 3, 2, 3), Block(3, 1, 2, 1, 2, 1, 2)}},
    };
    for (const Case& c : cases) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (mode == 0 ? ", superposition" : ", juxtaposition"));
            SetModel(c.n, c.blocks);
            ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
            const std::string before = FormatDataFile(TheEngine().model);
            const Painting painted = Paint(TheEngine().model);

            EXPECT_EQ(Run(ID_ARRANGE_BLOCKS, [](CDialog& d) { d.ClickButton(IDCANCEL); }), 0u);
            EXPECT_EQ(FormatDataFile(TheEngine().model), before);

            bool openedWithLastChoice = false;
            const int last = TheWindows().arrangeMode;
            EXPECT_EQ(Run(ID_ARRANGE_BLOCKS,
                          [&](CDialog& d) {
                              openedWithLastChoice = d.IsDlgButtonChecked(IDC_ARRANGE_SUPERPOSITION + UINT(last)) != 0;
                              d.CheckRadioButton(IDC_ARRANGE_SUPERPOSITION, IDC_ARRANGE_SUPERPOSITION + 1,
                                                 IDC_ARRANGE_SUPERPOSITION + UINT(mode));
                              d.ClickButton(IDOK);
                          }),
                      1u);
            EXPECT_TRUE(openedWithLastChoice);
            EXPECT_EQ(TheWindows().arrangeMode, mode);
            EXPECT_TRUE(Messages().empty());
            const ModelStore& m = TheEngine().model;
            EXPECT_EQ(Paint(m).colour, painted.colour);
            EXPECT_LE(m.blocks.count, c.blocks.size());
            EXPECT_LT(m.blocks.count, c.blocks.size()) << "the redundant blocks go";
            if (mode == 1) {
                int volume = 0;
                for (std::size_t b = 0; b < m.blocks.count; ++b)
                    volume += (m.blocks[b].x2 - m.blocks[b].x1) * (m.blocks[b].y2 - m.blocks[b].y1) *
                              (m.blocks[b].z2 - m.blocks[b].z1);
                EXPECT_EQ(volume, std::count_if(painted.colour.begin(), painted.colour.end(),
                                                [](int colour) { return colour != kVoid; }));
            }
            EXPECT_EQ(TheEngine().history.Current()->kind, kUndoBlocks);
            EXPECT_NE(Doc()->MainTitle().find(" *"), std::string::npos);
            ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
            EXPECT_EQ(FormatDataFile(TheEngine().model), before);
        }
    }
}

// A block beyond the grid: the arrangement refuses with its message and the
// model and the undo history stay as they were.
TEST_F(ArrangeCommandsTest, ArrangeBlocksRefusesABlockBeyondTheGrid)
{
    SetModel({2, 1, 1}, {Block(2, 0, 1, 0, 1, 0, 1), Block(3, 0, 3, 0, 1, 0, 1)});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    const std::string before = FormatDataFile(TheEngine().model);
    EXPECT_EQ(Run(ID_ARRANGE_BLOCKS, [](CDialog& d) { d.ClickButton(IDOK); }), 0u);
    EXPECT_EQ(Messages(), std::vector<std::string>{kernels::kArrangeOutsideGridText});
    EXPECT_EQ(FormatDataFile(TheEngine().model), before);
}

// Reduce to Clip on a model clipped on two axes with one colour hidden:
// every cell of the clip box keeps its colour where it was (the hidden
// colour's cells become void), nothing outside the box is left, the grid
// spans just the box; No changes nothing; Undo gives the model back.
TEST_F(ArrangeCommandsTest, ReduceToClipKeepsOnlyTheClippedPart)
{
    SetModel({5, 4, 2}, {Block(2, 0, 5, 0, 4, 0, 2), Block(3, 2, 3, 0, 4, 0, 2), Block(4, 1, 4, 1, 2, 1, 2)});
    ModelStore& m = TheEngine().model;
    const std::uint16_t lo[3] = {1, 1, 0}, hi[3] = {4, 3, 2};
    for (int a = 0; a < 3; ++a)
        m.clipLo[a] = lo[a], m.clipHi[a] = hi[a];
    m.colours[3].show = 0; // hidden in the Clip Colours table
    const Painting painted = Paint(m);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    const std::string before = FormatDataFile(m);

    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    EXPECT_EQ(Run(ID_REDUCE_TO_CLIP, nullptr), 0u);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("Reduce blocks to clipped object and clipped colours ?", 0), 0u);
    EXPECT_EQ(FormatDataFile(m), before);

    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    EXPECT_EQ(Run(ID_REDUCE_TO_CLIP, nullptr), 1u);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoBaseline);
    const Painting reduced = Paint(m);
    // The grid spans the clip box (the brick fills it), which now starts at 0.
    for (int a = 0; a < 3; ++a) {
        double length = 0;
        for (int i = 0; i < m.axes[std::size_t(a)].n; ++i)
            length += m.axes[std::size_t(a)].widths[std::size_t(i)];
        EXPECT_NEAR(length, (hi[a] - lo[a]) * kCell, 1e-3) << a;
        EXPECT_EQ(m.clipLo[a], 0);
        EXPECT_EQ(m.clipHi[a], m.axes[std::size_t(a)].n);
    }
    for (int k = lo[2]; k < hi[2]; ++k)
        for (int j = lo[1]; j < hi[1]; ++j)
            for (int i = lo[0]; i < hi[0]; ++i) {
                const int old = painted.At(i, j, k);
                const int cell[3] = {CellAt(m, 0, (i - lo[0] + 0.5) * kCell), CellAt(m, 1, (j - lo[1] + 0.5) * kCell),
                                     CellAt(m, 2, (k - lo[2] + 0.5) * kCell)};
                ASSERT_TRUE(cell[0] >= 0 && cell[1] >= 0 && cell[2] >= 0);
                EXPECT_EQ(reduced.At(cell[0], cell[1], cell[2]), old == 3 ? kVoid : old) << i << j << k;
            }
    EXPECT_FALSE(m.colours[3].inUse);
    EXPECT_EQ(m.nodeBcs.count + m.borderBcs.count + m.materialBcs.count, 0);
    EXPECT_NE(Doc()->MainTitle().find(" *"), std::string::npos);

    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(FormatDataFile(m), before);
}

// After Reduce to Clip the Grid table shows its first cell, the Colours and
// Clip Colours tables their first row in the column they had, and the colour
// outline is the one built over the new grid for the new focus colour of the
// active colour table (of the Colours table when the 3D view is active,
// showing the outline), not the old one over the old grid.
TEST_F(ArrangeCommandsTest, ReduceToClipFocusesTheTablesAndOutlinesTheFocusColourAgain)
{
    enum Active { kColours, kClipColours, kGraph };
    struct Case {
        const char* name;
        Active active;
        CColorView::ListMode coloursList;
        int outlined; // the colour outlined afterwards
    };
    const Case cases[] = {
        {"the Colours table active", kColours, CColorView::kListPresent, 2},
        // Listing every colour, the Colours table's first row is colour 0.
        {"the Clip Colours table active", kClipColours, CColorView::kListAll, 2},
        {"the 3D view active", kGraph, CColorView::kListPresent, 2},
    };
    ASSERT_NE(TheWindows().graphView, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetModel({5, 4, 2}, {Block(2, 0, 5, 0, 4, 0, 2), Block(3, 2, 3, 0, 4, 0, 2), Block(4, 1, 4, 1, 2, 1, 2)});
        ModelStore& m = TheEngine().model;
        m.clipLo[0] = 1;
        m.clipHi[0] = 4;
        for (UINT open : std::initializer_list<UINT>{ID_BLOCKS, ID_GRID, ID_CLIP_COLOURS, ID_COLOURS})
            ASSERT_TRUE(Main()->ExecuteCommand(open));
        auto* grid = m_app->FindView<CGridView>();
        auto* clipColours = m_app->FindView<CClipColorView>();
        auto* colours = m_app->FindView<CColorView>();
        ASSERT_TRUE(grid && clipColours && colours);
        grid->SetGridFocus(3, 2);
        clipColours->SetGridFocus(3, 5);
        colours->SetListMode(c.coloursList);
        colours->GoToCell(4, 6);
        // The 3D view outlines colour 4 of the Colours table.
        Main()->MDIActivate(colours->GetParentFrame());
        QApplication::processEvents();
        colours->OutlineFocusColour();
        ASSERT_GT(m.outlines.count, 0);
        // Active as after a click into it: its frame and the keyboard.
        CView* active[] = {colours, clipColours, TheWindows().graphView};
        Main()->MDIActivate(active[c.active]->GetParentFrame());
        active[c.active]->SetFocus();
        QApplication::processEvents();
        ASSERT_EQ(Main()->MDIGetActive()->GetActiveView(), active[c.active]);

        platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        EXPECT_EQ(Run(ID_REDUCE_TO_CLIP, nullptr), 1u);
        QApplication::processEvents();
        EXPECT_EQ(Main()->MDIGetActive()->GetActiveView(), active[c.active]); // still the active one
        EXPECT_EQ(grid->FocusRow(), 1);
        EXPECT_EQ(grid->FocusColumn(), 1);
        EXPECT_EQ(clipColours->FocusRow(), 1);
        EXPECT_EQ(clipColours->FocusColumn(), 5);
        EXPECT_EQ(colours->FocusRow(), 1);
        EXPECT_EQ(colours->FocusColumn(), 6);

        ModelStore expected = m;
        BuildColourOutline(expected, TheWindows().graphView->Faces(), TheEngine().run.cells, c.outlined);
        ASSERT_EQ(m.outlines.count, expected.outlines.count);
        for (std::int32_t i = 0; i < m.outlines.count; ++i) {
            const OutlineSegment& s = m.outlines[std::size_t(i)];
            EXPECT_EQ(s, expected.outlines[std::size_t(i)]) << i;
            // On the lines of the reduced grid.
            EXPECT_LE(std::max(s.x1, s.x2), m.axes[0].n);
            EXPECT_LE(std::max(s.y1, s.y2), m.axes[1].n);
            EXPECT_LE(std::max(s.z1, s.z2), m.axes[2].n);
        }
        EXPECT_EQ(TheWindows().graphView->m_overlayKind, 5);
        // The undo record holds the new outline: Undo, then Redo, gives it back.
        const std::string reduced = FormatDataFile(m);
        const std::int32_t outline = m.outlines.count;
        ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
        EXPECT_EQ(FormatDataFile(m), reduced);
        EXPECT_EQ(m.outlines.count, outline);
    }
}

// Convert Void to Blocks: the preset is the first colour not in use from
// the one given last; the void cells take the colour typed and the others
// keep theirs; Cancel changes nothing; one baseline undo record.
TEST_F(ArrangeCommandsTest, ConvertVoidFillsTheEmptyCells)
{
    SetModel({3, 2, 2}, {Block(2, 0, 1, 0, 2, 0, 2), Block(3, 2, 3, 0, 1, 0, 2), Block(4, 1, 2, 1, 2, 1, 2)});
    // With every colour in use the preset is the colour the search started at.
    for (ColourRecord& c : TheEngine().model.colours)
        c.inUse = 1;
    TheWindows().voidColour = 9;
    std::string full;
    EXPECT_EQ(Run(ID_CONVERT_VOID,
                  [&full](CDialog& d) {
                      full = d.GetDlgItemText(IDC_VOID_COLOUR);
                      d.ClickButton(IDCANCEL);
                  }),
              0u);
    EXPECT_EQ(full, "9");
    MarkUsedColours(TheEngine().model);

    const Painting painted = Paint(TheEngine().model);
    const std::string before = FormatDataFile(TheEngine().model);
    TheWindows().voidColour = 2;

    EXPECT_EQ(Run(ID_CONVERT_VOID, [](CDialog& d) { d.ClickButton(IDCANCEL); }), 0u);
    EXPECT_EQ(FormatDataFile(TheEngine().model), before);

    std::string preset;
    EXPECT_EQ(Run(ID_CONVERT_VOID,
                  [&preset](CDialog& d) {
                      preset = d.GetDlgItemText(IDC_VOID_COLOUR);
                      d.SetDlgItemText(IDC_VOID_COLOUR, "7");
                      d.ClickButton(IDOK);
                  }),
              1u);
    EXPECT_EQ(preset, "5"); // 2, 3 and 4 are in use
    EXPECT_EQ(TheWindows().voidColour, 7);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoBaseline);
    const Painting filled = Paint(TheEngine().model);
    for (std::size_t c = 0; c < painted.colour.size(); ++c)
        EXPECT_EQ(filled.colour[c], painted.colour[c] == kVoid ? 7 : painted.colour[c]) << c;
    EXPECT_TRUE(TheEngine().model.colours[7].inUse);
    // Nothing is void any more.
    EXPECT_FALSE(Main()->ExecuteCommand(ID_CONVERT_VOID));

    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(FormatDataFile(TheEngine().model), before);
}

// Arrange Blocks and Reduce to Clip need an open Blocks table, Reduce to
// Clip also a clip; Convert Void a void cell.
TEST_F(ArrangeCommandsTest, EnableRules)
{
    SetModel({2, 2, 1}, {Block(2, 0, 2, 0, 2, 0, 1)});
    if (CBlockView* open = m_app->FindView<CBlockView>())
        open->GetParentFrame()->SendMessage(WM_CLOSE);
    ASSERT_EQ(m_app->FindView<CBlockView>(), nullptr);
    EXPECT_FALSE(Main()->ExecuteCommand(ID_ARRANGE_BLOCKS));
    EXPECT_FALSE(Main()->ExecuteCommand(ID_CONVERT_VOID)); // the block fills the grid
    TheEngine().model.clipHi[0] = 1;
    EXPECT_FALSE(Main()->ExecuteCommand(ID_REDUCE_TO_CLIP)); // no Blocks table

    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_REDUCE_TO_CLIP));
    TheEngine().model.clipHi[0] = 2;
    EXPECT_FALSE(Main()->ExecuteCommand(ID_REDUCE_TO_CLIP)); // nothing clipped
    TheEngine().model.colours[2].show = 0;
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_REDUCE_TO_CLIP)); // a colour in use hidden
    platform::TestHook::Get().PushDialogScript([](CDialog& d) { d.ClickButton(IDCANCEL); });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_ARRANGE_BLOCKS));
}

} // namespace
} // namespace novelk::test
