// What Novelk's pictures read: the model, the run with its results (cell
// raster, node numbers, temperatures, heat-flux records), the visible faces,
// the colour scale, the fill patterns, the heat-flow quads of a
// two-dimensional model and the texts of the string table. The owner (the
// graphic output window, a test, a benchmark) fills it from the objects it
// holds; the pictures only read through it.
#pragma once
#include "novelk/model/editing/FaceList.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

#include <string>

namespace common {
class CPatternList;
struct ColourScale;
} // namespace common

namespace novelk {

struct SectionFlowQuads;

// The user-interface texts a picture writes (the window passes its string
// table's; these are the English ones).
struct PictureTexts {
    std::string colourTitle = "Colour";
    std::string profileTitle = "From (%d,%d,%d) to (%d,%d,%d)";
};

struct PictureSource {
    const ModelStore& model;
    const RunState& run;
    const FaceList& faces;
    const common::ColourScale& colourScale;
    // Patterns by number for the pattern fill and its legend; none: the
    // default hatch.
    const common::CPatternList* patterns = nullptr;
    // The heat-flow quads of a two-dimensional model with results; none:
    // heat flows draw nothing.
    const SectionFlowQuads* flowQuads = nullptr;
    PictureTexts texts{};
};

} // namespace novelk
