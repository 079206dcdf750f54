// Resource ids of Dralo's output windows: the graphic output (dialog 12003,
// menu, accelerators and toolbar 153) and the text output (dialog 157, menu,
// accelerators and toolbar 160, Decimals 156), their commands and strings.
#pragma once
#include "platform/ui/Defs.h"
#include "resources/common/BlockTextOutputIds.h"

namespace common {
struct TextOutputIds;
}

namespace dralo {

enum : UINT {
    IDD_GRAPHIC_OUTPUT = 12003,
    IDR_GRAPHIC_OUTPUT = 153,
    IDC_GRAPHIC_VIEW = 1085,
    ID_GRAPHIC_STATUS_PANE = 32977,
    ID_GRAPHIC_SAVE_AS = 32802,
    ID_GRAPHIC_PRINT = 32803,
    ID_GRAPHIC_EXIT = 32804,
    ID_GRAPHIC_PAN = 32805,
    ID_GRAPHIC_ZOOM_WINDOW = 32806,
    ID_GRAPHIC_ZOOM_IN = 32807,
    ID_GRAPHIC_ZOOM_OUT = 32808,
    ID_GRAPHIC_ZOOM_TOTAL = 32809,
    ID_GRAPHIC_PREVIOUS_VIEW = 32810,
    ID_GRAPHIC_NUMBERS = 32811,
    ID_GRAPHIC_OBJECT_LINES = 32812,
    ID_GRAPHIC_MESH = 32813,
    ID_GRAPHIC_ISOTHERMS = 32814,
    ID_GRAPHIC_FLOW_LINES = 32815,
    ID_GRAPHIC_DISTANCES = 32816,
    ID_GRAPHIC_FILL_MATERIALS = 32817,
    ID_GRAPHIC_FILL_TEMPERATURES = 32818,
    ID_GRAPHIC_FILL_FLOWS = 32819,
    ID_GRAPHIC_FILL_OFF = 32820,
    ID_GRAPHIC_LEGEND = 32821,
    ID_GRAPHIC_TEMPERATURE_RANGE = 32822,
    ID_GRAPHIC_FLOW_INCREMENTS = 32823,
    ID_GRAPHIC_LINE_STYLES = 32824,
    ID_GRAPHIC_KEY_LEFT = 32839, // then Right, Up, Down
    ID_GRAPHIC_FILL_BITMAP = 32897,
    ID_GRAPHIC_FLUX_RANGE = 32904,
    ID_GRAPHIC_FILL_FLUXES = 32905,
    ID_GRAPHIC_IMAGE_SIZE = 32910,
};

// The graphic output's settings dialogs and their controls.
enum : UINT {
    IDD_DRALO_TEMPERATURE_RANGE = 12004,
    IDD_DRALO_FLUX_RANGE = 12008,
    IDD_FLOW_INCREMENTS = 149,
    IDD_DRALO_LINE_STYLES = 150,
    IDD_DRALO_IMAGE_SIZE = 151,
    IDC_TR_MIN = 1087,
    IDC_TR_MAX = 1088,
    IDC_TR_INC1 = 1089,
    IDC_TR_INC2 = 1090,
    IDC_TR_SINGLE = 1279,
    IDC_FR_MIN = 1205,
    IDC_FR_MAX = 1206,
    IDC_FLOW_INC1 = 1092, // also the Flux Range's increment
    IDC_FLOW_INC2 = 1093,
    IDC_IS_WIDTH = 1128,
    IDC_IS_HEIGHT = 1129,
    IDC_IS_FONT_SIZE = 1118,
    IDC_IS_FORMAT = 1219, // PNG, BMP
};

enum : UINT {
    IDD_TEXT_OUTPUT = 157,
    IDR_TEXT_OUTPUT = 160,
    IDC_TEXT_OUTPUT_EDIT = 1122,
    IDD_TEXT_DECIMALS = 156,
    ID_TEXT_COPY = 32855,
};

// The text output window's commands that Dralo numbers as Gelmar and Novelk
// do (resources/common/BlockTextOutputIds.h).
using common::block_text_output::ID_TEXT_DECIMALS;
using common::block_text_output::ID_TEXT_EXIT;
using common::block_text_output::ID_TEXT_INPUT_DATA;
using common::block_text_output::ID_TEXT_PRINT;
using common::block_text_output::ID_TEXT_RESULTS;
using common::block_text_output::ID_TEXT_SAVE_AS;

enum : UINT {
    IDS_OPEN_FAILED = 260,
    IDS_BITMAP_FAILED = 267,
    IDS_NO_SOLUTION = 268,
    IDS_PNG_FILTER = 269,
    IDS_WORD_FILTER = 270,
    IDS_BMP_PICTURE_FILTER = 271,
    IDS_GRAPHIC_OUTPUT_TITLE = 435,
    IDS_TEXT_OUTPUT_TITLE = 436,
};

// The text output window's resources and commands, as registered.
common::TextOutputIds TextOutputWindowIds();

} // namespace dralo
