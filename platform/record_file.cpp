#include "platform/record_file.h"

#include "platform/posix_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zz {

TFileResult TRecordFile::Open(const std::string& path, int flags) {
    Close();
    if (RecordSize == 0) return TFileResult::OpenFailed;
    // Non-blocking first, so a named pipe in the file's place is refused
    // instead of waiting for a writer.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return errno == ENOENT ? TFileResult::NotFound : TFileResult::OpenFailed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return TFileResult::OpenFailed;
    }
    Fd = fd;
    Current = 0;
    return TFileResult::Ok;
}

TFileResult TRecordFile::OpenRead(const std::string& path) {
    return Open(path, O_RDONLY);
}
TFileResult TRecordFile::OpenUpdate(const std::string& path) {
    return Open(path, O_RDWR);
}
TFileResult TRecordFile::OpenOrCreate(const std::string& path) {
    return Open(path, O_RDWR | O_CREAT);
}

void TRecordFile::Close() {
    if (Fd >= 0) ::close(Fd);
    Fd = -1;
    Current = 0;
}

std::int64_t TRecordFile::RecordCount() const {
    if (Fd < 0) return 0;
    struct stat st {};
    if (::fstat(Fd, &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_size) / static_cast<std::int64_t>(RecordSize);
}

TFileResult TRecordFile::Seek(std::int64_t n) {
    if (Fd < 0) return TFileResult::NotOpen;
    if (n < 0 || n > RecordCount()) return TFileResult::OutOfRange;
    Current = n;
    return TFileResult::Ok;
}

TFileResult TRecordFile::Read(void* buffer) {
    if (Fd < 0) return TFileResult::NotOpen;
    if (Current >= RecordCount()) return TFileResult::OutOfRange;
    const off_t offset = static_cast<off_t>(Current) * static_cast<off_t>(RecordSize);
    if (!ReadFullAt(Fd, buffer, RecordSize, offset)) return TFileResult::ReadFailed;
    ++Current;
    return TFileResult::Ok;
}

TFileResult TRecordFile::ReadMany(void* buffer, std::int64_t count) {
    if (Fd < 0) return TFileResult::NotOpen;
    if (count < 0 || Current + count > RecordCount()) return TFileResult::OutOfRange;
    const off_t offset = static_cast<off_t>(Current) * static_cast<off_t>(RecordSize);
    const std::size_t size = static_cast<std::size_t>(count) * RecordSize;
    if (!ReadFullAt(Fd, buffer, size, offset)) return TFileResult::ReadFailed;
    Current += count;
    return TFileResult::Ok;
}

TFileResult TRecordFile::Write(const void* buffer) {
    if (Fd < 0) return TFileResult::NotOpen;
    struct stat st {};
    if (::fstat(Fd, &st) != 0) return TFileResult::WriteFailed;
    const off_t offset = static_cast<off_t>(Current) * static_cast<off_t>(RecordSize);
    // One write: a short one is a failure (a full disk, a size limit), undone below.
    const ssize_t r = RetryOnSignal([&] { return ::pwrite(Fd, buffer, RecordSize, offset); });
    if (r == static_cast<ssize_t>(RecordSize)) {
        ++Current;
        return TFileResult::Ok;
    }
    // A short write past the old end (a full disk, a quota) leaves part of a
    // record there: cut the file back to its old size.
    if (r > 0 && offset + r > st.st_size) {
        if (::ftruncate(Fd, st.st_size) != 0) {
            // Nothing more can be done; the caller reports the failure.
        }
    }
    return TFileResult::WriteFailed;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace zz
