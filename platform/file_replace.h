#pragma once
// Replacing a file whole, and the lock that gives a file one writer at a
// time.
//
// A replacement writes the new bytes into a new, unnamed file in the old
// one's folder (O_TMPFILE; a named "NAME.tmpPID-N" where the filesystem has
// no unnamed files), makes it durable, names it and renames it over the old
// one. A failure at any step leaves the old file as it was and no partial
// file behind; a writer killed half-way leaves at most a named temporary,
// which the next replacement of that file (or the game's start, beside a
// link's target too) removes once its writer is gone. A symbolic link stays a
// link: the file it finally names is the one replaced. The new file keeps the
// owner and group of the old one; when this process may not give it them
// (not root, the file belongs to someone else), nothing is replaced. It also
// keeps the old one's access control list and the user's extended attributes
// (a friend given the right to write by setfacl keeps it); when they cannot
// be carried over, nothing is replaced.
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace zz {

// Why a file could not be written, for the player's message.
enum class TFileProblem {
    None,
    Missing,      // the file or its folder is not there
    NotAFile,     // something other than a regular file has its name
    NoPermission, // the file may not be written
    FolderLocked, // no new file may be made in its folder
    OtherOwner,   // it belongs to another user (or group) whom a replacement would take it from
    DiskFull,     // no room left on the disk, or the disk quota is used up
    TooLarge,     // the file would pass the size limit of the process
    ReadOnlyDisk, // the filesystem is mounted read-only
    InUse,        // another program holds the file's lock and did not let go in time
    Oversized,    // far larger than any file of its kind: damaged, and not read
    AttributesNotKept, // its access control list or extended attributes cannot be carried over
    Other,             // any other failure; Errno says which
};

struct TFileError {
    TFileProblem Problem = TFileProblem::None;
    int Errno = 0;    // the system's error number, when there is one
    uid_t Owner = 0;  // with OtherOwner: the file's owner
    std::string Text; // the path and the reason, in English, for stderr

    // Sets the problem from a system error number on path.
    void FromErrno(int error, const std::string& path, std::string_view what);
};

// The file that path finally names: symbolic links are followed (a relative
// target from the link's own folder). A path that is no link is returned as
// it is; so is a dangling link's final target, which writing then creates.
std::string FollowLinks(std::string path);

// Writes the new content of path through write(fd), which returns false
// (errno set) when it could not write it all; a huge file need not be held
// whole. mode: the permission bits of the new file, or -1 for those of the
// file it replaces (a new file gets 0666 less the umask). Returns false with
// the reason in error when the file could not be written or put in place.
bool ReplaceFileWith(const std::string& path, const std::function<bool(int fd)>& write, int mode,
                     TFileError& error);
bool ReplaceFileWith(const std::string& path, const std::function<bool(int fd)>& write, int mode,
                     std::string& error);

// The same with the bytes at hand.
bool ReplaceFile(const std::string& path, std::string_view bytes, int mode, TFileError& error);
bool ReplaceFile(const std::string& path, std::string_view bytes, int mode, std::string& error);

// Removes from folder dir the temporaries "BASE.tmpPID-N" that a replacement
// of dir/BASE left when it was killed: those whose writer is no longer
// running, or that are older than an hour (the PID may have been reused).
// Only names for which ours(BASE) is true are touched.
void RemoveStaleTemporaries(const std::string& dir,
                            const std::function<bool(std::string_view base)>& ours);

// The same over dir, and beside the final target of each of dir's names for
// which ours is true that is a symbolic link: a replacement through the link
// writes its temporary there, named after the target. There only the
// temporaries of that target's own name are touched.
void RemoveStaleTemporariesAlsoAtLinks(const std::string& dir,
                                       const std::function<bool(std::string_view base)>& ours);

// How a file operation waits: for a lock at most LockMs milliseconds (a
// negative LockMs: for as long as it takes, in one blocking wait), and what
// it does with the time between its tries and between the steps of a long
// copy. Pause(ms) passes up to ms milliseconds (0: only what is pending);
// without it the thread sleeps. The window's thread handles its repaints and
// timers there, so the window keeps answering.
struct TFileWait {
    int LockMs = -1;
    std::function<void(int ms)> Pause;
};

// Copies length bytes of in from offset from to out at offset at without
// holding them in memory (in the kernel where it can, else through a small
// buffer). Holes of in are skipped and stay holes, so a sparse file costs
// only what it holds; out is at least at + length long afterwards. Pause(0)
// runs between the steps of a long copy. False with errno set on failure.
bool CopyFileRange(int in, off_t from, off_t length, int out, off_t at,
                   const std::function<void(int ms)>& pause = {});

// How long a lock is waited for on the window's thread: far longer than
// another copy of the game holds it for a save or a delete, short enough that
// the window does not seem to hang. A holder that keeps it longer (a backup
// program, a stopped process) makes the file InUse.
inline constexpr int kLockWaitMs = 300;

// An exclusive advisory lock (flock) on the file a path names, held until the
// object goes. It is taken on the file itself, so it leaves nothing in the
// folder; when a replacement by another writer put a new file under the name
// while this one waited, the new file is opened and locked instead, so the
// holder always has the file the name holds now. A filesystem that has no
// locks is used without one.
class TFileLock {
public:
    TFileLock() = default;
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    // Opens path (read-only, or for reading and writing when create is set,
    // making an empty file when there is none) and locks it, waiting at most
    // waitMs milliseconds for another holder (a negative waitMs: for as long
    // as it takes). False with the reason when it cannot be opened; Missing
    // when it is not there and create is not set; InUse when the wait ran out.
    bool Lock(const std::string& path, bool create, TFileError& error, int waitMs = -1);
    // The same, waiting as wait says.
    bool Lock(const std::string& path, bool create, TFileError& error, const TFileWait& wait);
    // Closes the file, which gives up the lock.
    void Unlock();
    int Fd() const { return FileFd; }

private:
    int FileFd = -1;
};

// The whole content of a regular file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// The same from an open file, from its start.
bool ReadWholeFd(int fd, std::string& bytes);

} // namespace zz
