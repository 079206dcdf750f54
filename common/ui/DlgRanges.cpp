// The Temperature Range and Heat Flux Range dialogs (see DlgRanges.h).
#include "common/ui/DlgRanges.h"

#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"

#include <cmath>
#include <string>
#include <utility>

namespace common {

// Keeps the default field ids and limits (values -1e9 .. 1e9, increments 1e-9 .. 1e9) and turns on
// the single-value field, which RangeLayout leaves at 0, so this dialog gets five rows.
RangeLayout TemperatureRangeLayout()
{
    RangeLayout l;
    l.dialog = IDD_TEMPERATURE_RANGE;
    l.caption = "Temperature Range";
    l.quantity = "temperature";
    l.unit = "\xC2\xB0" "C";
    l.single = IDC_RANGE_SINGLE;
    return l;
}

// The single-value field stays 0, so the dialog has no single-value row. The lower limit of 0
// makes DoDataExchange refuse a negative minimum or maximum flux.
RangeLayout HeatFluxRangeLayout()
{
    RangeLayout l;
    l.dialog = IDD_HEAT_FLUX_RANGE;
    l.caption = "Heat Flux Range";
    l.quantity = "heat flux";
    l.unit = "W/m\xC2\xB2";
    l.lowest = 0.0f;
    return l;
}

// Every id is copied, zeros included, so a field the program numbers 0 is dropped from both the
// template and the data exchange.
RangeLayout WithRangeFields(RangeLayout layout, const RangeFieldIds& fields)
{
    layout.min = fields.min;
    layout.max = fields.max;
    layout.inc1 = fields.inc1;
    layout.inc2 = fields.inc2;
    layout.single = fields.single;
    return layout;
}

// Only the four limits change; the field ids, labels and template stay as the layout gave them.
RangeLayout WithinAMillion(RangeLayout layout)
{
    layout.lowest = -1e6f;
    layout.highest = 1e6f;
    layout.incLowest = 1e-6f;
    layout.incHighest = 1e6f;
    return layout;
}

platform::DialogTemplate RangeDialogTemplate(const RangeLayout& layout)
{
    using platform::Ctl;
    platform::DialogTemplate t{layout.dialog, layout.caption};
    const std::string minimum = std::string("&Minimum ") + layout.quantity;
    const std::string maximum = std::string("Ma&ximum ") + layout.quantity;
    // Rows are listed in screen order. An entry whose id is 0 is skipped without leaving a gap,
    // because row only counts the rows actually added.
    const std::pair<std::string, UINT> rows[] = {{minimum, layout.min},
                                                 {maximum, layout.max},
                                                 {layout.inc1Label, layout.inc1},
                                                 {"&Second increment\n(multiple of first increment)", layout.inc2},
                                                 {"Single &value", layout.single}};
    int row = 0;
    for (const auto& [label, id] : rows) {
        if (id == 0)
            continue;
        t.controls.push_back({Ctl::Static, 0xFFFF, label, row, 0});
        t.controls.push_back({Ctl::Edit, id, "", row, 1, 1, 1, ES_AUTOHSCROLL});
        t.controls.push_back({Ctl::Static, 0xFFFF, layout.unit, row, 2});
        ++row;
    }
    // The three buttons sit in column 3, rows 0 .. 2, however many field rows there are.
    t.controls.push_back({Ctl::DefPushButton, IDOK, "OK", 0, 3});
    t.controls.push_back({Ctl::PushButton, IDCANCEL, "Cancel", 1, 3});
    t.controls.push_back({Ctl::PushButton, layout.setAsDefault, "Set As Default", 2, 3});
    return t;
}

platform::DialogTemplate TemperatureRangeDialogTemplate()
{
    return RangeDialogTemplate(TemperatureRangeLayout());
}

platform::DialogTemplate HeatFluxRangeDialogTemplate()
{
    return RangeDialogTemplate(HeatFluxRangeLayout());
}

void CDlgRange::DoDataExchange(CDataExchange* pDX)
{
    const RangeLayout& l = m_layout;
    // A field whose id is 0 is neither read nor checked, so its member keeps its value; for
    // example, m_interval1 keeps 1 when the layout has no first increment.
    const auto field = [&](UINT id, float& value, float lo, float hi) {
        if (id == 0)
            return;
        DDX_Text(pDX, id, value);
        DDV_MinMaxFloat(pDX, value, lo, hi);
    };
    field(l.min, m_min, l.lowest, l.highest);
    field(l.max, m_max, l.lowest, l.highest);
    field(l.inc1, m_interval1, l.incLowest, l.incHighest);
    // This runs only when saving, and only when both bounds have fields. It runs after inc1 has
    // passed its limits, so m_interval1 is at least incLowest. fabs lets a minimum above the
    // maximum through. Example: 0 .. 20000 with increment 1 gives 20000 increments, which is
    // refused.
    if (pDX->m_bSaveAndValidate && l.min != 0 && l.max != 0 &&
        std::fabs(static_cast<double>(m_max) - m_min) / m_interval1 > kMaxRangeIncrements) {
        std::string text = platform::LoadString(IDS_TOO_MANY_INCREMENTS);
        // An empty string table entry falls back to the built-in text.
        if (text.empty())
            text = "The first increment makes more than 10000 increments\nbetween the minimum and the maximum.";
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        // Fail stops the exchange here and keeps the dialog open, so the second increment and the
        // single value are not read in this pass.
        pDX->Fail();
    }
    field(l.inc2, m_interval2, l.incLowest, l.incHighest);
    field(l.single, m_single, l.lowest, l.highest);
}

// RangeValues holds references, so these by-value copies still write into the caller's floats.
// Cancel leaves the model, the defaults and defaultsChanged untouched. defaultsChanged is only
// ever set to true here, never cleared.
bool EditRange(CDlgRange& dlg, RangeValues model, RangeValues defaults, bool& defaultsChanged)
{
    dlg.m_min = model.lower;
    dlg.m_max = model.upper;
    dlg.m_interval1 = model.inc1;
    dlg.m_interval2 = model.inc2;
    // m_single is neither filled nor read back here; callers handle it themselves.
    if (dlg.DoModal() != IDOK)
        return false;
    model.lower = dlg.m_min;
    model.upper = dlg.m_max;
    model.inc1 = dlg.m_interval1;
    model.inc2 = dlg.m_interval2;
    if (dlg.m_setAsDefault) {
        defaults.lower = dlg.m_min;
        defaults.upper = dlg.m_max;
        defaults.inc1 = dlg.m_interval1;
        defaults.inc2 = dlg.m_interval2;
        defaultsChanged = true;
    }
    return true;
}

} // namespace common
