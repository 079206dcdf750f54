// The Novelk data file (".nvk"): the whole model as keyed text lines, read
// into the model store in one of three modes and written from it.
#pragma once
#include "common/core/KeyedLineWriter.h"
#include "common/kernels/NvkKeys.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/ProgramParameters.h"

#include <string>

namespace novelk {

class EngineHost;
struct RunState;

// Open, Preview (the grid, colours and blocks up to the view point) or Insert.
using ReadMode = kernels::NvkReadMode;

// Reads the file at path into the model.
//  - Open and Preview read the whole file into a model of its own (as
//    ReadModelFile), which then replaces the model; both free the run's
//    arrays. The model starts from the defaults and the start colours of the
//    parameters, whatever it held before, and path is its data-file path.
//  - Insert: colours the model uses
//    keep their values; the file's blocks are appended from the block base
//    (the old count) with coordinates, scaled by the ratio of the grid units,
//    for the caller to rebuild the grid from.
// A read is all or nothing: a file that cannot be opened throws EngineError
// FileOpen, a bad value EngineError Syntax at its line (a block, node BC or
// area box outside the file's grid at the line that gave it), and either
// leaves the model, the run and the result files as they were. No read
// removes a file: the temporary result files go through the folder its
// caller holds (common::RemoveTempFiles), never from the folder of a file
// inserted.
void ReadDataFile(ModelStore& m, RunState& run, const ProgramParameters& parameters, const std::string& path,
                  ReadMode mode, EngineHost& host);
// The model of the file (Open or Preview; Insert reads as Open), read whole
// from the defaults and start colours of the parameters, with path as its
// data-file path; nothing else changes. Throws as ReadDataFile does.
ModelStore ReadModelFile(const ProgramParameters& parameters, const std::string& path, ReadMode mode);

// The start of the program (or the driver): the display colours of the
// program folder's "MatColor.rgb", then the start-up model at startupPath
// (none when empty) read over them. The colours it leaves become the start
// colours of every later model, and the model has no data-file path. A
// start-up model that cannot be read throws as ReadDataFile does; the start
// colours are then those of "MatColor.rgb" alone.
void ReadStartupModel(ModelStore& m, RunState& run, ProgramParameters& parameters,
                      const std::string& programFolder, const std::string& startupPath, EngineHost& host);

// The bytes of the model's data file: every key the reader accepts, in an
// order it accepts, each count or selector before the keys that depend on it,
// every value of every colour in use, numbers in their shortest exact form,
// CRLF line ends, Windows-1252 text. The same model always gives the same bytes.
std::string FormatDataFile(const ModelStore& m);
// The same as lines to write, with their refusal of a text the file cannot
// hold (a Save checks it before it writes anything).
common::KeyedLineWriter DataFileLines(const ModelStore& m);
// Writes them to path, replacing the file only once written whole;
// EngineError FileOpen when it cannot be written.
void WriteDataFile(const ModelStore& m, const std::string& path);

} // namespace novelk
