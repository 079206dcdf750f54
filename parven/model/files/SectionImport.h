// Import Data of a bitmap section (a section data file with its bitmap):
// the section's rectangles of one colour as box blocks extruded 1 m deep,
// over a grid at pixel resolution where it allows, the section's colours the
// model's colours.
#pragma once
#include "parven/model/store/ProgramParameters.h"
#include "parven/model/store/ShapeModel.h"

#include <string>

namespace parven {

// Reads the file (kernels::ReadSectionForImport, the section's start-up
// colours from the program folder's section start-up file) into a new model
// from the start colours and the defaults: one model length unit per pixel
// (`scal` the pixel size), x along the bitmap's columns, y up its rows, z
// the 1 m of depth, so that heat flows are per metre of section. The model
// has no data-file path. A file that cannot be read throws EngineError with
// the reader's message naming the file; another format is refused as not
// supported.
ShapeModel ImportSectionFile(const ProgramParameters& defaults, const ColourTable& startColours,
                             const std::string& path, const std::string& programFolder);

} // namespace parven
