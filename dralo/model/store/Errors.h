// Failures of the Dralo engine: an EngineError carries its code and the
// context its message needs (file, line, colours), built where the failure
// happens; the command that started the work catches it and shows Message().
// An Esc press ends the work with EscAbort, which shows nothing. The other
// texts the engine shows itself (through the host) are here too.
#pragma once
#include "common/core/EngineError.h"

#include <string>

namespace dralo {

enum class ErrorCode : int {
    None = 0,
    Memory = 1,          // "Not enough memory" (259)
    FileOpen = 2,        // "Failed to open file\n%s" (260)
    Syntax = 3,          // "Syntax error in file %s\nLine %d" (261)
    SeparatedZones = 4,  // "Boundary condition (colour %d) occurs in separated zones" (265)
    TouchingBcTypes = 5, // "Two boundary conditions of different type ..." (266)
    ResultFile = 6,      // "Cannot find solution file ..." (268)
    Bitmap = 7,          // "Bitmap creation failed.\nBitmap size too large." (267)
    Triangulation = 8,   // "Triangulation failed in colour %d"
    NotBmp = 9,          // "Not a (uncompressed or 8-bit RLE compressed) 256 colour .BMP file" (258)
    BitmapTooSmall = 10, // a bitmap or drawing without a pixel in some direction
    MissingKey = 11,     // a data file without a key it needs
    // A value beyond single precision stopped the calculation.
    NotFiniteRadiation = 12, // in the radiation coefficients of the view factors
    NotFiniteAssembly = 13,  // in the equations of a cycle
    NotFiniteSolve = 14,     // in the temperatures the solver gave
    NotFiniteResults = 15,   // in the heat flows or heat-flux densities
    // A cycle's system has no one answer (kernels::CheckSystem): a part of
    // the section that nothing of known temperature reaches, or heat put
    // where no term leads it out.
    NoBoundary = 16,
    HeatWithoutWayOut = 17,
    // A file opened for writing that could not be written whole, with the
    // kit's message and reason.
    FileWrite = common::kErrorFileWrite,
};

class EngineError : public common::ProgramError<EngineError> {
  public:
    explicit EngineError(const common::EngineError& e) : ProgramError(e) {}

    static EngineError SeparatedZones(int colour);
    // The two colours, the smaller first.
    static EngineError TouchingBcTypes(int a, int b);
    static EngineError ResultFile();
    // The result file (its name in the working folder) that was not found.
    static EngineError ResultFile(std::string path);
    static EngineError Bitmap();
    // The refusals of a bitmap or a drawing, with its path: 258, 267 and a
    // bitmap without a pixel in some direction.
    static EngineError NotBmp(std::string path);
    static EngineError Bitmap(std::string path);
    static EngineError BitmapTooSmall(std::string path);
    // The data file at path lacks the key (its four letters, "bmpf").
    static EngineError MissingKey(std::string path, const char* key);
    // Codes 12 to 15: the cycle of the calculation that stopped (0 before
    // the first).
    static EngineError NotFinite(ErrorCode code, int cycle);
    // The mesh of the colour could not be completed (a front edge without a
    // valid apex, or a contour that cannot be followed on).
    static EngineError Triangulation(int colour);
    // Codes 16 and 17, naming a colour of the part.
    static EngineError NoBoundary(int colour);
    static EngineError HeatWithoutWayOut(int colour);

    ErrorCode Code() const { return static_cast<ErrorCode>(CodeValue()); }
    int Colour2() const { return Context().colour2; }
};

using common::EscAbort;

// Texts the engine shows through the host.
inline constexpr const char* kMsgNotBmp = "Not a (uncompressed or 8-bit RLE compressed) 256 colour .BMP file"; // 258
inline constexpr const char* kMsgNoMemory = common::kMemoryText; // 259
inline constexpr const char* kMsgBorderlineCapacity = "Max. number of borderline BCs too low";               // 262
inline constexpr const char* kMsgDistanceCapacity = "Max. number of distances too low";                      // 263
inline constexpr const char* kMsgBitmapTooLarge = "Bitmap creation failed.\nBitmap size too large.";         // 267
inline constexpr const char* kMsgBitmapTooSmall = "Bitmap creation failed.\nA bitmap needs at least one pixel in each direction.";
inline constexpr const char* kMsgNoFreeColours = "Error: not enough free colours.\n\nRedo e.g. using larger small zones."; // 563

// "Failed to open file\n%s" (260) and "Syntax error in file %s\nLine %d" (261).
using common::FileOpenText;
using common::SyntaxErrorText;
// A data file whose reading stopped at a graphic-report line with fewer than
// eight numbers: the file and line, and that the rest was not read.
std::string ReadingStoppedText(const std::string& path, int line);

} // namespace dralo
