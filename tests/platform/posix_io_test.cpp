#include "platform/posix_io.h"
#include "tests/support/test_dir.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace zz {
namespace {

using test::ReadFileBytes;
using test::TTempDir;
using test::WriteFileBytes;

// SIGUSR1 caught without SA_RESTART while it lives, so that a blocked read
// or write it lands on fails with EINTR (or comes back short).
class TInterruptingSignal {
public:
    TInterruptingSignal() {
        struct sigaction action {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        ::sigaction(SIGUSR1, &action, &Old);
    }
    ~TInterruptingSignal() { ::sigaction(SIGUSR1, &Old, nullptr); }
    TInterruptingSignal(const TInterruptingSignal&) = delete;
    TInterruptingSignal& operator=(const TInterruptingSignal&) = delete;

private:
    struct sigaction Old {};
};

// Megabytes through a pipe whose writer and reader block again and again
// while signals rain on both: every byte arrives, in order, and neither side
// reports the interruptions as failures.
TEST(PosixIo, SignalsInterruptNeitherFullWritesNorReads) {
    TInterruptingSignal signal;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string sent(4 << 20, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 7 + i / 4093);

    std::atomic<bool> wrote{false}, writing{true}, reading{true};
    std::thread writer([&] {
        wrote = WriteFull(fds[1], sent.data(), sent.size());
        ::close(fds[1]);
        writing = false;
    });
    std::string received;
    bool readFailed = false;
    std::thread reader([&] {
        char buffer[1000]; // smaller than the pipe: the writer blocks while it is full
        for (;;) {
            const ssize_t r = ReadSome(fds[0], buffer, sizeof buffer);
            if (r <= 0) {
                readFailed = r < 0;
                break;
            }
            received.append(buffer, static_cast<std::size_t>(r));
        }
        reading = false;
    });
    int signals = 0;
    while (writing || reading) {
        if (writing) ::pthread_kill(writer.native_handle(), SIGUSR1);
        if (reading) ::pthread_kill(reader.native_handle(), SIGUSR1);
        ++signals;
        std::this_thread::yield();
    }
    writer.join();
    reader.join();
    ::close(fds[0]);
    EXPECT_GT(signals, 10); // the signals did land while both sides were busy
    EXPECT_TRUE(wrote);
    EXPECT_FALSE(readFailed);
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent);
}

// Full reads and writes at an offset: a write past the end leaves a hole of
// zeros before it; a read must find every byte it asks for.
TEST(PosixIo, FullReadsAndWritesAtAnOffset) {
    TTempDir dir;
    WriteFileBytes("F", "0123");
    const int fd = ::open("F", O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(WriteFullAt(fd, "ab", 2, 1));
    EXPECT_TRUE(WriteFullAt(fd, "xyz", 3, 6));
    EXPECT_EQ(ReadFileBytes("F"), std::string("0ab3\0\0xyz", 9));
    struct TCase {
        off_t Offset;
        std::size_t Size;
        bool Whole;
        const char* Bytes;
    } cases[] = {
        {0, 4, true, "0ab3"}, {6, 3, true, "xyz"}, {0, 0, true, ""},
        {7, 3, false, ""},    {9, 1, false, ""},   {50, 1, false, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Offset << "+" << c.Size);
        std::string bytes(c.Size, '?');
        EXPECT_EQ(ReadFullAt(fd, bytes.data(), c.Size, c.Offset), c.Whole);
        if (c.Whole) {
            EXPECT_EQ(bytes, c.Bytes);
        }
    }
    ::close(fd);
    // A descriptor that cannot be written says why.
    const int readOnly = ::open("F", O_RDONLY | O_CLOEXEC);
    errno = 0;
    EXPECT_FALSE(WriteFull(readOnly, "q", 1));
    EXPECT_EQ(errno, EBADF);
    ::close(readOnly);
    EXPECT_EQ(ReadFileBytes("F"), std::string("0ab3\0\0xyz", 9));
}

} // namespace
} // namespace zz
