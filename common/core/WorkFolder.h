// The working folder of a model open in a program's windows, where a run
// writes its temporary result files ("tmp.sol", the step files...) and
// where they are removed at the next Open, at Close and at Exit: the
// folder of the model's file as it was looked at when the model was
// opened, imported or saved under a new name, known by its device and
// inode until another model's folder takes its place, also after the
// model's document has closed. Whoever may write the folder above it may
// move it away and put another folder, or a link to one (the user's
// private folder), at its name while the program runs, and a user alone
// does so by moving a project folder away and putting another at its
// name: files written or removed under the name then go nowhere (ESTALE,
// platform/core/HeldFolder.h), and nothing of the folder that has the name
// is removed.
#pragma once
#include "platform/core/HeldFolder.h"

#include <memory>
#include <string>

namespace common {

class WorkFolder {
  public:
    // The current folder ("."), which the process holds itself.
    WorkFolder() = default;
    // The folder the name leads to now (a name in full, as a run state
    // keeps it); where it leads to none, files under it go nowhere.
    explicit WorkFolder(const std::string& folder);

    // The name a run state takes as its working folder.
    const std::string& Name() const { return m_name; }

  private:
    std::string m_name = ".";
    std::unique_ptr<platform::KnownFolder> m_known;
};

// Makes `next` the working folder: `known` holds it, and `name` (the run
// state's working folder) takes its name. Returns the one it replaces, still
// known while the caller keeps it: the earlier model's files are removed
// through it, and a read that fails puts it back.
WorkFolder ExchangeWorkFolder(WorkFolder& known, std::string& name, WorkFolder next);

} // namespace common
