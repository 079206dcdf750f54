// The graphic output window's resources: dialog 152 (the drawing surface in
// the View frame's place), its menus 143 and 145 (X/Y/Z or R/C/L sections,
// isoflux commands) and 166 and 164 (the same for two-dimensional grids,
// with heat-flow commands), its accelerators 148, its toolbars of the same
// numbers with the button images, the Heat Flow Increments dialog 12005, and
// the dialogs it shares with the other programs (ranges, line styles, image size, zoom numbers, clip object,
// profile line).
#include "common/ui/DlgClipObject.h"
#include "common/ui/DlgImageSize.h"
#include "common/ui/DlgLineStyles.h"
#include "common/ui/DlgRanges.h"
#include "common/ui/DlgTempProfileLine.h"
#include "common/ui/DlgZoomNumbers2D.h"
#include "platform/ui/Resources.h"
#include "resources/novelk/GraphicOutputLayouts.h"
#include "resources/novelk/NovelkIds.h"

#include <string>

namespace novelk {

namespace {

using platform::MenuItem;

std::vector<MenuItem> ProjectionItems(bool rcl)
{
    const char* const ends[6] = {"min", "max", "min", "max", "min", "max"};
    const char* const axes = rcl ? "RRCCLL" : "XXYYZZ";
    const UINT first = rcl ? UINT(ID_GRAPHIC_SECTION_RMIN) : UINT(ID_GRAPHIC_SECTION_XMIN);
    std::vector<MenuItem> items = {{"&0: Perspective", ID_GRAPHIC_PERSPECTIVE}};
    for (int k = 0; k < 6; ++k)
        items.push_back({"&" + std::to_string(k + 1) + ": Section " + axes[k] + ends[k] + " (Clip Object)",
                         first + static_cast<UINT>(k)});
    return items;
}

platform::MenuTemplate GraphicMenu(UINT id, bool rcl, bool flat)
{
    const MenuItem separator{"", 0};
    std::vector<MenuItem> view = {{"Obje&ct Lines", ID_GRAPHIC_OBJECT_LINES},
                                  {"&Grid Lines", ID_GRAPHIC_GRID_LINES},
                                  {"&Isothermal Lines", ID_GRAPHIC_ISOTHERMAL_LINES},
                                  flat ? MenuItem{"&Heat Flow Lines", ID_GRAPHIC_HEAT_FLOW_LINES}
                                       : MenuItem{"Isoflu&x Lines", ID_GRAPHIC_ISOFLUX_LINES},
                                  separator,
                                  {"Fill &Materials", ID_GRAPHIC_FILL_MATERIALS},
                                  {"Fill &Patterns", ID_GRAPHIC_FILL_PATTERNS},
                                  {"Fill &BCs", ID_GRAPHIC_FILL_BCS},
                                  {"Fill &Temperatures", ID_GRAPHIC_FILL_TEMPERATURES},
                                  flat ? MenuItem{"Fill Heat &Flows", ID_GRAPHIC_FILL_HEAT_FLOWS}
                                       : MenuItem{"Fill Iso&fluxes", ID_GRAPHIC_FILL_ISOFLUXES},
                                  {"Fill &Areas", ID_GRAPHIC_FILL_AREAS},
                                  {"Fill &Off", ID_GRAPHIC_FILL_OFF},
                                  separator,
                                  {"Temperature Profile Line &Definition...", ID_GRAPHIC_PROFILE_LINE},
                                  {"T&emperature Profile", ID_GRAPHIC_PROFILE},
                                  separator,
                                  {"&Legend", ID_GRAPHIC_LEGEND}};
    return {id,
            {{"&File",
              0,
              {{"&Save As...\tCtrl+S", ID_GRAPHIC_SAVE_AS},
               {"&Print...\tCtrl+P", ID_GRAPHIC_PRINT},
               separator,
               {"E&xit", ID_GRAPHIC_EXIT}}},
             {"&Projection", 0, ProjectionItems(rcl)},
             {"&Zoom",
              0,
              {{"&Rotate\tCtrl+R", ID_GRAPHIC_ROTATE},
               {"&Pan\tCtrl+M", ID_GRAPHIC_PAN},
               {"Zoom &Window\tCtrl+W", ID_GRAPHIC_ZOOM_WINDOW},
               {"&Zoom In\tCtrl+Z", ID_GRAPHIC_ZOOM_IN},
               {"Zoom O&ut\tCtrl+U", ID_GRAPHIC_ZOOM_OUT},
               {"Zoom Tot&al\tCtrl+A", ID_GRAPHIC_ZOOM_TOTAL},
               {"Pr&evious View\tCtrl+E", ID_GRAPHIC_PREVIOUS_VIEW},
               separator,
               {"&Numbers...", ID_GRAPHIC_NUMBERS}}},
             {"&View", 0, view},
             {"&Clip", 0, {{"&Clip Object...", ID_GRAPHIC_CLIP_OBJECT}, {"Clip &Off", ID_GRAPHIC_CLIP_OFF}}},
             {"&Settings",
              0,
              {{"&Temperature Range...", ID_GRAPHIC_TEMPERATURE_RANGE},
               flat ? MenuItem{"&Heat Flow Increments...", ID_GRAPHIC_HEAT_FLOW_INCREMENTS}
                    : MenuItem{"&Heat Flux Range...", ID_GRAPHIC_HEAT_FLUX_RANGE},
               {"&Line Styles...", ID_GRAPHIC_LINE_STYLES},
               {"Image &Size...", ID_GRAPHIC_IMAGE_SIZE}}}}};
}

} // namespace

void RegisterGraphicOutputResources()
{
    using platform::Ctl;
    auto& r = platform::Resources::Get();
    platform::DialogTemplate window{IDD_GRAPHIC_OUTPUT, ""};
    window.controls = {{Ctl::Custom, IDC_GRAPHIC_VIEW, "View", 0, 0}};
    r.AddDialog(window);
    r.AddMenu(GraphicMenu(IDR_GRAPHIC_OUTPUT, false, false));
    r.AddMenu(GraphicMenu(IDR_GRAPHIC_OUTPUT_RCL, true, false));
    r.AddMenu(GraphicMenu(IDR_GRAPHIC_OUTPUT_2D, false, true));
    r.AddMenu(GraphicMenu(IDR_GRAPHIC_OUTPUT_2D_RCL, true, true));

    using namespace platform;
    constexpr BYTE C = FVIRTKEY | FCONTROL;
    r.AddAccelerators({IDR_GRAPHIC_OUTPUT_ACCEL,
                       {{C, 'A', ID_GRAPHIC_ZOOM_TOTAL},
                        {C, 'E', ID_GRAPHIC_PREVIOUS_VIEW},
                        {C, 'M', ID_GRAPHIC_PAN},
                        {C, 'P', ID_GRAPHIC_PRINT},
                        {C, 'R', ID_GRAPHIC_ROTATE},
                        {C, 'S', ID_GRAPHIC_SAVE_AS},
                        {C, 'U', ID_GRAPHIC_ZOOM_OUT},
                        {C, 'W', ID_GRAPHIC_ZOOM_WINDOW},
                        {C, 'Z', ID_GRAPHIC_ZOOM_IN},
                        {FVIRTKEY, VK_LEFT, ID_GRAPHIC_KEY_LEFT},
                        {FVIRTKEY, VK_RIGHT, ID_GRAPHIC_KEY_LEFT + 1},
                        {FVIRTKEY, VK_UP, ID_GRAPHIC_KEY_LEFT + 2},
                        {FVIRTKEY, VK_DOWN, ID_GRAPHIC_KEY_LEFT + 3}}});
    const std::vector<UINT> buttons = {
        ID_GRAPHIC_SAVE_AS,     ID_GRAPHIC_PRINT,         ID_SEPARATOR,         ID_GRAPHIC_ROTATE,
        ID_GRAPHIC_PAN,         ID_GRAPHIC_ZOOM_WINDOW,   ID_GRAPHIC_ZOOM_IN,   ID_GRAPHIC_ZOOM_OUT,
        ID_GRAPHIC_ZOOM_TOTAL,  ID_GRAPHIC_PREVIOUS_VIEW, ID_SEPARATOR,         ID_GRAPHIC_PERSPECTIVE,
        ID_GRAPHIC_LEGEND};
    for (UINT id : {UINT(IDR_GRAPHIC_OUTPUT), UINT(IDR_GRAPHIC_OUTPUT_RCL), UINT(IDR_GRAPHIC_OUTPUT_2D),
                    UINT(IDR_GRAPHIC_OUTPUT_2D_RCL)}) {
        r.AddToolBar({id, 16, 15, buttons});
        // Built into the program (see novelk/app/CMakeLists.txt).
        r.AddBitmap(id, ":/novelk/GraphicToolBar.xpm");
    }

    r.AddDialog(common::RangeDialogTemplate(HeatFluxRangeLayout()));
    r.AddDialog(common::RangeDialogTemplate(HeatFlowIncrementsLayout()));
    r.AddDialog(common::LineStylesDialogTemplate(LineStylesLayout()));
    r.AddDialog(common::ImageSizeDialogTemplate(ImageSizeLayout()));
    r.AddDialog(common::ZoomNumbers2DDialogTemplate(SectionNumbersLayout()));
    r.AddDialog(common::ClipObjectDialogTemplate(false, 0, IDC_CLIP_OBJECT_FIRST));
    r.AddDialog(common::ClipObjectDialogTemplate(true, 0, IDC_CLIP_OBJECT_FIRST));
    r.AddDialog(common::TempProfileLineDialogTemplate(false, ProfileLineLayout(false)));
    r.AddDialog(common::TempProfileLineDialogTemplate(true, ProfileLineLayout(true)));
}

} // namespace novelk
