// The working folder of a model open in a program's windows.
#include "common/core/WorkFolder.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace common {

// Keeps the name exactly as given and holds the folder it leads to at construction, so a later
// move of the folder leaves m_name unchanged and NameNow has to find where the folder went.
WorkFolder::WorkFolder(const std::string& folder)
    : m_name(folder), m_held(std::make_unique<platform::HeldFolder>(folder))
{
    // A folder that is not there now is known as none: no folder at all
    // ever has that device and inode.
    if (!m_held->IsOpen())
        m_nowhere = std::make_unique<platform::KnownFolder>(folder, platform::FolderId{});
}

WorkFolder WorkFolder::CurrentFolder()
{
    // Nothing is held, so IsModelFolder is false and Name stays "."; only m_current sets this
    // apart from a default WorkFolder, and RunFolderOf turns it into RunFolder::Current() rather
    // than none.
    WorkFolder folder;
    folder.m_current = true;
    return folder;
}

std::optional<std::string> WorkFolder::NameNow()
{
    // Without a held folder (the default or a driver's current folder) nothing can move, so the
    // kept name is the answer.
    if (!m_held)
        return m_name;
    if (m_held->AtItsName()) {
        // The folder is back at its name or never left it, so any hold under a moved-to name is
        // dropped.
        m_moved.reset();
        return m_name;
    }
    const std::optional<std::string> now = m_held->NameNow();
    if (!now) {
        // No name leads to the folder now, so the earlier hold is forgotten and a later call looks
        // again.
        m_moved.reset();
        return std::nullopt;
    }
    // A moved hold is reused only while it is still under the same new name; otherwise a fresh one
    // is taken under that name.
    if (!m_moved || m_moved->Name() != *now || !m_moved->AtItsName()) {
        // Looked up again under that name, and taken only as this folder.
        auto moved = std::make_unique<platform::HeldFolder>(*now);
        // If the new name leads to a different folder or to none, no name is reported, and m_moved
        // keeps whatever it held before.
        if (!moved->IsOpen() || moved->Id() != m_held->Id())
            return std::nullopt;
        m_moved = std::move(moved);
    }
    return now;
}

RunFolder RunFolderOf(const WorkFolder& folder)
{
    // A model's folder is run in under the name it was looked at under, not under NameNow.
    if (folder.IsModelFolder())
        return RunFolder::Named(folder.Name());
    return folder.IsCurrentFolder() ? RunFolder::Current() : RunFolder();
}

void RemoveTempFiles(const WorkFolder& folder, std::initializer_list<std::string_view> names)
{
    const RunFolder run = RunFolderOf(folder);
    for (std::string_view name : names)
        run.Remove(name);
}

bool WorkFolder::Enter() const
{
    // Short-circuits, so without a held folder nothing is entered and false is returned.
    return m_held && m_held->Enter();
}

WorkFolder ExchangeWorkFolder(WorkFolder& known, RunFolder& name, WorkFolder next)
{
    // Reads `next` before it is moved into `known`; done after the move, it would read an emptied
    // object.
    name = RunFolderOf(next);
    WorkFolder earlier = std::move(known);
    known = std::move(next);
    return earlier;
}

std::string ModelPathNow(WorkFolder& known, const std::string& dataFilePath)
{
    namespace fs = std::filesystem;
    // With an empty path or no model's folder there is nothing to place anew.
    if (dataFilePath.empty() || !known.IsModelFolder())
        return dataFilePath;
    std::error_code ec;
    const fs::path file = fs::absolute(dataFilePath, ec).lexically_normal();
    // The path is made absolute and normalised, then compared with Name() as stored; a file
    // outside that folder, or a failed conversion, keeps its path.
    if (ec || file.parent_path() != fs::path(known.Name()))
        return dataFilePath;
    const std::optional<std::string> now = known.NameNow();
    // Example: Name "/p/m", file "/p/m/x.dat", folder now at "/q/m" gives "/q/m/x.dat".
    if (!now || *now == known.Name())
        return dataFilePath;
    return (fs::path(*now) / file.filename()).string();
}

InModelFolderNow::InModelFolderNow(WorkFolder& known, RunFolder& workFolder, std::string* dataFilePath)
    : m_known(known), m_workFolder(workFolder), m_path(dataFilePath), m_folder(known.Name())
{
    const std::optional<std::string> now = known.NameNow();
    // When no name leads to the folder, neither the path nor workFolder is touched, and the
    // destructor has nothing to undo.
    m_found = now.has_value();
    if (!m_found)
        return;
    if (m_path) {
        // The caller's path is kept to be put back, and the derived one is remembered to tell
        // whether the command changed it.
        m_ownPath = *m_path;
        m_pathNow = ModelPathNow(known, m_ownPath);
        *m_path = m_pathNow;
    }
    m_workFolder = known.IsModelFolder() ? RunFolder::Named(*now) : RunFolderOf(known);
}

InModelFolderNow::~InModelFolderNow()
{
    if (!m_found)
        return;
    // This is the folder `known` holds at the end, which is another model's if the command
    // exchanged it.
    m_workFolder = RunFolderOf(m_known);
    // The path is put back only if the command left it as set here; a path the command set itself
    // stands.
    if (m_path && *m_path == m_pathNow)
        *m_path = m_ownPath;
}

std::string InModelFolderNow::WhyNot() const
{
    return "The model's folder " + m_folder +
           " is no longer at that name, and no other name leads to it now (it was removed, or moved where it "
           "cannot be found): nothing is read or written there. Save the model with Save As to go on in "
           "another folder.";
}

bool InModelFolderNow::Refuses(const std::function<void(const std::string&)>& tell) const
{
    // Refused only when the folder was lost and the model has a non-empty path.
    if (m_found || !m_path || m_path->empty())
        return false;
    tell(WhyNot());
    return true;
}

} // namespace common
