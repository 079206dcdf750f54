// The display settings of Novelk's pictures as the graphic output window
// keeps them between pictures: the fill mode, the overlays, the temperature
// range and the heat-flux range (or, on a two-dimensional model, the
// heat-flow increments) with the pens of their levels, the single value and
// the object and grid pens, and the decimals of the labels. A drawing picks
// the range it draws by its kind, so nothing is exchanged while it runs.
#pragma once
#include "common/kernels/picture/LinePlotter.h"
#include "common/kernels/picture/PictureDisplay.h"

namespace novelk {

struct ModelStore;
struct CurrentOutputSettings;

enum class FillMode : int {
    Materials = 0,
    Patterns = 1,
    BCs = 2,
    Temperatures = 3,
    Isofluxes = 4, // heat flows on a two-dimensional model
    Areas = 5,
    Off = 6,
};

// Lower and upper limit, first and second increment (the second a multiple
// of the first) and the pens of the two kinds of level.
using LevelRange = kernels::LevelRange;

// isofluxLines: heat-flow lines on a two-dimensional model.
struct PictureSettings : kernels::PictureDisplay<FillMode> {};

// The ranges, the single value and the pens of the model's output settings
// and the decimals of the current output settings; the toggles keep their
// defaults.
PictureSettings PictureSettingsFromModel(const ModelStore& model, const CurrentOutputSettings& output);
// Takes the ranges, pens and decimals of the model into settings whose
// toggles stay.
void TakeModelRanges(PictureSettings& settings, const ModelStore& model, const CurrentOutputSettings& output);

// Whether the grid has a single cell along an axis (a two-dimensional or
// one-dimensional model): heat flows instead of heat fluxes.
bool IsTwoDimensional(const ModelStore& model);

} // namespace novelk
