// The writer of the programs' keyed text files (data files, parameter files,
// report definitions): each line a five-character key ("grun=") and its
// values separated by blanks, numbers at full precision (every value reads
// back to itself), CRLF line ends and Windows-1252 text. The file is built
// in memory and written whole to a temporary file that then takes the old
// file's place, so a failed write keeps the old file. SaveOrThrow is the
// Save of a model: where the file's folder takes no new file it writes the
// file in place (platform::SaveFileParts), and a file it cannot write is
// "Not saved", with the path and the reason.
//
// A text the file cannot hold as it stands (characters outside
// Windows-1252, a line break in a one-line text, more than 250 bytes on its
// line) is never cut or changed: the writer keeps the first such text, and
// the file is then refused before anything is written, with a message that
// names the text and says what the user can do.
#pragma once
#include "common/core/EngineError.h"
#include "common/core/TextFileWriter.h"
#include "platform/core/FileAccess.h"
#include "platform/core/FileSet.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace common {

// How reals are written: the shortest form that reads back to the value
// ("0.1", "1e-05"), or printf's "%g" form where that reads back to the value
// ("0.0001", "1e+06") and the shortest form where not.
enum class RealForm : std::uint8_t { Shortest, GeneralExact };

// A text value (UTF-8) that a data file holds back exactly: characters of
// Windows-1252 without control characters, at most kMaxTextValue bytes.
bool TextValueFits(std::string_view text);
// The message of a Save that could not write the file (code kErrorNotSaved):
// "Not saved: " and the path, then why, and whether the file is as it was.
EngineError NotSavedError(const std::string& path, const platform::FileSave& outcome);
// The message of a Save of several files (platform::FileSet) that failed:
// as NotSavedError for the file that failed where nothing was written;
// where files were written all the same, it names them instead of saying
// that nothing was. A file that was to go with the Save and could not
// names `saved` (the file the Save is of, where given) as not saved, and
// that file with its cause. Hidden files the set left are named
// (NotRemovedLine).
EngineError NotSavedError(const platform::FileSetOutcome& outcome, const std::string& saved = {});
// The line that names a hidden file a Save of several files left
// (platform::FileSetOutcome::notRemoved): whose it is, where it lies and
// why it stays.
std::string NotRemovedLine(const platform::FileSetOutcome::NotRemoved& left);
// What a Save of several files that is in place says of the hidden files
// it left: "Saved: <saved>", then a line for each (NotRemovedLine); "" where
// it left none.
std::string NotRemovedNote(const std::string& saved, const platform::FileSetOutcome& outcome);
// Throws NotSavedError for a file that is there and that the user may not
// write (platform::WriteRefusal): a Save of several files checks each before
// it writes any.
void RefuseUnwritable(const std::string& path);

inline constexpr char kTextValueDoesNotFit[] =
    "The name cannot be stored in the data file: it may hold no control characters, only "
    "characters of the Western European character set, and at most 250 of them.";

class KeyedLineWriter : public TextFileWriter {
  public:
    // Longest text value after a five-character key on a 255-character line.
    static constexpr std::size_t kMaxTextValue = 250;

    explicit KeyedLineWriter(RealForm reals = RealForm::Shortest) : m_reals(reals) {}

    // A key and its values on one line (at most ten values).
    template <typename... Values> void Line(std::string_view key, Values... values)
    {
        static_assert(sizeof...(Values) <= 10);
        char buf[8 + 10 * 34 + 2];
        char* p = buf;
        for (char k : key.substr(0, 8))
            *p++ = k;
        bool first = true;
        ((first ? void(first = false) : void(*p++ = ' '), p = PutValue(p, values)), ...);
        *p++ = '\r';
        *p++ = '\n';
        Put(std::string_view(buf, static_cast<std::size_t>(p - buf)));
    }

    // A line built value by value: the key, then Int, Real, Double, Fixed6
    // (each after a blank but the first), then EndLine.
    void BeginLine(std::string_view key)
    {
        Put(key);
        m_first = true;
    }
    void Int(long long v);
    void Real(float v);
    void Double(double v);
    void Fixed6(float v);

    // A text value (UTF-8, written in Windows-1252) of at most
    // kMaxTextValue bytes there; any other refuses the file.
    void Text(std::string_view key, std::string_view utf8);
    // A text over several lines of the same key, kMaxTextValue bytes each,
    // carriage returns and line feeds written as "`" and "~" (the readers
    // join the lines and turn them back); characters outside Windows-1252,
    // and a "`" or "~" of the text itself, refuse the file.
    void LongText(std::string_view key, std::string_view utf8);
    // The path of a file the data file names, written so that the readers,
    // which complete a name without a folder with the data file's folder and
    // take any other path as it stands, find the same file from whatever
    // folder they start in: by its name when it lies in the folder of the
    // file written (see SetTargetPath), else whole when it fits its line, a
    // relative path made whole from the root; any other refuses the file.
    // Without a file written the path is written as it stands.
    void FilePath(std::string_view key, std::string_view utf8Path);
    // The file the lines are for (its folder decides FilePath's bare names).
    void SetTargetPath(std::string_view path) { m_target = path; }

    // Why the file cannot be written as it stands (empty when it can): the
    // message of the first text it cannot hold, without the file's path.
    const std::string& Refusal() const { return m_refusal; }

    // Writes the file; false, with nothing written, when it is refused or
    // cannot be written whole (the old file stays).
    bool Save(const std::string& path) const;
    // The Save of a model: as Save, but written in place where the folder
    // takes no new file (platform::SaveFileParts), and an Error (the kit's
    // or a program's) instead of false: the refusal's message, or
    // NotSavedError, naming the path.
    template <class Error = EngineError> void SaveOrThrow(const std::string& path) const
    {
        if (!m_refusal.empty())
            throw Error(RefusalError(path));
        if (const platform::FileSave saved = platform::SaveFileParts(path, {Bytes()}); !saved)
            throw Error(NotSavedError(path, saved));
    }
    // The refusal as the error Save's caller reports for the path.
    EngineError RefusalError(const std::string& path) const;

    // The digits of v at p; returns the end (room for 24 characters).
    static char* PutInt(char* p, long long v);
    // A real at p in the given form; returns the end (room for 34 characters).
    static char* PutReal(char* p, float v, RealForm form);
    static char* PutDouble(char* p, double v);

  private:
    template <typename T> char* PutValue(char* p, T v) const
    {
        if constexpr (std::is_same_v<T, float>)
            return PutReal(p, v, m_reals);
        else if constexpr (std::is_floating_point_v<T>)
            return PutDouble(p, static_cast<double>(v));
        else
            return PutInt(p, static_cast<long long>(v));
    }
    void Separate()
    {
        if (!m_first)
            Put(" ");
        m_first = false;
    }
    // Keeps the first refusal: the text of the key and the reason.
    void Refuse(std::string_view key, std::string_view utf8, std::string_view reason);

    RealForm m_reals;
    bool m_first = true;
    std::string m_target;
    std::string m_refusal;
};

} // namespace common
