// The working folder of a model open in a program's windows.
#include "common/core/WorkFolder.h"

#include <utility>

namespace common {

WorkFolder::WorkFolder(const std::string& folder) : m_name(folder)
{
    // A folder that is not there now is known as none: no folder at all
    // ever has that device and inode.
    m_known = std::make_unique<platform::KnownFolder>(
        folder, platform::FolderIdOf(folder).value_or(platform::FolderId{}));
}

WorkFolder ExchangeWorkFolder(WorkFolder& known, std::string& name, WorkFolder next)
{
    name = next.Name();
    WorkFolder earlier = std::move(known);
    known = std::move(next);
    return earlier;
}

} // namespace common
