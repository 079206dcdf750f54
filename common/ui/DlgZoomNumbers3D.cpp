// The Zoom Numbers dialog of the perspectives (see DlgZoomNumbers3D.h).
#include "common/ui/DlgZoomNumbers3D.h"

#include "common/kernels/picture/ViewCamera.h"

namespace common {

// Builds the dialog as a three-column grid: each of the six rows has a label, an edit field and a
// unit label. OK and Cancel go on the row below the last field. With the default layout, that puts
// the fields on rows 0..5 and the buttons on row 6.
platform::DialogTemplate ZoomNumbers3DDialogTemplate(const ZoomNumbers3DLayout& layout)
{
    using platform::ControlTemplate;
    using platform::Ctl;
    // Every control that no code addresses by id shares this value: the row labels and the unit
    // labels of the three angle rows.
    constexpr UINT kNoId = 0xFFFF;
    platform::DialogTemplate zoom{layout.dialog, "Zoom Numbers"};
    const struct {
        const char* label;
        UINT edit, unit;
        const char* unitText;
    } rows[] = {{"Azi&muth", layout.fields[0], kNoId, "\xC2\xB0"},
                {"&Altitude", layout.fields[1], kNoId, "\xC2\xB0"},
                {"&View Angle", layout.fields[2], kNoId, "\xC2\xB0"},
                {"&X Focus", layout.fields[3], layout.units[0], ""},
                {"&Y Focus", layout.fields[4], layout.units[1], ""},
                {"&Z Focus", layout.fields[5], layout.units[2], ""}};
    int row = 0;
    for (const auto& r : rows) {
        zoom.controls.push_back(ControlTemplate{Ctl::Static, kNoId, r.label, row, 0});
        zoom.controls.push_back(ControlTemplate{Ctl::Edit, r.edit, "", row, 1, 1, 1, ES_AUTOHSCROLL});
        // Focus rows take their unit control ids from the layout, so OnInitDialog can write the
        // grid unit into them; angle rows keep their fixed text.
        zoom.controls.push_back(ControlTemplate{Ctl::Static, r.unit, r.unitText, row, 2});
        ++row;
    }
    zoom.controls.push_back(ControlTemplate{Ctl::DefPushButton, IDOK, "OK", row, 0});
    zoom.controls.push_back(ControlTemplate{Ctl::PushButton, IDCANCEL, "Cancel", row, 1});
    return zoom;
}

// The layout's dialog id picks the template. The copy kept in m_layout gives DoDataExchange and
// OnInitDialog the same control ids.
CDlgZoomNumbers3D::CDlgZoomNumbers3D(CWnd* pParent, const ZoomNumbers3DLayout& layout)
    : CDialog(layout.dialog, pParent), m_layout(layout)
{
}

BOOL CDlgZoomNumbers3D::OnInitDialog()
{
    // The base call runs DoDataExchange, which fills the fields and m_shown before the unit labels
    // are written.
    CDialog::OnInitDialog();
    // Each focus unit control gets the same label, which the caller must set in m_unitLabel before
    // DoModal.
    for (UINT id : m_layout.units)
        SetDlgItemText(id, m_unitLabel);
    return TRUE;
}

void CDlgZoomNumbers3D::Exchange(CDataExchange* pDX, UINT id, float& value, float minimum, float maximum,
                                 bool limited)
{
    if (pDX->m_bSaveAndValidate) {
        // Unchanged: the value shown, whatever a refused try read before.
        const auto shown = m_shown.find(id);
        // Text equal to what was shown returns the remembered float, so a value rounded for
        // display comes back exactly rather than re-parsed.
        if (shown != m_shown.end() && GetDlgItemText(id) == shown->second.text) {
            value = shown->second.value;
            return;
        }
        DDX_Text(pDX, id, value);
        // Only the three angle fields are limited; the focus fields accept any float, and their
        // zero bounds are ignored.
        if (limited)
            DDV_MinMaxFloat(pDX, value, minimum, maximum);
        return;
    }
    // Remembers the text the control really shows, as the reference for the next read-back.
    DDX_Text(pDX, id, value);
    m_shown[id] = {GetDlgItemText(id), value};
}

bool EditZoomNumbers(CWnd* pParent, kernels::ViewCamera& camera, kernels::ViewAngles angles,
                     const kernels::ViewExtent& extent, const std::string& unitLabel,
                     const ZoomNumbers3DLayout& layout)
{
    const kernels::ZoomNumbers current = kernels::CurrentZoomNumbers(camera, angles, extent);
    CDlgZoomNumbers3D dlg(pParent, layout);
    dlg.m_azimuth = current.azimuth;
    dlg.m_altitude = current.altitude;
    dlg.m_viewAngle = current.viewAngle;
    dlg.m_focusX = current.focus[0];
    dlg.m_focusY = current.focus[1];
    dlg.m_focusZ = current.focus[2];
    dlg.m_unitLabel = unitLabel;
    // On Cancel, the camera stays untouched.
    if (dlg.DoModal() != IDOK)
        return false;
    kernels::ZoomNumbers numbers;
    numbers.azimuth = dlg.m_azimuth;
    numbers.altitude = dlg.m_altitude;
    numbers.viewAngle = dlg.m_viewAngle;
    numbers.focus[0] = dlg.m_focusX;
    numbers.focus[1] = dlg.m_focusY;
    numbers.focus[2] = dlg.m_focusZ;
    // All six numbers are applied, including the unchanged ones, which Exchange returned exactly
    // as they were read.
    kernels::ApplyZoomNumbers(camera, angles, extent, numbers);
    return true;
}

void CDlgZoomNumbers3D::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    const UINT* ids = m_layout.fields;
    Exchange(pDX, ids[0], m_azimuth, 0.0f, 360.0f, true);
    Exchange(pDX, ids[1], m_altitude, 0.0f, 360.0f, true);
    // The lower bound comes from kernels::kMinViewAngle, so a zero view angle is refused.
    Exchange(pDX, ids[2], m_viewAngle, kernels::kMinViewAngle, 60.0f, true);
    Exchange(pDX, ids[3], m_focusX, 0, 0, false);
    Exchange(pDX, ids[4], m_focusY, 0, 0, false);
    Exchange(pDX, ids[5], m_focusZ, 0, 0, false);
}

} // namespace common
