// The document's Temperature Range dialog, where the ranges the pictures
// draw with are kept, and the end of an isoflux drawing pass.
#pragma once
#include "common/ui/DlgRanges.h"

class CWnd;

namespace gelmar {

struct Engine;
struct ModelStore;

// The Temperature Range dialog (151) on the engine model's range and single
// value: on OK the model takes the values, and with Set As Default the
// parameter defaults too; a change marks the model through the engine's
// host (UnrecordedSettingChanged). False on Cancel.
bool EditTemperatureRange(CWnd* parent, Engine& engine);
// Where the ranges the pictures draw with are kept: the model.
ModelStore& OutputRangeSettings(Engine& engine);

// Ends an isoflux drawing pass.
void EndIsofluxDrawing();

} // namespace gelmar
