// Derived Thermal Properties, the temperature and heat-flux ranges and the
// heat-flow increments (see ModelDialogs.h).
#include "novelk/app/ModelDialogs.h"

#include "common/ui/DlgRanges.h"
#include "novelk/model/Engine.h"
#include "novelk/model/store/ColourQueries.h"
#include "platform/core/StringTable.h"
#include "resources/novelk/GraphicOutputLayouts.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

CDlgDerivedProperties::CDlgDerivedProperties(const ModelStore& model, bool airCalculated, CWnd* parent)
    : CDialog(IDD_DERIVED_PROPERTIES, parent), m_model(model), m_airCalculated(airCalculated)
{
}

// A model with one grid line along an axis is two-dimensional: its surplus
// transmittance is the linear one. The factor, the surplus, the equivalent
// transmittance and their note need exactly two boundary temperatures; a
// room whose air no calculation found yet leaves them unknown, which the
// dialog says.
BOOL CDlgDerivedProperties::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const kernels::GridAxis& axis : m_model.axes)
        if (axis.n <= 1)
            SetDlgItemText(IDC_SURPLUS, platform::LoadString(IDS_LINEAR_TRANSMITTANCE));
    const kernels::EnvironmentCount count = CountBoundaryEnvironments(m_model, m_airCalculated);
    const bool two = count == kernels::EnvironmentCount::Two;
    for (UINT id : {IDC_TEMPERATURE_FACTOR, IDC_SURPLUS, IDC_EQUIVALENT, IDC_FLANKING_NOTE})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(two);
    if (count == kernels::EnvironmentCount::AirNotCalculated)
        SetDlgItemText(IDC_DERIVED_AIR_NOTE, kernels::kAirNotCalculatedNote);
    return TRUE;
}

void CDlgDerivedProperties::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_TEMPERATURE_FACTOR, m_temperatureFactor);
    DDX_Check(pDX, IDC_ELEMENT_U, m_elementU);
    DDX_Text(pDX, IDC_ELEMENT_NAME, m_elementName);
    DDX_Check(pDX, IDC_SURPLUS, m_surplus);
    DDX_Check(pDX, IDC_EQUIVALENT, m_equivalent);
}

bool EditDerivedProperties(CWnd* parent, ModelStore& model, bool airCalculated)
{
    ReportSettings& r = model.report;
    CDlgDerivedProperties dlg(model, airCalculated, parent);
    dlg.m_temperatureFactor = r.temperatureFactor != 0;
    dlg.m_elementU = r.elementU != 0;
    dlg.m_elementName = r.elementName;
    dlg.m_surplus = r.transmittanceP != 0;
    dlg.m_equivalent = r.transmittanceQ != 0;
    if (dlg.DoModal() != IDOK)
        return false;
    const ReportSettings before = r;
    r.temperatureFactor = dlg.m_temperatureFactor ? 1 : 0;
    r.elementU = dlg.m_elementU ? 1 : 0;
    r.elementName = dlg.m_elementName;
    r.transmittanceP = dlg.m_surplus ? 1 : 0;
    r.transmittanceQ = dlg.m_equivalent ? 1 : 0;
    return !(r == before);
}

bool EditTemperatureRange(CWnd* parent, Engine& engine, bool& settingsChanged)
{
    return common::EditKeyedTemperatureRange(parent, TemperatureRangeLayout(), OutputRangeSettings(engine),
                                             engine.parameters, settingsChanged, engine.host);
}

OutputSettings& OutputRangeSettings(Engine& engine)
{
    return engine.model.output;
}

bool EditHeatFlowIncrements(CWnd* parent, Engine& engine, bool& settingsChanged)
{
    OutputSettings& o = engine.model.output;
    ProgramParameters& p = engine.parameters;
    // The dialog has no minimum or maximum: those of the range stay apart.
    float lower = 0, upper = 0, defaultLower = 0, defaultUpper = 0;
    const std::array<float, 9> before = common::KeyedRanges(o);
    common::CDlgRange dlg(HeatFlowIncrementsLayout(), parent);
    if (!common::EditRange(dlg, {lower, upper, o.qin1, o.qin2}, {defaultLower, defaultUpper, p.qin1, p.qin2},
                           settingsChanged))
        return false;
    // The model's file holds the increments, and no undo record does.
    if (common::KeyedRanges(o) != before)
        engine.host.UnrecordedSettingChanged();
    return true;
}

} // namespace novelk
