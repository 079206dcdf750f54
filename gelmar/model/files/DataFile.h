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

// Reads the file at path into the model, all or nothing: a file that cannot
// be opened throws EngineError FileOpen, a bad line EngineError Syntax at that
// line, and either leaves the model as it was (a preview excepted, which
// reads into a model of its own). An open read starts from an empty model
// that keeps only the colour table it is handed. The read removes no file:
// the scratch files a calculation restarts from ("tmp.sol", "tmp.flx",
// "tmp.vwf") go through the folder its caller holds (RemoveTempFiles), never
// from the folder of a file inserted. An opened model's data-file path becomes the file's path as it
// stands, also where it is not a ".glm" name; preview and insert reads
// leave it.
void ReadDataFile(ModelStore& m, RunState& run, const ProgramParameters& parameters, const std::string& path,
                  ReadMode mode, EngineHost& host);

// Writes the model to the file: every key the reader accepts, in an order it
// accepts, numbers in a form that reads back exactly, CRLF line ends. A
// function file in the file's folder whose whole path is too long for its
// line is named by its bare name. The file is replaced only once written
// whole; EngineError FileOpen (the old file kept) when it cannot be written,
// or, with nothing written, when a text cannot be stored as it stands (a
// title outside Windows-1252, a path still too long), the message naming it.
void WriteDataFile(const ModelStore& m, const std::string& path);
// The bytes WriteDataFile writes (function files by their whole paths).
std::string FormatDataFile(const ModelStore& m);

} // namespace gelmar
