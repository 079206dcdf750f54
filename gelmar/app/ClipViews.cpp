// The Clip Object and Clip Colours tables.
#include "gelmar/app/ClipViews.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/Engine.h"

#include "common/kernels/TableAxes.h"
#include "common/ui/AxisColumns.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/MainFrame.h"
#include "gelmar/model/editing/CellEntry.h"
#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/editing/Outlines.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/StringTable.h"
#include "resources/gelmar/GelmarIds.h"

#include <algorithm>

namespace gelmar {

namespace {

constexpr UINT kClipTableId = 10003;
constexpr UINT kClipColourTableId = 10010;

void RebuildGraphView()
{
    if (!TheWindows().graphView)
        return;
    TheWindows().graphView->BuildDisplayList();
    TheWindows().graphView->Invalidate(FALSE);
}

} // namespace

CClipFrame::CClipFrame() : CTableFrame(IDS_CLIP_OBJECT) {}
CClipColorFrame::CClipColorFrame() : CTableFrame(IDS_CLIP_COLOURS) {}

CClipView::CClipView() : CClipTable(kClipTableId) {}

const LOGFONT* CClipView::ClipFont() const
{
    return &TheWindows().tableFont;
}

void CClipView::AfterClipEdit(int row, int col)
{
    ComputeModelExtent(TheEngine().model);
    Invalidate(FALSE);
    UpdateModelView();
    if (TheWindows().graphView)
        TheWindows().graphView->Invalidate(FALSE);
    SaveUndoRecord(TheEngine().history, TheEngine().model, kUndoClip, row, col, TheEngine().host);
}

void CClipView::OnSetFocus(CWnd* pOldWnd)
{
    CloseFunctionGraph();
    LinkGraphView(kLinkNone, false);
    RebuildGraphView();
    CGelmarTableView::OnSetFocus(pOldWnd);
}

CClipColorView::CClipColorView()
{
    m_nFocusRow = 1;
    m_nFocusCol = 5;
}

int CClipColorView::ColourFromRow(int row) const
{
    for (int c = 0, seen = 0; c < kColourCount; ++c)
        if (TheEngine().model.colours[static_cast<std::size_t>(c)].inUse && ++seen == row)
            return c;
    return 0;
}

void CClipColorView::OnInitialUpdate()
{
    InitialUpdateTable(6, 1, 1, kClipColourTableId, 1, 5);
}

void CClipColorView::FillTable()
{
    if (!m_pGrid)
        return;
    int rows = 0;
    for (const ColourRecord& c : TheEngine().model.colours)
        rows += c.inUse != 0;
    m_pGrid->SetRowCount(rows + 1);
    for (int c = 0; c < 5; ++c)
        SetHeaderCell(c, platform::LoadString(IDS_COLOURS_HEADER_FIRST + static_cast<UINT>(c)), RGB(0, 0, 0),
                      DT_LEFT, &TheWindows().tableFont);
    SetHeaderCell(5, "Show", RGB(0, 0, 0), DT_LEFT, &TheWindows().tableFont);
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < 6; ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

void CClipColorView::FormatCell(int row, int col)
{
    if (!m_pGrid || row < 1 || row >= m_pGrid->GetRowCount() || col < 0 || col > 5)
        return;
    const int n = ColourFromRow(row);
    const ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(n)];
    using common::GVIS_READONLY;
    switch (col) {
    case 0:
        SetBodyCell(row, 0, std::to_string(n), common::GVIS_UNSIGNED, DT_LEFT, m_crButtonFace);
        m_pGrid->SetItemFont(row, 0, &TheWindows().tableFont);
        break;
    case 1:
        SetBodyCell(row, 1, "", GVIS_READONLY, DT_LEFT, c.displayColour);
        break;
    case 2:
        SetBodyCell(row, 2, ColourTypeName(c.type), GVIS_READONLY, DT_LEFT, m_crInfoBk);
        break;
    case 3: {
        const char* rule = c.type == MATERIAL || c.type == TRANSMAT ? nullptr : RuleName(c.type, c.rule);
        SetBodyCell(row, 3, rule ? rule : "", GVIS_READONLY, DT_LEFT, m_crInfoBk);
        break;
    }
    case 4:
        SetBodyCell(row, 4, c.name, GVIS_READONLY, DT_LEFT, m_crInfoBk);
        break;
    default:
        SetBodyCell(row, 5, c.clipShow ? "YES" : "NO", GVIS_READONLY, DT_LEFT, m_crWindow);
        break;
    }
}

void CClipColorView::GoToCell(int colour, int col)
{
    if (!m_pGrid || m_pGrid->GetRowCount() < 2)
        return;
    int row = 1;
    for (int c = 0; c < colour && c < kColourCount; ++c)
        row += TheEngine().model.colours[static_cast<std::size_t>(c)].inUse != 0;
    SetGridFocus(std::min(row, m_pGrid->GetRowCount() - 1), std::clamp(col, 1, 5));
}

void CClipColorView::OnGridBeginEdit(int row, int col, UINT)
{
    if (col != 5)
        return;
    ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(ColourFromRow(row))];
    c.clipShow = c.clipShow ? 0 : 1;
    FormatCell(row, col);
    RebuildGraphView();
    if (m_pGrid) {
        m_pGrid->SetFocus();
        m_pGrid->Invalidate();
    }
}

void CClipColorView::OnGridEndEdit(int row, int col, bool)
{
    FormatCell(row, col);
}

void CClipColorView::OnGridFocusChanged(int row, int col)
{
    const int previous = m_nFocusRow;
    CGelmarTableView::OnGridFocusChanged(row, col);
    if (row != previous && LinkedTableKind() == kLinkColourOutline) {
        BuildColourOutline(TheEngine().model, TheEngine().view, TheEngine().host, ColourFromRow(row));
        if (TheWindows().graphView)
            TheWindows().graphView->Invalidate(FALSE);
    }
}

void CClipColorView::OnSetFocus(CWnd* pOldWnd)
{
    CloseFunctionGraph();
    if (TheWindows().graphView && TheEngine().model.blocks.count > 0) {
        BuildColourOutline(TheEngine().model, TheEngine().view, TheEngine().host, ColourFromRow(m_nFocusRow));
        LinkGraphView(kLinkColourOutline, true);
    }
    CGelmarTableView::OnSetFocus(pOldWnd);
}

} // namespace gelmar
