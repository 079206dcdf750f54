// A stop at a named call: a child process that saves is ended by SIGTERM
// just after a file of a given name has taken its place (the rename that
// moves the file written beside it over the old one), to show what a stop
// there leaves. The test executable's rename calls pass through here (the
// process's own and the libraries' alike) and do what the C library does;
// only a child that names a file stops. Header-only and defining the C
// library's rename functions: included by one source of a test executable.
#pragma once
#include "platform/core/StopSignals.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace common::testing {

// The name (without folder) whose rename stops the process; empty: none.
inline std::string g_stopAfterRenameTo;
// The renames to that name still to pass before the one that stops.
inline int g_renamesToPass = 0;

inline void StopIfNamed(int result, const char* to)
{
    if (result != 0 || g_stopAfterRenameTo.empty() || !to)
        return;
    const char* slash = std::strrchr(to, '/');
    if (g_stopAfterRenameTo == (slash ? slash + 1 : to) && g_renamesToPass-- == 0)
        ::raise(SIGTERM);
}

// Runs work in a child process that catches the stop signals as a program
// does and stops just after a file named `name` takes its place (at the
// `nth` rename to that name, the first unless given: a file set aside and
// put back takes its name twice); the signal that ended the child (SIGTERM
// when it stopped there), or 0 when it ended by itself.
inline int RunStoppingAfterRename(const std::string& name, const std::function<void()>& work, int nth = 1)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        platform::CatchStopSignals();
        g_stopAfterRenameTo = name;
        g_renamesToPass = nth - 1;
        work();
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

} // namespace common::testing

extern "C" {

int rename(const char* from, const char* to) noexcept
{
    static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    common::testing::StopIfNamed(result, to);
    return result;
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    static const auto real =
        reinterpret_cast<int (*)(int, const char*, int, const char*)>(::dlsym(RTLD_NEXT, "renameat"));
    const int result = real(fromFolder, from, toFolder, to);
    common::testing::StopIfNamed(result, to);
    return result;
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept
{
    static const auto real = reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned)>(
        ::dlsym(RTLD_NEXT, "renameat2"));
    const int result = real(fromFolder, from, toFolder, to, flags);
    common::testing::StopIfNamed(result, to);
    return result;
}

} // extern "C"
