// The Clip Object and Clip Colours tables (see ClipViews.h).
#include "parven/app/ClipViews.h"

#include "common/ui/AxisColumns.h"
#include "common/ui/CellEntryCheck.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/OpenWindows.h"
#include "parven/app/ParvenDoc.h"
#include "parven/graphics/GraphView.h"
#include "resources/parven/ParvenIds.h"

#include <algorithm>

namespace parven {

namespace {

constexpr UINT kClipTableId = 10004;
constexpr UINT kClipColourTableId = 10009;

void RebuildGraph()
{
    // The 3D view is rebuilt only if the window registry has one open.
    if (CGraphView* graph = TheWindows().graphView)
        graph->UpdateModel();
}

} // namespace

CClipFrame::CClipFrame() : CParvenTableFrame(IDS_CLIP_OBJECT, false) {}
CClipColorFrame::CClipColorFrame() : CParvenTableFrame(IDS_CLIP_COLOURS, false) {}

void CClipView::OnInitialUpdate()
{
    InitialUpdateTable(4, 1, 1, kClipTableId, 1, 1);
}

void CClipView::FillTable()
{
    if (!m_pGrid)
        return;
    // The header row is followed by three rows: Min., Max. and Limit.
    m_pGrid->SetRowCount(4);
    SetHeaderCell(0, "", RGB(0, 0, 0), DT_LEFT, TableFont());
    for (int axis = 0; axis < 3; ++axis)
        SetHeaderCell(axis + 1, common::AxisHeaderText(axis, false, "[-]").substr(5), common::AxisTextColour(axis),
                      DT_RIGHT, TableFont());
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

void CClipView::FormatCell(int row, int col)
{
    if (!m_pGrid || row < 1 || row > 3 || col < 0 || col > 3)
        return;
    if (col == 0) {
        const char* const labels[] = {"Min.", "Max.", "Limit"};
        WriteCell(row, 0, labels[row - 1], common::GVIS_READONLY, DT_LEFT, m_crButtonFace);
        return;
    }
    const ShapeModel& m = Model();
    const int axis = col - 1;
    if (row == 3) {
        // The Limit row shows the axis's line count, read-only, as the bound of the clip values.
        WriteCell(row, col, std::to_string(m.axes[static_cast<std::size_t>(axis)].n), common::GVIS_READONLY,
                  DT_RIGHT, m_crInfoBk);
        return;
    }
    const int value = row == 1 ? m.clipLo[axis] : m.clipHi[axis];
    WriteNumberCell(row, col, std::to_string(value), value, common::GVIS_UNSIGNED, DT_RIGHT, m_crWindow);
}

void CClipView::GoToCell(int row, int col)
{
    // Only the Min. and Max. rows can take the focus; the read-only Limit row never does.
    if (m_pGrid)
        FocusCell(std::clamp(row, 1, 2), std::clamp(col, 1, 3));
}

std::string CClipView::CheckGridEntry(int row, int col, const std::string& text)
{
    if (row < 1 || row > 2 || col < 1 || col > 3)
        return {};
    const int n = Model().axes[static_cast<std::size_t>(col - 1)].n;
    // Min. may be 0..n - 1 and Max. 1..n; for example, with n = 10, Min. is 0..9 and Max. is
    // 1..10.
    return row == 1 ? common::CheckNumberEntry(text, 0, n - 1) : common::CheckNumberEntry(text, 1, n);
}

// Min. = Max. pushes Max. one line up, Max. = Min. pushes Min. one down.
void CClipView::OnGridEndEdit(int row, int col, bool modified)
{
    ShapeModel& m = Model();
    double v = 0;
    if (!modified || row < 1 || row > 2 || col < 1 || col > 3 ||
        !common::ReadWholeNumber(m_pGrid->GetItemText(row, col), v) || v != static_cast<int>(v)) {
        FormatCell(row, col);
        return;
    }
    const int axis = col - 1, n = m.axes[static_cast<std::size_t>(axis)].n, value = static_cast<int>(v);
    // The other bound moves so that Min. < Max. always holds. For example, with Min. 3 and Max. 6,
    // Max. 3 makes Min. 2, and Min. 6 makes Max. 7.
    if (row == 2 && value >= 1 && value <= n) {
        m.clipHi[axis] = value;
        if (value <= m.clipLo[axis])
            m.clipLo[axis] = value - 1;
    } else if (row == 1 && value >= 0 && value < n) {
        m.clipLo[axis] = value;
        if (value >= m.clipHi[axis])
            m.clipHi[axis] = value + 1;
    }
    // Both rows are redrawn, since one edit can change the other bound too.
    FormatCell(1, col);
    FormatCell(2, col);
    // The 3D view is rebuilt only once the mesh's fill stage is 2 or more.
    if (TheEngine().mesh.fillStage >= 2)
        RebuildGraph();
    Engine& e = TheEngine();
    // The undo record notes the edited row and column.
    SaveUndoRecord(e.history, e.model, kUndoClip, row, col, e.host);
}

CClipColorView::CClipColorView() : CClipColourTable(kClipColourTableId, -1) {}

std::string CClipColorView::ClipColourHeader(int col) const
{
    // Column 4 gets a padded "Name" head, which sets the column's width; the other columns keep
    // the shared heads.
    return col == 4 ? "Name                    " : CClipColourTable::ClipColourHeader(col);
}

void CClipColorView::FormatColourNumber(int row, int colour)
{
    WriteCell(row, 0, std::to_string(colour), common::GVIS_READONLY, DT_LEFT, m_crButtonFace);
}

void CClipColorView::WriteClipColourCell(int row, int col, const std::string& text, UINT state,
                                         COLORREF background)
{
    WriteCell(row, col, text, state, DT_LEFT, background);
}

void CClipColorView::AfterShowSwitch()
{
    RebuildGraph();
}

void CClipColorView::OnSetFocus(CWnd* pOldWnd)
{
    // On taking the keyboard, the focused row's colour is outlined even when no outline was on; -1
    // asks for no BC.
    ShowOutline(ColourFromRow(m_nFocusRow), -1);
    CParvenTableView::OnSetFocus(pOldWnd);
}

void CClipColorView::OnGridFocusChanged(int row, int col)
{
    const bool otherRow = row != m_nFocusRow;
    CParvenTableView::OnGridFocusChanged(row, col);
    // A change of row moves the outline only when one is already shown.
    if (otherRow && OutlineShown())
        ShowOutline(ColourFromRow(row), -1);
}

} // namespace parven
