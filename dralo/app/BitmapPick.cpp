// The bitmap window's selection (see BitmapView.h, PickAt): the tables
// follow the colour under the click, and the focused distance of the
// Distances table takes the clicked pixel.
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/DistView.h"
#include "dralo/app/DraloApp.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/ThermView.h"
#include "dralo/model/editing/TableEdits.h"
#include "dralo/model/editing/UndoRedo.h"

#include <cmath>

namespace dralo {

// Nothing happens when none of the three tables is open or when the click lies off the bitmap,
// which GetPixelColour reports with a value below 0.
void CBitmapView::PickAt(CPoint point)
{
    auto* measures = FindOpenView<CMeasureView>();
    auto* colours = FindOpenView<CThermView>();
    auto* distances = FindOpenView<CDistView>();
    if (!measures && !colours && !distances)
        return;
    m_view.Fit();
    const double x = m_view.MapX(point.x), y = m_view.MapY(point.y);
    Engine& e = TheEngine();
    // floor rather than a cast, so that points left of or above the bitmap give negative pixels: x
    // = -0.5 gives -1, not 0.
    const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
    const int d = GetPixelColour(e.model, i, j);
    if (d < 0)
        return;
    if (measures)
        measures->GoToColour(d);
    if (colours)
        colours->GoToCell(d, 2);
    bool distancePick = false;
    if (distances && m_highlight == 4) {
        const int k = distances->FocusRow() - 1;
        const int col = distances->FocusColumn();
        // Focused columns 7 to 10 of the Distances table pass which 0 to 3, so column 9 gives 2;
        // any other column passes -1.
        const int which = col >= 7 && col <= 10 ? col - 7 : -1;
        // A click sets a distance point only in highlight mode 4, and only when the focused row
        // holds a distance whose dism is kDistanceSelect.
        distancePick = k >= 0 && k < e.model.ndis && e.model.distances[static_cast<std::size_t>(k)].dism == kDistanceSelect;
        if (distancePick && PickDistancePoint(e.model, k, which, i, j)) {
            // When a point is taken, the table is refilled, an undo record is saved with row k + 1
            // and the focused column, and the active document is marked modified.
            distances->FillTable();
            SaveUndoRecord(e.history, e.model, kUndoDistances, k + 1, col, false, e.host);
            auto* app = dynamic_cast<CDraloApp*>(AfxGetApp());
            if (CDraloDoc* doc = app ? app->ActiveDraloDoc() : nullptr)
                doc->SetModified(true);
        }
    }
    if (m_tool != BitmapTool::Draw && m_tool != BitmapTool::Fill && !distancePick)
        m_highlight = measures ? 1 : 2;
    Redraw();
}

} // namespace dralo
