// INI-style settings file and the recent-file list.
#include "platform/core/Settings.h"

#include "platform/core/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace platform {

namespace {

// Strips spaces and tabs from both ends, so " a b\t" gives "a b"; a string of blanks alone gives
// an empty string.
std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// A name with a control byte (a line break, a tab, an escape...) would
// break the settings file's lines or show in the menu as another name.
bool HasControlByte(const std::string& s)
{
    return std::any_of(s.begin(), s.end(), [](char c) {
        // The cast keeps bytes of 0x80 and above, such as those of UTF-8 names, from turning
        // negative where char is signed and counting as control bytes.
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

} // namespace

bool IniFile::Load(const std::string& path)
{
    // Clearing first leaves an empty store whenever the read fails, as the header promises.
    sections_.clear();
    // A regular file only (the open never waits on a pipe), no larger than a
    // settings file the programs write: a few keys and the recent files'
    // paths.
    std::string bytes;
    if (!ReadRegularFile(path, bytes, kLargestSettingsFile))
        return errno == ENOENT;
    std::istringstream in(bytes);
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string t = Trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#')
            continue;
        // "[]" names the section "", the same section as keys before any header, and Save writes
        // that section back as "[]".
        if (t.front() == '[' && t.back() == ']') {
            section = t.substr(1, t.size() - 2);
            continue;
        }
        size_t eq = t.find('=');
        if (eq == std::string::npos)
            continue;
        // The key is trimmed, but the value is everything after the first '=' in the trimmed line,
        // so "a = b" gives key "a" and value " b". A repeated key keeps its first place and takes
        // the last value.
        SetString(section, Trim(t.substr(0, eq)), t.substr(eq + 1));
    }
    return true;
}

bool IniFile::Save(const std::string& path) const
{
    std::error_code ec;
    std::filesystem::path p(path);
    // A failure to create the folders is ignored here and shows up as a failed write.
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path(), ec);
    // The whole file is built as one string and handed over in a single write.
    std::string text;
    for (const auto& [name, keys] : sections_) {
        text += '[' + name + "]\r\n";
        for (const auto& [k, v] : keys)
            text += k + '=' + v + "\r\n";
        text += "\r\n";
    }
    return static_cast<bool>(WriteFileParts(path, {text}));
}

// An empty stored value is returned as it is; only a missing section or key gives the fallback.
std::string IniFile::GetString(const std::string& section, const std::string& key,
                               const std::string& fallback) const
{
    for (const auto& [name, keys] : sections_) {
        if (name != section)
            continue;
        for (const auto& [k, v] : keys)
            if (k == key)
                return v;
    }
    return fallback;
}

int IniFile::GetInt(const std::string& section, const std::string& key, int fallback) const
{
    std::string s = GetString(section, key);
    if (s.empty())
        return fallback;
    char* end = nullptr;
    // The whole value must be a number: "12abc" stops strtol at 'a' and gives the fallback, as
    // does "abc", where nothing is parsed.
    long v = std::strtol(s.c_str(), &end, 10);
    return (end && *end == '\0') ? static_cast<int>(v) : fallback;
}

// An existing key is changed in place; a new key goes to the end of its section, and a new section
// to the end of the file.
void IniFile::SetString(const std::string& section, const std::string& key, const std::string& value)
{
    for (auto& [name, keys] : sections_) {
        if (name != section)
            continue;
        for (auto& [k, v] : keys) {
            if (k == key) {
                v = value;
                return;
            }
        }
        keys.emplace_back(key, value);
        return;
    }
    sections_.push_back({section, {{key, value}}});
}

void IniFile::SetInt(const std::string& section, const std::string& key, int value)
{
    SetString(section, key, std::to_string(value));
}

// The section stays even when its last key goes, so Save still writes its header.
void IniFile::RemoveKey(const std::string& section, const std::string& key)
{
    for (auto& [name, keys] : sections_)
        if (name == section)
            std::erase_if(keys, [&](const auto& kv) { return kv.first == key; });
}

std::string SettingsFilePath(const std::string& programKey)
{
    const char* x = std::getenv("XDG_CONFIG_HOME");
    const char* h = std::getenv("HOME");
    // An empty variable counts as unset; with neither set, the path is relative to the current
    // folder, "./<key>/settings.ini".
    std::string base = (x && *x)   ? std::string(x)
                       : (h && *h) ? std::string(h) + "/.config"
                                   : std::string(".");
    return base + "/" + programKey + "/settings.ini";
}

// With capacity 4 and entries A,B,C,D, adding C gives C,A,B,D, and then adding E gives E,C,A,B,
// dropping the oldest.
void RecentFileList::Add(const std::string& path)
{
    if (path.empty() || HasControlByte(path))
        return;
    std::erase(entries_, path);
    entries_.insert(entries_.begin(), path);
    if (static_cast<int>(entries_.size()) > capacity_)
        entries_.resize(static_cast<size_t>(capacity_));
}

void RecentFileList::Remove(int index)
{
    // An index out of range is ignored.
    if (index >= 0 && index < static_cast<int>(entries_.size()))
        entries_.erase(entries_.begin() + index);
}

void RecentFileList::ReadFrom(const IniFile& ini)
{
    entries_.clear();
    // Empty values, names with control bytes and repeats are skipped, so gaps close up: File1 and
    // File3 alone give two entries.
    for (int i = 1; i <= capacity_; ++i) {
        std::string p = ini.GetString("Recent File List", "File" + std::to_string(i));
        if (!p.empty() && !HasControlByte(p) && std::find(entries_.begin(), entries_.end(), p) == entries_.end())
            entries_.push_back(p);
    }
}

void RecentFileList::WriteTo(IniFile& ini) const
{
    for (int i = 1; i <= capacity_; ++i) {
        std::string key = "File" + std::to_string(i);
        if (i <= static_cast<int>(entries_.size()))
            ini.SetString("Recent File List", key, entries_[static_cast<size_t>(i - 1)]);
        else
            ini.RemoveKey("Recent File List", key);
    }
}

} // namespace platform
