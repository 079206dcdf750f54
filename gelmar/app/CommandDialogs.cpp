// The command dialogs: data exchange with their ranges, the Set As Default
// buttons, and the enabling rules of Revolve 90°, Split and Transform.
#include "gelmar/app/CommandDialogs.h"

#include "gelmar/model/store/ProgramParameters.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/StringTable.h"
#include "resources/gelmar/GelmarIds.h"
#include "resources/gelmar/GridSplitLayouts.h"

#include <cmath>
#include <cstdio>

namespace gelmar {

std::string GridUnitText(const ModelStore& model)
{
    const float u = model.gridUnit;
    if (std::fabs(u - 0.001f) < 1e-7f)
        return "mm";
    if (std::fabs(u - 0.01f) < 1e-6f)
        return "cm";
    if (std::fabs(u - 0.1f) < 1e-5f)
        return "dm";
    return "m";
}

namespace {

constexpr int kMaxCount = 999999999;

} // namespace

// Auto Split.
CDlgAutoSplit::CDlgAutoSplit(Engine& engine)
    : common::CDlgAutoSplit(AutoSplitLayout(), GridUnitText(engine.model), [&engine](const common::CDlgAutoSplit& d) {
          engine.parameters.tras = d.m_size;
          engine.parameters.diss = d.m_distance;
          engine.parameters.rats = d.m_ratio;
          engine.parametersChanged = true;
      })
{
}

// Convert Void to Blocks.
CDlgClrVoid::CDlgClrVoid() : common::CDlgConvertVoid(IDD_CONVERT_VOID, 1279) {}

// Cavity Emissivities.
// Grid Unit.
CDlgGridUnit::CDlgGridUnit(Engine& engine)
    : common::CDlgGridUnit(common::GridUnitLayout{IDD_GRID_UNIT, 1003, IDC_SET_AS_DEFAULT}, [&engine](float unit) {
          engine.parameters.grun = unit;
          engine.parametersChanged = true;
      })
{
}

// Create Minimum Grid.
CDlgCreateMinGrid::CDlgCreateMinGrid(const ModelStore& model)
    : common::CDlgCreateMinGrid(IDD_CREATE_MIN_GRID, model.rcl != 0)
{
}

// New Colour.
CDlgNewColour::CDlgNewColour()
    : common::CDlgNewColour(IDD_NEW_COLOUR, 1281, 1280, platform::LoadString(IDS_NEW_COLOUR))
{
}

// Arrange Blocks.
CDlgOptimiseBlocks::CDlgOptimiseBlocks() : common::CDlgArrangeBlocks(IDD_ARRANGE_BLOCKS, 1277) {}

// Report Frequency.
CDlgReportFrequency::CDlgReportFrequency() : CDialog(IDD_REPORT_FREQUENCY) {}

void CDlgReportFrequency::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, 1198, m_every);
    DDV_MinMaxInt(pDX, m_every, 1, kMaxCount);
}

// Revolve 90°.
namespace {

constexpr UINT kAxisIds[3] = {1130, 1132, 1133};
constexpr UINT kPositionIds[3] = {1271, 1273, 1275};

bool AxisHasIntervals(const ModelStore& model, int axis)
{
    return model.axes[size_t(axis)].n > 1;
}

} // namespace

CDlgRevolve::CDlgRevolve(const ModelStore& model) : CDialog(IDD_REVOLVE), m_model(model) {}

BOOL CDlgRevolve::OnInitDialog()
{
    m_axis = AxisHasIntervals(m_model, 0) ? 0 : AxisHasIntervals(m_model, 1) ? 1 : 2;
    int* pos[3] = {&m_xPos, &m_yPos, &m_zPos};
    for (int a = 0; a < 3; ++a)
        *pos[a] = a == m_axis ? -1 : 0;
    return CDialog::OnInitDialog();
}

void CDlgRevolve::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, kAxisIds[0], m_axis);
    DDX_Radio(pDX, kPositionIds[0], m_xPos);
    DDX_Radio(pDX, kPositionIds[1], m_yPos);
    DDX_Radio(pDX, kPositionIds[2], m_zPos);
}

BOOL CDlgRevolve::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnControl(1130, BN_CLICKED, &CDlgRevolve::OnAxis),
        OnControl(1132, BN_CLICKED, &CDlgRevolve::OnAxis),
        OnControl(1133, BN_CLICKED, &CDlgRevolve::OnAxis),
        OnUpdate(1130, &CDlgRevolve::OnUpdateAxis),
        OnUpdate(1132, &CDlgRevolve::OnUpdateAxis),
        OnUpdate(1133, &CDlgRevolve::OnUpdateAxis),
        OnUpdateRange(1271, 1276, &CDlgRevolve::OnUpdatePosition),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

// The chosen axis loses its position; a cleared position of another axis
// takes its first option.
void CDlgRevolve::OnAxis()
{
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
    const int axis = ui->m_nID == 1130 ? 0 : ui->m_nID == 1132 ? 1 : 2;
    ui->Enable(AxisHasIntervals(m_model, axis));
}

void CDlgRevolve::OnUpdatePosition(CCmdUI* ui)
{
    const int axis = int(ui->m_nID - 1271) / 2;
    ui->Enable(axis != m_axis);
}

// Save Frequency.
CDlgSaveFrequency::CDlgSaveFrequency() : CDialog(IDD_SAVE_FREQUENCY) {}

void CDlgSaveFrequency::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, 1196, m_save);
    DDX_Text(pDX, 1198, m_every);
    DDV_MinMaxInt(pDX, m_every, 1, kMaxCount);
}

// Split selected Mesh(es).
CDlgSplitMeshes::CDlgSplitMeshes(const ModelStore& model)
    : common::CDlgSplitMeshes(SplitMeshesLayout(), GridUnitText(model))
{
}

// Solar Data.
CDlgSolarData::CDlgSolarData() : CDialog(IDD_SOLAR_DATA) {}

void CDlgSolarData::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, 1283, m_rot1z);
    DDX_Text(pDX, 1284, m_rot2x);
    DDX_Text(pDX, 1285, m_rot3z);
    DDX_Text(pDX, 1205, m_latitude);
    DDV_MinMaxFloat(pDX, m_latitude, -90.0f, 90.0f);
    DDX_Text(pDX, 1206, m_longitude);
    DDV_MinMaxFloat(pDX, m_longitude, -180.0f, 180.0f);
    DDX_Text(pDX, 1234, m_timeZone);
    DDV_MinMaxFloat(pDX, m_timeZone, -12.0f, 12.0f);
    DDX_Text(pDX, 1235, m_groundReflection);
    DDV_MinMaxFloat(pDX, m_groundReflection, 0.0f, 1.0f);
}

// Title.
// Transform Coordinates.
CDlgTransformCoordinates::CDlgTransformCoordinates(const ModelStore& model)
    : common::CDlgTransformCoordinates(IDD_TRANSFORM_COORDINATES, GridUnitText(model))
{
}

} // namespace gelmar
