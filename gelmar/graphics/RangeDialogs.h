// The range dialogs of the document and the graphic output window, and the
// end of an isoflux drawing pass.
#pragma once
#include "common/ui/DlgRanges.h"

class CWnd;

namespace gelmar {

struct Engine;
struct ModelStore;

using common::CDlgTemperatureRange;

// The Temperature Range dialog (151) on the engine model's range and single
// value: on OK the model takes the values, and with Set As Default the
// parameter defaults too. False on Cancel.
bool EditTemperatureRange(CWnd* parent, Engine& engine);
// The Heat Flux Range dialog (12002) on the model's heat-flux range, alike.
bool EditHeatFluxRange(CWnd* parent, Engine& engine);
// Where the ranges the pictures draw with are kept: the model.
ModelStore& OutputRangeSettings(Engine& engine);

// Ends an isoflux drawing pass.
void EndIsofluxDrawing();

} // namespace gelmar
