// The Colours table (see ThermView.h).
#include "dralo/app/ThermView.h"

#include "common/core/TableText.h"
#include "common/kernels/ColourRows.h"
#include "common/ui/CellEntryCheck.h"
#include "common/ui/ColourTableChoices.h"
#include "common/ui/GridCell.h"
#include "common/ui/MainFrame.h"
#include "common/ui/TextValueDialogs.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/BorderView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/app/core/DialogRules.h"
#include "dralo/model/editing/TableEdits.h"
#include "dralo/model/editing/UndoRedo.h"
#include "dralo/model/rules/SurfaceRules.h"
#include "dralo/model/store/ColourQueries.h"
#include "platform/core/StringTable.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/MessageBox.h"
#include "resources/dralo/DraloIds.h"

#include <algorithm>
#include <cstdio>

namespace dralo {

namespace {

constexpr UINT kColoursId = 10001;
// Six descriptive columns (number, swatch, type, rule, name, pattern) come before the twelve value
// columns, so value column c shows field c - kFirstValue.
constexpr int kThermColumns = 18;
// Columns before this one are not typed as numbers: OnGridBeginEdit turns clicks on them into
// cycles or dialogs, and of these only the name column takes text.
constexpr int kFirstValue = 6;

using common::FormatCellValue;
using common::GVIS_READONLY;
using common::GVIS_REAL;
using common::GVIS_TEXT;

const char* const kValueHeaders[kColourFieldCount] = {
    "λ\n[W/mK]", "   ε\n[-]", "θ\n[°C]", "h\n[W/m²K]", "q\n[W/m²]", "θa\n[°C]",
    "hc\n[W/m²K]", "Pc\n[W/m]", "θr\n[°C]", "   C1", "   C2", "         C3"};
// Each value column's format, when the table fills and after a value was
// typed alike: λ "%.3f"; ε, h and hc "%.2f"; the temperatures "%.1f"; q, Pc
// and C1..C3 "%g". The exact value stays with the cell: an edit starts from
// all its digits.
const char* const kColumnFormats[kColourFieldCount] = {"%.3f", "%.2f", "%.1f", "%.2f", "%g", "%.1f",
                                                       "%.2f", "%g",   "%.1f", "%g",   "%g", "%g"};

} // namespace

CThermFrame::CThermFrame() : CTableFrame(IDS_COLOURS_TITLE) {}

void CThermView::OnInitialUpdate()
{
    StartTable(kThermColumns, kColoursId, 2);
}

bool CThermView::Listed(int colour) const
{
    const ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(colour)];
    // The non-default test is handed over as a callable, so ColourListedInMode decides whether it
    // runs for the current mode.
    return kernels::ColourListedInMode(m_listMode, c.present != 0, [&c] { return IsColourRowNonDefault(c); });
}

int CThermView::RowToColour(int row) const
{
    // Rows count listed colours only. Row 1 is the first listed colour, so with List Present and
    // colours 3 and 7 present, row 2 is colour 7. A row with no listed colour gives -1.
    return kernels::ListedItemOfRow(
        row, kColourCount, [this](int k) { return Listed(k); }, -1);
}

// The focus stays on the current colour when it is listed, else goes to the
// first listed one.
void CThermView::SetListMode(ListMode mode)
{
    // The colour is read before the mode changes, because after FillTable the same row may hold
    // another colour; without a grid there is no focus to keep.
    const int current = m_pGrid ? RowToColour(FocusRow()) : -1;
    const int col = m_nFocusCol;
    m_listMode = mode;
    FillTable();
    int target = current >= 0 && Listed(current) ? current : -1;
    // The fallback is the lowest-numbered listed colour; when nothing is listed, the focus stays
    // where FillTable left it.
    for (int k = 0; k < kColourCount && target < 0; ++k)
        if (Listed(k))
            target = k;
    if (target >= 0)
        GoToCell(target, col);
}

bool CThermView::HasDefinedColour()
{
    for (const ColourRecord& c : TheEngine().model.colours)
        if (IsColourRowNonDefault(c))
            return true;
    return false;
}

void CThermView::FillTable()
{
    if (!m_pGrid)
        return;
    // The table has one header row plus one row per listed colour: List Present with five present
    // colours gives six rows.
    const int rows = 1 + kernels::ListedItemCount(kColourCount, [this](int k) { return Listed(k); });
    m_pGrid->SetRowCount(rows);
    const UINT headers[kFirstValue] = {IDS_COLOUR_COL, IDS_SWATCH, IDS_TYPE, IDS_RULE, IDS_NAME, IDS_PATTERN};
    for (int c = 0; c < kFirstValue; ++c)
        Header(c, platform::LoadString(headers[c]), DT_LEFT);
    for (int c = kFirstValue; c < kThermColumns; ++c)
        Header(c, kValueHeaders[c - kFirstValue]);
    for (int r = 1; r < rows; ++r)
        FillRow(r);
    m_pGrid->Invalidate();
}

void CThermView::FillRow(int row)
{
    const int k = RowToColour(row);
    if (k < 0)
        return;
    const ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(k)];
    const bool present = c.present != 0;
    NumberCell(row, k);
    Swatch(row, 1, c.displayColour);
    // The type is clamped into the keyword table, so a stored type of -1 shows the first keyword.
    Cell(row, 2, std::string(kTypeKeywords[static_cast<std::size_t>(std::clamp(c.type, 0, kColourTypeCount - 1))]),
         GVIS_READONLY, DT_LEFT);
    const auto& rules = kRuleKeywords[static_cast<std::size_t>(std::clamp(c.type, 0, kColourTypeCount - 1))];
    // The rule is clamped to 0..6 within the keywords of the clamped type.
    Cell(row, 3, std::string(rules[static_cast<std::size_t>(std::clamp(c.rule, 0, 6))]), GVIS_READONLY, DT_LEFT);
    Cell(row, 4, c.name, present ? UINT(GVIS_TEXT) : UINT(GVIS_READONLY), DT_LEFT);
    // The pattern number shows as text. When the pattern list is loaded and the type is MATERIAL,
    // EQUIMAT or TRANSMAT, the cell is redrawn as the pattern itself.
    Cell(row, 5, std::to_string(c.patt), GVIS_READONLY, DT_LEFT);
    if (common::CMainFrame* main = common::GetMainFrame()) {
        const common::CPatternList& patterns = main->m_dlgPatterns.GetPatterns();
        if (patterns.GetCount() > 0 && (c.type == MATERIAL || c.type == EQUIMAT || c.type == TRANSMAT)) {
            // Pattern numbers start at 1; one outside 1..count, such as 0, is drawn as pattern 1.
            const common::CPattern& p = patterns.Get(c.patt >= 1 && c.patt <= patterns.GetCount() ? c.patt : 1);
            SetBodyCell(row, 5, "", GVIS_READONLY | common::GVIS_PATTERN, DT_LEFT, p.firstColour);
            m_pGrid->SetItemFgColour(row, 5, p.secondColour);
            m_pGrid->SetItemPattern(row, 5, p.rows.data());
        }
    }
    for (int f = 0; f < kColourFieldCount; ++f)
        Cell(row, kFirstValue + f, FormatCellValue(kColumnFormats[f], ColourFieldValue(c, f)),
             present ? UINT(GVIS_REAL) : UINT(GVIS_READONLY));
}

void CThermView::GoToCell(int colour, int col)
{
    // GoToCell takes a colour, not a row, and turns it into that colour's row under the current
    // listing.
    FocusBodyCell(kernels::RowOfListedItem(colour, kColourCount, [this](int k) { return Listed(k); }), col);
}

void CThermView::AfterPropertyChange(int colour)
{
    Engine& e = TheEngine();
    // ApplySurfaceRules works on the whole model, so the whole table refills, not only the changed
    // row.
    ApplySurfaceRules(e.model, false);
    FillTable();
    RefillLengthTables();
    RecordEdit(kUndoColours, colour, m_nFocusCol);
    // The hint of the type and rule columns names the colour's new ones.
    ShowStatusHint();
}

void CThermView::OnGridBeginEdit(int row, int col, UINT)
{
    Engine& e = TheEngine();
    const int k = RowToColour(row);
    if (k < 0)
        return;
    ColourRecord& c = e.model.colours[static_cast<std::size_t>(k)];
    // The swatch is handled before the presence test, so a colour that is not present can still
    // get a display colour.
    if (col == 1) {
        PickColour(k);
        return;
    }
    if (!c.present)
        return;
    // Type and rule cells are never edited as text: the click that would start an edit advances
    // the cycle at once. A rule is refreshed only when CycleColourRule reports a change.
    if (col == 2) {
        CycleColourType(e.model, k);
        AfterPropertyChange(k);
    } else if (col == 3) {
        if (CycleColourRule(e.model, k))
            AfterPropertyChange(k);
    } else if (col == 5) {
        // Patterns apply to the same three types that FillRow draws patterns for, and the row is
        // recorded only when a pattern was chosen.
        if ((c.type == MATERIAL || c.type == EQUIMAT || c.type == TRANSMAT) && PickPattern(k)) {
            FillRow(row);
            RecordEdit(kUndoColours, k, col);
        }
    } else if (col >= kFirstValue) {
        StartFromValue(row, col, ColourFieldValue(c, col - kFirstValue));
    }
}

void CThermView::PickColour(int colour)
{
    Engine& e = TheEngine();
    if (!common::ChooseRecordColour(e.model.colours[static_cast<std::size_t>(colour)]))
        return;
    // The display colours count as part of the bitmap, so the bitmap is marked modified and its
    // window's title is updated.
    e.model.view.bitmapModified = 1;
    if (CBitmapView* bitmap = TheWindows().bitmapView)
        bitmap->UpdateTitle();
    FillTable();
    if (auto* measures = FindOpenView<CMeasureView>())
        measures->FillTable();
    if (auto* borders = FindOpenView<CBorderView>())
        borders->FillTable();
    RepaintBitmap();
    RecordEdit(kUndoColours, colour, 1);
}

bool CThermView::PickPattern(int colour)
{
    return common::ChoosePatternOf(TheEngine().model.colours[static_cast<std::size_t>(colour)].patt);
}

std::string CThermView::CheckGridEntry(int, int col, const std::string& text)
{
    if (col < kFirstValue || col >= kThermColumns)
        return {};
    double lo = 0, hi = 0;
    ColourFieldRange(col - kFirstValue, lo, hi);
    // The field's own range is narrowed to ±kLargestEntry, so the check never goes beyond that
    // even where the field's range is wider.
    return common::CheckNumberEntry(text, std::max(lo, -common::kLargestEntry), std::min(hi, common::kLargestEntry));
}

void CThermView::OnGridEndEdit(int row, int col, bool modified)
{
    Engine& e = TheEngine();
    const int k = RowToColour(row);
    // An edit that is unchanged, is off a colour row or is in a column that is not typed restores
    // the row's shown text and records nothing.
    if (k < 0 || !modified || (col != 4 && col < kFirstValue)) {
        FillRow(row);
        return;
    }
    const std::string text = m_pGrid->GetItemText(row, col);
    ColourRecord& c = e.model.colours[static_cast<std::size_t>(k)];
    if (col == 4) {
        c.name = text;
    } else {
        double value = 0;
        // Text that does not read as a number, or a value that SetColourField refuses, restores
        // the stored value without an undo record.
        if (!common::ReadWholeNumber(text, value) || !SetColourField(e.model, k, col - kFirstValue, value)) {
            FillRow(row);
            return;
        }
    }
    // The result of ApplySurfaceRules decides between refilling the whole table and redrawing only
    // the edited row.
    if (ApplySurfaceRules(e.model, false))
        FillTable();
    else
        FillRow(row);
    RefillLengthTables();
    RecordEdit(kUndoColours, k, col);
}

void CThermView::OnLoadMaterial()
{
    common::CMainFrame* main = common::GetMainFrame();
    const int k = RowToColour(m_nFocusRow);
    if (!main || k < 0 || main->m_dlgMaterialDatabase.DoModal() != IDOK)
        return;
    const common::CMaterialRecord& mat = main->m_dlgMaterialDatabase.m_material;
    const std::string refused = LoadMaterialIntoColour(TheEngine().model, k, mat.name, mat.pa, mat.la);
    // A non-empty result is the reason the material was refused; it is shown, and the colour is
    // not treated as changed.
    if (!refused.empty()) {
        AfxMessageBox(refused, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    AfterPropertyChange(k);
}

void CThermView::OnCopyRow()
{
    // This is a colour number, not a row, so it survives list-mode changes and refills; it is -1
    // when the focus is not on a colour row.
    m_copiedColour = RowToColour(m_nFocusRow);
}

void CThermView::OnPasteRow()
{
    const int to = RowToColour(m_nFocusRow);
    // With nothing copied, no target colour or a colour pasted onto itself, the command does
    // nothing.
    if (m_copiedColour < 0 || to < 0 || to == m_copiedColour)
        return;
    char question[256];
    std::snprintf(question, sizeof question, platform::LoadString(IDS_PASTE_ROW_QUESTION).c_str(), to,
                  m_copiedColour);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    BitmapModel& m = TheEngine().model;
    const ColourRecord& from = m.colours[static_cast<std::size_t>(m_copiedColour)];
    ColourRecord& c = m.colours[static_cast<std::size_t>(to)];
    // Type, rule, name, pattern and every value are copied; the target keeps its own display
    // colour and presence.
    c.type = from.type;
    c.rule = from.rule;
    c.name = from.name;
    c.patt = from.patt;
    for (int f = 0; f < kColourFieldCount; ++f)
        ColourFieldValue(c, f) = ColourFieldValue(from, f);
    AfterPropertyChange(to);
}

void CThermView::OnUpdateLoadMaterial(CCmdUI* ui)
{
    // Copy Row shares this test in the command map: both need the focus on a colour row.
    ui->Enable(RowToColour(m_nFocusRow) >= 0);
}

void CThermView::OnUpdatePasteRow(CCmdUI* ui)
{
    const int to = RowToColour(m_nFocusRow);
    ui->Enable(m_copiedColour >= 0 && to >= 0 && to != m_copiedColour);
}

// The two emissivities an EQUIMAT cavity with a rule keeps in its name.
void CThermView::OnCavityEmissivities()
{
    const int k = RowToColour(m_nFocusRow);
    if (k < 0)
        return;
    ColourRecord& c = TheEngine().model.colours[static_cast<std::size_t>(k)];
    common::CDlgCavityEmissivities dlg(IDD_CAVITY_EMISSIVITIES, IDC_EMISSIVITY_1, IDC_EMISSIVITY_2);
    float e1 = 0, e2 = 0;
    // The dialog opens with the emissivities currently held in the name. Closing it with both
    // values unchanged leaves the name and the undo history alone.
    ParseCavityEmissivities(c.name, e1, e2);
    dlg.m_e1 = e1;
    dlg.m_e2 = e2;
    if (dlg.DoModal() != IDOK || (dlg.m_e1 == e1 && dlg.m_e2 == e2))
        return;
    c.name = CavityEmissivitiesName(dlg.m_e1, dlg.m_e2);
    AfterPropertyChange(k);
}

void CThermView::OnUpdateCavityEmissivities(CCmdUI* ui)
{
    const int k = RowToColour(m_nFocusRow);
    const ColourRecord* c = k >= 0 ? &TheEngine().model.colours[static_cast<std::size_t>(k)] : nullptr;
    ui->Enable(c && c->present && c->type == EQUIMAT && c->rule > 0);
}

BOOL CThermView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        ::OnCommand(ID_LOAD_MATERIAL, &CThermView::OnLoadMaterial),
        ::OnUpdate(ID_LOAD_MATERIAL, &CThermView::OnUpdateLoadMaterial),
        ::OnCommand(ID_COPY_ROW, &CThermView::OnCopyRow),
        ::OnUpdate(ID_COPY_ROW, &CThermView::OnUpdateLoadMaterial),
        ::OnCommand(ID_PASTE_ROW, &CThermView::OnPasteRow),
        ::OnUpdate(ID_PASTE_ROW, &CThermView::OnUpdatePasteRow),
        ::OnCommand(ID_CAVITY_EMISSIVITIES, &CThermView::OnCavityEmissivities),
        ::OnUpdate(ID_CAVITY_EMISSIVITIES, &CThermView::OnUpdateCavityEmissivities),
    };
    // This view's own commands are tried first; the rest go to the base table view.
    return map.Dispatch(this, nID, nCode, pCmdUI) || CDraloTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

} // namespace dralo
