// Writing a file over its own bytes, where its folder takes no new file (the
// Save of a model the user keeps, FileAccess.h). The file is then not
// replaced whole, so everything that can fail is made to fail before its
// first byte is written:
// - a file with another name (a hard link) is not written: the other name,
//   perhaps outside the folder saved into, would change with it;
// - the room the new bytes need is held against the file system's free room
//   (every byte of them where the file system writes a changed block anew),
//   then reserved on the opened file without changing its length, so that a
//   full disk or quota refuses the Save with the file as it was; where the
//   file system reserves nothing (ext2, ext3, an ext4 file without extents),
//   the free room must hold the blocks that map the file's data as well;
// - a stop by a signal that the program catches waits until the file is
//   written whole and cut to its length (HeldStops, StopSignals.h);
// - a write, the flush to the disk or the close that still fails puts the
//   old length back and says that the file is incomplete.
#pragma once
#include "platform/core/FileAccess.h"

#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace platform {

// Writes the bytes of the file `from` (read from its start) over the
// regular file at path and cuts that to their length; the outcome (inPlace)
// gets the end of it: an error, with the file as it was unless incomplete
// is set, or linked for a file with another name.
void WriteInPlace(const std::string& path, int from, FileSave& outcome);
// The same for the file of a folder opened before (a ReplacingFile's):
// ESTALE when a held or known folder's name no longer leads to it.
void WriteInPlace(const FolderOfFile& folder, int from, FileSave& outcome);

// The blocks a file of `dataBlocks` blocks of data takes where the file
// system maps them as ext2 does: twelve from the file's own record, the
// rest through blocks of block numbers (single, double and triple
// indirect), which count too.
std::uint64_t MappedFileBlocks(std::uint64_t dataBlocks, std::uint64_t blockSize);

// The room of a file that a Save of several files writes in place, held
// before the first of them is written (FileSet.h).
struct HeldRoom {
    struct stat old {}; // the file as it was before its room was reserved
};

// Reserves on the regular file of the folder (a ReplacingFile's) the blocks that writing `length`
// bytes over it needs, without changing its length or its bytes, so that
// its WriteInPlace later finds them. 0, or why not: EOPNOTSUPP where the
// file system reserves nothing or writes every changed block anew (the room
// cannot be held), ENOSPC where it is not there, EMLINK for a file with
// another name; the file is then as it was.
int HoldRoomInPlace(const FolderOfFile& folder, off_t length, HeldRoom& held);
// Gives back the room held on a file that was not written: its length and
// time of last change as they were.
void ReleaseRoomInPlace(const FolderOfFile& folder, const HeldRoom& held);

// Whether a file of that status has another name that writing it in place
// would change too.
inline bool HasOtherNames(const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_nlink > 1;
}

} // namespace platform
