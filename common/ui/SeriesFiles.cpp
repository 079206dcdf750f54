// The look at a series' names before its first file (see SeriesFiles.h).
#include "common/ui/SeriesFiles.h"

#include "platform/ui/MessageBox.h"

#include <cerrno>
#include <filesystem>

namespace common {

namespace {

// The question names this many files and counts the others.
constexpr std::size_t kNamedFiles = 10;

// One question covers every file found. With 13 present, the first 10 are named and then "and 3
// more" follows. Exactly one file gets the singular wording, and No is the default button.
bool AskReplaceSeriesFiles(const std::vector<std::string>& present)
{
    std::string text = present.size() == 1 ? "This file already exists:\n" : "These files already exist:\n";
    for (std::size_t i = 0; i < present.size() && i < kNamedFiles; ++i)
        text += present[i] + "\n";
    if (present.size() > kNamedFiles)
        text += "and " + std::to_string(present.size() - kNamedFiles) + " more\n";
    text += present.size() == 1 ? "Do you want to replace it?" : "Do you want to replace them?";
    return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace

// The first folder found stops the look at once: `refuse` gets its path with an EISDIR outcome and
// no question is asked, even when files were found before it.
bool MayWriteSeries(const std::vector<std::string>& paths,
                    const std::function<void(const std::string&, const platform::FileSave&)>& refuse)
{
    namespace fs = std::filesystem;
    std::vector<std::string> present;
    for (const std::string& path : paths) {
        std::error_code ec;
        // symlink_status looks at a link itself, so a link counts as present even when its target
        // is missing. On an error the status is none or not_found, and neither counts as present.
        const fs::file_status status = fs::symlink_status(path, ec);
        if (status.type() == fs::file_type::directory) {
            platform::FileSave folderThere;
            folderThere.error = EISDIR;
            refuse(path, folderThere);
            return false;
        }
        if (fs::exists(status))
            present.push_back(path);
    }
    // An empty list, or one where nothing is present, gives true without asking.
    return present.empty() || AskReplaceSeriesFiles(present);
}

} // namespace common
