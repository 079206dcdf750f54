// The document's window commands that open the tables, the Colours table's
// list modes, the document templates of the tables and the refills the
// engine's host asks for after edits and undo.
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BorderView.h"
#include "dralo/app/DistView.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/GrepView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/ThermView.h"
#include "dralo/app/UvalView.h"
#include "dralo/model/editing/UndoRedo.h"
#include "resources/dralo/DraloIds.h"

namespace dralo {

namespace {

template <class TView> TView* OpenTable(CDocument* doc)
{
    if (CWinApp* app = AfxGetApp())
        app->OpenView<TView>(doc);
    return FindOpenView<TView>();
}

} // namespace

void AddTableTemplates(CWinApp& app)
{
    app.AddDocTemplate(CMultiDocTemplate::Create<CDraloDoc, CMeasureFrame, CMeasureView>(IDR_DRALO_DOC));
    app.AddDocTemplate(CMultiDocTemplate::Create<CDraloDoc, CThermFrame, CThermView>(IDR_DRALO_DOC));
    app.AddDocTemplate(CMultiDocTemplate::Create<CDraloDoc, CBorderFrame, CBorderView>(IDR_DRALO_DOC));
    app.AddDocTemplate(CMultiDocTemplate::Create<CDraloDoc, CDistFrame, CDistView>(IDR_DRALO_DOC));
    app.AddDocTemplate(CMultiDocTemplate::Create<CDraloDoc, CUvalFrame, CUvalView>(IDR_DRALO_DOC));
    app.AddDocTemplate(CMultiDocTemplate::Create<CDraloDoc, CGrepFrame, CGrepView>(IDR_DRALO_DOC));
}

void CDraloDoc::OnTable(UINT id)
{
    switch (id) {
    case ID_MEASURES:
        OpenTable<CMeasureView>(this);
        break;
    case ID_COLOURS:
        OpenTable<CThermView>(this);
        break;
    case ID_BORDERLINE_BCS:
        OpenTable<CBorderView>(this);
        break;
    case ID_DISTANCES:
        OpenTable<CDistView>(this);
        break;
    case ID_BORDER_U_VALUES:
        OpenTable<CUvalView>(this);
        break;
    case ID_GRAPHIC_REPORT:
        OpenTable<CGrepView>(this);
        break;
    default:
        break;
    }
}

void CDraloDoc::OnListMode(UINT id)
{
    if (CThermView* colours = OpenTable<CThermView>(this))
        colours->SetListMode(id == ID_LIST_PRESENT   ? CThermView::kListPresent
                             : id == ID_LIST_DEFINED ? CThermView::kListDefined
                                                     : CThermView::kListAll);
}

void CDraloDoc::OnUpdateListMode(CCmdUI* ui)
{
    const CThermView* colours = FindOpenView<CThermView>();
    const CThermView::ListMode mode = ui->m_nID == ID_LIST_PRESENT   ? CThermView::kListPresent
                                      : ui->m_nID == ID_LIST_DEFINED ? CThermView::kListDefined
                                                                     : CThermView::kListAll;
    ui->SetCheck(colours && colours->GetListMode() == mode);
}

BOOL CDraloDoc::OnTableCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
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
    RefillOpenTables();
    if (auto* measures = FindOpenView<CMeasureView>())
        measures->GoToColour(colour);
}

void RefillRuleTables()
{
    if (auto* colours = FindOpenView<CThermView>())
        colours->FillTable();
    if (auto* borders = FindOpenView<CUvalView>())
        borders->FillTable();
}

void GoToTableCell(int kind, int row, int column)
{
    auto* doc = dynamic_cast<CDraloDoc*>(AfxGetApp() ? AfxGetApp()->GetActiveDocument() : nullptr);
    common::CModelTableView* table = nullptr;
    switch (kind) {
    case kUndoMeasures:
        table = OpenTable<CMeasureView>(doc);
        break;
    case kUndoColours:
        table = OpenTable<CThermView>(doc);
        break;
    case kUndoDistances:
        table = OpenTable<CDistView>(doc);
        break;
    case kUndoBorderline:
        table = OpenTable<CBorderView>(doc);
        break;
    case kUndoBorderU:
        table = OpenTable<CUvalView>(doc);
        break;
    default:
        break;
    }
    if (table)
        table->GoToCell(row, column);
}

} // namespace dralo
