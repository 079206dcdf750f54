// Parven's text output window's resources: dialog 152 (one rich-text control
// that fills it), menu and toolbar 153 with the button images, accelerators
// 151, and the Decimals dialog 154 with the program's field ids.
#include "common/ui/DlgDecimals.h"
#include "platform/ui/Resources.h"
#include "resources/parven/TextOutputIds.h"

namespace parven {

void RegisterTextOutputResources()
{
    using platform::Ctl;
    using platform::MenuItem;
    auto& r = platform::Resources::Get();
    platform::DialogTemplate window{IDD_TEXT_OUTPUT, ""};
    window.controls = {{Ctl::RichEdit, IDC_TEXT_OUTPUT_EDIT, "", 0, 0, 1, 1, ES_READONLY}};
    window.menu = IDR_TEXT_OUTPUT;
    r.AddDialog(window);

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
                {"&View",
                 0,
                 {{"&Input Data", ID_TEXT_INPUT_DATA},
                  {"&Results", ID_TEXT_RESULTS},
                  {"Interface &Temperatures", ID_TEXT_INTERFACE_TEMPERATURES},
                  {"&View Factors", ID_TEXT_VIEW_FACTORS}}},
                {"&Settings", 0, {{"&Decimals...", ID_TEXT_DECIMALS}}}}});

    using namespace platform;
    constexpr BYTE C = FVIRTKEY | FCONTROL;
    r.AddAccelerators(
        {IDR_TEXT_OUTPUT_ACCEL, {{C, 'C', ID_TEXT_COPY}, {C, 'P', ID_TEXT_PRINT}, {C, 'S', ID_TEXT_SAVE_AS}}});
    r.AddToolBar({IDR_TEXT_OUTPUT,
                  16,
                  16,
                  {ID_TEXT_SAVE_AS, ID_TEXT_PRINT, ID_SEPARATOR, ID_TEXT_COPY, ID_SEPARATOR, ID_TEXT_INPUT_DATA,
                   ID_TEXT_RESULTS, ID_TEXT_INTERFACE_TEMPERATURES, ID_TEXT_VIEW_FACTORS}});
    // Built into the program (see parven/app/CMakeLists.txt).
    r.AddBitmap(IDR_TEXT_OUTPUT, ":/parven/TextOutputToolBar.xpm");
    r.AddDialog(common::DecimalsDialogTemplate(
        IDD_TEXT_DECIMALS, true, {IDC_DECIMALS_TEMPERATURE, IDC_DECIMALS_FLOW, IDC_DECIMALS_VIEW_FACTOR}));
}

} // namespace parven
