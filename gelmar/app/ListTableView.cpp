// The shared rows, commands and links of the list tables.
#include "gelmar/app/ListTableView.h"
#include "gelmar/graphics/OpenWindows.h"

#include "common/kernels/TableAxes.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/CoordView.h"
#include "gelmar/app/FuncView.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/GridView.h"
#include "gelmar/app/MainFrame.h"
#include "gelmar/model/editing/CellEntry.h"
#include "gelmar/model/editing/ConditionEdits.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/ui/MessageBox.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

using common::GVIS_READONLY;

// The shape's settings go to the shared list table, together with the Insert Before, Insert After
// and Delete command ids that every list table uses; the model list and the undo kind are kept for
// the methods below.
CListTableView::CListTableView(const Shape& shape)
    : common::CListTable<CGelmarTableView>({shape.columns, shape.fixedColumns, shape.gridId, shape.focusColumn,
                                            shape.firstMarked, shape.lastMarked, shape.deleteQuestion,
                                            shape.insertBefore, ID_INSERT_BEFORE, ID_INSERT_AFTER, ID_DELETE}),
      m_modelList(shape.list), m_undoKind(shape.undoKind)
{
}

int CListTableView::RecordCount() const
{
    // The row count is read from the model list on each call, so the table follows inserts and
    // deletes made in the model.
    return static_cast<int>(ListCount(TheEngine().model, m_modelList));
}

const LOGFONT* CListTableView::NumberFont() const
{
    return &TheWindows().tableFont;
}

// Every list holds what a run reads (a BC, a function, a control, a flow, a
// sun obstacle, an output or report definition): its edit leaves no result of
// the model as it was.
void CListTableView::RecordEdit()
{
    RecordTableEdit(m_undoKind, m_nFocusRow, m_nFocusCol);
    InvalidateResults();
}

bool CListTableView::CanInsert() const
{
    // Insertion stays open only below the list's limit: with a limit of 100 and 100 records it is
    // refused.
    return RecordCount() < static_cast<int>(ListLimit(m_modelList));
}

bool CListTableView::InsertIntoModel(std::size_t at)
{
    return InsertListRecord(TheEngine().model, m_modelList, at, TheEngine().host);
}

bool CListTableView::DeleteFromModel(std::size_t at)
{
    return DeleteListRecord(TheEngine().model, m_modelList, at);
}

void CListTableView::ShowLineInAxisTables(int axis, int line)
{
    const ModelStore& m = TheEngine().model;
    // With R/C/L on, the third axis counts its intervals from the other end.
    const int n = m.axes[static_cast<std::size_t>(axis)].n;
    const bool mirrored = m.rcl && axis == 2;
    if (CGridView* grid = FindOpenView<CGridView>()) {
        // The interval that starts at the line (the last one at the end).
        const int row = mirrored ? n - line + 1 : line + 1;
        grid->GoToCell(std::min(row, n), axis + 1);
    }
    if (CCoordView* coords = FindOpenView<CCoordView>())
        coords->GoToCell(kernels::RowOfLine(std::clamp(line, 0, n), n, mirrored), axis + 1);
}

void CListTableView::ShowFunction(const FunctionName& name)
{
    // A reference that names no function leaves the Functions table where it is.
    if (name.IsNone())
        return;
    if (CFuncView* functions = FindOpenView<CFuncView>())
        functions->GoToFunction(name);
}

void CListTableView::FormatSwatchCell(int row, int col, int colour)
{
    // A colour outside 0..kColourCount-1, including -1 for none, shows the button face.
    FormatSwatch(row, col,
                 colour >= 0 && colour < kColourCount
                     ? TheEngine().model.colours[static_cast<std::size_t>(colour)].displayColour
                     : m_crButtonFace);
}

void CListTableView::FormatBcValueCell(int row, int col, bool applies, float value,
                                       const FunctionName& reference)
{
    if (applies)
        SetBodyCell(row, col, BcValueText(value, reference), common::GVIS_TEXT | common::GVIS_NUMBER_TEXT,
                    DT_RIGHT, m_crWindow);
    else
        FormatDisabledCell(row, col, DT_RIGHT);
}

void CListTableView::StartValueEditor(int row, int col, float value, const FunctionName& reference)
{
    // A value taken from a function keeps its shown reference, and a read-only cell is left alone.
    if (reference.IsNone() && !(m_pGrid->GetItemState(row, col) & GVIS_READONLY))
        m_pGrid->SetItemText(row, col, ExactFloatText(value));
}

void CListTableView::BeginBcEdit(int row, int col, const BcCells& bc, bool applies)
{
    if (col == bc.typeColumn && applies) {
        // The type flips between 0 and 1; any non-zero type becomes 0.
        bc.type = bc.type == 0 ? 1 : 0;
        // The whole row is reformatted because the type decides which value cell is enabled.
        FormatRow(row);
        RecordEdit();
    } else if (col == bc.typeColumn + 1) {
        StartValueEditor(row, col, bc.temperature, bc.temperatureFunc);
    } else if (col == bc.typeColumn + 2) {
        StartValueEditor(row, col, bc.second, bc.secondFunc);
    }
}

bool CListTableView::StoreBcCell(int row, int col, const std::string& text, const BcCells& bc)
{
    if (col == bc.typeColumn + 1) {
        StoreBcValue(TheEngine().model, text, 'T', bc.temperature, bc.temperatureFunc, "T00");
    } else if (col == bc.typeColumn + 2) {
        // The default function name is the second letter followed by "00", for example "P00"; the
        // array ends with its terminating zero.
        const char defaultName[] = {bc.secondLetter, '0', '0', '\0'};
        StoreBcValue(TheEngine().model, text, bc.secondLetter, bc.second, bc.secondFunc, defaultName);
    } else {
        // Other columns are neither stored nor reformatted.
        return false;
    }
    FormatCell(row, col);
    // The stored value may now name a function, so the Functions table is moved to it.
    ShowBcFunction(bc, true);
    return true;
}

void CListTableView::ShowBcFunction(const BcCells& bc, bool applies)
{
    if (!applies)
        return;
    // A value cell's function is shown only when that cell matches the BC's type: the temperature
    // for type 0, the second value for type 1.
    if (m_nFocusCol == bc.typeColumn + 1 && bc.type == 0)
        ShowFunction(bc.temperatureFunc);
    else if (m_nFocusCol == bc.typeColumn + 2 && bc.type == 1)
        ShowFunction(bc.secondFunc);
}

void CListTableView::FormatColourPairCell(int row, int col, int first, int second)
{
    // Columns 1 and 3 show the first colour and columns 2 and 4 the second; for example, column 3
    // shows the first colour's number, or stays empty for -1.
    const int colour = col == 1 || col == 3 ? first : second;
    if (col <= 2)
        FormatSwatchCell(row, col, colour);
    else
        SetBodyCell(row, col, colour >= 0 ? std::to_string(colour) : std::string(), common::GVIS_UNSIGNED,
                    DT_LEFT, m_crWindow);
}

void CListTableView::RepaintIfLinked(int previousRow, int kind)
{
    // Repainting happens only when the row changed and the 3D view is outlining this table's kind.
    if (m_nFocusRow != previousRow && TheWindows().graphView && TheWindows().graphView->m_overlayKind == kind)
        TheWindows().graphView->Invalidate(FALSE);
}

void CListTableView::TakeFocusAsLinkedTable(int kind, CWnd* pOldWnd)
{
    // The function graph is closed and the minimum grid left before the view is linked, and the
    // base focus handler runs last.
    CloseFunctionGraph();
    LeaveMinimumGrid();
    LinkGraphView(kind, true);
    CListTableView::OnSetFocus(pOldWnd);
}

} // namespace gelmar
