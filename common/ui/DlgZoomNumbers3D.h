// CDlgZoomNumbers3D ("Zoom Numbers", dialog 154 by default): the camera of a perspective
// as numbers: azimuth and altitude (0..360 degrees), the view angle (up to
// 60 degrees; a zero angle is refused, since it would be a degenerate
// projection) and the focus point in model units, each focus field labelled
// with the grid unit. A field left as it was shown keeps its value exactly
// (the fields show six digits), so that OK without changes changes nothing.
// Used by the 3D views and the graphic output windows of the programs; a
// program's layout gives its own template and control numbers.
#pragma once
#include "common/kernels/picture/ViewCamera.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

#include <map>
#include <string>

namespace common {

enum : UINT {
    IDD_ZOOM_NUMBERS_3D = 154,
    IDC_ZOOM_AZIMUTH = 1060,
    IDC_ZOOM_ALTITUDE = 1061,
    IDC_ZOOM_VIEW_ANGLE = 1062,
    IDC_ZOOM_FOCUS_X = 1063,
    IDC_ZOOM_FOCUS_Y = 1064,
    IDC_ZOOM_FOCUS_Z = 1065,
    IDC_ZOOM_UNIT_X = 1066,
    IDC_ZOOM_UNIT_Y = 1067,
    IDC_ZOOM_UNIT_Z = 1068,
};

// The template, the six fields (azimuth, altitude, view angle, focus x, y,
// z in this order) and the unit labels of the three focus fields.
struct ZoomNumbers3DLayout {
    UINT dialog = IDD_ZOOM_NUMBERS_3D;
    UINT fields[6] = {IDC_ZOOM_AZIMUTH, IDC_ZOOM_ALTITUDE, IDC_ZOOM_VIEW_ANGLE,
                      IDC_ZOOM_FOCUS_X, IDC_ZOOM_FOCUS_Y, IDC_ZOOM_FOCUS_Z};
    UINT units[3] = {IDC_ZOOM_UNIT_X, IDC_ZOOM_UNIT_Y, IDC_ZOOM_UNIT_Z};
};

platform::DialogTemplate ZoomNumbers3DDialogTemplate(const ZoomNumbers3DLayout& layout = {});

class CDlgZoomNumbers3D : public CDialog {
  public:
    explicit CDlgZoomNumbers3D(CWnd* pParent = nullptr, const ZoomNumbers3DLayout& layout = {});
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    float m_azimuth = 30, m_altitude = 30, m_viewAngle = 60;
    float m_focusX = 0, m_focusY = 0, m_focusZ = 0;
    // The grid unit's label ("[m]", "[mm]", ...) shown after the focus fields.
    std::string m_unitLabel;

  private:
    // A value field: shown, or read back unless its text is still the one shown.
    void Exchange(CDataExchange* pDX, UINT id, float& value, float minimum, float maximum, bool limited);
    struct Shown {
        std::string text;
        float value;
    };
    std::map<UINT, Shown> m_shown;
    ZoomNumbers3DLayout m_layout;
};

// Runs the dialog on a camera and takes the numbers over on OK (the total
// view holds exactly at 60 degrees about the model centre); false on Cancel.
bool EditZoomNumbers(CWnd* pParent, kernels::ViewCamera& camera, kernels::ViewAngles angles,
                     const kernels::ViewExtent& extent, const std::string& unitLabel,
                     const ZoomNumbers3DLayout& layout = {});

} // namespace common
