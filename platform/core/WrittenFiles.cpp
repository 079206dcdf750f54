// The note of the files a process put in place and removed.
#include "platform/core/WrittenFiles.h"

#include "platform/core/StopSignals.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

enum State : int { kNone, kWritten, kRemoved };

// A file noted: its path made absolute, the name its lines give, and what
// became of it. The texts never change once the entry is made, and the
// entries are never freed, so that the stop handler may read them at any
// time; what changes is atomic.
struct Entry {
    std::string path;
    std::string written; // "Written: <name>\n"
    std::string removed; // "Removed: <name>\n"
    std::atomic<int> state{kNone};
    std::atomic<dev_t> device{0};
    std::atomic<ino_t> inode{0};
    // The file written took the place of an earlier one (so that removing
    // it again leaves that one removed).
    std::atomic<bool> replaced{false};
    std::atomic<Entry*> next{nullptr};
};

std::atomic<bool> g_noting{false};
std::mutex g_lock;

// Every entry ever made (never freed); those of the current run, by path
// and in the order they were made.
std::vector<std::unique_ptr<Entry>>& AllEntries()
{
    static auto* all = new std::vector<std::unique_ptr<Entry>>;
    return *all;
}
std::map<std::string, Entry*>& Entries()
{
    static std::map<std::string, Entry*> entries;
    return entries;
}
std::atomic<Entry*> g_first{nullptr};
Entry* g_last = nullptr;

// How the lines name files: relative to this folder, or as given.
std::filesystem::path g_current;
std::map<std::string, std::string> g_asGiven;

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

// The entry of the absolute path, made where there is none (under g_lock).
Entry& EntryOf(const std::string& full)
{
    Entry*& found = Entries()[full];
    if (found)
        return *found;
    auto entry = std::make_unique<Entry>();
    entry->path = full;
    const auto given = g_asGiven.find(full);
    const std::string name = given != g_asGiven.end() ? given->second
                                                      : std::filesystem::path(full).lexically_proximate(g_current).string();
    entry->written = "Written: " + name + "\n";
    entry->removed = "Removed: " + name + "\n";
    found = entry.get();
    AllEntries().push_back(std::move(entry));
    if (g_last)
        g_last->next.store(found);
    else
        g_first.store(found);
    g_last = found;
    return *found;
}

// Whether the path still leads to the file the entry notes as written.
// Safe inside a signal handler.
bool StillAsWritten(const Entry& e)
{
    struct stat st {};
    return e.state.load() == kWritten && ::lstat(e.path.c_str(), &st) == 0 && st.st_dev == e.device.load() &&
           st.st_ino == e.inode.load();
}

// An earlier file of the entry's path is gone: it counts as removed unless
// a file the run wrote stands at its name. Safe inside a signal handler.
void EarlierRemoved(Entry& e)
{
    if (!StillAsWritten(e))
        e.state.store(kRemoved);
}

void Write(const std::string& text)
{
    (void)!::write(STDOUT_FILENO, text.data(), text.size());
}

// The lines of the files noted so far, written by the stop handler: the
// files written that still stand, then the files removed.
void WriteLinesAtStop()
{
    for (Entry* e = g_first.load(); e; e = e->next.load())
        if (StillAsWritten(*e))
            Write(e->written);
    for (Entry* e = g_first.load(); e; e = e->next.load())
        if (e->state.load() == kRemoved)
            Write(e->removed);
}

} // namespace

void StartNotingWrittenFiles(const std::vector<std::string>& asGiven)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    SetStopLines(nullptr);
    Entries().clear();
    g_first.store(nullptr);
    g_last = nullptr;
    std::error_code ec;
    g_current = std::filesystem::current_path(ec);
    g_asGiven.clear();
    for (const std::string& path : asGiven)
        g_asGiven[Absolute(path)] = path;
    g_noting.store(true);
    SetStopLines(WriteLinesAtStop);
}

void NoteWrittenFile(const std::string& path, int folder, const std::string& name, bool replaced)
{
    if (!g_noting.load())
        return;
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    const std::string full = Absolute(path);
    const std::lock_guard<std::mutex> hold(g_lock);
    Entry& e = EntryOf(full);
    const int before = e.state.load();
    // Written over an earlier file, or where the run removed one before.
    e.replaced.store(replaced || before == kRemoved || (before == kWritten && e.replaced.load()));
    e.state.store(kNone);
    e.device.store(st.st_dev);
    e.inode.store(st.st_ino);
    e.state.store(kWritten);
    if (full == g_awaited)
        SetStopNote(nullptr);
}

void NoteRemovedFile(const std::string& path, const struct stat& removed)
{
    if (!g_noting.load())
        return;
    const std::lock_guard<std::mutex> hold(g_lock);
    Entry& e = EntryOf(Absolute(path));
    if (e.state.load() == kWritten && removed.st_dev == e.device.load() && removed.st_ino == e.inode.load())
        // A file the run wrote itself: removed again, it leaves its name as
        // the run found it, empty unless the file took another's place.
        e.state.store(e.replaced.load() ? kRemoved : kNone);
    else
        EarlierRemoved(e);
}

RemovalNote::RemovalNote(const std::string& path)
{
    if (!g_noting.load())
        return;
    const std::lock_guard<std::mutex> hold(g_lock);
    m_entry = &EntryOf(Absolute(path));
}

void RemovalNote::Removed() const noexcept
{
    if (m_entry)
        EarlierRemoved(*static_cast<Entry*>(m_entry));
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
    for (const auto& [path, e] : Entries())
        if (StillAsWritten(*e))
            paths.push_back(path);
    return paths;
}

std::vector<NotedFile> NotedFiles()
{
    std::vector<NotedFile> written, removed;
    const std::lock_guard<std::mutex> hold(g_lock);
    for (const auto& [path, e] : Entries()) {
        if (StillAsWritten(*e))
            written.push_back({path, e->written.substr(0, e->written.size() - 1)});
        else if (e->state.load() == kRemoved)
            removed.push_back({path, e->removed.substr(0, e->removed.size() - 1)});
    }
    written.insert(written.end(), removed.begin(), removed.end());
    return written;
}

} // namespace platform
