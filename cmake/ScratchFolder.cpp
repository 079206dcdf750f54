// Built into every test and benchmark executable (from a generated source
// that defines SUITE_SCRATCH_DIR and includes this file): before main runs, the
// process moves into its own scratch folder in the build tree (created when
// missing), so that whichever folder it was started from, the files its tests
// write land there and never in the source tree. It also takes a home of its
// own there ("home", with the configuration, data, cache and state folders
// below it, as CMake's suite_home_environment names them), which every
// program it starts inherits: whoever runs it, nothing reaches the user's
// home, not even the caches of libraries that look past $HOME (Mesa's shader
// cache takes the password file's home unless XDG_CACHE_HOME is set). A run
// on a scaled display (QT_SCALE_FACTOR set, as the "scaled." copies of some
// tests run) works in a folder of its own below it, so that it never meets
// the files of the same test run unscaled beside it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct EnterScratchFolder {
    EnterScratchFolder()
    {
        std::filesystem::path folder = SUITE_SCRATCH_DIR;
        if (const char* scale = std::getenv("QT_SCALE_FACTOR"); scale && *scale) {
            std::string name = std::string("scaled-") + scale;
            for (char& c : name)
                if (c == '/')
                    c = '_';
            folder /= name;
        }
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (!ec)
            std::filesystem::current_path(folder, ec);
        if (ec) {
            std::fprintf(stderr, "cannot work in %s: %s\n", folder.c_str(), ec.message().c_str());
            std::_Exit(1);
        }
        const std::filesystem::path home = folder / "home";
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
        setenv("XDG_STATE_HOME", (home / ".local/state").c_str(), 1);
    }
} enterScratchFolder;

} // namespace
