// Gelmar's colour scale that fills results, and its colour files read from
// the program folder: "MatColor.rgb" and the scales "RainbowColor.rgb" and
// "RainbowGray.rgb" (the readers and the lookup are common/core's).
#pragma once
#include "common/core/ColourScale.h"
#include "platform/core/Types.h"

#include <string>

namespace gelmar {

using common::ColourScale;
using common::JoinPath;
using common::ValueToColour;

struct ModelStore;

// Loads "RainbowGray.rgb" (grey set) or "RainbowColor.rgb" from the folder
// into the scale: EngineError FileOpen or Syntax (at its line) on failure,
// the entries read before a bad line kept.
void LoadColourScale(const std::string& programFolder, bool grey, ColourScale& scale);

// Gives all 256 colours of the model their defaults, then reads their display
// colours from "MatColor.rgb" in the folder when it exists (never a message).
void LoadMaterialColours(ModelStore& m, const std::string& programFolder);

} // namespace gelmar
