// The document's model commands: Show RCL renames itself and renumbers the
// open tables, Clip Off needs a clip and shows the whole model, Revolve 90°
// turns a model one cell thick into a corner with one baseline undo record,
// and opening a model with boundary conditions shows their table.
#include "AppFixture.h"
#include "common/testing/TableSupport.h"
#include "novelk/app/BcViews.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/files/DataFile.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>
#include <string>
#include <vector>

namespace novelk::test {
namespace {

using common::testing::Text;

// A wall one cell thick along Y: brick over the whole height at x 0..1,
// insulation one cell high at x 1..2.
constexpr char kThinWall[] = "titl=Thin wall\r\n"
                             "grun=0.001\r\n"
                             "nxwi=2\r\nxwid=100\r\nxwid=200\r\n"
                             "nywi=1\r\nywid=1000\r\n"
                             "nzwi=2\r\nzwid=50\r\nzwid=150\r\n"
                             "colr=2\r\ntype=0\r\nname=Brick\r\nlamb=0.9\r\n"
                             "colr=3\r\ntype=0\r\nname=Insulation\r\nlamb=0.035\r\n"
                             "nblk=2\r\n"
                             "blok=0 2 0 1 0 1 0 2\r\n"
                             "blok=1 3 1 2 0 1 0 1\r\n";

class ModelCommandsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
    }
    bool OpenModel(const std::string& path)
    {
        if (!Start({path}) || !Doc())
            return false;
        common::testing::Activate(Main());
        return true;
    }
    // Opens the menu holding the command and returns its item.
    QAction* Item(UINT id)
    {
        for (QAction* top : Main()->GetWidget()->findChild<QMenuBar*>()->actions())
            if (QMenu* menu = top->menu()) {
                emit menu->aboutToShow();
                for (QAction* a : menu->actions())
                    if (a->data().toUInt() == id)
                        return a;
            }
        return nullptr;
    }
    template <class TView> TView& Open(UINT command)
    {
        EXPECT_TRUE(Main()->ExecuteCommand(command));
        TView* view = m_app->FindView<TView>();
        EXPECT_NE(view, nullptr);
        return *view;
    }
};

TEST_F(ModelCommandsTest, ShowRclRenamesItselfAndRenumbersTheOpenTables)
{
    ASSERT_TRUE(OpenModel(CopyExample("wall.nvk", "wall.nvk")));
    CClipView& clip = Open<CClipView>(ID_CLIP_OBJECT);
    CCoordView& coordinates = Open<CCoordView>(ID_COORDINATES);
    CBlockView& blocks = Open<CBlockView>(ID_BLOCKS);
    ASSERT_NE(Item(ID_SHOW_RCL), nullptr);
    EXPECT_EQ(Item(ID_SHOW_RCL)->text().toStdString(), "&Show RCL");
    // The limit of X: 11 intervals.
    EXPECT_EQ(Text(clip, 3, 1), "11");
    const std::string firstBlockX = Text(blocks, 1, 3);
    EXPECT_EQ(firstBlockX, "0");
    // Line 0 of Z focused in the Coordinates table.
    coordinates.GoToCell(1, 3);

    ASSERT_TRUE(Main()->ExecuteCommand(ID_SHOW_RCL));
    EXPECT_EQ(TheEngine().model.rcl, 1);
    EXPECT_EQ(Item(ID_SHOW_RCL)->text().toStdString(), "&Show XYZ");
    // Node numbers: line i is 2i + 1.
    EXPECT_EQ(Text(clip, 3, 1), "23");
    EXPECT_EQ(Text(blocks, 1, 3), "1");
    // Z is counted from its far end: line 0 now stands in the second row.
    EXPECT_EQ(coordinates.FocusRow(), 2);
    EXPECT_EQ(coordinates.FocusColumn(), 3);
    // Nothing of the model changed.
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - wall.nvk");

    ASSERT_TRUE(Main()->ExecuteCommand(ID_SHOW_RCL));
    EXPECT_EQ(TheEngine().model.rcl, 0);
    EXPECT_EQ(Item(ID_SHOW_RCL)->text().toStdString(), "&Show RCL");
    EXPECT_EQ(Text(clip, 3, 1), "11");
    EXPECT_EQ(Text(blocks, 1, 3), firstBlockX);
    EXPECT_EQ(coordinates.FocusRow(), 1);
}

TEST_F(ModelCommandsTest, ClipOffNeedsAClipAndShowsTheWholeModel)
{
    ASSERT_TRUE(OpenModel(CopyExample("wall.nvk", "wall.nvk")));
    CClipView& clip = Open<CClipView>(ID_CLIP_OBJECT);
    EXPECT_FALSE(Main()->ExecuteCommand(ID_CLIP_OFF));
    ModelStore& m = TheEngine().model;
    m.clipLo[0] = 2;
    m.clipHi[0] = 5;
    clip.FillTable();
    EXPECT_EQ(Text(clip, 1, 1), "2");
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CLIP_OFF));
    EXPECT_EQ(m.clipLo[0], 0);
    EXPECT_EQ(m.clipHi[0], m.axes[0].n);
    EXPECT_EQ(Text(clip, 1, 1), "0");
    EXPECT_EQ(Text(clip, 2, 1), "11");
    EXPECT_FALSE(Main()->ExecuteCommand(ID_CLIP_OFF));
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - wall.nvk");
}

TEST_F(ModelCommandsTest, RevolveNeedsAModelThinAlongOneAxisOnly)
{
    // The wall example is thin along two axes: no corner to make.
    ASSERT_TRUE(OpenModel(CopyExample("wall.nvk", "wall.nvk")));
    EXPECT_FALSE(Main()->ExecuteCommand(ID_REVOLVE));
}

TEST_F(ModelCommandsTest, RevolveTurnsAThinWallIntoACornerWithOneUndoRecord)
{
    const std::string path = ScratchFolder() + "/work/thin.nvk";
    WriteBytes(path, kThinWall);
    ASSERT_TRUE(OpenModel(path));
    CBlockView& blocks = Open<CBlockView>(ID_BLOCKS);
    const std::string opened = FormatDataFile(TheEngine().model);
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        // X is the first axis with more than one interval; Y has one.
        EXPECT_TRUE(d.IsDlgButtonChecked(1130));
        EXPECT_FALSE(d.GetDlgItem(1132)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_REVOLVE_POSITION)->IsWindowEnabled());
        d.ClickButton(1133);
        EXPECT_TRUE(d.GetDlgItem(IDC_REVOLVE_POSITION)->IsWindowEnabled());
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_REVOLVE_POSITION));
        EXPECT_FALSE(d.GetDlgItem(IDC_REVOLVE_POSITION + 4)->IsWindowEnabled());
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_REVOLVE));
    EXPECT_TRUE(Messages().empty());
    const ModelStore& m = TheEngine().model;
    // Worked by hand: Y takes X's widths; each block becomes an L, the
    // brick's second leg (no thickness) goes.
    using Bounds = std::array<int, 7>;
    std::vector<Bounds> got;
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        const BlockRecord& r = m.blocks[b];
        got.push_back({r.colour, r.x1, r.x2, r.y1, r.y2, r.z1, r.z2});
    }
    EXPECT_EQ(got,
              (std::vector<Bounds>{{2, 0, 1, 0, 1, 0, 2}, {3, 1, 2, 0, 2, 0, 1}, {3, 0, 1, 1, 2, 0, 1}}));
    ASSERT_EQ(m.axes[1].n, 2);
    EXPECT_FLOAT_EQ(m.axes[1].widths[0], 100);
    EXPECT_FLOAT_EQ(m.axes[1].widths[1], 200);
    EXPECT_EQ(m.clipHi[1], 2);
    EXPECT_EQ(blocks.GetGrid()->GetRowCount(), 4);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoBaseline);
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - thin.nvk *");
    // Now thin along no axis.
    EXPECT_FALSE(Main()->ExecuteCommand(ID_REVOLVE));
    const std::string revolved = FormatDataFile(m);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(FormatDataFile(TheEngine().model), opened);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
    EXPECT_EQ(FormatDataFile(TheEngine().model), revolved);
}

TEST_F(ModelCommandsTest, OpeningAModelWithNodeBcsShowsTheirTable)
{
    const std::string path = ScratchFolder() + "/work/nodes.nvk";
    WriteBytes(path, std::string(kThinWall) + "nnbc=1\r\nnbcd=0 1 0 1\r\nnbty=0\r\nnbte=5\r\n");
    ASSERT_TRUE(OpenModel(path));
    EXPECT_NE(m_app->FindView<CNodeView>(), nullptr);
    EXPECT_EQ(m_app->FindView<CBorderView>(), nullptr);
}

} // namespace
} // namespace novelk::test
