// The folder of a model open in a window: the one its file was opened from
// or saved to, known by its device and inode. Whoever may write the folder
// above it may put another folder, or a link to the user's own, at its name
// while the model is open; Save then writes into the folder only when the
// one it looks up at the Save is that folder, and otherwise says why and
// goes through Save As. While the model is open, the files a run writes
// under the folder's name (results, reports, their records) go into that
// folder only while the name leads to it (platform/core/HeldFolder.h).
#pragma once
#include "platform/core/HeldFolder.h"

#include <functional>
#include <memory>
#include <string>

namespace common {

class SavedFolder {
  public:
    // Remembers the folder of the model's file at path, opened or saved just
    // now; an empty path (a new model) forgets the folder.
    void Remember(const std::string& path);
    // The Save of the model at path: looks its folder up once and holds it.
    // Where another folder (another device and inode) than the one
    // remembered is there, nothing is written there: saveAs() is asked
    // instead, with the reason, which it tells before it asks where;
    // otherwise write() writes the model's files into the folder looked up
    // (and fails, saying so, where there is none), and its result is the
    // Save's.
    bool Save(const std::string& path, const std::function<bool()>& write,
              const std::function<bool(const std::string& why)>& saveAs);
    // The Save As to path: its folder is looked up once and held while
    // write() writes the model's files, and remembered when it succeeds.
    bool SaveAs(const std::string& path, const std::function<bool()>& write);
    // A copy of the model to path that does not become the model's file (a
    // file of another program's format): its folder is looked up once and
    // held while write() writes the copy's files, as for Save As, and the
    // folder remembered stays the model's.
    static bool SaveCopy(const std::string& path, const std::function<bool()>& write);

  private:
    std::unique_ptr<platform::KnownFolder> m_known;
};

} // namespace common
