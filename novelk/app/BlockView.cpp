// The Blocks table (see BlockView.h).
#include "novelk/app/BlockView.h"

#include "common/kernels/TableAxes.h"
#include "common/ui/CellEntryCheck.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/ColorView.h"
#include "novelk/model/editing/TableEdits.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>
#include <cmath>

namespace novelk {

namespace {

constexpr UINT kBlockTableId = 10001;

using common::GVIS_READONLY;
using common::GVIS_UNSIGNED;

const char* const kHeadersXyz[] = {"No.", "   ", "Col.", "Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"};
const char* const kHeadersRcl[] = {"No.", "   ", "Col.", "Rmin", "Rmax", "Cmin", "Cmax", "Lmin", "Lmax"};

// The number a bound column shows for a block.
int ShownBound(const ModelStore& m, const BlockRecord& b, int col)
{
    const int nz = m.axes[2].n;
    const int values[] = {b.x1, b.x2, b.y1, b.y2, b.z1, b.z2};
    if (m.rcl == 0)
        return values[col - 3];
    if (col == 7)
        return kernels::NodeNumber(nz - b.z2);
    if (col == 8)
        return kernels::NodeNumber(nz - b.z1);
    return kernels::NodeNumber(values[col - 3]);
}

// The bound tints of material blocks by axis.
COLORREF BoundTint(int col)
{
    const COLORREF tints[] = {0xE1E1FF, 0xE1FFE1, 0xFFE1E1};
    return tints[(col - 3) / 2];
}

} // namespace

CBlockFrame::CBlockFrame() : CTableFrame(IDS_BLOCKS) {}

void CBlockView::OnInitialUpdate()
{
    InitialUpdateTable(9, 1, 1, kBlockTableId, 1, 2);
}

void CBlockView::FillTable()
{
    if (!m_pGrid)
        return;
    const ModelStore& m = TheEngine().model;
    const int rows = static_cast<int>(m.blocks.count) + 1;
    m_pGrid->SetRowCount(rows);
    const char* const* headers = m.rcl ? kHeadersRcl : kHeadersXyz;
    const COLORREF axisColours[] = {common::AxisTextColour(0), common::AxisTextColour(1), common::AxisTextColour(2)};
    for (int c = 0; c < 9; ++c)
        SetHeaderCell(c, headers[c], c < 3 ? RGB(0, 0, 0) : axisColours[(c - 3) / 2], c < 3 ? DT_LEFT : DT_RIGHT,
                      TableFont());
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < 9; ++c)
            FillCell(r, c);
    m_pGrid->Invalidate();
}

void CBlockView::FillCell(int row, int col)
{
    const ModelStore& m = TheEngine().model;
    if (!m_pGrid || row < 1 || row > static_cast<int>(m.blocks.count) || col < 0 || col > 8)
        return;
    const BlockRecord& b = m.blocks[static_cast<std::size_t>(row - 1)];
    const ColourRecord& colour = m.colours[b.colour];
    switch (col) {
    case 0:
        SetBodyCell(row, 0, std::to_string(row), GVIS_UNSIGNED | GVIS_READONLY, DT_LEFT, m_crButtonFace);
        m_pGrid->SetItemFont(row, 0, TableFont());
        return;
    case 1:
        SetBodyCell(row, 1, "", GVIS_READONLY, DT_LEFT, colour.displayColour);
        return;
    case 2:
        SetBodyCell(row, 2, std::to_string(b.colour), GVIS_UNSIGNED, DT_LEFT, m_crWindow);
        return;
    default:
        SetBodyCell(row, col, std::to_string(ShownBound(m, b, col)), GVIS_UNSIGNED, DT_RIGHT,
                    IsConductiveType(colour.type) ? BoundTint(col) : m_crWindow);
    }
}

void CBlockView::GoToCell(int block, int col)
{
    if (!m_pGrid || m_pGrid->GetRowCount() < 2)
        return;
    SetGridFocus(std::clamp(block + 1, 1, m_pGrid->GetRowCount() - 1), std::clamp(col, 1, 8));
}

void CBlockView::ShownBoundRange(int col, int& lo, int& hi) const
{
    const ModelStore& m = TheEngine().model;
    const int n = m.axes[static_cast<std::size_t>((col - 3) / 2)].n;
    const bool low = (col - 3) % 2 == 0;
    lo = low ? 0 : 1;
    hi = low ? n - 1 : n;
    if (m.rcl) {
        lo = kernels::NodeNumber(lo);
        hi = kernels::NodeNumber(hi);
    }
}

std::string CBlockView::CheckGridEntry(int row, int col, const std::string& text)
{
    if (row < 1 || col < 2 || col > 8)
        return {};
    if (col == 2)
        return common::CheckNumberEntry(text, 0, kColourCount - 1);
    int lo = 0, hi = 0;
    ShownBoundRange(col, lo, hi);
    return common::CheckNumberEntry(text, lo, hi);
}

void CBlockView::OnGridEndEdit(int row, int col, bool modified)
{
    ModelStore& m = TheEngine().model;
    const std::size_t block = static_cast<std::size_t>(row - 1);
    double entered = 0;
    if (!modified || col < 2 || col > 8 || row < 1 || block >= m.blocks.count ||
        !common::ReadWholeNumber(m_pGrid->GetItemText(row, col), entered)) {
        FillCell(row, col);
        return;
    }
    int value = static_cast<int>(std::trunc(entered));
    if (col > 2 && m.rcl)
        value /= 2;
    const bool taken = col == 2 ? SetBlockColour(m, block, value) : SetBlockBound(m, block, col - 3, value);
    for (int c = 1; c < 9; ++c)
        FillCell(row, c);
    if (!taken)
        return;
    MarkUsedColours(m);
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->FillTable();
    CommitTableEdit(kUndoBlocks, row - 1, col);
    ApplyRulesAfterEdit();
}

} // namespace novelk
