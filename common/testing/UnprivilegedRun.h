// Work run as a user without privileges, in a child process: a test of a
// file the user may not write, or of a folder that takes no new file, shows
// nothing as root, who may write them all. As root the child drops to the
// user and group "nobody" (65534); any other user runs the work as itself.
// Header-only; used by the tests, never by a program.
#pragma once
#include "common/testing/ChildRun.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace common::testing {

// The user and group the work runs as.
inline uid_t UnprivilegedUser()
{
    return ::geteuid() == 0 ? 65534 : ::geteuid();
}
inline gid_t UnprivilegedGroup()
{
    return ::geteuid() == 0 ? 65534 : ::getegid();
}

// Makes a file or folder (not followed when a link) that user's, as root;
// a user's own files are its own already.
inline void GiveToUnprivileged(const std::string& path)
{
    if (::geteuid() == 0)
        (void)::lchown(path.c_str(), 65534, 65534);
}

struct UnprivilegedRun {
    bool ran = false; // false: the work could not run as such a user, and text says why
    std::string text; // what the work returned
};

// Runs work in a child process, with `folder` current (entered before the
// privileges are dropped, so that the folders above it need not be open to
// the user), as the user without privileges; the work's text, which the
// test compares. It does not run where such a user can still write a
// read-only file (a process with a capability to), since it would show
// nothing there.
inline UnprivilegedRun RunUnprivileged(const std::string& folder, const std::function<std::string()>& work)
{
    namespace fs = std::filesystem;
    constexpr char kCannot = '\x01';
    const auto asUser = [&folder](const std::function<std::string()>& then) {
        return RunInChild([&]() -> std::string {
            if (::chdir(folder.c_str()) != 0)
                return std::string(1, kCannot) + "the test's folder cannot be entered";
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 ||
                                     ::setuid(65534) != 0 || ::geteuid() == 0))
                return std::string(1, kCannot) + "root cannot become the user nobody (65534) here";
            return then();
        });
    };
    // First whether a read-only file is refused to the user at all.
    const std::string probe = (fs::path(folder) / "read-only-probe").string();
    std::ofstream(probe) << "probe";
    ::chmod(probe.c_str(), 0400);
    GiveToUnprivileged(probe);
    std::optional<std::string> out = asUser([] {
        return ::access("read-only-probe", W_OK) == 0
                   ? std::string(1, kCannot) +
                         "this user may write a read-only file (a capability): no refusal shows"
                   : std::string();
    });
    std::error_code ec;
    fs::remove(probe, ec);
    if (out && out->empty())
        out = asUser(work);
    if (!out)
        return {false, "the child process did not end normally"};
    if (!out->empty() && out->front() == kCannot)
        return {false, out->substr(1)};
    return {true, *out};
}

} // namespace common::testing
