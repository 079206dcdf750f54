// The companions of a saved model, checked before the Save writes.
#include "common/core/CompanionFiles.h"

#include "common/core/EngineError.h"
#include "common/core/FileRefusal.h"
#include "common/core/KeyedLineWriter.h"
#include "common/core/TempFiles.h"
#include "platform/core/Ascii.h"
#include "platform/core/FileAccess.h"
#include "platform/core/FileSet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace common {

namespace {

// The folder of a path, "." for a bare name.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    // Takes everything before the last slash, so "a/b.sol" gives "a", "/b.sol" gives "/" rather
    // than an empty name, and "b.sol" gives ".".
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Why the user cannot make a file in or remove one from the folder of path
// (empty when the user can).
std::string FolderRefusal(const std::string& path)
{
    // AT_EACCESS tests with the effective user, and both W_OK and X_OK are needed to add or remove
    // a name in a folder; errno is read straight after, before another call can change it.
    if (::faccessat(AT_FDCWD, FolderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return {};
    return std::strerror(errno);
}

// Why the file of status st at path cannot be removed (empty when it can).
std::string RemoveRefusal(const std::string& path, const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return "it is a folder";
    if (const std::string why = FlagRefusalClause(path, true); !why.empty())
        return why;
    if (const std::string why = FolderRefusal(path); !why.empty())
        return "its folder lets you remove no file (" + why + ")";
    // When the folder cannot be opened, its descriptor is negative and the shared-folder test is
    // skipped, so the answer rests on the earlier checks alone.
    if (const platform::FolderOfFile folder(path);
        folder.Descriptor() >= 0 && platform::SharedFolderRefuses(folder.Descriptor(), st))
        return "its folder lets only the file's owner remove it";
    return {};
}

// Why the file at path cannot be made (empty when it can); there tells
// whether a file of that name is there, of status st.
std::string MakeRefusal(const std::string& path, bool there, const struct stat& st)
{
    if (there && S_ISDIR(st.st_mode))
        return "it is a folder";
    if (const std::string why = FlagRefusalClause(path); !why.empty())
        return why;
    // The owner-only case is tested before the general refusal, so its more specific message wins;
    // a save that is not refused falls through to the folder check.
    if (const platform::FileSave refusal = platform::WriteRefusal(path); refusal.ownerOnly)
        return "it belongs to another user, and its folder lets only a file's owner replace it";
    else if (!refusal)
        return std::string("it is a file you may not write (") + std::strerror(refusal.error) + ")";
    if (const std::string why = FolderRefusal(path); !why.empty())
        return "its folder takes no new file (" + why + ")";
    return {};
}

// The context names the model, not the companion; the message differs for a file to be made and
// for one to be removed.
EngineError CompanionRefusal(const std::string& model, const CompanionChange& c, const std::string& why)
{
    ErrorContext context;
    context.path = model;
    const std::string what =
        c.Made() ? "The model's results cannot be written to " + c.path + " beside it: " + why +
                       ". Nothing was written. Remove that file or make it writable, or save the model in another "
                       "folder."
                 : "The file " + c.path + " beside it holds results that are not the model's, and it cannot be "
                                          "removed: " +
                       why + ". Nothing was written. Remove that file, or save the model in another folder.";
    return EngineError(kErrorNotSaved, std::move(context), "Not saved: " + model + "\n" + what);
}

void AddNote(CompanionOutcome& out, const std::string& model, const std::string& line)
{
    // The first line added gets the "Saved: <model>" heading. Later lines, or any line after a
    // note already set by ResultsNotKeptNote, are only joined with a newline, so two failures give
    // "Saved: m\nA\nB".
    out.note += (out.note.empty() ? "Saved: " + model + "\n" : std::string("\n")) + line;
}

} // namespace

std::string ResultsNotKeptNote(const std::string& model)
{
    return "Saved: " + model +
           "\nIts folder takes no new file, so the model was written over its file in place, and its results are "
           "not kept beside it: it opens without them.";
}

std::string KeptOtherFilesNote(const std::vector<std::string>& kept, bool resultsNotKept)
{
    std::string note;
    // One line per kept path. An empty list gives an empty note, and the closing sentence is added
    // only when something was kept.
    for (const std::string& path : kept)
        note +=
            (note.empty() ? "" : "\n") + path + " is not a result file of this model: it was kept as it is.";
    if (!note.empty() && resultsNotKept)
        note += "\nThe model's results are not kept beside it: it opens without them.";
    return note;
}

CompanionPlan CheckCompanionChanges(const std::string& model, std::vector<CompanionChange> changes)
{
    // The model's own save is checked first, so a model that cannot be saved throws before any
    // companion is looked at.
    const platform::FileSave save = platform::SaveRefusal(model);
    if (!save)
        throw NotSavedError(model, save);
    CompanionPlan plan;
    for (CompanionChange& c : changes) {
        // With an in-place save, a companion already holding the model's results is dropped. Any
        // other companion has its source cleared, so Made() turns false and it goes on as a
        // removal of whatever file is at its name.
        if (c.Made() && save.inPlace) {
            if (c.modelsThere)
                continue;
            plan.resultsNotKept = true;
            c.from.clear();
        }
        struct stat st {};
        // lstat looks at a link itself, not at what it points to, so the checks concern the name
        // that would be removed or replaced.
        const bool there = ::lstat(c.path.c_str(), &st) == 0;
        // A removal whose file is absent needs nothing and is left out of the plan.
        if (!c.Made() && !there)
            continue;
        // The first refusal throws, and the partly built plan is discarded.
        if (const std::string why = c.Made() ? MakeRefusal(c.path, there, st) : RemoveRefusal(c.path, st);
            !why.empty())
            throw CompanionRefusal(model, c, why);
        plan.changes.push_back(std::move(c));
    }
    return plan;
}

CompanionOutcome MakeCompanionChanges(const std::string& model, const CompanionPlan& plan)
{
    CompanionOutcome out;
    if (plan.resultsNotKept)
        out.note = ResultsNotKeptNote(model);
    for (const CompanionChange& c : plan.changes) {
        if (c.Made()) {
            if (platform::CopyRegularFile(c.from, c.path))
                continue;
            // errno is saved before RemoveFile can overwrite it, so the note gives the copy's own
            // error.
            const int error = errno;
            // A name with nothing left at it counts as gone. Only a file that survives the removal
            // makes the outcome stale.
            const bool gone = platform::RemoveFile(c.path) || errno == ENOENT;
            AddNote(out, model,
                    "Its results could not be written to " + c.path + " (" + std::strerror(error) +
                        "): they are not kept beside it" +
                        (gone ? "."
                              : ", and the file there, which holds other results, could not be removed: remove it "
                                "before the model is opened again."));
            out.stale = out.stale || !gone;
            out.failed.push_back(c.path);
        } else if (!platform::RemoveFile(c.path) && errno != ENOENT) {
            const int error = errno;
            AddNote(out, model,
                    "The file " + c.path + " beside it holds results that are not the model's and could not be "
                    "removed (" + std::strerror(error) + "): remove it before the model is opened again.");
            out.stale = true;
            out.failed.push_back(c.path);
        }
    }
    return out;
}

CompanionOutcome SaveWithCompanions(const std::string& model, const KeyedLineWriter& lines,
                                    const CompanionPlan& plan)
{
    // The lines' own refusal is thrown before any file is added to the set.
    if (!lines.Refusal().empty())
        throw lines.RefusalError(model);
    CompanionOutcome out;
    if (plan.resultsNotKept)
        out.note = ResultsNotKeptNote(model);
    platform::FileSet files(platform::WhereNoNewFile::WriteInPlace);
    // The model is added to the set before any companion.
    files.Add(model).Write(lines.Bytes());
    for (const CompanionChange& c : plan.changes) {
        if (!c.Made()) {
            files.Remove(c.path);
            continue;
        }
        // The deleter closes the source on every way out of the iteration, including the throw
        // below.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(platform::OpenRegularFile(c.from), std::fclose);
        if (!in) {
            // The results are gone since they were found: none stay.
            const int error = errno;
            // Because the source can no longer be read, the companion's name is removed instead,
            // so no older results stay beside the new model.
            files.Remove(c.path);
            AddNote(out, model,
                    "Its results could not be read from " + c.from + " (" + std::strerror(error) +
                        "): they are not kept beside it.");
            out.failed.push_back(c.path);
            continue;
        }
        platform::ReplacingFile& copy = files.Add(c.path, platform::OldFile::GoesFirst);
        // The source is copied in 1 MiB chunks. The loop ends when fread returns 0 or when the
        // copy is no longer open.
        std::vector<char> buffer(1 << 20);
        for (std::size_t n; copy.IsOpen() && (n = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0;)
            copy.Write(std::string_view(buffer.data(), n));
        // ferror tells a read failure from the end of the file. It throws before Commit is
        // reached, naming the source rather than the model.
        if (std::ferror(in.get())) {
            platform::FileSave failed;
            // EIO stands in when the stream failed without setting errno.
            failed.error = errno != 0 ? errno : EIO;
            throw NotSavedError(c.from, failed);
        }
    }
    const platform::FileSetOutcome saved = files.Commit();
    if (!saved)
        throw NotSavedError(saved, model);
    // A file that went left its name, or an old file its second name, and
    // only its removal failed.
    for (const platform::FileSetOutcome::NotRemoved& left : saved.notRemoved) {
        // Each removal that failed after the commit adds one line and marks the outcome stale.
        // Link cases get NotRemovedLine; any other gives the aside name the old results were moved
        // to.
        AddNote(out, model,
                left.link ? NotRemovedLine(left)
                          : "Its earlier results " + left.path + ", which are not the model's, were moved aside to " +
                                left.hidden + ", and that file could not be removed (" + std::strerror(left.error) +
                                "): remove it.");
        out.stale = true;
        out.failed.push_back(left.path);
    }
    return out;
}

std::string OtherDataFileOfStem(const std::string& saved, std::string_view extension)
{
    // For saved "wall.glm" and extension "drl", the stem is "wall." and candidates run from
    // "wall.drl" (bits 0) through "wall.Drl" (bits 1) up to "wall.DRL".
    const std::string stem = PathWithoutExtension(saved) + ".";
    struct stat own {};
    // When the saved file does not exist, only the name comparison can exclude it.
    const bool there = ::lstat(saved.c_str(), &own) == 0;
    // Every way of writing the extension's letters.
    const std::size_t variants = std::size_t{1} << extension.size();
    for (std::size_t bits = 0; bits < variants; ++bits) {
        std::string name = stem;
        for (std::size_t i = 0; i < extension.size(); ++i) {
            name += ((bits >> i) & 1) != 0 ? platform::AsciiUpper(extension[i]) : extension[i];
        }
        struct stat st {}, link {};
        // stat follows links, so a link to a regular file counts, while folders and missing names
        // are skipped.
        if (name == saved || ::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // A candidate with the same device and inode as the saved file is that file under another
        // name, for example a hard link or a folder that ignores case.
        if (there && ::lstat(name.c_str(), &link) == 0 && link.st_dev == own.st_dev && link.st_ino == own.st_ino)
            continue;
        return name;
    }
    return {};
}

std::string ResultsOfOtherModelNote(const std::string& model, const std::string& other)
{
    return "Saved: " + model + "\nThe results that bear its name are those of " + other +
           ", another model: they are left as they are, and this model's results are not kept beside it.";
}

} // namespace common
