// A window's Save into the folder its model came from.
#include "common/core/SavedFolder.h"

#include "platform/core/Folders.h"

#include <filesystem>

namespace common {

void SavedFolder::Remember(const std::string& path)
{
    m_known.reset();
    if (path.empty())
        return;
    const std::string folder = platform::FolderOf(path);
    if (const std::optional<platform::FolderId> id = platform::FolderIdOf(folder))
        m_known = std::make_unique<platform::KnownFolder>(folder, *id);
}

bool SavedFolder::Save(const std::string& path, const std::function<bool()>& write,
                       const std::function<bool(const std::string& why)>& saveAs)
{
    const std::string folder = platform::FolderOf(path);
    {
        // Every file the Save writes under the folder's name goes into the
        // one looked up here. Without a folder there the write fails and
        // says so; without one remembered there is nothing to tell it from.
        const platform::HeldFolder held(folder);
        if (!m_known || !held.IsOpen() || held.Id() == m_known->Id())
            return write();
    }
    return saveAs(std::filesystem::path(path).filename().string() +
                  " is not saved where it was opened or last saved: its folder " + folder +
                  " is no longer at that name, another folder or a link has taken it. Choose where to save "
                  "the model.");
}

bool SavedFolder::SaveAs(const std::string& path, const std::function<bool()>& write)
{
    const std::string folder = platform::FolderOf(path);
    std::optional<platform::FolderId> id;
    {
        const platform::HeldFolder held(folder);
        if (!write())
            return false;
        if (held.IsOpen())
            id = held.Id();
    }
    m_known.reset();
    if (id)
        m_known = std::make_unique<platform::KnownFolder>(folder, *id);
    return true;
}

bool SavedFolder::SaveCopy(const std::string& path, const std::function<bool()>& write)
{
    const platform::HeldFolder held(platform::FolderOf(path));
    return write();
}

} // namespace common
