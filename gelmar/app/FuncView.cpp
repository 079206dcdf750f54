// The Functions table and its link to the function graph.
#include "gelmar/app/FuncView.h"
#include "gelmar/graphics/OpenWindows.h"

#include "common/core/NumberText.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/BorderView.h"
#include "gelmar/app/ColorView.h"
#include "gelmar/app/GelmarDoc.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/MaterView.h"
#include "gelmar/app/NodeView.h"
#include "gelmar/app/VentView.h"
#include "gelmar/graphics/FuncGraphView.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/editing/CellEntry.h"
#include "gelmar/model/editing/FunctionEdits.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/functions/FunctionServices.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ViewState.h"
#include "platform/core/StringTable.h"
#include "resources/gelmar/GelmarIds.h"

#include <cstring>

namespace gelmar {

namespace {

using common::GVIS_READONLY;
using common::GVIS_REAL;
using common::GVIS_TEXT;

// Column 0 is the row number, 1 the name, 2 the shape, 3 the file, and 4 to 9 are the six
// parameter slots, one per entry of a kFuncParameterNames row.
constexpr int kFuncColumns = 10;

// Posted to itself when the table takes the focus: the graph opens once
// the focus change is over.
constexpr UINT kOpenGraph = WM_APP + 23;

// An empty name is ruled out first, because std::strchr also finds the terminating null, which
// would make any letter set match.
bool FileOnly(const FunctionRecord& f)
{
    return f.name.text[0] != '\0' && std::strchr(kFileOnlyFunctionLetters, f.name.text[0]);
}

// The names of the parameters of the analytic shapes 1..6 (string numbers;
// 0 past the last), and the ones that carry the unit of the function's
// quantity rather than minutes.
constexpr UINT kFuncParameterNames[7][6] = {{},
                                            {721},
                                            {722, 723, 724, 725},
                                            {722, 723, 724, 725, 726},
                                            {722, 723, 727, 728, 725, 729},
                                            {730, 731, 727, 732},
                                            {733, 727, 734, 732}};

// These six parameters are levels or amplitudes in the function's own unit; every other parameter
// is shown in minutes.
bool FuncParameterHasQuantityUnit(UINT name)
{
    return name == 721 || name == 722 || name == 723 || name == 730 || name == 731 || name == 733;
}

// The unit of a function's quantity by the first letter of its name; empty
// for the quantities without one.
const char* FuncQuantityUnit(char letter)
{
    // For example, a name starting with 'T' gives °C, and a letter not listed gives the empty
    // string, so no unit is shown.
    switch (letter) {
    case 'C':
        return "J/(kg.K)";
    case 'H':
        return "W/(m².K)";
    case 'I':
    case 'G':
    case 'D':
        return "W/m²";
    case 'L':
    case 'M':
        return "W/(m.K)";
    case 'P':
        return "W";
    case 'T':
        return "°C";
    case 'V':
        return "m3/s";
    default:
        return "";
    }
}

// A status text of the string table with its "%s" filled in.
std::string FuncStatusText(const std::string& format, const std::string& arg)
{
    // Only the first "%s" is filled in; a format without one comes back unchanged.
    std::string text = format;
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, arg);
    return text;
}

bool HasNoRange(const FunctionRecord& f)
{
    // All four bounds at zero is the mark of a range never computed.
    return f.rangeXMin == 0 && f.rangeXMax == 0 && f.rangeYMin == 0 && f.rangeYMax == 0;
}

} // namespace

CFuncView::CFuncView()
    : CListTableView({ModelList::Functions, kFuncColumns, 1, 10009, kUndoFunctions, 1, 1, kFuncColumns - 1,
                      IDS_DELETE_FUNCTION, true})
{
}

CFuncFrame::CFuncFrame() : CTableFrame(IDS_FUNCTIONS) {}

void CFuncFrame::OnClose()
{
    // The close is posted, not sent, so the graph's frame closes after this frame has handled its
    // own close.
    if (TheWindows().funcGraphView)
        if (CFrameWnd* graph = TheWindows().funcGraphView->GetParentFrame())
            graph->PostMessage(WM_CLOSE);
    CTableFrame::OnClose();
}

void CFuncView::RecomputeGraph()
{
    if (TheWindows().funcGraphView) {
        TheWindows().funcGraphView->ComputeGraphRange();
        TheWindows().funcGraphView->Invalidate(TRUE);
    }
}

// A table just opened takes the focus.
void CFuncView::OnInitialUpdate()
{
    CListTableView::OnInitialUpdate();
    // Posted rather than called, so the graph opens only once the table's first update and focus
    // change are over.
    PostMessage(kOpenGraph);
}

void CFuncView::FillTable()
{
    // A function read from a data file has no display range until it is
    // loaded for display; the graph needs one.
    for (std::size_t f = 0; f < TheEngine().model.functions.count; ++f)
        if (HasNoRange(TheEngine().model.functions[f]))
            LoadFunctionForDisplay(TheEngine().model, TheEngine().run.functions, TheEngine().host, f);
    CListTableView::FillTable();
}

void CFuncView::FillHeader()
{
    for (int c = 0; c < kFuncColumns; ++c)
        SetHeaderCell(c, platform::LoadString(IDS_FUNCTIONS_HEADER_FIRST + static_cast<UINT>(c)),
                      RGB(0, 0, 0), c <= 3 ? DT_LEFT : DT_RIGHT, &TheWindows().tableFont);
}

void CFuncView::FormatCell(int row, int col)
{
    // Rows with no function behind them give a negative record and are left as they are.
    const int f = RecordFromRow(row);
    if (!m_pGrid || f < 0 || col < 0 || col >= kFuncColumns)
        return;
    if (col == 0) {
        FormatNumberCell(row);
        return;
    }
    const FunctionRecord& r = TheEngine().model.functions[static_cast<std::size_t>(f)];
    switch (col) {
    case 1:
        SetBodyCell(row, col, std::string(r.name.View()), GVIS_TEXT, DT_LEFT, m_crWindow);
        return;
    case 2:
        // Read-only because a click, not typing, changes the shape: OnGridBeginEdit steps it.
        // File-only functions get the info background.
        SetBodyCell(row, col, FunctionShapeName(r.shape), GVIS_READONLY, DT_LEFT,
                    FileOnly(r) ? m_crInfoBk : m_crWindow);
        return;
    case 3:
        // Shape 0 is a function read from a file; only it has a file title.
        if (r.shape == 0)
            SetBodyCell(row, col, r.fileTitle, GVIS_READONLY, DT_LEFT, m_crWindow);
        else
            FormatDisabledCell(row, col, DT_LEFT);
        return;
    default: {
        const int p = col - 4;
        // Slots past the shape's parameter count are shown disabled; for example, shape 2 fills
        // columns 4 to 7.
        if (p < FunctionParameterCount(r.shape))
            SetBodyCell(row, col, common::FormatDecimals(r.params[p], -1), GVIS_REAL, DT_RIGHT, m_crWindow);
        else
            FormatDisabledCell(row, col, DT_RIGHT);
        return;
    }
    }
}

void CFuncView::GoToCell(int row, int col)
{
    CListTableView::GoToCell(row, col);
    RecomputeGraph();
}

void CFuncView::GoToFunction(const FunctionName& name)
{
    for (std::size_t f = 0; f < TheEngine().model.functions.count; ++f)
        if (TheEngine().model.functions[f].name == name) {
            // Rows are 1-based, so function f is on row f + 1. The focus goes to its name column.
            GoToCell(static_cast<int>(f) + 1, 1);
            return;
        }
}

void CFuncView::OnSetFocus(CWnd* pOldWnd)
{
    LinkGraphView(kLinkNone, false);
    // An open graph follows at once; otherwise opening it is posted so that it happens after the
    // focus change.
    if (TheWindows().funcGraphView)
        RecomputeGraph();
    else
        PostMessage(kOpenGraph);
    CListTableView::OnSetFocus(pOldWnd);
}

LRESULT CFuncView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kOpenGraph) {
        auto* doc = dynamic_cast<CGelmarDoc*>(GetDocument());
        // The message may arrive twice (initial update and focus); the check keeps a second graph
        // from opening.
        if (!TheWindows().funcGraphView && doc) {
            doc->OnFunctionGraph();
            // The keyboard stays with the table.
            if (auto* frame = dynamic_cast<CMDIChildWnd*>(GetParentFrame()))
                frame->MDIActivate();
        }
        RecomputeGraph();
        return 0;
    }
    return CListTableView::WindowProc(message, wParam, lParam);
}

void CFuncView::OnGridFocusChanged(int row, int col)
{
    // Read before the base handler, so that a move within the same row does not recompute the
    // graph.
    const int previous = m_nFocusRow;
    CListTableView::OnGridFocusChanged(row, col);
    if (row != previous)
        RecomputeGraph();
}

void CFuncView::OnGridBeginEdit(int row, int col, UINT)
{
    const int f = RecordFromRow(row);
    if (f < 0)
        return;
    const std::size_t index = static_cast<std::size_t>(f);
    FunctionRecord& r = TheEngine().model.functions[index];
    // Clicks on the type and file cells act as commands. The copy taken before lets a no-op be
    // told from an edit.
    if (col == 2 || col == 3) {
        const FunctionRecord before = r;
        // A new shape changes which parameter cells are enabled, so the whole table is refilled.
        if (col == 2 && StepFunctionShape(TheEngine().model, index))
            FillTable();
        if (col == 3 && r.shape == 0) {
            BrowseFunctionFile(TheEngine().model, TheEngine().view, TheEngine().host, index);
            FormatCell(row, col);
        }
        // A click that changed nothing (a file function's type, a cancelled
        // dialog) is no edit.
        if (TheEngine().model.functions[index] == before)
            return;
        RecordEdit();
        m_pGrid->Invalidate();
        // The display data is reloaded so that the graph shows the changed function.
        LoadFunctionForDisplay(TheEngine().model, TheEngine().run.functions, TheEngine().host, index);
        return;
    }
    // The editor starts from the full value, not the rounded one shown.
    if (col >= 4 && col - 4 < FunctionParameterCount(r.shape))
        m_pGrid->SetItemText(row, col, ExactFloatText(r.params[col - 4]));
}

void CFuncView::OnGridEndEdit(int row, int col, bool modified)
{
    const int f = RecordFromRow(row);
    if (f < 0)
        return;
    if (!modified) {
        // An abandoned edit gets its formatted text back, undoing what was typed.
        FormatCell(row, col);
        return;
    }
    const std::size_t index = static_cast<std::size_t>(f);
    const std::string text = m_pGrid->GetItemText(row, col);
    if (col == 1) {
        // The table is refilled even when the rename fails, because the cell holds the typed text
        // rather than the stored name.
        const bool renamed = RenameFunction(TheEngine().model, index, text, TheEngine().host);
        FillTable();
        if (!renamed)
            return;
    } else if (col >= 4) {
        const FunctionRecord before = TheEngine().model.functions[index];
        // Text that gives the same value, or is rejected, leaves the record equal to the copy, so
        // no undo record is saved.
        EditFunctionParameter(TheEngine().model, index, col - 4, text);
        FormatCell(row, col);
        if (TheEngine().model.functions[index] == before)
            return;
    } else {
        // Columns 0, 2 and 3 take no typed values; the cell is only redrawn.
        FormatCell(row, col);
        return;
    }
    RecordEdit();
    m_pGrid->Invalidate();
    LoadFunctionForDisplay(TheEngine().model, TheEngine().run.functions, TheEngine().host, index);
}

bool CFuncView::CanInsert() const
{
    // With no focused function (-1), the check uses record 0.
    return CanInsertFunction(TheEngine().model, static_cast<std::size_t>(std::max(FocusRecord(), 0)));
}

bool CFuncView::InsertIntoModel(std::size_t at)
{
    const int focus = FocusRecord();
    // The new function goes after the focused one when the insert position lies past it. For
    // example, focus 2 and position 3 insert after record 2; with no focus, it goes before record
    // 0.
    const bool after = focus >= 0 && static_cast<int>(at) > focus;
    const std::optional<std::size_t> added = InsertFunction(
        TheEngine().model, static_cast<std::size_t>(std::max(focus, 0)), after, TheEngine().host);
    if (!added)
        return false;
    LoadFunctionForDisplay(TheEngine().model, TheEngine().run.functions, TheEngine().host, *added);
    return true;
}

bool CFuncView::DeleteFromModel(std::size_t at)
{
    // Copied first, because the record is gone once the delete succeeds.
    const FunctionName name = TheEngine().model.functions[at].name;
    if (!DeleteListRecord(TheEngine().model, ModelList::Functions, at))
        return false;
    // Only the tables whose references were actually cleared are refilled, and only if they are
    // open.
    const ClearedReferences cleared = ClearFunctionReferences(TheEngine().model, name);
    if (cleared.colours)
        RefillIfOpen<CColorView>();
    if (cleared.nodeBcs)
        RefillIfOpen<CNodeView>();
    if (cleared.borderBcs)
        RefillIfOpen<CBorderView>();
    if (cleared.materialBcs)
        RefillIfOpen<CMaterView>();
    if (cleared.ventFlows)
        RefillIfOpen<CVentView>();
    return true;
}

void CFuncView::AfterListChange()
{
    UpdateAllViews();
    RecomputeGraph();
}

BOOL CFuncView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // ID_ROTATE plus the contiguous range from ID_ZOOM_WINDOW to ID_PAN counts as zoom commands.
    const bool zoom = nID == ID_ROTATE || (nID >= ID_ZOOM_WINDOW && nID <= ID_PAN);
    if (!zoom)
        return CListTableView::OnCmdMsg(nID, nCode, pCmdUI);
    if (TheWindows().funcGraphView)
        return TheWindows().funcGraphView->OnCmdMsg(nID, nCode, pCmdUI);
    // Without a graph, the items are greyed and unchecked. Returning TRUE stops the command being
    // routed on to the 3D view's handlers.
    if (nCode == CN_UPDATE_COMMAND_UI && pCmdUI) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
    }
    return TRUE;
}

// The focused function's file, or the meaning and unit of the focused
// parameter.
std::string CFuncView::StatusInfo() const
{
    const int f = RecordFromRow(m_nFocusRow);
    if (f < 0 || static_cast<std::size_t>(f) >= TheEngine().model.functions.count)
        return {};
    const FunctionRecord& r = TheEngine().model.functions[static_cast<std::size_t>(f)];
    // A file function has no parameters, so its status shows the full file path instead.
    if (r.shape == 0)
        return FuncStatusText(platform::LoadString(IDS_FILE), r.filePath);
    const int slot = m_nFocusCol - 4;
    // Only shapes 1 to 6 have name rows, and a slot whose name is 0 means that shape has no such
    // parameter.
    if (r.shape > 6 || slot < 0 || slot >= 6 || kFuncParameterNames[r.shape][slot] == 0)
        return {};
    const UINT name = kFuncParameterNames[r.shape][slot];
    // For example, shape 2 with column 5 focused gives slot 1, name 723, a quantity unit; for a
    // 'T' function that gives °C.
    const std::string unit = FuncParameterHasQuantityUnit(name) ? FuncQuantityUnit(r.name.text[0]) : "min";
    switch (name) {
    case 733:
        return FuncStatusText(platform::LoadString(IDS_TOP_LEVEL), unit);
    case 723:
        return FuncStatusText(platform::LoadString(IDS_LEVEL2), unit);
    case 731:
        return FuncStatusText(platform::LoadString(IDS_AMPLITUDO), unit);
    default:
        // Other names append their unit in brackets, for example " [min]", and nothing when the
        // quantity has no unit.
        return platform::LoadString(name) + (unit.empty() ? "" : " [" + unit + "]");
    }
}

} // namespace gelmar
