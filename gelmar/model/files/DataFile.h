// The Gelmar data file (".glm"): the whole model as keyed text lines, read
// into a model and written from it.
#pragma once
#include <string>

namespace gelmar {

class EngineHost;
struct ModelStore;
struct RunState;
struct ProgramParameters;

enum class ReadMode {
    Open,    // resets the model (to the parameter defaults) and reads every key
    Preview, // reads the grid, colours and blocks, up to the view angles
    Insert,  // adds the colours, blocks and controls of the file to the model
             // (colours the model uses stay unchanged)
};

// Reads the file at path into the model; open and insert reads first remove
// the temporary result files of the run's working folder. The file is opened
// before anything changes: one that cannot be read throws EngineError FileOpen and leaves the
// model as it was. A bad line throws EngineError Syntax at that line, keeping
// what was read before it. An opened model's data-file path becomes the
// file's path with the extension ".glm"; preview and insert reads leave it.
void ReadDataFile(ModelStore& m, RunState& run, const ProgramParameters& parameters, const std::string& path,
                  ReadMode mode, EngineHost& host);

// Writes the model to the file: every key the reader accepts, in an order it
// accepts, numbers in a form that reads back exactly, CRLF line ends. The
// file is replaced only once written whole; EngineError FileOpen (the old
// file kept) when it cannot be written.
void WriteDataFile(const ModelStore& m, const std::string& path);
// The bytes WriteDataFile writes.
std::string FormatDataFile(const ModelStore& m);

} // namespace gelmar
