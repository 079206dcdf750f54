// The Colours table.
#include "gelmar/app/ColorView.h"

#include "common/kernels/ColourRows.h"
#include "common/ui/CellEntryCheck.h"
#include "common/ui/ColourTableChoices.h"
#include "common/ui/KeepActiveWindow.h"
#include "common/ui/TextValueDialogs.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/BlockView.h"
#include "gelmar/app/CommandDialogs.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/MainFrame.h"
#include "gelmar/app/TableViews.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/editing/CellEntry.h"
#include "gelmar/model/editing/ColourEdits.h"
#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/editing/Outlines.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/radiation/SurfaceRules.h"
#include "gelmar/model/store/CellRaster.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/StringTable.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/MessageBox.h"
#include "resources/gelmar/GelmarIds.h"

#include <cstdio>
#include <new>
#include <optional>

namespace gelmar {

namespace {

constexpr UINT kColourGridId = 10002;
// Column 0 is the colour number, 1 the display colour, 2 the type, 3 the rule, 4 the name, 5 the
// pattern, 20 the solar flag; 6 to 22 except 20 hold values.
constexpr int kColorColumns = 23;

using common::GVIS_PATTERN;
using common::GVIS_READONLY;
using common::GVIS_REAL;
using common::GVIS_TEXT;
using common::GVIS_UNSIGNED;

bool In(int type, std::initializer_list<int> types)
{
    // Linear search of the short list given.
    for (int t : types)
        if (t == type)
            return true;
    return false;
}

// The columns whose rule every Colours table shares: the boundary values
// from θ on stand at 10..16.
using Shared = kernels::ColourColumn;
constexpr int kFirstBoundaryColumn = 10;

// Whether a column applies to a colour of this type and rule.
bool Applies(int col, const ColourRecord& c)
{
    // The columns the shared kernel recognises follow its rule; emissivity also depends on whether
    // the model has any radiating colour.
    if (const std::optional<Shared> shared = kernels::BlockTableColourColumn(col, kFirstBoundaryColumn)) {
        return kernels::ColourColumnApplies(
            *shared, c.type, *shared == Shared::Emissivity && HasRadiatingColours(TheEngine().model));
    }
    const int t = c.type, rule = c.rule;
    switch (col) {
    case 8:
    case 9:
        return In(t, {MATERIAL, BC_FREE, EQUIMAT, BC_FRE_S, TRANSMAT});
    case 17:
        // Column 17 needs a rule: an EQUIMAT with any positive rule, a BC_FREE only with rule 1 to
        // 6, so a BC_FREE with rule 7 shows it blank.
        return (t == EQUIMAT && rule > 0) || (t == BC_FREE && rule >= 1 && rule <= 6);
    case 18:
    case 19:
        return In(t, {BC_FREE, BC_SKY, BC_NOSKY, EQUIMAT}) && rule > 0;
    case 20:
        return In(t, {BC_SIMPL, BC_SKY});
    case 21:
    case 22:
        return t == MATERIAL;
    default:
        return true;
    }
}

// Values that a rule sets are shown but not typed.
bool SetByRule(int col, const ColourRecord& c)
{
    // With any rule set, columns 11 and 14 are always read-only, and column 6 also for an EQUIMAT.
    return c.rule != 0 && ((col == 6 && c.type == EQUIMAT) || col == 11 || col == 14);
}

bool IsValueColumn(int col)
{
    // Every value column except the solar flag, which is toggled by a click.
    return col >= 6 && col <= 22 && col != 20;
}

bool ShowsFunction(int col)
{
    // The columns whose entry may name a function, which the Functions table then shows.
    return col == 6 || col == 7 || (col >= 9 && col <= 16) || col == 21 || col == 22;
}

CMainFrame* MainFrame()
{
    // Null when the main window is not a CMainFrame; callers skip their work then.
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

} // namespace

CColorFrame::CColorFrame() : CTableFrame(IDS_COLOURS) {}

bool CColorView::IsListed(const ColourRecord& c) const
{
    // The defined check runs inside a lambda, so the kernel evaluates it only for the listing mode
    // that needs it.
    return kernels::ColourListedInMode(m_listMode, c.inUse != 0, [&c] { return IsColourDefined(c); });
}

bool CColorView::IsListed(int colour) const
{
    return IsListed(TheEngine().model.colours[static_cast<std::size_t>(colour)]);
}

int CColorView::ColourFromRow(int row) const
{
    // In list-all mode row r is colour r − 1, e.g. row 5 is colour 4; the header row and any row
    // past the last colour fall back to colour 0.
    if (m_listMode == kListAll)
        return row >= 1 && row <= kColourCount ? row - 1 : 0;
    return kernels::ListedItemOfRow(
        row, kColourCount, [this](int c) { return IsListed(c); }, 0);
}

void CColorView::OnInitialUpdate()
{
    InitialUpdateTable(kColorColumns, 1, 1, kColourGridId, 1, 2);
}

void CColorView::FillTable()
{
    if (!m_pGrid)
        return;
    // Rows are counted with the same IsListed test that ColourFromRow uses, so the row count and
    // the row-to-colour mapping agree; one more row holds the headers.
    int rows = 0;
    for (const ColourRecord& c : TheEngine().model.colours)
        rows += IsListed(c);
    // Resetting the cached volume colour makes the next StatusInfo recompute the volume text.
    m_volumeColour = -1;
    m_pGrid->SetRowCount(rows + 1);
    m_pGrid->SetColumnCount(kColorColumns);
    for (int c = 0; c < kColorColumns; ++c) {
        const bool left = c <= 5 || c == 20;
        SetHeaderCell(c, platform::LoadString(IDS_COLOURS_HEADER_FIRST + static_cast<UINT>(c)), RGB(0, 0, 0),
                      left ? DT_LEFT : DT_RIGHT, &TheWindows().tableFont);
    }
    for (int r = 1; r <= rows; ++r)
        FormatRow(r);
    m_pGrid->Invalidate();
}

void CColorView::FormatRow(int row)
{
    for (int c = 0; c < kColorColumns; ++c)
        FormatCell(row, c);
}

void CColorView::FormatCell(int row, int col)
{
    // An out-of-range cell is ignored, so callers may pass the focus row even when the table is
    // empty.
    if (!m_pGrid || row < 1 || row >= m_pGrid->GetRowCount() || col < 0 || col >= kColorColumns)
        return;
    const int n = ColourFromRow(row);
    const ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(n)];
    const UINT format = col <= 5 || col == 20 ? DT_LEFT : DT_RIGHT;
    if (col == 0) {
        SetBodyCell(row, col, std::to_string(n), GVIS_UNSIGNED, format, m_crButtonFace);
        m_pGrid->SetItemFont(row, col, &TheWindows().tableFont);
        return;
    }
    // The display colour is shown as the cell's background and edited by a click, not by typing.
    if (col == 1) {
        SetBodyCell(row, col, "", GVIS_READONLY, format, c.displayColour);
        return;
    }
    const bool used = c.inUse != 0;
    // A column that does not apply to this colour is blank, read-only and on the info background.
    if (!Applies(col, c)) {
        SetBodyCell(row, col, "", GVIS_READONLY, format, m_crInfoBk);
        return;
    }
    std::string text;
    UINT state = GVIS_READONLY;
    switch (col) {
    case 2:
        text = ColourTypeName(c.type);
        break;
    case 3:
        if (const char* rule = RuleName(c.type, c.rule))
            text = rule;
        break;
    case 4:
        text = c.name;
        state = GVIS_TEXT;
        break;
    case 5:
        break;
    case 20:
        text = c.solar ? "YES" : "NO";
        break;
    default:
        if (const ColourValueColumn* v = FindColourValueColumn(col)) {
            text = ColourValueText(c, *v);
            // A sign can be typed, so that a negative entry is refused
            // with a word rather than changed by dropping the sign.
            state = col == 8 || (col >= 17 && col <= 19) ? UINT(GVIS_REAL)
                                                         : UINT(GVIS_TEXT | common::GVIS_NUMBER_TEXT);
        }
        break;
    }
    const bool byRule = SetByRule(col, c);
    // Unused colours and values set by a rule are shown but never typed, on the info background.
    if (!used || byRule)
        state = GVIS_READONLY;
    COLORREF bk = used && !byRule ? m_crWindow : m_crInfoBk;
    if (col == 5 && used) {
        // A pattern number the pattern list does not hold draws pattern 1.
        if (CMainFrame* main = MainFrame()) {
            const common::CPatternList& patterns = main->m_dlgPatterns.GetPatterns();
            // For example a pattern of 0, or one past the list's count, is drawn as pattern 1.
            const int number = c.pattern >= 1 && c.pattern <= patterns.GetCount() ? c.pattern : 1;
            const common::CPattern& p = patterns.Get(number);
            SetBodyCell(row, col, "", GVIS_READONLY | GVIS_PATTERN, format, p.firstColour);
            m_pGrid->SetItemFgColour(row, col, p.secondColour);
            m_pGrid->SetItemPattern(row, col, p.rows.data());
            return;
        }
    }
    SetBodyCell(row, col, text, state, format, bk, !used);
}

void CColorView::GoToCell(int colour, int col)
{
    // The colour is mapped back to its row in the current listing mode before focusing.
    FocusBodyCell(kernels::RowOfListedItem(colour, kColourCount, [this](int c) { return IsListed(c); }), col);
}

void CColorView::SetListMode(int mode)
{
    // The focused colour is taken before the mode changes, because the same row shows a different
    // colour afterwards.
    const int colour = ColourFromRow(m_nFocusRow);
    m_listMode = mode;
    FillTable();
    GoToCell(colour, m_nFocusCol);
    // When the Blocks table has a focused block, the focus moves on to that block's colour in the
    // type column instead.
    if (CBlockView* blocks = FindOpenView<CBlockView>())
        if (const int b = blocks->FocusBlock(); b >= 0)
            GoToCell(TheEngine().model.blocks[static_cast<std::size_t>(b)].colour, 2);
    Invalidate(FALSE);
}

void CColorView::RecordEdit(int colour)
{
    // A negative colour means the one in the focus row.
    SaveUndoRecord(TheEngine().history, TheEngine().model, kUndoColours,
                   colour >= 0 ? colour : ColourFromRow(m_nFocusRow), m_nFocusCol, TheEngine().host);
    SetDocumentModified();
    InvalidateResults();
    UpdateModelView();
}

void CColorView::ApplyRules(bool refillAlways)
{
    // The table is refilled when the rules changed a colour, the cavity coefficient changed, or
    // the caller asks for it.
    const bool changed = ApplySurfaceRules(TheEngine().model, TheEngine().run, 0) != 0 ||
                         CavityCoefficientChanged(TheEngine().run);
    if (changed || refillAlways)
        FillTable();
}

void CColorView::OnGridBeginEdit(int row, int col, UINT)
{
    const int n = ColourFromRow(row);
    ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(n)];
    // An unused colour allows only the number and display colour columns to start an edit.
    if (!c.inUse && col > 1)
        return;
    bool edited = false;
    switch (col) {
    case 1:
        PickColour(row, n);
        return;
    case 2:
        // The type and rule cells are stepped by a click, not typed; the whole table is refilled
        // because a new type or rule changes which columns apply.
        StepColourType(TheEngine().model, n);
        ApplyRules(true);
        edited = true;
        break;
    case 3:
        // MATERIAL and TRANSMAT colours have no rule to step.
        if (c.type != MATERIAL && c.type != TRANSMAT) {
            StepColourRule(TheEngine().model, n);
            ApplyRules(true);
            edited = true;
        }
        break;
    case 5:
        if (Applies(5, c))
            PickPattern(row, n);
        return;
    case 20:
        if (Applies(20, c)) {
            // The solar flag toggles between 0 and 1 on each click.
            c.solar = c.solar ? 0 : 1;
            FormatCell(row, col);
            edited = true;
        }
        break;
    default:
        // The editor starts from the full value, not the rounded one shown.
        if (col > 5 && IsValueColumn(col) && !(m_pGrid->GetItemState(row, col) & GVIS_READONLY)) {
            const std::string shown = m_pGrid->GetItemText(row, col);
            // Only a shown text starting with a digit is replaced, so a function name or a leading
            // sign is left as it stands.
            if (!shown.empty() && shown[0] >= '0' && shown[0] <= '9')
                if (const ColourValueColumn* v = FindColourValueColumn(col))
                    m_pGrid->SetItemText(row, col, ExactFloatText(ColourValue(c, *v)));
        }
        return;
    }
    if (edited) {
        RecordEdit();
        UpdateAllViews();
    }
}

void CColorView::PickColour(int row, int colour)
{
    if (!common::ChooseRecordColour(TheEngine().model.colours[static_cast<std::size_t>(colour)]))
        return;
    FormatCell(row, 1);
    if (CBlockView* blocks = FindOpenView<CBlockView>())
        blocks->FillTable();
    RecordEdit();
    UpdateAllViews();
}

void CColorView::PickPattern(int row, int colour)
{
    if (!common::ChoosePatternOf(TheEngine().model.colours[static_cast<std::size_t>(colour)].pattern))
        return;
    FormatCell(row, 5);
    RecordEdit();
    UpdateAllViews();
}

void CColorView::OnGridEndEdit(int row, int col, bool modified)
{
    // The number column takes digits but changes nothing.
    if (!modified || col < 4) {
        // Columns 1 to 3 are changed by clicks in OnGridBeginEdit, so an end of edit there only
        // redraws the cell.
        FormatCell(row, col);
        return;
    }
    const int n = ColourFromRow(row);
    ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(n)];
    // A copy of the record before the edit, so an entry that changes nothing records no undo and
    // reapplies no rules.
    const ColourRecord before = c;
    const std::string text = m_pGrid->GetItemText(row, col);
    if (col == 4) {
        // A refused name leaves the old one, which FormatCell shows again.
        if (NameFitsDataFile(text))
            c.name = text;
        else
            AfxMessageBox(kNameDoesNotFit, MB_OK);
    } else if (IsValueColumn(col)) {
        StoreColourValue(TheEngine().model, n, col, text);
    }
    FormatCell(row, col);
    if (ShowsFunction(col))
        ShowReferencedFunction();
    if (c == before)
        return;
    ApplyRules(false);
    // The colour edited, whichever row the list gives it after the rules.
    RecordEdit(n);
}

std::string CColorView::CheckGridEntry(int, int col, const std::string& text)
{
    const ColourValueColumn* column = FindColourValueColumn(col);
    // Columns without a value description are not checked here.
    if (!column)
        return {};
    if (column->reference &&
        ReadValueOrFunction(text, column->letters, TheEngine().model).kind == CellEntry::Function)
        return {};
    // Each case gives the closed range a typed number must lie in; columns 17 to 19 and the other
    // value columns take any sign.
    switch (col) {
    case 6: // conductivity: 0 is a material that passes no heat
        return common::CheckNumberEntry(text, 0, common::kLargestEntry);
    case 8: // density
    case 9: // specific heat
        return common::CheckNumberEntry(text, common::kSmallestPositive, common::kLargestEntry);
    case 7:  // emissivity
    case 21: // solar reflection
    case 22: // solar transmission
        return common::CheckNumberEntry(text, 0, 1);
    default:
        return common::CheckNumberEntry(text, -common::kLargestEntry, common::kLargestEntry);
    }
}

void CColorView::ShowReferencedFunction()
{
    CFuncView* functions = FindOpenView<CFuncView>();
    if (!functions || !ShowsFunction(m_nFocusCol))
        return;
    const ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(ColourFromRow(m_nFocusRow))];
    const ColourValueColumn* v = FindColourValueColumn(m_nFocusCol);
    if (!v || !v->reference)
        return;
    // For conductivity, when the first function is none the second one is shown.
    const FunctionName name = m_nFocusCol == 6 && c.lambdaFunc.IsNone() ? c.lambda2Func : c.*v->reference;
    if (name.IsNone())
        return;
    // Function row f + 1 in the Functions table, the first row holding headers.
    for (std::size_t f = 0; f < TheEngine().model.functions.count; ++f)
        if (TheEngine().model.functions[f].name == name) {
            if (auto* table = dynamic_cast<CGelmarTableView*>(static_cast<CView*>(functions)))
                table->GoToCell(static_cast<int>(f) + 1, 1);
            return;
        }
}

void CColorView::OutlineFocusedColour()
{
    BuildColourOutline(TheEngine().model, TheEngine().view, TheEngine().host, ColourFromRow(m_nFocusRow));
}

void CColorView::FollowInBlocks()
{
    CBlockView* blocks = FindOpenView<CBlockView>();
    if (!blocks || TheEngine().model.blocks.count == 0)
        return;
    const int colour = ColourFromRow(m_nFocusRow);
    const int focused = blocks->FocusBlock();
    // When the focused block already has this colour, the Blocks table is left where the user put
    // it.
    if (focused >= 0 && TheEngine().model.blocks[static_cast<std::size_t>(focused)].colour == colour)
        return;
    int first = -1;
    for (std::size_t b = 0; b < TheEngine().model.blocks.count && first < 0; ++b)
        if (TheEngine().model.blocks[b].colour == colour)
            first = static_cast<int>(b);
    // In list mode 1 the Blocks table is refilled for this colour, even when no block has it;
    // otherwise it only jumps to the first block with it, if any.
    if (blocks->ListMode() == 1) {
        blocks->SetListMode(1, colour, first);
    } else if (first >= 0) {
        blocks->GoToCell(first, 2);
    }
}

void CColorView::OnGridFocusChanged(int row, int col)
{
    // The Blocks and Functions tables follow the colour; the keyboard stays
    // in the window the user types in: this table for a focus change inside
    // it, the other table that showed a colour here (a zone typed into the
    // Controls table) for one it made.
    const common::KeepActiveWindow keep;
    // The previous row is taken before the base call updates m_nFocusRow.
    const int previousRow = m_nFocusRow;
    CGelmarTableView::OnGridFocusChanged(row, col);
    if (LinkedTableKind() == kLinkColourOutline && row != previousRow) {
        OutlineFocusedColour();
        if (TheWindows().graphView)
            TheWindows().graphView->Invalidate(FALSE);
    }
    FollowInBlocks();
    if (ShowsFunction(col))
        ShowReferencedFunction();
}

void CColorView::OnSetFocus(CWnd* pOldWnd)
{
    CloseFunctionGraph();
    // An outline is linked only when a 3D view is open and there are blocks to outline.
    if (TheWindows().graphView && TheEngine().model.blocks.count > 0) {
        OutlineFocusedColour();
        LinkGraphView(kLinkColourOutline, true);
    }
    FollowInBlocks();
    CGelmarTableView::OnSetFocus(pOldWnd);
}

void CColorView::OnEditCopy()
{
    // Copy and paste are handed to the grid when one exists.
    if (m_pGrid)
        m_pGrid->OnEditCopy();
}

void CColorView::OnEditPaste()
{
    if (m_pGrid)
        m_pGrid->OnEditPaste();
}

void CColorView::OnLoadMaterial()
{
    CMainFrame* main = MainFrame();
    if (!main || main->m_dlgMaterialDatabase.DoModal() != IDOK)
        return;
    // The chosen database record is copied field by field into the material properties.
    const common::CMaterialRecord& r = main->m_dlgMaterialDatabase.m_material;
    MaterialProperties material;
    material.name = r.name;
    material.pattern = r.pa;
    material.conductivity = r.la;
    material.density = r.ro;
    material.heatCapacity = r.ce;
    material.solarReflection = r.kr;
    material.solarTransmission = r.kt;
    const std::string refused = LoadMaterialIntoColour(TheEngine().model, ColourFromRow(m_nFocusRow), material);
    // A non-empty text is the reason the material was refused; the colour stays unchanged and no
    // undo is recorded.
    if (!refused.empty()) {
        AfxMessageBox(refused, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Every column from the type on is redrawn, since loading can change any of them.
    for (int c = 2; c < kColorColumns; ++c)
        FormatCell(m_nFocusRow, c);
    RecordEdit();
}

void CColorView::OnCopyRow()
{
    // The row is kept, not the colour; OnPasteRow maps it to a colour through the listing mode in
    // force at paste time.
    m_copiedRow = m_nFocusRow;
}

void CColorView::OnPasteRow()
{
    const int target = ColourFromRow(m_nFocusRow), source = ColourFromRow(m_copiedRow);
    char text[200];
    // The question is formatted into a 200-character buffer; snprintf cuts a longer text short.
    std::snprintf(text, sizeof text, platform::LoadString(IDS_PASTE_ROW_QUESTION).c_str(), target, source);
    if (AfxMessageBox(text, MB_YESNO) != IDYES)
        return;
    PasteColourRow(TheEngine().model, target, source);
    ApplyRules(true);
    RecordEdit();
}

void CColorView::OnUpdatePasteRow(CCmdUI* ui)
{
    // Row 0 is the header, so pasting needs a copied body row other than the focus row.
    ui->Enable(m_copiedRow > 0 && m_copiedRow != m_nFocusRow);
}

void CColorView::OnCavityEmissivities()
{
    ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(ColourFromRow(m_nFocusRow))];
    if (!common::ChooseCavityEmissivities(c.name, IDD_CAVITY_EMISSIVITIES, 1259, 1260))
        return;
    // Rules are reapplied and the table refilled after the dialog's OK.
    ApplyRules(true);
    RecordEdit();
    Invalidate(FALSE);
}

void CColorView::OnUpdateCavityEmissivities(CCmdUI* ui)
{
    const ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(ColourFromRow(m_nFocusRow))];
    // Only an in-use EQUIMAT colour with a rule has cavity emissivities.
    ui->Enable(c.inUse && c.type == EQUIMAT && c.rule > 0);
}

void CColorView::OnSplitZones()
{
    const int colour = ColourFromRow(m_nFocusRow);
    common::CDlgSplitZones dlg(IDD_SPLIT_ZONES, 1282);
    // The dialog proposes a free colour found from the focused one as the first new colour.
    dlg.m_firstColour = FindFreeColour(TheEngine().model, colour);
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    const SplitZonesResult result =
        SplitColourZones(TheEngine().model, TheEngine().run, TheEngine().host, colour, dlg.m_firstColour);
    ApplyRules(true);
    RecordEdit();
    if (CBlockView* blocks = FindOpenView<CBlockView>())
        blocks->FillTable();
    // The focus goes to the first new colour, or back to the split colour when none was made.
    GoToCell(result.firstNewColour >= 0 ? result.firstNewColour : colour, 2);
    UpdateAllViews();
}

void CColorView::OnUpdateListMode(CCmdUI* ui)
{
    // One handler serves all three menu items; the item's ID picks the mode it stands for.
    const int mode = ui->m_nID == ID_COLOURS_LIST_ALL       ? kListAll
                     : ui->m_nID == ID_COLOURS_LIST_PRESENT ? kListPresent
                                                            : kListDefined;
    ui->Enable(m_listMode != mode);
    ui->SetCheck(m_listMode == mode);
}

BOOL CColorView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        ::OnCommand(ID_EDIT_COPY, &CColorView::OnEditCopy),
        ::OnCommand(ID_EDIT_PASTE, &CColorView::OnEditPaste),
        ::OnCommand(ID_LOAD_MATERIAL, &CColorView::OnLoadMaterial),
        ::OnCommand(ID_COPY_ROW, &CColorView::OnCopyRow),
        ::OnCommand(ID_PASTE_ROW, &CColorView::OnPasteRow),
        ::OnUpdate(ID_PASTE_ROW, &CColorView::OnUpdatePasteRow),
        ::OnCommand(ID_CAVITY_EMISSIVITIES, &CColorView::OnCavityEmissivities),
        ::OnUpdate(ID_CAVITY_EMISSIVITIES, &CColorView::OnUpdateCavityEmissivities),
        ::OnCommand(ID_SPLIT_ZONES, &CColorView::OnSplitZones),
        ::OnCommand(ID_COLOURS_LIST_ALL, &CColorView::OnListAll),
        ::OnCommand(ID_COLOURS_LIST_PRESENT, &CColorView::OnListPresent),
        ::OnCommand(ID_COLOURS_LIST_DEFINED, &CColorView::OnListDefined),
        ::OnUpdate(ID_COLOURS_LIST_ALL, &CColorView::OnUpdateListMode),
        ::OnUpdate(ID_COLOURS_LIST_PRESENT, &CColorView::OnUpdateListMode),
        ::OnUpdate(ID_COLOURS_LIST_DEFINED, &CColorView::OnUpdateListMode),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CGelmarTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

// "Colour volume" and the volume of the focused row's colour.
std::string CColorView::StatusInfo() const
{
    if (!m_pGrid || m_nFocusRow < 1 || m_nFocusRow >= m_pGrid->GetRowCount())
        return {};
    const int colour = ColourFromRow(m_nFocusRow);
    const ModelStore& m = TheEngine().model;
    // Every edit of the grid or the blocks changes the volume, whichever
    // window made it.
    const std::uint64_t inputs = ColourVolumeInputs(m);
    // The volume is recomputed only when the focused colour or the inputs changed, since
    // rasterising the model is costly.
    if (colour != m_volumeColour || inputs != m_volumeInputs) {
        // A model too large to paint into cells has no volume to show.
        try {
            m_volumeText = FormatColourVolumeText(m, RasteriseModel(m), colour);
        } catch (const std::bad_alloc&) {
            // The cache is cleared so the next call tries again.
            m_volumeColour = -1;
            return {};
        }
        m_volumeColour = colour;
        m_volumeInputs = inputs;
    }
    return platform::LoadString(IDS_COLOUR_VOLUME) + " " + m_volumeText;
}
} // namespace gelmar
