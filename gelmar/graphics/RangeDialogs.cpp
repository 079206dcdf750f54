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

bool EditTemperatureRange(CWnd* parent, Engine& engine)
{
    return common::EditKeyedTemperatureRange(parent, common::TemperatureRangeLayout(),
                                             OutputRangeSettings(engine), engine.parameters,
                                             engine.parametersChanged);
}

bool EditHeatFluxRange(CWnd* parent, Engine& engine)
{
    return common::EditKeyedHeatFluxRange(parent, common::HeatFluxRangeLayout(), OutputRangeSettings(engine),
                                          engine.parameters, engine.parametersChanged);
}

ModelStore& OutputRangeSettings(Engine& engine)
{
    return engine.model;
}

} // namespace gelmar
