// Keyed lines, numbers at full precision, and the file put in place whole.
#include "common/core/KeyedLineWriter.h"

#include "common/core/FileRefusal.h"
#include "common/core/NumberText.h"
#include "platform/core/Text1252.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace common {

namespace {

// What a text value of a key is, for the message that refuses it.
std::string WhatTheKeyHolds(std::string_view key)
{
    // Each key here is the five characters that start its line, "=" included, so a key passed
    // without it matches nothing. A key not in the table falls back to quoting the key itself:
    // "xyz=" gives the text of "xyz=".
    static constexpr std::pair<std::string_view, const char*> kNames[] = {
        {"titl=", "The title"},         {"name=", "The colour name"},     {"cnam=", "The colour name"},
        {"funn=", "The function file"}, {"bmpf=", "The bitmap file"},     {"bstl=", "The STL file"},
        {"naue=", "The element name"},  {"funr=", "The function name"},
    };
    // This is a linear search, and the first equal key wins.
    for (const auto& [k, name] : kNames)
        if (k == key)
            return name;
    return "The text of \"" + std::string(key) + "\"";
}

// The text as the message quotes it: a long one shortened in its middle.
std::string Quoted(std::string_view utf8)
{
    // The limit counts bytes, not characters. A 300-byte text keeps bytes 0 to 59 and 240 to 299,
    // with "..." between them.
    constexpr std::size_t kShown = 120;
    std::string shown(utf8);
    if (shown.size() > kShown) {
        std::size_t head = kShown / 2, tail = shown.size() - kShown / 2;
        // Cut between UTF-8 characters, never inside one.
        while (head > 0 && (static_cast<unsigned char>(shown[head]) & 0xC0) == 0x80)
            --head;
        // Tail moves forward past continuation bytes, so the kept end starts on a lead byte, just
        // as head stops before one.
        while (tail < shown.size() && (static_cast<unsigned char>(shown[tail]) & 0xC0) == 0x80)
            ++tail;
        shown = shown.substr(0, head) + "..." + shown.substr(tail);
    }
    // The reason follows the quote after a "\n", so a line break inside the quoted text becomes a
    // blank to keep the quote on one line of the message.
    for (char& c : shown)
        if (c == '\r' || c == '\n')
            c = ' ';
    return "\"" + shown + "\"";
}

// Text that converts to Windows-1252 and back unchanged.
bool InWindows1252(std::string_view utf8)
{
    // This is true only when the round trip gives back the same bytes, so any character the
    // conversion does not keep makes it fail.
    return platform::Cp1252ToUtf8(platform::Utf8ToCp1252(utf8)) == utf8;
}

// This is the index just past the last "/" or "\", or 0 for a bare name: "a/b\c.txt" gives 4.
std::size_t NameStart(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// The folder of a path, absolute and without "." and "..", for comparing.
std::filesystem::path FolderOf(std::string_view path)
{
    // A bare name has an empty folder part, so it is read as ".". If making the path absolute
    // fails, the relative folder is used as it stands. Appending "" adds a trailing separator, so
    // "x/../y/f.txt" and "y/g.txt" both give the same folder under the current directory.
    const std::size_t start = NameStart(path);
    std::string folder(path.substr(0, start));
    if (folder.empty())
        folder = ".";
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(folder), ec);
    if (ec)
        absolute = folder;
    return (absolute / "").lexically_normal();
}

constexpr const char* kNot1252 =
    "holds characters that the file cannot store: it keeps only the Western European characters of "
    "Windows-1252.\nUse letters of Windows-1252 instead, then save again.";
constexpr const char* kPathNot1252 =
    "holds characters that the file cannot store: it keeps only the Western European characters of "
    "Windows-1252.\nMove the file to a folder named in letters of Windows-1252, or into the folder of the "
    "model, then save again.";
constexpr const char* kBreakMark =
    "holds \"`\" or \"~\", which the file keeps for line breaks: it would read back as a line break.\n"
    "Use other characters instead, then save again.";
constexpr const char* kLineBreak =
    "holds a line break, which this one-line text cannot store.\nRemove the line break, then save again.";

} // namespace

// Every byte below 0x20 fails, including tab, CR and LF. The length is counted in Windows-1252
// bytes, so "é" counts as one although it takes two UTF-8 bytes.
bool TextValueFits(std::string_view text)
{
    for (char ch : text)
        if (static_cast<unsigned char>(ch) < 0x20)
            return false;
    const std::string bytes = platform::Utf8ToCp1252(text);
    return bytes.size() <= KeyedLineWriter::kMaxTextValue && platform::Cp1252ToUtf8(bytes) == text;
}

char* KeyedLineWriter::PutInt(char* p, long long v)
{
    // The negation is done in unsigned arithmetic, so the most negative long long gives 2^63
    // without signed overflow.
    unsigned long long u = static_cast<unsigned long long>(v);
    if (v < 0) {
        *p++ = '-';
        u = 0ULL - u;
    }
    // This path covers up to 20 digits after the sign, within the 24-byte room.
    if (u >= 100000) // rare: the library's general path
        return std::to_chars(p, p + 24, u).ptr;
    // Five digits at most (most values are short indices): count them, then
    // fill from the right.
    unsigned int w = static_cast<unsigned int>(u);
    // For example, 4071 gives n = 4, and the loop writes '1', '7', '0' and '4' into p[3] down to
    // p[0].
    const int n = w >= 10000 ? 5 : w >= 1000 ? 4 : w >= 100 ? 3 : w >= 10 ? 2 : 1;
    for (int i = n - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + w % 10);
        w /= 10;
    }
    return p + n;
}

char* KeyedLineWriter::PutReal(char* p, float v, RealForm form)
{
    char* const end = p + 34;
    // The "%g" text is kept only if parsing reads all of it back to exactly v. 3.14159274f prints
    // as "3.14159", which parses to another float, so the shortest form "3.1415927" is written. A
    // NaN never compares equal, so it always takes the shortest path.
    if (form == RealForm::GeneralExact) {
        const auto general = std::to_chars(p, end, v, std::chars_format::general, 6);
        float back = 0;
        const auto parsed = std::from_chars(p, general.ptr, back);
        if (parsed.ec == std::errc() && parsed.ptr == general.ptr && back == v)
            return general.ptr;
    }
    return std::to_chars(p, end, v).ptr;
}

char* KeyedLineWriter::PutDouble(char* p, double v)
{
    // This is the shortest text that reads back to the same double.
    return std::to_chars(p, p + 34, v).ptr;
}

void KeyedLineWriter::Int(long long v)
{
    // Separate writes a blank before each value except the first since BeginLine, and BeginLine
    // must come first to reset that state.
    Separate();
    char buf[24];
    Put(std::string_view(buf, static_cast<std::size_t>(PutInt(buf, v) - buf)));
}

void KeyedLineWriter::Real(float v)
{
    Separate();
    char buf[34];
    Put(std::string_view(buf, static_cast<std::size_t>(PutReal(buf, v, m_reals) - buf)));
}

void KeyedLineWriter::Double(double v)
{
    Separate();
    char buf[34];
    Put(std::string_view(buf, static_cast<std::size_t>(PutDouble(buf, v) - buf)));
}

void KeyedLineWriter::Fixed6(float v)
{
    Separate();
    Put(FormatFixed6(v));
}

// Only the first refusal is kept. Later texts are still written to the buffer, but the message
// stays about the first one.
void KeyedLineWriter::Refuse(std::string_view key, std::string_view utf8, std::string_view reason)
{
    if (m_refusal.empty())
        m_refusal = WhatTheKeyHolds(key) + " " + Quoted(utf8) + "\n" + std::string(reason);
}

void KeyedLineWriter::Text(std::string_view key, std::string_view utf8)
{
    std::string bytes = platform::Utf8ToCp1252(utf8);
    // The checks run in order and only one reason is given, so a text with both a line break and a
    // non-Windows-1252 character is reported for the line break.
    if (utf8.find_first_of("\r\n") != std::string_view::npos)
        Refuse(key, utf8, kLineBreak);
    else if (!InWindows1252(utf8))
        Refuse(key, utf8, kNot1252);
    else if (bytes.size() > kMaxTextValue)
        Refuse(key, utf8,
               "is longer than the 250 characters a line of the file holds.\nShorten it, then save again.");
    // The bytes stay one line of the file's length even so (Save refuses them).
    if (bytes.size() > kMaxTextValue)
        bytes.resize(kMaxTextValue);
    Put(key);
    Put(bytes);
    EndLine();
}

void KeyedLineWriter::FilePath(std::string_view key, std::string_view utf8Path)
{
    const auto fits = [](std::string_view text) {
        return text.find_first_of("\r\n") == std::string_view::npos && InWindows1252(text) &&
               platform::Utf8ToCp1252(text).size() <= kMaxTextValue;
    };
    // This is false whenever SetTargetPath was never called, and both folders are compared after
    // being made absolute and normalized.
    const bool sameFolder = !m_target.empty() && FolderOf(utf8Path) == FolderOf(m_target);
    // A reader takes a name without a folder as one in the data file's own
    // folder and any other path as it stands, from the folder it was
    // started in. So a file in the folder of the file written is named by
    // its name, and a file elsewhere named by a relative path (of the
    // folder this program was started in) by its whole path from the root:
    // either reads back as the same file whatever folder reads it.
    const std::string_view bare = utf8Path.substr(NameStart(utf8Path));
    // With a target of "/m/model.dat", the path "/m/tex.bmp" is written as "tex.bmp". If the bare
    // name would not fit, the code falls through to the whole path.
    if (sameFolder && fits(bare)) {
        Text(key, bare);
        return;
    }
    std::string whole(utf8Path);
    // A path whose second character is ':' is left as it stands, as is any path when no target is
    // set. With the current folder "/home/u", "tex/a.bmp" becomes "/home/u/tex/a.bmp". If making
    // it absolute fails, the path is kept as given.
    if (!(utf8Path.size() >= 2 && utf8Path[1] == ':') && !m_target.empty() && !sameFolder &&
        !std::filesystem::path(whole).is_absolute()) {
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(whole), ec);
        if (!ec)
            whole = absolute.lexically_normal().string();
    }
    // A path with a line break gets no refusal here; Text then refuses it with kLineBreak. A path
    // both too long and outside Windows-1252 is reported for the characters.
    if (!fits(whole)) {
        if (!InWindows1252(whole))
            Refuse(key, whole, kPathNot1252);
        else if (whole.find_first_of("\r\n") == std::string::npos)
            Refuse(key, whole,
                   "is a path longer than the 250 characters a line of the file holds.\nMove the file to a "
                   "folder with a shorter path, or into the folder of the model, then save again.");
    }
    // Text is called even after a refusal. Because Refuse keeps the first message, the
    // path-specific message set just above is the one that stands.
    Text(key, whole);
}

bool KeyedLineWriter::Save(const std::string& path) const
{
    // The && short-circuits, so a refused writer never reaches the disk.
    return m_refusal.empty() && TextFileWriter::Save(path);
}

namespace {

// Why the Save of one file (at path, a file to go with the Save where
// `goes`) failed, and whether the file is as it was: each refusal says its
// own cause, one of permission decided from what the file and its folder
// are (FileRefusal.h).
std::string NotSavedWhy(const std::string& path, const platform::FileSave& outcome, bool goes = false)
{
    // The order of the checks matters. Only the in-place failure says the file is incomplete, and
    // every later branch reports that nothing was written.
    if (outcome.incomplete)
        return std::string("Its folder takes no new file, so it was written in place, and that failed (") +
               std::strerror(outcome.error) +
               "): the file is incomplete. Save the model again, under a name in another folder.";
    if (outcome.linked)
        return "Its folder takes no new file, so it would be written in place, and it has another name (a hard "
               "link) that would change with it. Nothing was written. Save the model under a name in another "
               "folder.";
    if (outcome.error == EROFS)
        return "It lies on a disk that is read-only. Nothing was written.";
    const char* const readOnly = "The file is read-only: you may not write it, and it is as it was. Save the "
                                 "model under another name, or make the file writable first.";
    // goes chooses between the wording for a file to be removed and the wording for a file to be
    // replaced.
    switch (const FileRefusal decided = DecideFileRefusal(path, outcome, goes)) {
    case FileRefusal::OtherUsersFile:
        return std::filesystem::path(path).filename().string() +
               " belongs to another user, and its folder lets only a file's owner " + (goes ? "remove" : "replace") +
               " it. Nothing was written. Save the model under another name, or in another folder.";
    case FileRefusal::ReadOnly:
        return readOnly;
    case FileRefusal::FolderClosed:
        return goes ? "Its folder lets you remove no file: you may not write it. Nothing was written."
                    : "You may not make a new file in its folder. Nothing was written.";
    case FileRefusal::Immutable:
    case FileRefusal::AppendOnly:
    case FileRefusal::FolderImmutable:
    case FileRefusal::FolderAppendOnly:
        return FileRefusalSentence(decided, outcome, goes) +
               " Nothing was written. Save the model under another name, or in another folder.";
    case FileRefusal::None:
        break;
    }
    // These checks are reached only when DecideFileRefusal finds no cause; after them, any other
    // error falls back to the system's text.
    if (outcome.refused)
        return readOnly;
    if (outcome.error == ENOENT)
        return "Its folder does not exist. Nothing was written.";
    if (outcome.error == ESTALE)
        return "Its folder is no longer the one looked at before: another folder or a link has taken its name. "
               "Nothing was written.";
    return std::string(std::strerror(outcome.error)) + ". Nothing was written.";
}

} // namespace

EngineError NotSavedError(const std::string& path, const platform::FileSave& outcome)
{
    ErrorContext context;
    context.path = path;
    return EngineError(kErrorNotSaved, std::move(context),
                       "Not saved: " + path + "\n" + NotSavedWhy(path, outcome));
}

std::string NotRemovedLine(const platform::FileSetOutcome::NotRemoved& left)
{
    // Only the error is set, and the clause is decided for the hidden path as a removal (goes =
    // true).
    platform::FileSave removal;
    removal.error = left.error;
    const std::string why = FileRefusalClause(left.hidden, removal, true);
    if (left.link)
        return "The file that was at " + left.path + " kept a second, hidden name while the Save went on, and that "
               "name could not be removed (" + why + "): it lies at " + left.hidden + ". Remove it.";
    return "The file " + left.path + ", which was to go with the Save, was moved aside to " + left.hidden +
           ", and it could not be removed there (" + why + "): remove it.";
}

std::string NotRemovedNote(const std::string& saved, const platform::FileSetOutcome& outcome)
{
    // "Saved: <saved>" comes only before the first entry, giving "Saved: m.dat\n<line1>\n<line2>".
    // With no entries the result is empty.
    std::string note;
    for (const platform::FileSetOutcome::NotRemoved& left : outcome.notRemoved)
        note += (note.empty() ? "Saved: " + saved : std::string()) + "\n" + NotRemovedLine(left);
    return note;
}

EngineError NotSavedError(const platform::FileSetOutcome& outcome, const std::string& saved)
{
    std::string why;
    // A file that was to go names the file saved as not saved, and its own cause.
    const bool other = outcome.failedGoes && !saved.empty() && saved != outcome.failed;
    // Running out of room takes precedence, then a removal that failed before anything was
    // written, then a plain failure. Otherwise some files were written, and they are listed.
    if (outcome.roomNotHeld) {
        why = "Its folder takes no new file, so this Save would write its files over their own bytes one after "
              "the other, and this disk cannot hold the room of them all before the first is written: a failure "
              "on the way would leave some of them written and some not. Nothing was written. Save the model "
              "under a name in another folder.";
    } else if (other && outcome.written.empty()) {
        why = outcome.failed + " was to go with it, and it cannot be removed. " +
              NotSavedWhy(outcome.failed, outcome.save, true);
    } else if (outcome.written.empty()) {
        why = NotSavedWhy(outcome.failed, outcome.save, outcome.failedGoes);
    } else {
        std::string names;
        // The names are joined with ", ", with no separator before the first.
        for (const std::string& path : outcome.written)
            names += (names.empty() ? "" : ", ") + path;
        why = std::string(std::strerror(outcome.save.error)) + (outcome.save.incomplete ? " (it was written in place, and it is incomplete)" : "") +
              ". Written all the same, and not put back: " + names +
              ". Save the model again, under a name in another folder.";
    }
    // These lines are appended whichever branch gave the reason.
    for (const std::string& path : outcome.notPutBack)
        why += "\nA file that was to go with the Save could not be put back: it lies at " + path + ".";
    for (const platform::FileSetOutcome::NotRemoved& left : outcome.notRemoved)
        why += "\n" + NotRemovedLine(left);
    const std::string& named = other ? saved : outcome.failed;
    ErrorContext context;
    context.path = named;
    return EngineError(kErrorNotSaved, std::move(context), "Not saved: " + named + "\n" + why);
}

void RefuseUnwritable(const std::string& path)
{
    // A falsy outcome means the file may not be written. The throw happens before any file of the
    // set is written.
    if (const platform::FileSave refusal = platform::WriteRefusal(path); !refusal)
        throw NotSavedError(path, refusal);
}

EngineError KeyedLineWriter::RefusalError(const std::string& path) const
{
    ErrorContext context;
    context.path = path;
    // The header matches NotSavedError's, but the reason is the stored refusal, without any disk
    // access.
    return EngineError(kErrorNotSaved, std::move(context), "Not saved: " + path + "\n" + m_refusal);
}

void KeyedLineWriter::LongText(std::string_view key, std::string_view utf8)
{
    // Unlike Text, CR and LF are accepted here because they are encoded below. The "`" and "~"
    // check looks at the text as given, before that encoding adds its own marks.
    if (!InWindows1252(utf8))
        Refuse(key, utf8, kNot1252);
    else if (utf8.find_first_of("`~") != std::string_view::npos)
        Refuse(key, utf8, kBreakMark);
    std::string bytes = platform::Utf8ToCp1252(utf8);
    // Each byte is replaced on its own, so "a\r\nb" is stored as "a`~b".
    for (char& c : bytes)
        c = c == '\r' ? '`' : c == '\n' ? '~' : c;
    // Windows-1252 uses one byte per character, so a chunk never splits a character. 600 bytes
    // give lines of 250, 250 and 100 bytes, and an empty text writes no line at all.
    for (std::size_t p = 0; p < bytes.size(); p += kMaxTextValue) {
        Put(key);
        Put(std::string_view(bytes).substr(p, kMaxTextValue));
        EndLine();
    }
}

} // namespace common
