// Import Data: the files of the sibling programs by their extension, a
// block program's data file (".nvk", NovelkFiles.h) or a bitmap section
// (".drl", SectionImport.h); and the opening of a file as File Open does,
// which imports those and reads any other as Parven's own.
#pragma once
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/ProgramParameters.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <string>

namespace parven {

// A file of the sibling programs (".nvk", ".drl", in any case): Parven
// imports it instead of reading it as its own.
bool IsSiblingFormat(const std::string& path);

// The model of the file, without a data-file path; the importer's refusals
// (EngineError) naming the file.
ShapeModel ImportDataFile(const ProgramParameters& defaults, const ColourTable& startColours,
                          const std::string& path, const std::string& programFolder);

// Opens the file as File Open, the command line and the driver do: a
// sibling program's file imported (ImportDataFile, the model's session
// settings kept, the file's path its data-file path), any other read as
// Parven's data file (ReadDataFile, ReadMode::Open). EngineError as they
// throw it, the model as it was.
void OpenModelFile(ShapeModel& m, MeshState& mesh, RunState& run, const ProgramParameters& defaults,
                   const ColourTable& startColours, const std::string& path, const std::string& programFolder,
                   EngineHost& host);

} // namespace parven
