// The output windows' resources: the text output's dialog 157 (one rich-text
// control that fills it), menu, accelerators and toolbar 160 and its Decimals
// dialog 156; the graphic output's dialog 12003 (the drawing surface in the
// View frame's place), menu, accelerators and toolbar 153, and its settings
// dialogs (Temperature Range, Flux Range, Heat Flow Increments, Line Styles,
// Image Size).
#include "common/ui/GraphicOutputResources.h"
#include "common/ui/TextOutputResources.h"
#include "dralo/graphics/OutputSettings.h"
#include "platform/ui/Resources.h"
#include "resources/dralo/DraloOutputIds.h"

namespace dralo {

using namespace platform;

namespace {

void RegisterTextOutput(platform::Resources& r)
{
    // The shared registration takes its ids from TextOutputWindowIds, so the window's code and its
    // resources agree, plus this window's two extra commands. The toolbar picture is then added
    // under IDR_TEXT_OUTPUT, the same id as the window's menu.
    common::RegisterTextOutputWindow(
        r, TextOutputWindowIds(), IDR_TEXT_OUTPUT,
        {{"&Input Data", ID_TEXT_INPUT_DATA}, {"Calculation &Results", ID_TEXT_RESULTS}}, 15);
    // Built into the program (see dralo/app/CMakeLists.txt).
    r.AddBitmap(IDR_TEXT_OUTPUT, ":/dralo/TextOutputToolBar.xpm");
    // This function also registers the graphic output's five settings dialogs. Temperature Range,
    // Flux Range and Heat Flow Increments share the range template, each shaped by its own layout.
    r.AddDialog(common::RangeDialogTemplate(TemperatureRangeLayout()));
    r.AddDialog(common::RangeDialogTemplate(FluxRangeLayout()));
    r.AddDialog(common::RangeDialogTemplate(FlowIncrementsLayout()));
    r.AddDialog(common::LineStylesDialogTemplate(LineStylesLayout()));
    r.AddDialog(common::ImageSizeDialogTemplate(ImageSizeLayout()));
}

void RegisterGraphicOutput(platform::Resources& r)
{
    common::RegisterGraphicOutputDialog(r, IDD_GRAPHIC_OUTPUT, IDC_GRAPHIC_VIEW);
    // An item with empty text and id 0 serves as the separator in the File and View menus.
    const MenuItem separator{"", 0};
    r.AddMenu({IDR_GRAPHIC_OUTPUT,
               {{"&File",
                 0,
                 {{"&Save As...\tCtrl+S", ID_GRAPHIC_SAVE_AS},
                  separator,
                  {"&Print...\tCtrl+P", ID_GRAPHIC_PRINT},
                  separator,
                  {"E&xit", ID_GRAPHIC_EXIT}}},
                common::GraphicOutputZoomMenu(0, ID_GRAPHIC_PAN, "&Numbers..."),
                {"&View",
                 0,
                 {{"O&bject Lines", ID_GRAPHIC_OBJECT_LINES},
                  {"&Triangulation Mesh", ID_GRAPHIC_MESH},
                  {"&Isothermal Lines", ID_GRAPHIC_ISOTHERMS},
                  {"&Heat Flow Lines", ID_GRAPHIC_FLOW_LINES},
                  {"&Distances", ID_GRAPHIC_DISTANCES},
                  separator,
                  {"Fill Bitma&p", ID_GRAPHIC_FILL_BITMAP},
                  {"Fill &Materials", ID_GRAPHIC_FILL_MATERIALS},
                  {"&Fill Temperatures", ID_GRAPHIC_FILL_TEMPERATURES},
                  {"Fill Flux&es", ID_GRAPHIC_FILL_FLUXES},
                  {"Fill Heat Flo&ws", ID_GRAPHIC_FILL_FLOWS},
                  {"Fill &Off", ID_GRAPHIC_FILL_OFF},
                  separator,
                  {"&Legend", ID_GRAPHIC_LEGEND}}},
                {"&Settings",
                 0,
                 {{"&Temperature Range...", ID_GRAPHIC_TEMPERATURE_RANGE},
                  {"&Flux Range...", ID_GRAPHIC_FLUX_RANGE},
                  {"&Heat Flow Increments...", ID_GRAPHIC_FLOW_INCREMENTS},
                  {"&Line Styles...", ID_GRAPHIC_LINE_STYLES},
                  {"Image &Size...", ID_GRAPHIC_IMAGE_SIZE}}}}});
    // The Ctrl keys come from the shared helper, and the arrow keys take the ids counting up from
    // ID_GRAPHIC_KEY_LEFT in the order Left, Right, Up, Down.
    common::RegisterGraphicOutputKeys(r, IDR_GRAPHIC_OUTPUT,
                                      common::GraphicOutputCtrlKeys(ID_GRAPHIC_SAVE_AS, 0, ID_GRAPHIC_PAN),
                                      ID_GRAPHIC_KEY_LEFT);
    // Built into the program (see dralo/app/CMakeLists.txt).
    common::RegisterGraphicOutputToolBar(
        r, {IDR_GRAPHIC_OUTPUT},
        common::GraphicOutputButtons({ID_GRAPHIC_SAVE_AS, ID_GRAPHIC_PRINT}, 0, ID_GRAPHIC_PAN,
                                     {ID_GRAPHIC_FILL_TEMPERATURES, ID_GRAPHIC_ISOTHERMS, ID_GRAPHIC_LEGEND}),
        ":/dralo/GraphicToolBar.xpm");
}

} // namespace

common::TextOutputIds TextOutputWindowIds()
{
    // The window's resource, string and command ids go in through the shared builder. The Decimals
    // dialog and the view-factor switch are then set on the result, with viewFactorDecimals turned
    // off for this window.
    common::TextOutputIds ids = common::MakeTextOutputIds(
        {IDD_TEXT_OUTPUT, IDR_TEXT_OUTPUT, IDR_TEXT_OUTPUT, IDC_TEXT_OUTPUT_EDIT},
        {IDS_TEXT_OUTPUT_TITLE, IDS_WORD_FILTER, IDS_OPEN_FAILED},
        {ID_TEXT_SAVE_AS, ID_TEXT_PRINT, ID_TEXT_EXIT, ID_TEXT_COPY, 0, ID_TEXT_DECIMALS});
    ids.decimalsDialog = IDD_TEXT_DECIMALS;
    ids.viewFactorDecimals = false;
    return ids;
}

void RegisterOutputResources()
{
    // Registers the text output first, then the graphic output; each only adds entries to the
    // shared resource store.
    auto& r = platform::Resources::Get();
    RegisterTextOutput(r);
    RegisterGraphicOutput(r);
}

} // namespace dralo
