// Models of several programs under one name lie side by side in a folder
// (wall.glm, wall.nvk, wall.drl and wall.bmp, as the examples lie), and a
// driver reads some of the others' files as models of its own. Their
// reports bear one name ("wall.txt", "wall_RES.txt"), but a run replaces
// only the report of the file it read: the other model's is kept and named,
// and the run fails, whichever of the two was calculated first. Header-only;
// used by the drivers' tests.
#pragma once
#include "common/core/DriverStartup.h"
#include "common/testing/ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace common::testing {

// One of the two models: the file the driver is given and the line of the
// report's heading that names it.
struct ModelOfTheName {
    std::string file;
    std::string heading;
};

// Runs the driver on each model in turn and on the first again, in both
// orders, each order in a new folder below the current one holding `files`;
// `report` is the report file both runs would write. Returns the last run
// of each order (a first, then b first).
inline std::vector<ProgramRun> ExpectEachRunKeepsTheOtherModelsReport(const std::string& exe, const FileList& files,
                                                   const ModelOfTheName& a, const ModelOfTheName& b,
                                                   const std::string& report)
{
    namespace fs = std::filesystem;
    const fs::path home = fs::current_path();
    std::vector<ProgramRun> last;
    for (const auto& [first, second] : {std::pair{a, b}, std::pair{b, a}}) {
        SCOPED_TRACE(first.file + " first, then " + second.file);
        const fs::path folder = home / (first.file + "-first");
        fs::create_directories(folder);
        fs::current_path(folder);
        for (const auto& [name, bytes] : files)
            WriteBytes(name, bytes);

        const ProgramRun own = RunProgram(exe, {first.file});
        EXPECT_EQ(own.status, kExitSuccess) << own.err;
        const std::string written = ReadBytes(report);
        EXPECT_NE(written.find(first.heading + "\r\n"), std::string::npos) << written;

        const ProgramRun other = RunProgram(exe, {second.file});
        EXPECT_EQ(other.status, kExitFailure) << other.err;
        EXPECT_EQ(ReadBytes(report), written) << "the other model's report is kept";
        EXPECT_NE(other.err.find("not written: "), std::string::npos) << other.err;
        EXPECT_NE(other.err.find(report + ", a file of another model"), std::string::npos) << other.err;

        // The model's own report, as its record holds it, is replaced unasked.
        fs::last_write_time(report, fs::last_write_time(report) - std::chrono::hours(1));
        const fs::file_time_type before = fs::last_write_time(report);
        const ProgramRun again = RunProgram(exe, {first.file});
        EXPECT_NE(fs::last_write_time(report), before) << "written again";
        EXPECT_NE(ReadBytes(report).find(first.heading + "\r\n"), std::string::npos);
        EXPECT_EQ(again.err.find(report + ", a file of another model"), std::string::npos) << again.err;
        for (const auto& [name, bytes] : files)
            EXPECT_EQ(ReadBytes(name), bytes) << name << " is only read";
        fs::current_path(home);
        last.push_back(again);
    }
    return last;
}

} // namespace common::testing
