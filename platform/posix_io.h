#pragma once
// Reads and writes on file descriptors that survive signals: a call that a
// signal interrupts (EINTR) is made again, and the Full calls carry on after
// a short transfer until every byte is moved. Every read and write of the
// settings, shape and answer files goes through here.
#include <cerrno>
#include <cstddef>
#include <sys/types.h>

namespace zz {

// call() again for as long as it fails with EINTR; its last result.
template <typename Call> auto RetryOnSignal(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// One read(2) / pread(2): the bytes read, 0 at the end, -1 with errno.
ssize_t ReadSome(int fd, void* data, std::size_t size);
ssize_t ReadSomeAt(int fd, void* data, std::size_t size, off_t offset);

// All size bytes from offset. False at an error (errno says which) or when
// the file ends first.
bool ReadFullAt(int fd, void* data, std::size_t size, off_t offset);

// All size bytes, at the file's position or at offset. False at an error,
// with errno; ENOSPC when a write makes no progress (a full disk).
bool WriteFull(int fd, const void* data, std::size_t size);
bool WriteFullAt(int fd, const void* data, std::size_t size, off_t offset);

} // namespace zz
