// The axis-table look of the block programs' table windows (see
// BlockTableView.h).
#include "common/blockui/BlockTableView.h"

#include "common/ui/MainFrame.h"

#include <cstring>

namespace common {

CBlockTableView::CBlockTableView()
{
    // A negative lfHeight asks for a character height of 14 logical units.
    m_font.lfHeight = -14;
    m_font.lfWeight = FW_NORMAL;
    m_font.lfCharSet = ANSI_CHARSET;
    m_font.lfQuality = 2; // proof quality
    // Copying at most size-1 bytes leaves the last byte as the zero set by the value-initialised
    // m_font, so the name stays terminated.
    std::strncpy(m_font.lfFaceName, "Arial Symbol1", sizeof m_font.lfFaceName - 1);
}

AxisTableLook CBlockTableView::AxisLook(const LOGFONT* font, bool rcl) const
{
    AxisTableLook look;
    look.window = m_crWindow;
    look.buttonFace = m_crButtonFace;
    look.infoBk = m_crInfoBk;
    look.font = font;
    look.rcl = rcl;
    return look;
}

// Pattern numbers are 1-based; for example, 0 or count+1 both fall back to pattern 1.
const CPattern* PatternToDraw(int pattern)
{
    CMainFrame* main = GetMainFrame();
    if (!main)
        return nullptr;
    const CPatternList& patterns = main->m_dlgPatterns.GetPatterns();
    if (patterns.GetCount() < 1)
        return nullptr;
    return &patterns.Get(pattern >= 1 && pattern <= patterns.GetCount() ? pattern : 1);
}

// The column points into the axis vectors, so it is valid only while that GridAxis is alive and
// unresized.
AxisColumn AxisColumnOf(const kernels::GridAxis& a, int axis, bool rcl)
{
    AxisColumn column;
    column.axis = axis;
    column.n = a.n;
    column.widths = a.widths.data();
    column.coords = a.coords.data();
    column.flags = a.flags.data();
    // Only the third axis in the R/C/L naming is listed mirrored.
    column.mirrored = rcl && axis == 2;
    return column;
}

} // namespace common
