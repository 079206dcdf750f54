// Folders that files are written in by what they are, not by their name.
// Whoever may write the folder above a folder may rename it and put another
// folder, or a link to one, at its name at any moment: a program that checks
// a folder at one moment and writes into it by its name later may write
// where it never looked (a user's private folder). So a folder can be held:
// looked up once and kept open (its device and inode with it), or known by
// the device and inode it had. While a held or known folder lives, every
// file written, moved or removed under its name (FileAccess.h) is made,
// written and renamed relative to that folder, and only while the name
// still leads to it; once another folder has the name, nothing more is
// written through it (ESTALE) and the program can say so.
//
// Files under a held folder's name, in it or in a folder below it, are
// found by their name spelt out in full (against the current folder for a
// relative one); a bare file name is the current folder's, which the
// process holds itself.
#pragma once
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

// A folder as the file system knows it, whatever its name.
struct FolderId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderId& other) const { return device == other.device && inode == other.inode; }
    bool operator!=(const FolderId& other) const { return !(*this == other); }
};

// The folder a name leads to now (a link followed), or none when it leads to
// no folder. "" is the current folder.
std::optional<FolderId> FolderIdOf(const std::string& folder);

struct FolderBinding; // a name and the folder it is to lead to, as the writers look it up

// A folder looked up once by its name and held open (O_DIRECTORY) for as
// long as this lives: files written under the name go into it.
class HeldFolder {
  public:
    // "" holds the current folder.
    explicit HeldFolder(const std::string& folder);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // False when the name led to no folder that could be opened.
    bool IsOpen() const;
    const std::string& Name() const { return m_name; }
    FolderId Id() const;
    // Whether the name leads to this folder now.
    bool AtItsName() const;
    // The name in full that leads to this folder now: its own while it is at
    // it, else the one it was moved to, as the system records it for the
    // folder held (/proc/self/fd); none where no name leads to it (removed)
    // or none can be told.
    std::optional<std::string> NameNow() const;
    // Makes this folder the current one, wherever it lies now and whatever
    // has its name; false when none is held.
    bool Enter() const;

  private:
    std::string m_name;
    FolderBinding* m_binding = nullptr;
};

// A folder known by its device and inode, held by no descriptor (a model's
// folder while the model is open in a window, which must not keep a
// removable disk busy): files written under its name while this lives are
// written only while the name leads to that folder.
class KnownFolder {
  public:
    KnownFolder(const std::string& folder, FolderId id);
    ~KnownFolder();
    KnownFolder(const KnownFolder&) = delete;
    KnownFolder& operator=(const KnownFolder&) = delete;

    FolderId Id() const;

  private:
    FolderBinding* m_binding = nullptr;
};

// The folder a file is made in, opened once (O_PATH) for everything done to
// the file, and its name there. A path under the name of a held or known
// folder is opened relative to that folder when the name still leads to it,
// and not at all (ESTALE) when it does not.
class FolderOfFile {
  public:
    explicit FolderOfFile(const std::string& path);
    ~FolderOfFile();
    FolderOfFile(const FolderOfFile&) = delete;
    FolderOfFile& operator=(const FolderOfFile&) = delete;

    // The folder's descriptor, or -1 with Error() telling why.
    int Descriptor() const { return m_fd; }
    int Error() const { return m_error; }
    // The file's name in the folder.
    const std::string& Name() const { return m_name; }
    // Whether the name still leads to the held or known folder the file is
    // in (always so for another folder), asked again before a file takes
    // its place.
    bool StillAtItsName() const;

  private:
    int m_fd = -1;
    int m_error = 0;
    std::string m_name;
    std::string m_boundName; // the held or known folder's name in full, empty for none
    FolderId m_boundId;
};

} // namespace platform
