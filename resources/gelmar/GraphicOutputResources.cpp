// The graphic output window's resources: dialog 152 (the drawing surface in
// the View frame's place), its menus 143 (X, Y, Z sections) and 145 (R, C, L
// sections), its accelerators 148, its toolbar with the button images, the
// frame-rate (167) and compression dialogs of AVI files, and the dialogs it
// shares with the other programs (ranges, line styles, image size, zoom
// numbers, clip object, profile line). The dialog, the accelerators, the
// Projection, Zoom, Clip and Settings menus and the shared dialogs are laid
// out as Novelk's (common/ui/BlockOutputResources.h).
#include "common/ui/GraphicOutputResources.h"

#include "common/ui/BlockGraphicOutput.h"
#include "common/ui/BlockOutputResources.h"
#include "platform/ui/Resources.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

namespace {

using platform::MenuItem;

platform::MenuTemplate GraphicMenu(UINT id, bool rcl)
{
    const MenuItem separator{"", 0};
    std::vector<MenuItem> view =
        common::BlockOutputLineAndFillItems(common::BlockDisplayIds(ID_GRAPHIC_PROFILE));
    view.insert(view.end(), {{"Fill &Absorbed Solar Fluxes", ID_GRAPHIC_FILL_SOLAR},
                             {"Fill &Off", ID_GRAPHIC_FILL_OFF},
                             separator,
                             {"&Sun Position", ID_GRAPHIC_SUN_POSITION},
                             {"Shado&w", ID_GRAPHIC_SHADOW},
                             separator,
                             {"Temperature Profile &Line Definition...", ID_GRAPHIC_PROFILE_LINE},
                             {"T&emperature Profile", ID_GRAPHIC_PROFILE},
                             separator,
                             {"Legen&d", ID_GRAPHIC_LEGEND}});
    return {id,
            {{"&File",
              0,
              {{"&Save Image...\tCtrl+S", ID_GRAPHIC_SAVE_IMAGE},
               {"Save &Animation Images...", ID_GRAPHIC_SAVE_ANIMATION},
               {"&Write AVI File...", ID_GRAPHIC_WRITE_AVI},
               separator,
               {"&Print Image...\tCtrl+P", ID_GRAPHIC_PRINT_IMAGE},
               separator,
               {"E&xit", ID_GRAPHIC_EXIT}}},
             {"&Animate",
              0,
              {{"&First Time Step", ID_GRAPHIC_FIRST_STEP},
               {"&Next Time Step", ID_GRAPHIC_NEXT_STEP},
               {"&Previous Time Step", ID_GRAPHIC_PREVIOUS_STEP},
               {"&Go To...", ID_GRAPHIC_GO_TO},
               separator,
               {"Pl&ay", ID_GRAPHIC_PLAY},
               separator,
               {"Rotate &Left", ID_GRAPHIC_ROTATE_LEFT},
               {"Rotate &Right", ID_GRAPHIC_ROTATE_LEFT + 1},
               {"Rotate &Up", ID_GRAPHIC_ROTATE_LEFT + 2},
               {"Rotate &Down", ID_GRAPHIC_ROTATE_LEFT + 3}}},
             {"&Projection", 0, common::BlockOutputProjectionItems(rcl)},
             common::BlockOutputZoomMenu(),
             {"&View", 0, view},
             common::BlockOutputClipMenu(),
             common::BlockOutputSettingsMenu({"&Heat Flux Range...", ID_GRAPHIC_HEAT_FLUX_RANGE},
                                             ID_GRAPHIC_IMAGE_SIZE)}};
}

} // namespace

void RegisterGraphicOutputResources()
{
    using platform::Ctl;
    auto& r = platform::Resources::Get();
    common::RegisterBlockOutputWindow(r, ID_GRAPHIC_SAVE_IMAGE);
    r.AddMenu(GraphicMenu(IDR_GRAPHIC_OUTPUT, false));
    r.AddMenu(GraphicMenu(IDR_GRAPHIC_OUTPUT_RCL, true));
    // The same buttons serve both namings: the toolbar holds no section.
    // Built into the program (see gelmar/app/CMakeLists.txt).
    common::RegisterGraphicOutputToolBar(
        r, {IDR_GRAPHIC_OUTPUT, IDR_GRAPHIC_OUTPUT_RCL},
        common::GraphicOutputButtons(
            {ID_GRAPHIC_SAVE_IMAGE, ID_GRAPHIC_PRINT_IMAGE, ID_SEPARATOR, ID_GRAPHIC_FIRST_STEP,
             ID_GRAPHIC_PREVIOUS_STEP, ID_GRAPHIC_NEXT_STEP, ID_GRAPHIC_PLAY},
            ID_GRAPHIC_ROTATE, ID_GRAPHIC_PAN, {ID_GRAPHIC_PERSPECTIVE, ID_GRAPHIC_LEGEND}),
        ":/gelmar/GraphicToolBar.xpm");

    platform::DialogTemplate avi{IDD_WRITE_AVI, "Write AVI File"};
    avi.controls = {{Ctl::Static, 0xFFFF, "Frames per second", 0, 0},
                    {Ctl::Edit, IDC_AVI_FRAMES_PER_SECOND, "", 0, 1},
                    {Ctl::DefPushButton, IDOK, "OK", 1, 0},
                    {Ctl::PushButton, IDCANCEL, "Cancel", 1, 1}};
    r.AddDialog(avi);
    platform::DialogTemplate compression{IDD_AVI_COMPRESSION, "Video Compression"};
    compression.controls = {{Ctl::Static, 0xFFFF, "Compressor", 0, 0},
                            {Ctl::ComboBox, IDC_AVI_COMPRESSOR, "", 0, 1},
                            {Ctl::DefPushButton, IDOK, "OK", 1, 0},
                            {Ctl::PushButton, IDCANCEL, "Cancel", 1, 1}};
    r.AddDialog(compression);

    // The shared dialogs in their own layouts.
    common::RegisterBlockOutputDialogs(r, common::GraphicOutputSetup{});
}

} // namespace gelmar
