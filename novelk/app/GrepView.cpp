// The Graphic Report Definition table (see GrepView.h).
#include "novelk/app/GrepView.h"

#include "common/core/TableText.h"
#include "common/ui/CellEntryCheck.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/NovelkDoc.h"
#include "novelk/model/editing/ReportDefinition.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>
#include <cstdlib>

namespace novelk {

namespace {

using common::GVIS_READONLY;
using common::GVIS_REAL;

constexpr UINT kGrepTableId = 10012;

// Table rows start at 1 while the entries start at 0, so row 3 reads graphicReport[2]. Callers
// check the row first.
GraphicReportEntry& Entry(int row)
{
    return TheEngine().model.report.graphicReport[static_cast<std::size_t>(row - 1)];
}

const char* YesNo(bool on)
{
    return on ? "YES" : "NO";
}

} // namespace

CGrepFrame::CGrepFrame() : CTableFrame(IDS_REPORT_DEFINITION) {}

CGrepView::CGrepView()
{
    AlignReportEntries(TheEngine().model);
}

void CGrepView::OnInitialUpdate()
{
    InitialUpdateTable(kReportColumns, 1, 1, kGrepTableId, 1, 1);
}

void CGrepView::FillTable()
{
    if (!m_pGrid)
        return;
    // Row 0 is the header; rows 1 to kGraphicReportEntries hold one entry each.
    m_pGrid->SetRowCount(kGraphicReportEntries + 1);
    const bool twoD = IsTwoDimensionalModel(TheEngine().model);
    // Column 8 is headed Flow Lines for a two-dimensional model and Isoflux Lines otherwise; both
    // read the same flag.
    const char* const headers[kReportColumns] = {
        "Image",         "Create",         "Projection",     "Azimuth", "Altitude", "Object\nLines",
        "Grid\nLines",   "Isoth.\nLines",  twoD ? "Flow\nLines" : "Isoflux\nLines", "Fill    ", "Legend"};
    for (int c = 0; c < kReportColumns; ++c)
        SetHeaderCell(c, headers[c], RGB(0, 0, 0), DT_LEFT, TableFont());
    for (int r = 1; r <= kGraphicReportEntries; ++r)
        for (int c = 0; c < kReportColumns; ++c)
            FillRow(r, c);
    m_pGrid->Invalidate();
}

void CGrepView::FillRow(int row, int col)
{
    // FormatCell passes any cell here, so cells outside the body are ignored.
    if (!m_pGrid || row < 1 || row > kGraphicReportEntries || col < 0 || col >= kReportColumns)
        return;
    const GraphicReportEntry& e = Entry(row);
    if (col == 0) {
        SetBodyCell(row, 0, std::to_string(row), GVIS_READONLY, DT_LEFT, m_crButtonFace);
        m_pGrid->SetItemFont(row, 0, TableFont());
        return;
    }
    // Column 1 always shows the Create switch. The other columns depend on it.
    const bool created = (e.flags & kReportCreate) != 0;
    if (col == 1) {
        SetBodyCell(row, 1, YesNo(created), GVIS_READONLY, DT_LEFT, m_crWindow);
        return;
    }
    const bool perspective = e.projection == 0;
    // Columns 3 and 4 (the angles) only apply to the perspective projection, number 0. Column 8
    // applies to perspective or to a 2D model. For example, a created entry with projection 1 in a
    // 3D model leaves columns 3, 4 and 8 blank.
    const bool shown = created && ((col != 3 && col != 4) || perspective) &&
                       (col != 8 || perspective || IsTwoDimensionalModel(TheEngine().model));
    if (!shown) {
        SetBodyCell(row, col, "", GVIS_READONLY, DT_LEFT, m_crInfoBk);
        return;
    }
    std::string text;
    UINT state = GVIS_READONLY;
    switch (col) {
    case 2:
        text = ProjectionName(e.projection);
        break;
    case 3:
    case 4:
        text = common::FormatCellValue("%g", col == 3 ? e.azimuth : e.altitude);
        // Only the angle cells are editable as real numbers; every other cell stays read-only and
        // changes by a click.
        state = GVIS_REAL;
        break;
    case 9:
        text = FillName(e.fill);
        break;
    default: {
        // Indexed by column minus 5: 5 object lines, 6 grid lines, 7 isotherms, 8 isoflux or flow,
        // 10 legend. Column 9 is handled by the fill case, so the zero in its place only keeps the
        // legend at index 5.
        static const std::uint8_t kBits[] = {kReportObjectLines, kReportGridLines, kReportIsotherms, kReportIsoflux, 0,
                                             kReportLegend};
        text = YesNo((e.flags & kBits[col - 5]) != 0);
        break;
    }
    }
    SetBodyCell(row, col, text, state, DT_LEFT, m_crWindow);
}

void CGrepView::GoToCell(int row, int col)
{
    // The focus is kept inside the body: column 0 holds only the row numbers and is never focused.
    if (m_pGrid)
        SetGridFocus(std::clamp(row, 1, kGraphicReportEntries), std::clamp(col, 1, kReportColumns - 1));
}

void CGrepView::OnSetFocus(CWnd* pOldWnd)
{
    // Overlay kind 0 means the 3D view outlines nothing while this table has the focus.
    LinkGraphOverlay(0);
    CNovelkTableView::OnSetFocus(pOldWnd);
}

void CGrepView::OnGridBeginEdit(int row, int col, UINT)
{
    // Typed angle columns are left to the editor. Any other click toggles or cycles through
    // ClickReportEntry, which also receives the model's current view angles; false means nothing
    // changed.
    if (row < 1 || row > kGraphicReportEntries || col == 3 || col == 4)
        return;
    ModelStore& m = TheEngine().model;
    if (!ClickReportEntry(m, row - 1, col, m.output.viewAzimuth, m.output.viewAltitude))
        return;
    MarkModified();
    // A change to Create or the projection changes which cells are shown, so the row is refilled
    // from column 2 onward.
    if (col == 1 || col == 2)
        for (int c = 2; c < kReportColumns; ++c)
            FillRow(row, c);
    FillRow(row, col);
    m_pGrid->Invalidate();
}

std::string CGrepView::CheckGridEntry(int, int col, const std::string& text)
{
    if (col != 3 && col != 4)
        return {};
    // Only the angle columns are checked, each to within plus or minus kLargestEntry.
    return common::CheckNumberEntry(text, -common::kLargestEntry, common::kLargestEntry);
}

void CGrepView::OnGridEndEdit(int row, int col, bool modified)
{
    double value = 0;
    // A value is stored only when the text was changed, the cell is an angle column of a body row,
    // and the text reads as a number. The number is stored as a float.
    if (modified && (col == 3 || col == 4) && row >= 1 && row <= kGraphicReportEntries &&
        common::ReadWholeNumber(m_pGrid->GetItemText(row, col), value)) {
        (col == 3 ? Entry(row).azimuth : Entry(row).altitude) = static_cast<float>(value);
        MarkModified();
    }
    // The cell is redrawn from the stored entry in every case, so rejected text gives way to the
    // kept value.
    FillRow(row, col);
}

// The report definition is no part of what a calculation computes: the
// results stay. No undo record holds it either: no record gives the file's
// model any more.
void CGrepView::MarkModified()
{
    // Without an active document, nothing is marked.
    if (CNovelkDoc* doc = ActiveDoc())
        doc->MarkUnrecordedChange();
}

void CGrepView::OnSetAsDefault()
{
    auto* app = dynamic_cast<CNovelkApp*>(AfxGetApp());
    if (!app)
        return;
    // The model's eight entries become the program default, and settingsChanged marks the settings
    // to be saved.
    TheEngine().parameters.graphicReport = TheEngine().model.report.graphicReport;
    app->settingsChanged = true;
}

void CGrepView::OnEditCopy()
{
    if (m_pGrid)
        m_pGrid->OnEditCopy();
}

void CGrepView::OnEditPaste()
{
    if (m_pGrid)
        m_pGrid->OnEditPaste();
}

BOOL CGrepView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        ::OnCommand(ID_SET_AS_DEFAULT, &CGrepView::OnSetAsDefault),
        ::OnCommand(ID_EDIT_COPY, &CGrepView::OnEditCopy),
        ::OnCommand(ID_EDIT_PASTE, &CGrepView::OnEditPaste),
    };
    // This table's own commands are tried first; anything else goes to the shared table view.
    return map.Dispatch(this, nID, nCode, pCmdUI) || CNovelkTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

} // namespace novelk
