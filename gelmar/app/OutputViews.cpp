// The Output Nodes, Output Blocks and Report Definition tables.
#include "gelmar/app/OutputViews.h"

#include "common/ui/AxisColumns.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/BorderView.h"
#include "gelmar/app/ColorView.h"
#include "gelmar/app/ControlView.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/MaterView.h"
#include "gelmar/app/NodeView.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/editing/ConditionEdits.h"
#include "gelmar/model/editing/OutputEdits.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/StringTable.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

namespace {

using common::GVIS_READONLY;
using common::GVIS_REAL;
using common::GVIS_UNSIGNED;

// Gives a reference to i or j for axes 0 and 1; any other axis gives k.
std::uint16_t& Index(OutputNodeRecord& r, int axis)
{
    return axis == 0 ? r.i : axis == 1 ? r.j : r.k;
}

// Columns 1 to 6 map to i1, i2, j1, j2, k1, k2; for example, column 4 gives j2. The caller must
// pass a column in 1..6, since other values index outside the array.
int Bound(const OutputBlockRecord& b, int column)
{
    const std::uint16_t bounds[6] = {b.i1, b.i2, b.j1, b.j2, b.k1, b.k2};
    return bounds[column - 1];
}

} // namespace

// ---- Output Nodes ----

COutNodeView::COutNodeView()
    : CListTableView(
          {ModelList::OutputNodes, 4, 1, 10013, kUndoOutputNodes, 1, 1, 3, IDS_DELETE_OUTPUT_NODE, true})
{
}

COutNodeFrame::COutNodeFrame() : CTableFrame(IDS_OUTPUT_NODES) {}

void COutNodeView::FillHeader()
{
    // The three axis headers take consecutive string ids from the R or X header, depending on rcl.
    const UINT first = TheEngine().model.rcl ? IDS_HEADER_R : IDS_HEADER_X;
    SetHeaderCell(0, platform::LoadString(IDS_NODE_NUMBER), RGB(0, 0, 0), DT_LEFT, &TheWindows().tableFont);
    for (int a = 0; a < 3; ++a)
        SetHeaderCell(a + 1, platform::LoadString(first + static_cast<UINT>(a)), common::AxisTextColour(a),
                      DT_RIGHT, &TheWindows().tableFont);
}

void COutNodeView::FormatCell(int row, int col)
{
    const int n = RecordFromRow(row);
    if (!m_pGrid || n < 0 || col < 0 || col > 3)
        return;
    if (col == 0) {
        FormatNumberCell(row);
        return;
    }
    const int axis = col - 1;
    // The model's single-interval axis is shown disabled.
    if (axis == SingleIntervalAxis(TheEngine().model)) {
        FormatDisabledCell(row, col, DT_RIGHT);
        return;
    }
    OutputNodeRecord& r = TheEngine().model.outputNodes[static_cast<std::size_t>(n)];
    SetBodyCell(row, col, std::to_string(ShownLineIndex(TheEngine().model, axis, Index(r, axis))),
                GVIS_UNSIGNED, DT_RIGHT, m_crWindow);
}

void COutNodeView::OnSetFocus(CWnd* pOldWnd)
{
    TakeFocusAsLinkedTable(kLinkOutputNodes, pOldWnd);
}

void COutNodeView::ShowNodeInAxisTables()
{
    const int n = FocusRecord();
    if (n < 0 || m_nFocusCol < 1 || m_nFocusCol > 3)
        return;
    const int axis = m_nFocusCol - 1;
    ShowLineInAxisTables(axis, Index(TheEngine().model.outputNodes[static_cast<std::size_t>(n)], axis));
}

void COutNodeView::OnGridFocusChanged(int row, int col)
{
    const int previous = m_nFocusRow;
    CListTableView::OnGridFocusChanged(row, col);
    // Every focus change tries to show the node; ShowNodeInAxisTables itself ignores the number
    // column.
    ShowNodeInAxisTables();
    RepaintIfLinked(previous, kLinkOutputNodes);
}

void COutNodeView::OnGridEndEdit(int row, int col, bool modified)
{
    const int n = RecordFromRow(row);
    if (n < 0)
        return;
    if (!modified || col < 1) {
        FormatCell(row, col);
        return;
    }
    OutputNodeRecord& r = TheEngine().model.outputNodes[static_cast<std::size_t>(n)];
    const OutputNodeRecord before = r;
    // An entry LineIndexEntry rejects leaves the index unchanged; the record is compared
    // afterwards to decide whether to record an undo step.
    if (const std::optional<int> v =
            LineIndexEntry(TheEngine().model, col - 1, m_pGrid->GetItemText(row, col)))
        Index(r, col - 1) = static_cast<std::uint16_t>(*v);
    FormatCell(row, col);
    ShowNodeInAxisTables();
    if (!(r == before))
        RecordEdit();
}

// ---- Output Blocks ----

COutBlockView::COutBlockView()
    : CListTableView(
          {ModelList::OutputBlocks, 7, 1, 10014, kUndoOutputBlocks, 1, 1, 6, IDS_DELETE_OUTPUT_BLOCK, true})
{
}

COutBlockFrame::COutBlockFrame() : CTableFrame(IDS_OUTPUT_BLOCKS) {}

void COutBlockView::FillHeader()
{
    // The second row of names is used when model.rcl is non-zero.
    static const char* const kBounds[2][6] = {{"Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"},
                                              {"Rmin", "Rmax", "Cmin", "Cmax", "Lmin", "Lmax"}};
    SetHeaderCell(0, platform::LoadString(IDS_NUMBER_HEADER), RGB(0, 0, 0), DT_LEFT, &TheWindows().tableFont);
    for (int c = 1; c <= 6; ++c)
        SetHeaderCell(c, kBounds[TheEngine().model.rcl ? 1 : 0][c - 1], RGB(0, 0, 0), DT_RIGHT, &TheWindows().tableFont);
}

void COutBlockView::FormatCell(int row, int col)
{
    const int n = RecordFromRow(row);
    if (!m_pGrid || n < 0 || col < 0 || col > 6)
        return;
    if (col == 0) {
        FormatNumberCell(row);
        return;
    }
    // Columns pair up by axis: 1 and 2 give axis 0, 3 and 4 give axis 1, 5 and 6 give axis 2.
    if ((col - 1) / 2 == SingleIntervalAxis(TheEngine().model)) {
        FormatDisabledCell(row, col, DT_RIGHT);
        return;
    }
    const OutputBlockRecord& b = TheEngine().model.outputBlocks[static_cast<std::size_t>(n)];
    // Bounds take real-valued entry without rcl and unsigned entry with it.
    SetBodyCell(row, col, OutputBlockBoundText(TheEngine().model, b, col),
                TheEngine().model.rcl ? GVIS_UNSIGNED : GVIS_REAL, DT_RIGHT, m_crWindow);
}

void COutBlockView::OnSetFocus(CWnd* pOldWnd)
{
    TakeFocusAsLinkedTable(kLinkOutputBlocks, pOldWnd);
}

void COutBlockView::ShowBoundInAxisTables()
{
    const int n = FocusRecord();
    if (n < 0 || m_nFocusCol < 1 || m_nFocusCol > 6)
        return;
    // Same column pairing as FormatCell.
    const int axis = (m_nFocusCol - 1) / 2;
    const int line = Bound(TheEngine().model.outputBlocks[static_cast<std::size_t>(n)], m_nFocusCol);
    ShowLineInAxisTables(
        axis, std::min(line, static_cast<int>(TheEngine().model.axes[static_cast<std::size_t>(axis)].n)));
}

void COutBlockView::OnGridFocusChanged(int row, int col)
{
    const int previous = m_nFocusRow;
    CListTableView::OnGridFocusChanged(row, col);
    ShowBoundInAxisTables();
    RepaintIfLinked(previous, kLinkOutputBlocks);
}

void COutBlockView::OnGridEndEdit(int row, int col, bool modified)
{
    const int n = RecordFromRow(row);
    if (n < 0)
        return;
    if (!modified || col < 1) {
        FormatCell(row, col);
        return;
    }
    OutputBlockRecord& r = TheEngine().model.outputBlocks[static_cast<std::size_t>(n)];
    const OutputBlockRecord before = r;
    // EditOutputBlockCell changes the record in place, and the comparison with before decides
    // whether an undo step is recorded.
    EditOutputBlockCell(TheEngine().model, r, col, m_pGrid->GetItemText(row, col));
    // An entry may push the other bound of its axis.
    FormatRow(row);
    ShowBoundInAxisTables();
    if (!(r == before))
        RecordEdit();
}

// ---- Report Definition ----

CReportView::CReportView()
    : CListTableView(
          {ModelList::ReportItems, 6, 1, 10015, kUndoReport, 1, 1, 5, IDS_DELETE_REPORT_ITEM, true})
{
}

CReportFrame::CReportFrame() : CTableFrame(IDS_REPORT_DEFINITION) {}

void CReportView::FillHeader()
{
    // Headers take consecutive string ids from IDS_REPORT_HEADER_FIRST; columns 0 to 3 are
    // left-aligned.
    for (int c = 0; c < 6; ++c)
        SetHeaderCell(c, platform::LoadString(IDS_REPORT_HEADER_FIRST + static_cast<UINT>(c)), RGB(0, 0, 0),
                      c <= 3 ? DT_LEFT : DT_RIGHT, &TheWindows().tableFont);
}

void CReportView::FormatCell(int row, int col)
{
    const int n = RecordFromRow(row);
    if (!m_pGrid || n < 0 || col < 0 || col > 5)
        return;
    const ReportItemRecord& r = TheEngine().model.reportItems[static_cast<std::size_t>(n)];
    switch (col) {
    case 0:
        FormatNumberCell(row);
        return;
    case 1:
        // Kind and sub-kind cells are read-only; they change only by stepping in OnGridBeginEdit.
        SetBodyCell(row, col, ReportKindName(r.kind), GVIS_READONLY, DT_LEFT, m_crWindow);
        return;
    case 2:
        // The number column is active only for kinds ReportKindHasNumber accepts.
        if (ReportKindHasNumber(r.kind))
            SetBodyCell(row, col, std::to_string(r.number), GVIS_UNSIGNED, DT_LEFT, m_crWindow);
        else
            FormatDisabledCell(row, col, DT_LEFT);
        return;
    case 3:
        SetBodyCell(row, col, ReportSubKindName(r.kind, r.subKind), GVIS_READONLY, DT_LEFT, m_crWindow);
        m_pGrid->SetItemFont(row, col, &TheWindows().tableFont);
        return;
    default:
        // Column 4 shows the width and column 5 the decimals.
        SetBodyCell(row, col, std::to_string(col == 4 ? r.width : r.decimals), GVIS_UNSIGNED, DT_RIGHT,
                    m_crWindow);
        return;
    }
}

void CReportView::OnSetFocus(CWnd* pOldWnd)
{
    // The report table closes the function graph but, unlike the other tables, links no graph
    // view.
    CloseFunctionGraph();
    CListTableView::OnSetFocus(pOldWnd);
}

void CReportView::ShowItemObject()
{
    const int n = FocusRecord();
    if (n < 0)
        return;
    const ReportItemRecord& r = TheEngine().model.reportItems[static_cast<std::size_t>(n)];
    const int sub = r.subKind;
    switch (r.kind) {
    case kReportColour:
        if (CColorView* colours = FindOpenView<CColorView>()) {
            // Sub-kinds 0 to 7 pick a colour column from this table, 10 to 15 go to column 22, and
            // any other sub-kind to column 1; for example, sub-kind 2 goes to column 11.
            static const int kColumnOfQuantity[] = {6, 10, 11, 12, 13, 14, 15, 16};
            const int col = sub >= 0 && sub < 8 ? kColumnOfQuantity[sub] : sub >= 10 && sub <= 15 ? 22 : 1;
            colours->GoToCell(r.number, col);
        }
        return;
    case kReportNodeBc:
        if (CNodeView* nodes = FindOpenView<CNodeView>())
            nodes->GoToCell(r.number, sub == 0 ? 5 : 6);
        return;
    case kReportBorderBc:
        if (CBorderView* border = FindOpenView<CBorderView>())
            border->GoToCell(r.number, sub == 0 ? 6 : 7);
        return;
    case kReportMaterialBc:
        if (CMaterView* material = FindOpenView<CMaterView>())
            material->GoToCell(r.number, sub == 0 ? 4 : 5);
        return;
    case kReportOutputNode:
        if (COutNodeView* nodes = FindOpenView<COutNodeView>())
            nodes->GoToCell(r.number, 1);
        return;
    case kReportOutputBlock:
        if (COutBlockView* blocks = FindOpenView<COutBlockView>())
            blocks->GoToCell(r.number, 1);
        return;
    case kReportControl:
        if (CControlView* controls = FindOpenView<CControlView>())
            controls->GoToCell(r.number, controls->FocusColumn());
        return;
    default:
        return;
    }
}

void CReportView::OnGridFocusChanged(int row, int col)
{
    CListTableView::OnGridFocusChanged(row, col);
    ShowItemObject();
}

void CReportView::OnGridBeginEdit(int row, int col, UINT)
{
    const int n = RecordFromRow(row);
    // Only the kind and sub-kind columns react; each begin-edit on them steps the value once and
    // records it as an edit.
    if (n < 0 || (col != 1 && col != 3))
        return;
    ReportItemRecord& r = TheEngine().model.reportItems[static_cast<std::size_t>(n)];
    if (col == 1) {
        StepReportKind(r);
        // A new kind refills the whole table, since the number and sub-kind cells depend on the
        // kind; a sub-kind step redraws only its own cell.
        FillTable();
    } else {
        StepReportSubKind(r);
        FormatCell(row, col);
    }
    RecordEdit();
    ShowItemObject();
    Invalidate(FALSE);
}

void CReportView::OnGridEndEdit(int row, int col, bool modified)
{
    const int n = RecordFromRow(row);
    if (n < 0)
        return;
    // Only the number, width and decimals columns accept typed text; other columns and unchanged
    // edits are only redrawn.
    if (!modified || (col != 2 && col != 4 && col != 5)) {
        FormatCell(row, col);
        return;
    }
    ReportItemRecord& r = TheEngine().model.reportItems[static_cast<std::size_t>(n)];
    const ReportItemRecord before = r;
    const ReportEntry entry = EditReportCell(r, col, m_pGrid->GetItemText(row, col), TheEngine().host);
    FormatCell(row, col);
    // The cell is redrawn in every case; a refused entry or an unchanged record records no undo
    // step.
    if (entry == ReportEntry::Refused || r == before)
        return;
    RecordEdit();
    ShowItemObject();
}

} // namespace gelmar
