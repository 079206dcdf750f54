// The note of the files a process put in place.
#include "platform/core/WrittenFiles.h"

#include "platform/core/StopSignals.h"

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <system_error>

namespace platform {

namespace {

// A file as it was written: its path made absolute, and its identity.
struct WrittenFile {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
};

std::atomic<bool> g_noting{false};
std::mutex g_lock;

// The notes by path (the identity each path was last written with).
std::map<std::string, WrittenFile>& Notes()
{
    static std::map<std::string, WrittenFile> notes;
    return notes;
}

// The file whose writing ends the stop note, and the note, which the
// handler may read at any time: never freed.
std::string g_awaited;
std::string& StopNoteText()
{
    static auto* text = new std::string;
    return *text;
}

std::string Absolute(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::absolute(path, ec).lexically_normal().string();
}

} // namespace

void StartNotingWrittenFiles()
{
    const std::lock_guard<std::mutex> hold(g_lock);
    Notes().clear();
    g_noting.store(true);
}

void NoteWrittenFile(const std::string& path, int folder, const std::string& name)
{
    if (!g_noting.load())
        return;
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    const std::string full = Absolute(path);
    const std::lock_guard<std::mutex> hold(g_lock);
    Notes()[full] = {full, st.st_dev, st.st_ino};
    if (full == g_awaited)
        SetStopNote(nullptr);
}

void StopNoteUntilWritten(const std::string& path, const std::string& line)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    SetStopNote(nullptr);
    g_awaited = Absolute(path);
    StopNoteText() = line;
    SetStopNote(StopNoteText().c_str());
}

std::vector<std::string> FilesStillAsWritten()
{
    std::vector<std::string> paths;
    const std::lock_guard<std::mutex> hold(g_lock);
    for (const auto& [path, file] : Notes()) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && st.st_dev == file.device && st.st_ino == file.inode)
            paths.push_back(path);
    }
    return paths;
}

} // namespace platform
