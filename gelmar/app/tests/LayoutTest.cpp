// The fixed tiling of the child windows: Gelmar's frames placed on the MDI
// client area by their groups as windows open and close.
#include "AppFixture.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/TableViews.h"
#include "resources/gelmar/GelmarIds.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace gelmar::test {
namespace {

using LayoutTest = AppFixture;

CRect FrameRect(CView* v)
{
    QWidget* sub = v->GetParentFrame()->GetOuterWidget();
    const QRect g = sub->geometry();
    return CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

TEST_F(LayoutTest, FramesFollowTheGroupsAsWindowsOpenAndClose)
{
    PrepareProgramFolder(true);
    ASSERT_TRUE(Start());
    Main()->MoveWindow(0, 0, 1000, 800);
    Main()->ArrangeViewFrames();
    const QSize client = Main()->GetMdiArea()->viewport()->size();
    const int w = client.width(), h = client.height();

    auto* graph = m_app->FindView<CGraphView>();
    auto* grid = m_app->FindView<CGridView>();
    auto* blocks = m_app->FindView<CBlockView>();
    auto* colours = m_app->FindView<CColorView>();
    ASSERT_TRUE(graph && grid && blocks && colours);
    EXPECT_EQ(FrameRect(graph), CRect(0, 0, int(0.7f * w), int(0.75f * h)));
    EXPECT_EQ(FrameRect(grid).left, int(0.7f * w));
    EXPECT_EQ(FrameRect(blocks), CRect(0, int(0.75f * h), int(0.43f * w), int(0.75f * h) + int(0.25f * h)));
    EXPECT_EQ(FrameRect(colours).left, int(0.43f * w));

    // Node BCs beside the Grid: Grid in the upper half of the right column.
    Main()->ExecuteCommand(ID_NODE_BCS);
    auto* nodes = m_app->FindView<CNodeView>();
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(FrameRect(grid).Height(), int(0.5f * h));
    EXPECT_EQ(FrameRect(nodes).top, int(0.5f * h));

    // Closing the Colours table gives the Blocks table the whole lower band.
    colours->GetParentFrame()->SendMessage(WM_CLOSE);
    QCoreApplication::processEvents();
    EXPECT_EQ(FrameRect(blocks).Width(), w);
}

} // namespace
} // namespace gelmar::test
