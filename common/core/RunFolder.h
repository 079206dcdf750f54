// The folder a calculation writes its temporary files into, reads them from
// and removes them in ("tmp.sol", the step files, "tmp.vwf", "tmp.tri"...),
// as a run state keeps it: a model's folder by its name in full (a window
// program takes it from the working folder it holds, WorkFolder.h), the
// current folder by its name "." (a driver, whose current folder no file
// dialog moves), or none (a window program without a model's folder, where
// the current folder is whatever a file dialog showed last). Without a
// folder nothing is written, read or removed: a write is refused with a
// message, a removal does nothing, and a file looked for is not there.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace common {

class RunFolder {
  public:
    // None.
    RunFolder() = default;
    // The current folder by its name, which a driver works in.
    static RunFolder Current();
    // A folder by its name (in full, as a window program holds it); an
    // empty name or "." is the current folder.
    static RunFolder Named(std::string name);

    bool IsNone() const { return m_kind == Kind::None; }
    // "." for the current folder, the name of a named one, "" for none.
    const std::string& Name() const { return m_name; }
    // The folder to look through (a sweep of the step files): none without
    // a folder.
    std::optional<std::string> Folder() const;
    // The path of the file `name` in the folder (the bare name in the
    // current folder); none without a folder.
    std::optional<std::string> PathOf(std::string_view name) const;
    // The path a run reads the file `name` from: "" without a folder, which
    // opens nothing.
    std::string PathToRead(std::string_view name) const { return PathOf(name).value_or(std::string()); }
    // The path a run writes the file `name` to. Without a folder the write
    // is refused: EngineError kErrorNotSaved naming the file and why.
    std::string PathToWrite(std::string_view name) const;
    // The path of the file `name` where it exists as a regular file, else
    // none (always none without a folder).
    std::optional<std::string> ExistingFile(std::string_view name) const;
    // Removes the file `name` where it exists (a failure is ignored);
    // nothing without a folder.
    void Remove(std::string_view name) const;

    bool operator==(const RunFolder&) const = default;

  private:
    enum class Kind { None, Current, Named };
    Kind m_kind = Kind::None;
    std::string m_name;
};

// The message of a write refused for want of a folder.
std::string NoRunFolderText(std::string_view name);

} // namespace common
