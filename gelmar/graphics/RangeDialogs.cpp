// The end of an isoflux drawing pass and the range dialogs of the document
// and the graphic output window.
#include "gelmar/graphics/RangeDialogs.h"

#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"

namespace gelmar {

void EndIsofluxDrawing()
{
    TheWindows().isofluxActive = false;
}

using common::EditRange;

bool EditTemperatureRange(CWnd* parent, Engine& engine)
{
    ModelStore& m = engine.model;
    ProgramParameters& p = engine.parameters;
    CDlgTemperatureRange dlg(parent);
    dlg.m_single = m.tsin;
    if (!EditRange(dlg, {m.tmin, m.tmax, m.tin1, m.tin2}, {p.tmin, p.tmax, p.tin1, p.tin2},
                   engine.parametersChanged))
        return false;
    m.tsin = dlg.m_single;
    if (dlg.m_setAsDefault)
        p.tsin = dlg.m_single;
    return true;
}

bool EditHeatFluxRange(CWnd* parent, Engine& engine)
{
    ModelStore& m = engine.model;
    ProgramParameters& p = engine.parameters;
    common::CDlgHeatFluxRange dlg(parent);
    return EditRange(dlg, {m.qmin, m.qmax, m.qin1, m.qin2}, {p.qmin, p.qmax, p.qin1, p.qin2},
                     engine.parametersChanged);
}

} // namespace gelmar
