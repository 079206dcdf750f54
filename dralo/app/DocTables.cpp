// The document's window commands that open the tables, the Colours table's
// list modes, the document templates of the tables and the refills the
// engine's host asks for after edits and undo.
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/BorderView.h"
#include "dralo/app/DistView.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/GrepView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/ThermView.h"
#include "dralo/app/UvalView.h"
#include "dralo/model/editing/UndoRedo.h"
#include "resources/dralo/DraloIds.h"

#include <utility>

namespace dralo {

namespace {

// OpenView opens the view or activates the one already open. The result is then looked up among
// the open views, so it is null when there is no application or no such view is open.
template <class TView> TView* OpenTable(CDocument* doc)
{
    if (CWinApp* app = AfxGetApp())
        app->OpenView<TView>(doc);
    return FindOpenView<TView>();
}

} // namespace

// Each table gets its own template, pairing CDraloDoc with that table's frame and view under the
// same resource id.
void AddTableTemplates(CWinApp& app)
{
    app.AddDocTemplate(CMultiDocTemplate::Create<CDraloDoc, CMeasureFrame, CMeasureView>(IDR_DRALO_DOC));
    app.AddDocTemplate(CMultiDocTemplate::Create<CDraloDoc, CThermFrame, CThermView>(IDR_DRALO_DOC));
    app.AddDocTemplate(CMultiDocTemplate::Create<CDraloDoc, CBorderFrame, CBorderView>(IDR_DRALO_DOC));
    app.AddDocTemplate(CMultiDocTemplate::Create<CDraloDoc, CDistFrame, CDistView>(IDR_DRALO_DOC));
    app.AddDocTemplate(CMultiDocTemplate::Create<CDraloDoc, CUvalFrame, CUvalView>(IDR_DRALO_DOC));
    app.AddDocTemplate(CMultiDocTemplate::Create<CDraloDoc, CGrepFrame, CGrepView>(IDR_DRALO_DOC));
}

namespace {

// Opens (or activates) the table of a window command; the open table.
common::CModelTableView* OpenTableOf(CDocument* doc, UINT command)
{
    // A command not listed here opens nothing and gives null.
    switch (command) {
    case ID_MEASURES:
        return OpenTable<CMeasureView>(doc);
    case ID_COLOURS:
        return OpenTable<CThermView>(doc);
    case ID_BORDERLINE_BCS:
        return OpenTable<CBorderView>(doc);
    case ID_DISTANCES:
        return OpenTable<CDistView>(doc);
    case ID_BORDER_U_VALUES:
        return OpenTable<CUvalView>(doc);
    case ID_GRAPHIC_REPORT:
        return OpenTable<CGrepView>(doc);
    default:
        return nullptr;
    }
}

} // namespace

void CDraloDoc::OnTable(UINT id)
{
    // The table that opens is not needed here, so the result is dropped.
    OpenTableOf(this, id);
}

void CDraloDoc::OpenModelTables()
{
    OpenTable<CMeasureView>(this);
    OpenTable<CThermView>(this);
    // The Borderline BCs table opens only when the model has borders; the other three always open.
    if (TheEngine().model.nbor > 0)
        OpenTable<CBorderView>(this);
    OpenTable<CUvalView>(this);
}

void CDraloDoc::OnListMode(UINT id)
{
    // Choosing a list mode opens the Colours table if needed. Any id other than List Present or
    // List Defined means List All.
    if (CThermView* colours = OpenTable<CThermView>(this))
        colours->SetListMode(id == ID_LIST_PRESENT   ? CThermView::kListPresent
                             : id == ID_LIST_DEFINED ? CThermView::kListDefined
                                                     : CThermView::kListAll);
}

void CDraloDoc::OnUpdateListMode(CCmdUI* ui)
{
    const CThermView* colours = FindOpenView<CThermView>();
    // The menu id maps to a mode in the same way as in OnListMode.
    const CThermView::ListMode mode = ui->m_nID == ID_LIST_PRESENT   ? CThermView::kListPresent
                                      : ui->m_nID == ID_LIST_DEFINED ? CThermView::kListDefined
                                                                     : CThermView::kListAll;
    // Enabled in the other modes of an open table; List Defined also needs a
    // colour to list.
    ui->Enable(colours && colours->GetListMode() != mode &&
               (mode != CThermView::kListDefined || CThermView::HasDefinedColour()));
    // Only the current mode of an open Colours table is checked; with no open table, none is
    // checked.
    ui->SetCheck(colours && colours->GetListMode() == mode);
}

BOOL CDraloDoc::OnTableCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // Each range holds a single id. All the table commands share OnTable, which tells them apart
    // through OpenTableOf's switch.
    static const CommandMap map = {
        OnCommandRange(ID_MEASURES, ID_MEASURES, &CDraloDoc::OnTable),         OnCommandRange(ID_COLOURS, ID_COLOURS, &CDraloDoc::OnTable),
        OnCommandRange(ID_BORDERLINE_BCS, ID_BORDERLINE_BCS, &CDraloDoc::OnTable),   OnCommandRange(ID_DISTANCES, ID_DISTANCES, &CDraloDoc::OnTable),
        OnCommandRange(ID_BORDER_U_VALUES, ID_BORDER_U_VALUES, &CDraloDoc::OnTable),  OnCommandRange(ID_GRAPHIC_REPORT, ID_GRAPHIC_REPORT, &CDraloDoc::OnTable),
        OnCommandRange(ID_LIST_ALL, ID_LIST_ALL, &CDraloDoc::OnListMode),      OnCommandRange(ID_LIST_PRESENT, ID_LIST_PRESENT, &CDraloDoc::OnListMode),
        OnCommandRange(ID_LIST_DEFINED, ID_LIST_DEFINED, &CDraloDoc::OnListMode),  OnUpdate(ID_LIST_ALL, &CDraloDoc::OnUpdateListMode),
        OnUpdate(ID_LIST_PRESENT, &CDraloDoc::OnUpdateListMode), OnUpdate(ID_LIST_DEFINED, &CDraloDoc::OnUpdateListMode),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI);
}

void RefreshTablesAfterEdit(int colour)
{
    // Every open table is filled again, and the Measures table then moves to the edited colour.
    RefillOpenTables();
    if (auto* measures = FindOpenView<CMeasureView>())
        measures->GoToColour(colour);
}

// Only the Colours and Border U Values tables are filled again here.
void RefillRuleTables()
{
    if (auto* colours = FindOpenView<CThermView>())
        colours->FillTable();
    if (auto* borders = FindOpenView<CUvalView>())
        borders->FillTable();
}

// The kind is an undo kind. The three dialog kinds run their dialog's command again through the
// main window, the pixel kind brings the bitmap window back, and the table kinds open their table
// and move to the cell. A table's GoToCell may clamp the cell, as the Distances table does.
void GoToTableCell(int kind, int row, int column)
{
    static constexpr std::pair<int, UINT> kTables[] = {{kUndoMeasures, ID_MEASURES},
                                                       {kUndoColours, ID_COLOURS},
                                                       {kUndoDistances, ID_DISTANCES},
                                                       {kUndoBorderline, ID_BORDERLINE_BCS},
                                                       {kUndoBorderU, ID_BORDER_U_VALUES}};
    // The model's dialogs open again on the values now restored.
    static constexpr std::pair<int, UINT> kDialogs[] = {
        {kUndoCalcParameters, ID_CALC_PARAMETERS}, {kUndoDerived, ID_DERIVED_PROPERTIES}, {kUndoTitle, ID_TITLE}};
    for (auto [k, command] : kDialogs)
        if (k == kind && AfxGetMainWnd())
            AfxGetMainWnd()->OnCmdMsg(command, CN_COMMAND, nullptr);
    auto* doc = AfxGetApp() ? AfxGetApp()->GetActiveDocument() : nullptr;
    // A pixel or colour edit was made in the bitmap window: it comes to the
    // front again.
    if (kind == kUndoPixels && doc)
        AfxGetApp()->OpenView<CBitmapView>(doc);
    // A kind not in this list, such as the pixel kind, opens no table.
    for (auto [k, command] : kTables)
        if (k == kind)
            if (common::CModelTableView* table = OpenTableOf(doc, command))
                table->GoToCell(row, column);
}

} // namespace dralo
