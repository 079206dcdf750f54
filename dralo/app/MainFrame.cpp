// Dralo's main window: which of its views tile together, and the title of
// the active document.
#include "dralo/app/MainFrame.h"

#include "dralo/app/BitmapView.h"
#include "dralo/app/BorderView.h"
#include "dralo/app/DistView.h"
#include "dralo/app/GrepView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/ThermView.h"
#include "dralo/app/UvalView.h"
#include "dralo/app/DraloDoc.h"
#include "resources/dralo/DraloIds.h"

namespace dralo {

CMainFrame::CMainFrame(const std::string& programFolder, int language)
    : common::CMainFrame({programFolder, kMaterialPropertyMask, language, IDR_MAINFRAME, ID_STATUS_PANE})
{
}

std::string CMainFrame::MainTitle()
{
    auto* doc = dynamic_cast<CDraloDoc*>(GetActiveDocument());
    return doc ? doc->MainTitle() : std::string("DRALO");
}

void CMainFrame::UpdateMainTitle()
{
    if (auto* doc = dynamic_cast<CDraloDoc*>(GetActiveDocument()))
        doc->UpdateTitle();
}

// The bitmap window fills the client area while it is the only window; the
// Measures, Borderline BCs and Distances tables stand beside it, the
// Colours, graphic report and Border U Values tables below.
common::ViewGroup CMainFrame::ViewGroupOf(const CView* v) const
{
    if (dynamic_cast<const CBitmapView*>(v))
        return common::ViewGroup::Graphics;
    if (dynamic_cast<const CMeasureView*>(v) || dynamic_cast<const CBorderView*>(v) ||
        dynamic_cast<const CDistView*>(v))
        return common::ViewGroup::ListTables;
    if (dynamic_cast<const CThermView*>(v) || dynamic_cast<const CGrepView*>(v) ||
        dynamic_cast<const CUvalView*>(v))
        return common::ViewGroup::ColourTables;
    return common::ViewGroup::None;
}

} // namespace dralo
