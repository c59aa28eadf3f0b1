#include "platform/file_replace.h"

#include "platform/posix_io.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace zz {
namespace {

// The folder of a path ("." for a bare name) and its last part.
void SplitPath(const std::string& path, std::string& dir, std::string& base) {
    const std::size_t slash = path.rfind('/');
    // Built by count and character, not from a literal: GCC 12's -Wrestrict
    // warns falsely about assigning a literal here once inlined at -O3.
    if (slash == std::string::npos) {
        dir.assign(1, '.');
        base = path;
    } else {
        dir = slash == 0 ? std::string(1, '/') : path.substr(0, slash);
        base = path.substr(slash + 1);
    }
}

// A name for a temporary beside path that no other writer, in this process or
// another, is using: "NAME.tmpPID-N".
std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

// Whether unnamed files can be given a name later through /proc.
bool ProcFdAvailable() {
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

// The owner a file made now in dir should have: as root, the folder's owner
// (the game run once as root in a player's folder leaves the player's files
// the player's); else whoever makes it. False when no change is needed.
bool FolderOwner(const std::string& dir, uid_t& uid, gid_t& gid) {
    if (::geteuid() != 0) return false;
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || st.st_uid == 0) return false;
    uid = st.st_uid;
    gid = st.st_gid;
    return true;
}

// Whether a replacement carries an extended attribute over: the user's own
// (user.*) and the access control lists (system.posix_acl_*). The security
// module's labels (security.*) are left to its policy, which gives the new
// file the label of any file made in that folder (carrying one over would
// need privileges a player lacks); trusted.* is the administrator's.
bool Carried(std::string_view name) {
    return name.starts_with("user.") || name.starts_with("system.posix_acl_");
}

// The names of the extended attributes of path (fd when path is empty); an
// empty list on a filesystem without them. -1 with errno on failure.
int AttributeNames(const std::string& path, int fd, std::vector<std::string>& names) {
    names.clear();
    std::vector<char> list;
    for (;;) {
        const ssize_t size =
            path.empty() ? ::flistxattr(fd, nullptr, 0) : ::listxattr(path.c_str(), nullptr, 0);
        if (size < 0) return errno == ENOTSUP ? 0 : -1;
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = path.empty() ? ::flistxattr(fd, list.data(), list.size())
                                         : ::listxattr(path.c_str(), list.data(), list.size());
        if (got < 0 && errno == ERANGE) continue; // one was added meanwhile
        if (got < 0) return errno == ENOTSUP ? 0 : -1;
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            const std::string name(list.data() + at);
            at += name.size() + 1;
            if (Carried(name)) names.push_back(name);
        }
        return 0;
    }
}

// Gives the file open as to the carried attributes of the file at from, and
// takes away those it has that from has not (an access control list
// inherited from its folder's default list). 0, or the error number.
int CopyAttributes(const std::string& from, int to) {
    std::vector<std::string> names, theirs;
    if (AttributeNames(from, -1, names) != 0) return errno;
    std::vector<char> value;
    for (const std::string& name : names) {
        ssize_t size;
        for (;;) {
            size = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
            if (size < 0) break;
            value.resize(static_cast<std::size_t>(size));
            size = ::getxattr(from.c_str(), name.c_str(), value.data(), value.size());
            if (size >= 0 || errno != ERANGE) break; // else it grew meanwhile
        }
        if (size < 0) {
            if (errno == ENODATA) continue; // removed meanwhile
            return errno;
        }
        if (::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(size), 0) != 0)
            return errno;
    }
    if (AttributeNames(std::string(), to, theirs) != 0) return errno;
    for (const std::string& name : theirs)
        if (std::find(names.begin(), names.end(), name) == names.end() &&
            ::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA)
            return errno;
    return 0;
}

} // namespace

void TFileError::FromErrno(int error, const std::string& path, std::string_view what) {
    Errno = error;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        Problem = TFileProblem::Missing;
        break;
    case EACCES:
    case EPERM:
        Problem = TFileProblem::NoPermission;
        break;
    case ENOSPC:
    case EDQUOT:
        Problem = TFileProblem::DiskFull;
        break;
    case EFBIG:
        Problem = TFileProblem::TooLarge;
        break;
    case EROFS:
        Problem = TFileProblem::ReadOnlyDisk;
        break;
    case EISDIR:
        Problem = TFileProblem::NotAFile;
        break;
    default:
        Problem = TFileProblem::Other;
        break;
    }
    Text = std::string(what) + " " + path + ": " + std::strerror(error);
}

std::string FollowLinks(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(4096, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return path;
        target.resize(static_cast<std::size_t>(n));
        if (target.front() != '/') {
            const std::size_t slash = path.rfind('/');
            target.insert(0,
                          slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
        }
        path = std::move(target);
    }
    return path;
}

void RemoveStaleTemporaries(const std::string& dir,
                            const std::function<bool(std::string_view base)>& ours) {
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        const std::size_t tmp = name.rfind(".tmp");
        if (tmp == std::string_view::npos || tmp == 0) continue;
        // ".tmp", the writer's PID, "-", a number, nothing else.
        const std::string_view rest = name.substr(tmp + 4);
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size() ||
            rest.find_first_not_of("0123456789-") != std::string_view::npos ||
            rest.find('-', dash + 1) != std::string_view::npos || dash > 9)
            continue;
        if (!ours(name.substr(0, tmp))) continue;
        const pid_t pid = static_cast<pid_t>(std::atol(std::string(rest.substr(0, dash)).c_str()));
        const std::string path = dir + "/" + std::string(name);
        struct stat st {};
        if (pid <= 0 || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // This process's own are in the making (another thread's replacement).
        const bool gone = pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
        const bool old = now - st.st_mtime > 3600;
        if (gone || old) ::unlink(path.c_str());
    }
    ::closedir(folder);
}

void RemoveStaleTemporariesAlsoAtLinks(const std::string& dir,
                                       const std::function<bool(std::string_view base)>& ours) {
    RemoveStaleTemporaries(dir, ours);
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return;
    std::vector<std::string> links;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        struct stat st {};
        const std::string path = dir + "/" + name;
        if (ours(name) && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            links.push_back(path);
    }
    ::closedir(folder);
    for (const std::string& link : links) {
        std::string targetDir, targetBase;
        SplitPath(FollowLinks(link), targetDir, targetBase);
        RemoveStaleTemporaries(targetDir,
                               [&targetBase](std::string_view base) { return base == targetBase; });
    }
}

bool ReplaceFileWith(const std::string& path, const std::function<bool(int fd)>& write, int mode,
                     TFileError& error) {
    error = {};
    const std::string target = FollowLinks(path);
    std::string dir, base;
    SplitPath(target, dir, base);
    // What a writer killed before left beside this file goes first.
    RemoveStaleTemporaries(dir, [&base](std::string_view name) { return name == base; });

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        error.FromErrno(errno, target, "cannot reach");
        return false;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        error.Problem = TFileProblem::NotAFile;
        error.Text = "not a regular file: " + target;
        return false;
    }
    // The replacement must have the old file's owner and group: only root may
    // give a file to someone else, so anyone else leaves such a file alone.
    const uid_t me = ::geteuid();
    uid_t ownerUid = static_cast<uid_t>(-1);
    gid_t ownerGid = static_cast<gid_t>(-1);
    bool setOwner = false;
    if (exists) {
        if (me != 0 && old.st_uid != me) {
            error.Problem = TFileProblem::OtherOwner;
            error.Owner = old.st_uid;
            error.Text =
                "cannot replace " + target + ": it belongs to user " + std::to_string(old.st_uid);
            return false;
        }
        ownerUid = old.st_uid;
        ownerGid = old.st_gid;
        setOwner = true;
    } else {
        setOwner = FolderOwner(dir, ownerUid, ownerGid);
    }
    const mode_t bits = mode >= 0 ? static_cast<mode_t>(mode)
                        : exists  ? (old.st_mode & 07777)
                                  : static_cast<mode_t>(-1);

    // Unnamed until it is complete, where the filesystem allows.
    std::string temp;
    int fd = -1;
    if (ProcFdAvailable()) fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    const bool unnamed = fd >= 0;
    if (!unnamed) {
        temp = TemporaryName(target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    if (fd < 0) {
        const int e = errno;
        error.FromErrno(e, dir, "cannot make a new file in");
        if (e == EACCES || e == EPERM) error.Problem = TFileProblem::FolderLocked;
        return false;
    }

    errno = 0;
    int failure = write(fd) ? 0 : (errno != 0 ? errno : ENOSPC);
    if (!failure && setOwner) {
        struct stat now {};
        if (::fstat(fd, &now) != 0)
            failure = errno;
        else if ((now.st_uid != ownerUid || now.st_gid != ownerGid) &&
                 ::fchown(fd, ownerUid, ownerGid) != 0) {
            if (exists) {
                // Not root, and the group is one this user cannot give.
                ::close(fd);
                if (!unnamed) ::unlink(temp.c_str());
                error.Problem = TFileProblem::OtherOwner;
                error.Owner = old.st_uid;
                error.Text = "cannot replace " + target + ": its group " +
                             std::to_string(old.st_gid) + " cannot be kept";
                return false;
            }
        }
    }
    // The access control list and the user's attributes, before the mode,
    // which then sets the list's mask back to the old file's group bits.
    bool attributes = false;
    if (!failure && exists) {
        failure = CopyAttributes(target, fd);
        attributes = failure != 0;
    }
    // After the owner: changing the owner clears the set-id bits.
    if (!failure && bits != static_cast<mode_t>(-1) && ::fchmod(fd, bits) != 0) failure = errno;
    // On disk before it takes the old file's place, so a crash leaves one or the other.
    if (!failure && ::fsync(fd) != 0) failure = errno;
    if (!failure && unnamed) {
        // A name for a moment, then the old one's.
        temp = TemporaryName(target);
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            failure = errno;
            temp.clear();
        }
    }
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure && ::rename(temp.c_str(), target.c_str()) != 0) failure = errno;
    if (failure) {
        if (attributes) {
            error.FromErrno(failure, target, "cannot carry over the extended attributes of");
            error.Problem = TFileProblem::AttributesNotKept;
        } else {
            error.FromErrno(failure, target, "cannot write");
        }
        if (!temp.empty()) ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool ReplaceFileWith(const std::string& path, const std::function<bool(int fd)>& write, int mode,
                     std::string& error) {
    TFileError why;
    const bool ok = ReplaceFileWith(path, write, mode, why);
    if (!ok) error = why.Text;
    return ok;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, int mode, TFileError& error) {
    return ReplaceFileWith(
        path, [bytes](int fd) { return WriteFull(fd, bytes.data(), bytes.size()); }, mode, error);
}

bool ReplaceFile(const std::string& path, std::string_view bytes, int mode, std::string& error) {
    TFileError why;
    const bool ok = ReplaceFile(path, bytes, mode, why);
    if (!ok) error = why.Text;
    return ok;
}

namespace {

// flock(LOCK_EX) given up after waitMs milliseconds (never, when negative):
// 0 when locked, else -1 with errno (EWOULDBLOCK when the wait ran out).
// Between the tries of a bounded wait, pause (or a sleep) passes the time.
int LockWithin(int fd, int waitMs, const std::function<void(int ms)>& pause) {
    if (waitMs < 0) {
        return RetryOnSignal([fd] { return ::flock(fd, LOCK_EX); });
    }
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    long pauseUs = 500;
    for (;;) {
        if (RetryOnSignal([fd] { return ::flock(fd, LOCK_EX | LOCK_NB); }) == 0) return 0;
        if (errno != EWOULDBLOCK) return -1;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const long long spentMs =
            (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (spentMs >= waitMs) {
            errno = EWOULDBLOCK;
            return -1;
        }
        // Short pauses first: another copy of the game lets go within
        // milliseconds.
        const long leftUs = (waitMs - spentMs) * 1000L;
        const long us = std::min(pauseUs, leftUs);
        if (pause)
            pause(static_cast<int>(std::max(us / 1000, 1L)));
        else
            ::usleep(static_cast<useconds_t>(us));
        pauseUs = std::min(pauseUs * 2, 20000L);
    }
}

} // namespace

TFileLock::~TFileLock() {
    Unlock();
}

void TFileLock::Unlock() {
    if (FileFd >= 0) ::close(FileFd);
    FileFd = -1;
}

bool TFileLock::Lock(const std::string& path, bool create, TFileError& error, int waitMs) {
    return Lock(path, create, error, TFileWait{waitMs, {}});
}

bool TFileLock::Lock(const std::string& path, bool create, TFileError& error,
                     const TFileWait& wait) {
    error = {};
    Unlock();
    for (;;) {
        // The final name, so that a dangling link's target can be created.
        const std::string target = FollowLinks(path);
        // Non-blocking at first, so a named pipe in the file's place is refused
        // instead of waiting for a writer.
        const int flags = (create ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
        int fd = ::open(target.c_str(), flags);
        bool made = false;
        if (fd < 0 && errno == ENOENT && create) {
            fd = ::open(target.c_str(), flags | O_CREAT | O_EXCL, 0666);
            if (fd < 0 && errno == EEXIST) continue; // another writer made it just now
            made = fd >= 0;
        }
        if (fd < 0) {
            const int e = errno;
            error.FromErrno(e, target, "cannot open");
            struct stat st {};
            if ((e == EACCES || e == EPERM) && ::stat(target.c_str(), &st) != 0)
                error.Problem = TFileProblem::FolderLocked;
            return false;
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) ||
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
            ::close(fd);
            error.Problem = TFileProblem::NotAFile;
            error.Text = "not a regular file: " + target;
            return false;
        }
        if (made) {
            uid_t uid = 0;
            gid_t gid = 0;
            std::string dir, base;
            SplitPath(target, dir, base);
            if (FolderOwner(dir, uid, gid) && ::fchown(fd, uid, gid) != 0) {
                // Root's own file then; it can still be written.
            }
        }
        const int locked = LockWithin(fd, wait.LockMs, wait.Pause);
        // Without locks on this filesystem the file is used as it is.
        const bool noLocks = locked != 0 && (errno == ENOLCK || errno == EOPNOTSUPP);
        if (locked != 0 && !noLocks) {
            error.FromErrno(errno, target, "cannot lock");
            if (errno == EWOULDBLOCK) {
                error.Problem = TFileProblem::InUse;
                error.Text = "another program holds the lock of " + target;
            }
            ::close(fd);
            return false;
        }
        // Still the file under that name? A replacement meanwhile put another there.
        struct stat named {};
        if (::stat(target.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino) {
            FileFd = fd;
            return true;
        }
        ::close(fd);
        if (!create && ::stat(target.c_str(), &named) != 0 && errno == ENOENT) {
            error.FromErrno(ENOENT, target, "cannot open");
            return false;
        }
    }
}

bool CopyFileRange(int in, off_t from, off_t length, int out, off_t at,
                   const std::function<void(int ms)>& pause) {
    constexpr off_t kStep = 8 << 20; // between two pauses
    const off_t end = from + length;
    bool holesKnown = true;   // the filesystem tells where the data lies
    bool inKernel = true;     // copy_file_range copies on this filesystem
    std::vector<char> buffer; // made only without the kernel's copy
    for (off_t pos = from; pos < end;) {
        off_t data = pos, hole = end;
        if (holesKnown) {
            data = ::lseek(in, pos, SEEK_DATA);
            if (data < 0 && errno == ENXIO) break; // a hole to the end
            if (data < 0) {
                holesKnown = false;
                data = pos;
            } else {
                hole = ::lseek(in, data, SEEK_HOLE);
                if (hole < 0) hole = end;
            }
        }
        if (data >= end) break;
        hole = std::min(hole, end);
        while (data < hole) {
            const std::size_t step = static_cast<std::size_t>(std::min(hole - data, kStep));
            ssize_t n;
            if (inKernel) {
                loff_t inAt = data, outAt = at + (data - from);
                n = RetryOnSignal(
                    [&] { return ::copy_file_range(in, &inAt, out, &outAt, step, 0); });
                if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                              errno == EOPNOTSUPP || errno == ENOTSUP)) {
                    inKernel = false;
                    continue;
                }
            } else {
                buffer.resize(std::min<std::size_t>(step, 1 << 20));
                n = ReadSomeAt(in, buffer.data(), std::min(step, buffer.size()), data);
                if (n > 0 && !WriteFullAt(out, buffer.data(), static_cast<std::size_t>(n),
                                          at + (data - from)))
                    return false;
            }
            if (n < 0) return false;
            if (n == 0) {
                errno = EIO; // the file ended before its size: changed under the copy
                return false;
            }
            data += n;
            if (pause) pause(0);
        }
        pos = hole;
    }
    // A hole at the end has no data to write: the size says it.
    struct stat st {};
    if (::fstat(out, &st) != 0) return false;
    if (st.st_size < at + length && ::ftruncate(out, at + length) != 0) return false;
    return true;
}

bool ReadWholeFd(int fd, std::string& bytes) {
    std::string out;
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t r = ReadSomeAt(fd, buffer, sizeof buffer, offset);
        if (r < 0) return false;
        if (r == 0) break;
        out.append(buffer, static_cast<std::size_t>(r));
        offset += r;
    }
    bytes = std::move(out);
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string out;
    const bool ok = ReadWholeFd(fd, out);
    ::close(fd);
    if (ok) bytes = std::move(out);
    return ok;
}

} // namespace zz
