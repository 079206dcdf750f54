// Parven's main window: which of its views tile together.
#include "parven/app/MainFrame.h"

#include "parven/app/AreaViews.h"
#include "parven/app/BlockView.h"
#include "parven/app/BorderView.h"
#include "parven/app/BpntView.h"
#include "parven/app/ClipViews.h"
#include "parven/app/ColorView.h"
#include "parven/app/CoordView.h"
#include "parven/graphics/GraphView.h"
#include "parven/app/GridView.h"
#include "parven/app/MaterView.h"
#include "parven/app/ParvenDoc.h"
#include "resources/parven/ParvenIds.h"

namespace parven {

namespace {

template <class... TViews> bool IsOneOf(const CView* v)
{
    return (... || (dynamic_cast<const TViews*>(v) != nullptr));
}

// The Block Points table shares the right column's lower part with the BC
// and clip tables.
common::ViewGroup ParvenViewGroup(const CView* v)
{
    if (IsOneOf<CGraphView>(v))
        return common::ViewGroup::Graphics;
    if (IsOneOf<CGridView, CCoordView>(v))
        return common::ViewGroup::AxisTables;
    if (IsOneOf<CBorderView, CMaterView, CClipView, CBpntView>(v))
        return common::ViewGroup::ListTables;
    if (IsOneOf<CBlockView, CAreaView, CUView>(v))
        return common::ViewGroup::BlockTables;
    if (IsOneOf<CColorView, CClipColorView>(v))
        return common::ViewGroup::ColourTables;
    return common::ViewGroup::None;
}

} // namespace

// The Blocks, Areas and U Values tables share the lower band side by side,
// so that each of them stays in sight.
CMainFrame* NewMainFrame(const std::string& programFolder, int language)
{
    common::MainFrameSetup setup{programFolder, common::kConductivityProperties, language, IDR_MAINFRAME,
                                 ID_STATUS_HELP};
    setup.sideBySideGroups[size_t(common::ViewGroup::BlockTables)] = true;
    setup.viewGroupOf = &ParvenViewGroup;
    return new CMainFrame(setup);
}

} // namespace parven
