// Resource ids of the graphic output window that Gelmar and Novelk number
// alike: the dialog and its drawing surface, the menus of the two section
// namings with their toolbars, the accelerators, the commands and strings
// both windows have. Each program takes them into its own namespace from its
// resource header, so that its language files, menus and stored settings
// keep the numbers they had; the ids a program numbers otherwise (the
// commands of its own, Image Size, the profile) stay in its header.
#pragma once
#include "platform/ui/Defs.h"

namespace common::block_output {

// The dialog (152) and its View frame, the menus and toolbars of the X/Y/Z
// (143) and R/C/L (145) section names, the accelerators, the status bar's
// read-out pane.
inline constexpr UINT IDD_GRAPHIC_OUTPUT = 152;
inline constexpr UINT IDR_GRAPHIC_OUTPUT = 143;
inline constexpr UINT IDR_GRAPHIC_OUTPUT_RCL = 145;
inline constexpr UINT IDR_GRAPHIC_OUTPUT_ACCEL = 148;
inline constexpr UINT IDC_GRAPHIC_VIEW = 1090;
inline constexpr UINT ID_GRAPHIC_STATUS_PANE = 32977;

// Commands. File's first two (32838 and 32839) carry each program's own
// names; Exit follows them.
inline constexpr UINT ID_GRAPHIC_EXIT = 32840;
inline constexpr UINT ID_GRAPHIC_PERSPECTIVE = 32841;
inline constexpr UINT ID_GRAPHIC_SECTION_XMIN = 32842; // .. 32847 Zmax
inline constexpr UINT ID_GRAPHIC_ROTATE = 32848;
inline constexpr UINT ID_GRAPHIC_PAN = 32849;
inline constexpr UINT ID_GRAPHIC_ZOOM_WINDOW = 32850;
inline constexpr UINT ID_GRAPHIC_ZOOM_IN = 32851;
inline constexpr UINT ID_GRAPHIC_ZOOM_OUT = 32852;
inline constexpr UINT ID_GRAPHIC_ZOOM_TOTAL = 32853;
inline constexpr UINT ID_GRAPHIC_PREVIOUS_VIEW = 32854;
inline constexpr UINT ID_GRAPHIC_NUMBERS = 32855;
inline constexpr UINT ID_GRAPHIC_OBJECT_LINES = 32856;
inline constexpr UINT ID_GRAPHIC_GRID_LINES = 32857;
inline constexpr UINT ID_GRAPHIC_ISOTHERMAL_LINES = 32858;
inline constexpr UINT ID_GRAPHIC_FILL_MATERIALS = 32859;
inline constexpr UINT ID_GRAPHIC_FILL_PATTERNS = 32860;
inline constexpr UINT ID_GRAPHIC_FILL_BCS = 32861;
inline constexpr UINT ID_GRAPHIC_FILL_TEMPERATURES = 32862;
inline constexpr UINT ID_GRAPHIC_FILL_ISOFLUXES = 32863;
inline constexpr UINT ID_GRAPHIC_FILL_OFF = 32864;
inline constexpr UINT ID_GRAPHIC_LEGEND = 32865;
inline constexpr UINT ID_GRAPHIC_CLIP_OBJECT = 32866;
inline constexpr UINT ID_GRAPHIC_CLIP_OFF = 32867;
inline constexpr UINT ID_GRAPHIC_TEMPERATURE_RANGE = 32868;
inline constexpr UINT ID_GRAPHIC_HEAT_FLUX_RANGE = 32869;
inline constexpr UINT ID_GRAPHIC_LINE_STYLES = 32870;
inline constexpr UINT ID_GRAPHIC_SECTION_RMIN = 32878; // .. 32883 Lmax
inline constexpr UINT ID_GRAPHIC_KEY_LEFT = 32884;     // .. 32887: Left, Right, Up, Down
inline constexpr UINT ID_GRAPHIC_ISOFLUX_LINES = 32889;

// Strings: the image files' filter, the colour legend's title, the caption.
inline constexpr UINT IDS_IMAGE_FILTER = 258;
inline constexpr UINT IDS_LEGEND_COLOUR = 447;
inline constexpr UINT IDS_GRAPHIC_OUTPUT_TITLE = 448;

} // namespace common::block_output
