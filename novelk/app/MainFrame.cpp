// Novelk's main window: which of its views tile together.
#include "novelk/app/MainFrame.h"

#include "novelk/app/AreaView.h"
#include "novelk/app/BcViews.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipColorView.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/GrepView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/MinGridView.h"
#include "novelk/app/NovelkDoc.h"
#include "novelk/app/UView.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

namespace {

// The tables join their groups (grid, boundary conditions, blocks and
// colours) as they come.
common::ViewGroup NovelkViewGroup(const CView* v)
{
    // The checks run in order, so the first matching type decides the group. The 3D view alone
    // forms the graphics group.
    if (dynamic_cast<const CGraphView*>(v))
        return common::ViewGroup::Graphics;
    // The grid, minimum grid and coordinates tables tile together as axis tables.
    if (dynamic_cast<const CGridView*>(v) || dynamic_cast<const CMinGridView*>(v) ||
        dynamic_cast<const CCoordView*>(v))
        return common::ViewGroup::AxisTables;
    if (dynamic_cast<const CNodeView*>(v) || dynamic_cast<const CBorderView*>(v) ||
        dynamic_cast<const CMaterView*>(v) || dynamic_cast<const CClipView*>(v))
        return common::ViewGroup::ListTables;
    if (dynamic_cast<const CBlockView*>(v) || dynamic_cast<const CAreaView*>(v) || dynamic_cast<const CUView*>(v))
        return common::ViewGroup::BlockTables;
    if (dynamic_cast<const CColorView*>(v) || dynamic_cast<const CGrepView*>(v) ||
        dynamic_cast<const CClipColorView*>(v))
        return common::ViewGroup::ColourTables;
    // Any other view joins no group.
    return common::ViewGroup::None;
}

} // namespace

CMainFrame* NewMainFrame(const std::string& programFolder, int language)
{
    // The fields are set by position: program folder, conductivity properties, language, main
    // frame resource and status pane id. The grouping function is set afterwards.
    common::MainFrameSetup setup{programFolder, common::kConductivityProperties, language, IDR_MAINFRAME,
                                 ID_STATUS_PANE};
    setup.viewGroupOf = &NovelkViewGroup;
    return new CMainFrame(setup);
}

} // namespace novelk
