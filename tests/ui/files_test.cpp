// The game's files against the world outside it, through the real window: a
// lock another program holds, files of gigabytes, an address space limit,
// access control lists and extended attributes.
#include "core/rules.h"
#include "core/xstart.h"
#include "platform/sjis.h"
#include "store/shape_file.h"
#include "tests/support/boards.h"
#include "tests/support/process.h"
#include "tests/support/reference_search.h"
#include "tests/support/sanitizer.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/play_fixture.h"
#include "ui/answer_viewer.h"
#include "ui/main_form.h"
#include "ui/shape_viewer.h"

#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zz {
using namespace zz::test;
namespace {

using test::Output;
using test::ReadFileBytes;
using test::Succeeds;
using test::WriteFileBytes;

constexpr TLocalTime kSaveClock{2001, 2, 3, 9, 5};
const auto& kTheGame = test::kTenBySixGame;

std::string RecordBytes(const TShapeRecord& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// The first n bytes of a file (of a file of gigabytes too).
std::string Head(const char* path, std::size_t n) {
    std::string bytes(n, '\0');
    const int fd = ::open(path, O_RDONLY);
    const ssize_t got = fd >= 0 ? ::pread(fd, bytes.data(), n, 0) : -1;
    if (fd >= 0) ::close(fd);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

off_t SizeOf(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 ? st.st_size : -1;
}

// flock(1) holding a file's lock, as a backup or sync program holds one. It
// lets go by itself after 10 s, so that a window that waits for it without
// end fails the test instead of hanging it.
class TLockHolder {
public:
    explicit TLockHolder(const char* path) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        Pid = ::fork();
        if (Pid == 0) {
            // In a process group of its own, so that it and the sleep end together.
            ::setpgid(0, 0);
            ::close(ready[0]);
            ::dup2(ready[1], STDOUT_FILENO);
            ::execlp("flock", "flock", path, "sh", "-c", "echo held; exec sleep 10",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        char byte = 0;
        Held = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~TLockHolder() { Release(); }
    bool Held = false;
    void Release() {
        if (Pid <= 0) return;
        ::kill(-Pid, SIGKILL);
        int status = 0;
        ::waitpid(Pid, &status, 0);
        Pid = -1;
    }

private:
    pid_t Pid = -1;
};

class FilesTest : public ::testing::Test {
protected:
    test::TTempDir Dir;
    TScriptedServices Services;
    TMainForm Form{Services};

    void SetUp() override { Form.show(); }

    void Complete(int rectKind, int start) {
        ASSERT_NO_FATAL_FAILURE(LoadCompleted(Form, rectKind, start)); // the last piece just placed
    }
    // The X on start 1 of 10x6 and the first n moves of the game, for the
    // analysis.
    void Play(int n) {
        QTest::mousePress(BoardPictureOf(Form), Qt::LeftButton, {},
                          QPoint(30 + 25 + 12, 30 + 50 + 12));
        TPuzzleState position = Form.Game();
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(PlacePiece(position, kTheGame[i].Piece, kTheGame[i].Orient,
                                   position.CellIndex(kTheGame[i].Column, kTheGame[i].Row)));
        Form.LoadPosition(position);
    }
    // A saved shape of 10x6's start 1 that is not the completed board: the
    // plain search's filling number `salt` (its first is the game's board).
    std::string OtherShape(int salt) {
        TPuzzleState s = GameWithX(6, 1);
        int found = 0;
        test::ReferenceSolve(s, [&](const test::TGrid& grid) {
            if (found++ < salt) return true;
            s.Cells = grid;
            return false;
        });
        return RecordBytes(MakeShapeRecord(s, Form.PlayerSettings().UserName, kSaveClock));
    }
    void OpenShapeViewer() {
        QTest::mouseClick(ShapesButtonOf(Form), Qt::LeftButton);
        ASSERT_TRUE(Form.ShapeViewer() && Form.ShapeViewer()->isVisible());
    }
    std::string LastMessage() {
        return Services.Messages.empty() ? std::string() : Services.Messages.back();
    }
};

// While another program holds the shape file's lock, the analysis's save,
// the save button and the viewer's delete wait for it only a moment, and the
// window keeps answering meanwhile (its timers run); then the player is told
// that the file is in use, and the file is as it was. Once the other program
// lets go, the same command goes through.
TEST_F(FilesTest, ALockHeldByAnotherProgramKeepsTheWindowAnsweringAndSaysSo) {
    struct TCase {
        const char* Name;
        std::function<void()> Prepare;
        std::function<void()> Command;
        std::function<void(const std::string& before, const std::string& now)> Done;
    };
    QString atGoOn; // the message panel at the analysis's "go on?"
    const TCase cases[] = {
        {"the analysis's save",
         [&] {
             WriteFileBytes("QUINW6_1.ANS", OtherShape(2));
             ASSERT_NO_FATAL_FAILURE(Play(8));
             Services.OnQuestion = [&](const std::string& q) {
                 if (q == "解析を続けますか") atGoOn = Form.Message();
             };
         },
         [&] {
             Services.Answers = {true, false}; // save the first solution, then stop
             AnalysisButtonOf(Form)->click();
         },
         [&](const std::string& before, const std::string& now) {
             ASSERT_EQ(now.size(), before.size() + 123);
             EXPECT_EQ(now.substr(0, before.size()), before);
             EXPECT_EQ(now.substr(before.size(), 21), std::string(kSolverAuthorName.data(), 21));
         }},
        {"the save button",
         [&] {
             Complete(6, 1);
             WriteFileBytes("QUINW6_1.ANS", OtherShape(1));
         },
         [&] {
             Services.Answers = {true};
             QTest::mouseClick(SaveButtonOf(Form), Qt::LeftButton);
         },
         [&](const std::string& before, const std::string& now) {
             EXPECT_EQ(now, before + RecordBytes(MakeShapeRecord(
                                         Form.Game(), Form.PlayerSettings().UserName, kSaveClock)));
         }},
        {"the viewer's delete",
         [&] {
             Complete(6, 1);
             WriteFileBytes("QUINW6_1.ANS", OtherShape(3) + OtherShape(4));
             OpenShapeViewer();
         },
         [&] {
             Services.Answers = {true};
             QTest::mouseClick(Form.ShapeViewer()->DeleteButton, Qt::LeftButton);
         },
         [&](const std::string& before, const std::string& now) {
             EXPECT_EQ(now, before.substr(123));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(c.Prepare());
        const std::string before = ReadFileBytes("QUINW6_1.ANS");
        Services.Messages.clear();
        atGoOn.clear();
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(5);
        {
            TLockHolder holder("QUINW6_1.ANS");
            ASSERT_TRUE(holder.Held) << "flock(1) did not take the lock";
            c.Command();
            EXPECT_GT(ticks, 0) << "the window did not answer while it waited";
            EXPECT_NE(LastMessage().find("QUINW6_1.ANS\nファイルを別のプログラムが使用中です"),
                      std::string::npos)
                << LastMessage();
            EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), before);
        }
        if (!atGoOn.isEmpty()) {
            EXPECT_EQ(atGoOn, QStringLiteral("完成形を保存できませんでした！"));
        }
        // The holder has let go: the same command now goes through.
        Services.Messages.clear();
        c.Command();
        EXPECT_EQ(LastMessage(), "");
        c.Done(before, ReadFileBytes("QUINW6_1.ANS"));
        if (Form.ShapeViewer()) Form.ShapeViewer()->close();
    }
}

// A shape file of a gigabyte (one shape, then zeros) is far larger than any
// the game makes: the save says so at once, without its question, and
// leaves it as it is; both viewers open without reading it.
TEST_F(FilesTest, AHugeShapeFileIsNotSavedIntoAndTheViewersOpenAtOnce) {
    Complete(6, 1);
    WriteFileBytes("QUINW6_1.ANS", OtherShape(1));
    constexpr off_t kSize = 1LL << 30;
    ASSERT_EQ(::truncate("QUINW6_1.ANS", kSize), 0);
    std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT", "BQUIN610.DAT");
    const auto before = test::ReadsSoFar();

    Services.Answers = {true};
    QTest::mouseClick(SaveButtonOf(Form), Qt::LeftButton);
    EXPECT_EQ(Services.Events,
              (std::vector<std::string>{"beep", "beep",
                                        "message:完成形を保存できませんでした。\nQUINW6_1.ANS\n"
                                        "ファイルが大きすぎます（壊れています）"}));
    EXPECT_EQ(Form.Message(), QStringLiteral("完成形を保存できませんでした！"));
    EXPECT_EQ(SizeOf("QUINW6_1.ANS"), kSize);

    QTest::mouseClick(AnswersButtonOf(Form), Qt::LeftButton); // marks the saved shapes it finds
    EXPECT_TRUE(Form.AnswerViewer() && Form.AnswerViewer()->isVisible());
    ASSERT_NO_FATAL_FAILURE(OpenShapeViewer());
    if (before) {
        EXPECT_LT(test::ReadsSoFar()->Bytes - before->Bytes, 32 << 20);
    }
    EXPECT_EQ(Head("QUINW6_1.ANS", 123), OtherShape(1));
}

// An answer file of 32 GB (the real records, then zeros) opens the viewer
// on the first solution at once, as only the starts' blocks are read, and
// the player learns that the file has more than it should.
TEST_F(FilesTest, AHugeAnswerFileOpensAtOnceAndSaysItHasExtraData) {
    Complete(6, 1);
    std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT", "BQUIN610.DAT");
    ASSERT_EQ(::truncate("BQUIN610.DAT", 32LL << 30), 0);
    const auto before = test::ReadsSoFar();
    QTest::mouseClick(AnswersButtonOf(Form), Qt::LeftButton);
    ASSERT_TRUE(Form.AnswerViewer() && Form.AnswerViewer()->isVisible());
    EXPECT_EQ(Form.AnswerViewer()->Browser().Current(), 0);
    EXPECT_EQ(Form.Message(),
              QStringLiteral("BQUIN610.DAT は 2339 件の後に余分なデータがあります"));
    if (before) {
        EXPECT_LT(test::ReadsSoFar()->Bytes - before->Bytes, 4 << 20);
    }
}

// The viewer's delete streams the file into its replacement: a 2 GB shape
// file (two shapes, then zeros) in a game under a 1.5 GB address space limit
// loses its first shape and keeps the rest, holes included. The game is this
// test program again, started under the limit on this test alone.
TEST_F(FilesTest, ADeleteStreamsAFileLargerThanTheAddressSpace) {
    constexpr off_t kSize = 2LL << 30;
    if (const char* dir = std::getenv("ZZ_DELETE_UNDER_LIMIT")) {
        // The game under the limit.
        std::filesystem::current_path(dir);
        Complete(6, 1);
        ASSERT_NO_FATAL_FAILURE(OpenShapeViewer());
        Services.Answers = {true};
        QTest::mouseClick(Form.ShapeViewer()->DeleteButton, Qt::LeftButton);
        EXPECT_EQ(LastMessage(), "");
        EXPECT_EQ(SizeOf("QUINW6_1.ANS"), kSize - 123);
        return;
    }
#ifdef ZZ_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer cannot run under an address space limit";
#endif
    const std::string two = OtherShape(1) + OtherShape(2);
    WriteFileBytes("QUINW6_1.ANS", two);
    ASSERT_EQ(::truncate("QUINW6_1.ANS", kSize), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{3ull << 29, 3ull << 29};
        ::setrlimit(RLIMIT_AS, &limit);
        ::setenv("ZZ_DELETE_UNDER_LIMIT", Dir.Path().c_str(), 1);
        const std::string filter =
            "--gtest_filter=FilesTest.ADeleteStreamsAFileLargerThanTheAddressSpace";
        ::execl("/proc/self/exe", "zz_ui_tests", filter.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the game ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(SizeOf("QUINW6_1.ANS"), kSize - 123);
    EXPECT_EQ(Head("QUINW6_1.ANS", 246), OtherShape(2) + std::string(123, '\0'));
    struct stat st {};
    ASSERT_EQ(::stat("QUINW6_1.ANS", &st), 0);
    EXPECT_LT(st.st_blocks * 512, 16 << 20) << "the holes were written out";
}

// A friend given the right to write the shapes by setfacl keeps it after a
// delete, and the settings file keeps its list and its attributes when the
// game writes it at its close.
TEST_F(FilesTest, ADeleteAndTheSettingsKeepAccessListsAndAttributes) {
    if (!Succeeds("command -v setfacl && command -v getfacl && command -v setfattr"))
        GTEST_SKIP() << "needs setfacl, getfacl and setfattr (the acl and attr packages)";
    Complete(6, 1);
    WriteFileBytes("QUINW6_1.ANS", OtherShape(1) + OtherShape(2));
    WriteFileBytes("ZOZID32.INI", "[User]\r\nName=x\r\n");
    ASSERT_EQ(::chmod(".", 0755), 0); // the friend may reach the files
    if (!Succeeds("setfacl -m u:65534:rw QUINW6_1.ANS ZOZID32.INI") ||
        !Succeeds("setfattr -n user.origin -v mine QUINW6_1.ANS") ||
        !Succeeds("setfattr -n user.origin -v mine ZOZID32.INI"))
        GTEST_SKIP() << "this filesystem keeps no access control lists or user attributes";
    const std::string rights =
        "getfacl -n QUINW6_1.ANS ZOZID32.INI; getfattr -d QUINW6_1.ANS ZOZID32.INI";
    const std::string before = Output(rights);
    ASSERT_NE(before.find("user:65534:rw-"), std::string::npos) << before;

    ASSERT_NO_FATAL_FAILURE(OpenShapeViewer());
    Services.Answers = {true};
    QTest::mouseClick(Form.ShapeViewer()->DeleteButton, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), OtherShape(2));
    Form.close(); // writes the settings
    EXPECT_NE(ReadFileBytes("ZOZID32.INI").find("[Point]"), std::string::npos);
    EXPECT_EQ(Output(rights), before);

    // The friend (nobody, when this is root) saves a shape of their own.
    const TPuzzleState board = Form.Game();
    const auto saved = test::AsUnprivileged(
        [&board] { return AppendShapeRecord(board, FitUserName("friend"), kSaveClock); });
    if (saved) {
        EXPECT_TRUE(*saved);
    }
}

} // namespace
} // namespace zz
