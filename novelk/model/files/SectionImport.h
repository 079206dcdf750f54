// Import Data: a bitmap section (a section data file with its bitmap, or a
// bare 8-bit bitmap) as a block model one cell deep, its rectangles of one
// colour the blocks, the section's colours the model's colours.
#pragma once
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/ProgramParameters.h"

#include <string>

namespace novelk {

// Reads the file (".drl" or ".bmp", kernels::ReadSectionForImport, the
// section's start-up colours from the program folder) into a new model
// (kernels::FillSectionModel) from the defaults and start colours of the
// parameters, without a data-file path; the old ".dat" files and any other
// format are refused as not supported. A file that cannot be read throws
// EngineError with the reader's message naming the file.
ModelStore ImportModelFile(const ProgramParameters& parameters, const std::string& path,
                           const std::string& programFolder);

} // namespace novelk
