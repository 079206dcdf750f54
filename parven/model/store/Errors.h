// Failures of the Parven engine: an EngineError of the kit (common/core) with
// Parven's codes and messages, built where the failure happens with the file
// and line, or the colour and grid cell, that its message names; the command
// that started the work catches it and shows Message(). Parven words the
// shared codes its own way ("Cannot open file %s", "Syntax error in file %s,
// line %d", "Cannot write file %s"): an error of the kit turns into Parven's
// with Parven's text. An
// Esc press ends the work with EscAbort, which shows nothing.
#pragma once
#include "common/core/EngineError.h"

#include <string>

namespace parven {

using common::EscAbort;

enum class ErrorCode : int {
    None = 0,
    Memory = 1,             // "Not enough memory"
    FileOpen = 2,           // "Cannot open file %s"
    Syntax = 3,             // "Syntax error in file %s, line %d"
    SeparatedZones = 4,     // a boundary colour occurs in separated zones
    DifferentBcTypes = 5,   // a boundary colour touches one of a different type
    FitGrid = 7,            // the fit grid failed for a volume element
    TransmatBesideVoid = 8, // a TRANSMAT colour borders void space
    ZAxisTooLong = 9,       // more z cells than the fill's 16-bit runs hold
    NotFiniteAssembly = 10, // in the equations of a cycle
    NotFiniteSolve = 11,    // in the temperatures the solver gave
    NotFiniteResults = 12,  // in the heat flows
    NoBoundary = 13,        // no condition of known temperature reaches the materials
    Conversion = 14,        // a model the other program's format cannot hold, or the other way
    HeatWithoutWayOut = 15, // heat put where nothing of known temperature takes it
    // "Cannot write file %s" and the reason
    FileWrite = common::kErrorFileWrite,
};

// "Not enough memory", "Cannot open file %s", "Syntax error in file %s, line %d",
// "Cannot write file %s" with the reason on the next line where one is given.
std::string MemoryText();
std::string FileOpenText(const std::string& path);
std::string SyntaxErrorText(const std::string& path, int line);
std::string FileWriteText(const std::string& path, const std::string& reason);

class EngineError : public common::ProgramError<EngineError> {
  public:
    // The kit's error with Parven's text for the shared codes.
    explicit EngineError(const common::EngineError& e);

    // Codes 4, 5 and 8: the colour and the grid cell X, Y, Z where it was found.
    static EngineError ModelCheck(ErrorCode code, int colour, int x, int y, int z);
    // Code 7: the volume element between grid lines x..x+1, y..y+1, z..z+1.
    static EngineError FitGrid(int x, int y, int z);
    // Code 9: a z axis of more cells than the fill's 16-bit runs can hold.
    static EngineError ZAxisTooLong(int cells);
    // Codes 10 to 12: a value beyond single precision in cycle `cycle`.
    static EngineError NotFinite(ErrorCode code, int cycle);
    // Code 13: a part of the model that nothing of known temperature
    // reaches, named by a colour of that part
    // (kernels::UndeterminedTemperaturesText).
    static EngineError NoBoundary(int colour);
    // Code 15: heat put into a part of the model that nothing of known
    // temperature reaches, or where the grid has no node to take it, named
    // by a colour of that part (kernels::HeatWithoutWayOutText).
    static EngineError HeatWithoutWayOut(int colour);
    // Code 14: what of the file's model the other format cannot hold, and
    // the file, on the next line.
    static EngineError Conversion(const std::string& what, const std::string& path);

    ErrorCode Code() const { return static_cast<ErrorCode>(CodeValue()); }
};

} // namespace parven
