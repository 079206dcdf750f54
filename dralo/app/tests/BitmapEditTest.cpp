// Drawing and filling in the bitmap window on the wall example (56 x 40
// pixels, its changed-pixel list 1,000 entries long): a click sets the one
// pixel under it, Shift+click the pixels of the straight line from the last
// press, a held button the pixels under the moving mouse, Fill the
// 4-connected region of the clicked colour; each press is one undo record,
// and Undo and Redo walk back and forth through the bitmaps, also past a
// fill larger than the changed-pixel list. The boundary edges after each
// edit cover the same pixel sides as a full scan.
#include "AppFixture.h"
#include "common/testing/TableSupport.h"
#include "dralo/app/ThermView.h"
#include "dralo/model/editing/UndoRedo.h"
#include "dralo/model/store/BoundaryEdges.h"
#include "resources/dralo/DraloIds.h"

#include <QApplication>
#include <QTest>
#include <deque>
#include <functional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace dralo::test {
namespace {

using Pixels = std::vector<std::uint8_t>;

// Every unit pixel side of the edge list with the colours on its two sides.
std::set<std::tuple<int, int, bool, int, int>> UnitSides(const std::vector<BoundaryEdge>& edges)
{
    std::set<std::tuple<int, int, bool, int, int>> sides;
    for (const BoundaryEdge& e : edges) {
        const bool horizontal = e.y1 == e.y2;
        for (int k = 0; k < (horizontal ? e.x2 - e.x1 : e.y2 - e.y1); ++k)
            sides.insert(
                {horizontal ? e.x1 + k : e.x1, horizontal ? e.y1 : e.y1 + k, horizontal, e.left, e.right});
    }
    return sides;
}

// The 4-connected region of the pixel's colour given the colour, by a
// breadth-first search of the test's own.
void FillByHand(Pixels& p, int w, int h, int x, int y, std::uint8_t colour)
{
    const std::uint8_t region = p[x + y * w];
    if (region == colour)
        return;
    std::deque<std::pair<int, int>> queue{{x, y}};
    p[x + y * w] = colour;
    while (!queue.empty()) {
        auto [i, j] = queue.front();
        queue.pop_front();
        const std::pair<int, int> next[] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
        for (auto [a, b] : next)
            if (a >= 0 && b >= 0 && a < w && b < h && p[a + b * w] == region) {
                p[a + b * w] = colour;
                queue.push_back({a, b});
            }
    }
}

class BitmapEditTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start());
        ASSERT_NE(m_app->OpenDocumentFile(CopyModel("wall", m_work, "wall").c_str()), nullptr);
        common::testing::Activate(Main());
        Command(ID_COLOURS);
        // Every colour listed: a colour that an edit removed can be drawn
        // with again.
        Command(ID_LIST_ALL);
        colours = m_app->FindView<CThermView>();
        view = m_app->FindView<CBitmapView>();
        ASSERT_TRUE(colours && view);
        view->View().Fit();
        ASSERT_GT(view->View().clientW, 0);
    }
    BitmapModel& Model() const { return m_app->GetEngine().model; }
    std::size_t Records() const { return m_app->GetEngine().history.Count(); }
    // The client point of the centre of pixel (i, j), checked to map back.
    CPoint PointOf(int i, int j)
    {
        Viewport& v = view->View();
        v.Fit();
        const CPoint p(static_cast<int>((i + 0.5 - v.current.cx) / (2 * v.scale) + v.clientW / 2),
                       static_cast<int>((j + 0.5 - v.current.cy) / (2 * v.scale) + v.clientH / 2));
        EXPECT_EQ(static_cast<int>(v.MapX(p.x)), i);
        EXPECT_EQ(static_cast<int>(v.MapY(p.y)), j);
        return p;
    }
    void Click(int i, int j, UINT flags = 0)
    {
        const CPoint p = PointOf(i, j);
        view->OnLButtonDown(flags, p);
        view->OnLButtonUp(flags, p);
    }
    void DrawWith(BitmapTool tool, int colour)
    {
        colours->GoToCell(colour, 2);
        Command(tool == BitmapTool::Draw ? ID_DRAW : ID_FILL);
        ASSERT_EQ(view->Tool(), tool);
        ASSERT_EQ(view->DrawingColour(), colour);
    }
    void ExpectEdgesOfAFullScan() const
    {
        EXPECT_EQ(UnitSides(Model().edges), UnitSides(ScanBoundaryEdges(Model())));
    }
    CThermView* colours = nullptr;
    CBitmapView* view = nullptr;
};

TEST_F(BitmapEditTest, EachDrawingStepIsOneUndoRecordAndUndoRedoWalkThroughTheBitmaps)
{
    const int w = Model().width, h = Model().height;
    ASSERT_EQ(w, 56);
    ASSERT_EQ(h, 40);
    ASSERT_EQ(Model().changed.capacity, 1000);
    struct Step {
        const char* name;
        BitmapTool tool;
        int colour, x, y;
        UINT flags;
        // The expected bitmap from the one before.
        std::function<void(Pixels&)> expect;
    };
    const Step steps[] = {
        {"a click sets the pixel", BitmapTool::Draw, 15, 5, 5, 0, [](Pixels& p) { p[5 + 5 * 56] = 15; }},
        {"Shift: a line along the row", BitmapTool::Draw, 15, 12, 5, MK_SHIFT,
         [](Pixels& p) {
             for (int x = 5; x <= 12; ++x)
                 p[x + 5 * 56] = 15;
         }},
        {"Shift: a diagonal line", BitmapTool::Draw, 174, 16, 9, MK_SHIFT,
         [](Pixels& p) {
             for (int k = 0; k <= 4; ++k)
                 p[12 + k + (5 + k) * 56] = 174;
         }},
        {"Fill the middle layer", BitmapTool::Fill, 15, 25, 5, 0,
         [](Pixels& p) { FillByHand(p, 56, 40, 25, 5, 15); }},
        {"Fill the middle with the outer layers' colour", BitmapTool::Fill, 20, 30, 10, 0,
         [](Pixels& p) { FillByHand(p, 56, 40, 30, 10, 20); }},
        {"Fill beyond the changed-pixel list", BitmapTool::Fill, 21, 3, 30, 0,
         [](Pixels& p) { FillByHand(p, 56, 40, 3, 30, 21); }},
    };
    std::vector<Pixels> bitmaps = {Model().pixels};
    for (const Step& s : steps) {
        DrawWith(s.tool, s.colour);
        const std::size_t before = Records();
        Pixels expected = bitmaps.back();
        s.expect(expected);
        Click(s.x, s.y, s.flags);
        EXPECT_EQ(Model().pixels, expected) << s.name;
        EXPECT_EQ(Records(), before + 1) << s.name;
        ExpectEdgesOfAFullScan();
        bitmaps.push_back(expected);
    }
    // The last fill changed more pixels than the list holds.
    std::size_t changed = 0;
    for (std::size_t k = 0; k < bitmaps.back().size(); ++k)
        changed += bitmaps.back()[k] != bitmaps[bitmaps.size() - 2][k];
    EXPECT_GT(changed, 1000u);
    EXPECT_EQ(Model().view.bitmapModified, 1);
    EXPECT_TRUE(Doc()->IsModified());

    for (std::size_t k = bitmaps.size() - 1; k > 0; --k) {
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(Model().pixels, bitmaps[k - 1]) << "undo of " << steps[k - 1].name;
        ExpectEdgesOfAFullScan();
    }
    for (std::size_t k = 1; k < bitmaps.size(); ++k) {
        Command(ID_EDIT_REDO);
        EXPECT_EQ(Model().pixels, bitmaps[k]) << "redo of " << steps[k - 1].name;
        ExpectEdgesOfAFullScan();
    }
}

// Nothing changed, nothing recorded: a click on a pixel of the drawing
// colour, a fill of a region of it, and a click off the bitmap.
TEST_F(BitmapEditTest, EditsThatChangeNoPixelRecordNothing)
{
    const Pixels before = Model().pixels;
    const std::size_t records = Records();
    const struct {
        BitmapTool tool;
        int colour, x, y;
    } cases[] = {{BitmapTool::Draw, 21, 25, 5}, {BitmapTool::Fill, 21, 25, 5}, {BitmapTool::Fill, 170, 0, 0}};
    for (const auto& c : cases) {
        DrawWith(c.tool, c.colour);
        Click(c.x, c.y);
    }
    DrawWith(BitmapTool::Fill, 15);
    view->OnLButtonDown(0, CPoint(1, 1));
    view->OnLButtonUp(0, CPoint(1, 1));
    EXPECT_EQ(Model().pixels, before);
    EXPECT_EQ(Records(), records);
    EXPECT_EQ(Model().view.bitmapModified, 0);
}

// A short press paints only the pressed pixel whatever the mouse crosses;
// held past half a second the button paints the pixels under the mouse
// (single pixels, none between them), all of it one undo record.
TEST_F(BitmapEditTest, AHeldButtonPaintsUnderTheMouse)
{
    DrawWith(BitmapTool::Draw, 15);
    const std::size_t records = Records();
    Pixels expected = Model().pixels;
    view->OnLButtonDown(0, PointOf(5, 30));
    view->OnMouseMove(MK_LBUTTON, PointOf(6, 30));
    expected[5 + 30 * 56] = 15;
    EXPECT_EQ(Model().pixels, expected);
    QTest::qWait(600);
    view->OnMouseMove(MK_LBUTTON, PointOf(8, 30));
    view->OnMouseMove(MK_LBUTTON, PointOf(10, 31));
    view->OnLButtonUp(0, PointOf(12, 32));
    for (auto [x, y] : std::vector<std::pair<int, int>>{{8, 30}, {10, 31}, {12, 32}})
        expected[x + y * 56] = 15;
    EXPECT_EQ(Model().pixels, expected);
    EXPECT_EQ(Records(), records + 1);
    ExpectEdgesOfAFullScan();
}

// Draw and Fill need the Colours table: without it they are disabled and
// the window falls back to Select; choosing them clears the highlight.
TEST_F(BitmapEditTest, DrawingToolsFollowTheColoursTable)
{
    view->SetHighlightKind(kHighlightColours);
    DrawWith(BitmapTool::Fill, 21);
    EXPECT_EQ(view->HighlightKind(), kHighlightNone);
    EXPECT_TRUE(CommandEnabled(ID_DRAW));
    colours->GetParentFrame()->OnClose();
    QApplication::processEvents();
    EXPECT_FALSE(CommandEnabled(ID_DRAW));
    EXPECT_FALSE(CommandEnabled(ID_FILL));
    EXPECT_EQ(view->Tool(), BitmapTool::Select);
    EXPECT_EQ(view->DrawingColour(), -1);
}

} // namespace
} // namespace dralo::test
