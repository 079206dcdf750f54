// The report files and their record (see ReportFiles.h).
#include "common/core/ReportFiles.h"

#include "common/core/Fingerprint.h"
#include "common/core/LineEnds.h"
#include "platform/core/FileAccess.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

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

using Entries = std::map<std::string, FileStamp>;

// The record's entries; none when it is missing, damaged or of another
// program or data file.
Entries ReadRecord(const std::string& dataFilePath, std::string_view program)
{
    Entries entries;
    const std::optional<std::string> text = ReadHead(ReportRecordPath(dataFilePath, program), kLargestRecord);
    if (!text)
        return entries;
    const std::vector<std::string> lines = Lines(*text);
    if (lines.empty() || lines[0] != RecordHeading(program, dataFilePath))
        return entries;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        // "<bytes> <fingerprint> <name>"; the name may hold blanks.
        const std::string& line = lines[n];
        const std::size_t first = line.find(' ');
        const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        if (second == std::string::npos)
            continue;
        if (const std::optional<FileStamp> stamp = ParseStampText(std::string_view(line).substr(0, second)))
            entries[line.substr(second + 1)] = *stamp;
    }
    return entries;
}

void WriteRecord(const std::string& dataFilePath, std::string_view program, const Entries& entries)
{
    std::string text = RecordHeading(program, dataFilePath) + "\r\n";
    for (const auto& [name, stamp] : entries)
        text += StampText(stamp) + " " + name + "\r\n";
    // A record that cannot be written costs a question at the next report.
    platform::WriteFileParts(ReportRecordPath(dataFilePath, program), {text});
}

// Whether one of the first lines of the file is `line`.
bool HeadingHas(const std::string& path, const std::string& line)
{
    if (line.empty())
        return false;
    const std::optional<std::string> head = ReadHead(path, kHeadingBytes);
    if (!head)
        return false;
    for (const std::string& l : Lines(*head))
        if (l == line)
            return true;
    return false;
}

} // namespace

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
    return "not written: " + path + ", a file of another model";
}

ReportFiles::ReportFiles(std::string dataFilePath, std::string program, EngineHostBase& host)
    : m_dataFilePath(std::move(dataFilePath)), m_program(std::move(program)), m_host(host)
{
}

bool ReportFiles::MayWrite(const std::string& path, const EarlierOwn& earlier)
{
    // Only a regular file there can be a report, another model's or the
    // user's: a link is replaced, never followed, as every writer does, and
    // over anything else (a folder) the write itself fails and is named.
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::regular)
        return true;
    const std::optional<FileStamp> now = StampOfFile(path);
    const Entries entries = ReadRecord(m_dataFilePath, m_program);
    const auto entry = entries.find(NameOf(path));
    if (now && entry != entries.end() && entry->second == *now)
        return true;
    // Before there was a record: an earlier build's own report.
    if (entry == entries.end() && now && ((earlier.stamp && *earlier.stamp == *now) || HeadingHas(path, earlier.headingLine)))
        return true;
    if (m_host.ReplaceOtherReportFile(path))
        return true;
    m_kept.push_back(path);
    // The file is not this report's: the record no longer names it.
    if (entry != entries.end())
        Record(path, std::nullopt);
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
    std::error_code ec;
    const bool regular = std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular;
    const bool same = regular && StampOfFile(path) == StampOf(bytes);
    if (!same && !MayWrite(path, earlier))
        return Outcome::Kept;
    if (!platform::WriteFileParts(path, {bytes}))
        return Outcome::Failed;
    Written(path, bytes);
    return Outcome::Written;
}

void ReportFiles::Record(const std::string& path, const std::optional<FileStamp>& stamp)
{
    Entries entries = ReadRecord(m_dataFilePath, m_program);
    if (stamp)
        entries[NameOf(path)] = *stamp;
    else
        entries.erase(NameOf(path));
    WriteRecord(m_dataFilePath, m_program, entries);
}

} // namespace common
