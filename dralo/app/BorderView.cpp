// The Borderline BCs table (see BorderView.h).
#include "dralo/app/BorderView.h"

#include "common/core/NumberPrefix.h"
#include "common/core/TableText.h"
#include "common/ui/CellEntryCheck.h"
#include "common/ui/GridCell.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/ThermView.h"
#include "dralo/model/editing/TableEdits.h"
#include "dralo/model/editing/UndoRedo.h"
#include "platform/core/StringTable.h"
#include "resources/dralo/DraloIds.h"

#include <algorithm>

namespace dralo {

namespace {

// The id handed to StartTable together with the column count and kColour1.
constexpr UINT kBorderlineId = 10002;
// Eight grid columns: column 0 holds the record number, written by NumberCell, and columns 1 to 7
// are those of the enum below, from kSwatch1 to kFlux.
constexpr int kBorderColumns = 8;
enum : int { kSwatch1 = 1, kSwatch2, kColour1, kColour2, kKind, kTemperature, kFlux };

using common::FormatCellValue;
using common::GVIS_INTEGER;
using common::GVIS_READONLY;
using common::GVIS_REAL;

} // namespace

// A negative colour, which FillRow shows as an empty cell, moves neither table. Each table moves
// only while it is open. The Colours table gets the colour number as its row, in column 2.
void MoveColourTablesTo(int colour)
{
    if (colour < 0)
        return;
    if (auto* measures = FindOpenView<CMeasureView>())
        measures->GoToColour(colour);
    if (auto* colours = FindOpenView<CThermView>())
        colours->GoToCell(colour, 2);
}

CBorderFrame::CBorderFrame() : CTableFrame(IDS_BORDERLINE_TITLE) {}

void CBorderView::OnInitialUpdate()
{
    StartTable(kBorderColumns, kBorderlineId, kColour1);
}

// Nothing happens before the grid exists. Row 0 holds the headers, so record k (0-based) sits on
// grid row k+1; with nbor 3 the grid has 4 rows. Every record row is rewritten before the grid is
// invalidated.
void CBorderView::FillTable()
{
    if (!m_pGrid)
        return;
    const BitmapModel& m = TheEngine().model;
    m_pGrid->SetRowCount(1 + m.nbor);
    const UINT headers[kBorderColumns] = {IDS_BC_NUMBER,  IDS_BC_SWATCH1, IDS_BC_SWATCH2,     IDS_BC_COLOUR1,
                                          IDS_BC_COLOUR2, IDS_BC_TYPE,    IDS_BC_TEMPERATURE, IDS_BC_FLUX};
    for (int c = 0; c < kBorderColumns; ++c)
        Header(c, platform::LoadString(headers[c]));
    for (int r = 1; r <= m.nbor; ++r)
        FillRow(r);
    m_pGrid->Invalidate();
}

// The row is 1-based and its record is borderlineBcs[row-1]. A colour outside 0..kColourCount-1,
// such as an unset -1, gets an empty read-only cell in place of a swatch.
void CBorderView::FillRow(int row)
{
    const BitmapModel& m = TheEngine().model;
    const BorderlineBcRecord& r = m.borderlineBcs[static_cast<std::size_t>(row - 1)];
    NumberCell(row, row);
    auto swatch = [&](int col, int colour) {
        if (colour >= 0 && colour < kColourCount)
            Swatch(row, col, m.colours[static_cast<std::size_t>(colour)].displayColour);
        else
            Cell(row, col, "", GVIS_READONLY);
    };
    swatch(kSwatch1, r.bor1);
    swatch(kSwatch2, r.bor2);
    Cell(row, kColour1, r.bor1 >= 0 ? std::to_string(r.bor1) : "", GVIS_INTEGER);
    Cell(row, kColour2, r.bor2 >= 0 ? std::to_string(r.bor2) : "", GVIS_INTEGER);
    // Any kind other than kBorderlineTemp is shown as FLUX. The kind decides which value cell is
    // an editable real and which is blank and read-only. For a TEMP record, bort is shown with
    // "%g" and the flux cell stays empty.
    const bool temp = r.bory == kBorderlineTemp;
    Cell(row, kKind, temp ? "TEMP" : "FLUX", GVIS_READONLY, DT_LEFT);
    Cell(row, kTemperature, temp ? FormatCellValue("%g", r.bort) : "", temp ? UINT(GVIS_REAL) : UINT(GVIS_READONLY));
    Cell(row, kFlux, temp ? "" : FormatCellValue("%g", r.borq), temp ? UINT(GVIS_READONLY) : UINT(GVIS_REAL));
}

// The column is ignored and the whole row is rebuilt, but only for record rows that exist in the
// grid.
void CBorderView::FormatCell(int row, int)
{
    if (m_pGrid && row >= 1 && row < m_pGrid->GetRowCount())
        FillRow(row);
}

// With no record rows this does nothing. The clamps keep the focus off the header row and the
// number column: a request for (0, 9) lands on (1, 7).
void CBorderView::GoToCell(int row, int col)
{
    if (!m_pGrid || m_pGrid->GetRowCount() < 2)
        return;
    SetGridFocus(std::clamp(row, 1, m_pGrid->GetRowCount() - 1), std::clamp(col, 1, kBorderColumns - 1));
}

// The base handler runs first. Focus on either column of a colour, its swatch or its number, moves
// the colour tables: columns 1 and 3 follow bor1, columns 2 and 4 follow bor2.
void CBorderView::OnGridFocusChanged(int row, int col)
{
    CDraloListView::OnGridFocusChanged(row, col);
    const BitmapModel& m = TheEngine().model;
    if ((col == kColour1 || col == kColour2 || col == kSwatch1 || col == kSwatch2) && row >= 1 && row <= m.nbor) {
        const BorderlineBcRecord& r = m.borderlineBcs[static_cast<std::size_t>(row - 1)];
        MoveColourTablesTo(col == kColour1 || col == kSwatch1 ? r.bor1 : r.bor2);
    }
}

void CBorderView::OnGridBeginEdit(int row, int col, UINT)
{
    BitmapModel& m = TheEngine().model;
    if (row < 1 || row > m.nbor)
        return;
    const BorderlineBcRecord& r = m.borderlineBcs[static_cast<std::size_t>(row - 1)];
    // The Kind cell does not open for text. A click toggles the record's kind, and only when the
    // toggle succeeds is it recorded and the table refilled.
    if (col == kKind) {
        if (ToggleBorderlineKind(m, row - 1)) {
            RecordEdit(kUndoBorderline, row, col);
            FillTable();
        }
    } else if (col == kTemperature && r.bory == kBorderlineTemp) {
        StartFromValue(row, col, r.bort);
    } else if (col == kFlux && r.bory == kBorderlineFlux) {
        StartFromValue(row, col, r.borq);
    }
}

// Only temperature and flux are range-checked, to within ±kLargestEntry. Every other column gets
// an empty string back.
std::string CBorderView::CheckGridEntry(int, int col, const std::string& text)
{
    if (col == kTemperature || col == kFlux)
        return common::CheckNumberEntry(text, -common::kLargestEntry, common::kLargestEntry);
    return {};
}

void CBorderView::OnGridEndEdit(int row, int col, bool modified)
{
    BitmapModel& m = TheEngine().model;
    // An unmodified edit or a row outside the records only restores the cell's formatting.
    if (!modified || row < 1 || row > m.nbor) {
        FormatCell(row, col);
        return;
    }
    const std::string text = m_pGrid->GetItemText(row, col);
    double value = 0;
    const bool number = common::ReadWholeNumber(text, value);
    // A colour validated again may change the validity of the other records.
    const auto before = m.borderlineBcs;
    if (col == kColour1 || col == kColour2) {
        // The colour number as atoi reads it (an emptied cell is colour 0);
        // anything but a present colour clears the colour.
        const int typed = common::AtoiText(text);
        // A typed value outside 0..255 is passed as -1. Typing "300" therefore clears that colour
        // of the record.
        SetBorderlineColour(m, row - 1, col == kColour1 ? 1 : 2, typed >= 0 && typed <= 255 ? typed : -1);
        FillTable();
        RepaintBitmap();
        const BorderlineBcRecord& r = m.borderlineBcs[static_cast<std::size_t>(row - 1)];
        // The record is read again after the set, so the tables follow the colour as stored. A
        // cleared colour (-1) moves nothing.
        MoveColourTablesTo(col == kColour1 ? r.bor1 : r.bor2);
    } else if ((col == kTemperature || col == kFlux) && number && SetBorderlineValue(m, row - 1, value)) {
        FillRow(row);
    } else {
        // The row shows its stored value again. Returning here skips the undo record.
        FillRow(row);
        return;
    }
    // The undo record is written only when the records really differ, so retyping the same colour
    // records nothing.
    if (m.borderlineBcs != before)
        RecordEdit(kUndoBorderline, row, col);
}

CDraloListView::ListSetup CBorderView::Setup() const
{
    // Passes the record capacity, the delete question, the undo kind and three column numbers
    // (kColour1, kFlux, kColour1) to the shared list view.
    return {kBorderlineBcCapacity, IDS_DELETE_BORDERLINE, kUndoBorderline, kColour1, kFlux, kColour1};
}

int CBorderView::RecordCount() const
{
    return TheEngine().model.nbor;
}

// k is 0-based. The model function's result, false when it refuses, goes back to the list view.
bool CBorderView::InsertRecord(int k)
{
    return InsertBorderlineBc(TheEngine().model, k);
}

bool CBorderView::DeleteRecord(int k)
{
    return DeleteBorderlineBc(TheEngine().model, k);
}

} // namespace dralo
