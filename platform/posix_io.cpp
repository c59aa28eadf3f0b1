/*
 * Loops single system calls until a whole buffer is moved, with a running count of finished bytes
 * that shifts both pointer and offset on each pass.
 */
#include "platform/posix_io.h"

#include <unistd.h>

namespace zz {

ssize_t ReadSome(int fd, void* data, std::size_t size) {
    return RetryOnSignal([&] { return ::read(fd, data, size); });
}

ssize_t ReadSomeAt(int fd, void* data, std::size_t size, off_t offset) {
    return RetryOnSignal([&] { return ::pread(fd, data, size, offset); });
}

bool ReadFullAt(int fd, void* data, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t r = ReadSomeAt(fd, static_cast<char*>(data) + done, size - done,
                                     offset + static_cast<off_t>(done));
        // End of file gives 0 and sets no errno, so after false errno may be left over from an
        // earlier call.
        if (r <= 0) return false;
        done += static_cast<std::size_t>(r);
    }
    return true;
}

namespace {

// Writes through write(2) or, with an offset, pwrite(2).
bool WriteAllOf(int fd, const void* data, std::size_t size, const off_t* offset) {
    std::size_t done = 0;
    // A size of 0 succeeds without any system call.
    while (done < size) {
        const char* from = static_cast<const char*>(data) + done;
        const ssize_t w = RetryOnSignal([&] {
            return offset ? ::pwrite(fd, from, size - done, *offset + static_cast<off_t>(done))
                          : ::write(fd, from, size - done);
        });
        if (w <= 0) {
            // A write that returns 0 sets no errno itself, and RewriteInPlace reports errno as its
            // reason.
            if (w == 0) errno = ENOSPC;
            return false;
        }
        // With size 10 and a first write of 4, the next pass sends 6 bytes from data + 4.
        done += static_cast<std::size_t>(w);
    }
    return true;
}

} // namespace

bool WriteFull(int fd, const void* data, std::size_t size) {
    return WriteAllOf(fd, data, size, nullptr);
}

bool WriteFullAt(int fd, const void* data, std::size_t size, off_t offset) {
    return WriteAllOf(fd, data, size, &offset);
}

} // namespace zz
