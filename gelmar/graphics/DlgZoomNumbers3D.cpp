// The Zoom Numbers dialog of the perspectives (see DlgZoomNumbers3D.h).
#include "gelmar/graphics/DlgZoomNumbers3D.h"

#include "common/kernels/picture/ViewCamera.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

// The unit label text is set after CDialog::OnInitDialog, which has already run DoDataExchange to
// load the fields, so only the three unit labels are written here, each with the same m_unitLabel.
CDlgZoomNumbers3D::CDlgZoomNumbers3D(CWnd* pParent) : CDialog(IDD_ZOOM_NUMBERS_3D, pParent) {}

BOOL CDlgZoomNumbers3D::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (UINT id : {IDC_ZOOM_UNIT_X, IDC_ZOOM_UNIT_Y, IDC_ZOOM_UNIT_Z})
        SetDlgItemText(id, m_unitLabel);
    return TRUE;
}

void CDlgZoomNumbers3D::Exchange(CDataExchange* pDX, UINT id, float& value, float minimum, float maximum,
                                 bool limited)
{
    // When saving, an untouched field gives back the exact value it was loaded with, not a
    // re-parse of its rounded text, and it skips the range check. When loading, the text and value
    // are recorded in m_shown for that comparison.
    if (pDX->m_bSaveAndValidate) {
        // Unchanged: the value shown, whatever a refused try read before.
        const auto shown = m_shown.find(id);
        if (shown != m_shown.end() && GetDlgItemText(id) == shown->second.text) {
            value = shown->second.value;
            return;
        }
        DDX_Text(pDX, id, value);
        if (limited)
            DDV_MinMaxFloat(pDX, value, minimum, maximum);
        return;
    }
    DDX_Text(pDX, id, value);
    m_shown[id] = {GetDlgItemText(id), value};
}

void CDlgZoomNumbers3D::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    Exchange(pDX, IDC_ZOOM_AZIMUTH, m_azimuth, 0.0f, 360.0f, true);
    Exchange(pDX, IDC_ZOOM_ALTITUDE, m_altitude, 0.0f, 360.0f, true);
    // Only the angles are range-checked, the view angle from kernels::kMinViewAngle to 60. The
    // focus fields pass 0, 0, which are ignored because limited is false.
    Exchange(pDX, IDC_ZOOM_VIEW_ANGLE, m_viewAngle, kernels::kMinViewAngle, 60.0f, true);
    Exchange(pDX, IDC_ZOOM_FOCUS_X, m_focusX, 0, 0, false);
    Exchange(pDX, IDC_ZOOM_FOCUS_Y, m_focusY, 0, 0, false);
    Exchange(pDX, IDC_ZOOM_FOCUS_Z, m_focusZ, 0, 0, false);
}

} // namespace gelmar
