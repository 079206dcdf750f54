// The Borderface BCs and Material BCs tables (see BcViews.h).
#include "common/core/TableText.h"
#include "common/ui/CellEntryCheck.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/BcViews.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/editing/Outlines.h"
#include "novelk/model/editing/UndoRedo.h"
#include "platform/core/StringTable.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>

namespace novelk {

namespace {

using common::GVIS_READONLY;
using common::GVIS_REAL;
using common::GVIS_UNSIGNED;

// Overlay kind 5 is the one under which CGraphView::DrawOverlays keeps the model's outline
// segments and draws them; under any other kind it empties them before drawing.
constexpr int kOutlineOverlay = 5;

common::ListTableShape BorderShape()
{
    // The first value matches the eight headers that CBorderView::FillHeader writes; the delete
    // question is IDS_DELETE_BORDER_BC.
    return {8, 1, 10006, 3, 1, 7, IDS_DELETE_BORDER_BC, false, ID_INSERT_BEFORE, ID_INSERT_AFTER, ID_DELETE};
}

common::ListTableShape MaterShape()
{
    // The first value matches the six headers of CMaterView::FillHeader; the delete question is
    // IDS_DELETE_MATERIAL_BC.
    return {6, 1, 10011, 2, 1, 5, IDS_DELETE_MATERIAL_BC, false, ID_INSERT_BEFORE, ID_INSERT_AFTER, ID_DELETE};
}

// The cell raster the outlines are built over, made when missing.
const CellRaster& Cells()
{
    // EnsureCellArray builds e.run.cells when it is missing, so the outline builders that take
    // this reference always read a raster.
    Engine& e = TheEngine();
    EnsureCellArray(e.model, e.run, e.host);
    return e.run.cells;
}

} // namespace

CBorderFrame::CBorderFrame() : CTableFrame(IDS_BORDER_BCS) {}
CMaterFrame::CMaterFrame() : CTableFrame(IDS_MATERIAL_BCS) {}

// Borderface BCs.

CBorderView::CBorderView() : CBorderBcTable(BorderShape(), DT_RIGHT) {}

int CBorderView::RecordCount() const
{
    return static_cast<int>(BcCount(TheEngine().model, BcList::Border));
}

bool CBorderView::InsertIntoModel(std::size_t at)
{
    // The engine host is passed along with the position, and the result goes back to the base
    // table unchanged.
    return InsertBc(TheEngine().model, BcList::Border, at, TheEngine().host);
}

bool CBorderView::DeleteFromModel(std::size_t at)
{
    return DeleteBc(TheEngine().model, BcList::Border, at);
}

BorderFaceBcRecord& CBorderView::BorderRecord(std::size_t n)
{
    return TheEngine().model.borderBcs[n];
}

COLORREF CBorderView::SwatchColour(int colour) const
{
    // colour is used directly as an index into model.colours, so it must be a real colour number
    // and not -1.
    return TheEngine().model.colours[static_cast<std::size_t>(colour)].displayColour;
}

bool CBorderView::StoreColour(std::size_t n, int which, const std::string& text)
{
    return SetBorderBcColour(TheEngine().model, n, which, text);
}

void CBorderView::ShowColourInTables(int colour)
{
    ShowColourInColourTables(colour);
}

std::string CBorderView::StatusHelp() const
{
    // The help string is IDS_HELP_BORDER_BCS plus an offset. An empty table gives the base string,
    // and no focus record gives an empty string. The value columns count only for the type that
    // uses them: for a TEMP record, column 5 gives +2 and column 6 gives +4; for any other type,
    // column 5 gives +3 and column 7 gives +5.
    const int n = FocusRecord();
    if (RecordCount() == 0)
        return platform::LoadString(IDS_HELP_BORDER_BCS);
    if (n < 0)
        return {};
    const bool temp = TheEngine().model.borderBcs[static_cast<std::size_t>(n)].type == BORDER_TEMP;
    const int col = FocusColumn();
    int offset = 0;
    if (col == 3 || col == 4)
        offset = 1;
    else if (col == 5)
        offset = temp ? 2 : 3;
    else if (col == 6 && temp)
        offset = 4;
    else if (col == 7 && !temp)
        offset = 5;
    return offset ? platform::LoadString(IDS_HELP_BORDER_BCS + UINT(offset)) : std::string();
}

void CBorderView::FillHeader()
{
    const char* const headers[kColumns] = {"No.", "   ", "   ", "Col.1", "Col.2", "Type", "θ [°C]", "q [W/m²]"};
    for (int c = 0; c < kColumns; ++c)
        SetHeaderCell(c, headers[c], RGB(0, 0, 0), c <= 5 ? DT_LEFT : DT_RIGHT, TableFont());
}

void CBorderView::OutlineFocusRow()
{
    CGraphView* graph = TheWindows().graphView;
    const int n = FocusRecord();
    if (!graph || n < 0)
        return;
    BuildBorderFaceOutline(TheEngine().model, graph->Faces(), Cells(), n);
    // The outline is built into the view's face data, and the view is repainted without erasing
    // the background.
    graph->Invalidate(FALSE);
}

void CBorderView::RecordEdit()
{
    MarkTableEdit(kUndoBorderBcs, m_nFocusRow, m_nFocusCol);
    // Each accepted edit is stored as a kUndoBorderBcs record at the focus cell, and then the
    // outline is rebuilt because the edit may change which faces it covers.
    OutlineFocusRow();
}

void CBorderView::OnSetFocus(CWnd* pOldWnd)
{
    // This keeps the focus row within 1 and the record count, and at 1 when there are no records.
    // For example, row 5 with 3 records becomes 3, and any row with 0 records becomes 1.
    m_nFocusRow = std::clamp(m_nFocusRow, 1, std::max(1, RecordCount()));
    if (TheWindows().graphView && RecordCount() > 0) {
        OutlineFocusRow();
        // The 3D view's overlay is linked to kind 5 only when there is a record to outline.
        LinkGraphOverlay(kOutlineOverlay);
    }
    CBorderBcTable::OnSetFocus(pOldWnd);
}

void CBorderView::OnGridFocusChanged(int row, int col)
{
    // The row is read before the base class moves the focus, so a change of row can be detected.
    const int previous = m_nFocusRow;
    CBorderBcTable::OnGridFocusChanged(row, col);
    // The outline is rebuilt only while the 3D view already shows kind 5, so a move in this table
    // does not replace another table's overlay.
    if (row != previous && GraphOverlayKind() == kOutlineOverlay)
        OutlineFocusRow();
    if (col == 3 || col == 4)
        SyncSelection();
}

// Material BCs.

CMaterView::CMaterView() : CBcListView(BcList::Material, 4, MaterShape()) {}

std::string CMaterView::StatusHelp() const
{
    const int n = FocusRecord();
    // The same scheme as CBorderView::StatusHelp, shifted one column left because there is a
    // single colour column. For example, a POWER record in column 5 gives IDS_HELP_MATERIAL_BCS +
    // 5.
    if (RecordCount() == 0)
        return platform::LoadString(IDS_HELP_MATERIAL_BCS);
    if (n < 0)
        return {};
    const bool temp = TheEngine().model.materialBcs[static_cast<std::size_t>(n)].type == MATERIAL_TEMP;
    const int col = FocusColumn();
    int offset = 0;
    if (col == 2)
        offset = 1;
    else if (col == 3)
        offset = temp ? 2 : 3;
    else if (col == 4 && temp)
        offset = 4;
    else if (col == 5 && !temp)
        offset = 5;
    return offset ? platform::LoadString(IDS_HELP_MATERIAL_BCS + UINT(offset)) : std::string();
}

void CMaterView::FillHeader()
{
    const char* const headers[6] = {"No.", "   ", "Col.", "Type  ", "θ [°C]", "p [W/m3]"};
    for (int c = 0; c < 6; ++c)
        SetHeaderCell(c, headers[c], RGB(0, 0, 0), c <= 3 ? DT_LEFT : DT_RIGHT, TableFont());
}

void CMaterView::FormatCell(int row, int col)
{
    const int n = RecordFromRow(row);
    if (!m_pGrid || n < 0 || col < 0 || col > 5)
        return;
    const ModelStore& m = TheEngine().model;
    const MaterialBcRecord& r = m.materialBcs[static_cast<std::size_t>(n)];
    // A colour below 0 means the record has no colour yet. Its swatch then shows the button face,
    // its colour cell is empty, and its type and value cells are disabled.
    const bool set = r.colour >= 0;
    if (col == 0)
        FormatNumberCell(row);
    else if (col == 1)
        FormatSwatch(row, col, set ? m.colours[static_cast<std::size_t>(r.colour)].displayColour : m_crButtonFace);
    else if (col == 2)
        SetBodyCell(row, col, set ? std::to_string(r.colour) : std::string(), GVIS_UNSIGNED, DT_LEFT, m_crWindow);
    else if (col == 3 && set)
        SetBodyCell(row, col, r.type == MATERIAL_TEMP ? "TEMP" : "POWER", GVIS_READONLY, DT_LEFT, m_crWindow);
    else if (col >= 4 && set && (col == 4) == (r.type == MATERIAL_TEMP))
        SetBodyCell(row, col, common::FormatCellValue("%g", col == 4 ? r.temperature : r.power), GVIS_REAL,
                    DT_RIGHT, m_crWindow);
    else
        FormatDisabledCell(row, col, col <= 3 ? DT_LEFT : DT_RIGHT);
}

void CMaterView::OutlineFocusColour()
{
    CGraphView* graph = TheWindows().graphView;
    const int n = FocusRecord();
    if (!graph)
        return;
    const int colour = n < 0 ? -1 : TheEngine().model.materialBcs[static_cast<std::size_t>(n)].colour;
    if (colour >= 0)
        BuildColourOutline(TheEngine().model, graph->Faces(), Cells(), colour);
    // Without a colour the overlay kind becomes 0, which makes DrawOverlays empty the outline
    // segments.
    graph->m_overlayKind = colour >= 0 ? kOutlineOverlay : 0;
    graph->Invalidate(FALSE);
}

void CMaterView::SyncSelection()
{
    const int n = FocusRecord();
    // The Colour tables follow this table only while it is the active one, and only for a record
    // that has a colour.
    if (n < 0 || !IsActiveTable())
        return;
    const int colour = TheEngine().model.materialBcs[static_cast<std::size_t>(n)].colour;
    if (colour >= 0)
        ShowColourInColourTables(colour);
}

void CMaterView::RecordEdit()
{
    MarkTableEdit(kUndoMaterialBcs, m_nFocusRow, m_nFocusCol);
    // Only a change in the colour column changes which cells are outlined; type and value edits
    // leave the outline as it is.
    if (m_nFocusCol == 2)
        OutlineFocusColour();
}

void CMaterView::OnSetFocus(CWnd* pOldWnd)
{
    m_nFocusRow = std::clamp(m_nFocusRow, 1, std::max(1, RecordCount()));
    // Besides an open 3D view and some records, this needs at least one block in the model before
    // outlining.
    if (TheWindows().graphView && TheEngine().model.blocks.count > 0 && RecordCount() > 0) {
        const int n = FocusRecord();
        const bool set = n >= 0 && TheEngine().model.materialBcs[static_cast<std::size_t>(n)].colour >= 0;
        if (set)
            OutlineFocusColour();
        // The overlay is linked to kind 5 when the focus record has a colour, and otherwise to 0.
        LinkGraphOverlay(set ? kOutlineOverlay : 0);
        SyncSelection();
    }
    CBcListView::OnSetFocus(pOldWnd);
}

void CMaterView::OnGridFocusChanged(int row, int col)
{
    const int previous = m_nFocusRow;
    CBcListView::OnGridFocusChanged(row, col);
    // Unlike the Borderface table, any change of row with the 3D view open rebuilds the outline,
    // whatever overlay kind it was showing.
    if (row != previous && TheWindows().graphView) {
        OutlineFocusColour();
        SyncSelection();
    }
}

void CMaterView::OnGridBeginEdit(int row, int col, UINT)
{
    const int n = RecordFromRow(row);
    if (n < 0)
        return;
    MaterialBcRecord& r = TheEngine().model.materialBcs[static_cast<std::size_t>(n)];
    // A click on the type cell of a record with a colour switches between TEMP and POWER at once
    // instead of opening an editor.
    if (col == 3 && r.colour >= 0) {
        r.type = r.type == MATERIAL_TEMP ? MATERIAL_POWER : MATERIAL_TEMP;
        // The whole table is refilled because the switch moves the enabled value cell between
        // columns 4 and 5.
        FillTable();
        RecordEdit();
    } else {
        // Every other column gets the value editor, which is given both the temperature and the
        // power.
        StartValueEditor(row, col, r.temperature, r.power);
    }
}

void CMaterView::OnGridEndEdit(int row, int col, bool modified)
{
    const int n = RecordFromRow(row);
    if (n < 0)
        return;
    ModelStore& m = TheEngine().model;
    const std::string text = m_pGrid->GetItemText(row, col);
    double value = 0;
    // The colour text is stored only when SetMaterialBcColour accepts it. The refill, the sync
    // with the Colour tables and the undo record follow only on success.
    if (modified && col == 2 && SetMaterialBcColour(m, static_cast<std::size_t>(n), text)) {
        FillTable();
        SyncSelection();
        m_pGrid->Invalidate();
        RecordEdit();
        return;
    }
    // Value text is taken only when common::ReadWholeNumber reads it, and it is stored as a float.
    if (modified && (col == 4 || col == 5) && common::ReadWholeNumber(text, value)) {
        float& field = col == 4 ? m.materialBcs[static_cast<std::size_t>(n)].temperature
                                : m.materialBcs[static_cast<std::size_t>(n)].power;
        // The old and new values are compared before storing, so retyping the same value makes no
        // undo record.
        const bool changed = field != static_cast<float>(value);
        field = static_cast<float>(value);
        FormatCell(row, col);
        if (changed)
            RecordEdit();
        return;
    }
    // An unmodified cell, rejected text or any other column is redrawn from the model, which puts
    // back the value it showed before.
    FormatCell(row, col);
}

} // namespace novelk
