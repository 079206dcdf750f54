// The files a process wrote and removed, as the writer that puts every file
// in place (ReplacingFile: a rename over its target, or a write over its
// own bytes) and the removals relative to a file's folder (RemoveFile, the
// files a Save of several removes) note them, so that a command-line driver
// names the files its run wrote and removed and no other: not one that
// another process wrote in the same folder meanwhile, not a hidden file a
// Save made on the way (a link to an old file), and not one whose old file
// a failed Save put back. Each file is noted with the device and inode it
// had once written; it counts as written while its name still leads to that
// file. A file the run removed counts as removed, unless the run wrote a
// file at its name that still stands there, or the file removed was one the
// run had written itself where no file stood before.
//
// The lines that name them ("Written: tmp.sol", "Removed: tmp0003.sol") are
// kept ready, each as its file is noted, so that a stop by a signal writes
// them as well (SetStopLines, StopSignals.h): the handler only looks at the
// files and writes the lines made beforehand.
#pragma once
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform {

// From now on the files put in place and removed are noted (a driver's
// run), those noted before forgotten; until it nothing is noted, so that a
// program with windows keeps no list. A line names a file by its path
// relative to the current folder now, or, for a path of `asGiven` (a
// driver's OUT), by that path as it is given.
void StartNotingWrittenFiles(const std::vector<std::string>& asGiven = {});

// Notes the file of that path, just put in place: the file `name` of the
// folder `folder` (a descriptor), as it is now; `replaced`: it took the
// place of a file that was there. Nothing unless noting started; a later
// write of the same path replaces the note.
void NoteWrittenFile(const std::string& path, int folder, const std::string& name, bool replaced = false);

// Notes the file of that path, of status `removed`, as just removed.
void NoteRemovedFile(const std::string& path, const struct stat& removed);

// A removal noted where no allocation may happen (a signal handler): made
// beforehand for the file at path, Removed() notes an earlier file of that
// path, not one the run wrote, as removed. Nothing unless noting started.
class RemovalNote {
  public:
    explicit RemovalNote(const std::string& path);
    void Removed() const noexcept; // safe inside a signal handler

  private:
    void* m_entry = nullptr;
};

// Once noting started, until the file at path is written, a stop by a signal writes
// the line to standard error (SetStopNote, StopSignals.h): a driver's word
// that the stopped run did not save its file.
void StopNoteUntilWritten(const std::string& path, const std::string& line);

// The files noted whose paths still lead to the file written there (not
// followed when a link), sorted by path.
std::vector<std::string> FilesStillAsWritten();

// A file noted as written (and still standing) or as removed, with the line
// that names it ("Written: <name>" or "Removed: <name>").
struct NotedFile {
    std::string path; // made absolute
    std::string line; // without its line end
};
// The files noted: those written that still stand, then those removed,
// each sorted by path.
std::vector<NotedFile> NotedFiles();

} // namespace platform
