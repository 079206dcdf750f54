// The ids of the block programs' graphic output window and the dialog of
// its temperature profile line (see BlockGraphicOutput.h).
#include "common/ui/BlockGraphicOutput.h"

#include "common/kernels/TableAxes.h"
#include "common/kernels/TableEntries.h"

namespace common {

void TakeBlockOutputIds(GraphicOutputIds& ids, const BlockOutputOwnIds& own)
{
    using namespace block_output;
    // The window's shared dialog, accelerator, view, status pane and title ids.
    TakeWindowIds(ids, IDD_GRAPHIC_OUTPUT, IDR_GRAPHIC_OUTPUT_ACCEL, IDC_GRAPHIC_VIEW, ID_GRAPHIC_STATUS_PANE,
                  IDS_GRAPHIC_OUTPUT_TITLE);
    ids.imageFilter = IDS_IMAGE_FILTER;
    // The open-failed message is taken from the text output window's ids.
    ids.openFailed = block_text_output::IDS_OPEN_FAILED;
    NumberFileCommands(ids, own.saveImage);
    NumberViewCommands(ids, ID_GRAPHIC_PERSPECTIVE);
    ids.sectionRclFirst = ID_GRAPHIC_SECTION_RMIN;
    ids.keyLeft = ID_GRAPHIC_KEY_LEFT;
    NumberSettingsCommands(ids, ID_GRAPHIC_CLIP_OBJECT);
    // The program's own ids are copied last, over nothing shared.
    ids.imageSize = own.imageSize;
    ids.profile = own.profile;
    ids.profileLine = own.profileLine;
}

kernels::DisplayCommandIds BlockDisplayIds(UINT profile)
{
    using namespace block_output;
    // The order follows DisplayCommandIds' fields: lines, isoflux, legend, profile, first fill.
    return {ID_GRAPHIC_OBJECT_LINES, ID_GRAPHIC_ISOFLUX_LINES, ID_GRAPHIC_LEGEND, profile,
            ID_GRAPHIC_FILL_MATERIALS};
}

bool EditProfileLine(kernels::ProfileLine& line, const int n[3], bool rcl, int direction,
                     const ProfileLineLayout& layout, CWnd* parent)
{
    CDlgTempProfileLine dlg(n, rcl, layout, parent);
    dlg.m_direction = direction;
    // The stored line ends are converted per axis into the numbers the dialog shows.
    const int a[3] = {line.a.i, line.a.j, line.a.k}, b[3] = {line.b.i, line.b.j, line.b.k};
    for (int k = 0; k < 3; ++k) {
        dlg.m_from[k] = kernels::ShownLineIndex(a[k], k, n[k], rcl);
        dlg.m_to[k] = kernels::ShownLineIndex(b[k], k, n[k], rcl);
    }
    // On Cancel, line is left as it was.
    if (dlg.DoModal() != IDOK)
        return false;
    // A node number back to its line, the third axis counted from the top.
    const auto lineOf = [&](int k, int number) {
        if (!rcl)
            return number;
        const int index = kernels::LineOfNodeNumber(number);
        // With R/C/L the third axis counts from the top, so its line is n[2] less the index found.
        return k == 2 ? n[2] - index : index;
    };
    int from[3], to[3];
    for (int k = 0; k < 3; ++k) {
        from[k] = lineOf(k, dlg.m_from[k]);
        to[k] = lineOf(k, dlg.m_to[k]);
    }
    // Both ends are written only after OK and after every axis was converted back.
    line.a = {from[0], from[1], from[2]};
    line.b = {to[0], to[1], to[2]};
    return true;
}

} // namespace common
