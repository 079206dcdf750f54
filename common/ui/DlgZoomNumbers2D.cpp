// The Zoom Numbers dialog of the section pictures (see DlgZoomNumbers2D.h).
#include "common/ui/DlgZoomNumbers2D.h"

#include "platform/ui/MessageBox.h"

namespace common {

// The unit statics get their own ids with empty text; OnInitDialog fills them in. The OK and
// Cancel buttons go in row 4, below the four field rows.
platform::DialogTemplate ZoomNumbers2DDialogTemplate(const ZoomNumbersLayout& layout)
{
    using platform::Ctl;
    platform::DialogTemplate t{layout.dialog, "Zoom Numbers"};
    int row = 0;
    for (int k = 0; k < 4; ++k) {
        t.controls.push_back({Ctl::Static, 0xFFFF, layout.labels[k], row, 0});
        t.controls.push_back({Ctl::Edit, layout.fields[k], "", row, 1, 1, 1, ES_AUTOHSCROLL});
        t.controls.push_back({Ctl::Static, layout.units[k], "", row, 2});
        ++row;
    }
    t.controls.push_back({Ctl::DefPushButton, IDOK, "OK", row, 0});
    t.controls.push_back({Ctl::PushButton, IDCANCEL, "Cancel", row, 1});
    return t;
}

BOOL CDlgZoomNumbers2D::OnInitDialog()
{
    CDialog::OnInitDialog();
    // All four unit labels show the same m_unitLabel.
    for (UINT id : m_layout.units)
        SetDlgItemText(id, m_unitLabel);
    return TRUE;
}

void CDlgZoomNumbers2D::DoDataExchange(CDataExchange* pDX)
{
    const UINT* ids = m_layout.fields;
    const std::pair<UINT, float*> fields[] = {{ids[0], &m_umin}, {ids[1], &m_umax}, {ids[2], &m_vmin}, {ids[3], &m_vmax}};
    for (const auto& [id, value] : fields) {
        // On load, each field's formatted text and exact float are remembered. On save, a field
        // whose text is unchanged gets that float back instead of reparsing text that may be
        // rounded.
        if (!pDX->m_bSaveAndValidate) {
            DDX_Text(pDX, id, *value);
            m_shown[id] = {GetDlgItemText(id), *value};
            continue;
        }
        const auto shown = m_shown.find(id);
        if (shown != m_shown.end() && GetDlgItemText(id) == shown->second.first)
            *value = shown->second.second;
        else
            DDX_Text(pDX, id, *value);
    }
    // This check runs only with refuseEmpty; equal bounds are refused too.
    if (pDX->m_bSaveAndValidate && m_layout.refuseEmpty && (m_umax <= m_umin || m_vmax <= m_vmin)) {
        // An empty window would leave nothing to show (and a zero half size).
        AfxMessageBox("Please enter a maximum greater than the minimum.", MB_ICONEXCLAMATION);
        // Focus returns to Umax when the U bounds are empty, otherwise to Vmax, with its text
        // selected for editing.
        pDX->m_idLastControl = m_umax <= m_umin ? ids[1] : ids[3];
        pDX->m_bEditLastControl = TRUE;
        pDX->Fail();
    }
}

} // namespace common
