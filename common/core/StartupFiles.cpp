// The start-up folder of a driver: the program folder, or a scratch folder
// completed with the shipped start-up files.
#include "common/core/StartupFiles.h"

#include "platform/core/FileAccess.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace common {

namespace fs = std::filesystem;

namespace {

// A new, empty folder under the system's temporary folder; "" when none can
// be made.
std::string MakeScratchFolder()
{
    // temp_directory_path reports its failure through ec, and then no folder is made; the trailing
    // "XXXXXX" is the part mkdtemp replaces to make a fresh name.
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "startup-XXXXXX").string();
    if (ec)
        return {};
    // mkdtemp rewrites its argument in place, so the pattern is copied into a writable,
    // NUL-terminated buffer, which holds the made folder's name on success.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

} // namespace

StartupFolder::StartupFolder(const std::string& programFolder, std::span<const StartupFile> files,
                             const char* driver)
    : m_path(programFolder)
{
    // A file counts as present only when it is a regular file; an error from the check counts as
    // missing.
    std::vector<const StartupFile*> missing;
    for (const StartupFile& f : files) {
        std::error_code ec;
        if (!fs::is_regular_file(fs::path(programFolder) / f.name, ec))
            missing.push_back(&f);
    }
    // With every file present, m_path stays the program folder and m_scratch stays empty, so the
    // destructor removes nothing.
    if (missing.empty())
        return;
    for (const StartupFile* f : missing)
        std::fprintf(stderr, "%s: the program folder %s has no \"%s\"; its shipped values are used\n", driver,
                     programFolder.c_str(), f->name);
    m_scratch = MakeScratchFolder();
    // Without a scratch folder, m_path stays the program folder and the driver reads whatever
    // files it does have.
    if (m_scratch.empty()) {
        std::fprintf(stderr, "%s: no temporary folder for the shipped start-up files\n", driver);
        return;
    }
    m_path = m_scratch;
    // Every file is handled, not just the missing ones: present files are copied, so the scratch
    // folder holds the full set.
    for (const StartupFile& f : files) {
        const fs::path from = fs::path(programFolder) / f.name;
        const fs::path to = fs::path(m_scratch) / f.name;
        std::error_code ec;
        if (fs::is_regular_file(from, ec))
            platform::CopyRegularFile(from.string(), to.string());
        else
            platform::WriteFileParts(to.string(), {f.text});
    }
}

StartupFolder::~StartupFolder()
{
    if (m_scratch.empty())
        return;
    std::error_code ec;
    // A failure to remove the folder is ignored.
    fs::remove_all(m_scratch, ec);
}

} // namespace common
