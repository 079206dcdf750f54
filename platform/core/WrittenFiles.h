// The files a process wrote, as the writer that puts every file in place
// (ReplacingFile: a rename over its target, or a write over its own bytes)
// notes them, so that a command-line driver names at its end the files its
// run wrote and no other: not one that another process wrote in the same
// folder meanwhile, not a hidden file a Save made on the way (a link to an
// old file), and not one whose old file a failed Save put back. Each file
// is noted with the device and inode it had once written; it counts as
// written while its name still leads to that file.
#pragma once
#include <string>
#include <vector>

namespace platform {

// From now on the files put in place are noted (a driver's run), those
// noted before forgotten; until it nothing is noted, so that a program with
// windows keeps no list.
void StartNotingWrittenFiles();

// Notes the file of that path, just put in place: the file `name` of the
// folder `folder` (a descriptor), as it is now. Nothing unless noting
// started; a later write of the same path replaces the note.
void NoteWrittenFile(const std::string& path, int folder, const std::string& name);

// Once noting started, until the file at path is written, a stop by a signal writes
// the line to standard error (SetStopNote, StopSignals.h): a driver's word
// that the stopped run did not save its file.
void StopNoteUntilWritten(const std::string& path, const std::string& line);

// The files noted whose paths still lead to the file written there (not
// followed when a link), sorted by path.
std::vector<std::string> FilesStillAsWritten();

} // namespace platform
