// The dialogs of the tables' commands (see TableDialogs.h).
#include "parven/app/TableDialogs.h"

#include "resources/parven/TableDialogIds.h"

#include <utility>

namespace parven {

namespace {

// The dialog, its field with the field's range, and the unit label with
// what follows the unit.
struct GridValueField {
    UINT dialog, field;
    float min, max;
    UINT unitLabel;
    const char* unitSuffix;
};

// Called by the constructor, OnInitDialog and DoDataExchange, so all three use the same ids and
// range for a kind; every kind other than StlCoordinates gets the Merge Small Meshes row.
GridValueField FieldOf(CGridValueDlg::Kind kind)
{
    if (kind == CGridValueDlg::Kind::StlCoordinates)
        return {IDD_INSERT_STL_COORDINATES, IDC_STL_MINIMUM_AREA, 0.0f, 999999995904.0f, IDC_STL_AREA_UNIT,
                "\xC2\xB2"};
    // The empty suffix leaves the Merge Small Meshes label as the bare unit.
    return {IDD_MERGE_SMALL_MESHES, IDC_MERGE_SMALL_THRESHOLD, 0.0f, 1e9f, IDC_MERGE_SMALL_UNIT, ""};
}

} // namespace

// The base is built before m_kind is set, so the template id comes from the kind parameter rather
// than from the member.
CGridValueDlg::CGridValueDlg(CWnd* parent, Kind kind, std::string unit)
    : CDialog(FieldOf(kind).dialog, parent), m_kind(kind), m_unit(std::move(unit))
{
}

BOOL CGridValueDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const GridValueField f = FieldOf(m_kind);
    // CDialog::OnInitDialog has already run the data exchange that fills the field, so only the
    // unit label is left to set here.
    SetDlgItemText(f.unitLabel, m_unit + f.unitSuffix);
    return TRUE;
}

void CGridValueDlg::DoDataExchange(CDataExchange* pDX)
{
    const GridValueField f = FieldOf(m_kind);
    DDX_Text(pDX, f.field, m_value);
    // Zero passes the check for both kinds; only a value below zero or above the kind's maximum
    // fails.
    DDV_MinMaxFloat(pDX, m_value, f.min, f.max);
}

CTransformDlg::CTransformDlg(CWnd* parent, std::string unit)
    : CDialog(IDD_TRANSFORM_COORDINATES, parent), m_unit(std::move(unit))
{
}

BOOL CTransformDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Only the three translation fields carry a length; the rotation angle and the scale factors
    // get no unit label.
    for (UINT id : {IDC_TRANSLATION_UNIT_X, IDC_TRANSLATION_UNIT_Y, IDC_TRANSLATION_UNIT_Z})
        SetDlgItemText(id, m_unit);
    return TRUE;
}

void CTransformDlg::DoDataExchange(CDataExchange* pDX)
{
    TransformSettings& t = m_settings;
    // The radio group starting at IDC_TRANSFORM_TRANSLATION maps to kind 0 for translation, 1 for
    // rotation and 2 for scaling, the same numbering OnKind writes.
    DDX_Radio(pDX, IDC_TRANSFORM_TRANSLATION, t.kind);
    for (int k = 0; k < 3; ++k) {
        // Each group's X, Y and Z ids are consecutive, so adding k picks the axis for k = 0..2.
        DDX_Text(pDX, IDC_TRANSLATION_X + UINT(k), t.translation[k]);
        DDX_Text(pDX, IDC_ROTATION_AXIS_X + UINT(k), t.rotationAxis[k]);
        DDX_Text(pDX, IDC_SCALING_X + UINT(k), t.scaling[k]);
    }
    DDX_Text(pDX, IDC_ROTATION_ANGLE, t.angle);
}

BOOL CTransformDlg::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnControl(IDC_TRANSFORM_TRANSLATION, BN_CLICKED, &CTransformDlg::OnKind),
        OnControl(IDC_TRANSFORM_ROTATION, BN_CLICKED, &CTransformDlg::OnKind),
        OnControl(IDC_TRANSFORM_SCALING, BN_CLICKED, &CTransformDlg::OnKind),
        OnUpdateRange(IDC_TRANSLATION_X, IDC_ROTATION_AXIS_Z, &CTransformDlg::OnUpdateKindField),
        OnUpdateRange(IDC_ROTATION_ANGLE, IDC_SCALING_Z, &CTransformDlg::OnUpdateKindField),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

void CTransformDlg::OnKind()
{
    // Read straight from the buttons on each click rather than through DoDataExchange, so the
    // enable rule in OnUpdateKindField follows at once; with neither rotation nor scaling checked,
    // the kind is 0.
    m_settings.kind = IsDlgButtonChecked(IDC_TRANSFORM_ROTATION)  ? 1
                      : IsDlgButtonChecked(IDC_TRANSFORM_SCALING) ? 2
                                                                   : 0;
}

// Translation 1050..1052, rotation axis 1053..1055 and angle 1059, scaling 1060..1062.
void CTransformDlg::OnUpdateKindField(CCmdUI* ui)
{
    const UINT id = ui->m_nID;
    // Example: the angle field, 1059, lies above the translation Z id and below the scaling X id,
    // so it counts as rotation and is enabled only for kind 1.
    const int kind = id <= IDC_TRANSLATION_Z ? 0 : id >= IDC_SCALING_X ? 2 : 1;
    ui->Enable(kind == m_settings.kind);
}

CMeshDirectionDlg::CMeshDirectionDlg(CWnd* parent, Kind kind, std::string unit)
    : CDialog(kind == Kind::Insert ? IDD_INSERT_MESH : IDD_DELETE_MESH, parent), m_kind(kind),
      m_unit(std::move(unit))
{
}

UINT CMeshDirectionDlg::FirstDirection() const
{
    // The two direction buttons sit at this id and the next, which DirectionChosen relies on when
    // it tests FirstDirection() + 1.
    return m_kind == Kind::Insert ? IDC_INSERT_MOVE_LOWER : IDC_DELETE_MOVE_LOWER;
}

bool CMeshDirectionDlg::DirectionChosen() const
{
    return IsDlgButtonChecked(FirstDirection()) || IsDlgButtonChecked(FirstDirection() + 1);
}

BOOL CMeshDirectionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_kind == Kind::Insert)
        SetDlgItemText(IDC_INSERT_SIZE_UNIT, m_unit);
    return TRUE;
}

void CMeshDirectionDlg::DoDataExchange(CDataExchange* pDX)
{
    // m_direction starts at -1, which DDX_Radio shows as no button checked, so the user has to
    // pick one.
    DDX_Radio(pDX, FirstDirection(), m_direction);
    if (m_kind != Kind::Insert)
        return;
    DDX_Text(pDX, IDC_INSERT_SIZE, m_size);
    // The lower bound of 1e-9 is what keeps the new mesh's size above 0.
    DDV_MinMaxFloat(pDX, m_size, 1e-9f, 1e9f);
}

BOOL CMeshDirectionDlg::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {OnUpdate(IDOK, &CMeshDirectionDlg::OnUpdateOk)};
    return map.Dispatch(this, nID, nCode, pCmdUI) || CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

void CMeshDirectionDlg::OnUpdateOk(CCmdUI* ui)
{
    ui->Enable(DirectionChosen());
}

// No way of moving the meshes, no end by OK (Enter included).
void CMeshDirectionDlg::OnOK()
{
    if (DirectionChosen())
        CDialog::OnOK();
}

CAutoMeshDlg::CAutoMeshDlg(CWnd* parent, std::string unit)
    : CDialog(IDD_AUTO_MESH, parent), m_unit(std::move(unit))
{
}

BOOL CAutoMeshDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_AUTO_UNIT_1, m_unit);
    SetDlgItemText(IDC_AUTO_UNIT_2, m_unit);
    return TRUE;
}

void CAutoMeshDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_AUTO_DISTANCE, m_distance);
    // The split distance must be at least 1e-6, the ratio must lie between 1 and 100, and the
    // merge width may be 0.
    DDV_MinMaxFloat(pDX, m_distance, 1e-6f, 1e9f);
    DDX_Text(pDX, IDC_AUTO_RATIO, m_ratio);
    DDV_MinMaxFloat(pDX, m_ratio, 1.0f, 100.0f);
    DDX_Text(pDX, IDC_AUTO_MERGE_THRESHOLD, m_threshold);
    DDV_MinMaxFloat(pDX, m_threshold, 0.0f, 1e9f);
}

CSplitColourDlg::CSplitColourDlg(CWnd* parent, std::string unit)
    : CDialog(IDD_SPLIT_COLOUR, parent), m_unit(std::move(unit))
{
}

BOOL CSplitColourDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The field holds a volume, so its label is the unit followed by 3.
    SetDlgItemText(IDC_SPLIT_VOLUME_UNIT, m_unit + "3");
    return TRUE;
}

void CSplitColourDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_SPLIT_FIRST_COLOUR, m_firstColour);
    // Colour numbers run from 0 to 255; the minimum volume may be 0, with 1e18 as its ceiling.
    DDV_MinMaxInt(pDX, m_firstColour, 0, 255);
    DDX_Text(pDX, IDC_SPLIT_MINIMUM_VOLUME, m_minimumVolume);
    DDV_MinMaxDouble(pDX, m_minimumVolume, 0.0, 1e18);
}

} // namespace parven
