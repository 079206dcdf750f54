// The shared block table view with a second user: the test program's Grid
// and Blocks tables beside its 3D view. A width or a bound typed in place
// changes the model as the shared rules say, leaves one undo record naming
// the table and the cell, and Undo gives the opened model back with the
// cell shown; a refused entry says why and changes nothing. Moving the
// focus in a table makes the 3D view outline the focus row's mesh or block,
// checked in the frame read back at the corners the camera gives.
#include "common/blockui/tests/gl/TestBlockProgram.h"
#include "common/testing/ScaledFrames.h"
#include "common/testing/TableSupport.h"

#include "platform/ui/TestHook.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace common::blocktest {
namespace {

using common::testing::OpenEditor;
using common::testing::Text;
using common::testing::TypeInto;

class BlockTablesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform::TestHook::Get().Reset();
        platform::TestHook::Get().Enable();
        host.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 380), nullptr, 0);
        view = new TestBlockView(program.model);
        ASSERT_TRUE(view->Create(nullptr, "View", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 100));
        view->OnInitialUpdate();
        view->ResetView(1);
        view->Rebuild();
        grid = new TestGridTable(program);
        ASSERT_TRUE(grid->Create(nullptr, "Grid", WS_CHILD | WS_VISIBLE, CRect(410, 0, 890, 180), &host, 101));
        grid->OnInitialUpdate();
        blocks = new TestBlocksTable(program);
        ASSERT_TRUE(blocks->Create(nullptr, "Blocks", WS_CHILD | WS_VISIBLE, CRect(410, 190, 890, 370), &host, 102));
        blocks->OnInitialUpdate();
        for (TestTable* table : {static_cast<TestTable*>(grid), static_cast<TestTable*>(blocks)}) {
            table->edited = [this] { view->Rebuild(); };
            // The view outlines what the table that last moved its focus shows.
            table->focusMoved = [this, table] { view->overlay = [table] { return table->Overlay(); }; };
        }
        common::testing::Activate(&host);
        Settle();
        ASSERT_NE(view->m_hRC, nullptr) << "no OpenGL context";
        ASSERT_TRUE(common::testing::DrawsAtTheRunsScale(view->GetDevicePixelRatio()));
        ASSERT_NE(grid->GetGrid(), nullptr);
        ASSERT_NE(blocks->GetGrid(), nullptr);
    }
    void TearDown() override
    {
        host.DestroyWindow();
        platform::TestHook::Get().Reset();
    }
    static void Settle()
    {
        for (int n = 0; n < 8; ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (const auto& m : platform::TestHook::Get().Messages())
            texts.push_back(m.text);
        return texts;
    }
    // Undo as the program's command: the older model back, the table of the
    // record undone filled again with the focus on its cell.
    void Undo()
    {
        const EditRecord* undone = program.Undo();
        ASSERT_NE(undone, nullptr);
        TestTable* table = undone->kind == EditKind::Grid ? static_cast<TestTable*>(grid) : blocks;
        table->Refill();
        table->GoToCell(undone->row, undone->col);
        view->Rebuild();
    }
    // The focus one row down, as the arrow key moves it.
    static void KeyDown(TestTable& table)
    {
        table.GetGrid()->SetFocus();
        QTest::keyClick(table.GetGrid()->GetWidget(), Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    QImage Frame()
    {
        view->Invalidate(FALSE);
        Settle();
        return platform::GrabOpenGLFrame(view);
    }
    // The frame's pixel (device pixels, on a display of any scale) where the
    // camera puts a model point.
    CPoint Pixel(double x, double y, double z)
    {
        view->ComputeViewMatrixInverse(0);
        double px = 0, py = 0, depth = 0;
        view->PictureMatrix().Project(x, y, z, px, py, depth);
        return common::testing::FramePixelAt(px, py, view->GetDevicePixelRatio());
    }
    // A black pixel (the outline's inner line) at the point or within a
    // client pixel of it.
    bool BlackNear(const QImage& image, CPoint p) const
    {
        const int reach = static_cast<int>(std::ceil(view->GetDevicePixelRatio()));
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = p.x + dx, y = p.y + dy;
                if (x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
                    (image.pixel(x, y) & 0xFFFFFF) == 0)
                    return true;
            }
        return false;
    }
    // The midpoints of the three edges of a box (x1, x2, y1, y2, z1, z2)
    // through its upper corner, away from the axis cross at its lower one.
    std::vector<CPoint> UpperEdgeMidpoints(const float b[6])
    {
        return {Pixel((b[0] + b[1]) / 2, b[3], b[5]), Pixel(b[1], (b[2] + b[3]) / 2, b[5]),
                Pixel(b[1], b[3], (b[4] + b[5]) / 2)};
    }
    void ExpectOutlined(const QImage& frame, const float box[6])
    {
        for (const CPoint& p : UpperEdgeMidpoints(box))
            EXPECT_TRUE(BlackNear(frame, p)) << "at pixel " << p.x << ", " << p.y;
    }
    // No outline at the midpoint of the box's upper x edge (a point that no
    // other box of the test shares).
    void ExpectNotOutlined(const QImage& frame, const float box[6])
    {
        const CPoint p = UpperEdgeMidpoints(box)[0];
        EXPECT_FALSE(BlackNear(frame, p)) << "at pixel " << p.x << ", " << p.y;
    }

    TestProgram program;
    CWnd host;
    TestBlockView* view = nullptr;
    TestGridTable* grid = nullptr;
    TestBlocksTable* blocks = nullptr;
};

TEST_F(BlockTablesTest, AWidthTypedMovesTheLinesAboveItWithOneUndoRecordThatUndoTakesBack)
{
    const TestModel opened = program.model;
    EXPECT_EQ(Text(*grid, 2, 1), "0.500");
    EXPECT_EQ(Text(*grid, 4, 1), "3.000"); // the x axis's length in the sum row
    TypeInto(*grid, 2, 1, "2.5");
    EXPECT_TRUE(Messages().empty());
    // Lines 2 and 3 move by 2, line 1 stays: 1, 1 + 2.5, 1 + 2.5 + 1.5.
    const kernels::GridAxis& x = program.model.axes[0];
    EXPECT_FLOAT_EQ(x.widths[1], 2.5f);
    EXPECT_FLOAT_EQ(x.coords[0], 1.0f);
    EXPECT_FLOAT_EQ(x.coords[1], 3.5f);
    EXPECT_FLOAT_EQ(x.coords[2], 5.0f);
    EXPECT_EQ(Text(*grid, 2, 1), "2.500");
    EXPECT_EQ(Text(*grid, 4, 1), "5.000");
    EXPECT_EQ(program.model.blocks, opened.blocks);

    ASSERT_EQ(program.history.Count(), 2u);
    const EditRecord& record = *program.history.Current();
    EXPECT_EQ(record.kind, EditKind::Grid);
    EXPECT_EQ(record.row, 2);
    EXPECT_EQ(record.col, 1);
    EXPECT_EQ(record.model, program.model);

    grid->SetGridFocus(1, 3);
    Undo();
    EXPECT_EQ(program.model, opened);
    EXPECT_EQ(Text(*grid, 2, 1), "0.500");
    EXPECT_EQ(Text(*grid, 4, 1), "3.000");
    EXPECT_EQ(grid->FocusRow(), 2);
    EXPECT_EQ(grid->FocusColumn(), 1);
    EXPECT_FALSE(program.history.CanUndo());
    EXPECT_TRUE(program.history.CanRedo());
}

// Bounds follow the shared rule: a lower bound that meets the upper one
// pushes it a mesh on; a colour is any colour in use.
TEST_F(BlockTablesTest, ABoundOrColourTypedIsOneUndoRecordThatUndoTakesBack)
{
    struct Case {
        int row, col;
        const char* text;
        TestBlock block;
    } const cases[] = {
        {2, 5, "2", {2, {1, 2, 0, 2, 0, 1}}}, // green's y2: the notch filled
        {2, 2, "2", {2, {2, 3, 0, 1, 0, 1}}}, // green's x1 meets x2, which moves on
        {1, 3, "3", {1, {0, 3, 0, 2, 0, 1}}}, // red's x2 over the others
        {3, 1, "1", {1, {2, 3, 0, 2, 0, 1}}}, // blue becomes red
    };
    const TestModel opened = program.model;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in row " + std::to_string(c.row) + ", column " + std::to_string(c.col));
        ASSERT_EQ(program.history.CurrentIndex(), 0);
        TypeInto(*blocks, c.row, c.col, c.text);
        EXPECT_TRUE(Messages().empty());
        TestModel expected = opened;
        expected.blocks[static_cast<std::size_t>(c.row - 1)] = c.block;
        EXPECT_EQ(program.model, expected);
        EXPECT_EQ(Text(*blocks, c.row, 1), std::to_string(c.block.colour));
        for (int bound = 0; bound < 6; ++bound)
            EXPECT_EQ(Text(*blocks, c.row, 2 + bound), std::to_string(c.block.box[static_cast<std::size_t>(bound)]));
        // One record, of the Blocks table at the cell, holding the edit; the
        // record an earlier Undo left to redo is gone.
        ASSERT_EQ(program.history.Count(), 2u);
        ASSERT_EQ(program.history.CurrentIndex(), 1);
        const EditRecord& record = *program.history.Current();
        EXPECT_EQ(record.kind, EditKind::Blocks);
        EXPECT_EQ(record.row, c.row);
        EXPECT_EQ(record.col, c.col);
        EXPECT_EQ(record.model, expected);

        blocks->SetGridFocus(1, 1);
        Undo();
        EXPECT_EQ(program.model, opened);
        EXPECT_EQ(Text(*blocks, c.row, c.col),
                  c.col == 1 ? std::to_string(opened.blocks[c.row - 1u].colour)
                             : std::to_string(opened.blocks[c.row - 1u].box[c.col - 2u]));
        EXPECT_EQ(blocks->FocusRow(), c.row);
        EXPECT_EQ(blocks->FocusColumn(), c.col);
    }
}

// A refused entry keeps the editor open with the message; Esc then leaves
// the cell, the model and the history as they were, as does a good entry
// ended by Esc.
TEST_F(BlockTablesTest, ARefusedEntrySaysWhyAndAnEntryEndedByEscStoresNothing)
{
    struct Case {
        bool gridTable;
        int row, col;
        const char* text;
        const char* message;
    } const cases[] = {
        {true, 2, 1, "0", "Please enter a number between 1e-09 and 1e+09."},
        {true, 1, 2, "-1", "Please enter a number between 1e-09 and 1e+09."},
        {true, 1, 3, "1e", "Please enter a number."},
        {false, 1, 1, "4", "Please enter a number between 1 and 3."},
        {false, 2, 3, "0", "Please enter a number between 1 and 3."},
        {false, 2, 6, "1", "Please enter a number between 0 and 0."},
    };
    const TestModel opened = program.model;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in row " + std::to_string(c.row) + ", column " + std::to_string(c.col));
        platform::TestHook::Get().ClearMessages();
        TestTable& table = c.gridTable ? static_cast<TestTable&>(*grid) : *blocks;
        const std::string before = Text(table, c.row, c.col);
        TypeInto(table, c.row, c.col, c.text);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        CGridInPlaceEdit* editor = OpenEditor(table);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetWindowText(), c.text);
        QTest::keyClick(editor->GetWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(Text(table, c.row, c.col), before);
        EXPECT_EQ(program.model, opened);
        EXPECT_EQ(program.history.Count(), 1u);
    }
    platform::TestHook::Get().ClearMessages();
    TypeInto(*grid, 1, 1, "2", Qt::Key_Escape);
    TypeInto(*blocks, 1, 3, "2", Qt::Key_Escape);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Text(*grid, 1, 1), "1.000");
    EXPECT_EQ(Text(*blocks, 1, 3), "1");
    EXPECT_EQ(program.model, opened);
    EXPECT_EQ(program.history.Count(), 1u);
}

TEST_F(BlockTablesTest, TheViewOutlinesTheFocusRowOfTheTableWhoseFocusMoved)
{
    // The Grid table's x meshes 1 (x 1..1.5) and 2 (x 1.5..3) across the
    // grid; the green block (x 1..1.5, y 0..1) and the blue one (x 1.5..3).
    const float mesh1[6] = {1.0f, 1.5f, 0, 2, 0, 1}, mesh2[6] = {1.5f, 3, 0, 2, 0, 1};
    const float green[6] = {1.0f, 1.5f, 0, 1, 0, 1}, blue[6] = {1.5f, 3, 0, 2, 0, 1};
    view->overlay = nullptr;
    const QImage plain = Frame();
    ASSERT_EQ(plain.size(), common::testing::FrameSizeOf({400, 300}, view->GetDevicePixelRatio()));
    ExpectNotOutlined(plain, mesh1);
    ExpectNotOutlined(plain, mesh2);

    grid->SetGridFocus(1, 1);
    KeyDown(*grid);
    ASSERT_EQ(grid->FocusRow(), 2);
    QImage frame = Frame();
    ExpectOutlined(frame, mesh1);
    ExpectNotOutlined(frame, mesh2);
    KeyDown(*grid);
    ASSERT_EQ(grid->FocusRow(), 3);
    frame = Frame();
    ExpectNotOutlined(frame, mesh1);
    ExpectOutlined(frame, mesh2);

    // The Blocks table takes the link over.
    blocks->SetGridFocus(1, 2);
    KeyDown(*blocks);
    ASSERT_EQ(blocks->FocusRow(), 2);
    frame = Frame();
    ExpectOutlined(frame, green);
    ExpectNotOutlined(frame, mesh2);
    KeyDown(*blocks);
    ASSERT_EQ(blocks->FocusRow(), 3);
    frame = Frame();
    ExpectOutlined(frame, blue);
    ExpectNotOutlined(frame, green);
}

} // namespace
} // namespace common::blocktest
