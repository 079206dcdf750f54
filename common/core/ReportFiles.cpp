// The report files and their record (see ReportFiles.h).
#include "common/core/ReportFiles.h"

#include "common/core/Fingerprint.h"
#include "common/core/LineEnds.h"
#include "platform/core/FileAccess.h"
#include "platform/core/RegularOpen.h"
#include "platform/core/Text1252.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace common {

namespace {

// No report of ours comes near this: a larger file is never one of ours,
// and is not read to find out.
constexpr std::uint64_t kLargestReportFile = std::uint64_t(1) << 30;
// A record names a few dozen files at most.
constexpr std::uint64_t kLargestRecord = 64 * 1024;
// The heading of an earlier build's report stands in its first lines.
constexpr std::size_t kHeadingBytes = 4096;
// The longest file name the file systems take.
constexpr std::size_t kNameMax = 255;

std::string NameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// The regular file at path opened for reading, never through a link, and
// its size at the open (the stream ends there); nullptr for anything else.
std::FILE* OpenPlainFile(const std::string& path, std::uint64_t& size)
{
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::regular)
        return nullptr;
    return platform::OpenRegularFile(path, &size);
}

// At most `limit` bytes from the start of the regular file at path (not
// through a link), and never past the size it had when opened; none when it
// cannot be read.
std::optional<std::string> ReadHead(const std::string& path, std::uint64_t limit)
{
    std::uint64_t size = 0;
    std::FILE* f = OpenPlainFile(path, size);
    if (!f)
        return std::nullopt;
    std::optional<std::string> bytes;
    std::string read(static_cast<std::size_t>(std::min(size, limit)), '\0');
    if (std::fread(read.data(), 1, read.size(), f) == read.size())
        bytes = std::move(read);
    std::fclose(f);
    return bytes;
}

std::string RecordHeading(std::string_view program, const std::string& dataFilePath)
{
    return std::string(program) + " report of " + NameOf(dataFilePath);
}

// The lines of a text, each without its line end.
std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    TextLines reader(text);
    for (std::string_view line; reader.Next(line);)
        lines.emplace_back(line);
    return lines;
}

// A file the record names: kept, or written with that stamp for that model
// (none on a line of an earlier build, or from a writer that names none).
struct Entry {
    bool kept = false;
    FileStamp stamp;
    std::string model;
};
using Entries = std::map<std::string, Entry>;

constexpr std::string_view kKeptWord = "kept ";
constexpr std::string_view kForWord = "for ";

// One line of a record into the entries; a line of no known form is passed by.
void ReadEntry(std::string_view line, Entries& entries)
{
    if (line.substr(0, kKeptWord.size()) == kKeptWord) {
        if (line.size() > kKeptWord.size())
            entries[std::string(line.substr(kKeptWord.size()))] = Entry{true, {}, {}};
        return;
    }
    Entry entry;
    if (line.substr(0, kForWord.size()) == kForWord) {
        line.remove_prefix(kForWord.size());
        const std::size_t blank = line.find(' ');
        if (blank == 0 || blank == std::string_view::npos)
            return;
        entry.model = std::string(line.substr(0, blank));
        line.remove_prefix(blank + 1);
    }
    // "<bytes> <fingerprint> <name>"; the name may hold blanks.
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || second + 1 == line.size())
        return;
    const std::optional<FileStamp> stamp = ParseStampText(line.substr(0, second));
    if (!stamp)
        return;
    entry.stamp = *stamp;
    entries[std::string(line.substr(second + 1))] = std::move(entry);
}

// The entries of the record at recordPath whose first line is `heading`
// (any "<program> report of <name>" line when empty); none when it is
// missing, damaged, of another program or data file, or not a record the
// user's own program can have written (ReadVouchingFile).
Entries ReadRecordFile(const std::string& recordPath, const std::string& heading)
{
    Entries entries;
    const std::optional<VouchingFile> record = ReadVouchingFile(recordPath, kLargestRecord);
    if (!record)
        return entries;
    const std::vector<std::string> lines = Lines(record->bytes);
    if (lines.empty() || (heading.empty() ? lines[0].find(" report of ") == std::string::npos : lines[0] != heading))
        return entries;
    for (std::size_t n = 1; n < lines.size(); ++n)
        ReadEntry(lines[n], entries);
    return entries;
}

Entries ReadRecord(const std::string& dataFilePath, std::string_view program)
{
    return ReadRecordFile(ReportRecordPath(dataFilePath, program), RecordHeading(program, dataFilePath));
}

std::string RecordText(const std::string& dataFilePath, std::string_view program, const Entries& entries)
{
    std::string text = RecordHeading(program, dataFilePath) + "\r\n";
    for (const auto& [name, entry] : entries) {
        if (entry.kept)
            text += std::string(kKeptWord) + name + "\r\n";
        else
            text += (entry.model.empty() ? std::string() : std::string(kForWord) + entry.model + " ") +
                    StampText(entry.stamp) + " " + name + "\r\n";
    }
    return text;
}

// Writes the record at its path, writable by its owner alone whatever the
// umask or the bits of the record it replaces (an earlier build's, written
// under a umask that let the group write it), so that the next report takes
// it; 0 when written, else the errno value of the failure.
int WriteRecordFile(const std::string& recordPath, const std::string& text)
{
    platform::ReplacingFile file(recordPath);
    if (!file.IsOpen())
        return file.Outcome().error ? file.Outcome().error : (errno ? errno : EIO);
    struct stat st {};
    const int fd = ::fileno(file.Stream());
    if (fd < 0 || ::fstat(fd, &st) != 0 || ::fchmod(fd, st.st_mode & 0755) != 0) {
        const int error = errno ? errno : EIO;
        file.Discard();
        return error;
    }
    if (file.Write(text) && file.Commit())
        return 0;
    return file.Outcome().error ? file.Outcome().error : EIO;
}

// Whether another record in the report's folder (of any program and data
// file) names the file as one its reports wrote; with a stamp given, as
// written with that stamp (the file as it stands).
bool OtherRecordWrote(const std::string& path, const std::string& ownRecord,
                      const std::optional<FileStamp>& stamp = std::nullopt)
{
    namespace fs = std::filesystem;
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string name = file.filename().string();
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.size() < 9 || entry[0] != '.' || !entry.ends_with("-report"))
            continue;
        std::error_code same;
        if (fs::equivalent(it->path(), ownRecord, same))
            continue;
        const Entries entries = ReadRecordFile(it->path().string(), {});
        const auto found = entries.find(name);
        if (found != entries.end() && !found->second.kept && (!stamp || found->second.stamp == *stamp))
            return true;
    }
    return false;
}

// Whether one of the lines of `head` is `line`.
bool HeadHas(std::string_view head, const std::string& line)
{
    if (line.empty())
        return false;
    for (const std::string& l : Lines(head))
        if (l == line)
            return true;
    return false;
}

// Whether the heading line ends with the data file's name, after a blank,
// as the file holds it.
bool NamesDataFile(const std::string& line, const std::string& dataFilePath)
{
    const std::string name = NameOf(dataFilePath);
    if (name.empty())
        return false;
    for (const std::string& form : {" " + name, " " + platform::Utf8ToCp1252(name)})
        if (line.ends_with(form))
            return true;
    return false;
}

// A file time from the time a status gives.
std::filesystem::file_time_type FileTime(const struct timespec& time)
{
    using namespace std::chrono;
    const sys_time<nanoseconds> sys{seconds(time.tv_sec) + nanoseconds(time.tv_nsec)};
    return time_point_cast<std::filesystem::file_time_type::duration>(file_clock::from_sys(sys));
}

} // namespace

std::optional<VouchingFile> ReadVouchingFile(const std::string& path, std::uint64_t largest)
{
    struct stat st {};
    const int fd = platform::OpenRegularForReading(AT_FDCWD, path.c_str(), platform::AtLink::Refuse, &st);
    if (fd < 0)
        return std::nullopt;
    std::optional<VouchingFile> file;
    // Judged on the very file opened: a record another user made, or one
    // another user may write, says nothing of what this user's reports
    // wrote.
    const bool own = st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    if (own && size <= largest) {
        std::string bytes(static_cast<std::size_t>(size), '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (got == bytes.size())
            file = VouchingFile{std::move(bytes), FileTime(st.st_mtim)};
    }
    ::close(fd);
    return file;
}

FileStamp StampOf(std::string_view bytes)
{
    return {bytes.size(), Fingerprint().AddText(bytes).Hex()};
}

std::optional<FileStamp> StampOfFile(const std::string& path)
{
    std::uint64_t size = 0;
    std::FILE* f = OpenPlainFile(path, size);
    if (!f)
        return std::nullopt;
    std::optional<FileStamp> stamp;
    if (size <= kLargestReportFile) {
        // The bytes as Fingerprint::AddText takes them: the length first.
        Fingerprint fingerprint;
        fingerprint.Add(static_cast<std::size_t>(size));
        std::vector<char> buffer(1 << 16);
        std::uint64_t left = size;
        while (left > 0) {
            const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
            const std::size_t got = std::fread(buffer.data(), 1, want, f);
            if (got == 0)
                break;
            fingerprint.AddBytes(buffer.data(), got);
            left -= got;
        }
        if (left == 0)
            stamp = FileStamp{size, fingerprint.Hex()};
    }
    std::fclose(f);
    return stamp;
}

std::string StampText(const FileStamp& stamp)
{
    return std::to_string(stamp.size) + " " + stamp.fingerprint;
}

std::optional<FileStamp> ParseStampText(std::string_view text)
{
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos || blank == 0 || text.size() - blank - 1 != 16)
        return std::nullopt;
    FileStamp stamp;
    for (const char c : text.substr(0, blank)) {
        if (c < '0' || c > '9' || stamp.size > (~std::uint64_t(0) - 9) / 10)
            return std::nullopt;
        stamp.size = stamp.size * 10 + std::uint64_t(c - '0');
    }
    stamp.fingerprint = std::string(text.substr(blank + 1));
    for (const char c : stamp.fingerprint)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    return stamp;
}

std::string ReportRecordPath(const std::string& dataFilePath, std::string_view program)
{
    const std::filesystem::path data(dataFilePath);
    const std::string suffix = "." + std::string(program) + "-report";
    std::string name = data.filename().string();
    // A data file of the longest name still has a record of its own: its name
    // cut, with the fingerprint of the whole of it.
    if (1 + name.size() + suffix.size() > kNameMax) {
        const std::string whole = Fingerprint().AddText(name).Hex();
        name = name.substr(0, kNameMax - 1 - suffix.size() - 1 - whole.size()) + "." + whole;
    }
    return (data.parent_path() / ("." + name + suffix)).string();
}

std::string NotWrittenText(const std::string& path)
{
    return "not written: " + path + ", a file of another model, or changed since this program wrote it";
}

ReportFiles::ReportFiles(std::string dataFilePath, std::string program, EngineHostBase& host)
    : m_dataFilePath(std::move(dataFilePath)), m_program(std::move(program)), m_host(host)
{
}

bool ReportFiles::EarlierVouches(const std::string& path, std::string_view head, const FileStamp& stamp,
                                 const EarlierOwn& earlier) const
{
    if (earlier.stamp && *earlier.stamp == stamp)
        return true;
    if (NamesDataFile(earlier.headingLine, m_dataFilePath) && HeadHas(head, earlier.headingLine))
        return true;
    if (HeadHas(head, earlier.ownKindLine))
        return true;
    if (earlier.listedAt) {
        std::error_code ec;
        const std::filesystem::file_time_type changed = std::filesystem::last_write_time(path, ec);
        if (!ec && changed <= *earlier.listedAt)
            return true;
    }
    return false;
}

bool ReportFiles::MayWrite(const std::string& path, const EarlierOwn& earlier)
{
    // Over a folder the write itself fails and is named. Only a regular file
    // can be a report of ours: no report writes a link (or a pipe), so one
    // at a report's name is someone else's, though no writer follows it.
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(path, ec).type();
    if (type == fs::file_type::not_found || type == fs::file_type::none || type == fs::file_type::directory)
        return true;
    const std::optional<FileStamp> now =
        type == fs::file_type::regular ? StampOfFile(path) : std::optional<FileStamp>();
    const std::string ownRecord = ReportRecordPath(m_dataFilePath, m_program);
    const Entries entries = ReadRecord(m_dataFilePath, m_program);
    const auto entry = entries.find(NameOf(path));
    // The model's own as it stands, unless another model's record names it
    // so too: the two wrote the same bytes, and it is neither's unasked.
    if (now && entry != entries.end() && !entry->second.kept && entry->second.stamp == *now &&
        !OtherRecordWrote(path, ownRecord, now))
        return true;
    // Before there was a record: an earlier build's own report, which no
    // record of another model beside it names as written.
    if (now && entry == entries.end()) {
        const std::optional<std::string> head = ReadHead(path, kHeadingBytes);
        if (head && EarlierVouches(path, *head, *now, earlier) && !OtherRecordWrote(path, ownRecord))
            return true;
    }
    if (m_host.ReplaceOtherReportFile(path))
        return true;
    m_kept.push_back(path);
    // Kept it stays at every later report, whatever its heading says, until
    // it is gone or the user lets a report replace it.
    Record(path, std::nullopt, true);
    return false;
}

void ReportFiles::Written(const std::string& path, std::string_view bytes)
{
    Record(path, StampOf(bytes));
}

void ReportFiles::Written(const std::string& path)
{
    Record(path, StampOfFile(path));
}

ReportFiles::Outcome ReportFiles::Write(const std::string& path, std::string_view bytes, const EarlierOwn& earlier)
{
    // A file that holds the very bytes of the report loses nothing: it is
    // taken as it stands (an earlier build's report of an unchanged model).
    // But bytes alike do not make another model's file this one's: where
    // another record names it as written as it stands, MayWrite decides.
    std::error_code ec;
    const bool regular = std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular;
    const std::optional<FileStamp> held = regular ? StampOfFile(path) : std::nullopt;
    const bool same = held && *held == StampOf(bytes) &&
                      !OtherRecordWrote(path, ReportRecordPath(m_dataFilePath, m_program), held);
    if (!same && !MayWrite(path, earlier))
        return Outcome::Kept;
    if (const platform::FileSave saved = platform::WriteFileParts(path, {bytes}); !saved) {
        m_failure = saved;
        return Outcome::Failed;
    }
    Written(path, bytes);
    return Outcome::Written;
}

bool ReportFiles::Records(const std::string& path) const
{
    return ReadRecord(m_dataFilePath, m_program).contains(NameOf(path));
}

bool ReportFiles::IsOwnFile(const std::string& path) const
{
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::regular)
        return false;
    const std::optional<FileStamp> now = StampOfFile(path);
    const Entries entries = ReadRecord(m_dataFilePath, m_program);
    const auto entry = entries.find(NameOf(path));
    return now && entry != entries.end() && !entry->second.kept && entry->second.stamp == *now &&
           !OtherRecordWrote(path, ReportRecordPath(m_dataFilePath, m_program), now);
}

ReportFiles::Standing ReportFiles::StandingOf(const std::string& path, std::string_view bytes,
                                              const EarlierOwn& earlier) const
{
    const FileStamp stamp = StampOf(bytes);
    const Entries entries = ReadRecord(m_dataFilePath, m_program);
    const auto entry = entries.find(NameOf(path));
    if (entry != entries.end()) {
        const Entry& e = entry->second;
        if (e.kept || e.stamp != stamp)
            return Standing::NotTheModels;
        return e.model.empty() || (!m_model.empty() && e.model == m_model) ? Standing::ModelsReport
                                                                            : Standing::BeforeTheModelChanged;
    }
    return EarlierVouches(path, bytes.substr(0, kHeadingBytes), stamp, earlier) &&
                   !OtherRecordWrote(path, ReportRecordPath(m_dataFilePath, m_program))
               ? Standing::ModelsReport
               : Standing::NotTheModels;
}

bool ReportFiles::MayWriteRecord(const std::string& recordPath)
{
    if (!m_recordWritable) {
        // A record of the user's, whatever its bits, is the program's to
        // replace; anything else at its name (a link, another user's file)
        // is asked about as a report's file would be.
        struct stat st {};
        const bool own = ::lstat(recordPath.c_str(), &st) != 0 || (S_ISREG(st.st_mode) && st.st_uid == ::geteuid());
        m_recordWritable = own || m_host.ReplaceOtherReportFile(recordPath);
        if (!*m_recordWritable)
            m_kept.push_back(recordPath);
    }
    return *m_recordWritable;
}

void ReportFiles::Record(const std::string& path, const std::optional<FileStamp>& written, bool kept)
{
    Entries entries = ReadRecord(m_dataFilePath, m_program);
    if (kept)
        entries[NameOf(path)] = Entry{true, {}, {}};
    else if (written)
        entries[NameOf(path)] = Entry{false, *written, m_model};
    else
        entries.erase(NameOf(path));
    const std::string recordPath = ReportRecordPath(m_dataFilePath, m_program);
    if (!MayWriteRecord(recordPath))
        return;
    // A record that cannot be written is named once: the files written
    // now are then none of the model's by the record.
    if (const int error = WriteRecordFile(recordPath, RecordText(m_dataFilePath, m_program, entries))) {
        m_recordWritable = false;
        m_host.Tell("not written: " + recordPath + ", the record of the reports of " + NameOf(m_dataFilePath) +
                    ": " + std::strerror(error));
    }
}

} // namespace common
