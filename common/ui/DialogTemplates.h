// Builders of the declarative dialog templates the programs register (a
// control on the grid of rows and columns), and the templates two programs
// share: the view-factor progress window, the Drag Mode dialog and the child
// area of the File Open preview.
#pragma once
#include "platform/ui/Resources.h"

namespace common {

// A static text nobody addresses.
inline constexpr UINT kNoId = 0xFFFF;

platform::ControlTemplate TplText(const char* text, int row, int col, UINT id = kNoId, UINT group = 0);
platform::ControlTemplate TplEdit(UINT id, int row, int col, UINT group = 0, DWORD style = ES_AUTOHSCROLL);
platform::ControlTemplate TplButton(UINT id, const char* text, int row, int col, UINT group = 0);
platform::ControlTemplate TplCheck(UINT id, const char* text, int row, int col, UINT group = 0);
// A radio button; first starts a new group.
platform::ControlTemplate TplRadio(UINT id, const char* text, int row, int col, bool first, UINT group = 0);
platform::ControlTemplate TplGroup(UINT id, const char* text, int row, int col, int rowSpan = 1, int colSpan = 1);
// OK and Cancel side by side from the column given.
void AddOkCancel(platform::DialogTemplate& t, int row, int col = 0);

// The labels of "Calc View Factors": the four column heads, the two row
// heads, a spare text under them and the Esc line.
struct ViewFactorLabelIds {
    UINT zone = 1047, faces = 1048, factors = 1049, current = 1050;
    UINT currentRow = 1052, totalRow = 1054, spare = 1056, esc = 1057;
};

// "Calc View Factors": the zone and total read-outs 1149 to 1155 and the bar.
platform::DialogTemplate ViewFactorProgressTemplate(UINT id, UINT progressId, const ViewFactorLabelIds& labels = {});
// "Drag Mode": the radios 1146 "Drag &Object" and 1147 "Drag &Viewpoint".
platform::DialogTemplate DragModeTemplate(UINT id);
// The side of the File Open preview's place, in dialog units.
inline constexpr int kPreviewSide = 100;
// The child area of the File Open dialog: the place of the preview, at least
// kPreviewSide dialog units square, whatever window takes it, and the option
// text below it (none for kNoId).
platform::DialogTemplate PreviewAreaTemplate(UINT id, UINT placeId, UINT optionId = kNoId);

} // namespace common
