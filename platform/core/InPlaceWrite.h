// Writing a file over its own bytes, where its folder takes no new file (the
// Save of a model the user keeps, FileAccess.h). The file is then not
// replaced whole, so everything that can fail is made to fail before its
// first byte is written:
// - a file with another name (a hard link) is not written: the other name,
//   perhaps outside the folder saved into, would change with it;
// - the room the new bytes need is held against the file system's free room
//   (every byte of them where the file system writes a changed block anew),
//   then reserved on the opened file without changing its length, so that a
//   full disk or quota refuses the Save with the file as it was;
// - a write, the flush to the disk or the close that still fails puts the
//   old length back and says that the file is incomplete.
#pragma once
#include "platform/core/FileAccess.h"

#include <string>
#include <sys/stat.h>

namespace platform {

// Writes the bytes of the file `from` (read from its start) over the
// regular file at path and cuts that to their length; the outcome (inPlace)
// gets the end of it: an error, with the file as it was unless incomplete
// is set, or linked for a file with another name.
void WriteInPlace(const std::string& path, int from, FileSave& outcome);

// Whether a file of that status has another name that writing it in place
// would change too.
inline bool HasOtherNames(const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_nlink > 1;
}

} // namespace platform
