// The resources that every program's graphic output window registers alike,
// under the program's numbers: the dialog whose View control is the drawing
// surface, the accelerators of Ctrl with a letter or digit followed by the
// arrow keys, and the toolbar with its button images.
#pragma once
#include "platform/ui/Resources.h"

#include <initializer_list>
#include <vector>

namespace common {

// The window's dialog: one custom control, the drawing surface, in the place
// of the View frame.
void RegisterGraphicOutputDialog(platform::Resources& r, UINT dialog, UINT view);

// The Projection menu's items: "0: Perspective" and the six sections of the
// Clip Object under the numbers from firstSection, by axis (Xmin .. Zmax) or
// by index names (Rmin .. Lmax).
std::vector<platform::MenuItem> GraphicOutputProjectionItems(UINT perspective, UINT firstSection, bool rcl);

// The Zoom menu with the keys it shows: Rotate where the window has it (0:
// none), Pan, Zoom Window, Zoom In, Zoom Out, Zoom Total and Previous View,
// a separator and the Numbers item under the program's caption (numbered in
// a row from pan).
platform::MenuItem GraphicOutputZoomMenu(UINT rotate, UINT pan, const char* numbers);

// Ctrl with a letter or digit, and its command.
struct CtrlKey {
    char key;
    UINT command;
};
// The keys of the commands every window has, in the order of their letters:
// Ctrl+A Zoom Total, Ctrl+E Previous View, Ctrl+M Pan, Ctrl+P Print (the
// number after saveAs), Ctrl+R Rotate where the window has it (0: none),
// Ctrl+S Save As, Ctrl+U Zoom Out, Ctrl+W Zoom Window and Ctrl+Z Zoom In, the
// navigation numbered in a row from pan as the window numbers it.
std::vector<CtrlKey> GraphicOutputCtrlKeys(UINT saveAs, UINT rotate, UINT pan);
// The accelerators: the Ctrl keys in the order given, then Left, Right, Up
// and Down for the four commands from keyLeft.
void RegisterGraphicOutputKeys(platform::Resources& r, UINT table, const std::vector<CtrlKey>& ctrlKeys,
                               UINT keyLeft);

// The toolbar's buttons: the program's first buttons, a separator, Rotate
// where the window has it (0: none), Pan, Zoom Window, Zoom In, Zoom Out,
// Zoom Total and Previous View (numbered in a row from pan), a separator and
// the program's last buttons.
std::vector<UINT> GraphicOutputButtons(std::initializer_list<UINT> first, UINT rotate, UINT pan,
                                       std::initializer_list<UINT> last);
// The toolbar of 16 x 15 buttons under each of the ids, with its images.
void RegisterGraphicOutputToolBar(platform::Resources& r, std::initializer_list<UINT> ids,
                                  const std::vector<UINT>& buttons, const char* images);

} // namespace common
