// The name a report gives the file its model was read from (see DataFileName.h).
#include "common/core/DataFileName.h"

#include "common/core/TempFiles.h"

#include <filesystem>

namespace common {

std::string ReportedDataFileName(const std::string& path, std::string_view ownExtension)
{
    const std::filesystem::path file(path);
    if (path.empty() || LowerCaseExtension(path) == ownExtension)
        return file.stem().string() + std::string(ownExtension);
    return file.filename().string();
}

} // namespace common
