// The working folder of a model open in a program's windows, where a run
// writes its temporary result files ("tmp.sol", the step files...) and
// where they are removed at the next Open, at Close and at Exit: the
// folder of the model's file as it was looked at when the model was
// opened, imported or saved under a new name, held (kept open, as the
// current folder keeps it) until another model's folder takes its place,
// also after the model's document has closed. Whoever may write the folder
// above it may move it away and put another folder, or a link to one (the
// user's private folder), at its name while the program runs, and a user
// alone does so by moving a project folder away and putting another at
// its name. Nothing of the folder that has the name is then written, read
// or removed: the model's files stay with its folder, and a command that
// works with them (a calculation, the output windows, a report, a Save As
// that takes the results along) works where that folder lies now
// (InModelFolderNow), while Open, Close and Exit remove nothing once it
// has left its name.
#pragma once
#include "common/core/RunFolder.h"
#include "platform/core/HeldFolder.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace common {

class WorkFolder {
  public:
    // None looked at: a window program without a model's folder, where no
    // temporary file is removed (any file dialog moves the current folder).
    WorkFolder() = default;
    // The current folder by its name ("."), which a driver works in: the
    // folder it was started in, which no file dialog moves.
    static WorkFolder CurrentFolder();
    // The folder the name leads to now (a name in full, as a run state
    // keeps it); where it leads to none, files under it go nowhere.
    explicit WorkFolder(const std::string& folder);

    // The name it was looked at under, which a run state takes as its
    // working folder.
    const std::string& Name() const { return m_name; }
    // Whether it is a model's folder the program looked at, rather than
    // the current folder: only there are temporary files removed.
    bool IsModelFolder() const { return m_held != nullptr; }
    // Whether it is the current folder of a driver (CurrentFolder).
    bool IsCurrentFolder() const { return m_current; }
    // The name that leads to the folder now: Name() while it is at it,
    // else the name it was moved to, under which it is held too, so that
    // the files written or removed under that name go into it only; none
    // where no name leads to it (it was removed).
    std::optional<std::string> NameNow();
    // Makes the folder current by what it is, wherever it lies now; false
    // without a model's folder.
    bool Enter() const;

  private:
    std::string m_name = ".";
    bool m_current = false;
    std::unique_ptr<platform::HeldFolder> m_held;
    std::unique_ptr<platform::KnownFolder> m_nowhere; // where no folder could be held
    std::unique_ptr<platform::HeldFolder> m_moved; // held under the name it was moved to
};

// Deletes each named temporary file of the folder where it exists (failures
// to delete are ignored): of a model's folder through the name it was looked
// at under, and only while that name leads to it (none once another folder
// has taken the name); of a driver's current folder by its name; none at all
// without a folder, so that a window program never removes a file of the
// folder a file dialog made current.
void RemoveTempFiles(const WorkFolder& folder, std::initializer_list<std::string_view> names);

// The folder a run of the model in `folder` works in: the model's folder by
// the name it was looked at under, a driver's current folder, or none.
RunFolder RunFolderOf(const WorkFolder& folder);

// Makes `next` the working folder: `known` holds it, and `name` (the run
// state's working folder) becomes it (RunFolderOf). Returns the one it replaces, still
// known while the caller keeps it: the earlier model's files are removed
// through it, and a read that fails puts it back.
WorkFolder ExchangeWorkFolder(WorkFolder& known, RunFolder& name, WorkFolder next);

// The model's file at `dataFilePath` where it lies now: in the place the
// folder `known` has now when the file lies in that folder, else the path
// as it is.
std::string ModelPathNow(WorkFolder& known, const std::string& dataFilePath);

// While this lives, a command works with the files of the model whose
// working folder is `known` where that folder lies now: the run state's
// working folder `workFolder` is the folder under its name now (none
// without a model's folder), and the model's
// file path, when given, names the file there (ModelPathNow), so that what
// the command writes beside the model (a run's report, the reports) goes
// there too. At the end the working folder is again the folder `known`
// holds then, under its name (another, where the command made another model
// folder the working one), and the model's file path the one it was, for a
// command that gives the model no other file: Save, the titles, the recent
// files, and Open, Close and Exit keep the names the model was opened or
// saved under.
class InModelFolderNow {
  public:
    InModelFolderNow(WorkFolder& known, RunFolder& workFolder, std::string* dataFilePath = nullptr);
    ~InModelFolderNow();
    InModelFolderNow(const InModelFolderNow&) = delete;
    InModelFolderNow& operator=(const InModelFolderNow&) = delete;

    // False where no name leads to the folder (it was removed): nothing was
    // changed, and a command that writes there is refused with WhyNot().
    bool Found() const { return m_found; }
    std::string WhyNot() const;
    // Whether a command that writes beside the model is refused: no name
    // leads to the model's folder any more (a model without a file has no
    // folder to lose). Where it is refused, `tell` gets WhyNot().
    bool Refuses(const std::function<void(const std::string&)>& tell) const;

  private:
    WorkFolder& m_known;
    RunFolder& m_workFolder;
    std::string* m_path;
    std::string m_folder, m_ownPath, m_pathNow;
    bool m_found = false;
};

// The folder of the model a program's engine holds (its known working
// folder, its run state's working folder and its model's file path) where
// it lies now.
template <class Engine> InModelFolderNow ModelFolderNowOf(Engine& e)
{
    return InModelFolderNow(e.knownWorkFolder, e.run.workFolder, &e.model.dataFilePath);
}

} // namespace common
