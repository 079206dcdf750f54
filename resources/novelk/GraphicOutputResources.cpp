// The graphic output window's resources: dialog 152 (the drawing surface in
// the View frame's place), its menus 143 and 145 (X/Y/Z or R/C/L sections,
// isoflux commands) and 166 and 164 (the same for two-dimensional grids,
// with heat-flow commands), its accelerators 148, its toolbars of the same
// numbers with the button images, the Heat Flow Increments dialog 12005, and
// the dialogs it shares with the other programs (ranges, line styles, image
// size, zoom numbers, clip object, profile line). The dialog, the
// accelerators, the Projection, Zoom, Clip and Settings menus and the shared
// dialogs are laid out as Gelmar's (common/ui/BlockOutputResources.h).
#include "common/ui/GraphicOutputResources.h"

#include "common/ui/BlockOutputResources.h"
#include "platform/ui/Resources.h"
#include "resources/novelk/GraphicOutputLayouts.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

namespace {

using platform::MenuItem;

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
    const MenuItem flux = flat ? MenuItem{"&Heat Flow Increments...", ID_GRAPHIC_HEAT_FLOW_INCREMENTS}
                               : MenuItem{"&Heat Flux Range...", ID_GRAPHIC_HEAT_FLUX_RANGE};
    return {id,
            {{"&File",
              0,
              {{"&Save As...\tCtrl+S", ID_GRAPHIC_SAVE_AS},
               {"&Print...\tCtrl+P", ID_GRAPHIC_PRINT},
               separator,
               {"E&xit", ID_GRAPHIC_EXIT}}},
             {"&Projection", 0, common::BlockOutputProjectionItems(rcl)},
             common::BlockOutputZoomMenu(),
             {"&View", 0, view},
             common::BlockOutputClipMenu(),
             common::BlockOutputSettingsMenu(flux, ID_GRAPHIC_IMAGE_SIZE)}};
}

} // namespace

void RegisterGraphicOutputResources()
{
    auto& r = platform::Resources::Get();
    common::RegisterBlockOutputWindow(r, ID_GRAPHIC_SAVE_AS);
    r.AddMenu(GraphicMenu(IDR_GRAPHIC_OUTPUT, false, false));
    r.AddMenu(GraphicMenu(IDR_GRAPHIC_OUTPUT_RCL, true, false));
    r.AddMenu(GraphicMenu(IDR_GRAPHIC_OUTPUT_2D, false, true));
    r.AddMenu(GraphicMenu(IDR_GRAPHIC_OUTPUT_2D_RCL, true, true));
    // Built into the program (see novelk/app/CMakeLists.txt).
    common::RegisterGraphicOutputToolBar(
        r, {IDR_GRAPHIC_OUTPUT, IDR_GRAPHIC_OUTPUT_RCL, IDR_GRAPHIC_OUTPUT_2D, IDR_GRAPHIC_OUTPUT_2D_RCL},
        common::GraphicOutputButtons({ID_GRAPHIC_SAVE_AS, ID_GRAPHIC_PRINT}, ID_GRAPHIC_ROTATE,
                                     ID_GRAPHIC_PAN, {ID_GRAPHIC_PERSPECTIVE, ID_GRAPHIC_LEGEND}),
        ":/novelk/GraphicToolBar.xpm");

    common::GraphicOutputSetup layouts;
    TakeGraphicOutputLayouts(layouts);
    common::RegisterBlockOutputDialogs(r, layouts);
    r.AddDialog(common::RangeDialogTemplate(HeatFlowIncrementsLayout()));
}

} // namespace novelk
