// The Zoom Numbers dialog of the perspectives (see DlgZoomNumbers3D.h).
#include "common/ui/DlgZoomNumbers3D.h"

#include "common/kernels/picture/ViewCamera.h"

namespace common {

platform::DialogTemplate ZoomNumbers3DDialogTemplate()
{
    using platform::ControlTemplate;
    using platform::Ctl;
    constexpr UINT kNoId = 0xFFFF;
    platform::DialogTemplate zoom{IDD_ZOOM_NUMBERS_3D, "Zoom Numbers"};
    const struct {
        const char* label;
        UINT edit, unit;
        const char* unitText;
    } rows[] = {{"Azi&muth", IDC_ZOOM_AZIMUTH, kNoId, "\xC2\xB0"},
                {"&Altitude", IDC_ZOOM_ALTITUDE, kNoId, "\xC2\xB0"},
                {"&View Angle", IDC_ZOOM_VIEW_ANGLE, kNoId, "\xC2\xB0"},
                {"&X Focus", IDC_ZOOM_FOCUS_X, IDC_ZOOM_UNIT_X, ""},
                {"&Y Focus", IDC_ZOOM_FOCUS_Y, IDC_ZOOM_UNIT_Y, ""},
                {"&Z Focus", IDC_ZOOM_FOCUS_Z, IDC_ZOOM_UNIT_Z, ""}};
    int row = 0;
    for (const auto& r : rows) {
        zoom.controls.push_back(ControlTemplate{Ctl::Static, kNoId, r.label, row, 0});
        zoom.controls.push_back(ControlTemplate{Ctl::Edit, r.edit, "", row, 1, 1, 1, ES_AUTOHSCROLL});
        zoom.controls.push_back(ControlTemplate{Ctl::Static, r.unit, r.unitText, row, 2});
        ++row;
    }
    zoom.controls.push_back(ControlTemplate{Ctl::DefPushButton, IDOK, "OK", row, 0});
    zoom.controls.push_back(ControlTemplate{Ctl::PushButton, IDCANCEL, "Cancel", row, 1});
    return zoom;
}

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

bool EditZoomNumbers(CWnd* pParent, kernels::ViewCamera& camera, kernels::ViewAngles angles,
                     const kernels::ViewExtent& extent, const std::string& unitLabel)
{
    const kernels::ZoomNumbers current = kernels::CurrentZoomNumbers(camera, angles, extent);
    CDlgZoomNumbers3D dlg(pParent);
    dlg.m_azimuth = current.azimuth;
    dlg.m_altitude = current.altitude;
    dlg.m_viewAngle = current.viewAngle;
    dlg.m_focusX = current.focus[0];
    dlg.m_focusY = current.focus[1];
    dlg.m_focusZ = current.focus[2];
    dlg.m_unitLabel = unitLabel;
    if (dlg.DoModal() != IDOK)
        return false;
    kernels::ZoomNumbers numbers;
    numbers.azimuth = dlg.m_azimuth;
    numbers.altitude = dlg.m_altitude;
    numbers.viewAngle = dlg.m_viewAngle;
    numbers.focus[0] = dlg.m_focusX;
    numbers.focus[1] = dlg.m_focusY;
    numbers.focus[2] = dlg.m_focusZ;
    kernels::ApplyZoomNumbers(camera, angles, extent, numbers);
    return true;
}

void CDlgZoomNumbers3D::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    Exchange(pDX, IDC_ZOOM_AZIMUTH, m_azimuth, 0.0f, 360.0f, true);
    Exchange(pDX, IDC_ZOOM_ALTITUDE, m_altitude, 0.0f, 360.0f, true);
    Exchange(pDX, IDC_ZOOM_VIEW_ANGLE, m_viewAngle, kernels::kMinViewAngle, 60.0f, true);
    Exchange(pDX, IDC_ZOOM_FOCUS_X, m_focusX, 0, 0, false);
    Exchange(pDX, IDC_ZOOM_FOCUS_Y, m_focusY, 0, 0, false);
    Exchange(pDX, IDC_ZOOM_FOCUS_Z, m_focusZ, 0, 0, false);
}

} // namespace common
