// Resource ids of Parven's text output window: its dialog, accelerators,
// menu and toolbar, control, commands, the Decimals dialog with its fields,
// and its strings.
#pragma once
#include "platform/ui/Defs.h"

namespace common {
struct TextOutputIds;
}

namespace parven {

// Named as the shared text output window takes them (common::TextOutputIdsOf).
enum TextOutputId : UINT {
    IDR_TEXT_OUTPUT_ACCEL = 151,
    IDD_TEXT_OUTPUT = 152,
    IDR_TEXT_OUTPUT = 153,
    IDD_TEXT_DECIMALS = 154,
    IDC_DECIMALS_TEMPERATURE = 1127,
    IDC_DECIMALS_FLOW = 1128,
    IDC_DECIMALS_VIEW_FACTOR = 1158,
    IDC_DECIMALS_SET_AS_DEFAULT = 1030,
    IDC_TEXT_OUTPUT_EDIT = 1160,
    ID_TEXT_SAVE_AS = 33101,
    ID_TEXT_PRINT = 33102,
    ID_TEXT_EXIT = 33103,
    ID_TEXT_COPY = 33104,
    ID_TEXT_INPUT_DATA = 33105,
    ID_TEXT_RESULTS = 33106,
    ID_TEXT_INTERFACE_TEMPERATURES = 33107,
    ID_TEXT_VIEW_FACTORS = 33108,
    ID_TEXT_DECIMALS = 33109,
    IDS_WORD_FILTER = 267,
    IDS_TEXT_OUTPUT_TITLE = 499,
    IDS_OPEN_FAILED = 1310,
};

// The window's resources and commands, as registered.
common::TextOutputIds TextOutputWindowIds();

} // namespace parven
