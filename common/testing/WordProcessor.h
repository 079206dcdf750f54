// LibreOffice's converter, which the tests start to read the files a
// program saved as Word documents: each run a process of its own, with a
// user profile of its own (a run that finds another instance of its profile
// hands its work over and ends at once, and an instance still closing does
// none of it), waited for until it ends, however long a loaded machine makes
// it take; a run that ends without writing every file is run again, and
// what it said is kept for the test's message. Header-only; used by the
// tests, never by a program.
#pragma once
#include "common/testing/ProgramRun.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace common::testing {

// Whether the converter (soffice) is on the PATH.
inline bool WordProcessorInstalled()
{
    return std::system("command -v soffice > /dev/null 2>&1") == 0;
}

// The converter's filter for plain text in UTF-8, as the pages hold it: its
// plain "txt:Text" writes the encoding of the environment's locale, Latin-1
// where no LANG is set ("°" as the byte 0xB0). It writes a byte-order mark.
inline constexpr const char* kUtf8Text = "txt:Text (encoded):UTF8";

// Converts the named files of the folder with the converter's filter
// (kUtf8Text, "html") into its sub-folder `outdir`, each file named as its
// source with the extension `extension`. Returns "" when every file was
// written, else what went wrong, with the converter's words.
inline std::string ConvertDocuments(const std::string& folder, const std::string& filter,
                                    const std::string& outdir, const std::vector<std::string>& files,
                                    const std::string& extension)
{
    namespace fs = std::filesystem;
    const fs::path base = fs::absolute(folder);
    const std::string log = (base / (outdir + ".log")).string();
    const auto written = [&] {
        for (const std::string& f : files)
            if (!fs::exists(base / outdir / (fs::path(f).stem().string() + "." + extension)))
                return false;
        return true;
    };
    std::string said;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const fs::path profile = base / (outdir + "-profile" + std::to_string(attempt));
        std::vector<std::string> args = {"soffice",
                                         "-env:UserInstallation=file://" + profile.string(),
                                         "--headless",
                                         "--convert-to",
                                         filter,
                                         "--outdir",
                                         (base / outdir).string()};
        for (const std::string& f : files)
            args.push_back((base / f).string());
        const int status = RunToItsEnd(args, log, log, true, std::chrono::minutes(10));
        said =
            "the converter's run " + std::to_string(attempt) + " ended with status " + std::to_string(status);
        if (status == 0 && written())
            return {};
        if (status == -1)
            break; // ten minutes are no load
    }
    return said + " without writing every file; it said:\n" + ReadBytes(log);
}

} // namespace common::testing
