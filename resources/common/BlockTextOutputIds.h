// Resource ids of the text output window that Gelmar and Novelk number
// alike: its dialog, menu and toolbar, accelerators, the text control, the
// commands both windows have and the strings of its file filter, its title
// and a file not opened. Each program takes them into its own namespace from
// its resource header; the commands of its own stay there. Dralo numbers the
// commands from Save As to Decimals alike and takes those six.
#pragma once
#include "platform/ui/Defs.h"

namespace common::block_text_output {

enum Id : UINT {
    IDD_TEXT_OUTPUT = 158,
    IDR_TEXT_OUTPUT = 162,
    IDR_TEXT_OUTPUT_ACCEL = 150,
    IDC_TEXT_OUTPUT_EDIT = 1122,
    ID_TEXT_SAVE_AS = 32890,
    ID_TEXT_PRINT = 32891,
    ID_TEXT_EXIT = 32892,
    ID_TEXT_INPUT_DATA = 32893,
    ID_TEXT_RESULTS = 32894,
    ID_TEXT_DECIMALS = 32895,
    ID_TEXT_CORNER_NODES = 32896,
    ID_TEXT_NODE_BCS = 32901,
    ID_TEXT_COPY = 32931,
    ID_TEXT_VIEW_FACTORS = 32960,
    IDS_WORD_FILTER = 259,
    IDS_OPEN_FAILED = 292,
    IDS_TEXT_OUTPUT_TITLE = 449,
};

} // namespace common::block_text_output
