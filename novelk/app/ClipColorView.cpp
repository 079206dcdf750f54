// The Clip Colours table (see ClipColorView.h).
#include "novelk/app/ClipColorView.h"

#include "novelk/app/AppEngineHost.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/editing/Outlines.h"
#include "novelk/model/store/Records.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>

namespace novelk {

namespace {

using common::GVIS_READONLY;
using common::GVIS_UNSIGNED;

constexpr UINT kClipColourTableId = 10010;
constexpr int kClipColorColumns = 6;
constexpr int kShowColumn = 5;
constexpr int kOutlineOverlay = 5;

int ColoursInUse()
{
    int n = 0;
    for (const ColourRecord& c : TheEngine().model.colours)
        n += c.inUse ? 1 : 0;
    return n;
}

} // namespace

CClipColorFrame::CClipColorFrame() : CTableFrame(IDS_CLIP_COLOURS) {}

void CClipColorView::OnInitialUpdate()
{
    InitialUpdateTable(kClipColorColumns, 1, 1, kClipColourTableId, 1, kShowColumn);
}

int CClipColorView::ColourFromRow(int row) const
{
    int listed = 0;
    for (int k = 0; k < kColourCount; ++k)
        if (TheEngine().model.colours[static_cast<std::size_t>(k)].inUse && ++listed == row)
            return k;
    return -1;
}

void CClipColorView::FillTable()
{
    if (!m_pGrid)
        return;
    const int rows = ColoursInUse() + 1;
    m_pGrid->SetRowCount(rows);
    const char* const headers[kClipColorColumns] = {
        "Col.", "   ", "Type", "CEN-rule", "Name                    \n", "Show"};
    for (int c = 0; c < kClipColorColumns; ++c)
        SetHeaderCell(c, headers[c], RGB(0, 0, 0), DT_LEFT, TableFont());
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < kClipColorColumns; ++c)
            FillRow(r, c);
    m_pGrid->Invalidate();
}

void CClipColorView::FillRow(int row, int col)
{
    const int k = ColourFromRow(row);
    if (!m_pGrid || k < 0 || col < 0 || col >= kClipColorColumns)
        return;
    const ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(k)];
    const char* type = ColourTypeName(c.type);
    const char* rule = RuleName(c.type, c.rule);
    switch (col) {
    case 0:
        SetBodyCell(row, 0, std::to_string(k), GVIS_UNSIGNED, DT_LEFT, m_crButtonFace);
        m_pGrid->SetItemFont(row, 0, TableFont());
        return;
    case 1:
        SetBodyCell(row, 1, "", GVIS_READONLY, DT_LEFT, c.displayColour);
        return;
    case 2:
        SetBodyCell(row, 2, type ? type : "", GVIS_READONLY, DT_LEFT, m_crInfoBk);
        return;
    case 3:
        SetBodyCell(row, 3, rule ? rule : "", GVIS_READONLY, DT_LEFT, m_crInfoBk);
        return;
    case 4:
        SetBodyCell(row, 4, c.name, GVIS_READONLY, DT_LEFT, m_crInfoBk);
        return;
    default:
        SetBodyCell(row, kShowColumn, c.show ? "YES" : "NO", GVIS_READONLY, DT_LEFT, m_crWindow);
        return;
    }
}

void CClipColorView::GoToCell(int colour, int col)
{
    if (!m_pGrid || m_pGrid->GetRowCount() < 2)
        return;
    int row = 1;
    for (int k = 0; k < colour && k < kColourCount; ++k)
        row += TheEngine().model.colours[static_cast<std::size_t>(k)].inUse ? 1 : 0;
    SetGridFocus(std::clamp(row, 1, m_pGrid->GetRowCount() - 1), std::clamp(col, 1, kClipColorColumns - 1));
}

void CClipColorView::OutlineFocusColour()
{
    CGraphView* graph = TheWindows().graphView;
    const int colour = ColourFromRow(m_nFocusRow);
    if (!graph || colour < 0)
        return;
    Engine& e = TheEngine();
    EnsureCellArray(e.model, e.run, e.host);
    BuildColourOutline(e.model, graph->Faces(), e.run.cells, colour);
}

void CClipColorView::ShowFocusOutline()
{
    CGraphView* graph = TheWindows().graphView;
    if (!graph || ColoursInUse() == 0)
        return;
    m_nFocusRow = std::min(m_nFocusRow, ColoursInUse());
    OutlineFocusColour();
    graph->m_overlayKind = kOutlineOverlay;
    graph->Invalidate(FALSE);
}

void CClipColorView::OnSetFocus(CWnd* pOldWnd)
{
    m_nFocusRow = std::min(m_nFocusRow, std::max(1, ColoursInUse()));
    if (TheWindows().graphView && ColoursInUse() > 0) {
        OutlineFocusColour();
        LinkGraphOverlay(kOutlineOverlay);
    }
    CNovelkTableView::OnSetFocus(pOldWnd);
}

void CClipColorView::OnGridFocusChanged(int row, int col)
{
    const bool otherRow = row != m_nFocusRow;
    CNovelkTableView::OnGridFocusChanged(row, col);
    if (otherRow && GraphOverlayKind() == kOutlineOverlay) {
        OutlineFocusColour();
        TheWindows().graphView->Invalidate(FALSE);
    }
}

void CClipColorView::OnGridBeginEdit(int row, int col, UINT)
{
    const int k = ColourFromRow(row);
    if (col != kShowColumn || k < 0)
        return;
    ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(k)];
    c.show = c.show ? 0 : 1;
    FillRow(row, col);
    if (CGraphView* graph = TheWindows().graphView)
        graph->UpdateModel();
    m_pGrid->SetFocus();
    m_pGrid->Invalidate();
}

} // namespace novelk
