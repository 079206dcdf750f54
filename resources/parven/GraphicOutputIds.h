// Resource ids of Parven's graphic output window: its dialog, menu,
// accelerators and toolbar, its commands, the shared dialogs under Parven's
// numbers, and its strings.
#pragma once
#include "platform/ui/Defs.h"

namespace parven {

enum : UINT {
    IDD_GRAPHIC_OUTPUT = 12003,
    IDC_GRAPHIC_VIEW = 1098,
    IDC_GRAPHIC_LEGEND = 1099,
    IDR_GRAPHIC_OUTPUT = 147,
    IDR_GRAPHIC_OUTPUT_ACCEL = 149,
    // The shared dialogs the window opens.
    IDD_SECTION_ZOOM_NUMBERS = 150,
    IDD_GRAPHIC_TEMPERATURE_RANGE = 130,
    IDD_FLUX_RANGE = 12004,
    IDD_LINE_STYLES = 12005,
    IDD_IMAGE_SIZE = 12006,
    IDD_CLIP_OBJECT = 12008,
    // Temperature Range's and Flux Range's fields.
    IDC_TEMPERATURE_MIN = 1000,
    IDC_TEMPERATURE_MAX = 1001,
    IDC_TEMPERATURE_INC1 = 1096,
    IDC_TEMPERATURE_INC2 = 1097,
    IDC_TEMPERATURE_SINGLE = 1207,
    IDC_FLUX_MIN = 1101,
    IDC_FLUX_MAX = 1102,
    IDC_FLUX_INC1 = 1103,
    IDC_FLUX_INC2 = 1104,
    // Line Styles' colour buttons and width fields of the object, grid,
    // isotherm (first, second increment, single value) and isoflux (first,
    // second increment) lines.
    IDC_LINE_OBJECT_COLOUR = 1106,
    IDC_LINE_OBJECT_WIDTH = 1108,
    IDC_LINE_GRID_COLOUR = 1112,
    IDC_LINE_GRID_WIDTH = 1113,
    IDC_LINE_ISOTHERM1_COLOUR = 1107,
    IDC_LINE_ISOTHERM1_WIDTH = 1109,
    IDC_LINE_ISOTHERM2_COLOUR = 1111,
    IDC_LINE_ISOTHERM2_WIDTH = 1110,
    IDC_LINE_SINGLE_COLOUR = 1208,
    IDC_LINE_SINGLE_WIDTH = 1209,
    IDC_LINE_ISOFLUX1_COLOUR = 1114,
    IDC_LINE_ISOFLUX1_WIDTH = 1115,
    IDC_LINE_ISOFLUX2_COLOUR = 1116,
    IDC_LINE_ISOFLUX2_WIDTH = 1117,
    // Clip Object's six fields, 1003 .. 1008: Xmin, Xmax, Ymin, Ymax, Zmin, Zmax.
    IDC_CLIP_OBJECT_FIRST = 1003,
    // Image Size: width, height, font size and the PNG and BMP radios.
    IDC_IMAGE_SIZE_WIDTH = 1118,
    IDC_IMAGE_SIZE_HEIGHT = 1120,
    IDC_IMAGE_SIZE_FONT = 1164,
    IDC_IMAGE_SIZE_PNG = 1213,
    // Set As Default in the range, line-style and image-size dialogs.
    IDC_OUTPUT_SET_AS_DEFAULT = 1030,

    ID_GRAPHIC_SAVE_AS = 32870,
    ID_GRAPHIC_PRINT = 32871,
    ID_GRAPHIC_EXIT = 32872,
    ID_GRAPHIC_PERSPECTIVE = 32873,
    ID_GRAPHIC_ROTATE = 32874,
    ID_GRAPHIC_PAN = 32875,
    ID_GRAPHIC_ZOOM_WINDOW = 32876,
    ID_GRAPHIC_ZOOM_IN = 32877,
    ID_GRAPHIC_ZOOM_OUT = 32878,
    ID_GRAPHIC_ZOOM_TOTAL = 32879,
    ID_GRAPHIC_PREVIOUS_VIEW = 32880,
    ID_GRAPHIC_NUMBERS = 32881,
    ID_GRAPHIC_OBJECT_LINES = 32882,
    ID_GRAPHIC_GRID_LINES = 32883,
    ID_GRAPHIC_ISOTHERMAL_LINES = 32884,
    ID_GRAPHIC_FILL_MATERIALS = 32885,
    ID_GRAPHIC_FILL_PATTERNS = 32886,
    ID_GRAPHIC_FILL_BCS = 32887,
    ID_GRAPHIC_FILL_TEMPERATURES = 32888,
    ID_GRAPHIC_FILL_ISOFLUXES = 32889,
    ID_GRAPHIC_FILL_OFF = 32890,
    ID_GRAPHIC_LEGEND = 32891,
    ID_GRAPHIC_TEMPERATURE_RANGE = 32892,
    ID_GRAPHIC_HEAT_FLUX_RANGE = 32893,
    ID_GRAPHIC_LINE_STYLES = 32894,
    ID_GRAPHIC_ISOFLUX_LINES = 32898,
    ID_GRAPHIC_KEY_LEFT = 32899, // .. 32902: Left, Right, Up, Down
    ID_GRAPHIC_STATUS_PANE = 32903,
    ID_GRAPHIC_SHOW_BLOCKS = 32944,
    ID_GRAPHIC_SHOW_GRID = 32945,
    ID_GRAPHIC_SHOW_FIT = 32946,
    ID_GRAPHIC_SECTION_XMIN = 32950, // .. 32955 Zmax
    ID_GRAPHIC_CLIP_OBJECT = 32956,
    ID_GRAPHIC_CLIP_OFF = 32957,
    ID_GRAPHIC_IMAGE_SIZE = 33008,

    IDS_PNG_FILTER = 266,
    IDS_BMP_FILTER = 268,
    IDS_GRAPHIC_OUTPUT_TITLE = 498,
    IDS_LEGEND_COLOUR = 552,
    IDS_COLOUR_AT_CURSOR = 557,
    IDS_FAILED_TO_OPEN = 1310,
};

// The engine's error code of a picture bitmap that cannot be made.
constexpr int kBitmapErrorCode = 6;

// Registers the window's dialog, menu, accelerators and toolbar and the
// shared dialogs under Parven's numbers.
void RegisterGraphicOutputResources();

} // namespace parven
