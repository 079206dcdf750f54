// The Material BCs table (see MaterView.h).
#include "parven/app/MaterView.h"

#include "common/core/TableText.h"
#include "common/ui/CellEntryCheck.h"
#include "parven/app/AppEngineHost.h"
#include "platform/core/StringTable.h"
#include "resources/parven/ParvenIds.h"

#include <algorithm>
#include <cmath>

namespace parven {

namespace {

// Six columns: the row number, the colour swatch, the colour number, the type, and the temperature
// and power density values. The type decides which of the last two columns is enabled.
constexpr int kMaterColumns = 6;

// The shape the list table is built on. Deleting a row asks IDS_DELETE_MATERIAL_BC as a yes/no
// question.
common::ListTableShape MaterShape()
{
    return {kMaterColumns,
            1,
            10007,
            2,
            2,
            5,
            IDS_DELETE_MATERIAL_BC,
            false,
            ID_INSERT_BEFORE,
            ID_INSERT_AFTER,
            ID_DELETE,
            MB_YESNO | MB_ICONQUESTION};
}

} // namespace

CMaterFrame::CMaterFrame() : CParvenTableFrame(IDS_MATERIAL_BCS, true) {}

// The base frame closes first, and then the 3D view's outline of this table's colour is switched
// off.
void CMaterFrame::OnClose()
{
    CParvenTableFrame::OnClose();
    SwitchOutlineOff();
}

// No overlay of its own: the view marks the focused colour's outline.
CMaterView::CMaterView() : CBcListView(kUndoMaterialBcs, 20, MaterShape(), 0) {}

void CMaterView::FillHeader()
{
    const std::string headers[kMaterColumns] = {"No.",    "   ",    platform::LoadString(IDS_COL),
                                                "Type  ", "θ [°C]", "p [W/m3]"};
    for (int c = 0; c < kMaterColumns; ++c)
        SetHeaderCell(c, headers[c], RGB(0, 0, 0), DT_LEFT, TableFont());
}

// Rows that RecordFromRow maps to no record, and columns outside the six, are left as they are.
void CMaterView::FormatCell(int row, int col)
{
    const int n = RecordFromRow(row);
    if (!m_pGrid || n < 0 || col < 0 || col >= kMaterColumns)
        return;
    const ShapeModel& m = Model();
    const MaterialBcRecord& bc = m.materialBcs[static_cast<std::size_t>(n)];
    switch (col) {
    case 0:
        FormatNumberCell(row);
        return;
    case 1:
        // A row without a colour (-1) shows the button face instead of a palette entry.
        FormatSwatch(row, 1, bc.colour >= 0 ? m.colours[static_cast<std::size_t>(bc.colour)].packed : m_crButtonFace);
        return;
    case 2:
        WriteCell(row, 2, bc.colour >= 0 ? std::to_string(bc.colour) : "", common::GVIS_UNSIGNED, DT_LEFT,
                  m_crWindow);
        return;
    case 3:
        WriteCell(row, 3, bc.type == MATERIAL_TEMP ? "TEMP" : "POWER", common::GVIS_READONLY, DT_LEFT, m_crWindow);
        return;
    default:
        // Only the value column that matches the type is editable. For a TEMP row, column 4 gives
        // true == true, so the temperature is written, while column 5 gives false == true and is
        // disabled. A POWER row is the reverse.
        if ((col == 4) == (bc.type == MATERIAL_TEMP))
            WriteCell(row, col, common::FormatCellValue("%g", col == 4 ? bc.temperature : bc.power),
                      common::GVIS_REAL, DT_LEFT, m_crWindow);
        else
            FormatDisabledCell(row, col, DT_LEFT);
    }
}

// Editing a value starts from its exact float text rather than the shorter "%g" text, so that an
// edit left unchanged keeps every digit.
void CMaterView::OnGridBeginEdit(int row, int col, UINT)
{
    if (RecordFromRow(row) < 0)
        return;
    MaterialBcRecord& bc = Model().materialBcs[static_cast<std::size_t>(row - 1)];
    // A click on the type switches it, and the table is refilled because the enabled value column
    // moves with it.
    if (col == 3) {
        bc.type = bc.type == MATERIAL_TEMP ? MATERIAL_POWER : MATERIAL_TEMP;
        FillTable();
        RecordEdit();
    } else if ((col == 4 || col == 5) && !(m_pGrid->GetItemState(row, col) & common::GVIS_READONLY)) {
        m_pGrid->SetItemText(row, col, common::ExactFloatText(col == 4 ? bc.temperature : bc.power));
    }
}

// An empty result means nothing to complain about, and the number, swatch and type columns are
// never checked.
std::string CMaterView::CheckGridEntry(int row, int col, const std::string& text)
{
    if (RecordFromRow(row) < 0 || col < 2 || col == 3 || col >= kMaterColumns)
        return {};
    // A colour must be a palette index, from 0 to kColourCount - 1.
    if (col == 2)
        return common::CheckNumberEntry(text, 0, kColourCount - 1);
    return common::CheckNumberEntry(text, -common::kLargestEntry, common::kLargestEntry);
}

void CMaterView::OnGridEndEdit(int row, int col, bool modified)
{
    double v = 0;
    if (!modified || RecordFromRow(row) < 0 || col < 2 || col == 3 || col >= kMaterColumns ||
        !common::ReadWholeNumber(m_pGrid->GetItemText(row, col), v) ||
        !std::isfinite(static_cast<float>(v)) ||
        (col == 2 && (v < 0 || v >= kColourCount || v != static_cast<int>(v)))) {
        FormatCell(row, col);
        return;
    }
    MaterialBcRecord& bc = Model().materialBcs[static_cast<std::size_t>(row - 1)];
    if (col == 2)
        bc.colour = static_cast<std::int16_t>(v);
    else
        (col == 4 ? bc.temperature : bc.power) = static_cast<float>(v);
    FillTable();
    RecordEdit();
    // While the outline is shown, it follows the row's new colour.
    if (OutlineShown())
        ShowOutline(RowColour(row), -1);
}

int CMaterView::RowColour(int row) const
{
    const int n = RecordFromRow(row);
    return n >= 0 ? Model().materialBcs[static_cast<std::size_t>(n)].colour : -1;
}

void CMaterView::OnSetFocus(CWnd* pOldWnd)
{
    CBcListView::OnSetFocus(pOldWnd);
    // Gaining focus always shows the outline, whereas moving between rows only updates an outline
    // that is already shown.
    ShowOutline(RowColour(m_nFocusRow), -1);
}

void CMaterView::OnGridFocusChanged(int row, int col)
{
    // The row is compared with m_nFocusRow before the base handler runs, so a move within the same
    // row leaves the outline alone.
    const bool otherRow = row != m_nFocusRow;
    CBcListView::OnGridFocusChanged(row, col);
    if (otherRow && OutlineShown())
        ShowOutline(RowColour(row), -1);
}

common::RecordArray<MaterialBcRecord, std::uint32_t>& CMaterView::List() const
{
    return Model().materialBcs;
}

void CMaterView::InitRecord(std::size_t at)
{
    InitMaterialBcRecord(Model(), at);
}

} // namespace parven
