// The folder of a run's temporary files.
#include "common/core/RunFolder.h"

#include "common/core/EngineError.h"
#include "common/core/TempFiles.h"
#include "platform/core/FileAccess.h"

#include <filesystem>
#include <utility>

namespace common {

RunFolder RunFolder::Current()
{
    RunFolder folder;
    folder.m_kind = Kind::Current;
    // The current folder is named "." so that Name() reports it and two current folders compare
    // equal through the defaulted operator==.
    folder.m_name = ".";
    return folder;
}

RunFolder RunFolder::Named(std::string name)
{
    // An empty name and "." both become the current folder, so Named("") == Current() holds and
    // nothing is ever named "".
    if (name.empty() || name == ".")
        return Current();
    RunFolder folder;
    folder.m_kind = Kind::Named;
    folder.m_name = std::move(name);
    return folder;
}

std::optional<std::string> RunFolder::Folder() const
{
    if (IsNone())
        return std::nullopt;
    return m_name;
}

std::optional<std::string> RunFolder::PathOf(std::string_view name) const
{
    switch (m_kind) {
    case Kind::None:
        return std::nullopt;
    case Kind::Current:
        // The bare name, e.g. "tmp.sol", is resolved by the process's current folder when it is
        // opened.
        return std::string(name);
    case Kind::Named:
        break;
    }
    // The folder's name joined by std::filesystem, e.g. "/home/m" and "tmp.sol" give
    // "/home/m/tmp.sol".
    return (std::filesystem::path(m_name) / std::string(name)).string();
}

std::string RunFolder::PathToWrite(std::string_view name) const
{
    if (std::optional<std::string> path = PathOf(name))
        return *std::move(path);
    ErrorContext context;
    context.path = std::string(name);
    // With no folder, the context names only the bare file, since there is no path to report.
    throw EngineError(kErrorNotSaved, std::move(context), NoRunFolderText(name));
}

std::optional<std::string> RunFolder::ExistingFile(std::string_view name) const
{
    std::optional<std::string> path = PathOf(name);
    // A missing folder and a missing file both give none, so callers need not tell them apart.
    if (!path || !FileExists(*path))
        return std::nullopt;
    return path;
}

void RunFolder::Remove(std::string_view name) const
{
    // The result of the removal is not looked at.
    if (const std::optional<std::string> path = PathOf(name))
        platform::RemoveFile(*path);
}

std::string NoRunFolderText(std::string_view name)
{
    return "Not saved: " + std::string(name) +
           "\nThe model has no folder to write it into (it has no file, or its folder was removed). Save the "
           "model with Save As first.";
}

} // namespace common
