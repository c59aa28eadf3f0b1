#include "platform/file_replace.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zz {

bool ReplaceFileWith(const std::string& path, const std::function<bool(int fd)>& write, int mode,
                     std::string& error) {
    // A name no other writer, in this process or another, is using.
    static std::atomic<unsigned> counter{0};
    const std::string temp =
        path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot create " + temp + ": " + std::strerror(errno);
        return false;
    }
    errno = 0;
    int failure = write(fd) ? 0 : (errno != 0 ? errno : ENOSPC);
    if (!failure && mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) failure = errno;
    // On disk before it takes the old file's place, so a crash leaves one or the other.
    if (!failure && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure && ::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
    if (failure) {
        error = "cannot write " + path + ": " + std::strerror(failure);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, int mode, std::string& error) {
    return ReplaceFileWith(
        path,
        [bytes](int fd) {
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
        },
        mode, error);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string out;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t r = ::read(fd, buffer, sizeof buffer);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) ok = false;
        if (r <= 0) break;
        out.append(buffer, static_cast<std::size_t>(r));
    }
    ::close(fd);
    if (ok) bytes = std::move(out);
    return ok;
}

} // namespace zz
