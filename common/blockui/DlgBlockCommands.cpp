// The Blocks tables' command dialogs (see DlgBlockCommands.h).
#include "common/blockui/DlgBlockCommands.h"

#include "common/ui/DialogTemplates.h"

#include <cstdio>

namespace common {

namespace {

// The group boxes, which have no id of their own.
enum : UINT { kGroup1 = 2001, kGroup2, kGroup3 };

} // namespace

platform::DialogTemplate NewColourDialogTemplate(UINT dialog, UINT promptId, UINT editId)
{
    platform::DialogTemplate t{dialog, "New Colour"};
    t.controls = {TplText("", 0, 0, promptId), TplEdit(editId, 0, 1)};
    AddOkCancel(t, 1, 0);
    return t;
}

CDlgNewColour::CDlgNewColour(UINT dialog, UINT promptId, UINT editId, std::string promptFormat)
    : CDialog(dialog), m_promptId(promptId), m_editId(editId), m_promptFormat(std::move(promptFormat))
{
}

BOOL CDlgNewColour::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The prompt text is built here, so the caller must set m_oldColour before the dialog opens.
    // Each %d in m_promptFormat is filled from that int: "Colour %d" with 7 gives "Colour 7". Text
    // past 255 characters is cut off by snprintf.
    char text[256];
    std::snprintf(text, sizeof text, m_promptFormat.c_str(), m_oldColour);
    SetDlgItemText(m_promptId, text);
    return TRUE;
}

void CDlgNewColour::DoDataExchange(CDataExchange* pDX)
{
    // m_newColour is exchanged first and then checked against 0..255, so an entry outside that
    // range does not pass the dialog's validation.
    DDX_Text(pDX, m_editId, m_newColour);
    DDV_MinMaxInt(pDX, m_newColour, 0, 255);
}

platform::DialogTemplate TransformCoordinatesDialogTemplate(UINT dialog)
{
    platform::DialogTemplate t{dialog, "Transform Coordinates"};
    // The three type radios stack down column 0, and each one's group box sits beside it in column
    // 1. The X, Y and Z edits use the odd ids 1051..1055 and 1063..1067, and the rotation radios
    // use 1130..1136. These are the ranges the command map enables or disables as one set.
    t.controls = {TplRadio(1060, "Translation", 0, 0, true),
                  TplRadio(1061, "Rotation", 1, 0, false),
                  TplRadio(1062, "Scaling", 2, 0, false),
                  TplGroup(kGroup1, "Translation", 0, 1),
                  TplText("X", 0, 0, kNoId, kGroup1),
                  TplEdit(kTransformX, 0, 1, kGroup1),
                  TplText("Y", 1, 0, kNoId, kGroup1),
                  TplEdit(kTransformY, 1, 1, kGroup1),
                  TplText("Z", 2, 0, kNoId, kGroup1),
                  TplEdit(kTransformZ, 2, 1, kGroup1),
                  TplText("", 0, 2, kTransformUnit, kGroup1),
                  TplGroup(kGroup2, "Rotation", 1, 1),
                  TplRadio(1130, "X", 0, 0, true, kGroup2),
                  TplRadio(1132, "Y", 0, 1, false, kGroup2),
                  TplRadio(1133, "Z", 0, 2, false, kGroup2),
                  TplRadio(1134, "90°", 1, 0, true, kGroup2),
                  TplRadio(1135, "180°", 1, 1, false, kGroup2),
                  TplRadio(1136, "270°", 1, 2, false, kGroup2),
                  TplGroup(kGroup3, "Scaling", 2, 1),
                  TplText("X", 0, 0, kNoId, kGroup3),
                  TplEdit(kTransformScaleX, 0, 1, kGroup3),
                  TplText("Y", 1, 0, kNoId, kGroup3),
                  TplEdit(kTransformScaleY, 1, 1, kGroup3),
                  TplText("Z", 2, 0, kNoId, kGroup3),
                  TplEdit(kTransformScaleZ, 2, 1, kGroup3)};
    // OK and Cancel go on row 3, below the three type rows.
    AddOkCancel(t, 3, 0);
    return t;
}

CDlgTransformCoordinates::CDlgTransformCoordinates(UINT dialog, std::string unitLabel)
    : CDialog(dialog), m_unitLabel(std::move(unitLabel))
{
}

BOOL CDlgTransformCoordinates::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(kTransformUnit, m_unitLabel);
    return TRUE;
}

void CDlgTransformCoordinates::DoDataExchange(CDataExchange* pDX)
{
    // Each DDX_Radio call starts at a set's first radio and maps the checked radio's position in
    // its set to 0, 1 or 2. Radio 1133 is third in its set, so it gives m_axis 2 even though id
    // 1131 is not used.
    DDX_Radio(pDX, 1060, m_type);
    DDX_Text(pDX, kTransformX, m_tx);
    DDX_Text(pDX, kTransformY, m_ty);
    DDX_Text(pDX, kTransformZ, m_tz);
    DDX_Radio(pDX, 1130, m_axis);
    DDX_Radio(pDX, 1134, m_angle);
    DDX_Text(pDX, kTransformScaleX, m_sx);
    DDX_Text(pDX, kTransformScaleY, m_sy);
    DDX_Text(pDX, kTransformScaleZ, m_sz);
}

BOOL CDlgTransformCoordinates::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The map is static and built once, so it can hold only fixed ids. The translation and scale
    // edits are matched by range, together with every rotation radio.
    static const CommandMap map = {
        OnControl(1060, BN_CLICKED, &CDlgTransformCoordinates::OnType),
        OnControl(1061, BN_CLICKED, &CDlgTransformCoordinates::OnType),
        OnControl(1062, BN_CLICKED, &CDlgTransformCoordinates::OnType),
        OnUpdateRange(1051, 1055, &CDlgTransformCoordinates::OnUpdateTypeControls),
        OnUpdateRange(1063, 1067, &CDlgTransformCoordinates::OnUpdateTypeControls),
        OnUpdateRange(1130, 1136, &CDlgTransformCoordinates::OnUpdateTypeControls),
    };
    // The map is tried first, and the base sees only commands that the map does not handle.
    return map.Dispatch(this, nID, nCode, pCmdUI) || CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

// The type takes effect at once: only its own controls are enabled.
void CDlgTransformCoordinates::OnType()
{
    // The radios are read directly rather than through UpdateData, so values typed into the edits
    // are not taken until OK. When neither 1061 nor 1062 is checked, the type is translation (0).
    m_type = IsDlgButtonChecked(1061) ? 1 : IsDlgButtonChecked(1062) ? 2 : 0;
}

void CDlgTransformCoordinates::OnUpdateTypeControls(CCmdUI* ui)
{
    const UINT id = ui->m_nID;
    const int type = id <= 1055 ? 0 : id >= 1063 ? 2 : 1;
    ui->Enable(type == m_type);
}

void CDlgTransformCoordinates::SetSettings(const kernels::TransformSettings& s)
{
    // Call this before the dialog opens so the data exchange loads these values into the controls.
    // Settings() reads them back after OK.
    m_type = s.type;
    m_tx = s.translation[0];
    m_ty = s.translation[1];
    m_tz = s.translation[2];
    m_axis = s.axis;
    m_angle = s.angle;
    m_sx = s.scale[0];
    m_sy = s.scale[1];
    m_sz = s.scale[2];
}

kernels::TransformSettings CDlgTransformCoordinates::Settings() const
{
    kernels::TransformSettings s;
    s.type = m_type;
    s.translation[0] = m_tx;
    s.translation[1] = m_ty;
    s.translation[2] = m_tz;
    s.axis = m_axis;
    s.angle = m_angle;
    s.scale[0] = m_sx;
    s.scale[1] = m_sy;
    s.scale[2] = m_sz;
    return s;
}

platform::DialogTemplate ArrangeBlocksDialogTemplate(UINT dialog, UINT firstRadio)
{
    platform::DialogTemplate t{dialog, "Arrange Blocks"};
    // The first radio is checked by default. DDX_Radio at firstRadio turns the choice into m_mode
    // 0 or 1.
    t.controls = {TplRadio(firstRadio, "Use superposition (&overlapping blocks)", 0, 0, true),
                  TplRadio(firstRadio + 1, "Use juxtaposition (&non-overlapping blocks)", 1, 0, false)};
    AddOkCancel(t, 2, 0);
    return t;
}

CDlgArrangeBlocks::CDlgArrangeBlocks(UINT dialog, UINT firstRadio) : CDialog(dialog), m_firstRadio(firstRadio) {}

void CDlgArrangeBlocks::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, m_firstRadio, m_mode);
}

platform::DialogTemplate ConvertVoidDialogTemplate(UINT dialog, UINT editId)
{
    platform::DialogTemplate t{dialog, "Convert Void to Blocks"};
    t.controls = {TplText("Colour number of void blocks", 0, 0), TplEdit(editId, 0, 1)};
    // OK and Cancel sit at row 1, column 1, under the edit.
    AddOkCancel(t, 1, 1);
    return t;
}

CDlgConvertVoid::CDlgConvertVoid(UINT dialog, UINT editId) : CDialog(dialog), m_editId(editId) {}

void CDlgConvertVoid::DoDataExchange(CDataExchange* pDX)
{
    // The colour is held to 0..255, the same range as New Colour.
    DDX_Text(pDX, m_editId, m_colour);
    DDV_MinMaxInt(pDX, m_colour, 0, 255);
}

platform::DialogTemplate RevolveDialogTemplate(UINT dialog, UINT firstPosition)
{
    platform::DialogTemplate t{dialog, "Revolve 90°"};
    const UINT p = firstPosition;
    // The axis radios run across one row. Position radios p + 2a and p + 2a + 1 are axis a's "-"
    // and "+", stacked in column a. The three pairs are read as separate sets at p, p + 2 and p +
    // 4.
    t.controls = {
        TplGroup(kGroup1, "Axis of revolution", 0, 0, 1, 3), TplRadio(1130, "&X", 0, 0, true, kGroup1),
        TplRadio(1132, "&Y", 0, 1, false, kGroup1),          TplRadio(1133, "&Z", 0, 2, false, kGroup1),
        TplGroup(kGroup2, "Axis position", 1, 0, 1, 3),      TplRadio(p, "X-", 0, 0, true, kGroup2),
        TplRadio(p + 1, "X+", 1, 0, false, kGroup2),         TplRadio(p + 2, "Y-", 0, 1, true, kGroup2),
        TplRadio(p + 3, "Y+", 1, 1, false, kGroup2),         TplRadio(p + 4, "Z-", 0, 2, true, kGroup2),
        TplRadio(p + 5, "Z+", 1, 2, false, kGroup2)};
    AddOkCancel(t, 2, 0);
    return t;
}

namespace {
constexpr UINT kRevolveAxisIds[3] = {1130, 1132, 1133};
} // namespace

// The three flags are copied, so the caller's array does not need to outlive the dialog.
CDlgRevolve::CDlgRevolve(UINT dialog, UINT firstPosition, const bool axisHasIntervals[3])
    : CDialog(dialog),
      m_firstPosition(firstPosition), m_axisHasIntervals{axisHasIntervals[0], axisHasIntervals[1],
                                                         axisHasIntervals[2]}
{
}

BOOL CDlgRevolve::OnInitDialog()
{
    // The chosen axis is the first one that has intervals. If neither X nor Y has intervals it
    // falls to Z, even when Z has none either. For example, {false, true, true} gives axis 1, so
    // m_yPos is -1 and X and Z take "-".
    m_axis = m_axisHasIntervals[0] ? 0 : m_axisHasIntervals[1] ? 1 : 2;
    int* pos[3] = {&m_xPos, &m_yPos, &m_zPos};
    for (int a = 0; a < 3; ++a)
        *pos[a] = a == m_axis ? -1 : 0;
    // The values are set before the base's OnInitDialog runs, so its data exchange has them in
    // place when it fills the radios.
    return CDialog::OnInitDialog();
}

void CDlgRevolve::DoDataExchange(CDataExchange* pDX)
{
    // A position of -1 means no radio of that axis's pair is checked.
    DDX_Radio(pDX, kRevolveAxisIds[0], m_axis);
    DDX_Radio(pDX, m_firstPosition, m_xPos);
    DDX_Radio(pDX, m_firstPosition + 2, m_yPos);
    DDX_Radio(pDX, m_firstPosition + 4, m_zPos);
}

BOOL CDlgRevolve::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The position radios are matched here by range because their ids depend on m_firstPosition,
    // which the static map cannot hold.
    if (nID >= m_firstPosition && nID < m_firstPosition + 6 && nCode == CN_UPDATE_COMMAND_UI && pCmdUI) {
        OnUpdatePosition(pCmdUI);
        return TRUE;
    }
    static const CommandMap map = {
        OnControl(1130, BN_CLICKED, &CDlgRevolve::OnAxis), OnControl(1132, BN_CLICKED, &CDlgRevolve::OnAxis),
        OnControl(1133, BN_CLICKED, &CDlgRevolve::OnAxis), OnUpdate(1130, &CDlgRevolve::OnUpdateAxis),
        OnUpdate(1132, &CDlgRevolve::OnUpdateAxis),        OnUpdate(1133, &CDlgRevolve::OnUpdateAxis),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

// The chosen axis loses its position; a cleared position of another axis
// takes its first option.
void CDlgRevolve::OnAxis()
{
    // UpdateData(TRUE) pulls in the newly clicked axis and the current positions. After the loop,
    // UpdateData(FALSE) shows the result. For example, with x = -1, y = 1, z = 0, clicking Y gives
    // x = 0, y = -1, z = 0.
    UpdateData(TRUE);
    int* pos[3] = {&m_xPos, &m_yPos, &m_zPos};
    for (int a = 0; a < 3; ++a) {
        if (a == m_axis)
            *pos[a] = -1;
        else if (*pos[a] < 0)
            *pos[a] = 0;
    }
    UpdateData(FALSE);
}

void CDlgRevolve::OnUpdateAxis(CCmdUI* ui)
{
    // Any id other than 1130 or 1132 is treated as Z.
    const int axis = ui->m_nID == 1130 ? 0 : ui->m_nID == 1132 ? 1 : 2;
    ui->Enable(m_axisHasIntervals[axis]);
}

void CDlgRevolve::OnUpdatePosition(CCmdUI* ui)
{
    // Each axis owns two consecutive ids. For example, firstPosition + 3 ("Y+") gives axis 1, and
    // it is disabled while Y is the axis of revolution.
    const int axis = int(ui->m_nID - m_firstPosition) / 2;
    ui->Enable(axis != m_axis);
}

} // namespace common
