// The graphic output's settings dialogs (see OutputSettings.h).
#include "dralo/graphics/OutputSettings.h"

#include "dralo/app/AppEngineHost.h"
#include "resources/dralo/DraloOutputIds.h"

namespace dralo {

namespace {

// Fills the dialog id, caption, quantity name and unit of a shared range layout, then returns
// whatever common::WithinAMillion makes of it.
common::RangeLayout Range(UINT dialog, const char* caption, const char* quantity, const char* unit)
{
    common::RangeLayout l;
    l.dialog = dialog;
    l.caption = caption;
    l.quantity = quantity;
    l.unit = unit;
    return common::WithinAMillion(l);
}

// The model's values into the dialog and back on OK; with Set As Default
// the program's defaults too.
struct RangeFields {
    // Each pointer is where one dialog field's value lives; a null pointer leaves that field
    // neither loaded nor stored. For example, the flux range passes null for the second increment
    // and the single value.
    float *min, *max, *inc1, *inc2, *single;
};

// Loads every non-null model value into the dialog and runs it. Cancel returns false with nothing
// changed. OK stores the dialog's values into the model and, with Set As Default, into the
// defaults as well.
bool EditRangeFields(common::CDlgRange& dlg, RangeFields model, RangeFields defaults)
{
    const auto load = [&](float* from, float& to) {
        if (from)
            to = *from;
    };
    load(model.min, dlg.m_min);
    load(model.max, dlg.m_max);
    load(model.inc1, dlg.m_interval1);
    load(model.inc2, dlg.m_interval2);
    load(model.single, dlg.m_single);
    if (dlg.DoModal() != IDOK)
        return false;
    // Without Set As Default the second pass gets an all-null RangeFields, so its stores write
    // nothing and only the model changes.
    for (const RangeFields& r : {model, dlg.m_setAsDefault ? defaults : RangeFields{}}) {
        const auto store = [](float* to, float value) {
            if (to)
                *to = value;
        };
        store(r.min, dlg.m_min);
        store(r.max, dlg.m_max);
        store(r.inc1, dlg.m_interval1);
        store(r.inc2, dlg.m_interval2);
        store(r.single, dlg.m_single);
    }
    Engine& e = TheEngine();
    // The flag is only ever raised here, never cleared, so an earlier change of the defaults still
    // counts.
    e.parametersChanged = e.parametersChanged || dlg.m_setAsDefault;
    // No undo snapshot holds the display settings.
    e.host.UnrecordedSettingChanged();
    return true;
}

} // namespace

common::RangeLayout TemperatureRangeLayout()
{
    // The unit literal is split so that the hex escape does not take the following C as one more
    // hex digit.
    return common::WithRangeFields(Range(IDD_DRALO_TEMPERATURE_RANGE, "Temperature Range", "temperature",
                                         "\xC2\xB0"
                                         "C"),
                                   {IDC_TR_MIN, IDC_TR_MAX, IDC_TR_INC1, IDC_TR_INC2, IDC_TR_SINGLE});
}

common::RangeLayout FluxRangeLayout()
{
    common::RangeLayout l =
        common::WithRangeFields(Range(IDD_DRALO_FLUX_RANGE, "Flux Range", "flux", "W/m\xC2\xB2"),
                                {IDC_FR_MIN, IDC_FR_MAX, IDC_FLOW_INC1});
    // These override what WithRangeFields returned: the lowest value is set to zero and the first
    // increment gets its own label.
    l.lowest = 0.0f;
    l.inc1Label = "&Increment";
    return l;
}

common::RangeLayout FlowIncrementsLayout()
{
    // The minimum and maximum places get 0 rather than a control id; EditFlowIncrements never
    // loads or stores those two fields either.
    return common::WithRangeFields(Range(IDD_FLOW_INCREMENTS, "Heat Flow Increments", "", "W/m"),
                                   {0, 0, IDC_FLOW_INC1, IDC_FLOW_INC2});
}

common::LineStylesLayout LineStylesLayout()
{
    common::LineStylesLayout l =
        common::LineStylesWithFields(IDD_DRALO_LINE_STYLES, {1106, 1112, 1107, 1111, 1280, 1114, 1116},
                                     {1108, 1113, 1109, 1110, 1281, 1115, 1117});
    l.gridLines = "Mesh lines";
    l.isofluxLines = "Heat flow lines";
    return l;
}

common::ImageSizeLayout ImageSizeLayout()
{
    return common::ImageSizeWithFormat(IDD_DRALO_IMAGE_SIZE, IDC_IS_WIDTH, IDC_IS_HEIGHT, IDC_IS_FONT_SIZE,
                                       IDC_IS_FORMAT);
}

bool EditTemperatureRange(CWnd* parent)
{
    Engine& e = TheEngine();
    DisplaySettings& d = e.model.display;
    ProgramParameters& p = e.parameters;
    common::CDlgTemperatureRange dlg(parent, TemperatureRangeLayout());
    // The document's display settings are the model and the program parameters are the defaults,
    // matched field for field.
    return EditRangeFields(dlg, {&d.tmin, &d.tmax, &d.tin1, &d.tin2, &d.tsin},
                           {&p.tmin, &p.tmax, &p.tin1, &p.tin2, &p.tsin});
}

bool EditFluxRange(CWnd* parent)
{
    Engine& e = TheEngine();
    DisplaySettings& d = e.model.display;
    ProgramParameters& p = e.parameters;
    common::CDlgHeatFluxRange dlg(parent, FluxRangeLayout());
    return EditRangeFields(dlg, {&d.qmin, &d.qmax, &d.qic1, nullptr, nullptr}, {&p.qmin, &p.qmax, &p.qic1, nullptr, nullptr});
}

bool EditFlowIncrements(CWnd* parent)
{
    Engine& e = TheEngine();
    DisplaySettings& d = e.model.display;
    ProgramParameters& p = e.parameters;
    // This uses the same dialog class as EditFluxRange but a different layout, and it writes
    // disjoint fields: qin1 and qin2 here, against qmin, qmax and qic1 there.
    common::CDlgHeatFluxRange dlg(parent, FlowIncrementsLayout());
    return EditRangeFields(dlg, {nullptr, nullptr, &d.qin1, &d.qin2, nullptr},
                           {nullptr, nullptr, &p.qin1, &p.qin2, nullptr});
}

} // namespace dralo
