// Parven's main window: which of its views tile together, and the title of
// the active document. The tables join their groups as they come.
#include "parven/app/MainFrame.h"

#include "parven/graphics/GraphView.h"
#include "parven/app/ParvenDoc.h"
#include "resources/parven/ParvenIds.h"

namespace parven {

CMainFrame::CMainFrame(const std::string& programFolder, int language)
    : common::CMainFrame({programFolder, kMaterialPropertyMask, language, IDR_MAINFRAME, ID_STATUS_HELP})
{
}

std::string CMainFrame::MainTitle()
{
    auto* doc = dynamic_cast<CParvenDoc*>(GetActiveDocument());
    return doc ? doc->MainTitle() : std::string();
}

void CMainFrame::UpdateMainTitle()
{
    if (auto* doc = dynamic_cast<CParvenDoc*>(GetActiveDocument()))
        doc->UpdateMainTitle();
}

common::ViewGroup CMainFrame::ViewGroupOf(const CView* v) const
{
    if (dynamic_cast<const CGraphView*>(v))
        return common::ViewGroup::Graphics;
    return common::ViewGroup::None;
}

} // namespace parven
