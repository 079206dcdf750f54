// Commands of the main window that Gelmar and Novelk number alike: the
// tables and the 3D view they open, the grid, block and colour commands,
// the 3D view's navigation and display, the calculation and output windows,
// the languages, the status bar's pane. Each program takes them into its own
// namespace from its resource header, so that its language files, menus and
// toolbars keep the numbers they had; the commands a program numbers
// otherwise stay in its header.
#pragma once
#include "platform/ui/Defs.h"

namespace common::block_commands {

enum : UINT {
    ID_IMAGE = 32771,
    ID_BLOCKS = 32772,
    ID_NODE_BCS = 32774,
    ID_GRID = 32775,
    ID_INSERT_BEFORE = 32778,
    ID_INSERT_AFTER = 32779,
    ID_DELETE = 32780,
    ID_MIN_GRID_CREATE = 32790,
    ID_COLOURS = 32793,
    ID_COLOURS_LIST_ALL = 32794,
    ID_COLOURS_LIST_PRESENT = 32795,
    ID_ROTATE = 32798,
    ID_ZOOM_WINDOW = 32800,
    ID_ZOOM_IN = 32801,
    ID_ZOOM_OUT = 32802,
    ID_ZOOM_TOTAL = 32803,
    ID_PREVIOUS_VIEW = 32804,
    ID_PAN = 32805,
    ID_CLIP_OBJECT = 32808,
    ID_CLIP_OFF = 32809,
    ID_SHOW_RCL = 32810,
    ID_SHOW_BCS = 32811,
    ID_IMPORT_DATA = 32812,
    ID_TITLE = 32813,
    ID_GRID_UNIT = 32814,
    ID_CALC_PARAMETERS = 32815,
    ID_LANG_ENGLISH = 32818,
    ID_GRAPHIC_OUTPUT = 32820,
    ID_TEXT_OUTPUT = 32821,
    ID_CALC_SYSTEM = 32826,
    ID_SHOW_MATERIALS = 32829,
    ID_SHOW_TEMPERATURES = 32832,
    ID_TEMPERATURE_RANGE = 32837,
    ID_STATUS_PANE = 32888,
    ID_BATCH_CALCULATION = 32897,
    ID_LANG_DUTCH = 32898,
    ID_LANG_FRENCH = 32899,
    ID_LANG_GERMAN = 32900,
    ID_ZOOM_NUMBERS = 32915,
    ID_MIN_GRID = 32919,
    ID_HIDE_OUTLINE = 32922,
    ID_BORDER_BCS = 32923,
    ID_COORDINATES = 32925,
    ID_SET_ORIGIN = 32927,
};

} // namespace common::block_commands
