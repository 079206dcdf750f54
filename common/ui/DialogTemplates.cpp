// The shared dialog-template builders and templates (see DialogTemplates.h).
#include "common/ui/DialogTemplates.h"

namespace common {

using platform::ControlTemplate;
using platform::Ctl;
using platform::DialogTemplate;

ControlTemplate TplText(const char* text, int row, int col, UINT id, UINT group)
{
    // Each builder fills one cell at (row, col) spanning one row and one column. The fields are
    // kind, id, text, row, col, row span, column span, style and enclosing group.
    return {Ctl::Static, id, text, row, col, 1, 1, 0, group};
}
ControlTemplate TplEdit(UINT id, int row, int col, UINT group, DWORD style)
{
    return {Ctl::Edit, id, "", row, col, 1, 1, style, group};
}
ControlTemplate TplButton(UINT id, const char* text, int row, int col, UINT group)
{
    return {Ctl::PushButton, id, text, row, col, 1, 1, 0, group};
}
ControlTemplate TplCheck(UINT id, const char* text, int row, int col, UINT group)
{
    return {Ctl::CheckBox, id, text, row, col, 1, 1, 0, group};
}
ControlTemplate TplRadio(UINT id, const char* text, int row, int col, bool first, UINT group)
{
    // A radio with WS_GROUP starts a new group; the radios after it without the style join that
    // group until the next WS_GROUP.
    return {Ctl::RadioButton, id, text, row, col, 1, 1, first ? DWORD(WS_GROUP) : DWORD(0), group};
}
ControlTemplate TplGroup(UINT id, const char* text, int row, int col, int rowSpan, int colSpan)
{
    // A group box is itself placed in no group (0) and alone takes a span.
    return {Ctl::GroupBox, id, text, row, col, rowSpan, colSpan, 0, 0};
}
void AddOkCancel(DialogTemplate& t, int row, int col)
{
    // The standard IDOK and IDCANCEL let CDialog's own OK and Cancel handling end the dialog; OK
    // is the default button, and Cancel sits one column to its right.
    t.controls.push_back({Ctl::DefPushButton, IDOK, "OK", row, col});
    t.controls.push_back({Ctl::PushButton, IDCANCEL, "Cancel", row, col + 1});
}

DialogTemplate ViewFactorProgressTemplate(UINT id, UINT progressId, const ViewFactorLabelIds& labels)
{
    DialogTemplate t{id, "Calc View Factors"};
    // The headings starting with "\n" print on their second line, level with the two-line "Current
    // view factor" heading. The Total row has no cell under that heading.
    t.controls = {TplText("\nZone", 0, 1, labels.zone),
                  TplText("\nFaces", 0, 2, labels.faces),
                  TplText("\nView factors", 0, 3, labels.factors),
                  TplText("Current\nview factor", 0, 4, labels.current),
                  TplText("Current Zone", 1, 0, labels.currentRow),
                  TplText("", 1, 1, 1149),
                  TplText("", 1, 2, 1150),
                  TplText("", 1, 3, 1151),
                  TplText("", 1, 4, 1152),
                  TplText("Total", 2, 0, labels.totalRow),
                  TplText("", 2, 1, 1153),
                  TplText("", 2, 2, 1154),
                  TplText("", 2, 3, 1155),
                  TplText("", 3, 0, labels.spare),
                  {Ctl::Progress, progressId, "", 4, 0, 1, 5},
                  TplText("<Esc>: cancel", 5, 0, labels.esc)};
    return t;
}

DialogTemplate DragModeTemplate(UINT id)
{
    DialogTemplate drag{id, "Drag Mode"};
    // Drag Object starts the radio group, so the two choices form one group; OK and Cancel follow
    // on row 2.
    drag.controls = {TplRadio(1146, "Drag &Object", 0, 0, true), TplRadio(1147, "Drag &Viewpoint", 1, 0, false)};
    AddOkCancel(drag, 2, 0);
    return drag;
}

DialogTemplate PreviewAreaTemplate(UINT id, UINT placeId, UINT optionId)
{
    DialogTemplate t{id, ""};
    // The place button spans four rows; its width and height are both set to kPreviewSide, which
    // makes it square.
    ControlTemplate place{Ctl::PushButton, placeId, "", 0, 0, 4, 1};
    place.width = place.height = kPreviewSide;
    t.controls = {place};
    // The optional static goes in row 4, just below the place's span; kNoId leaves it out.
    if (optionId != kNoId)
        t.controls.push_back({Ctl::Static, optionId, "", 4, 0});
    return t;
}

} // namespace common
