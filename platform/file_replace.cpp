#include "platform/file_replace.h"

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

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(w);
    }
    return true;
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
        error.FromErrno(failure, target, "cannot write");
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
        path, [bytes](int fd) { return WriteAll(fd, bytes); }, mode, error);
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
int LockWithin(int fd, int waitMs) {
    if (waitMs < 0) {
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        return locked;
    }
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    long pauseUs = 500;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno == EINTR) continue;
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
        ::usleep(static_cast<useconds_t>(pauseUs));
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
        const int locked = LockWithin(fd, waitMs);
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

bool ReadWholeFd(int fd, std::string& bytes) {
    std::string out;
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t r = ::pread(fd, buffer, sizeof buffer, offset);
        if (r < 0 && errno == EINTR) continue;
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
