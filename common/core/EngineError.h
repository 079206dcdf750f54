// What the engines of the four programs throw when their work fails, and
// the way a piece of work's failure reaches the command that started it
// (WorkOutcome.h runs the work).
//
// A failure is an EngineError: its code, the context its message names (the
// file and line, the colours, the cell, the axis, the item, the step, the
// reason), built where the failure happens, and the message itself. Codes 1
// to 3 mean the same in every program ("Not enough memory", "Failed to open
// file\n%s", "Syntax error in file %s\nLine %d"), and so do the kit's codes
// from 100 on (a Save refused, a file opened that could not be written
// whole); the other codes and their texts are each program's own message
// table. A program's error type derives from
// EngineError and adds only its factories, never data, so an error of the
// kit and a program's error are caught alike. An Esc press ends the work
// with EscAbort, which shows nothing.
//
// Files of the kit that fail throw EngineError directly (FileOpen with the
// path); nothing here reads or sets the process-wide error code, which is
// only the windows' view of the last failure (ErrorCode.h).
#pragma once
#include <cstdio>
#include <exception>
#include <span>
#include <string>

namespace platform {
struct FileSave;
}

namespace common {

// The codes every program shares.
enum : int {
    kErrorNone = 0,
    kErrorMemory = 1,   // "Not enough memory"
    kErrorFileOpen = 2, // "Failed to open file\n%s"
    kErrorSyntax = 3,   // "Syntax error in file %s\nLine %d"
    // A file refused before anything was written: its message names what the
    // file cannot hold and what the user can do (KeyedLineWriter.h).
    kErrorNotSaved = 100,
    // A file that was opened for writing and could not be written whole or
    // put in its place (a full disk, a write or the final rename failing):
    // "Failed to write file\n%s" and the reason, where one is known, on a
    // line of its own. Nothing of it is left: the file at its name is as
    // its writer leaves a file not written whole.
    kErrorFileWrite = 101,
};

inline constexpr const char* kMemoryText = "Not enough memory";
// "Failed to open file\n%s" and "Syntax error in file %s\nLine %d".
std::string FileOpenText(const std::string& path);
std::string SyntaxErrorText(const std::string& path, int line);
// "Failed to write file\n%s" and the reason on the next line, where one is
// given.
std::string FileWriteText(const std::string& path, const std::string& reason);
// The system's reason for a failed write (the text of its errno value:
// "No space left on device"); "" for 0.
std::string SystemReason(int error);
// Why the write of the file at path failed as `outcome` tells, once the
// file was made: a refusal of permission (the rename over the target) or a
// folder that lost its name with its cause (FileRefusal.h), any other
// failure with the system's reason.
std::string WriteFailureReason(const std::string& path, const platform::FileSave& outcome);

// The values a message names; each program's factories fill those of its codes.
struct ErrorContext {
    std::string path;            // the file read or written
    int line = 0;                // its line (1-based), for syntax errors
    int colour = -1;             // a colour, -1 when none
    int colour2 = -1;            // a second colour
    int i = 0, j = 0, k = 0;     // a grid cell or point
    int axis = -1;               // 0 x, 1 y, 2 z; -1 when none
    int item = 0;                // an interval, flow, control or record
    int step = 0;                // the step or cycle of a run
    bool rcl = false;            // the model names its axes R, C, L (else X, Y, Z)
    int layers = 0;              // cells along z, for R, C, L numbering
    std::string reason;          // why a file could not be written, as the message gives it
};

// The context of a model check's message: the colour and the grid cell or
// point it names.
ErrorContext CellContext(int colour, int i, int j, int k, bool rcl, int layers = 0);

// Base of every failure and of the Esc abort.
struct EngineException {};

// The user pressed Esc: the work stops, nothing is reported.
struct EscAbort : EngineException {};

class EngineError : public EngineException, public std::exception {
  public:
    EngineError(int code, ErrorContext context, std::string message)
        : m_code(code), m_context(std::move(context)), m_message(std::move(message))
    {
    }

    static EngineError Memory();
    // Memory that could not be had while reading or writing the file.
    static EngineError Memory(std::string path);
    static EngineError FileOpen(std::string path);
    // A file that could not be made for writing, as `outcome` tells: the
    // message names the cause on a line of its own (FileRefusal.h), which
    // the context keeps as its reason.
    static EngineError FileOpen(std::string path, const platform::FileSave& outcome);
    static EngineError Syntax(std::string path, int line);
    // A file opened for writing that could not be written whole, and why
    // ("" when no reason is known).
    static EngineError FileWrite(std::string path, std::string reason);
    // A write of the file at path that failed as `outcome` tells: FileOpen
    // with its cause where the file could not be made (or the target was
    // refused), else FileWrite with its reason (WriteFailureReason).
    static EngineError WriteFailure(std::string path, const platform::FileSave& outcome);

    int CodeValue() const { return m_code; }
    const ErrorContext& Context() const { return m_context; }
    const std::string& Path() const { return m_context.path; }
    int Line() const { return m_context.line; }
    const std::string& Reason() const { return m_context.reason; }
    int Colour() const { return m_context.colour; }
    // The text the user sees.
    const std::string& Message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

  private:
    int m_code;
    ErrorContext m_context;
    std::string m_message;
};

// A program's error type: the kit's error, whose shared factories give the
// program's type. A program derives Program from ProgramError<Program> and
// adds the factories of its own codes.
template <class Program> class ProgramError : public EngineError {
  public:
    explicit ProgramError(const EngineError& e) : EngineError(e) {}

    static Program Memory() { return Program(EngineError::Memory()); }
    static Program Memory(std::string path) { return Program(EngineError::Memory(std::move(path))); }
    static Program FileOpen(std::string path) { return Program(EngineError::FileOpen(std::move(path))); }
    static Program Syntax(std::string path, int line) { return Program(EngineError::Syntax(std::move(path), line)); }
    static Program WriteFailure(std::string path, const platform::FileSave& outcome)
    {
        return Program(EngineError::WriteFailure(std::move(path), outcome));
    }
};

// The message as the user sees it, with the file it concerns: the message
// alone when it names no file or already holds the file's path, else the
// path, a colon and the message on the next line. The texts of the messages
// stay as the programs define them; a refusal still says which file.
std::string MessageWithFile(const EngineError& e);

// Runs the reader of a file that may be missing (a parameter file):
// a file that cannot be opened (EngineError FileOpen) is no failure and gives
// false; every other failure goes on to the caller.
template <typename Read> bool ReadOptionalFile(Read&& read)
{
    try {
        read();
    } catch (const EngineError& e) {
        if (e.CodeValue() != kErrorFileOpen)
            throw;
        return false;
    }
    return true;
}

// True when nothing is at the path, so that its open fails for that alone
// (a link to nothing counts as nothing).
bool NothingAt(const std::string& path);

// Runs the reader of a file at `path` that may be missing (a layer file): a
// missing file gives false; a file that is there but cannot be read as one
// (a folder, a pipe, a device, a file the user may not read), and every
// other failure, goes on to the caller.
template <typename Read> bool ReadUnlessMissing(const std::string& path, Read&& read)
{
    try {
        read();
    } catch (const EngineError& e) {
        if (e.CodeValue() != kErrorFileOpen || !NothingAt(path))
            throw;
        return false;
    }
    return true;
}

// One entry of a program's message table: a code and its text (printf
// conversions for the values the factory of the code fills in).
struct ErrorMessage {
    int code;
    const char* format;
};

// The text of a code in a message table; "" for a code it does not hold.
const char* FindErrorFormat(std::span<const ErrorMessage> table, int code);

// The message of a code with its values put in, sized to what it needs.
template <typename... Values>
std::string FormatError(std::span<const ErrorMessage> table, int code, Values... values)
{
    const char* format = FindErrorFormat(table, code);
    if constexpr (sizeof...(Values) == 0) {
        return format;
    } else {
        const int n = std::snprintf(nullptr, 0, format, values...);
        std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
        std::snprintf(text.data(), text.size() + 1, format, values...);
        return text;
    }
}

} // namespace common
