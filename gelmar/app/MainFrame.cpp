// Gelmar's main window: which of its views tile together.
#include "gelmar/app/MainFrame.h"

#include "gelmar/app/GelmarDoc.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/TableViews.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/graphics/FuncGraphView.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

CMainFrame::CMainFrame(const ProgramParameters& parameters)
    : common::CMainFrame({g_app.programFolder, kMaterialPropertyMask, parameters.lang, IDR_MAINFRAME,
                          ID_STATUS_PANE})
{
}

namespace {

template <class... T> bool IsOneOf(const CView* v)
{
    // A fold over || tests the view against each type in turn; a null view matches none of them.
    return ((dynamic_cast<const T*>(v) != nullptr) || ...);
}

} // namespace

ViewGroup CMainFrame::ViewGroupOf(const CView* v) const
{
    // The groups are tested in this order and the first match wins; a view of no listed type
    // belongs to no group.
    if (IsOneOf<CGraphView, CFuncGraphView>(v))
        return ViewGroup::Graphics;
    if (IsOneOf<CGridView, CCoordView, CMinGridView>(v))
        return ViewGroup::AxisTables;
    if (IsOneOf<CNodeView, CBorderView, CMaterView, CVentView, COutNodeView, CClipView>(v))
        return ViewGroup::ListTables;
    if (IsOneOf<CBlockView, COutBlockView, CFuncView>(v))
        return ViewGroup::BlockTables;
    if (IsOneOf<CColorView, CSunObstView, CReportView, CClipColorView, CControlView>(v))
        return ViewGroup::ColourTables;
    return ViewGroup::None;
}

} // namespace gelmar
