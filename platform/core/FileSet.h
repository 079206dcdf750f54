// A Save of several files (a model's data file with its bitmap or with the
// STL files it names, or with the result files kept beside it) writes all
// of them or none, and a file that is to go with it never stands beside
// the new ones:
// 1. every file is written whole under its temporary name beside its
//    target (ReplacingFile) before any takes its place; one that cannot be
//    (a full disk, a target the user may not write or replace) leaves every
//    target as it was, and so does a file that goes and that its folder
//    lets only its owner move (SharedFolderRefuses): nothing moves before
//    each file is known to be free to move;
// 2. where a file is written over its own bytes (its folder takes no new
//    file) and the Save writes more than that one file, the room each such
//    file needs is reserved on it before any is written; where the file
//    system reserves nothing the Save is refused with nothing written,
//    since a second file could then fail after the first was written;
// 3. the files that go (removed, or whose old file must not outlive the
//    Save for a moment: results of another model) leave their names for
//    hidden ones in their folders, before any new file takes its place;
// 4. the new files take their places in the order they were added, each
//    old file that stays reachable under a hidden link until the last is
//    in place, so that a failure on the way puts every earlier one back; a
//    file found at a target's name then is judged as at the check, before
//    it is linked aside: one that the user may not replace (another user's
//    file made there since, in a folder of shared use) fails the set with
//    that cause, and leaves no link of it that the user could not remove;
// 5. the hidden files go; one that cannot is named, with where it lies.
// A stop by a signal while the files are written (step 1) removes the
// temporaries (StopSignals.h) and leaves every target as it was; from step
// 3 to the end it waits (HeldStops) and comes once the new files are all in
// place, or the old ones all back after a failure: it never finds a set
// half done or an old file hidden.
#pragma once
#include "platform/core/FileAccess.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// What becomes of the file at a target of the set while the new one is
// put in place.
enum class OldFile {
    Replaced,  // it is replaced in one step, and put back if a later file fails
    GoesFirst, // it leaves its name with the files removed, before any new file is in place
};

// How the commit of a set went.
struct FileSetOutcome {
    // The failure (its errno value, and the failing file's outcome); success
    // when every file is in place and every file that was to go is gone.
    FileSave save;
    std::string failed; // the target whose write or move failed
    // It was a file to go with the Save (removed, or the old file at a
    // target that leaves its name first), not one written.
    bool failedGoes = false;
    // Targets that hold their new file although the set failed, because
    // the old one could not be put back (a file written in place).
    std::vector<std::string> written;
    // Several files were to be written in place and the file system holds
    // no room for them beforehand: nothing was written.
    bool roomNotHeld = false;
    // Files that were to go and are still there, and hidden second names
    // of old files that the Save linked aside while a later file could
    // still fail: each under the hidden name it took on the way (its
    // path), and why it could not be removed there (an errno value).
    struct NotRemoved {
        std::string path;   // the file's own name
        std::string hidden; // where it lies now
        int error = 0;
        // A second name of the file that was at path when the Save began
        // (a link, not a file of its own).
        bool link = false;
    };
    std::vector<NotRemoved> notRemoved;
    // Files set aside that the failed set could not put back: where they
    // now lie (another file has taken their name meanwhile).
    std::vector<std::string> notPutBack;
    explicit operator bool() const { return save.error == 0; }
};

class FileSet {
  public:
    // whereNone as for each file's ReplacingFile (the Save of a model:
    // WhereNoNewFile::WriteInPlace).
    explicit FileSet(WhereNoNewFile whereNone = WhereNoNewFile::Fail);
    ~FileSet(); // the temporaries of a set not committed are removed
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;

    // A file of the set, to be written in place of target: its bytes go to
    // the file returned (Write, or its Stream), which the set commits.
    ReplacingFile& Add(const std::string& target, OldFile old = OldFile::Replaced);
    // A file (or link) that goes with the Save; a missing one is nothing.
    void Remove(const std::string& path);
    // The targets added, in order.
    std::vector<std::string> Targets() const;

    // Puts the set in place (the steps above); once only.
    FileSetOutcome Commit();

  private:
    struct Member;
    struct Hidden;
    FileSetOutcome CommitSteps();
    bool SetAside(const std::string& path, FileSetOutcome& out, const ReplacingFile* file = nullptr);
    void PutBackSetAside(FileSetOutcome& out);
    // Puts back the files before the one at `failed`, after it could not
    // take its place.
    void PutBackEarlier(std::size_t failed, FileSetOutcome& out);

    WhereNoNewFile m_whereNone;
    std::vector<std::unique_ptr<Member>> m_files;
    std::vector<std::string> m_removed;
    std::vector<std::unique_ptr<Hidden>> m_aside;
};

// A test's look at a commit: called with the step ("set aside", "check
// again", "put in place", "remove") and the file it concerns just before
// each is taken. nullptr for none.
void SetFileSetStepHook(void (*hook)(const char* step, const std::string& path));

} // namespace platform
