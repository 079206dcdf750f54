// The shared codes' messages.
#include "common/core/EngineError.h"

#include "common/core/FileRefusal.h"
#include "platform/core/FileAccess.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace common {

// True only when stat fails with ENOENT or ENOTDIR. Because stat follows links, a link to nothing
// fails with ENOENT and counts as nothing. Any other failure, such as EACCES, gives false, so
// ReadUnlessMissing passes that error on to the caller.
bool NothingAt(const std::string& path)
{
    struct stat st {};
    // The && makes errno be read only after stat has failed, so a stale errno from an earlier call
    // is never consulted.
    return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

std::string FileOpenText(const std::string& path)
{
    return "Failed to open file\n" + path;
}

std::string SyntaxErrorText(const std::string& path, int line)
{
    return "Syntax error in file " + path + "\nLine " + std::to_string(line);
}

std::string FileWriteText(const std::string& path, const std::string& reason)
{
    // An empty reason adds no line, so ("m.sol", "") gives "Failed to write file\nm.sol".
    return "Failed to write file\n" + path + (reason.empty() ? "" : "\n" + reason);
}

std::string SystemReason(int error)
{
    // 0 maps to "", so FileWriteText then leaves out the reason line.
    return error != 0 ? std::strerror(error) : "";
}

ErrorContext CellContext(int colour, int i, int j, int k, bool rcl, int layers)
{
    ErrorContext context;
    context.colour = colour;
    context.i = i;
    context.j = j;
    context.k = k;
    context.rcl = rcl;
    context.layers = layers;
    return context;
}

const char* FindErrorFormat(std::span<const ErrorMessage> table, int code)
{
    // A linear scan in which the first entry with the code wins. A missing code gives "", which
    // FormatError returns unformatted.
    for (const ErrorMessage& m : table)
        if (m.code == code)
            return m.format;
    return "";
}

EngineError EngineError::Memory()
{
    return EngineError(kErrorMemory, {}, kMemoryText);
}

EngineError EngineError::Memory(std::string path)
{
    ErrorContext context;
    context.path = std::move(path);
    return EngineError(kErrorMemory, std::move(context), kMemoryText);
}

std::string MessageWithFile(const EngineError& e)
{
    // The path is prefixed only when the message lacks it: Syntax("m.sol", 4) already names
    // "m.sol" and is returned alone, while a program's own message becomes "m.sol:\n" plus its
    // text.
    if (e.Path().empty() || e.Message().find(e.Path()) != std::string::npos)
        return e.Message();
    return e.Path() + ":\n" + e.Message();
}

EngineError EngineError::FileOpen(std::string path)
{
    // The text is built before path is moved into the context; swapping these steps would format
    // an emptied string.
    std::string text = FileOpenText(path);
    ErrorContext context;
    context.path = std::move(path);
    return EngineError(kErrorFileOpen, std::move(context), std::move(text));
}

EngineError EngineError::FileWrite(std::string path, std::string reason)
{
    std::string text = FileWriteText(path, reason);
    ErrorContext context;
    context.path = std::move(path);
    context.reason = std::move(reason);
    return EngineError(kErrorFileWrite, std::move(context), std::move(text));
}

EngineError EngineError::FileOpen(std::string path, const platform::FileSave& outcome)
{
    // reason is copied into the context rather than moved, because the message text also holds it.
    const std::string reason = FileRefusalSentence(path, outcome);
    std::string text = FileOpenText(path) + "\n" + reason;
    ErrorContext context;
    context.path = std::move(path);
    context.reason = reason;
    return EngineError(kErrorFileOpen, std::move(context), std::move(text));
}

std::string WriteFailureReason(const std::string& path, const platform::FileSave& outcome)
{
    // Permission refusals and a stale folder get FileRefusal's sentence. Any other errno gets only
    // the system text.
    return outcome.error == EACCES || outcome.error == EPERM || outcome.error == ESTALE
               ? FileRefusalSentence(path, outcome)
               : SystemReason(outcome.error);
}

EngineError EngineError::WriteFailure(std::string path, const platform::FileSave& outcome)
{
    // A file that was never made is reported as an open failure with its cause. Only a file that
    // was opened becomes a FileWrite.
    if (!outcome.opened)
        return FileOpen(std::move(path), outcome);
    std::string reason = WriteFailureReason(path, outcome);
    return FileWrite(std::move(path), std::move(reason));
}

EngineError EngineError::Syntax(std::string path, int line)
{
    std::string text = SyntaxErrorText(path, line);
    ErrorContext context;
    context.path = std::move(path);
    context.line = line;
    return EngineError(kErrorSyntax, std::move(context), std::move(text));
}

} // namespace common
