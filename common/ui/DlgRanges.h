// The scale ranges of the graphic outputs: CDlgTemperatureRange (dialog 151
// "Temperature Range": minimum and maximum temperature, first and second
// increment, single value) and CDlgHeatFluxRange (dialog 12002 "Heat Flux
// Range": minimum and maximum heat flux, first and second increment). A
// first increment that would make more than 10,000 increments between the
// minimum and the maximum is refused, since a picture of that many bands
// and lines does not finish; a minimum above the maximum is accepted. "Set
// As Default" also asks the caller to keep the values as the program's
// defaults; the dialog then ends as OK. A program's layout gives the
// template, the fields it has (a range of increments alone, a single
// increment), their labels and their limits.
#pragma once
#include "common/core/DrawableRange.h"
#include "common/core/EngineHost.h"
#include "common/ui/SetAsDefaultDialog.h"
#include "platform/ui/Resources.h"

#include <array>

namespace common {

enum : UINT {
    IDD_TEMPERATURE_RANGE = 151,
    IDD_HEAT_FLUX_RANGE = 12002,
    IDC_RANGE_MIN = 1071,
    IDC_RANGE_MAX = 1072,
    IDC_RANGE_INC1 = 1073,
    IDC_RANGE_INC2 = 1074,
    IDC_RANGE_SINGLE = 1075,
    IDC_RANGE_SET_AS_DEFAULT = IDC_SET_AS_DEFAULT_BUTTON,
    // The message of a first increment that makes too many increments.
    IDS_TOO_MANY_INCREMENTS = 12100,
};

// The most increments a range may have between its minimum and maximum.
using common::kMaxRangeIncrements;

// The template, its fields (0: the dialog has none) and their limits: the
// minimum, the maximum and the single value lie in lowest .. highest, the
// increments in incLowest .. incHighest.
struct RangeLayout {
    UINT dialog = 0;
    const char* caption = "";
    const char* quantity = ""; // "&Minimum <quantity>", "Ma&ximum <quantity>"
    const char* unit = "";
    const char* inc1Label = "&First increment";
    UINT min = IDC_RANGE_MIN, max = IDC_RANGE_MAX, inc1 = IDC_RANGE_INC1, inc2 = IDC_RANGE_INC2, single = 0;
    float lowest = -1e9f, highest = 1e9f;
    float incLowest = 1e-9f, incHighest = 1e9f;
    UINT setAsDefault = IDC_RANGE_SET_AS_DEFAULT;
};

// The sections' dialogs: Temperature Range (151) and Heat Flux Range (12002).
RangeLayout TemperatureRangeLayout();
RangeLayout HeatFluxRangeLayout();

// A program's own numbers of a range dialog's fields (0: the dialog has
// none of that field).
struct RangeFieldIds {
    UINT min = 0, max = 0, inc1 = 0, inc2 = 0, single = 0;
};
// The layout with its fields under the program's numbers.
RangeLayout WithRangeFields(RangeLayout layout, const RangeFieldIds& fields);
// The layout limited to what a program keeps within a million: minimum,
// maximum and single value from -1e6 to 1e6, the increments from 1e-6 to 1e6.
RangeLayout WithinAMillion(RangeLayout layout);

platform::DialogTemplate RangeDialogTemplate(const RangeLayout& layout);
platform::DialogTemplate TemperatureRangeDialogTemplate();
platform::DialogTemplate HeatFluxRangeDialogTemplate();

// What the dialogs share: the range fields and Set As Default.
class CDlgRange : public CSetAsDefaultDialog {
  public:
    CDlgRange(const RangeLayout& layout, CWnd* pParent)
        : CSetAsDefaultDialog(layout.dialog, pParent, layout.setAsDefault), m_layout(layout)
    {
    }

    float m_min = 0, m_max = 20, m_interval1 = 1, m_interval2 = 5, m_single = 0;

    void DoDataExchange(CDataExchange* pDX) override;

  private:
    RangeLayout m_layout;
};

class CDlgTemperatureRange : public CDlgRange {
  public:
    explicit CDlgTemperatureRange(CWnd* pParent = nullptr, const RangeLayout& layout = TemperatureRangeLayout())
        : CDlgRange(layout, pParent)
    {
    }
};

class CDlgHeatFluxRange : public CDlgRange {
  public:
    explicit CDlgHeatFluxRange(CWnd* pParent = nullptr, const RangeLayout& layout = HeatFluxRangeLayout())
        : CDlgRange(layout, pParent)
    {
        m_max = 50;
    }
};

// The four values of a range as a model or the parameter defaults hold them.
struct RangeValues {
    float& lower;
    float& upper;
    float& inc1;
    float& inc2;
};

// Runs the dialog on the model's range; on OK the model takes the values,
// and with Set As Default the defaults too (defaultsChanged set). False on
// Cancel.
bool EditRange(CDlgRange& dlg, RangeValues model, RangeValues defaults, bool& defaultsChanged);

// The values of the ranges a block program keeps under the parameter file's
// names (below), to tell whether a dialog changed them.
template <class Settings> std::array<float, 9> KeyedRanges(const Settings& s)
{
    return {s.tmin, s.tmax, s.tin1, s.tin2, s.tsin, s.qmin, s.qmax, s.qin1, s.qin2};
}

// The dialogs over the ranges a block program keeps under the parameter
// file's names, in the settings the pictures draw with and in its
// parameters: the temperatures (tmin, tmax, tin1, tin2 and the single value
// tsin) and the heat fluxes (qmin, qmax, qin1, qin2). On OK the settings
// take the values, with Set As Default the parameters too (parametersChanged
// set). The model's file holds the settings' ranges and no undo record
// does: a change tells the host (UnrecordedSettingChanged). False on
// Cancel.
template <class Settings, class Parameters>
bool EditKeyedTemperatureRange(CWnd* parent, const RangeLayout& layout, Settings& s, Parameters& p,
                               bool& parametersChanged, EngineHostBase& host)
{
    const std::array<float, 9> before = KeyedRanges(s);
    CDlgTemperatureRange dlg(parent, layout);
    dlg.m_single = s.tsin;
    if (!EditRange(dlg, {s.tmin, s.tmax, s.tin1, s.tin2}, {p.tmin, p.tmax, p.tin1, p.tin2},
                   parametersChanged))
        return false;
    s.tsin = dlg.m_single;
    if (dlg.m_setAsDefault)
        p.tsin = dlg.m_single;
    if (KeyedRanges(s) != before)
        host.UnrecordedSettingChanged();
    return true;
}

template <class Settings, class Parameters>
bool EditKeyedHeatFluxRange(CWnd* parent, const RangeLayout& layout, Settings& s, Parameters& p,
                            bool& parametersChanged, EngineHostBase& host)
{
    const std::array<float, 9> before = KeyedRanges(s);
    CDlgHeatFluxRange dlg(parent, layout);
    if (!EditRange(dlg, {s.qmin, s.qmax, s.qin1, s.qin2}, {p.qmin, p.qmax, p.qin1, p.qin2},
                   parametersChanged))
        return false;
    if (KeyedRanges(s) != before)
        host.UnrecordedSettingChanged();
    return true;
}

} // namespace common
