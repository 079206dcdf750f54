// The Colours table (see ColorView.h).
#include "parven/app/ColorView.h"

#include "common/core/ColourTypeNames.h"
#include "common/core/TableText.h"
#include "common/kernels/ColourRows.h"
#include "common/ui/CellEntryCheck.h"
#include "common/ui/ColourTableChoices.h"
#include "common/ui/MainFrame.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/BlockView.h"
#include "parven/app/ParvenDoc.h"
#include "parven/app/TableDialogs.h"
#include "parven/app/core/ColourColumns.h"
#include "parven/model/editing/ColourCommands.h"
#include "parven/model/editing/SplitColour.h"
#include "parven/model/radiation/SurfaceRules.h"
#include "parven/model/store/ColourQueries.h"
#include "parven/model/store/CoordinateText.h"
#include "parven/model/store/Errors.h"
#include "platform/core/StringTable.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/MessageBox.h"
#include "resources/parven/ParvenIds.h"

#include <algorithm>
#include <cmath>

namespace parven {

namespace {

// Passed to InitialUpdateTable as this table's id. The Grid and Grid Coordinates tables pass 10002
// and 10003.
constexpr UINT kColourTableId = 10000;

using common::GVIS_READONLY;
using common::GVIS_REAL;
using common::GVIS_TEXT;

// There is one header text per column, indexed the same way as the col argument of FormatCell. The
// Mesh header at index 6 ends in a line break, and FillTable appends the grid unit label after it.
const char* const kHeaders[kColourColumns] = {
    "Col.", "   ", "Type", "CEN-rule", "Name                    ", "Pat.", "  Mesh\n", "Raster",
    "λ\n[W/mK]", "   ε\n[-]", "θ\n[°C]", "h\n[W/m²K]", "q\n[W/m²]", "θa\n[°C]", "hc\n[W/m²K]", "Pc\n[W]",
    "θr\n[°C]", "   C1", "   C2", "         C3"};

} // namespace

CColorFrame::CColorFrame() : CParvenTableFrame(IDS_COLOURS, false) {}

void CColorView::OnInitialUpdate()
{
    InitialUpdateTable(kColourColumns, 1, 1, kColourTableId, 1, 2);
}

int CColorView::ColourFromRow(int row) const
{
    // Counts through the colours that the current list mode lists until the row is reached. Rows
    // past the last listed colour give -1, so callers that index Model().colours test for a
    // negative result first.
    return kernels::ListedItemOfRow(
        row, kColourCount, [this](int k) { return Listed(k); }, -1);
}

void CColorView::FillTable()
{
    // There is nothing to fill while the grid control does not exist.
    if (!m_pGrid)
        return;
    // One header row plus one row per colour that ColourListed accepts in the current mode. For
    // example, 5 colours with 3 listed give 4 rows. ColourFromRow uses the same test through
    // Listed, so every body row maps to a colour.
    int rows = 1;
    for (const ColourRecord& c : Model().colours)
        rows += ColourListed(c, m_listMode) ? 1 : 0;
    m_pGrid->SetRowCount(rows);
    for (int c = 0; c < kColourColumns; ++c) {
        std::string text = kHeaders[c];
        // The mesh column's header gets the model's grid unit under its first line.
        if (c == 6)
            text += FormatGridUnitLabel(Model().settings);
        SetHeaderCell(c, text, RGB(0, 0, 0), DT_LEFT, TableFont());
    }
    // Every body cell is written again, so a change of list mode or of any colour's type is fully
    // redrawn.
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < kColourColumns; ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

void CColorView::FormatCell(int row, int col)
{
    const int k = ColourFromRow(row);
    if (!m_pGrid || k < 0 || col < 0 || col >= kColourColumns)
        return;
    ColourRecord& c = Model().colours[static_cast<std::size_t>(k)];
    if (col == 0) {
        // Column 0 is the read-only colour number, on the button-face background and in the table
        // font, like a row header.
        WriteCell(row, 0, std::to_string(k), common::GVIS_UNSIGNED | GVIS_READONLY, DT_LEFT, m_crButtonFace);
        m_pGrid->SetItemFont(row, 0, TableFont());
        return;
    }
    if (col == 1) {
        // Column 1 has no text. Its background is the colour's packed display colour.
        WriteCell(row, 1, "", GVIS_READONLY, DT_LEFT, c.packed);
        return;
    }
    const bool used = c.inUse != 0;
    // Columns that the colour's type does not use are blank, read-only and on the info background,
    // whether or not the colour is in use. Whether the model has radiating colours is passed
    // along, so a row's blanks can depend on the whole model.
    if (!ColourColumnApplies(col, c, HasRadiatingColours(Model()))) {
        WriteCell(row, col, "", GVIS_READONLY, DT_LEFT, m_crInfoBk);
        return;
    }
    // The pattern is drawn only for a colour in use. For a colour not in use, column 5 matches
    // none of the branches below, so it stays empty and read-only, and plain comes out false,
    // giving the info background.
    if (col == 5 && used) {
        FormatPatternCell(row, c);
        return;
    }
    std::string text;
    UINT state = GVIS_READONLY;
    if (col == 2) {
        // ColourTypeName may give null, and a null name shows as a blank cell.
        text = common::ColourTypeName(c.type) ? common::ColourTypeName(c.type) : "";
    } else if (col == 3) {
        // A rule the type's list does not hold shows blank.
        text = common::RuleName(c.type, c.rule) ? common::RuleName(c.type, c.rule) : "";
    } else if (col == 4) {
        text = c.name;
        // The name is the only free-text entry in the table.
        state = GVIS_TEXT;
    } else if (col == 7) {
        text = c.swell ? "SWELL" : "NORMAL";
    } else if (col == 6 || col >= kFirstValueColumn) {
        // Mesh and value columns show the formatted field. They take a real-number edit unless the
        // colour's rule sets that value.
        text = common::FormatCellValue(ColourColumnFormat(col), ColourColumnField(c, col));
        state = ColourColumnSetByRule(col, c) ? GVIS_READONLY : GVIS_REAL;
    }
    // No cell of a colour that is not in use can be edited.
    if (!used)
        state = GVIS_READONLY;
    // The white background is kept for used rows, except on a mesh or value cell that a rule made
    // read-only. Example: a used colour whose h comes from its rule has a read-only value cell, so
    // plain is false and the cell gets the info background, while its editable name cell stays
    // white. Rows not in use also get grey text.
    const bool plain = used && !((state & GVIS_READONLY) && (col == 6 || col >= kFirstValueColumn));
    WriteCell(row, col, text, state, DT_LEFT, plain ? m_crWindow : m_crInfoBk,
              used ? common::CLR_GRID_DEFAULT : m_crGrayText);
}

void CColorView::FormatPatternCell(int row, const ColourRecord& c)
{
    const common::CPattern* p = common::PatternToDraw(c.pattern);
    // When PatternToDraw has nothing to draw for the number, the number itself is shown as text.
    if (!p) {
        WriteCell(row, 5, std::to_string(c.pattern), GVIS_READONLY, DT_LEFT, m_crWindow);
        return;
    }
    WriteCell(row, 5, "", GVIS_READONLY | common::GVIS_PATTERN, DT_LEFT, p->firstColour, p->secondColour);
    // The pattern's row data is handed to the grid after the cell is marked GVIS_PATTERN with the
    // pattern's two colours.
    m_pGrid->SetItemPattern(row, 5, p->rows.data());
}

bool CColorView::Listed(int colour) const
{
    // This is the same test FillTable counts with, so row numbers and colours stay in step.
    return ColourListed(Model().colours[static_cast<std::size_t>(colour)], m_listMode);
}

// The focus moves as a click moves it (FocusCell), so that the outline follows.
void CColorView::GoToCell(int colour, int col)
{
    // With only the header row there is no body cell to focus.
    if (!m_pGrid || m_pGrid->GetRowCount() < 2)
        return;
    const int row = kernels::RowOfListedItem(colour, kColourCount, [this](int k) { return Listed(k); });
    // Row and column are clamped into the body, so column 0 never takes the focus. Example: with 3
    // rows, a computed row of 7 becomes row 2.
    FocusCell(std::clamp(row, 1, m_pGrid->GetRowCount() - 1), std::clamp(col, 1, kColourColumns - 1));
}

void CColorView::CommitColours(bool changed)
{
    // Every edit of this table commits under kUndoColours. Callers pass changed as true only for a
    // mesh-column edit, a type cycle that reports a crossing, or a material load that reports a
    // mesh change.
    CommitEdit(kUndoColours, changed, false);
}

void CColorView::OnSetFocus(CWnd* pOldWnd)
{
    // The focused row's colour outline is shown before the base class handles the focus.
    ShowOutline(ColourFromRow(m_nFocusRow), -1);
    CParvenTableView::OnSetFocus(pOldWnd);
}

void CColorView::OnGridFocusChanged(int row, int col)
{
    // The row is compared with the focus row as it stands before the base handler runs. The
    // outline is redrawn only when the row changes and an outline is already shown, so moving
    // along one row leaves it as it is.
    const bool otherRow = row != m_nFocusRow;
    CParvenTableView::OnGridFocusChanged(row, col);
    if (otherRow && OutlineShown())
        ShowOutline(ColourFromRow(row), -1);
}

void CColorView::OnGridBeginEdit(int row, int col, UINT)
{
    const int k = ColourFromRow(row);
    if (k < 0)
        return;
    ColourRecord& c = Model().colours[static_cast<std::size_t>(k)];
    // For a colour not in use, only the swatch in column 1 reacts. Clicks on the other columns do
    // nothing.
    if (!c.inUse && col > 1)
        return;
    if (col == 1) {
        PickColour(row, k);
    } else if (col == 2) {
        const bool crossed = CycleColourType(c);
        // The whole table is refilled because a new type changes which columns apply in this row.
        FillTable();
        CommitColours(crossed);
    } else if (col == 3 && ColourColumnApplies(3, c, false)) {
        // Only cycled when the type has a rule column. The refill shows values the new rule may
        // set.
        CycleColourRule(c);
        FillTable();
        CommitColours(false);
    } else if (col == 5 && ColourColumnApplies(5, c, false)) {
        PickPattern(row, k);
    } else if (col == 7) {
        // Swell is stored as 0 or 1 and flips on each click.
        c.swell = c.swell ? 0 : 1;
        FillTable();
        CommitColours(false);
    } else if ((col == 6 || col >= kFirstValueColumn) && ColourColumnApplies(col, c, true) &&
               !ColourColumnSetByRule(col, c)) {
        // The full value is edited, not the rounded one shown.
        m_pGrid->SetItemText(row, col, common::ExactFloatText(ColourColumnField(c, col)));
    }
}

// The undo record follows the change, so that Redo brings it back.
void CColorView::PickColour(int row, int colour)
{
    ColourRecord& c = Model().colours[static_cast<std::size_t>(colour)];
    const std::optional<COLORREF> rgb = common::ChooseDisplayColour(c.packed);
    // An empty result means the colour dialog was cancelled, and nothing changes.
    if (!rgb)
        return;
    SetDisplayColour(c, GetRValue(*rgb), GetGValue(*rgb), GetBValue(*rgb));
    FormatCell(row, 1);
    // An open Blocks table is refilled too after the display colour changes.
    if (CBlockView* blocks = FindOpenView<CBlockView>())
        blocks->FillTable();
    CommitColours(false);
}

void CColorView::PickPattern(int row, int colour)
{
    ColourRecord& c = Model().colours[static_cast<std::size_t>(colour)];
    const std::optional<int> pattern = common::ChoosePattern(c.pattern);
    if (!pattern)
        return;
    // A chosen pattern below 1 is stored as 1.
    c.pattern = std::max(1, *pattern);
    FormatCell(row, 5);
    CommitColours(false);
}

std::string CColorView::CheckGridEntry(int, int col, const std::string& text)
{
    // Only the mesh column and the value columns are checked. Other columns get no check here.
    if (col != 6 && (col < kFirstValueColumn || col >= kColourColumns))
        return {};
    double value = 0, lo = 0, hi = 0;
    // Only a readable number is tested here. !(value > 0) refuses both 0 and NaN with the width
    // message, while unreadable text falls through to CheckNumberEntry.
    if (col == 6 && common::ReadWholeNumber(text, value) && !(value > 0))
        return platform::LoadString(IDS_WIDTH_NOT_POSITIVE);
    // A negative conductivity is refused in words; 0 is a material that
    // passes no heat.
    if (col == 8 && common::ReadWholeNumber(text, value) && value < 0)
        return platform::LoadString(IDS_CONDUCTIVITY_NOT_POSITIVE);
    // All other limits come from the column's range.
    ColourColumnRange(col, lo, hi);
    return common::CheckNumberEntry(text, lo, hi);
}

void CColorView::OnGridEndEdit(int row, int col, bool modified)
{
    const int k = ColourFromRow(row);
    // Edits that changed nothing, rows without a colour, and columns this method does not store
    // are only redrawn. The redraw also replaces the exact text that OnGridBeginEdit put into the
    // cell.
    if (!modified || k < 0 || (col != 4 && col != 6 && col < kFirstValueColumn)) {
        FormatCell(row, col);
        return;
    }
    ColourRecord& c = Model().colours[static_cast<std::size_t>(k)];
    const std::string text = m_pGrid->GetItemText(row, col);
    double value = 0, lo = 0, hi = 0;
    ColourColumnRange(col, lo, hi);
    if (col == 4) {
        c.name = text;
    } else if (!common::ReadWholeNumber(text, value) || value < lo || value > hi ||
               !std::isfinite(static_cast<float>(value))) {
        FormatCell(row, col);
        return;
    } else {
        // The value is stored as a float in the field that the column maps to.
        ColourColumnField(c, col) = static_cast<float>(value);
    }
    FormatCell(row, col);
    // Only a mesh-column edit commits as changed.
    CommitColours(col == 6);
}

void CColorView::OnListMode(UINT nID)
{
    // ID_LIST_ALL gives mode 0, ID_LIST_PRESENT gives 1, and any other id routed here gives 2.
    m_listMode = nID == ID_LIST_ALL ? 0 : nID == ID_LIST_PRESENT ? 1 : 2;
    FillTable();
    const CBlockView* blocks = FindOpenView<CBlockView>();
    const ShapeModel& m = Model();
    // If the Blocks table focuses a block (its row r is block r-1), the focus goes to that block's
    // colour, on the Type column. Otherwise it goes to the first row if there is one.
    if (blocks && blocks->FocusRow() >= 1 && blocks->FocusRow() <= static_cast<int>(m.blocks.count))
        GoToCell(m.blocks[static_cast<std::size_t>(blocks->FocusRow() - 1)].colour, 2);
    else if (m_pGrid->GetRowCount() > 1)
        FocusCell(1, 2);
}

void CColorView::OnUpdateListMode(CCmdUI* ui)
{
    const int mode = ui->m_nID == ID_LIST_ALL ? 0 : ui->m_nID == ID_LIST_PRESENT ? 1 : 2;
    // The item of the current mode is checked and disabled, and the other modes stay enabled.
    ui->Enable(mode != m_listMode);
    ui->SetCheck(mode == m_listMode ? 1 : 0);
}

void CColorView::OnMakeGlobal()
{
    const int k = ColourFromRow(m_nFocusRow);
    const int col = m_nFocusCol;
    // The number and swatch columns cannot be made global, and nothing changes unless the user
    // answers Yes.
    if (k < 0 || col < 2 || AfxMessageBox(IDS_MAKE_GLOBAL, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ShapeModel& m = Model();
    // A copy is taken because the loop below also writes into the focused colour's own record.
    ColourRecord source = m.colours[static_cast<std::size_t>(k)];
    // Every colour receives the value, including colours the list mode hides and colours not in
    // use.
    for (ColourRecord& c : m.colours) {
        switch (col) {
        case 2: c.type = source.type; break;
        case 3: c.rule = source.rule; break;
        case 4: c.name = source.name; break;
        case 5: c.pattern = source.pattern; break;
        case 7: c.swell = source.swell; break;
        // The mesh column and the value columns reach this default case.
        default: ColourColumnField(c, col) = ColourColumnField(source, col);
        }
    }
    FillTable();
    // It commits as changed only when the type or the mesh size was spread.
    CommitColours(col == 2 || col == 6);
}

void CColorView::OnUpdateMakeGlobal(CCmdUI* ui)
{
    // This matches the column test in OnMakeGlobal.
    ui->Enable(m_nFocusCol >= 2);
}

void CColorView::OnLoadMaterial()
{
    common::CMainFrame* main = common::GetMainFrame();
    const int k = ColourFromRow(m_nFocusRow);
    // Three things are needed: a main frame, a focused row that is a colour, and OK in the
    // material database dialog.
    if (!main || k < 0 || main->m_dlgMaterialDatabase.DoModal() != IDOK)
        return;
    const common::CMaterialRecord& r = main->m_dlgMaterialDatabase.m_material;
    bool changesMesh = false;
    const EditResult result = LoadMaterial(Model(), k, r.name, r.pa, r.la, changesMesh);
    // On failure, a message is shown only if LoadMaterial gave one, and nothing is committed.
    if (!result) {
        if (!result.message.empty())
            TheEngine().host.Tell(result.message);
        return;
    }
    for (int col = 2; col < kColourColumns; ++col)
        FormatCell(m_nFocusRow, col);
    CommitColours(changesMesh);
}

void CColorView::OnRecalcCen()
{
    CWaitCursor wait;
    Engine& e = TheEngine();
    // When the surface rules report false, nothing is committed or redrawn.
    if (!ApplySurfaceRules(e.model, e.mesh, e.run.resultsPresent))
        return;
    CommitColours(false);
    FillTable();
}

void CColorView::OnUpdateRecalcCen(CCmdUI* ui)
{
    const Engine& e = TheEngine();
    // The command is enabled only when mesh nodes exist and the model has long-wave colours.
    ui->Enable(e.mesh.nodes.Present() && HasLongWaveColours(e.model));
}

// Every face-connected part of the focused colour in the filled grid takes
// a free colour of its own from the first new colour on.
void CColorView::OnSplitColour()
{
    Engine& e = TheEngine();
    const int k = ColourFromRow(m_nFocusRow);
    if (k < 0)
        return;
    // The dialog opens with the session's last split values.
    CSplitColourDlg dlg(AfxGetMainWnd(), FormatGridUnitLabel(e.model.settings));
    dlg.m_firstColour = e.model.session.splitFirstColour;
    dlg.m_minimumVolume = e.model.session.splitMinimumVolume;
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    // The chosen values go back into the session before the split, so they are kept even if the
    // split throws.
    e.model.session.splitFirstColour = dlg.m_firstColour;
    e.model.session.splitMinimumVolume = dlg.m_minimumVolume;
    try {
        SplitColour(e.model, e.mesh, e.host, k, dlg.m_firstColour);
    } catch (const EngineError& error) {
        // An EngineError is only reported. The open tables are still refilled and the edit is
        // committed as changed.
        e.host.Tell(error.Message());
    }
    RefillOpenTables();
    CommitEdit(kUndoColours, true, false);
}

void CColorView::OnUpdateSplitColour(CCmdUI* ui)
{
    const int k = ColourFromRow(m_nFocusRow);
    // The command is enabled only at fill stage 2 or later, and only when the focused row is a
    // colour in use.
    ui->Enable(TheEngine().mesh.fillStage >= 2 && k >= 0 && Model().colours[static_cast<std::size_t>(k)].inUse);
}

BOOL CColorView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The map is built once and shared by every Colours view. The list-mode range covers
    // ID_LIST_ALL to ID_LIST_PRESENT, and ID_LIST_DEFINED is routed to the same handlers on its
    // own.
    static const CommandMap map = {
        ::OnCommandRange(ID_LIST_ALL, ID_LIST_PRESENT, &CColorView::OnListMode),
        ::OnUpdateRange(ID_LIST_ALL, ID_LIST_PRESENT, &CColorView::OnUpdateListMode),
        ::OnCommandRange(ID_LIST_DEFINED, ID_LIST_DEFINED, &CColorView::OnListMode),
        ::OnUpdate(ID_LIST_DEFINED, &CColorView::OnUpdateListMode),
        ::OnCommand(ID_MAKE_GLOBAL, &CColorView::OnMakeGlobal),
        ::OnUpdate(ID_MAKE_GLOBAL, &CColorView::OnUpdateMakeGlobal),
        ::OnCommand(ID_LOAD_MATERIAL, &CColorView::OnLoadMaterial),
        ::OnCommand(ID_RECALC_CEN, &CColorView::OnRecalcCen),
        ::OnCommand(ID_SPLIT_COLOUR, &CColorView::OnSplitColour),
        ::OnUpdate(ID_SPLIT_COLOUR, &CColorView::OnUpdateSplitColour),
        ::OnUpdate(ID_RECALC_CEN, &CColorView::OnUpdateRecalcCen),
    };
    // Commands the map does not handle go on to the base table view.
    return map.Dispatch(this, nID, nCode, pCmdUI) || CParvenTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

} // namespace parven
