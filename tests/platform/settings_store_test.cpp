// The settings file's one writer: merged writes that keep other copies'
// changes, single keys and merges, a lock held by another program, and two
// writing processes against one file.
#include "platform/settings_store.h"
#include "tests/support/process.h"
#include "tests/support/test_dir.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zz {
namespace {

using test::ReadFileBytes;
using test::TTempDir;
using test::WriteFileBytes;
using TScope = TSettingsStore::TScope;

// A copy of the game as the store sees it: the three keys read from the
// file as it is now, with the values this copy would write back.
void TrackAsRead(TSettingsStore& store) {
    const TIniFile ini(store.Path());
    const auto track = [&](const char* section, const char* key, const char* ours) {
        store.Track(section, key, TSettingsStore::ValueOf(ini, section, key), ours);
    };
    track("Point", "Left", "10");
    track("Point", "AbotDlgTop", "110"); // "junk" in the file reads as 110
    track("User", "Name", "old");
}

// Two copies, each writing the whole set at its end: a key one of them
// changed survives the other's writes, the later change of a key wins, and
// a value neither changed is written back as it is read (the damaged
// number as its default), as a single copy always wrote it.
TEST(SettingsStore, TwoCopiesKeepEachOthersChanges) {
    TTempDir dir;
    WriteFileBytes("ZOZID32.INI",
                   "[Point]\r\nLeft=10\r\nAbotDlgTop=junk\r\n[User]\r\nName=old\r\n");
    TSettingsStore a("ZOZID32.INI"), b("ZOZID32.INI");
    TrackAsRead(a);
    TrackAsRead(b);
    const auto file = [](const char* left, const char* name) {
        return "[Point]\r\nLeft=" + std::string(left) +
               "\r\nAbotDlgTop=110\r\n[User]\r\nName=" + name + "\r\n";
    };

    EXPECT_FALSE(a.Pending());
    EXPECT_FALSE(a.Flush(TScope::Changed, 0).Attempted); // nothing changed: nothing written
    a.Put("User", "Name", "from a");
    EXPECT_TRUE(a.Pending());
    ASSERT_TRUE(a.Flush(TScope::Changed, 0).Written);
    EXPECT_FALSE(a.Pending());
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), file("10", "from a"));

    EXPECT_TRUE(b.Flush(TScope::Whole, 0).Written); // b ends, having changed nothing
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), file("10", "from a"));
    b.Put("Point", "Left", "40");
    EXPECT_TRUE(b.Flush(TScope::Changed, 0).Written);
    EXPECT_TRUE(b.Flush(TScope::Whole, 0).Written); // again: a's name stays
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), file("40", "from a"));

    EXPECT_TRUE(a.Flush(TScope::Whole, 0).Written); // a ends: b's place stays
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), file("40", "from a"));
    b.Put("User", "Name", "from b"); // changed later than a's: it wins
    EXPECT_TRUE(b.Flush(TScope::Changed, 0).Written);
    EXPECT_TRUE(a.Flush(TScope::Whole, 0).Written);
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), file("40", "from b"));

    // Keys taken out of the file by hand are written again, each as this
    // copy holds it.
    WriteFileBytes("ZOZID32.INI", "[User]\r\nName=from b\r\n");
    EXPECT_TRUE(a.Flush(TScope::Whole, 0).Written);
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"),
              "[User]\r\nName=from b\r\n\r\n[Point]\r\nLeft=10\r\nAbotDlgTop=110\r\n");
}

// A single key is written by itself (the tracked set waits for a change or
// the end), before the tracked keys when both are due; a merge decides under
// the lock from the value the file holds then, and says what that was.
TEST(SettingsStore, SingleKeysAloneAndMergesWithTheFilesValue) {
    TTempDir dir;
    TSettingsStore store("ZOZID32.INI");
    TrackAsRead(store);
    store.WriteSingle("Option", "StatusLine", "0");
    const std::uint64_t on = store.WriteSingle("Option", "StatusLine", "1"); // replaces the 0
    TSettingsReport report = store.Flush(TScope::Changed, 0);
    ASSERT_TRUE(report.Written);
    ASSERT_EQ(report.Single.size(), 1u);
    EXPECT_EQ(report.Single[0].first, on);
    EXPECT_EQ(report.Single[0].second, std::nullopt); // none before
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), "[Option]\r\nStatusLine=1\r\n");

    // Another copy keeps a best time meanwhile; a merge keeps the smaller.
    WriteFileBytes("ZOZID32.INI", "[Option]\r\nStatusLine=1\r\n[Best]\r\nk=300\r\n");
    const auto smaller = [](int ms) {
        return [ms](const TSettingValue& stored) -> TSettingValue {
            if (stored && std::stoi(*stored) <= ms) return std::nullopt;
            return std::to_string(ms);
        };
    };
    const std::uint64_t slower = store.MergeSingle("Best", "k", smaller(500));
    const std::uint64_t faster = store.MergeSingle("Best", "k", smaller(200));
    store.Put("User", "Name", "new");
    report = store.Flush(TScope::Changed, 0);
    ASSERT_TRUE(report.Written);
    ASSERT_EQ(report.Single.size(), 2u);
    EXPECT_EQ(report.Single[0], std::make_pair(slower, TSettingValue("300")));
    EXPECT_EQ(report.Single[1], std::make_pair(faster, TSettingValue("300")));
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"),
              "[Option]\r\nStatusLine=1\r\n[Best]\r\nk=200\r\n\r\n[Point]\r\nLeft=10\r\n"
              "AbotDlgTop=110\r\n\r\n[User]\r\nName=new\r\n");
    EXPECT_FALSE(store.Pending());
}

// The lock held by another program (flock(1), as a backup tool may hold it):
// a write waits no longer than asked, says InUse and keeps everything
// pending; the worker tries again, with growing pauses, and writes once the
// lock is free. A name that is no regular file is refused at once.
TEST(SettingsStore, ALockHeldElsewhereOnlyDelaysTheWrite) {
    TTempDir dir;
    WriteFileBytes("ZOZID32.INI", "[User]\r\nName=old\r\n");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::setpgid(0, 0);
        ::close(ready[0]);
        ::dup2(ready[1], STDOUT_FILENO);
        ::execlp("flock", "flock", "ZOZID32.INI", "sh", "-c", "echo held; exec sleep 600",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "flock(1) did not take the lock";
    ::close(ready[0]);

    TSettingsStore store("ZOZID32.INI");
    TrackAsRead(store);
    store.Put("User", "Name", "new");
    const std::uint64_t best = store.WriteSingle("Best", "k", "1");
    const TSettingsReport held = store.Flush(TScope::Changed, 20);
    EXPECT_TRUE(held.Attempted);
    EXPECT_FALSE(held.Written);
    EXPECT_EQ(held.Error.Problem, TFileProblem::InUse) << held.Error.Text;
    ASSERT_EQ(held.Single.size(), 1u);
    EXPECT_EQ(held.Single[0].first, best);
    EXPECT_TRUE(store.Pending());
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), "[User]\r\nName=old\r\n");

    std::mutex seenMutex;
    std::vector<TSettingsReport> seen;
    store.SetListener([&](const TSettingsReport& r) {
        const std::lock_guard lock(seenMutex);
        seen.push_back(r);
    });
    store.Request(TSettingsStore::TWhen::Now);
    // The worker meets the lock at least twice (the first try and a retry).
    EXPECT_TRUE(test::WaitUntil([&] {
        const std::lock_guard lock(seenMutex);
        return seen.size() >= 2;
    }));
    ::kill(-holder, SIGKILL);
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_TRUE(test::WaitUntil([&] { return !store.Pending(); }));
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"),
              "[User]\r\nName=new\r\n\r\n[Best]\r\nk=1\r\n\r\n[Point]\r\nLeft=10\r\n"
              "AbotDlgTop=110\r\n");
    {
        const std::lock_guard lock(seenMutex);
        ASSERT_GE(seen.size(), 3u);
        for (std::size_t i = 0; i + 1 < seen.size(); ++i)
            EXPECT_EQ(seen[i].Error.Problem, TFileProblem::InUse);
        EXPECT_TRUE(seen.back().Written);
    }
    store.Stop();
    store.Put("User", "Name", "after");
    store.Request(TSettingsStore::TWhen::Now); // stopped: nothing runs
    EXPECT_TRUE(store.Pending());
    EXPECT_TRUE(store.Flush(TScope::Changed, 0).Written); // the caller's own write still works

    ::unlink("ZOZID32.INI");
    ASSERT_EQ(::mkfifo("ZOZID32.INI", 0600), 0);
    store.Put("User", "Name", "pipe");
    EXPECT_EQ(store.Flush(TScope::Changed, 0).Error.Problem, TFileProblem::NotAFile);
}

// Two processes write the file at once, each its own key a few hundred
// times through its own store: after each write the file holds the value
// just written (the other's writes kept it), and at the end both keys and the
// key neither changed are there.
TEST(SettingsStore, TwoWritingProcessesLoseNothing) {
    TTempDir dir;
    WriteFileBytes("ZOZID32.INI", "[Shared]\r\nKept=yes\r\n");
    constexpr int kRounds = 300;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        if (writers[w] != 0) continue;
        const std::string key = "Count" + std::to_string(w);
        TSettingsStore store("ZOZID32.INI");
        {
            const TIniFile ini("ZOZID32.INI");
            store.Track("Shared", "Kept", TSettingsStore::ValueOf(ini, "Shared", "Kept"), "yes");
            store.Track("Mine", key, TSettingsStore::ValueOf(ini, "Mine", key), std::nullopt);
        }
        for (int i = 1; i <= kRounds; ++i) {
            store.Put("Mine", key, std::to_string(i));
            TSettingsReport report;
            do report = store.Flush(TScope::Whole, kLockWaitMs);
            while (!report.Written && report.Error.Problem == TFileProblem::InUse);
            if (!report.Written) ::_exit(2);
            if (TIniFile("ZOZID32.INI").ReadString("Mine", key, "") != std::to_string(i))
                ::_exit(3); // the other writer's write lost this one
        }
        ::_exit(0);
    }
    for (const pid_t writer : writers) {
        int status = -1;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const TIniFile ini("ZOZID32.INI");
    EXPECT_EQ(ini.ReadString("Mine", "Count0", ""), std::to_string(kRounds));
    EXPECT_EQ(ini.ReadString("Mine", "Count1", ""), std::to_string(kRounds));
    EXPECT_EQ(ini.ReadString("Shared", "Kept", ""), "yes");
}

} // namespace
} // namespace zz
