// The text output window's resources: dialog 158 (one rich-text control that
// fills it), its menu and accelerators, its toolbar with the button images,
// the Go To dialog (12008) and the Decimals dialog (157).
#include "common/ui/DlgDecimals.h"
#include "common/ui/TextOutputShell.h"
#include "platform/ui/Resources.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

// Builds the window's id set from the shared text-output numbering, given the Select All command;
// that command has no menu item or toolbar button and is reached only through its Ctrl+A
// accelerator below.
common::TextOutputIds TextOutputWindowIds()
{
    return common::TextOutputIdsOf<common::block_text_output::Id>(ID_TEXT_SELECT_ALL);
}

// Adds the window dialog, its menu, accelerators, toolbar and toolbar bitmap, then the Go To and
// Decimals dialogs, all to the one shared resource registry.
void RegisterTextOutputResources()
{
    using platform::Ctl;
    using platform::MenuItem;
    auto& r = platform::Resources::Get();
    platform::DialogTemplate window{IDD_TEXT_OUTPUT, ""};
    // A single read-only rich-text control at row 0, column 0, spanning one row and one column;
    // read-only, so the Copy command and Ctrl+A work on text the user cannot edit.
    window.controls = {{Ctl::RichEdit, IDC_TEXT_OUTPUT_EDIT, "", 0, 0, 1, 1, ES_READONLY}};
    // The dialog names its menu by IDR_TEXT_OUTPUT, so the menu registered next must keep that id.
    window.menu = IDR_TEXT_OUTPUT;
    r.AddDialog(window);

    // An item with empty text and id 0 acts as the menu separator; it is reused in every menu
    // below.
    const MenuItem separator{"", 0};
    r.AddMenu({IDR_TEXT_OUTPUT,
               {{"&File",
                 0,
                 {{"&Save As...\tCtrl+S", ID_TEXT_SAVE_AS},
                  {"&Print...\tCtrl+P", ID_TEXT_PRINT},
                  separator,
                  {"E&xit", ID_TEXT_EXIT}}},
                {"&Edit",
                 0,
                 {{"&First Time Step", ID_TEXT_FIRST_STEP},
                  {"&Next Time Step", ID_TEXT_NEXT_STEP},
                  {"&Previous Time Step", ID_TEXT_PREVIOUS_STEP},
                  {"&Go To...", ID_TEXT_GO_TO},
                  separator,
                  {"&Copy\tCtrl+C", ID_TEXT_COPY}}},
                {"&View",
                 0,
                 {{"&Input Data", ID_TEXT_INPUT_DATA},
                  separator,
                  {"&Time step Results", ID_TEXT_RESULTS},
                  {"Corner &Nodes", ID_TEXT_CORNER_NODES},
                  {"Node &BCs", ID_TEXT_NODE_BCS},
                  separator,
                  {"&Report Output", ID_TEXT_REPORT_OUTPUT},
                  separator,
                  {"&View Factors", ID_TEXT_VIEW_FACTORS}}},
                {"&Settings", 0, {{"&Decimals...", ID_TEXT_DECIMALS}}}}});

    using namespace platform;
    // Every accelerator is a virtual key with Ctrl held. The "\tCtrl+..." texts in the menu are
    // only labels, so these entries are what make the keys work.
    constexpr BYTE C = FVIRTKEY | FCONTROL;
    r.AddAccelerators({IDR_TEXT_OUTPUT_ACCEL,
                       {{C, 'S', ID_TEXT_SAVE_AS},
                        {C, 'P', ID_TEXT_PRINT},
                        {C, 'C', ID_TEXT_COPY},
                        {C, 'A', ID_TEXT_SELECT_ALL}}});
    // Buttons are 16 by 16. ID_SEPARATOR entries leave gaps, splitting the buttons into file,
    // time-step and view groups. The toolbar shares the menu's id IDR_TEXT_OUTPUT.
    r.AddToolBar({IDR_TEXT_OUTPUT,
                  16,
                  16,
                  {ID_TEXT_SAVE_AS, ID_TEXT_PRINT, ID_SEPARATOR, ID_TEXT_FIRST_STEP, ID_TEXT_NEXT_STEP,
                   ID_TEXT_PREVIOUS_STEP, ID_TEXT_GO_TO, ID_TEXT_COPY, ID_SEPARATOR, ID_TEXT_INPUT_DATA,
                   ID_TEXT_RESULTS, ID_TEXT_CORNER_NODES, ID_TEXT_NODE_BCS, ID_TEXT_REPORT_OUTPUT,
                   ID_TEXT_VIEW_FACTORS}});
    // Built into the program (see gelmar/app/CMakeLists.txt).
    r.AddBitmap(IDR_TEXT_OUTPUT, ":/gelmar/TextOutputToolBar.bmp");

    platform::DialogTemplate goTo{IDD_GO_TO, "Go To"};
    // Row 0 holds the label and the time-step field, and row 1 holds OK and Cancel. The label
    // takes 0xFFFF, the usual static id, as it is never addressed.
    goTo.controls = {{Ctl::Static, 0xFFFF, "Time step", 0, 0},
                     {Ctl::Edit, IDC_GO_TO_TIME, "", 0, 1},
                     {Ctl::DefPushButton, IDOK, "OK", 1, 0},
                     {Ctl::PushButton, IDCANCEL, "Cancel", 1, 1}};
    r.AddDialog(goTo);
    // The Decimals dialog comes whole from the shared template.
    r.AddDialog(common::DecimalsDialogTemplate());
}

} // namespace gelmar
