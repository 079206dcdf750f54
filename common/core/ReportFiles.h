// The files a program's report writes beside a model's data file, and the
// record of what it wrote. A model folder holds the models of several
// programs, and models of the same name write reports of the same names
// ("wall_RES.txt" of wall.nvk and of wall.drl, their figures "wall1.png"),
// beside the user's own files. So a report replaces unasked only a file
// that its own earlier report of that model wrote and that nobody changed
// since (or one that holds the very bytes it writes); any other file that
// stands at a report's name is the engine host's to decide (the windows
// ask, No the default; a batch and the drivers keep it and name it).
//
// The record is a small hidden file beside the data file, named after it
// and the program (ReportRecordPath), that only the programs read: a line
// naming the program and the data file, then one line per file the reports
// wrote, "<bytes> <fingerprint> <name>", the name without its folder. It is
// read again before every use, so that several writers of one report (the
// figures, the text files, the definition file) may each hold their own
// ReportFiles.
#pragma once
#include "common/core/EngineHost.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// A file's size and the fingerprint of its bytes (Fingerprint::AddText).
struct FileStamp {
    std::uint64_t size = 0;
    std::string fingerprint;

    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(std::string_view bytes);
// The stamp of the regular file at path (a link there is none), read no
// further than the size it had when opened; none when it cannot be read or
// is larger than a report of ours can be.
std::optional<FileStamp> StampOfFile(const std::string& path);
// "<bytes> <fingerprint>" and back.
std::string StampText(const FileStamp& stamp);
std::optional<FileStamp> ParseStampText(std::string_view text);

// The record of the program's reports of the data file:
// "<folder>/.<data file name>.<program>-report".
std::string ReportRecordPath(const std::string& dataFilePath, std::string_view program);

// What a batch and the drivers say of a file of another model they kept:
// "not written: <path>, a file of another model".
std::string NotWrittenText(const std::string& path);

// How a file that an earlier build of the program wrote, before there was
// a record, shows that it is the program's report of this model: a line
// among its first ones (its heading naming the program and the data file),
// or a stamp that build kept of it elsewhere.
struct EarlierOwn {
    std::string headingLine;
    std::optional<FileStamp> stamp;
};

class ReportFiles {
  public:
    // program: the program's name in lower case ("dralo").
    ReportFiles(std::string dataFilePath, std::string program, EngineHostBase& host);

    // Whether the report may write its file at path: true when no regular
    // file is there (a link is replaced, never followed), when the record
    // names the file with the stamp it has now, or when `earlier` shows it
    // to be the program's own; otherwise what the host's
    // ReplaceOtherReportFile answers (a file kept is listed in Kept).
    bool MayWrite(const std::string& path, const EarlierOwn& earlier = {});
    // Records that the report wrote these bytes at path.
    void Written(const std::string& path, std::string_view bytes);
    // Records what the file at path holds, written by other means (a figure).
    void Written(const std::string& path);

    enum class Outcome { Written, Kept, Failed };
    // MayWrite (a file that already holds these bytes needs none), then the
    // bytes written whole through a fresh file (platform::WriteFileParts)
    // and recorded.
    Outcome Write(const std::string& path, std::string_view bytes, const EarlierOwn& earlier = {});

    // The files of another model left as they were, in order.
    const std::vector<std::string>& Kept() const { return m_kept; }

  private:
    void Record(const std::string& path, const std::optional<FileStamp>& stamp);

    std::string m_dataFilePath;
    std::string m_program;
    EngineHostBase& m_host;
    std::vector<std::string> m_kept;
};

} // namespace common
