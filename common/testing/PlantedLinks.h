// A driver in a folder whose names it writes are taken already: by a link to
// a file outside the folder, a link to nothing, a link at a name the writers
// once used for their temporary file ("<name>.part", "<name>.tmp"), or a
// plain file of such a name. The driver must write each of its files as
// a file of its own in the folder, leave the files outside as they were,
// create nothing outside, and keep a plain file that merely bears a
// temporary name. A link at the name of a report or of the record of the
// reports is no file that a report of the model wrote: the driver keeps it,
// names it and fails. Header-only; used by the tests of the command-line
// drivers.
#pragma once
#include "common/testing/ProgramRun.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace common::testing {

// The ways a name can be taken before a file is written there.
enum class Taken { LinkToFile, DanglingLink, LinkAtPart, PlainPart };
struct TakenWay {
    const char* what;
    Taken taken;
};
inline constexpr TakenWay kTakenWays[] = {
    {"a link to a file outside at each written name", Taken::LinkToFile},
    {"a link to nothing at each written name", Taken::DanglingLink},
    {"a link to a file outside at each name.part and name.tmp", Taken::LinkAtPart},
    {"a plain file at each name.part and name.tmp", Taken::PlainPart},
};

namespace detail {

// The fixed temporary names that writers once used beside the file they
// wrote ("<name>.part", "<name>.tmp").
inline constexpr const char* kOldTemporaryEnds[] = {".part", ".tmp"};

inline std::string Decoy(const std::string& name)
{
    return "decoy of " + name + "\n";
}

// Takes each name of the folder `work` the way given; the links lead into
// the folder `outside` beside it.
inline void TakeNames(Taken taken, const std::filesystem::path& work, const std::vector<std::string>& names)
{
    namespace fs = std::filesystem;
    const fs::path outside = work.parent_path() / "outside";
    fs::create_directories(outside);
    fs::create_directories(work);
    const fs::path up = fs::path("..") / "outside";
    for (const std::string& name : names) {
        switch (taken) {
        case Taken::LinkToFile:
            WriteBytes((outside / name).string(), Decoy(name));
            fs::create_symlink(up / name, work / name);
            break;
        case Taken::DanglingLink:
            fs::create_symlink(up / ("gone-" + name), work / name);
            break;
        case Taken::LinkAtPart:
            for (const char* end : kOldTemporaryEnds) {
                WriteBytes((outside / (name + end)).string(), Decoy(name));
                fs::create_symlink(up / (name + end), work / (name + end));
            }
            break;
        case Taken::PlainPart:
            for (const char* end : kOldTemporaryEnds)
                WriteBytes((work / (name + end)).string(), Decoy(name));
            break;
        }
    }
}

// After the writes: no name is a link any more, a kept name is a regular
// file, and nothing outside or at a temporary name changed.
inline void CheckNames(Taken taken, const std::filesystem::path& work, const std::vector<std::string>& names,
                       const std::vector<std::string>& kept)
{
    namespace fs = std::filesystem;
    const fs::path outside = work.parent_path() / "outside";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const fs::path at = work / name;
        EXPECT_FALSE(fs::is_symlink(at)) << "written through a link";
        if (std::find(kept.begin(), kept.end(), name) != kept.end())
            EXPECT_TRUE(fs::is_regular_file(at)) << "not written";
        switch (taken) {
        case Taken::LinkToFile:
            EXPECT_EQ(ReadBytes((outside / name).string()), Decoy(name));
            break;
        case Taken::DanglingLink:
            EXPECT_FALSE(fs::exists(outside / ("gone-" + name))) << "the link's target was made";
            break;
        case Taken::LinkAtPart:
            for (const char* end : kOldTemporaryEnds) {
                EXPECT_EQ(ReadBytes((outside / (name + end)).string()), Decoy(name)) << end;
                EXPECT_TRUE(fs::is_symlink(work / (name + end))) << end;
            }
            break;
        case Taken::PlainPart:
            for (const char* end : kOldTemporaryEnds)
                EXPECT_EQ(ReadBytes((work / (name + end)).string()), Decoy(name)) << end;
            break;
        }
    }
}

// Runs the driver with the arguments in the folder `work`, made with the
// names taken the way given and holding the given files; the current
// folder stays.
inline ProgramRun RunWithNamesTaken(Taken taken, const std::filesystem::path& work,
                                    const std::vector<std::string>& names, const FileList& given,
                                    const std::string& exe, const std::vector<std::string>& args)
{
    const std::filesystem::path home = std::filesystem::current_path();
    TakeNames(taken, work, names);
    for (const auto& [name, bytes] : given)
        WriteBytes((work / name).string(), bytes);
    std::filesystem::current_path(work);
    const ProgramRun run = RunProgram(exe, args);
    std::filesystem::current_path(home);
    return run;
}

} // namespace detail

// Runs the driver with the arguments in a folder holding the given files,
// once for each way of taking the names it writes, and checks what is left.
inline void ExpectWritesReplaceLinks(const std::string& exe, const std::vector<std::string>& args,
                                     const FileList& given, const std::vector<std::string>& names)
{
    const std::filesystem::path home = std::filesystem::current_path();
    int row = 0;
    for (const TakenWay& way : kTakenWays) {
        SCOPED_TRACE(way.what);
        const std::filesystem::path work = home / ("taken" + std::to_string(++row)) / "work";
        const ProgramRun run = detail::RunWithNamesTaken(way.taken, work, names, given, exe, args);
        EXPECT_EQ(run.status, 0) << run.err;
        detail::CheckNames(way.taken, work, names, names);
    }
}

// Runs the driver with the arguments in a folder holding the given files,
// with a link to a file outside, then a link to nothing, at the name of
// each report and of their record (`reports`, the record a hidden name),
// and then at the record's name alone: each link is kept and named ("not
// written: <name>, ..."), nothing outside changes, and the run fails (exit
// 1), the record alone being a file the run was to write and did not.
inline void ExpectLinksAtReportsKept(const std::string& exe, const std::vector<std::string>& args,
                                     const FileList& given, const std::vector<std::string>& reports)
{
    namespace fs = std::filesystem;
    const fs::path home = fs::current_path();
    std::vector<std::string> records;
    std::copy_if(reports.begin(), reports.end(), std::back_inserter(records),
                 [](const std::string& name) { return name.rfind('.', 0) == 0; });
    EXPECT_EQ(records.size(), 1u) << "the record is the one hidden name among the reports";
    int row = 0;
    for (const bool recordAlone : {false, true}) {
        for (const TakenWay& way : kTakenWays) {
            if (way.taken != Taken::LinkToFile && way.taken != Taken::DanglingLink)
                continue;
            SCOPED_TRACE(std::string(way.what) + (recordAlone ? ", at the record's name alone" : ""));
            const std::vector<std::string>& taken = recordAlone ? records : reports;
            const fs::path work = home / ("report-links" + std::to_string(++row)) / "work";
            const ProgramRun run = detail::RunWithNamesTaken(way.taken, work, taken, given, exe, args);
            EXPECT_EQ(run.status, 1) << run.err;
            for (const std::string& report : taken) {
                SCOPED_TRACE(report);
                EXPECT_TRUE(fs::is_symlink(work / report)) << "a link at a report's name replaced";
                EXPECT_NE(run.err.find("not written: " + report + ", "), std::string::npos) << run.err;
                if (way.taken == Taken::LinkToFile)
                    EXPECT_EQ(ReadBytes((work.parent_path() / "outside" / report).string()),
                              detail::Decoy(report));
                else
                    EXPECT_FALSE(fs::exists(work.parent_path() / "outside" / ("gone-" + report)));
            }
        }
    }
}

// A writer of one file: what it is, the name it writes (its extension
// counts) and the call, true when it says it wrote the file at the path.
struct FileWriter {
    std::string what;
    std::string name;
    std::function<bool(const std::string& path)> write;
};

// Each writer writes its file once for each way of taking its name, and
// once under a name of 255 characters (with its extension), the longest
// the file system takes, which it must write as well.
inline void ExpectWritersReplaceLinks(const std::vector<FileWriter>& writers)
{
    namespace fs = std::filesystem;
    const fs::path home = fs::current_path();
    for (const FileWriter& w : writers) {
        SCOPED_TRACE(w.what);
        int row = 0;
        for (const TakenWay& way : kTakenWays) {
            SCOPED_TRACE(way.what);
            const fs::path work = home / (w.name + "-taken" + std::to_string(++row)) / "work";
            detail::TakeNames(way.taken, work, {w.name});
            EXPECT_TRUE(w.write((work / w.name).string()));
            detail::CheckNames(way.taken, work, {w.name}, {w.name});
        }
        const fs::path extension = fs::path(w.name).extension();
        const std::string longName = std::string(255 - extension.string().size(), 'n') + extension.string();
        const fs::path work = home / (w.name + "-long");
        fs::create_directories(work);
        EXPECT_TRUE(w.write((work / longName).string())) << "a name of 255 characters";
        EXPECT_TRUE(fs::is_regular_file(work / longName));
    }
}

// Saves the model (--no-calc --save) under a name of 255 characters, the
// extension included, the longest the file system takes: the file is
// written.
inline void ExpectLongSaveNameWritten(const std::string& exe, const FileList& given, const std::string& model,
                                      const std::string& extension)
{
    namespace fs = std::filesystem;
    const fs::path home = fs::current_path();
    const fs::path work = home / "long-name";
    fs::create_directories(work);
    for (const auto& [name, bytes] : given)
        WriteBytes((work / name).string(), bytes);
    const std::string saved = std::string(255 - extension.size(), 'n') + extension;
    fs::current_path(work);
    const ProgramRun run = RunProgram(exe, {"--no-calc", "--save", saved, model});
    fs::current_path(home);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(work / saved));
    EXPECT_NE(run.out.find("Written: " + saved), std::string::npos) << run.out;
}

} // namespace common::testing
