// Dralo's table windows (see DraloTableView.h).
#include "dralo/app/DraloTableView.h"

#include "common/core/TableText.h"
#include "common/ui/GridCell.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/BorderView.h"
#include "dralo/app/DistView.h"
#include "dralo/app/DraloApp.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/GrepView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/app/ThermView.h"
#include "dralo/app/UvalView.h"
#include "dralo/model/editing/UndoRedo.h"

namespace dralo {

CDraloTableView::~CDraloTableView()
{
    if (!AfxGetApp() || HighlightKind() == 0)
        return;
    if (CBitmapView* bitmap = TheWindows().bitmapView) {
        bitmap->SetHighlightKind(0);
        bitmap->Redraw();
    }
}

void CDraloTableView::OnSetFocus(CWnd* pOldWnd)
{
    CBitmapView* bitmap = TheWindows().bitmapView;
    if (bitmap && HighlightKind() != 0 && bitmap->Tool() != BitmapTool::Draw && bitmap->Tool() != BitmapTool::Fill) {
        bitmap->SetHighlightKind(HighlightKind());
        bitmap->Redraw();
    }
    common::CModelTableView::OnSetFocus(pOldWnd);
}

void CDraloTableView::OnGridFocusChanged(int row, int col)
{
    const int oldRow = m_nFocusRow;
    common::CModelTableView::OnGridFocusChanged(row, col);
    if (row != oldRow)
        RepaintBitmap();
}

void CDraloTableView::StartTable(int cols, UINT id, int focusCol)
{
    InitialUpdateTable(cols, 1, 1, id, 1, focusCol);
}

void CDraloTableView::Header(int col, const std::string& text, UINT format)
{
    SetHeaderCell(col, text, m_crWindowText, format | DT_VCENTER, nullptr);
}

void CDraloTableView::NumberCell(int row, int number)
{
    SetBodyCell(row, 0, std::to_string(number), common::GVIS_READONLY, DT_RIGHT, m_crButtonFace);
}

void CDraloTableView::Cell(int row, int col, const std::string& text, UINT kind, UINT format)
{
    const bool readOnly = (kind & common::GVIS_READONLY) != 0;
    SetBodyCell(row, col, text, kind, format, readOnly ? m_crButtonFace : m_crWindow);
}

void CDraloTableView::Swatch(int row, int col, unsigned long colour)
{
    SetBodyCell(row, col, "", common::GVIS_READONLY, DT_LEFT, static_cast<COLORREF>(colour));
}

void CDraloTableView::StartFromValue(int row, int col, float value)
{
    m_pGrid->SetItemText(row, col, common::ExactFloatText(value));
}

void CDraloTableView::RecordEdit(int kind, int row, int col)
{
    Engine& e = TheEngine();
    SaveUndoRecord(e.history, e.model, kind, row, col, false, e.host);
    auto* app = dynamic_cast<CDraloApp*>(AfxGetApp());
    if (CDraloDoc* doc = app ? app->ActiveDraloDoc() : nullptr)
        doc->SetModified(true);
}

void CDraloTableView::RepaintBitmap()
{
    if (CBitmapView* bitmap = TheWindows().bitmapView)
        bitmap->Redraw();
}

std::string PositiveText(const char* format, double value)
{
    return value > 0 ? common::FormatCellValue(format, value) : std::string();
}

void RefillOpenTables()
{
    if (auto* v = FindOpenView<CMeasureView>())
        v->FillTable();
    if (auto* v = FindOpenView<CThermView>())
        v->FillTable();
    if (auto* v = FindOpenView<CBorderView>())
        v->FillTable();
    if (auto* v = FindOpenView<CDistView>())
        v->FillTable();
    if (auto* v = FindOpenView<CUvalView>())
        v->FillTable();
    if (auto* v = FindOpenView<CGrepView>())
        v->FillTable();
}

void RefillLengthTables()
{
    if (auto* v = FindOpenView<CMeasureView>())
        v->FillTable();
    if (auto* v = FindOpenView<CDistView>())
        v->FillTable();
    if (auto* v = FindOpenView<CUvalView>())
        v->FillTable();
}

} // namespace dralo
