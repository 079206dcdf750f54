// A model folder shared with another user (a temporary folder): the record
// of a model's reports (".<data file>.<program>-report") that lists the
// user's own file at a report's name with its fingerprint, which anyone who
// can read the file can compute, is believed only where it is a record of
// the user's that no one else may write. A driver given one that the group
// may write, a link at the record's name, or another user's record keeps
// the user's file, names it and fails; a record not the user's is named and
// left as it was; the record a driver writes is the user's alone to write
// whatever the umask, and the next run believes it. Header-only; used by the
// drivers' tests.
#pragma once
#include "common/core/Fingerprint.h"
#include "common/testing/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace common::testing {

// The driver's model: the files of its folder, the file it is given, the
// program's name in the record and the report file whose name the user's
// notes take.
struct ReportedModel {
    FileList files;
    std::string model;
    std::string program;
    std::string report;
};

namespace detail {

inline const std::string kUsersNotes = "my notes on the model\r\n";

// The record's line that the report's file was written with the notes'
// bytes: "<bytes> <fingerprint> <name>".
inline std::string NotesLine(const std::string& report)
{
    return std::to_string(kUsersNotes.size()) + " " + Fingerprint().AddText(kUsersNotes).Hex() + " " + report;
}

inline std::string RecordName(const ReportedModel& m)
{
    return "." + m.model + "." + m.program + "-report";
}

// Writes the record at `path` with the given line and permission bits.
inline void PlantRecord(const std::string& path, const ReportedModel& m, const std::string& line,
                        std::filesystem::perms perms)
{
    WriteBytes(path, m.program + " report of " + m.model + "\r\n" + line + "\r\n");
    std::filesystem::permissions(path, perms);
}

// A new folder below home, current, holding the model's files.
inline void EnterModelFolder(const std::filesystem::path& folder, const ReportedModel& m)
{
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    for (const auto& [name, bytes] : m.files)
        WriteBytes(name, bytes);
}

inline bool AnyWrite(const std::string& path)
{
    using P = std::filesystem::perms;
    return (std::filesystem::symlink_status(path).permissions() & (P::group_write | P::others_write)) != P::none;
}

} // namespace detail

// Records of the user's own that count for nothing (one the group may
// write, a link at the record's name to a record of the user's) and a
// record written under a umask that lets the group write new files.
inline void ExpectOnlyTheUsersOwnRecordCounts(const std::string& exe, const ReportedModel& m)
{
    namespace fs = std::filesystem;
    using P = fs::perms;
    const P shared = P::owner_read | P::owner_write | P::group_read | P::group_write | P::others_read;
    const P own = P::owner_read | P::owner_write | P::group_read | P::others_read;
    const fs::path home = fs::current_path();
    const std::string record = detail::RecordName(m);
    const std::string kept = "not written: " + m.report + ", a file of another model";
    {
        SCOPED_TRACE("a record of the user's that the group may write");
        detail::EnterModelFolder(home / "group-writable", m);
        WriteBytes(m.report, detail::kUsersNotes);
        detail::PlantRecord(record, m, detail::NotesLine(m.report), shared);
        const ProgramRun run = RunProgram(exe, {m.model});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(ReadBytes(m.report), detail::kUsersNotes);
        EXPECT_NE(run.err.find(kept), std::string::npos) << run.err;
        // Replaced by one that only the user may write.
        EXPECT_FALSE(detail::AnyWrite(record));
        EXPECT_EQ(run.err.find(record), std::string::npos) << run.err;
    }
    {
        SCOPED_TRACE("a link at the record's name to a record of the user's");
        detail::EnterModelFolder(home / "linked", m);
        WriteBytes(m.report, detail::kUsersNotes);
        detail::PlantRecord("elsewhere/" + record, m, detail::NotesLine(m.report), own);
        fs::create_symlink(fs::path("elsewhere") / record, record);
        const ProgramRun run = RunProgram(exe, {m.model});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(ReadBytes(m.report), detail::kUsersNotes);
        EXPECT_NE(run.err.find(kept), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("not written: " + record + ", "), std::string::npos) << run.err;
        EXPECT_TRUE(fs::is_symlink(record));
        EXPECT_NE(ReadBytes("elsewhere/" + record).find(detail::NotesLine(m.report)), std::string::npos);
    }
    {
        SCOPED_TRACE("a record written under umask 002");
        detail::EnterModelFolder(home / "umask", m);
        const mode_t before = ::umask(002);
        const ProgramRun first = RunProgram(exe, {m.model});
        const ProgramRun second = RunProgram(exe, {m.model});
        ::umask(before);
        EXPECT_EQ(first.status, 0) << first.err;
        EXPECT_FALSE(detail::AnyWrite(record));
        EXPECT_EQ(second.status, 0) << second.err;
        EXPECT_EQ(second.err.find("not written"), std::string::npos) << second.err;
    }
    fs::current_path(home);
}

// Another user's record in a folder everyone may write, with the sticky
// bit: its line that the user's notes were written, and its line that the
// model's own earlier report was kept, say nothing; the record is named and
// left, and the run fails. Skipped, with the reason, where the test cannot make a file of
// another user (it does not run as root).
inline void ExpectAnotherUsersRecordCountsForNothing(const std::string& exe, const ReportedModel& m)
{
    namespace fs = std::filesystem;
    if (::geteuid() != 0)
        GTEST_SKIP() << "a file of another user can be made only by root; the test runs as user " << ::geteuid();
    using P = fs::perms;
    const P own = P::owner_read | P::owner_write | P::group_read | P::others_read;
    const fs::path home = fs::current_path();
    const std::string record = detail::RecordName(m);
    const auto sharedFolder = [&](const std::string& name) {
        detail::EnterModelFolder(home / name, m);
        fs::permissions(".", P::all | P::sticky_bit);
    };
    const auto forge = [&](const std::string& line) {
        detail::PlantRecord(record, m, line, own);
        ASSERT_EQ(::lchown(record.c_str(), 65534, 65534), 0);
    };
    {
        SCOPED_TRACE("its line that the user's notes were written");
        sharedFolder("written");
        WriteBytes(m.report, detail::kUsersNotes);
        forge(detail::NotesLine(m.report));
        const std::string forged = ReadBytes(record);
        const ProgramRun run = RunProgram(exe, {m.model});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(ReadBytes(m.report), detail::kUsersNotes);
        EXPECT_NE(run.err.find("not written: " + m.report + ", a file of another model"), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("not written: " + record + ", "), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(record), forged);
    }
    {
        SCOPED_TRACE("its line that the model's own earlier report was kept");
        sharedFolder("kept");
        ASSERT_EQ(RunProgram(exe, {m.model}).status, 0);
        const std::string earlier = ReadBytes(m.report) + "\r\n";
        WriteBytes(m.report, earlier); // as an earlier build wrote it: other bytes
        fs::remove(record);
        forge("kept " + m.report);
        const ProgramRun run = RunProgram(exe, {m.model});
        // The record, not the user's to replace, is a file the run was to
        // write and did not.
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(ReadBytes(m.report), earlier) << "the model's own report is written";
        EXPECT_EQ(run.err.find("not written: " + m.report), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("not written: " + record + ", "), std::string::npos) << run.err;
    }
    fs::current_path(home);
}

} // namespace common::testing
