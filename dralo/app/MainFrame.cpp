// Dralo's main window: which of its views tile together, and the title of
// the active document.
#include "dralo/app/MainFrame.h"

#include "dralo/app/BitmapView.h"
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

// The bitmap window fills the client area while it is the only window.
common::ViewGroup CMainFrame::ViewGroupOf(const CView* v) const
{
    if (dynamic_cast<const CBitmapView*>(v))
        return common::ViewGroup::Graphics;
    return common::ViewGroup::None;
}

} // namespace dralo
