// The Temperature Profile Line Definition dialogs (see DlgTempProfileLine.h).
#include "common/ui/DlgTempProfileLine.h"

#include <string>

namespace common {

// Only the dialog number depends on rcl; the control ids and disableSingleCellAxes (false) keep
// their struct defaults.
ProfileLineLayout DefaultProfileLineLayout(bool rcl)
{
    ProfileLineLayout l;
    l.dialog = rcl ? UINT(IDD_TEMP_PROFILE_LINE_RCL) : UINT(IDD_TEMP_PROFILE_LINE);
    return l;
}

platform::DialogTemplate TempProfileLineDialogTemplate(bool rcl)
{
    return TempProfileLineDialogTemplate(rcl, DefaultProfileLineLayout(rcl));
}

// The layout is a grid. Row 0 holds the group box and its three radios, row 1 the axis headers in
// columns 1 .. 3, rows 2 and 3 the From and To edits, and row 4 the buttons. WS_GROUP on the first
// radio makes the three one group.
platform::DialogTemplate TempProfileLineDialogTemplate(bool rcl, const ProfileLineLayout& layout)
{
    using platform::Ctl;
    platform::DialogTemplate t{layout.dialog, "Temperature Profile Line Definition"};
    const char* const axes = rcl ? "RCL" : "XYZ";
    constexpr UINT kGroup = 2101;
    t.controls.push_back({Ctl::GroupBox, kGroup, "Parallel to", 0, 0, 1, 4});
    for (int a = 0; a < 3; ++a)
        t.controls.push_back({Ctl::RadioButton, layout.direction + static_cast<UINT>(a),
                              std::string("&") + axes[a], 0, a, 1, 1, a == 0 ? DWORD(WS_GROUP) : DWORD(0),
                              kGroup});
    for (int a = 0; a < 3; ++a)
        t.controls.push_back({Ctl::Static, 0xFFFF, std::string(1, axes[a]), 1, a + 1});
    t.controls.push_back({Ctl::Static, 0xFFFF, "From", 2, 0});
    t.controls.push_back({Ctl::Static, 0xFFFF, "To", 3, 0});
    for (int a = 0; a < 3; ++a) {
        t.controls.push_back({Ctl::Edit, layout.from + static_cast<UINT>(a), "", 2, a + 1});
        t.controls.push_back({Ctl::Edit, layout.to + static_cast<UINT>(a), "", 3, a + 1});
    }
    t.controls.push_back({Ctl::DefPushButton, IDOK, "OK", 4, 2});
    t.controls.push_back({Ctl::PushButton, IDCANCEL, "Cancel", 4, 3});
    return t;
}

CDlgTempProfileLine::CDlgTempProfileLine(const int n[3], bool rcl, CWnd* pParent)
    : CDlgTempProfileLine(n, rcl, DefaultProfileLineLayout(rcl), pParent)
{
}

// The three cell counts are copied, so the caller's array only has to live through construction.
CDlgTempProfileLine::CDlgTempProfileLine(const int n[3], bool rcl, const ProfileLineLayout& layout,
                                         CWnd* pParent)
    : CDialog(layout.dialog, pParent), m_n{n[0], n[1], n[2]}, m_rcl(rcl), m_layout(layout)
{
}

BOOL CDlgTempProfileLine::OnInitDialog()
{
    CDialog::OnInitDialog();
    // An axis with at most one cell has its radio, From and To controls disabled. The null check
    // allows a template that lacks any of them.
    if (m_layout.disableSingleCellAxes)
        for (int a = 0; a < 3; ++a) {
            if (m_n[a] > 1)
                continue;
            const UINT offset = static_cast<UINT>(a);
            for (UINT id : {m_layout.direction + offset, m_layout.from + offset, m_layout.to + offset})
                if (CWnd* w = GetDlgItem(id))
                    w->EnableWindow(FALSE);
        }
    // The base OnInitDialog has already loaded the radio and the fields, so ApplyDirection sees
    // the loaded direction and From texts.
    ApplyDirection();
    return TRUE;
}

// The first checked radio wins; with none checked, the last exchanged m_direction is used.
int CDlgTempProfileLine::CheckedDirection() const
{
    for (int a = 0; a < 3; ++a)
        if (IsDlgButtonChecked(m_layout.direction + static_cast<UINT>(a)))
            return a;
    return m_direction;
}

// Example: with direction 1 only To y is enabled (if its axis is offered), and To x and To z
// receive the texts of From x and From z.
void CDlgTempProfileLine::ApplyDirection()
{
    const int direction = CheckedDirection();
    for (int a = 0; a < 3; ++a) {
        const UINT to = m_layout.to + static_cast<UINT>(a);
        const bool offered = !m_layout.disableSingleCellAxes || m_n[a] > 1;
        if (CWnd* edit = GetDlgItem(to))
            edit->EnableWindow(a == direction && offered);
        if (a != direction)
            SetDlgItemText(to, GetDlgItemText(m_layout.from + static_cast<UINT>(a)));
    }
}

void CDlgTempProfileLine::OnDirection(UINT)
{
    ApplyDirection();
}

// Runs whenever a From or To edit loses focus.
void CDlgTempProfileLine::OnFieldLeft(UINT id)
{
    if (m_rcl) {
        // An even value means the grid line between two odd ones: the next odd one.
        BOOL ok = FALSE;
        const int v = static_cast<int>(GetDlgItemInt(id, &ok, TRUE));
        // Example: 4 becomes 5. Odd values and text that does not parse are left as they are.
        if (ok && v % 2 == 0)
            SetDlgItemInt(id, v + 1, TRUE);
    }
    // Leaving the From field of an axis other than the direction copies its text to that axis's To
    // field, so the line stays parallel. Leaving a To field only gets the odd rounding above.
    if (id >= m_layout.from && id < m_layout.from + 3) {
        const int axis = static_cast<int>(id - m_layout.from);
        if (axis != CheckedDirection())
            SetDlgItemText(m_layout.to + static_cast<UINT>(axis), GetDlgItemText(id));
    }
}

// Commands are routed by id range instead of a message map. A click on any of the three radios and
// focus loss in any From or To edit are handled here and reported as handled; everything else goes
// to CDialog.
BOOL CDlgTempProfileLine::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    const auto within = [nID](UINT first) { return nID >= first && nID < first + 3; };
    if (nCode == BN_CLICKED && within(m_layout.direction)) {
        OnDirection(nID);
        return TRUE;
    }
    if (nCode == EN_KILLFOCUS && (within(m_layout.from) || within(m_layout.to))) {
        OnFieldLeft(nID);
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

void CDlgTempProfileLine::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, m_layout.direction, m_direction);
    // Plain indices run 0 .. n and RCL numbers run 1 .. 2n+1; with n = 4 these are 0 .. 4 and 1 ..
    // 9.
    const int lowest = m_rcl ? 1 : 0;
    for (int a = 0; a < 3; ++a) {
        const int top = m_rcl ? 2 * m_n[a] + 1 : m_n[a];
        DDX_Text(pDX, m_layout.from + static_cast<UINT>(a), m_from[a]);
        DDV_MinMaxInt(pDX, m_from[a], lowest, top);
    }
    for (int a = 0; a < 3; ++a) {
        const int top = m_rcl ? 2 * m_n[a] + 1 : m_n[a];
        DDX_Text(pDX, m_layout.to + static_cast<UINT>(a), m_to[a]);
        DDV_MinMaxInt(pDX, m_to[a], lowest, top);
    }
    if (!pDX->m_bSaveAndValidate)
        return;
    // DDX_Radio yields -1 when no radio is checked, and that falls back to x.
    if (m_direction < 0 || m_direction > 2)
        m_direction = 0;
    // The line runs along its direction only.
    for (int a = 0; a < 3; ++a)
        if (a != m_direction)
            m_to[a] = m_from[a];
}

} // namespace common
