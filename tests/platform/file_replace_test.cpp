#include "platform/file_replace.h"
#include "tests/support/process.h"
#include "tests/support/test_dir.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <sstream>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace zz {
namespace {

using test::AsUnprivileged;
using test::Output;
using test::ReadFileBytes;
using test::Succeeds;
using test::TTempDir;
using test::WriteFileBytes;

using test::Listing;

// The PID of a process that has ended.
pid_t DeadPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// The new content has no name in the folder while it is written, and takes
// the old one's place whole; a failed write leaves nothing.
TEST(FileReplace, TheNewFileIsUnnamedUntilComplete) {
    TTempDir dir;
    WriteFileBytes("A.DAT", "old");
    std::vector<std::string> during;
    TFileError error;
    ASSERT_TRUE(ReplaceFileWith(
        "A.DAT",
        [&](int fd) {
            during = Listing();
            return ::write(fd, "new", 3) == 3;
        },
        -1, error));
    EXPECT_EQ(during, std::vector<std::string>{"A.DAT"});
    EXPECT_EQ(ReadFileBytes("A.DAT"), "new");
    EXPECT_FALSE(ReplaceFileWith(
        "A.DAT",
        [](int) {
            errno = ENOSPC;
            return false;
        },
        -1, error));
    EXPECT_EQ(error.Problem, TFileProblem::DiskFull);
    EXPECT_EQ(ReadFileBytes("A.DAT"), "new");
    EXPECT_EQ(Listing(), std::vector<std::string>{"A.DAT"});
}

// Left-overs of writers that are gone (or old) go at the next replacement
// of their file; those of a running writer and of other files stay.
TEST(FileReplace, StaleTemporariesOfAGoneWriterAreRemoved) {
    TTempDir dir;
    const std::string dead = std::to_string(DeadPid());
    const std::string live = std::to_string(::getppid());
    for (const std::string& name :
         {"A.DAT.tmp" + dead + "-3", "A.DAT.tmp" + live + "-0", "A.DAT.tmp" + live + "-1",
          "B.DAT.tmp" + dead + "-0", std::string("A.DAT.tmpX-1"), "A.DAT.tmp" + dead})
        WriteFileBytes(name, "partial");
    // An hour and more: its PID may belong to another program by now.
    const timeval old[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
    ASSERT_EQ(::utimes(("A.DAT.tmp" + live + "-1").c_str(), old), 0);
    TFileError error;
    ASSERT_TRUE(ReplaceFile("A.DAT", "x", -1, error));
    std::vector<std::string> expected = {"A.DAT", "A.DAT.tmp" + dead, "A.DAT.tmp" + live + "-0",
                                         "A.DAT.tmpX-1", "B.DAT.tmp" + dead + "-0"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(), expected);
    RemoveStaleTemporaries(".", [](std::string_view base) { return base == "B.DAT"; });
    expected.erase(std::find(expected.begin(), expected.end(), "B.DAT.tmp" + dead + "-0"));
    EXPECT_EQ(Listing(), expected);
}

// A link stays a link, through a chain and when its target is yet to be made.
TEST(FileReplace, ALinkStaysAndItsTargetIsReplaced) {
    TTempDir dir;
    ASSERT_EQ(::mkdir("real", 0755), 0);
    WriteFileBytes("real/a", "old");
    ASSERT_EQ(::symlink("real/a", "A"), 0);
    ASSERT_EQ(::symlink((dir.Path() + "/A").c_str(), "B"), 0);
    ASSERT_EQ(::symlink("real/new", "C"), 0);
    TFileError error;
    ASSERT_TRUE(ReplaceFile("B", "via B", -1, error));
    ASSERT_TRUE(ReplaceFile("C", "made", -1, error));
    EXPECT_TRUE(std::filesystem::is_symlink("A") && std::filesystem::is_symlink("B") &&
                std::filesystem::is_symlink("C"));
    EXPECT_EQ(ReadFileBytes("real/a"), "via B");
    EXPECT_EQ(ReadFileBytes("real/new"), "made");
    EXPECT_EQ(Listing("real"), (std::vector<std::string>{"a", "new"}));
}

// The replacement keeps owner, group and mode; one that cannot keep them is
// not made. A file made by root in someone's folder is theirs.
TEST(FileReplace, TheOwnerIsKeptOrNothingIsReplaced) {
    TTempDir dir;
    ASSERT_EQ(::chmod(".", 0777), 0);
    WriteFileBytes("A.DAT", "old");
    ASSERT_EQ(::chmod("A.DAT", 0604), 0);
    if (::geteuid() != 0) {
        // As an ordinary user there is nobody else's file to try.
        TFileError error;
        ASSERT_TRUE(ReplaceFile("A.DAT", "new", -1, error));
        struct stat st {};
        ASSERT_EQ(::stat("A.DAT", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0604u);
        GTEST_SKIP() << "the other owners need root";
    }
    ASSERT_EQ(::chown("A.DAT", 65534, 65534), 0);
    TFileError error;
    ASSERT_TRUE(ReplaceFile("A.DAT", "new", -1, error));
    struct stat st {};
    ASSERT_EQ(::stat("A.DAT", &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(ReadFileBytes("A.DAT"), "new");

    ASSERT_EQ(::mkdir("theirs", 0777), 0);
    ASSERT_EQ(::chown("theirs", 65534, 65534), 0);
    ASSERT_TRUE(ReplaceFile("theirs/B.DAT", "b", -1, error));
    ASSERT_EQ(::stat("theirs/B.DAT", &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);

    // Root's file, writable by all, in a folder open to all: another user
    // may not take it over.
    WriteFileBytes("R.DAT", "root's");
    ASSERT_EQ(::chmod("R.DAT", 0666), 0);
    const auto refused = AsUnprivileged([] {
        TFileError why;
        return !ReplaceFile("R.DAT", "mine", -1, why) && why.Problem == TFileProblem::OtherOwner &&
               why.Owner == 0;
    });
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(*refused);
    EXPECT_EQ(ReadFileBytes("R.DAT"), "root's");
    ASSERT_EQ(::stat("R.DAT", &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
}

// A friend given the right to write by setfacl keeps it, and so does a
// note in the user's attributes: the replacement carries the old file's
// access control list and user.* attributes over, and gives a file that had
// no list none, though its folder's default list gave the new file one.
TEST(FileReplace, KeepsTheAccessControlListAndTheUsersAttributes) {
    if (!Succeeds("command -v setfacl && command -v getfacl && command -v setfattr"))
        GTEST_SKIP() << "needs setfacl, getfacl and setfattr (the acl and attr packages)";
    TTempDir dir;
    WriteFileBytes("A.DAT", "old");
    WriteFileBytes("B.DAT", "old");
    ASSERT_EQ(::chmod("A.DAT", 0640), 0);
    if (!Succeeds("setfacl -m u:12345:rw A.DAT") ||
        !Succeeds("setfattr -n user.note -v friend A.DAT"))
        GTEST_SKIP() << "this filesystem keeps no access control lists or user attributes";
    ASSERT_TRUE(Succeeds("setfacl -d -m u:23456:r ."));
    const std::string rights = "getfacl -n A.DAT B.DAT; getfattr -d A.DAT B.DAT";
    const std::string before = Output(rights);
    ASSERT_NE(before.find("user:12345:rw-"), std::string::npos) << before;
    ASSERT_NE(before.find("user.note=\"friend\""), std::string::npos) << before;
    ASSERT_EQ(before.find("23456"), std::string::npos) << before;
    TFileError error;
    ASSERT_TRUE(ReplaceFile("A.DAT", "new", -1, error)) << error.Text;
    ASSERT_TRUE(ReplaceFile("B.DAT", "new", -1, error)) << error.Text;
    EXPECT_EQ(Output(rights), before);
    EXPECT_EQ(ReadFileBytes("A.DAT"), "new");
    EXPECT_EQ(ReadFileBytes("B.DAT"), "new");
    // A file made new takes its folder's default list, as any new file does.
    ASSERT_TRUE(ReplaceFile("C.DAT", "new", -1, error)) << error.Text;
    EXPECT_NE(Output("getfacl -n C.DAT").find("user:23456:r--"), std::string::npos);

    // Attributes that cannot be carried over (those of a file its owner may
    // not read) stop the replacement, with the reason; the file stays.
    WriteFileBytes("W.DAT", "old");
    ASSERT_TRUE(Succeeds("setfattr -n user.note -v kept W.DAT"));
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown("W.DAT", 65534, 65534), 0);
        ASSERT_EQ(::chmod(".", 0777), 0);
    }
    ASSERT_EQ(::chmod("W.DAT", 0200), 0);
    const auto refused = AsUnprivileged([] {
        TFileError why;
        return !ReplaceFile("W.DAT", "new", -1, why) &&
               why.Problem == TFileProblem::AttributesNotKept;
    });
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(*refused);
    ASSERT_EQ(::chmod("W.DAT", 0600), 0);
    EXPECT_EQ(ReadFileBytes("W.DAT"), "old");
    EXPECT_NE(Output("getfattr -d W.DAT").find("user.note=\"kept\""), std::string::npos);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"A.DAT", "B.DAT", "C.DAT", "W.DAT"}));
}

// On a filesystem that keeps no extended attributes at all (ramfs, mounted
// in a mount namespace of a child process) a file has none to carry over
// and is replaced as before.
TEST(FileReplace, AFilesystemWithoutAttributesHasNoneToCarry) {
    TTempDir dir;
    ASSERT_EQ(::mkdir("ram", 0755), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", "ram", "ramfs", 0, nullptr) != 0)
            ::_exit(77);
        WriteFileBytes("ram/A.DAT", "old");
        if (::setxattr("ram/A.DAT", "user.note", "x", 1, 0) == 0 || errno != ENOTSUP) ::_exit(78);
        TFileError error;
        const bool replaced = ReplaceFile("ram/A.DAT", "new", -1, error);
        ::_exit(replaced && ReadFileBytes("ram/A.DAT") == "new" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "mounting a filesystem without attributes (ramfs) needs root";
    if (WEXITSTATUS(status) == 78) GTEST_SKIP() << "ramfs keeps user attributes here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A lock held by another program (flock(1), as a backup or sync tool holds
// one) is waited for only as long as asked: then the file is InUse and the
// file is as it was; once that program lets go, the lock is had at once.
TEST(FileLock, ABoundedWaitEndsInUse) {
    TTempDir dir;
    WriteFileBytes("A.DAT", "one");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // flock(1) writes to the pipe once it holds the lock, then waits; in
        // a process group of its own, so that it and its command end together.
        ::setpgid(0, 0);
        ::close(ready[0]);
        ::dup2(ready[1], STDOUT_FILENO);
        ::execlp("flock", "flock", "A.DAT", "sh", "-c", "echo held; exec sleep 600",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "flock(1) did not take the lock";
    ::close(ready[0]);

    TFileLock lock;
    TFileError error;
    timeval before{}, after{};
    ::gettimeofday(&before, nullptr);
    EXPECT_FALSE(lock.Lock("A.DAT", false, error, 200));
    ::gettimeofday(&after, nullptr);
    EXPECT_EQ(error.Problem, TFileProblem::InUse) << error.Text;
    EXPECT_EQ(lock.Fd(), -1);
    // It waited (it did not give up at the first try) and then gave up; the
    // bar is half the wait, as the two clocks round their milliseconds apart.
    const long waitedMs =
        (after.tv_sec - before.tv_sec) * 1000L + (after.tv_usec - before.tv_usec) / 1000;
    EXPECT_GE(waitedMs, 100);
    EXPECT_EQ(ReadFileBytes("A.DAT"), "one");

    ::kill(-holder, SIGKILL); // flock(1) and the sleep that holds the lock with it
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_TRUE(lock.Lock("A.DAT", false, error, 5000)) << error.Text;
}

// Whether the process waits for a lock now: a blocked request ("->") of its
// in /proc/locks.
bool WaitsForALock(pid_t pid) {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, arrow, kind, advisory, mode, who;
        fields >> number >> arrow >> kind >> advisory >> mode >> who;
        if (arrow == "->" && who == std::to_string(pid)) return true;
    }
    return false;
}

// A writer that waited for the lock while another replaced the file gets the
// new file, not the one the name held when it began to wait.
TEST(FileLock, AWaitingWriterGetsTheReplacement) {
    TTempDir dir;
    WriteFileBytes("A.DAT", "one");
    TFileLock first;
    TFileError error;
    ASSERT_TRUE(first.Lock("A.DAT", false, error));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        first.Unlock(); // its copy of the parent's file: the lock stays the parent's
        TFileLock second;
        TFileError e;
        const bool locked = second.Lock("A.DAT", false, e);
        std::string bytes;
        const bool read = locked && ReadWholeFd(second.Fd(), bytes);
        const std::string answer = read ? bytes : "failed";
        if (::write(pipeFds[1], answer.data(), answer.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    ASSERT_TRUE(test::WaitUntil([&] { return WaitsForALock(child); }))
        << "the child never waited on the lock of \"one\"";
    ASSERT_TRUE(ReplaceFile("A.DAT", "two", -1, error));
    // Still locked: a second lock from this process waits as well, so try without waiting.
    const int probe = ::open("A.DAT", O_RDONLY);
    EXPECT_EQ(::flock(probe, LOCK_EX | LOCK_NB), 0); // the new file is free
    ::close(probe);
    first.Unlock();
    char buffer[16] = {};
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "two");
    ::close(pipeFds[0]);
}

} // namespace
} // namespace zz
