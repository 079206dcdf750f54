// The commit of a Save of several files (see FileSet.h).
#include "platform/core/FileSet.h"

#include "platform/core/Folders.h"
#include "platform/core/InPlaceWrite.h"
#include "platform/core/StopSignals.h"
#include "platform/core/WrittenFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<void (*)(const char*, const std::string&)> g_stepHook{nullptr};

void Step(const char* step, const std::string& path)
{
    if (auto* hook = g_stepHook.load())
        hook(step, path);
}

// A name in a folder that the set holds open, so that every move and
// removal of a commit happens in the folder it looked at. The folder is
// looked up as the writers look it up (FolderOfFile): under the name of a
// held or known folder it is that folder, and none at all (ESTALE) once
// another folder has the name. A file of the set has its place in the
// folder its new file was made in, opened once for both.
struct Place {
    std::string folder; // "" for the current folder
    std::unique_ptr<FolderOfFile> own; // the folder opened for this place, unless the new file's
    const FolderOfFile& opened;
    const std::string& name;
    const int fd;

    explicit Place(const std::string& path)
        : folder(FolderOf(path)), own(std::make_unique<FolderOfFile>(path)), opened(*own), name(opened.Name()),
          fd(opened.Descriptor())
    {
    }
    explicit Place(const ReplacingFile& file)
        : folder(FolderOf(file.Target())), opened(file.Folder()), name(opened.Name()), fd(opened.Descriptor())
    {
    }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

    // Why nothing may be moved out of the folder now (0 when it may be):
    // it could not be opened, or another folder has taken its name since.
    int Refusal() const
    {
        if (fd < 0)
            return opened.Error() != 0 ? opened.Error() : EBADF;
        return opened.StillAtItsName() ? 0 : ESTALE;
    }
    // Whether anything is at the name, and whether it is a folder.
    bool Exists(bool* isFolder = nullptr) const
    {
        struct stat st {};
        const bool there = fd >= 0 && ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (isFolder)
            *isFolder = there && S_ISDIR(st.st_mode);
        return there;
    }
    // Whether the file at the name is the user's own (none there is).
    bool OwnFile() const
    {
        struct stat st {};
        return fd < 0 || ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid == ::geteuid();
    }
    // Whether the file at the name is another user's in a folder that lets
    // only a file's owner replace it.
    bool OthersInSharedFolder() const
    {
        struct stat st {};
        return fd >= 0 && ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && SharedFolderRefuses(fd, st);
    }
    std::string Path(const std::string& other) const
    {
        return folder.empty() ? other : folder == "/" ? "/" + other : folder + "/" + other;
    }
};

// A hidden name that no one can know in advance.
std::string HiddenName()
{
    return "." + UnguessableName() + ".old";
}

} // namespace

// A file at a hidden name in its folder: one set aside (it goes), or a
// second link to an old file a new one replaces (put back if a later file
// fails). It lives only while the commit holds the stop signals, so no
// stop finds it: only a program killed outright leaves it behind.
struct FileSet::Hidden {
    std::string path; // the file's own name
    std::unique_ptr<Place> place;
    std::string hidden;

    void Forget() { hidden.clear(); }
    // Takes the file at the place under a hidden name: moved (set aside) or
    // linked; 0, ENOENT when nothing is there, or why not (a folder is
    // never a file that goes). A link is made only to a file found there
    // just before, in the folder its new file goes into, which checks the
    // folder's name itself as it takes its place.
    int Take(bool link)
    {
        if (!link) {
            if (const int refusal = place->Refusal(); refusal != 0)
                return refusal;
            bool folder = false;
            if (!place->Exists(&folder))
                return ENOENT;
            if (folder)
                return EISDIR;
        }
        for (int attempt = 0; attempt < 8; ++attempt) {
            hidden = HiddenName();
            const int error =
                link ? (::linkat(place->fd, place->name.c_str(), place->fd, hidden.c_str(), 0) == 0 ? 0 : errno)
                     : MoveUnlessTaken(place->fd, place->name, place->fd, hidden);
            if (error == 0)
                return 0;
            Forget();
            if (error != EEXIST)
                return error;
        }
        return EEXIST;
    }
    // The old file back at its name: over the new file there (`over`, for
    // a link), else only where no file has taken the name meanwhile.
    bool PutBack(bool over)
    {
        if (hidden.empty())
            return true;
        const int error = over ? (::renameat(place->fd, hidden.c_str(), place->fd, place->name.c_str()) == 0
                                      ? 0
                                      : errno)
                               : MoveUnlessTaken(place->fd, hidden, place->fd, place->name);
        if (error != 0)
            return false;
        Forget();
        return true;
    }
    bool Remove()
    {
        if (hidden.empty())
            return true;
        if (::unlinkat(place->fd, hidden.c_str(), 0) != 0 && errno != ENOENT)
            return false;
        Forget();
        return true;
    }
};

struct FileSet::Member {
    std::unique_ptr<ReplacingFile> file;
    OldFile old = OldFile::Replaced;
    bool existed = false;   // a file was at the target when the commit began
    Hidden backup;          // that file, while a later one may still fail
    bool roomHeld = false;  // written in place, its room held
    HeldRoom room;
    bool committed = false;
    // Written over its own bytes (its folder takes no new file).
    bool InPlace() const { return file->Outcome().inPlace; }
};

FileSet::FileSet(WhereNoNewFile whereNone) : m_whereNone(whereNone) {}

FileSet::~FileSet()
{
    for (const std::unique_ptr<Member>& m : m_files) {
        if (m->roomHeld && !m->committed)
            ReleaseRoomInPlace(m->file->Folder(), m->room);
        m->backup.Remove();
    }
    for (const std::unique_ptr<Hidden>& h : m_aside)
        h->PutBack(false);
}

ReplacingFile& FileSet::Add(const std::string& target, OldFile old)
{
    auto member = std::make_unique<Member>();
    member->file = std::make_unique<ReplacingFile>(target, m_whereNone);
    member->old = old;
    m_files.push_back(std::move(member));
    return *m_files.back()->file;
}

void FileSet::Remove(const std::string& path)
{
    m_removed.push_back(path);
}

std::vector<std::string> FileSet::Targets() const
{
    std::vector<std::string> targets;
    for (const std::unique_ptr<Member>& m : m_files)
        targets.push_back(m->file->Target());
    return targets;
}

bool FileSet::SetAside(const std::string& path, FileSetOutcome& out, const ReplacingFile* file)
{
    auto hidden = std::make_unique<Hidden>();
    hidden->path = path;
    hidden->place = file ? std::make_unique<Place>(*file) : std::make_unique<Place>(path);
    Step("set aside", path);
    const int error = hidden->Take(false);
    if (error == ENOENT)
        return true;
    if (error != 0) {
        out.save.error = error;
        out.failed = path;
        out.failedGoes = true;
        return false;
    }
    m_aside.push_back(std::move(hidden));
    return true;
}

void FileSet::PutBackSetAside(FileSetOutcome& out)
{
    for (const std::unique_ptr<Hidden>& h : m_aside)
        if (!h->PutBack(false))
            out.notPutBack.push_back(h->place->Path(h->hidden));
    m_aside.clear();
}

void FileSet::PutBackEarlier(std::size_t failed, FileSetOutcome& out)
{
    for (std::size_t j = 0; j < failed; ++j) {
        Member& earlier = *m_files[j];
        const bool back = !earlier.backup.hidden.empty()
                              ? earlier.backup.PutBack(true)
                              : !earlier.existed && !earlier.InPlace() &&
                                    ::unlinkat(earlier.backup.place->fd, earlier.backup.place->name.c_str(), 0) == 0;
        if (!back)
            out.written.push_back(earlier.file->Target());
    }
    // With every earlier file back the files that went come back too;
    // beside a new file that stays they go, as the Save meant.
    if (out.written.empty())
        PutBackSetAside(out);
}

FileSetOutcome FileSet::Commit()
{
    FileSetOutcome out = CommitSteps();
    // A file that did not take its place leaves nothing of its own, and
    // the room held for it goes back.
    for (const std::unique_ptr<Member>& m : m_files)
        if (!m->committed) {
            m->file->Discard();
            if (m->roomHeld)
                ReleaseRoomInPlace(m->file->Folder(), m->room);
            m->roomHeld = false;
        }
    return out;
}

FileSetOutcome FileSet::CommitSteps()
{
    FileSetOutcome out;
    // 1. Every file whole beside its target.
    bool inPlace = false;
    for (const std::unique_ptr<Member>& m : m_files) {
        ReplacingFile& f = *m->file;
        int error = f.Outcome().error;
        if (error == 0 && (!f.IsOpen() || std::fflush(f.Stream()) != 0 || std::ferror(f.Stream())))
            error = errno != 0 ? errno : EIO;
        if (error != 0) {
            out.save = f.Outcome();
            out.save.error = error;
            out.failed = f.Target();
            return out;
        }
        inPlace = inPlace || m->InPlace();
    }
    // Every file that goes may leave its name: one in a folder that lets
    // only its owner move it would stop the Save after others had moved.
    // (Each file written was checked so as its ReplacingFile was made.)
    for (const std::string& path : m_removed) {
        const Place place(path);
        struct stat st {};
        if (place.fd >= 0 && ::fstatat(place.fd, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            SharedFolderRefuses(place.fd, st)) {
            out.save.error = EPERM;
            out.save.refused = true;
            out.save.ownerOnly = true;
            out.failed = path;
            out.failedGoes = true;
            return out;
        }
    }
    // 2. Files written over their own bytes: their room held first when
    // there is more to the Save than one of them.
    if (inPlace && (m_files.size() > 1 || !m_removed.empty()))
        for (const std::unique_ptr<Member>& m : m_files) {
            if (!m->InPlace())
                continue;
            struct stat bytes {};
            int error = ::fstat(::fileno(m->file->Stream()), &bytes) == 0 ? 0 : errno;
            if (error == 0)
                error = HoldRoomInPlace(m->file->Folder(), bytes.st_size, m->room);
            if (error != 0) {
                out.save.error = error;
                out.save.inPlace = true;
                out.save.linked = error == EMLINK;
                out.roomNotHeld = error == EOPNOTSUPP;
                out.failed = m->file->Target();
                return out;
            }
            m->roomHeld = true;
        }
    // From the first file moved aside to the last put in place or back, a
    // stop waits: it comes once the set is in place or the old one is back
    // whole, never with a file set aside (the old model's results) hidden.
    const HeldStops held;
    // 3. What goes leaves its name first.
    for (const std::string& path : m_removed)
        if (!SetAside(path, out)) {
            PutBackSetAside(out);
            return out;
        }
    for (const std::unique_ptr<Member>& m : m_files)
        if (m->old == OldFile::GoesFirst && !SetAside(m->file->Target(), out, m->file.get())) {
            PutBackSetAside(out);
            return out;
        }
    // 4. The new files in order, each old one kept under a hidden link
    // while a later file may still fail.
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        Member& m = *m_files[i];
        const std::string target = m.file->Target();
        m.backup.path = target;
        m.backup.place = std::make_unique<Place>(*m.file);
        if (m.old == OldFile::Replaced) {
            // What stands at the name now is judged as at the check: a file
            // made there since that the user may not replace (another
            // user's, in a folder of shared use) stops the set before it is
            // linked aside, where the user could not remove the link again.
            Step("check again", target);
            if (const FileSave refusal = WriteRefusal(m.file->Folder()); !refusal) {
                out.save = refusal;
                out.failed = target;
                PutBackEarlier(i, out);
                break;
            }
            m.existed = m.backup.place->Exists();
        }
        if (m.existed && !m.InPlace() && i + 1 < m_files.size()) {
            const int error = m.backup.Take(true);
            if (error == ENOENT) {
                m.existed = false;
            } else if (error != 0 && !m.backup.place->OwnFile()) {
                // Another user's file that cannot be kept to put back would
                // be lost to its owner should a later file fail. The user's
                // own goes on without a second name (a file system that
                // keeps none), as it would be written alone.
                out.save.error = error;
                out.failed = target;
                PutBackEarlier(i, out);
                break;
            }
        }
        Step("put in place", target);
        if (m.file->Commit()) {
            m.committed = true;
            continue;
        }
        out.save = m.file->Outcome();
        out.failed = target;
        // A rename refused over a file that another user made at the name
        // meanwhile, in a folder that lets only its owner replace it.
        if ((out.save.error == EPERM || out.save.error == EACCES) && m.backup.place->OthersInSharedFolder()) {
            out.save.refused = true;
            out.save.ownerOnly = true;
        }
        PutBackEarlier(i, out);
        break;
    }
    // 5. The hidden files go; one that stays is named.
    for (const std::unique_ptr<Member>& m : m_files) {
        const std::string hidden = m->backup.place ? m->backup.place->Path(m->backup.hidden) : std::string();
        if (!m->backup.Remove())
            out.notRemoved.push_back({m->backup.path, hidden, errno, true});
    }
    for (const std::unique_ptr<Hidden>& h : m_aside) {
        Step("remove", h->path);
        struct stat gone {};
        const bool there = ::fstatat(h->place->fd, h->hidden.c_str(), &gone, AT_SYMLINK_NOFOLLOW) == 0;
        if (!h->Remove())
            out.notRemoved.push_back({h->path, h->place->Path(h->hidden), errno});
        else if (there)
            NoteRemovedFile(h->path, gone);
    }
    m_aside.clear();
    return out;
}

void SetFileSetStepHook(void (*hook)(const char* step, const std::string& path))
{
    g_stepHook.store(hook);
}

} // namespace platform
