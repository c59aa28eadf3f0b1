#include "platform/sjis.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "ui/main_form.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zz {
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
        EXPECT_EQ(form.Settings.UserNameText(), Sjis("青銅の亀") + std::string(12, ' '));
        EXPECT_EQ(form.Settings.UserName[20], '\0');
        EXPECT_EQ(form.Settings.CurrentDir, dir.Path());
        EXPECT_EQ(form.Settings.IniPath, dir.Path() + "/ZOZID32.INI");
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
    const TSettings& s = form.Settings;
    EXPECT_EQ(form.pos(), QPoint(120, 32));
    EXPECT_EQ(s.RectDlgPos, (TWindowPos{1, 2}));
    EXPECT_EQ(s.AnswerViewerPos, (TWindowPos{3, 4}));
    EXPECT_EQ(s.ShapeViewerPos, (TWindowPos{5, 6}));
    EXPECT_EQ(s.UserDlgPos, (TWindowPos{7, 8}));
    EXPECT_EQ(s.AboutBoxPos, (TWindowPos{9, 110})); // "junk" reads as the default
    EXPECT_EQ(s.UserNameText(), Sjis("ＡＢＣ") + std::string(14, ' '));

    form.Settings.RectDlgPos = {300, 301};
    form.show();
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
    EXPECT_EQ(form.Settings.UserNameText(), Sjis("aあいうえおかきくけ") + " ");
    EXPECT_EQ(FromSjis(form.Settings.UserNameText()), "aあいうえおかきくけ ");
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

// A 55 MB settings file is written once at close, not once per key. (The
// bound only catches a write per key; the figure is in the benchmarks.)
TEST(Settings, AHugeSettingsFileIsWrittenOnceAndKeptWhole) {
    test::TTempDir dir;
    std::string big = kFreshIni + Sjis("青銅の亀") + std::string(12, ' ') + "\r\n[Notes]\r\n";
    const std::string line = "note=" + std::string(90, 'n') + "\r\n";
    while (big.size() < 55u * 1024 * 1024) big += line;
    WriteFileBytes("ZOZID32.INI", big);
    TScriptedServices services;
    TMainForm form(services);
    form.show();
    const auto start = std::chrono::steady_clock::now();
    form.close();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::seconds(5));
    EXPECT_TRUE(ReadFileBytes("ZOZID32.INI") == big); // byte for byte, without printing 55 MB
}

TEST(Settings, InTheRootTheFileHasOneSeparator) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path("/");
    TScriptedServices services;
    {
        TMainForm form(services); // never closed, so nothing is written to the root
        EXPECT_EQ(form.Settings.CurrentDir, "");
        EXPECT_EQ(form.Settings.IniPath, "/ZOZID32.INI");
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

} // namespace
} // namespace zz
