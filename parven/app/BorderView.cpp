// The Borderface BCs table (see BorderView.h).
#include "parven/app/BorderView.h"

#include "common/core/NumberText.h"
#include "common/core/TableText.h"
#include "common/ui/CellEntryCheck.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/ClipViews.h"
#include "parven/app/ColorView.h"
#include "resources/parven/ParvenIds.h"

#include <algorithm>
#include <cmath>

namespace parven {

namespace {

constexpr UINT kBorderTableId = 10006;
constexpr int kColumns = 8;

} // namespace

CBorderFrame::CBorderFrame() : CParvenTableFrame(IDS_BORDER_BCS, false) {}

CBorderView::CBorderView() : CBcListView<BorderFaceBcRecord>({kUndoBorderBcs, 50, 3, 3, 7, IDS_DELETE_BORDER_BC}) {}

void CBorderView::OnInitialUpdate()
{
    InitialUpdateTable(kColumns, 1, 1, kBorderTableId, 1, 3);
}

void CBorderView::FillTable()
{
    if (!m_pGrid)
        return;
    m_pGrid->SetRowCount(Count() + 1);
    const char* const headers[kColumns] = {"No.", "   ", "   ", "Col.1", "Col.2", "Type  ", "θ [°C]", "q [W/m²]"};
    for (int c = 0; c < kColumns; ++c)
        SetHeaderCell(c, headers[c], RGB(0, 0, 0), DT_LEFT, TableFont());
    for (int r = 1; r <= Count(); ++r)
        for (int c = 0; c < kColumns; ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

void CBorderView::FormatCell(int row, int col)
{
    if (!m_pGrid || row < 1 || row > Count() || col < 0 || col >= kColumns)
        return;
    const ShapeModel& m = Model();
    const BorderFaceBcRecord& bc = m.borderBcs[static_cast<std::size_t>(row - 1)];
    const bool both = bc.colour1 >= 0 && bc.colour2 >= 0;
    const auto swatch = [&](int colour) {
        return colour >= 0 ? m.colours[static_cast<std::size_t>(colour)].packed : m_crButtonFace;
    };
    switch (col) {
    case 0:
        WriteCell(row, 0, std::to_string(row), common::GVIS_UNSIGNED, DT_LEFT, m_crButtonFace);
        return;
    case 1:
    case 2:
        WriteCell(row, col, "", common::GVIS_READONLY, DT_LEFT, swatch(col == 1 ? bc.colour1 : bc.colour2));
        return;
    case 3:
    case 4: {
        const int colour = col == 3 ? bc.colour1 : bc.colour2;
        WriteCell(row, col, colour >= 0 ? std::to_string(colour) : "", common::GVIS_UNSIGNED, DT_LEFT, m_crWindow);
        return;
    }
    case 5:
        WriteCell(row, 5, both ? (bc.type == BORDER_TEMP ? "TEMP" : "FLUX") : "", common::GVIS_READONLY, DT_LEFT,
                  both ? m_crWindow : m_crInfoBk);
        return;
    default: {
        const bool shown = both && (col == 6) == (bc.type == BORDER_TEMP);
        const float value = col == 6 ? bc.temperature : bc.flux;
        if (shown)
            WriteNumberCell(row, col, common::FormatCellValue("%g", value), value, common::GVIS_REAL, DT_LEFT,
                            m_crWindow);
        else
            WriteCell(row, col, "", common::GVIS_READONLY, DT_LEFT, m_crInfoBk);
    }
    }
}

void CBorderView::SyncSelection()
{
    if (Count() == 0 || m_nFocusRow < 1 || m_nFocusRow > Count())
        return;
    auto* frame = dynamic_cast<CMDIChildWnd*>(GetParentFrame());
    const CMDIFrameWnd* main = frame ? frame->GetMDIFrame() : nullptr;
    if (!main || main->MDIGetActive() != frame)
        return;
    const BorderFaceBcRecord& bc = Model().borderBcs[static_cast<std::size_t>(m_nFocusRow - 1)];
    const int colour = m_nFocusCol == 3 ? bc.colour1 : bc.colour2;
    if (colour < 0)
        return;
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->GoToCell(colour, 2);
    if (CClipColorView* clip = FindOpenView<CClipColorView>())
        clip->GoToCell(colour, 5);
}

void CBorderView::OnSetFocus(CWnd* pOldWnd)
{
    CBcListView::OnSetFocus(pOldWnd);
    if (m_nFocusRow >= 1 && m_nFocusRow <= Count())
        ShowOutline(-1, m_nFocusRow - 1);
}

void CBorderView::OnGridFocusChanged(int row, int col)
{
    const bool otherRow = row != m_nFocusRow;
    CParvenTableView::OnGridFocusChanged(row, col);
    if (otherRow && OutlineShown() && row >= 1 && row <= Count())
        ShowOutline(-1, row - 1);
    if (col == 3 || col == 4)
        SyncSelection();
}

// The Type click switches TEMP and FLUX of a BC with both colours.
void CBorderView::OnGridBeginEdit(int row, int col, UINT)
{
    if (row < 1 || row > Count())
        return;
    BorderFaceBcRecord& bc = Model().borderBcs[static_cast<std::size_t>(row - 1)];
    if (col == 5 && bc.colour1 >= 0 && bc.colour2 >= 0) {
        bc.type = bc.type == BORDER_TEMP ? BORDER_FLUX : BORDER_TEMP;
        FillTable();
        AfterCellEdit();
    } else if ((col == 6 || col == 7) && !(m_pGrid->GetItemState(row, col) & common::GVIS_READONLY)) {
        m_pGrid->SetItemText(row, col, common::ExactFloatText(col == 6 ? bc.temperature : bc.flux));
    }
}

std::string CBorderView::CheckGridEntry(int row, int col, const std::string& text)
{
    if (row < 1 || row > Count() || col < 3 || col > 7 || col == 5)
        return {};
    if (col <= 4)
        return common::CheckNumberEntry(text, 0, kColourCount - 1);
    return common::CheckNumberEntry(text, -common::kLargestEntry, common::kLargestEntry);
}

// A colour not in use, or the row's other colour, leaves the cell empty.
void CBorderView::OnGridEndEdit(int row, int col, bool modified)
{
    double v = 0;
    if (!modified || row < 1 || row > Count() || col < 3 || col > 7 || col == 5 ||
        !common::ReadWholeNumber(m_pGrid->GetItemText(row, col), v) || !std::isfinite(static_cast<float>(v))) {
        FormatCell(row, col);
        return;
    }
    ShapeModel& m = Model();
    BorderFaceBcRecord& bc = m.borderBcs[static_cast<std::size_t>(row - 1)];
    if (col <= 4) {
        const int n = static_cast<int>(v);
        std::int16_t& mine = col == 3 ? bc.colour1 : bc.colour2;
        const std::int16_t other = col == 3 ? bc.colour2 : bc.colour1;
        const bool usable = n == v && n >= 0 && n < kColourCount && m.colours[static_cast<std::size_t>(n)].inUse;
        mine = static_cast<std::int16_t>(usable && n != other ? n : -1);
        FillTable();
        SyncSelection();
    } else {
        (col == 6 ? bc.temperature : bc.flux) = static_cast<float>(v);
        FormatCell(row, col);
    }
    AfterCellEdit();
    if (col <= 4 && OutlineShown())
        ShowOutline(-1, row - 1);
}

common::RecordArray<BorderFaceBcRecord, std::uint32_t>& CBorderView::List() const
{
    return Model().borderBcs;
}

void CBorderView::InitRecord(std::size_t at)
{
    InitBorderBc(Model(), at);
}

} // namespace parven
