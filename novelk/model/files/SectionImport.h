// Import Data: a bitmap section (a section data file with its bitmap, or a
// bare 8-bit bitmap) as a block model one cell deep, its rectangles of one
// colour the blocks, the section's colours the model's colours.
#pragma once
#include "novelk/model/store/EngineHost.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/ProgramParameters.h"
#include "novelk/model/store/RunState.h"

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

// Whether File Open takes the file through Import Data rather than reading it
// as a Novelk data file: a section, a bare bitmap or an old ".dat".
bool IsImportExtension(const std::string& path);

// Opens the file as File Open does: a section, a bitmap or an old ".dat"
// through Import Data into a new model without a data-file path, any other
// file read as a Novelk data file. Returns whether the model was imported.
// A file that cannot be read throws EngineError naming it; an import that
// fails leaves the model as it was.
bool OpenModelFile(ModelStore& m, RunState& run, const ProgramParameters& parameters, const std::string& path,
                   const std::string& programFolder, EngineHost& host);

} // namespace novelk
