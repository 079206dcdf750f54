// Dralo's main window: where its views stand by Dralo's arrangement, and the
// title of the active document.
#include "dralo/app/MainFrame.h"

#include "dralo/app/BitmapView.h"
#include "dralo/app/BorderView.h"
#include "dralo/app/DistView.h"
#include "dralo/app/GrepView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/ThermView.h"
#include "dralo/app/UvalView.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/core/ChildArrangement.h"
#include "resources/dralo/DraloIds.h"

namespace dralo {

// Passes the program folder, the material property mask, the language and Dralo's resource ids to
// the shared frame.
CMainFrame::CMainFrame(const std::string& programFolder, int language)
    : common::CMainFrame({programFolder, kMaterialPropertyMask, language, IDR_MAINFRAME, ID_STATUS_PANE})
{
}

std::string CMainFrame::MainTitle()
{
    auto* doc = dynamic_cast<CDraloDoc*>(GetActiveDocument());
    // Without an active Dralo document the title is just "DRALO".
    return doc ? doc->MainTitle() : std::string("DRALO");
}

void CMainFrame::UpdateMainTitle()
{
    if (auto* doc = dynamic_cast<CDraloDoc*>(GetActiveDocument()))
        doc->UpdateTitle();
}

namespace {

// The window of Dralo's arrangement a view stands in; none for another view.
std::optional<ChildWindow> ChildWindowOf(const CView* v)
{
    // The checks are made in this order, so a view that matches more than one class gets the first
    // window listed.
    if (dynamic_cast<const CBitmapView*>(v))
        return ChildWindow::Bitmap;
    if (dynamic_cast<const CMeasureView*>(v))
        return ChildWindow::Measures;
    if (dynamic_cast<const CBorderView*>(v))
        return ChildWindow::BorderlineBcs;
    if (dynamic_cast<const CDistView*>(v))
        return ChildWindow::Distances;
    if (dynamic_cast<const CThermView*>(v))
        return ChildWindow::Colours;
    if (dynamic_cast<const CGrepView*>(v))
        return ChildWindow::GraphicReport;
    if (dynamic_cast<const CUvalView*>(v))
        return ChildWindow::BorderUValues;
    return std::nullopt;
}

} // namespace

std::vector<std::optional<common::ClientRect>> CMainFrame::TileViews(const std::vector<CView*>& views, int width,
                                                                     int height) const
{
    // The arrangement depends on the set of open windows, so it is computed once from all views
    // before any view gets its place.
    OpenChildren open{};
    for (const CView* v : views)
        if (const auto w = ChildWindowOf(v))
            open[std::size_t(*w)] = true;
    const PerChild<common::ClientRect> rects = ArrangeChildWindows(open, width, height);
    std::vector<std::optional<common::ClientRect>> places;
    for (const CView* v : views) {
        const auto w = ChildWindowOf(v);
        // A view with no window of the arrangement gets no place; two views of the same kind get
        // the same rectangle.
        places.push_back(w ? rects[std::size_t(*w)] : std::nullopt);
    }
    return places;
}

} // namespace dralo
