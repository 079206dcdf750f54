// The drop-down list editor (a double click on an item ends the edit), the
// title tip, resizing columns with the mouse and the messages a click leaves
// with the parent.
#include "GridTestSupport.h"
#include "common/ui/GridInPlaceEdit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <algorithm>
#include <gtest/gtest.h>

using namespace common;
using namespace common::test;

namespace {

class ClickParent : public NotifyParent {
  public:
    int commands = 0;
    std::vector<CPoint> ups;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == 100 && lParam)
            ++commands;
        return TRUE;
    }
    void OnLButtonUp(UINT, CPoint p) override { ups.push_back(p); }
};

// Cell (1, 1) made a list cell holding "HE", its edit begun by the mouse:
// the drop-down list editor, open.
CComboBox* EditListCell(GridFixture& f)
{
    f.grid.SetItemState(1, 1, GVIS_TEXT | GVIS_LIST);
    f.grid.SetItemListItems(1, 1, {"NIHIL", "HE", "HI_NORML"});
    f.grid.SetItemText(1, 1, "HE");
    f.grid.OnEditCell(1, 1, 1);
    return dynamic_cast<CComboBox*>(f.grid.GetDlgItem(IDC_INPLACE_LIST));
}

// The combo box of the open list editor, its drop-down shown.
QComboBox* DroppedCombo(CComboBox* list)
{
    auto* combo = list ? qobject_cast<QComboBox*>(list->GetWidget()) : nullptr;
    EXPECT_TRUE(combo && combo->view()->isVisible());
    return combo && combo->view()->isVisible() ? combo : nullptr;
}

} // namespace

TEST(GridList, OpensOnTheCellTextAndStoresTheChosenItem)
{
    GridFixture f(3, 3);
    CComboBox* list = EditListCell(f);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCurSel(), 1);
    // The user picks an item (the drop-down closes, the list has the focus)
    // and then clicks elsewhere.
    list->SetCurSel(2);
    list->ShowDropDown(FALSE);
    list->SetFocus();
    f.grid.SetFocus();
    EXPECT_EQ(f.grid.GetItemText(1, 1), "HI_NORML");
    EXPECT_EQ(f.parent.notes.back(), (Note{GVN_ENDEDIT, 1, 1, 0}));

    // A text that begins no item: nothing selected, and ending stores "".
    QApplication::processEvents(); // the first list closes
    ASSERT_EQ(f.grid.GetDlgItem(IDC_INPLACE_LIST), nullptr);
    f.grid.SetItemText(1, 1, "other");
    f.grid.OnEditCell(1, 1, 1);
    list = dynamic_cast<CComboBox*>(f.grid.GetDlgItem(IDC_INPLACE_LIST));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCurSel(), -1);
}

// The drop-down closes as the first click of a double click takes the item;
// the second press, at the same place, ends the edit with that item instead
// of reaching the window that lies there now. A press elsewhere is the
// user's next click, and the edit goes on.
TEST(GridList, ADoubleClickOnAnItemEndsTheEditWithIt)
{
    GridFixture f(3, 3);
    CComboBox* list = EditListCell(f);
    QComboBox* combo = DroppedCombo(list);
    ASSERT_NE(combo, nullptr);
    QAbstractItemView* view = combo->view();
    const auto clickItem = [&](int row) {
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        // The pointer comes to the item first (a drop-down the mouse just
        // opened takes no release until the pointer moved).
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        return view->viewport()->mapToGlobal(at);
    };
    const auto pressAt = [&](const QPoint& global) {
        QWidget* under = QApplication::widgetAt(global);
        if (!under)
            under = combo;
        QTest::mousePress(under, Qt::LeftButton, {}, under->mapFromGlobal(global));
        QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFromGlobal(global));
    };

    // One click takes the item and closes the drop-down; the edit goes on.
    clickItem(0);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(list->GetCurSel(), 0);
    // A press on the list's box away from that place opens the drop-down.
    const QPoint box = combo->mapToGlobal(QPoint(2, combo->height() / 2));
    ASSERT_GT((box - view->viewport()->mapToGlobal(view->visualRect(view->model()->index(0, 0)).center()))
                  .manhattanLength(),
              QApplication::startDragDistance());
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->mapFromGlobal(box));
    EXPECT_TRUE(view->isVisible());
    const std::vector<int> codes = f.parent.Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), GVN_ENDEDIT), 0);
    ASSERT_EQ(f.grid.GetDlgItem(IDC_INPLACE_LIST), list);

    // A double click on the third item: taken, and the edit ends with it.
    pressAt(clickItem(2));
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(f.grid.GetItemText(1, 1), "HI_NORML");
    ASSERT_FALSE(f.parent.notes.empty());
    EXPECT_EQ(f.parent.notes.back(), (Note{GVN_ENDEDIT, 1, 1, 0}));
    QApplication::processEvents();
    EXPECT_EQ(f.grid.GetDlgItem(IDC_INPLACE_LIST), nullptr);
}

// The arrows of the drop-down list editor move through its items; a key the
// list leaves unused (Left or Right) goes nowhere: none moves the grid's
// focus under the open list nor ends the edit. Ctrl with an arrow ends it
// with the item chosen and moves on.
TEST(GridList, PlainArrowsStayWithTheListAndCtrlArrowsEndIt)
{
    GridFixture f(4, 3);
    CComboBox* list = EditListCell(f);
    QComboBox* combo = DroppedCombo(list);
    ASSERT_NE(combo, nullptr);
    f.parent.notes.clear();
    // In the open drop-down Down goes to the next item.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(combo->view()->currentIndex().row(), 2);
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
        QTest::keyClick(combo, key);
        QApplication::processEvents();
        EXPECT_EQ(f.Focus(), CCellID(1, 1)) << key;
        EXPECT_EQ(f.grid.GetDlgItem(IDC_INPLACE_LIST), list) << key;
    }
    EXPECT_TRUE(f.parent.notes.empty());
    list->SetCurSel(2);
    QTest::keyClick(combo, Qt::Key_Down, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(f.grid.GetItemText(1, 1), "HI_NORML");
    ASSERT_FALSE(f.parent.notes.empty());
    EXPECT_EQ(f.parent.notes.front(), (Note{GVN_ENDEDIT, 1, 1, 0}));
    EXPECT_EQ(f.Focus(), CCellID(2, 1));
}

TEST(GridTitleTip, ShownOnlyForCutTexts)
{
    GridFixture f(3, 3);
    CGridTitleTip& tip = f.grid.GetTitleTip();
    ASSERT_NE(tip.GetSafeHwnd(), nullptr);
    CRect cell;
    ASSERT_TRUE(f.grid.GetCellRect(1, 1, &cell));
    tip.Show(cell, "ab");
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.Show(cell, "a text much too long for a cell of sixty pixels");
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(tip.GetTipText(), " a text much too long for a cell of sixty pixels ");
    tip.Hide();
    EXPECT_FALSE(tip.IsWindowVisible());
}

// A click on the tip over the cell that already has the focus reaches the
// cell; whether or not its release follows, a typed character then opens the
// cell's editor.
TEST(GridTitleTip, ClickOnTheFocusedCellsTipLeavesTheGridTakingCharacters)
{
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released);
        GridFixture f(3, 3);
        f.grid.SetFocusCell(CCellID(1, 1));
        f.grid.SetFocus();
        CGridTitleTip& tip = f.grid.GetTitleTip();
        CRect cell;
        ASSERT_TRUE(f.grid.GetCellRect(1, 1, &cell));
        tip.Show(cell, "a text much too long for a cell of sixty pixels");
        ASSERT_TRUE(tip.IsWindowVisible());
        tip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        EXPECT_FALSE(tip.IsWindowVisible());
        if (released)
            tip.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        // The press reached the cell; without its release it is still pending.
        EXPECT_EQ(f.grid.GetMouseMode(), released ? 0 : 10);
        f.parent.notes.clear();
        f.grid.SendMessage(WM_CHAR, '7', 0);
        ASSERT_FALSE(f.parent.notes.empty());
        EXPECT_EQ(f.parent.notes.front().code, GVN_BEGINEDIT);
        EXPECT_EQ(f.grid.GetMouseMode(), 0);
    }
}

TEST(GridMouse, DraggingAColumnDividerResizesTheColumn)
{
    GridFixture f(3, 3);
    QWidget* w = f.grid.GetWidget();
    // The divider between columns 1 and 2 lies at x = 119 / 120.
    QTest::mouseMove(w, QPoint(119, 10));
    f.grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(119, 10));
    EXPECT_EQ(f.grid.GetMouseMode(), 8);
    f.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(119, 10));
    EXPECT_EQ(f.grid.GetMouseMode(), 9);
    f.grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 10));
    f.grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 10));
    EXPECT_EQ(f.grid.GetMouseMode(), 0);
    EXPECT_EQ(f.grid.GetColumnWidth(1), 150 - 60);
    EXPECT_EQ(f.grid.GetColumnWidth(2), 60);
    // Over the body the mode stays 0.
    f.grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(119, 50));
    EXPECT_EQ(f.grid.GetMouseMode(), 0);
}

TEST(GridMouse, ReleasingOverACellTellsTheParent)
{
    ClickParent parent;
    parent.CreateEx(0, nullptr, "T", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0);
    CGridCtrl grid(4, 4, 1, 1);
    grid.Create(CRect(0, 0, 300, 200), &parent, 100);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 30));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(70, 30));
    QApplication::processEvents(); // the command is posted
    EXPECT_EQ(parent.commands, 1);
    ASSERT_EQ(parent.ups.size(), 1u);
    EXPECT_EQ(parent.ups[0], CPoint(70, 30));
}

TEST(GridFocus, ReleaseOnKillFocusReturnsToTheSameCell)
{
    GridFixture f(4, 4);
    f.grid.m_bReleaseFocusOnKillFocus = TRUE;
    f.grid.SetFocusCell(CCellID(2, 3));
    f.parent.notes.clear();
    f.parent.SetFocus();
    EXPECT_EQ(f.parent.notes, (std::vector<Note>{{GVN_FOCUSCHANGING, 2, 3, 0}}));
    EXPECT_EQ(f.grid.GetItemState(2, 3) & GVIS_FOCUSED, 0u);
    EXPECT_EQ(f.Focus(), CCellID(2, 3));
    f.grid.SetFocus();
    EXPECT_EQ(f.grid.GetItemState(2, 3) & GVIS_FOCUSED, GVIS_FOCUSED);
}
