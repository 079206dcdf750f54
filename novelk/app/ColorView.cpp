// The Colours table (see ColorView.h).
#include "novelk/app/ColorView.h"

#include "common/core/TableText.h"
#include "common/kernels/ColourRows.h"
#include "common/ui/CellEntryCheck.h"
#include "common/ui/ColourTableChoices.h"
#include "common/ui/MainFrame.h"
#include "common/ui/TextValueDialogs.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/NovelkDoc.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/calc/SurfaceRules.h"
#include "novelk/model/editing/GridLines.h"
#include "novelk/model/editing/Outlines.h"
#include "novelk/model/editing/TableEdits.h"
#include "novelk/model/editing/ZoneBlocks.h"
#include "novelk/model/store/ColourQueries.h"
#include "novelk/model/store/Errors.h"
#include "platform/core/StringTable.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/MessageBox.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>

namespace novelk {

namespace {

// Column layout: 0 the colour number, 1 the swatch, 2 the type, 3 the rule, 4 the name, 5 the
// pattern, and 6 to 17 the values, whose field index is the column minus kFirstValueColumn.
constexpr UINT kColourTableId = 10002;
constexpr int kColorColumns = 18;
constexpr int kFirstValueColumn = 6;

using common::GVIS_PATTERN;
using common::GVIS_READONLY;
using common::GVIS_REAL;
using common::GVIS_TEXT;
using common::GVIS_UNSIGNED;

// One header per column, in column order; columns before kFirstValueColumn are drawn left-aligned,
// the rest right-aligned.
const char* const kHeaders[kColorColumns] = {
    "Col.",      "   ",       "Type",        "CEN-rule", "Name                    \n",
    "Pat.",      "λ\n[W/mK]", "   ε\n[-]",   "θ\n[°C]",  "h\n[W/m²K]",
    "q\n[W/m²]", "θa\n[°C]",  "hc\n[W/m²K]", "Pc\n[W]",  "θr\n[°C]",
    "   C1",     "   C2",     "         C3"};

// The formats of the value columns. Every value column takes a sign, so that
// a negative conductivity, emissivity or coefficient is refused with a word
// rather than taken with its sign dropped.
const char* const kValueFormats[kColourFieldCount] = {"%.3f", "%.2f", "%.1f", "%.2f", "%g", "%.1f",
                                                      "%.2f", "%g",   "%.1f", "%g",   "%g", "%g"};

bool In(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Whether a column applies to a colour of this type and rule (the boundary
// values from θ on stand at 8..14).
bool Applies(int col, const ColourRecord& c, bool radiating)
{
    // Columns claimed by the shared mapping are settled there; any other column except 15, 16 and
    // 17 counts as applying.
    if (const auto shared = kernels::BlockTableColourColumn(col, 8))
        return kernels::ColourColumnApplies(*shared, c.type, radiating);
    const int t = c.type, rule = c.rule;
    switch (col) {
    case 15:
        // Example: BC_FREE with rule 3 shows C1, while BC_FREE with rule 7 or rule 0 does not.
        return (t == EQUIMAT && rule > 0) || (t == BC_FREE && rule >= 1 && rule <= 6);
    case 16:
    case 17:
        return In(t, {EQUIMAT, BC_FREE, BC_SKY, BC_NOSKY}) && rule > 0;
    default:
        return true;
    }
}

// Values a rule sets are shown but not typed.
bool SetByRule(int col, const ColourRecord& c)
{
    // λ (column 6) is set by the rule only for EQUIMAT, while h (column 9) and hc (column 12) are
    // set by any nonzero rule, whatever the type.
    return (col == 6 && c.type == EQUIMAT && c.rule != 0) || ((col == 9 || col == 12) && c.rule != 0);
}

} // namespace

CColorFrame::CColorFrame() : CTableFrame(IDS_COLOURS) {}

void CColorView::OnInitialUpdate()
{
    InitialUpdateTable(kColorColumns, 1, 1, kColourTableId, 1, 2);
}

bool CColorView::Listed(int colour) const
{
    const ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(colour)];
    // The in-use flag and the non-default test are both handed to ColourListedInMode, which
    // decides by m_listMode.
    return kernels::ColourListedInMode(m_listMode, c.inUse != 0, [&c] { return IsColourRowNonDefault(c); });
}

int CColorView::ColourFromRow(int row) const
{
    // Row r of the body is mapped to a colour through the same Listed test that FillTable counts
    // with, so rows and colours stay in step.
    return kernels::ListedItemOfRow(
        row, kColourCount, [this](int k) { return Listed(k); }, 0);
}

void CColorView::SetListMode(ListMode mode)
{
    m_listMode = mode;
    // A new mode changes which colours the rows stand for, so the whole table is filled again.
    FillTable();
}

void CColorView::FillTable()
{
    if (!m_pGrid)
        return;
    // The header row plus one row per listed colour: with 5 colours listed there are 6 rows.
    const int rows = 1 + kernels::ListedItemCount(kColourCount, [this](int k) { return Listed(k); });
    m_pGrid->SetRowCount(rows);
    for (int c = 0; c < kColorColumns; ++c)
        SetHeaderCell(c, kHeaders[c], RGB(0, 0, 0), c < kFirstValueColumn ? DT_LEFT : DT_RIGHT, TableFont());
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < kColorColumns; ++c)
            FillRow(r, c);
    m_pGrid->Invalidate();
}

void CColorView::FillRow(int row, int col)
{
    // Out-of-range rows and columns are ignored, so callers can pass any focus position.
    if (!m_pGrid || row < 1 || row >= m_pGrid->GetRowCount() || col < 0 || col >= kColorColumns)
        return;
    const ModelStore& m = TheEngine().model;
    const int k = ColourFromRow(row);
    const ColourRecord& c = m.colours[static_cast<std::size_t>(k)];
    const UINT format = col < kFirstValueColumn ? DT_LEFT : DT_RIGHT;
    if (col == 0) {
        // Column 0 shows the colour index itself, not the row number, on the button-face
        // background.
        SetBodyCell(row, 0, std::to_string(k), GVIS_UNSIGNED, format, m_crButtonFace);
        m_pGrid->SetItemFont(row, 0, TableFont());
        return;
    }
    if (col == 1) {
        // The swatch has no text; its background is the colour's display colour.
        SetBodyCell(row, 1, "", GVIS_READONLY, format, c.displayColour);
        return;
    }
    const bool used = c.inUse != 0;
    if (!Applies(col, c, HasRadiatingColours(m))) {
        // Columns that don't apply are left blank and read-only on the info background.
        SetBodyCell(row, col, "", GVIS_READONLY, format, m_crInfoBk, !used);
        return;
    }
    // Only colours in use get a pattern drawn; for an unused colour column 5 falls through and
    // stays empty and read-only.
    if (col == 5 && used) {
        FillPatternCell(row, c);
        return;
    }
    std::string text;
    UINT state = GVIS_READONLY;
    if (col == 2) {
        // The name lookups can return null, which is shown as an empty cell.
        text = ColourTypeName(c.type) ? ColourTypeName(c.type) : "";
    } else if (col == 3) {
        text = RuleName(c.type, c.rule) ? RuleName(c.type, c.rule) : "";
    } else if (col == 4) {
        text = c.name;
        state = GVIS_TEXT;
    } else if (col >= kFirstValueColumn) {
        // Example: column 9 is field 3 and uses the format "%.2f".
        const int field = col - kFirstValueColumn;
        const float value = ColourFieldValue(c, field);
        text = common::FormatCellValue(kValueFormats[field], value);
        state = SetByRule(col, c) ? GVIS_READONLY : GVIS_REAL;
    }
    // Every cell of an unused colour is read-only, whatever the branch above set.
    if (!used)
        state = GVIS_READONLY;
    // Used cells get the window background, except value columns that are read-only, such as an h
    // set by a rule, which get the info background like every cell of an unused colour.
    const bool plain = used && !(state & GVIS_READONLY && col >= kFirstValueColumn);
    SetBodyCell(row, col, text, state, format, plain ? m_crWindow : m_crInfoBk, !used);
}

void CColorView::FillPatternCell(int row, const ColourRecord& c)
{
    const common::CPattern* p = common::PatternToDraw(c.pattern);
    // When no pattern can be drawn, the pattern number is shown as text instead.
    if (!p) {
        SetBodyCell(row, 5, std::to_string(c.pattern), GVIS_READONLY, DT_LEFT, m_crWindow);
        return;
    }
    // The pattern's first colour fills the cell and its second colour draws the pattern rows.
    SetBodyCell(row, 5, "", GVIS_READONLY | GVIS_PATTERN, DT_LEFT, p->firstColour);
    m_pGrid->SetItemFgColour(row, 5, p->secondColour);
    m_pGrid->SetItemPattern(row, 5, p->rows.data());
}

void CColorView::GoToCell(int colour, int col)
{
    // The colour index is turned back into its row under the current list mode before the focus
    // moves.
    FocusBodyCell(kernels::RowOfListedItem(colour, kColourCount, [this](int k) { return Listed(k); }), col);
}

void CColorView::OutlineFocusColour()
{
    CGraphView* graph = TheWindows().graphView;
    // Nothing is done without a 3D view or without a body row to outline.
    if (!graph || !m_pGrid || m_pGrid->GetRowCount() < 2)
        return;
    Engine& e = TheEngine();
    EnsureCellArray(e.model, e.run, e.host);
    BuildColourOutline(e.model, graph->Faces(), e.run.cells, ColourFromRow(m_nFocusRow));
    // The overlay kind is set here directly, unlike in the clip colour table, which links it
    // through LinkGraphOverlay.
    graph->m_overlayKind = 5;
    graph->Invalidate(FALSE);
}

namespace {

// Three types have strings of their own; every other type is offset from IDS_HELP_TYPE_MATERIAL by
// its type value, so those string ids must be consecutive in type order.
UINT TypeHelpId(int type)
{
    switch (type) {
    case EQUIMAT:
        return IDS_HELP_TYPE_EQUIMAT;
    case BC_FRE_S:
        return IDS_HELP_TYPE_BC_FRE_S;
    case TRANSMAT:
        return IDS_HELP_TYPE_TRANSMAT;
    default:
        return IDS_HELP_TYPE_MATERIAL + UINT(type);
    }
}

// The help of the colour's rule; 0 for a rule its type does not have.
UINT RuleHelpId(const ColourRecord& c)
{
    if (c.rule == 0)
        return In(c.type, {MATERIAL, TRANSMAT}) ? 0 : IDS_HELP_RULE_NIHIL;
    switch (c.type) {
    case BC_SIMPL:
    case BC_FRE_S:
        return c.rule <= 3 ? IDS_HELP_RULES_SIMPLE + UINT(c.rule - 1) : 0;
    case BC_FREE:
        // Example: BC_FREE with rule 3 gives IDS_HELP_RULES_FREE + 2.
        return c.rule <= 7 ? IDS_HELP_RULES_FREE + UINT(c.rule - 1) : 0;
    case BC_SKY:
    case BC_NOSKY:
        // Rule 1 of the sky types shares the seventh free-rule string (offset 6).
        return c.rule == 1 ? IDS_HELP_RULES_FREE + 6 : 0;
    case EQUIMAT:
        return c.rule <= 12 ? IDS_HELP_RULES_EQUIMAT + UINT(c.rule - 1) : 0;
    default:
        return 0;
    }
}

} // namespace

// By the focus column: the colour's volume, its type, its rule, or what the
// value field means.
std::string CColorView::StatusHelp() const
{
    Engine& e = TheEngine();
    const int k = ColourFromRow(FocusRow());
    // No help for the header row or for a row that maps to no valid colour.
    if (FocusRow() < 1 || k < 0 || k >= kColourCount)
        return {};
    const ColourRecord& c = e.model.colours[static_cast<std::size_t>(k)];
    const int col = FocusColumn();
    if (col == 0) {
        // The volume needs the cell raster; building it can throw EngineError, which only empties
        // the help text.
        try {
            if (IsCellRasterMissing(e.run))
                EnsureCellArray(e.model, e.run, e.host);
        } catch (const EngineError&) {
            return {};
        }
        // The raster can still be missing after the attempt, and then no volume is shown.
        if (IsCellRasterMissing(e.run))
            return {};
        return platform::LoadString(IDS_COLOUR_VOLUME) + " " +
               FormatColourVolumeText(e.model, e.run.cells, k);
    }
    UINT id = 0;
    if (col == 2)
        id = TypeHelpId(c.type);
    else if (col == 3)
        id = RuleHelpId(c);
    else if (col >= kFirstValueColumn && col < kColorColumns && Applies(col, c, true))
        id = IDS_HELP_FIELD_LAMBDA + UINT(std::min(col - kFirstValueColumn, 9));
    return id ? platform::LoadString(id) : std::string();
}

void CColorView::OnSetFocus(CWnd* pOldWnd)
{
    // On focus, the 3D outline and the block table both follow the focused colour.
    OutlineFocusColour();
    ShowInBlockTable();
    CNovelkTableView::OnSetFocus(pOldWnd);
}

void CColorView::OnGridFocusChanged(int row, int col)
{
    // Taken before the base handler runs, so it compares against the previously focused row.
    const bool otherRow = row != m_nFocusRow;
    CNovelkTableView::OnGridFocusChanged(row, col);
    const CGraphView* graph = TheWindows().graphView;
    // The outline and the block table are updated only while the 3D view shows the colour outline
    // overlay.
    if (otherRow && graph && graph->m_overlayKind == 5) {
        OutlineFocusColour();
        ShowInBlockTable();
    }
}

void CColorView::ShowInBlockTable()
{
    CBlockView* blocks = FindOpenView<CBlockView>();
    // Nothing is done without an open block table or when the focus is not on a body row.
    if (!blocks || !m_pGrid || m_nFocusRow < 1 || m_nFocusRow >= m_pGrid->GetRowCount())
        return;
    blocks->ShowColour(ColourFromRow(m_nFocusRow));
}

void CColorView::CommitEdit(int colour)
{
    // A negative colour means the focus row's colour; the undo record also carries the focus
    // column.
    CommitTableEdit(kUndoColours, colour >= 0 ? colour : ColourFromRow(m_nFocusRow), m_nFocusCol);
}

void CColorView::OnGridBeginEdit(int row, int col, UINT)
{
    ModelStore& m = TheEngine().model;
    const int k = ColourFromRow(row);
    const ColourRecord& c = m.colours[static_cast<std::size_t>(k)];
    // For an unused colour, only the number and swatch columns react.
    if (row < 1 || (!c.inUse && col > 1))
        return;
    bool clicked = false;
    if (col == 1) {
        // PickColour commits on its own, so clicked stays false and no rule pass follows.
        PickColour(row, k);
    } else if (col == 2) {
        // A type click always counts as a change; a rule click counts only when CycleColourRule
        // reports one.
        CycleColourType(m, k);
        clicked = true;
    } else if (col == 3) {
        clicked = CycleColourRule(m, k);
    } else if (col == 5 && Applies(5, c, false)) {
        PickPattern(row, k);
    } else if (col >= kFirstValueColumn && Applies(col, c, true) && !SetByRule(col, c)) {
        // The full value is edited, not the rounded one shown.
        m_pGrid->SetItemText(row, col, common::ExactFloatText(ColourFieldValue(m.colours[std::size_t(k)], col - 6)));
    }
    if (!clicked)
        return;
    // A new type or rule can change other fields and columns, so the rules are applied again and
    // both tables are refilled before the undo record is saved.
    ApplySurfaceRules(m, TheEngine().run, TheEngine().host, true, false, true);
    FillTable();
    if (CBlockView* blocks = FindOpenView<CBlockView>())
        blocks->FillTable();
    CommitEdit();
}

void CColorView::PickColour(int row, int colour)
{
    // A cancelled choice changes nothing and saves no undo record.
    if (!common::ChooseRecordColour(TheEngine().model.colours[static_cast<std::size_t>(colour)]))
        return;
    FillRow(row, 1);
    // The block table is refilled because it shows the colour too.
    if (CBlockView* blocks = FindOpenView<CBlockView>())
        blocks->FillTable();
    CommitEdit();
}

void CColorView::PickPattern(int row, int colour)
{
    if (!common::ChoosePatternOf(TheEngine().model.colours[static_cast<std::size_t>(colour)].pattern))
        return;
    FillRow(row, 5);
    CommitEdit();
}

std::string CColorView::CheckGridEntry(int, int col, const std::string& text)
{
    // Only value columns are checked, each against its field's own range.
    if (col < kFirstValueColumn || col >= kColorColumns)
        return {};
    double lo = 0, hi = 0;
    ColourFieldRange(col - kFirstValueColumn, lo, hi);
    return common::CheckNumberEntry(text, lo, hi);
}

void CColorView::OnGridEndEdit(int row, int col, bool modified)
{
    ModelStore& m = TheEngine().model;
    const int k = ColourFromRow(row);
    // Columns other than the name and the values store nothing; the cell is simply refilled from
    // the model.
    if (!modified || row < 1 || (col != 4 && col < kFirstValueColumn)) {
        FillRow(row, col);
        return;
    }
    const std::string text = m_pGrid->GetItemText(row, col);
    // A copy of the record from before the edit, so an entry that changes nothing is not
    // committed.
    const ColourRecord before = m.colours[static_cast<std::size_t>(k)];
    if (col == 4) {
        m.colours[static_cast<std::size_t>(k)].name = text;
    } else {
        double value = 0;
        // Text that does not read as a number leaves the field unchanged; FillRow then shows the
        // old value again, and the comparison below ends without a commit.
        if (common::ReadWholeNumber(text, value))
            SetColourField(m, k, col - kFirstValueColumn, static_cast<float>(value));
    }
    FillRow(row, col);
    if (m.colours[static_cast<std::size_t>(k)] == before)
        return;
    // The table is refilled only when the rules changed something.
    if (ApplySurfaceRules(m, TheEngine().run, TheEngine().host, true, false, true))
        FillTable();
    // The colour edited, whichever row the list gives it after the rules.
    CommitEdit(k);
}

void CColorView::OnLoadMaterial()
{
    common::CMainFrame* main = common::GetMainFrame();
    if (!main || !m_pGrid || main->m_dlgMaterialDatabase.DoModal() != IDOK)
        return;
    const common::CMaterialRecord& r = main->m_dlgMaterialDatabase.m_material;
    const std::string refused =
        LoadMaterialIntoColour(TheEngine().model, ColourFromRow(m_nFocusRow), r.name, r.pa, static_cast<float>(r.la));
    if (!refused.empty()) {
        AfxMessageBox(refused.c_str(), MB_OK);
        return;
    }
    // Columns from the type on are refilled; the number and the swatch are left as they are.
    for (int c = 2; c < kColorColumns; ++c)
        FillRow(m_nFocusRow, c);
    CommitEdit();
}

void CColorView::OnSplitZones()
{
    Engine& e = TheEngine();
    const int colour = ColourFromRow(m_nFocusRow);
    common::CDlgSplitZones dlg(IDD_SPLIT_ZONES, IDC_FIRST_NEW_COLOUR);
    // The dialog proposes the first free colour that FindFreeColour finds.
    dlg.m_firstColour = FindFreeColour(e.model, colour);
    if (dlg.DoModal() != IDOK)
        return;
    SplitZonesOutcome outcome;
    {
        // The wait cursor covers only the split and ends before any message box.
        CWaitCursor wait;
        outcome = SplitColourZones(e.model, e.run, e.host, colour, dlg.m_firstColour);
    }
    if (outcome.status != SplitZonesStatus::Done) {
        const std::string message = SplitZonesMessage(outcome.status);
        // A status without a message ends the command silently.
        if (!message.empty())
            AfxMessageBox(message.c_str(), MB_OK);
        return;
    }
    ApplySurfaceRules(e.model, e.run, e.host, true, false, true);
    FillTable();
    CommitEdit();
    // The block table is refilled only when the model has blocks.
    if (CBlockView* blocks = FindOpenView<CBlockView>(); blocks && e.model.blocks.count > 0)
        blocks->FillTable();
    // The focus goes to the type cell of the colour that was split.
    GoToCell(colour, 2);
    if (CNovelkDoc* doc = ActiveDoc())
        doc->UpdateAllViews(nullptr);
}

void CColorView::OnRecalcCenValues()
{
    Engine& e = TheEngine();
    bool changed = false;
    {
        CWaitCursor wait;
        // Nothing here saves an undo record; the table is refilled only when the values changed.
        changed = ApplySurfaceRules(e.model, e.run, e.host, IsCellRasterMissing(e.run), true);
    }
    if (changed) {
        FillTable();
        Invalidate(FALSE);
    }
}

void CColorView::OnUpdateRecalcCenValues(CCmdUI* ui)
{
    const Engine& e = TheEngine();
    // Enabled only with results loaded, CEN recalculation switched on and long-wave colours
    // present.
    ui->Enable(e.run.resultsLoaded && e.model.calc.recalcCen != 0 && HasLongWaveColours(e.model));
}

void CColorView::OnCopyRow()
{
    // Only the index is kept, so a paste copies the source colour's properties as they are at
    // paste time.
    m_copiedColour = ColourFromRow(m_nFocusRow);
}

void CColorView::OnPasteRow()
{
    const int target = ColourFromRow(m_nFocusRow);
    // Nothing happens when no colour is held or when source and target are the same.
    if (m_copiedColour < 0 || m_copiedColour == target)
        return;
    char text[200];
    // The resource format gets the target colour first and the source colour second.
    std::snprintf(text, sizeof text, platform::LoadString(IDS_PASTE_ROW_QUESTION).c_str(), target,
                  m_copiedColour);
    if (AfxMessageBox(text, MB_YESNO) != IDYES)
        return;
    Engine& e = TheEngine();
    CopyColourProperties(e.model, target, m_copiedColour);
    ApplySurfaceRules(e.model, e.run, e.host, true, false, true);
    FillTable();
    CommitEdit();
}

void CColorView::OnUpdatePasteRow(CCmdUI* ui)
{
    ui->Enable(m_copiedColour >= 0 && m_copiedColour != ColourFromRow(m_nFocusRow));
}

void CColorView::OnCavityEmissivities()
{
    Engine& e = TheEngine();
    ColourRecord& c = e.model.colours[static_cast<std::size_t>(ColourFromRow(m_nFocusRow))];
    if (!common::ChooseCavityEmissivities(c.name, IDD_CAVITY_EMISSIVITIES, IDC_EMISSIVITY_1,
                                          IDC_EMISSIVITY_2))
        return;
    ApplySurfaceRules(e.model, e.run, e.host, true, false, true);
    FillTable();
    CommitEdit();
    Invalidate(FALSE);
}

void CColorView::OnUpdateCavityEmissivities(CCmdUI* ui)
{
    const ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(ColourFromRow(m_nFocusRow))];
    // Enabled only for a used EQUIMAT colour with a rule.
    ui->Enable(c.inUse && c.type == EQUIMAT && c.rule > 0);
}

BOOL CColorView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The map is built once, on the first call.
    static const CommandMap map = {
        ::OnCommand(ID_RECALC_CEN, &CColorView::OnRecalcCenValues),
        ::OnUpdate(ID_RECALC_CEN, &CColorView::OnUpdateRecalcCenValues),
        ::OnCommand(ID_COPY_ROW, &CColorView::OnCopyRow),
        ::OnCommand(ID_PASTE_ROW, &CColorView::OnPasteRow),
        ::OnUpdate(ID_PASTE_ROW, &CColorView::OnUpdatePasteRow),
        ::OnCommand(ID_CAVITY_EMISSIVITIES, &CColorView::OnCavityEmissivities),
        ::OnUpdate(ID_CAVITY_EMISSIVITIES, &CColorView::OnUpdateCavityEmissivities),
        ::OnCommand(ID_LOAD_MATERIAL, &CColorView::OnLoadMaterial),
        ::OnCommand(ID_SPLIT_ZONES, &CColorView::OnSplitZones),
        ::OnCommand(ID_EDIT_COPY, &CColorView::OnEditCopy),
        ::OnCommand(ID_EDIT_PASTE, &CColorView::OnEditPaste),
    };
    // Commands that the map does not handle go on to the base table view.
    return map.Dispatch(this, nID, nCode, pCmdUI) || CNovelkTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

} // namespace novelk
