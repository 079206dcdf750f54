// The end of an isoflux drawing pass and the document's Temperature Range
// dialog.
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
                                             engine.parametersChanged, engine.host);
}

ModelStore& OutputRangeSettings(Engine& engine)
{
    return engine.model;
}

} // namespace gelmar
