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

// Compares the grid unit with 0.001, 0.01 and 0.1 using tolerances scaled to each value, so a
// stored float such as 0.0100003 still yields "cm"; any other unit, 1 included, falls through to
// "m".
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

// Upper bound of the data validation of the "every" counts; with a lower bound of 1, an entry of 0
// is refused and the dialog stays open.
constexpr int kMaxCount = 999999999;

} // namespace

// Auto Split.
CDlgAutoSplit::CDlgAutoSplit(Engine& engine)
    : common::CDlgAutoSplit(AutoSplitLayout(), GridUnitText(engine.model), [&engine](const common::CDlgAutoSplit& d) {
          // Set As Default copies the dialog's size, distance and ratio into the engine's
          // parameters and flags them changed; the lambda holds the engine by reference, so the
          // engine must outlive the dialog.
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
          // Set As Default stores the chosen unit as the engine's default grid unit and flags the
          // parameters changed.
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
    // Validation runs right after the exchange, so on OK an out-of-range count is reported before
    // m_every is used.
    DDV_MinMaxInt(pDX, m_every, 1, kMaxCount);
}

// Revolve 90°.
namespace {

struct RevolveAxes {
    bool has[3];
};

RevolveAxes AxesWithIntervals(const ModelStore& model)
{
    // An axis can be chosen only when its count n is above 1; an axis with a count of 0 or 1 is
    // disabled.
    return {{model.axes[0].n > 1, model.axes[1].n > 1, model.axes[2].n > 1}};
}

} // namespace

// The temporary from AxesWithIntervals lives only until the full expression ends, so its array is
// valid while the base constructor runs.
CDlgRevolve::CDlgRevolve(const ModelStore& model)
    : common::CDlgRevolve(IDD_REVOLVE, 1271, AxesWithIntervals(model).has)
{
}

// Save Frequency.
CDlgSaveFrequency::CDlgSaveFrequency() : CDialog(IDD_SAVE_FREQUENCY) {}

void CDlgSaveFrequency::DoDataExchange(CDataExchange* pDX)
{
    // DDX_Radio takes the first button of the group; m_save 0 selects that first button and 1 the
    // next.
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
    // The three rotations are exchanged without a range check; only latitude, longitude, time zone
    // and ground reflection are bounded.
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
    // Ground reflection is a fraction, so it is limited to 0..1.
    DDV_MinMaxFloat(pDX, m_groundReflection, 0.0f, 1.0f);
}

// Title.
// Transform Coordinates.
CDlgTransformCoordinates::CDlgTransformCoordinates(const ModelStore& model)
    : common::CDlgTransformCoordinates(IDD_TRANSFORM_COORDINATES, GridUnitText(model))
{
}

} // namespace gelmar
