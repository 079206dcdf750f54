// Import Data: the files of the sibling programs by their extension, a
// block program's data file (".nvk", NovelkFiles.h) or a bitmap section
// (".drl", SectionImport.h).
#pragma once
#include "parven/model/store/ProgramParameters.h"
#include "parven/model/store/ShapeModel.h"

#include <string>

namespace parven {

// The model of the file, without a data-file path; the importer's refusals
// (EngineError) naming the file.
ShapeModel ImportDataFile(const ProgramParameters& defaults, const ColourTable& startColours,
                          const std::string& path, const std::string& programFolder);

} // namespace parven
