// The resources of the graphic output window that Gelmar and Novelk lay out
// alike (their ids in resources/common/BlockOutputIds.h): the dialog (152)
// whose View frame is the drawing surface, the Projection, Zoom, Clip and
// Settings menus, the accelerators (148) and the shared dialogs the window
// opens, in the program's layouts. The File and View menus and the toolbars
// are each program's own.
#pragma once
#include "common/kernels/picture/PictureDisplay.h"
#include "common/ui/GraphicOutputShell.h"
#include "platform/ui/Resources.h"

#include <vector>

namespace common {

// Projection: "0: Perspective" and the six sections of the Clip Object, by
// axis (Xmin .. Zmax) or by index names (Rmin .. Lmax).
std::vector<platform::MenuItem> BlockOutputProjectionItems(bool rcl);
// Zoom: Rotate, Pan, Zoom Window, Zoom In, Zoom Out, Zoom Total and
// Previous View with their keys, then Numbers.
platform::MenuItem BlockOutputZoomMenu();
// View's first items in Gelmar's and Parven's windows (Novelk's name their
// flux items by the grid): the Object, Grid, Isothermal and Isoflux Lines,
// a separator, and the Materials, Patterns, BCs, Temperatures and Isofluxes
// fills, under the program's numbers of those commands.
std::vector<platform::MenuItem> BlockOutputLineAndFillItems(const kernels::DisplayCommandIds& ids);
// Clip: Clip Object and Clip Off.
platform::MenuItem BlockOutputClipMenu();
// Settings: Temperature Range, the program's flux item, Line Styles and
// Image Size (the program's command).
platform::MenuItem BlockOutputSettingsMenu(const platform::MenuItem& flux, UINT imageSize);

// The dialog with its drawing surface and the accelerators: Ctrl+A Zoom
// Total, Ctrl+E Previous View, Ctrl+M Pan, Ctrl+P Print, Ctrl+R Rotate,
// Ctrl+S the program's save command (saveImage; Print follows it), Ctrl+U
// Zoom Out, Ctrl+W Zoom Window, Ctrl+Z Zoom In and the arrow keys.
void RegisterBlockOutputWindow(platform::Resources& r, UINT saveImage);
// The dialogs the window shares with the other programs, in the layouts of
// the setup: Temperature Range, Heat Flux Range, Line Styles, Image Size,
// the section Zoom Numbers, Clip Object and the profile line of both
// namings.
void RegisterBlockOutputDialogs(platform::Resources& r, const GraphicOutputSetup& layouts);

} // namespace common
