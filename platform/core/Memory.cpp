// The available memory from /proc, the control group and the limits.
#include "platform/core/Memory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr std::uint64_t kUnlimited = kNoMemoryLimit;

std::mutex rootLock;
std::string& GroupRoot()
{
    static std::string root = "/";
    return root;
}

std::mutex keptLock;
KeptMemory& Kept()
{
    static KeptMemory kept;
    return kept;
}

KeptMemory CurrentKept()
{
    const std::lock_guard<std::mutex> hold(keptLock);
    return Kept();
}

// What is left of `left` beyond `kept`; no limit stays none.
std::uint64_t Beyond(std::uint64_t left, std::uint64_t kept)
{
    return left == kUnlimited ? left : left - std::min(left, kept);
}

std::string CurrentGroupRoot()
{
    const std::lock_guard<std::mutex> hold(rootLock);
    return GroupRoot();
}

// Version 1 writes "no limit" as the largest signed 64-bit number rounded
// down to the page size (9223372036854771712 with pages of 4 KiB): any limit
// from the largest rounded to a MiB up is none.
constexpr std::uint64_t kVersion1NoLimit = std::uint64_t(std::numeric_limits<std::int64_t>::max()) & ~((std::uint64_t{1} << 20) - 1);

// MemAvailable and SwapFree of /proc/meminfo (kB there), in bytes.
std::uint64_t SystemAvailable()
{
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t kb = 0, available = 0, swap = 0;
    bool found = false;
    while (in >> key >> kb) {
        if (key == "MemAvailable:")
            available = kb, found = true;
        else if (key == "SwapFree:")
            swap = kb;
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return found ? (available + swap) * 1024 : kUnlimited;
}

std::vector<std::string> LinesOf(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The number a control file starts with; none for "max", a missing file or
// anything else.
std::optional<std::uint64_t> NumberIn(const std::string& path)
{
    std::ifstream in(path);
    std::string word;
    if (!(in >> word))
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// The value of `key` in a memory.stat file, 0 when it has none.
std::uint64_t StatValue(const std::string& path, std::string_view key)
{
    for (const std::string& line : LinesOf(path)) {
        std::istringstream words(line);
        std::string name;
        std::uint64_t value = 0;
        if (words >> name >> value && name == key)
            return value;
    }
    return 0;
}

bool HasItem(std::string_view list, std::string_view item)
{
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        if (list.substr(0, comma) == item)
            return true;
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// The group of the memory controller in /proc/self/cgroup
// ("id:controllers:path"): a version-1 hierarchy that lists "memory", else
// the version-2 line ("0::path").
struct MemoryGroup {
    bool version1 = false;
    std::string path;
};

std::optional<MemoryGroup> FindMemoryGroup(const std::string& file)
{
    std::optional<MemoryGroup> unified;
    for (const std::string& line : LinesOf(file)) {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string_view id = std::string_view(line).substr(0, first);
        const std::string_view controllers = std::string_view(line).substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        if (HasItem(controllers, "memory"))
            return MemoryGroup{true, std::move(path)};
        if (id == "0" && controllers.empty())
            unified = MemoryGroup{false, std::move(path)};
    }
    return unified;
}

// mountinfo writes a blank, a tab, a line break and a backslash in a path
// as three octal digits after a backslash.
std::string Unescaped(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && s.size() - i > 3 &&
            std::all_of(s.begin() + std::ptrdiff_t(i) + 1, s.begin() + std::ptrdiff_t(i) + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A path's place below a folder of the same hierarchy ("" for the folder
// itself); none when it lies elsewhere, or names a folder by "..".
std::optional<std::string> Below(const std::string& path, const std::string& folder)
{
    const std::string top = folder == "/" ? "" : folder;
    const std::string rest = path == "/" ? "" : path;
    if (rest.compare(0, top.size(), top) != 0 || (rest.size() > top.size() && rest[top.size()] != '/'))
        return std::nullopt;
    std::string below = rest.substr(top.size());
    if (below.find("/..") != std::string::npos || below.find("/./") != std::string::npos)
        return std::nullopt;
    return below;
}

// The group's folder and the folder of the mount that holds it, both under
// root: the mount of the hierarchy in mountinfo (fields: id, parent,
// device, root, mount point, options, optional fields, "-", file system
// type, source, super options) whose root holds the group, the deepest of
// them when the hierarchy is mounted more than once. `base` is the root's
// path without its closing slashes.
struct GroupFolders {
    std::string group, mount;
};

std::optional<GroupFolders> FindGroupFolders(const std::string& base, const MemoryGroup& group)
{
    std::optional<GroupFolders> found;
    std::size_t deepest = 0;
    for (const std::string& line : LinesOf(base + "/proc/self/mountinfo")) {
        std::istringstream in(line);
        std::vector<std::string> fields;
        for (std::string f; in >> f;)
            fields.push_back(f);
        const auto dash = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 4 || dash - fields.begin() < 6)
            continue;
        const std::string& type = dash[1];
        const std::string& options = dash[3];
        const bool fits = group.version1 ? type == "cgroup" && HasItem(options, "memory") : type == "cgroup2";
        if (!fits)
            continue;
        const std::string mountRoot = Unescaped(fields[3]);
        const std::string point = Unescaped(fields[4]);
        const std::optional<std::string> below = Below(group.path, mountRoot);
        if (!below || (found && mountRoot.size() < deepest))
            continue;
        deepest = mountRoot.size();
        const std::string mount = base + (point == "/" ? "" : point);
        found = GroupFolders{mount + *below, mount};
    }
    return found;
}

// What one group lets its members have: its limit less its usage (the
// inactive file cache not counted), kUnlimited without a limit.
std::uint64_t GroupLeft(const std::string& folder, bool version1)
{
    const std::optional<std::uint64_t> limit =
        NumberIn(folder + (version1 ? "/memory.limit_in_bytes" : "/memory.max"));
    if (!limit || (version1 && *limit >= kVersion1NoLimit))
        return kUnlimited;
    std::uint64_t used = NumberIn(folder + (version1 ? "/memory.usage_in_bytes" : "/memory.current")).value_or(0);
    const std::uint64_t cache = StatValue(folder + "/memory.stat", version1 ? "total_inactive_file" : "inactive_file");
    used -= std::min(used, cache);
    return *limit - std::min(*limit, used);
}

// The address-space limit less the process's present size.
std::uint64_t AddressSpaceLeft()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kUnlimited;
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    const std::uint64_t used = pages * std::uint64_t(sysconf(_SC_PAGESIZE));
    return limit.rlim_cur - std::min<std::uint64_t>(limit.rlim_cur, used);
}

} // namespace

std::uint64_t ControlGroupMemoryLeft(const std::string& root)
{
    // The files' paths: the root without its closing slashes ("" for "/"),
    // then an absolute path.
    std::string base = root;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    const std::optional<MemoryGroup> group = FindMemoryGroup(base + "/proc/self/cgroup");
    if (!group)
        return kUnlimited;
    const std::optional<GroupFolders> folders = FindGroupFolders(base, *group);
    if (!folders)
        return kUnlimited;
    // From the group up to the mount's folder: a parent's limit binds too.
    std::uint64_t left = kUnlimited;
    std::string folder = folders->group;
    for (;;) {
        left = std::min(left, GroupLeft(folder, group->version1));
        if (folder.size() <= folders->mount.size())
            break;
        folder.resize(folder.rfind('/'));
    }
    return left;
}

void SetControlGroupRoot(const std::string& root)
{
    const std::lock_guard<std::mutex> hold(rootLock);
    GroupRoot() = root;
}

void KeepMemory(KeptMemory kept)
{
    const std::lock_guard<std::mutex> hold(keptLock);
    Kept() = kept;
}

std::uint64_t AvailableMemory()
{
    const KeptMemory kept = CurrentKept();
    const std::uint64_t filled = kept.memory;
    const std::uint64_t reserved = kept.memory + std::min(kept.addressSpace, kUnlimited - kept.memory);
    return std::min({Beyond(SystemAvailable(), filled),
                     Beyond(ControlGroupMemoryLeft(CurrentGroupRoot()), filled),
                     Beyond(AddressSpaceLeft(), reserved)});
}

} // namespace platform
