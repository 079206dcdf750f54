// The graphic output's settings dialogs (see OutputSettings.h).
#include "dralo/graphics/OutputSettings.h"

#include "dralo/app/AppEngineHost.h"
#include "resources/dralo/DraloOutputIds.h"

namespace dralo {

namespace {

common::RangeLayout Range(UINT dialog, const char* caption, const char* quantity, const char* unit)
{
    common::RangeLayout l;
    l.dialog = dialog;
    l.caption = caption;
    l.quantity = quantity;
    l.unit = unit;
    l.lowest = -1e6f;
    l.highest = 1e6f;
    l.incLowest = 1e-6f;
    l.incHighest = 1e6f;
    return l;
}

// The model's values into the dialog and back on OK; with Set As Default
// the program's defaults too.
struct RangeFields {
    float *min, *max, *inc1, *inc2, *single;
};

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
    e.parametersChanged = e.parametersChanged || dlg.m_setAsDefault;
    e.host.SetModified(true);
    return true;
}

} // namespace

common::RangeLayout TemperatureRangeLayout()
{
    common::RangeLayout l = Range(IDD_DRALO_TEMPERATURE_RANGE, "Temperature Range", "temperature", "\xC2\xB0" "C");
    l.min = IDC_TR_MIN;
    l.max = IDC_TR_MAX;
    l.inc1 = IDC_TR_INC1;
    l.inc2 = IDC_TR_INC2;
    l.single = IDC_TR_SINGLE;
    return l;
}

common::RangeLayout FluxRangeLayout()
{
    common::RangeLayout l = Range(IDD_DRALO_FLUX_RANGE, "Flux Range", "flux", "W/m\xC2\xB2");
    l.lowest = 0.0f;
    l.inc1Label = "&Increment";
    l.min = IDC_FR_MIN;
    l.max = IDC_FR_MAX;
    l.inc1 = IDC_FLOW_INC1;
    l.inc2 = 0;
    return l;
}

common::RangeLayout FlowIncrementsLayout()
{
    common::RangeLayout l = Range(IDD_FLOW_INCREMENTS, "Heat Flow Increments", "", "W/m");
    l.min = 0;
    l.max = 0;
    l.inc1 = IDC_FLOW_INC1;
    l.inc2 = IDC_FLOW_INC2;
    return l;
}

common::LineStylesLayout LineStylesLayout()
{
    common::LineStylesLayout l;
    l.dialog = IDD_DRALO_LINE_STYLES;
    const UINT colours[] = {1106, 1112, 1107, 1111, 1280, 1114, 1116};
    const UINT widths[] = {1108, 1113, 1109, 1110, 1281, 1115, 1117};
    for (int k = 0; k < common::kLineStyleCount; ++k) {
        l.colour[k] = colours[k];
        l.width[k] = widths[k];
    }
    l.gridLines = "Mesh lines";
    l.isofluxLines = "Heat flow lines";
    return l;
}

common::ImageSizeLayout ImageSizeLayout()
{
    common::ImageSizeLayout l;
    l.dialog = IDD_DRALO_IMAGE_SIZE;
    l.width = IDC_IS_WIDTH;
    l.height = IDC_IS_HEIGHT;
    l.fontSize = IDC_IS_FONT_SIZE;
    l.format = IDC_IS_FORMAT;
    return l;
}

bool EditTemperatureRange(CWnd* parent)
{
    Engine& e = TheEngine();
    DisplaySettings& d = e.model.display;
    ProgramParameters& p = e.parameters;
    common::CDlgTemperatureRange dlg(parent, TemperatureRangeLayout());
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
    common::CDlgHeatFluxRange dlg(parent, FlowIncrementsLayout());
    return EditRangeFields(dlg, {nullptr, nullptr, &d.qin1, &d.qin2, nullptr},
                           {nullptr, nullptr, &p.qin1, &p.qin2, nullptr});
}

} // namespace dralo
