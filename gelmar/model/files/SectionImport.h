// Import Data: a bitmap section (a section data file with its bitmap, or a
// bare 8-bit bitmap) as a 2D block model one cell deep, its rectangles of
// one colour the blocks, the section's colours the model's colours.
#pragma once
#include "gelmar/model/store/CalcSettings.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"

#include <string>

namespace gelmar {

// Reads the file (".drl" or ".bmp", kernels::ReadSectionForImport, the
// section's start-up colours from the program folder) into the model
// (kernels::FillSectionModel), which starts from the given colours, the
// defaults of the parameters and the start-up model's calculation settings
// (a section file has none of Gelmar's), and has no data-file path; the
// ".hmk" and old ".dat" files and any other format are refused as not
// supported. A file that cannot be read throws EngineError with the reader's
// message naming the file.
ModelStore ImportModelFile(const std::array<ColourRecord, kColourCount>& startColours,
                           const CalcSettings& startSettings, const ProgramParameters& parameters,
                           const std::string& path, const std::string& programFolder);

} // namespace gelmar
