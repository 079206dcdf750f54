// The output windows' resources: the text output's dialog 157 (one rich-text
// control that fills it), menu, accelerators and toolbar 160 and its Decimals
// dialog 156; the graphic output's dialog 12003 (the drawing surface in the
// View frame's place), menu, accelerators and toolbar 153, and its settings
// dialogs (Temperature Range, Flux Range, Heat Flow Increments, Line Styles,
// Image Size).
#include "common/ui/DlgDecimals.h"
#include "dralo/graphics/OutputSettings.h"
#include "platform/ui/Resources.h"
#include "resources/dralo/DraloOutputIds.h"

namespace dralo {

using namespace platform;

namespace {



void RegisterTextOutput(platform::Resources& r)
{
    using platform::Ctl;
    platform::DialogTemplate window{IDD_TEXT_OUTPUT, ""};
    window.controls = {{Ctl::RichEdit, IDC_TEXT_OUTPUT_EDIT, "", 0, 0, 1, 1, ES_READONLY}};
    window.menu = IDR_TEXT_OUTPUT;
    r.AddDialog(window);
    r.AddDialog(common::RangeDialogTemplate(TemperatureRangeLayout()));
    r.AddDialog(common::RangeDialogTemplate(FluxRangeLayout()));
    r.AddDialog(common::RangeDialogTemplate(FlowIncrementsLayout()));
    r.AddDialog(common::LineStylesDialogTemplate(LineStylesLayout()));
    r.AddDialog(common::ImageSizeDialogTemplate(ImageSizeLayout()));
    const MenuItem separator{"", 0};
    r.AddMenu({IDR_TEXT_OUTPUT,
               {{"&File",
                 0,
                 {{"&Save As...\tCtrl+S", ID_TEXT_SAVE_AS},
                  separator,
                  {"&Print...\tCtrl+P", ID_TEXT_PRINT},
                  separator,
                  {"E&xit", ID_TEXT_EXIT}}},
                {"&Edit", 0, {{"&Copy\tCtrl+C", ID_TEXT_COPY}}},
                {"&View", 0, {{"&Input Data", ID_TEXT_INPUT_DATA}, {"Calculation &Results", ID_TEXT_RESULTS}}},
                {"&Settings", 0, {{"&Decimals...", ID_TEXT_DECIMALS}}}}});
    constexpr BYTE C = FVIRTKEY | FCONTROL;
    r.AddAccelerators({IDR_TEXT_OUTPUT, {{C, 'C', ID_TEXT_COPY}, {C, 'P', ID_TEXT_PRINT}, {C, 'S', ID_TEXT_SAVE_AS}}});
    r.AddToolBar({IDR_TEXT_OUTPUT,
                  16,
                  15,
                  {ID_TEXT_SAVE_AS, ID_TEXT_PRINT, ID_SEPARATOR, ID_TEXT_COPY, ID_SEPARATOR, ID_TEXT_INPUT_DATA,
                   ID_TEXT_RESULTS}});
    r.AddDialog(common::DecimalsDialogTemplate(IDD_TEXT_DECIMALS, false));
}

void RegisterGraphicOutput(platform::Resources& r)
{
    using platform::Ctl;
    platform::DialogTemplate window{IDD_GRAPHIC_OUTPUT, ""};
    window.controls = {{Ctl::Custom, IDC_GRAPHIC_VIEW, "View", 0, 0}};
    r.AddDialog(window);
    const MenuItem separator{"", 0};
    r.AddMenu({IDR_GRAPHIC_OUTPUT,
               {{"&File",
                 0,
                 {{"&Save As...\tCtrl+S", ID_GRAPHIC_SAVE_AS},
                  separator,
                  {"&Print...\tCtrl+P", ID_GRAPHIC_PRINT},
                  separator,
                  {"E&xit", ID_GRAPHIC_EXIT}}},
                {"&Zoom",
                 0,
                 {{"&Pan\tCtrl+M", ID_GRAPHIC_PAN},
                  {"Zoom &Window\tCtrl+W", ID_GRAPHIC_ZOOM_WINDOW},
                  {"&Zoom In\tCtrl+Z", ID_GRAPHIC_ZOOM_IN},
                  {"Zoom O&ut\tCtrl+U", ID_GRAPHIC_ZOOM_OUT},
                  {"Zoom Tot&al\tCtrl+A", ID_GRAPHIC_ZOOM_TOTAL},
                  {"Pr&evious View\tCtrl+E", ID_GRAPHIC_PREVIOUS_VIEW},
                  separator,
                  {"&Numbers...", ID_GRAPHIC_NUMBERS}}},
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
    constexpr BYTE C = FVIRTKEY | FCONTROL;
    r.AddAccelerators({IDR_GRAPHIC_OUTPUT,
                       {{C, 'A', ID_GRAPHIC_ZOOM_TOTAL},
                        {C, 'E', ID_GRAPHIC_PREVIOUS_VIEW},
                        {C, 'M', ID_GRAPHIC_PAN},
                        {C, 'P', ID_GRAPHIC_PRINT},
                        {C, 'S', ID_GRAPHIC_SAVE_AS},
                        {C, 'U', ID_GRAPHIC_ZOOM_OUT},
                        {C, 'W', ID_GRAPHIC_ZOOM_WINDOW},
                        {C, 'Z', ID_GRAPHIC_ZOOM_IN},
                        {FVIRTKEY, VK_LEFT, ID_GRAPHIC_KEY_LEFT},
                        {FVIRTKEY, VK_RIGHT, ID_GRAPHIC_KEY_LEFT + 1},
                        {FVIRTKEY, VK_UP, ID_GRAPHIC_KEY_LEFT + 2},
                        {FVIRTKEY, VK_DOWN, ID_GRAPHIC_KEY_LEFT + 3}}});
    r.AddToolBar({IDR_GRAPHIC_OUTPUT,
                  16,
                  15,
                  {ID_GRAPHIC_SAVE_AS, ID_GRAPHIC_PRINT, ID_SEPARATOR, ID_GRAPHIC_PAN, ID_GRAPHIC_ZOOM_WINDOW,
                   ID_GRAPHIC_ZOOM_IN, ID_GRAPHIC_ZOOM_OUT, ID_GRAPHIC_ZOOM_TOTAL, ID_GRAPHIC_PREVIOUS_VIEW,
                   ID_SEPARATOR, ID_GRAPHIC_FILL_TEMPERATURES, ID_GRAPHIC_ISOTHERMS, ID_GRAPHIC_LEGEND}});
}

} // namespace

void RegisterOutputResources()
{
    auto& r = platform::Resources::Get();
    RegisterTextOutput(r);
    RegisterGraphicOutput(r);
}

} // namespace dralo
