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
// naming the program and the data file, then one line per file, the name
// without its folder:
//   "<bytes> <fingerprint> <name>"          a file the reports wrote
//   "for <model> <bytes> <fingerprint> <name>"  the same, written for the
//                                           model of that fingerprint
//   "kept <name>"                           a file of another model, or one
//                                           changed since the reports wrote
//                                           it, that a report left as it was
// A file kept stays so, at every later report, until it is gone from the
// folder or the user lets a report replace it (Yes in a window): only where
// the record names no file at all does an earlier build's report (one
// written before there was a record) show by itself that it is the
// model's. The record is read again before every use, so that several
// writers of one report (the figures, the text files, the definition file)
// may each hold their own ReportFiles.
//
// A folder may be shared with other users (a temporary folder), and anyone
// who can read a file can compute its fingerprint: a record, and any other
// file that vouches for report files (an earlier build's list of a model's
// reports), counts only when it is a regular file of the user who runs the
// program that no one else may write. Any other names nothing. The program
// writes its records writable by their owner alone, whatever the umask;
// something else at a record's name (a link, another user's file) is a file
// not the model's own like any other, and a record that cannot be written
// is named.
//
// Two models of one name can write a report file of the same bytes (the
// table of a bitmap and that of the data file of its name): a file that
// another model's record names as written, as it stands, is no model's own
// unasked, whatever its own record or its bytes say.
#pragma once
#include "common/core/EngineHost.h"
#include "platform/core/FileAccess.h"

#include <cstdint>
#include <filesystem>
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

// What a batch and the drivers say of a file they kept: "not written:
// <path>, a file of another model, or changed since this program wrote it".
std::string NotWrittenText(const std::string& path);

// A file that vouches for report files, as read: its first bytes and when it
// was last written.
struct VouchingFile {
    std::string bytes;
    std::filesystem::file_time_type written;
};
// The file at path, read no further than the size it had at the open, when
// it may vouch for report files: a regular file (a link there is none),
// owned by the user who runs the program, that neither its group nor others
// may write, and of at most `largest` bytes. None otherwise.
std::optional<VouchingFile> ReadVouchingFile(const std::string& path, std::uint64_t largest);

// How a file that an earlier build of the program wrote, before there was
// a record, shows that it is the program's report of this model. Each way
// counts only where the record names no file at that name.
struct EarlierOwn {
    // Its heading: a line among its first ones that names the program and
    // the data file the model was read from, ending with that file's name
    // (the data file the ReportFiles were given, as the file holds it:
    // UTF-8 or Windows-1252). A line that ends with any other name shows
    // nothing.
    std::string headingLine;
    // A stamp that build kept of it elsewhere.
    std::optional<FileStamp> stamp;
    // A line among its first ones by which a file of a kind that only this
    // program writes, and that names no data file, shows it is the model's
    // (Dralo's report definition names the model's input-data report).
    std::string ownKindLine;
    // When a list of the model's reports that that build wrote, and that
    // names this file, was written: the file is that build's report while
    // nobody changed it after that time.
    std::optional<std::filesystem::file_time_type> listedAt;
};

class ReportFiles {
  public:
    // program: the program's name in lower case ("dralo").
    ReportFiles(std::string dataFilePath, std::string program, EngineHostBase& host);

    // The fingerprint of the model the reports are written for, kept in the
    // record with every file written from now on (none by default), and the
    // model that IsModelsReport asks about.
    void SetModel(std::string fingerprint) { m_model = std::move(fingerprint); }

    // Whether the report may write its file at path: true when nothing is
    // there (or a folder, over which the write fails), when the record
    // names the file as written with the stamp it has now, or when the
    // record names no file there and `earlier` shows it to be the program's
    // own, in each case unless another record names it as written as it
    // stands; otherwise (a link, which no report wrote, included) what the
    // host's ReplaceOtherReportFile answers. A file kept is listed in Kept
    // and recorded as kept.
    bool MayWrite(const std::string& path, const EarlierOwn& earlier = {});
    // Records that the report wrote these bytes at path.
    void Written(const std::string& path, std::string_view bytes);
    // Records what the file at path holds, written by other means (a figure).
    void Written(const std::string& path);

    enum class Outcome { Written, Kept, Failed };
    // MayWrite (a file that already holds these bytes needs none, unless
    // another record names it as written), then the bytes written whole
    // through a fresh file (platform::WriteFileParts) and recorded.
    Outcome Write(const std::string& path, std::string_view bytes, const EarlierOwn& earlier = {});
    // How the last Write that failed ended (why the file could not be
    // made or written).
    const platform::FileSave& Failure() const { return m_failure; }

    // The files of another model left as they were, in order; a record
    // that was not the program's to replace among them.
    const std::vector<std::string>& Kept() const { return m_kept; }
    // Whether every file the reports were to write, their record included,
    // was written or held their bytes already: none was kept and the record
    // did not fail (each named). A driver's run fails otherwise.
    bool AllWritten() const { return m_kept.empty() && m_recordWritable.value_or(true); }

    // Whether the record names the file at path, written or kept.
    bool Records(const std::string& path) const;
    // Whether the file at path is one the model's reports wrote, as it
    // stands: the record names it as written with the stamp it has now, and
    // no other record does.
    bool IsOwnFile(const std::string& path) const;

    // What `bytes`, read from the file at path, are of the model (SetModel)
    // as it stands: its report where the record names the file as written
    // with these bytes, for this model (a record line of an earlier build,
    // which names no model, for the data file's), or, an earlier build's
    // report, where no record beside it names the file and `earlier` shows
    // it to be the program's own; its report before it changed where the
    // record names these bytes as written for the model of another
    // fingerprint; otherwise (a file recorded as kept, one changed since,
    // another model's or the user's) none of its.
    enum class Standing { ModelsReport, BeforeTheModelChanged, NotTheModels };
    Standing StandingOf(const std::string& path, std::string_view bytes, const EarlierOwn& earlier = {}) const;
    bool IsModelsReport(const std::string& path, std::string_view bytes, const EarlierOwn& earlier = {}) const
    {
        return StandingOf(path, bytes, earlier) == Standing::ModelsReport;
    }

  private:
    // Records the file as written with that stamp for the model (SetModel),
    // or as kept; with neither the record no longer names it.
    void Record(const std::string& path, const std::optional<FileStamp>& written, bool kept = false);
    // Whether the record may be written at its name: nothing there, or a
    // regular file of the user's; anything else is the host's to decide
    // once, and kept it is listed in Kept.
    bool MayWriteRecord(const std::string& recordPath);
    bool EarlierVouches(const std::string& path, std::string_view head, const FileStamp& stamp,
                        const EarlierOwn& earlier) const;

    std::string m_dataFilePath;
    std::string m_program;
    std::string m_model;
    EngineHostBase& m_host;
    std::vector<std::string> m_kept;
    platform::FileSave m_failure;
    // Whether the record may be written: unknown until the first write, then
    // settled for the life of these files; false also once a write failed
    // (named once).
    std::optional<bool> m_recordWritable;
};

} // namespace common
