// The Image Size dialog (see DlgImageSize.h).
#include "common/ui/DlgImageSize.h"

namespace common {

// Only the ids passed in change; Set As Default keeps its default button.
ImageSizeLayout ImageSizeWithFormat(UINT dialog, UINT width, UINT height, UINT fontSize, UINT format)
{
    ImageSizeLayout l;
    l.dialog = dialog;
    l.width = width;
    l.height = height;
    l.fontSize = fontSize;
    l.format = format;
    return l;
}

platform::DialogTemplate ImageSizeDialogTemplate(const ImageSizeLayout& layout)
{
    using platform::Ctl;
    platform::DialogTemplate t{layout.dialog, "Image Size"};
    // Label, edit and unit take rows 0 to 2 in columns 0 to 2, and the buttons take column 3.
    t.controls = {
        {Ctl::Static, 0xFFFF, "&Width", 0, 0},
        {Ctl::Edit, layout.width, "", 0, 1},
        {Ctl::Static, 0xFFFF, "pixels", 0, 2},
        {Ctl::Static, 0xFFFF, "&Height", 1, 0},
        {Ctl::Edit, layout.height, "", 1, 1},
        {Ctl::Static, 0xFFFF, "pixels", 1, 2},
        {Ctl::Static, 0xFFFF, "&Font size", 2, 0},
        {Ctl::Edit, layout.fontSize, "", 2, 1},
        {Ctl::Static, 0xFFFF, "points", 2, 2},
        {Ctl::DefPushButton, IDOK, "OK", 0, 3},
        {Ctl::PushButton, IDCANCEL, "Cancel", 1, 3},
        {Ctl::PushButton, layout.setAsDefault, "Set As Default", 2, 3},
    };
    // The format row exists only for a nonzero format. WS_GROUP on the PNG radio starts the group
    // that BMP, numbered format + 1, joins.
    if (layout.format != 0) {
        t.controls.push_back({Ctl::Static, 0xFFFF, "Format", 3, 0});
        t.controls.push_back({Ctl::RadioButton, layout.format, "&PNG", 3, 1, 1, 1, WS_GROUP});
        t.controls.push_back({Ctl::RadioButton, layout.format + 1, "&BMP", 3, 2});
    }
    return t;
}

void CDlgImageSize::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_layout.width, m_width);
    DDV_MinMaxInt(pDX, m_width, 1, 1000000);
    DDX_Text(pDX, m_layout.height, m_height);
    DDV_MinMaxInt(pDX, m_height, 1, 1000000);
    DDX_Text(pDX, m_layout.fontSize, m_fontSize);
    DDV_MinMaxInt(pDX, m_fontSize, 1, 1000);
    // DDX_Radio counts from the PNG radio, so m_format is 0 for PNG and 1 for BMP; without the
    // radios m_format keeps its value.
    if (m_layout.format != 0)
        DDX_Radio(pDX, m_layout.format, m_format);
}

} // namespace common
