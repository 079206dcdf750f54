// Opening files that may come from someone else. A model, drawing or STL
// file can name any path, and its folder can hold symbolic links, pipes or
// device nodes (archives keep them), so:
// - every file is written under a fresh name that the program itself
//   creates in the target's folder (exclusively, never through a link) and
//   that takes the target's place only once it is written whole; a link at
//   the target is replaced, its target left alone, and a failed write never
//   loses the file that was there;
// - a file that the user may not write is refused, as its own open for
//   writing would be, and a file that takes another's place keeps what the
//   user set on it: its permission bits and its group;
// - a file is opened for reading only when it is a regular one, looked at
//   before the open: a pipe or a device is never opened;
// - a file is read no further than the size it had when it was opened: one
//   that gives more (a file of the kernel's that calls itself empty and reads
//   without end, or one that grows while it is read) is damaged;
// - a file read whole is refused when it is larger than the largest file of
//   its kind, which its reader names;
// - everything done to a file that is written (its check, the temporary
//   file, the write, the rename, a removal) is done relative to its folder,
//   opened once: under the name of a held or known folder (HeldFolder.h)
//   relative to that folder, and not at all (ESTALE) once another folder
//   has the name.
#pragma once
#include "platform/core/HeldFolder.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace platform {

// How a write of a file ended.
struct FileSave {
    int error = 0;           // the errno value of the failure; 0 when written whole
    // The new file was made and taken for writing: a failure came later, at
    // its write, its close or its move into the target's place (else the
    // file could not be made, or the target was refused).
    bool opened = false;
    bool refused = false;    // the file is there and the user may not write it
    bool inPlace = false;    // written over the file's own bytes: its folder takes no new file
    bool incomplete = false; // that write failed once begun: the file is neither the old nor the new
    bool linked = false;     // not written in place: the file has another name (a hard link), which would change too
    // Refused: the file is another user's, in a folder that lets only a
    // file's owner replace or remove it (SharedFolderRefuses).
    bool ownerOnly = false;
    explicit operator bool() const { return error == 0; }
};

// Whether the file of status `file` (not followed when a link) in the folder
// `folder` (a descriptor) may not leave its name, replaced, moved or removed,
// by this user: its folder is one of shared use (the sticky bit, as /tmp),
// where only the file's owner, the folder's owner or a privileged user may
// do so, though anyone who may write the folder makes files in it and may
// write another's file that lets them.
bool SharedFolderRefuses(int folder, const struct stat& file);

// A name of 12 letters and digits that no one can know in advance, for a
// file of the program's own beside another (a temporary or hidden one).
std::string UnguessableName();

// Whether the user may write the file at path, as ReplacingFile checks it:
// a success when it is not there or may be written, refused (with errno's
// reason) when it is there and may not, or when it may not be replaced
// (ownerOnly, EPERM); ESTALE (not refused) when its held folder is no
// longer at its name. A Save of several files checks each
// before it writes any, so that one refused leaves them all as they were.
FileSave WriteRefusal(const std::string& path);
// The same for the file of a folder opened for it, looked at again now: a
// Save of several files judges so a file found at a target's name as the
// new file is put in place.
FileSave WriteRefusal(const FolderOfFile& folder);

// Whether the Save of a model (SaveFileParts) could write path, asked
// before anything is written: refused as by WriteRefusal; where the folder
// takes no new file, a success (inPlace) only for a regular file there
// without another name, which the Save writes in place (a file with
// another name: linked, EMLINK), else that folder's error. The Save may
// still fail (a full disk, a folder changed meanwhile).
FileSave SaveRefusal(const std::string& path);

// What a writer does where no new file can be made in the target's folder
// (the user may not write the folder).
enum class WhereNoNewFile {
    Fail,
    // The Save of a file the user keeps (a model): a regular file at the
    // target that the user may write is written in place. Its bytes are
    // gathered in memory, and only at Commit is the file opened, without
    // following a link, its room reserved, written over and then cut to the
    // new length (InPlaceWrite.h). A file with another name (a hard link) is
    // not written (linked), and a disk without the room refuses the bytes
    // with the file as it was; a write that fails once begun leaves it
    // incomplete, and the outcome says so.
    WriteInPlace,
};

// A file being written in place of `target`. The temporary file lies in the
// target's folder under a short random name (so that a valid target name
// never fails for the length of a temporary one). In place of a regular
// file it takes that file's permission bits (read, write and execute of
// owner, group and others) and its group where the user belongs to that
// group, before anything is written to it; otherwise it has the
// permissions of a new file (0666 less the umask). A target that the user
// may not write is refused (EACCES) and nothing is created, as nothing is
// for a folder at the target (EISDIR); the check is
// made on the target itself, since a link at it is replaced, never
// followed. The target's folder is opened once, at the start, and the
// file is made, written and renamed relative to it; under a held folder's
// name it takes the target's place only while the name still leads to that
// folder (ESTALE otherwise, with the temporary file removed). Until it
// takes the target's place, a stop by a signal or exit() removes it
// (StopSignals.h) in a program that catches them.
class ReplacingFile {
  public:
    explicit ReplacingFile(std::string target, WhereNoNewFile whereNone = WhereNoNewFile::Fail);
    ~ReplacingFile(); // a file not committed is removed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False when the temporary file could not be created, or the target is
    // refused (errno and Outcome tell why).
    bool IsOpen() const { return m_file != nullptr; }
    std::FILE* Stream() const { return m_file; }
    const std::string& Target() const { return m_target; }
    // The target's folder, opened once at the start, and the target's name there.
    const FolderOfFile& Folder() const { return *m_folder; }
    // Writes bytes; false (and the file is then never committed) when they
    // could not be written whole.
    bool Write(std::string_view bytes);
    // Closes the file and renames it over the target (or writes the target
    // in place), and notes it as written (WrittenFiles.h); false, with the
    // temporary file removed and the target as it was (unless Outcome says
    // it is incomplete), when a write, the close or the rename failed.
    bool Commit();
    // Closes and removes the temporary file; the target stays as it was.
    void Discard();
    // How the file was written, or why it was not.
    const FileSave& Outcome() const { return m_outcome; }

  private:
    bool Fail(int error);
    void ForgetStopSlot();

    std::string m_target;
    std::unique_ptr<FolderOfFile> m_folder; // the target's folder, opened once
    std::string m_temp;                     // the temporary file's name in that folder
    int m_stopSlot = -1; // the temporary file's entry among the files a stop removes
    std::FILE* m_file = nullptr;
    bool m_failed = false;
    FileSave m_outcome; // written in place: the stream is a file in memory until Commit
};

// Writes the parts one after the other as the file's bytes, as
// ReplacingFile does: how the write ended (false when the file cannot be
// written whole).
FileSave WriteFileParts(const std::string& path, const std::vector<std::string_view>& parts);

// The Save of a file the user keeps: as WriteFileParts, with
// WhereNoNewFile::WriteInPlace, and the outcome.
FileSave SaveFileParts(const std::string& path, const std::vector<std::string_view>& parts);

// Copies a file to another path as ReplacingFile writes (a link at the
// destination is replaced); the source is read only when it is a regular
// file, relative to its folder as the destination is written. False when
// either fails.
bool CopyRegularFile(const std::string& from, const std::string& to);

// Removes the file at path (a link itself, never what it names) relative to
// its folder as ReplacingFile writes: under a held folder's name only while
// the name leads to it (ESTALE otherwise), and notes it as removed
// (WrittenFiles.h). False with errno when it is not removed (ENOENT when
// there is none).
bool RemoveFile(const std::string& path);

// Moves the file `from` of the folder `fromFolder` to the name `to` of the
// folder `toFolder` (descriptors, or AT_FDCWD), never over a file there: 0,
// or the errno value (EEXIST when a file has that name). Where the file
// system cannot rename so, the name is looked at first.
int MoveUnlessTaken(int fromFolder, const std::string& from, int toFolder, const std::string& to);

// Opens a file for reading in binary mode when it is a regular file: its
// kind is looked at before it is opened, so that no pipe or device is ever
// opened (OpenRegularForReading, RegularOpen.h). nullptr otherwise, with errno set (EISDIR for a folder,
// EINVAL for any other kind of file). size, when given, receives the size
// the file had at the open.
//
// The stream ends at that size. When the file gives more than it (a damaged
// file), the read that finds it fails: the stream's error indicator is set
// and errno is EFBIG, so a reader that tells the end of a file by its error
// indicator (std::ferror) refuses the file. Seeking works within the size;
// the stream has no file descriptor (fileno gives -1).
std::FILE* OpenRegularFile(const std::string& path, std::uint64_t* size = nullptr);
// The same for the file `name` of the folder `folder` (a descriptor, or
// AT_FDCWD for the current folder), found relative to it.
std::FILE* OpenRegularFileAt(int folder, const std::string& name, std::uint64_t* size = nullptr);

// The bound of a kind of file whose largest size only the memory of the
// program that writes it limits (a text the program builds whole in memory
// before it writes it): no file of that kind is larger than the memory the
// reading process can still have.
inline constexpr std::uint64_t kBoundByMemory = std::numeric_limits<std::uint64_t>::max();

// Reads a regular file whole (as OpenRegularFile opens it, and no further
// than its size) when it holds at most `largest` bytes, the largest file of
// its kind. False when it cannot be opened or read, and when it is larger
// than `largest` or gives more than its size (errno EFBIG for both). Throws
// std::bad_alloc, before reading, when the file is larger than the memory
// the process can still have.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::uint64_t largest);

} // namespace platform
