// The small dialogs of the model's settings (see ModelDialogs.h).
#include "parven/app/ModelDialogs.h"

#include "resources/parven/ParvenIds.h"

namespace parven {

CCoordinatesDlg::CCoordinatesDlg(CWnd* parent) : CDialog(IDD_COORDINATES, parent) {}

// Each of the three values must lie between 1e-9 and 1e9, or the exchange fails and the dialog
// stays open.
void CCoordinatesDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_MOUSE_STEP, m_mouseStep);
    DDV_MinMaxFloat(pDX, m_mouseStep, 1e-9f, 1e9f);
    DDX_Text(pDX, IDC_COORDINATE_UNIT, m_unit);
    DDV_MinMaxFloat(pDX, m_unit, 1e-9f, 1e9f);
    DDX_Text(pDX, IDC_AXIS_LENGTH, m_axisLength);
    DDV_MinMaxFloat(pDX, m_axisLength, 1e-9f, 1e9f);
}

BOOL CCoordinatesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The same unit label goes beside both the mouse step and the axis length.
    SetDlgItemText(IDC_MOUSE_STEP_UNIT, m_unitLabel);
    SetDlgItemText(IDC_AXIS_LENGTH_UNIT, m_unitLabel);
    return TRUE;
}

CFillOptionDlg::CFillOptionDlg(CWnd* parent) : CDialog(IDD_FILL_OPTION, parent) {}

void CFillOptionDlg::DoDataExchange(CDataExchange* pDX)
{
    // The selected radio button's position in the group that starts at IDC_FILL_ENABLE becomes
    // m_option.
    DDX_Radio(pDX, IDC_FILL_ENABLE, m_option);
}

CConvertVoidDlg::CConvertVoidDlg(CWnd* parent) : CDialog(IDD_CONVERT_VOID, parent) {}

void CConvertVoidDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_VOID_COLOUR, m_colour);
    // The colour must lie between 0 and 255.
    DDV_MinMaxInt(pDX, m_colour, 0, 255);
}

CMinimumGridDlg::CMinimumGridDlg(CWnd* parent) : CDialog(IDD_MINIMUM_GRID, parent) {}

void CMinimumGridDlg::DoDataExchange(CDataExchange* pDX)
{
    // m_axes holds one check box per axis: index 0 is X, 1 is Y and 2 is Z.
    DDX_Check(pDX, IDC_MIN_GRID_X, m_axes[0]);
    DDX_Check(pDX, IDC_MIN_GRID_Y, m_axes[1]);
    DDX_Check(pDX, IDC_MIN_GRID_Z, m_axes[2]);
    DDX_Check(pDX, IDC_MIN_GRID_LINK, m_link);
}

CDerivedPropertiesDlg::CDerivedPropertiesDlg(CWnd* parent, kernels::EnvironmentCount environments)
    : CDialog(IDD_DERIVED_PROPERTIES, parent), m_environments(environments)
{
}

// The choices need exactly two boundary temperatures; a room whose air no
// calculation found yet leaves them unknown, which the dialog says.
BOOL CDerivedPropertiesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Only EnvironmentCount::Two enables the four controls, the note among them; any other count
    // leaves them all disabled.
    const bool two = m_environments == kernels::EnvironmentCount::Two;
    for (UINT id : {IDC_DERIVED_FACTOR, IDC_DERIVED_SURPLUS, IDC_DERIVED_EQUIVALENT, IDC_DERIVED_NOTE})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(two);
    // The note about the room's air is set only when the air has not been calculated.
    if (m_environments == kernels::EnvironmentCount::AirNotCalculated)
        SetDlgItemText(IDC_DERIVED_AIR_NOTE, kernels::kAirNotCalculatedNote);
    return TRUE;
}

void CDerivedPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_DERIVED_FACTOR, m_factor);
    DDX_Check(pDX, IDC_DERIVED_SURPLUS, m_surplus);
}

} // namespace parven
