#include "core/xstart.h"
#include "platform/ini_file.h"
#include "platform/sjis.h"
#include "store/shape_file.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/modal_driver.h"
#include "tests/ui/play_fixture.h"
#include "ui/answer_viewer.h"
#include "ui/dialogs.h"
#include "ui/main_form.h"
#include "ui/main_form_progress.h"
#include "ui/placement.h"
#include "ui/shape_viewer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zz {
using namespace zz::test;
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

std::string Sjis(const char* utf8) {
    return ToSjis(utf8);
}

const std::string kFreshIni =
    "[Point]\r\nLeft=10\r\nTop=10\r\nRectDlgLeft=175\r\nRectDlgTop=120\r\n"
    "ShowAllLeft=0\r\nShowAllTop=0\r\nShowPatLeft=0\r\nShowPatTop=0\r\n"
    "UserDlgLeft=155\r\nUserDlgTop=140\r\nAbotDlgLeft=150\r\n"
    "AbotDlgTop=110\r\n\r\n[User]\r\nName=";

TEST(Settings, FreshStartWritesEveryKeyWithItsDefault) {
    test::TTempDir dir;
    TScriptedServices services;
    {
        TMainForm form(services);
        EXPECT_EQ(form.pos(), QPoint(10, 10));
        EXPECT_EQ(form.PlayerSettings().UserNameText(), Sjis("青銅の亀") + std::string(12, ' '));
        EXPECT_EQ(form.PlayerSettings().UserName[20], '\0');
        EXPECT_EQ(form.PlayerSettings().CurrentDir, dir.Path());
        EXPECT_EQ(form.PlayerSettings().IniPath, "ZOZID32.INI");
        EXPECT_EQ(form.PlayerSettings().ShownIniPath(), dir.Path() + "/ZOZID32.INI");
        form.show();
        form.close();
    }
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"),
              kFreshIni + Sjis("青銅の亀") + std::string(12, ' ') + "\r\n");
    EXPECT_EQ(services.Events, (std::vector<std::string>{"quit-help"}));
}

TEST(Settings, StoredValuesAreReadAndWrittenBack) {
    test::TTempDir dir;
    WriteFileBytes("ZOZID32.INI",
                   "; mine\r\n[Point]\r\nLeft=120\r\nTop=0x20\r\nRectDlgLeft=1\r\nRectDlgTop=2\r\n"
                   "ShowAllLeft=3\r\nShowAllTop=4\r\nShowPatLeft=5\r\nShowPatTop=6\r\n"
                   "UserDlgLeft=7\r\nUserDlgTop=8\r\nabotdlgleft=9\r\nAbotDlgTop=junk\r\n"
                   "[User]\r\nName=" +
                       Sjis("ＡＢＣ") + "\r\n");
    TScriptedServices services;
    TMainForm form(services);
    const TSettings& s = form.PlayerSettings();
    EXPECT_EQ(form.pos(), QPoint(120, 32));
    EXPECT_EQ(s.RectDlgPos, (TWindowPos{1, 2}));
    EXPECT_EQ(s.AnswerViewerPos, (TWindowPos{3, 4}));
    EXPECT_EQ(s.ShapeViewerPos, (TWindowPos{5, 6}));
    EXPECT_EQ(s.UserDlgPos, (TWindowPos{7, 8}));
    EXPECT_EQ(s.AboutBoxPos, (TWindowPos{9, 110})); // "junk" reads as the default
    EXPECT_EQ(s.UserNameText(), Sjis("ＡＢＣ") + std::string(14, ' '));

    form.show();
    PlaceRectDialog(form, {300, 301});
    form.move(40, 50);
    form.close();
    const std::string ini = ReadFileBytes("ZOZID32.INI");
    EXPECT_EQ(ini.substr(0, 10), "; mine\r\n[P"); // other lines kept
    EXPECT_NE(ini.find("Left=40\r\nTop=50\r\nRectDlgLeft=300\r\nRectDlgTop=301\r\n"),
              std::string::npos);
    EXPECT_NE(ini.find("abotdlgleft=9\r\nAbotDlgTop=110\r\n"), std::string::npos);
    EXPECT_NE(ini.find("Name=" + Sjis("ＡＢＣ") + std::string(14, ' ') + "\r\n"),
              std::string::npos);
}

TEST(Settings, LongNameIsCutAtAWholeCharacter) {
    test::TTempDir dir;
    // 1 + 11 x 2 bytes: byte 20 would split the tenth double-byte character.
    WriteFileBytes("ZOZID32.INI", "[User]\r\nName=a" + Sjis("あいうえおかきくけこさ") + "\r\n");
    TScriptedServices services;
    TMainForm form(services);
    EXPECT_EQ(form.PlayerSettings().UserNameText(), Sjis("aあいうえおかきくけ") + " ");
    EXPECT_EQ(FromSjis(form.PlayerSettings().UserNameText()), "aあいうえおかきくけ ");
}

TEST(Settings, AnUnwritableSettingsFileDoesNotStopTheClose) {
    test::TTempDir dir;
    TScriptedServices services;
    TMainForm form(services);
    form.show();
    std::filesystem::remove_all(dir.Path()); // the folder is gone: nothing can be written
    testing::internal::CaptureStderr();
    form.close();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(form.isVisible());
    EXPECT_NE(err.find("ZOZID32.INI"), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    // The player, who may never see stderr, gets one box with the path.
    ASSERT_EQ(services.Messages.size(), 1u);
    EXPECT_NE(services.Messages[0].find(dir.Path() + "/ZOZID32.INI"), std::string::npos);
}

// A settings file that is a link to a file with a byte-order mark: the link
// stays, the target is rewritten, the mark is kept, nothing else changes.
TEST(Settings, ALinkedFileWithAByteOrderMarkIsRewrittenThroughTheLink) {
    test::TTempDir dir;
    std::filesystem::create_directory("keep");
    const std::string stored = "\xEF\xBB\xBF" + kFreshIni + Sjis("青銅の亀") +
                               std::string(12, ' ') + "\r\n\r\n[Mine]\r\nx=1\r\n";
    WriteFileBytes("keep/zozid.ini", stored);
    std::filesystem::create_symlink("keep/zozid.ini", "ZOZID32.INI");
    TScriptedServices services;
    {
        TMainForm form(services);
        form.show();
        form.close();
    }
    EXPECT_TRUE(std::filesystem::is_symlink("ZOZID32.INI"));
    EXPECT_EQ(ReadFileBytes("keep/zozid.ini"), stored); // the first section was read
    {
        TMainForm form(services);
        form.show();
        form.move(40, 50);
        form.close();
    }
    std::string moved = stored;
    moved.replace(moved.find("Left=10\r\nTop=10"), 15, "Left=40\r\nTop=50");
    EXPECT_EQ(ReadFileBytes("keep/zozid.ini"), moved);
}

// A 55 MB settings file survives the close byte for byte. (How long the
// close takes is a figure of the benchmarks: zz_settings_bench.)
TEST(Settings, AHugeSettingsFileIsKeptWhole) {
    test::TTempDir dir;
    std::string big = kFreshIni + Sjis("青銅の亀") + std::string(12, ' ') + "\r\n[Notes]\r\n";
    const std::string line = "note=" + std::string(90, 'n') + "\r\n";
    while (big.size() < 55u * 1024 * 1024) big += line;
    WriteFileBytes("ZOZID32.INI", big);
    TScriptedServices services;
    TMainForm form(services);
    form.show();
    form.close();
    EXPECT_TRUE(ReadFileBytes("ZOZID32.INI") == big); // byte for byte, without printing 55 MB
}

TEST(Settings, InTheRootTheFileHasOneSeparator) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path("/");
    TScriptedServices services;
    {
        TMainForm form(services); // never closed, so nothing is written to the root
        EXPECT_EQ(form.PlayerSettings().CurrentDir, "");
        EXPECT_EQ(form.PlayerSettings().ShownIniPath(), "/ZOZID32.INI");
    }
    std::filesystem::current_path(previous);
}

TEST(Settings, ALongCurrentDirectoryKeepsTheWholePath) {
    test::TTempDir dir;
    const std::string deep = dir.Path() + "/" + std::string(150, 'd');
    std::filesystem::create_directory(deep);
    std::filesystem::current_path(deep);
    TScriptedServices services;
    {
        TMainForm form(services);
        form.show();
        form.close();
    }
    EXPECT_FALSE(ReadFileBytes(deep + "/ZOZID32.INI").empty());
    std::filesystem::current_path(dir.Path());
}

// A folder whose whole path is a few bytes short of PATH_MAX, made and
// entered a step at a time (no single path names it): the settings and the
// answer file are found and written by their names in it.
TEST(Settings, AFolderDeepToThePathLimitWorks) {
    test::TTempDir dir;
    const std::string answers = ReadFileBytes(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT");
    std::vector<std::string> made;
    const std::size_t target = PATH_MAX - 6;
    for (std::size_t length = dir.Path().size(); length < target;) {
        const std::size_t room = target - length - 1; // one byte for the separator
        std::string name(std::min<std::size_t>(room, 200), 'd');
        if (name.empty()) break;
        name.back() = static_cast<char>('a' + made.size() % 26);
        ASSERT_EQ(::mkdir(name.c_str(), 0755), 0) << std::strerror(errno);
        ASSERT_EQ(::chdir(name.c_str()), 0);
        made.push_back(name);
        length += name.size() + 1;
    }
    std::string cwd(PATH_MAX, '\0');
    ASSERT_NE(::getcwd(cwd.data(), cwd.size()), nullptr);
    ASSERT_EQ(std::strlen(cwd.c_str()), target);
    // Its whole path and a file's name are more than the system takes.
    EXPECT_EQ(::access((cwd.c_str() + std::string("/BQUIN610.DAT")).c_str(), F_OK), -1);
    EXPECT_EQ(errno, ENAMETOOLONG);

    WriteFileBytes("ZOZID32.INI", "[User]\r\nName=deep\r\n");
    WriteFileBytes("BQUIN610.DAT", answers);
    TScriptedServices services;
    {
        TMainForm form(services);
        form.show();
        EXPECT_EQ(form.PlayerSettings().UserNameText(), "deep" + std::string(16, ' '));
        LoadStarted(form, 6, 1);
        form.Execute(TCommand::ToggleAnswerViewer);
        ASSERT_NE(form.AnswerViewer(), nullptr) << form.Message().toStdString();
        EXPECT_EQ(form.AnswerViewer()->RecordNumber->text(), QStringLiteral("閲覧番号: 1 (1-442)"));
        form.close();
    }
    EXPECT_EQ(services.Messages, std::vector<std::string>{});
    const std::string written = ReadFileBytes("ZOZID32.INI");
    EXPECT_NE(written.find("[Point]\r\nLeft=10\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Name=deep"), std::string::npos);

    // Out again a step at a time, removing what was made.
    for (const char* name : {"ZOZID32.INI", "BQUIN610.DAT"}) ::unlink(name);
    for (auto name = made.rbegin(); name != made.rend(); ++name) {
        ASSERT_EQ(::chdir(".."), 0);
        EXPECT_EQ(::rmdir(name->c_str()), 0);
    }
}

const char* const kPositionKeys[] = {"Left",        "Top",        "RectDlgLeft", "RectDlgTop",
                                     "ShowAllLeft", "ShowAllTop", "ShowPatLeft", "ShowPatTop",
                                     "UserDlgLeft", "UserDlgTop", "AbotDlgLeft", "AbotDlgTop"};

// Whatever number a position key holds (the ends of the int range, numbers
// past it, garbage), the game starts, the viewers and the dialogs open on a
// screen, and the positions written back are within the limit, the main
// window's on a screen. Under the sanitizers an overflow anywhere aborts.
TEST(Settings, AnyStoredPositionIsClampedBeforeUse) {
    const char* const values[] = {"-2147483648", "2147483647",   "0x7FFFFFFF", "0x80000000",
                                  "2147483648",  "-99999999999", "1000001",    "-1000001",
                                  "junk",        "1e9"};
    const auto onAScreen = [](const QWidget& w) {
        const QList<QRect> areas = ScreenAreas();
        return std::any_of(areas.begin(), areas.end(),
                           [&](const QRect& a) { return a.intersects(w.frameGeometry()); });
    };
    for (const char* value : values) {
        SCOPED_TRACE(value);
        test::TTempDir dir;
        std::string ini = "[Point]\r\n";
        for (const char* key : kPositionKeys) ini += std::string(key) + "=" + value + "\r\n";
        WriteFileBytes("ZOZID32.INI", ini);
        const std::string answers = ReadFileBytes(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT");
        WriteFileBytes("BQUIN610.DAT", answers);
        TScriptedServices services;
        {
            TMainForm form(services);
            form.show();
            EXPECT_TRUE(onAScreen(form));
            for (const TWindowPos* p :
                 {&form.PlayerSettings().RectDlgPos, &form.PlayerSettings().AnswerViewerPos,
                  &form.PlayerSettings().ShapeViewerPos, &form.PlayerSettings().UserDlgPos,
                  &form.PlayerSettings().AboutBoxPos}) {
                EXPECT_LE(std::abs(p->Left), kPositionLimit);
                EXPECT_LE(std::abs(p->Top), kPositionLimit);
            }
            LoadStarted(form, 6, 1);
            // Each dialog opens on a screen and is closed by its close box.
            for (TCommand command : {TCommand::ChoiceRect, TCommand::User, TCommand::About}) {
                bool shownOnScreen = false;
                test::TOnNextModal driver([&](QWidget* w) {
                    shownOnScreen = onAScreen(*w);
                    w->close();
                });
                form.Execute(command);
                EXPECT_TRUE(driver.Seen) << static_cast<int>(command);
                EXPECT_TRUE(shownOnScreen) << static_cast<int>(command);
            }
            // Both viewers, with a saved shape (the first solution of start 1).
            TPuzzleState done = form.Game();
            std::copy_n(answers.begin() + 3, 69, done.Cells.begin());
            ASSERT_TRUE(AppendShapeRecord(done, form.PlayerSettings().UserName, services.Clock));
            form.Execute(TCommand::ToggleAnswerViewer);
            form.Execute(TCommand::ToggleShapeViewer);
            ASSERT_NE(form.AnswerViewer(), nullptr);
            ASSERT_NE(form.ShapeViewer(), nullptr);
            EXPECT_TRUE(onAScreen(*form.AnswerViewer()));
            EXPECT_TRUE(onAScreen(*form.ShapeViewer()));
            form.close();
        }
        const TIniFile back("ZOZID32.INI");
        for (const char* key : kPositionKeys) {
            const std::int32_t v = back.ReadInteger("Point", key, INT32_MIN);
            EXPECT_LE(std::abs(static_cast<std::int64_t>(v)), kPositionLimit) << key;
        }
    }
}

// Waits (at most ten seconds) until the file's bytes satisfy done.
bool FileBecomes(const std::function<bool(const std::string&)>& done) {
    return QTest::qWaitFor([&] { return done(ReadFileBytes("ZOZID32.INI")); }, 10000);
}

// Two games in one folder: a key one of them changed survives the other's
// writes (the name that one changed, the place the other moved its window
// to), whichever closes last; a key both changed holds the later change.
TEST(Settings, TwoGamesKeepEachOthersChanges) {
    test::TTempDir dir;
    TScriptedServices services;
    const auto written = [](TMainForm& form) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return SettingsFileOf(form)->Settled(); }, 10000));
    };
    TMainForm a(services), b(services);
    a.show();
    b.show();
    RenameThroughTheDialog(a, QStringLiteral("aaa"));
    a.close();
    b.move(40, 50);
    b.close();
    std::string expected = kFreshIni + "aaa" + std::string(17, ' ') + "\r\n";
    expected.replace(expected.find("Left=10\r\nTop=10"), 15, "Left=40\r\nTop=50");
    expected.replace(expected.find("UserDlgLeft=155\r\nUserDlgTop=140"), 31,
                     "UserDlgLeft=" + std::to_string(a.PlayerSettings().UserDlgPos.Left) +
                         "\r\nUserDlgTop=" + std::to_string(a.PlayerSettings().UserDlgPos.Top));
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), expected);
    // Both change the name, each change written as it is made (a moment
    // later); the one that closes last changed it first: the later stays.
    TMainForm c(services), d(services);
    c.show();
    d.show();
    RenameThroughTheDialog(c, QStringLiteral("ccc"));
    written(c);
    RenameThroughTheDialog(d, QStringLiteral("ddd"));
    written(d);
    d.close();
    c.close();
    EXPECT_NE(ReadFileBytes("ZOZID32.INI").find("Name=ddd "), std::string::npos);
}

// What the player changes reaches the file a moment later, without a close
// (a game killed afterwards loses nothing): the bytes a close would write.
// With nothing changed nothing is written.
TEST(Settings, AChangeIsWrittenSoonWithoutAClose) {
    test::TTempDir dir;
    TScriptedServices services;
    TMainForm form(services);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
    EXPECT_FALSE(SettingsFileOf(form)->Store().Pending());
    form.move(40, 50);
    RenameThroughTheDialog(form, QStringLiteral("soon"));
    std::string expected = kFreshIni + "soon" + std::string(16, ' ') + "\r\n";
    expected.replace(expected.find("Left=10\r\nTop=10"), 15, "Left=40\r\nTop=50");
    expected.replace(expected.find("UserDlgLeft=155\r\nUserDlgTop=140"), 31,
                     "UserDlgLeft=" + std::to_string(form.PlayerSettings().UserDlgPos.Left) +
                         "\r\nUserDlgTop=" + std::to_string(form.PlayerSettings().UserDlgPos.Top));
    EXPECT_TRUE(FileBecomes([&](const std::string& ini) { return ini == expected; }))
        << ReadFileBytes("ZOZID32.INI");
    form.close();
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), expected);
}

// The settings file's lock held by another program (flock(1)): the game
// does not wait for it; what changed stays pending and is written once the
// lock is free. At the close the lock is waited for only a moment, then the
// player is told the file is in use, and the file is as it was.
TEST(Settings, ALockedFileHoldsNothingUpAndLosesNothing) {
    test::TTempDir dir;
    WriteFileBytes("ZOZID32.INI", "[User]\r\nName=old\r\n");
    const auto holdLock = [] {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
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
        EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "flock(1) did not take the lock";
        ::close(ready[0]);
        return holder;
    };
    const auto letGo = [](pid_t holder) {
        ::kill(-holder, SIGKILL);
        int status = 0;
        ::waitpid(holder, &status, 0);
    };
    TScriptedServices services;
    TMainForm form(services);
    form.show();
    pid_t holder = holdLock();
    // Each of these returns while the lock is held: none waits for it.
    RenameThroughTheDialog(form, QStringLiteral("held"));
    form.move(40, 50);
    ProgressOf(form)->ToggleStatusLine();
    QApplication::processEvents();
    EXPECT_TRUE(SettingsFileOf(form)->Store().Pending());
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), "[User]\r\nName=old\r\n");
    letGo(holder);
    EXPECT_TRUE(FileBecomes([](const std::string& ini) {
        return ini.find("Name=held") != std::string::npos &&
               ini.find("Left=40\r\nTop=50") != std::string::npos &&
               ini.find("StatusLine=1") != std::string::npos;
    })) << ReadFileBytes("ZOZID32.INI");
    EXPECT_TRUE(services.Messages.empty());
    EXPECT_EQ(form.Message(), QString()); // a delay is no failure: nothing said

    const std::string before = ReadFileBytes("ZOZID32.INI");
    holder = holdLock();
    form.move(60, 70);
    testing::internal::CaptureStderr();
    form.close();
    const std::string err = testing::internal::GetCapturedStderr();
    letGo(holder);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), before);
    EXPECT_NE(err.find("ファイルを別のプログラムが使用中です"), std::string::npos) << err;
    ASSERT_EQ(services.Messages.size(), 1u);
    EXPECT_NE(services.Messages[0].find("ファイルを別のプログラムが使用中です"), std::string::npos);
}

} // namespace
} // namespace zz
