#include "platform/ini_file.h"
#include "tests/support/test_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zz {
namespace {

using test::ReadFileBytes;
using test::TTempDir;
using test::WriteFileBytes;

TEST(IniFile, MissingFileSectionOrKeyGivesTheDefault) {
    TTempDir dir;
    const TIniFile missing("NONE.INI");
    EXPECT_EQ(missing.ReadInteger("Point", "Left", 10), 10);
    EXPECT_EQ(missing.ReadString("User", "Name", "def"), "def");

    WriteFileBytes("A.INI", "Left=1\r\n[Point]\r\nTop=2\r\n[Other]\r\nLeft=3\r\n");
    const TIniFile ini("A.INI");
    EXPECT_EQ(ini.ReadInteger("Point", "Left", 10), 10); // the key before any section is no key
    EXPECT_EQ(ini.ReadInteger("Point", "Top", 10), 2);
    EXPECT_EQ(ini.ReadInteger("User", "Top", 7), 7);
}

TEST(IniFile, IntegerSyntax) {
    struct TCase {
        const char* Text;
        std::int32_t Expected;
    } cases[] = {
        {"12", 12},
        {" 12 ", 12},
        {"-5", -5},
        {"+7", 7},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-0x10", -16},
        {"0xFFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 99},
        {"12abc", 99},
        {"abc", 99},
        {"", 99},
        {"0x", 99},
        {"0x123456789", 99},
        {"1 2", 99},
        {"$10", 99},
        {"--1", 99},
        {"1.5", 99},
    };
    TTempDir dir;
    for (const TCase& c : cases) {
        WriteFileBytes("I.INI", std::string("[S]\r\nK=") + c.Text + "\r\n");
        const TIniFile ini("I.INI");
        EXPECT_EQ(ini.ReadInteger("S", "K", 99), c.Expected) << '"' << c.Text << '"';
    }
}

TEST(IniFile, NamesMatchWithoutCaseAndTheFirstSectionWins) {
    TTempDir dir;
    WriteFileBytes("A.INI", "[point]\nLEFT = 5\n\n[POINT]\nLeft=6\nTop=8\n");
    const TIniFile ini("A.INI");
    EXPECT_EQ(ini.ReadInteger("Point", "left", 0), 5);
    EXPECT_EQ(ini.ReadInteger("Point", "Top", 0), 0);
}

TEST(IniFile, StringsAreRawBytesTrimmedAndUnquoted) {
    TTempDir dir;
    WriteFileBytes("A.INI", "[User]\r\nName=  \x90\xC2\x93\xBA  \r\nQ=\"  x  \"\r\nE=\r\n");
    const TIniFile ini("A.INI");
    EXPECT_EQ(ini.ReadString("User", "Name", ""), "\x90\xC2\x93\xBA");
    EXPECT_EQ(ini.ReadString("User", "Q", ""), "  x  ");
    EXPECT_EQ(ini.ReadString("User", "E", "def"), "");
}

TEST(IniFile, WritingCreatesTheFileWithCrLf) {
    TTempDir dir;
    TIniFile ini("NEW.INI");
    ASSERT_TRUE(ini.WriteInteger("Point", "Left", 10));
    ASSERT_TRUE(ini.WriteInteger("Point", "Top", -3));
    ASSERT_TRUE(ini.WriteString("User", "Name", "\x90\xC2\x93\xBA  "));
    ASSERT_TRUE(ini.WriteInteger("Point", "Top", 4)); // replaced in place
    EXPECT_EQ(ReadFileBytes("NEW.INI"),
              "[Point]\r\nLeft=10\r\nTop=4\r\n\r\n[User]\r\nName=\x90\xC2\x93\xBA  \r\n");
    const TIniFile back("NEW.INI");
    EXPECT_EQ(back.ReadInteger("point", "top", 0), 4);
}

TEST(IniFile, WritingKeepsEveryOtherLine) {
    TTempDir dir;
    WriteFileBytes("A.INI",
                   "; comment\n[Point]\nLeft=1\n  odd line  \nTop=2\n\n[Extra]\nX=\x82\xA0\n");
    TIniFile ini("A.INI");
    ASSERT_TRUE(ini.WriteInteger("POINT", "top", 9));
    ASSERT_TRUE(ini.WriteInteger("Point", "RectDlgLeft", 175));
    ASSERT_TRUE(ini.WriteString("Extra", "Y", "line\r\nbreak"));
    EXPECT_EQ(ReadFileBytes("A.INI"),
              "; comment\r\n[Point]\r\nLeft=1\r\n  odd line  \r\nTop=9\r\nRectDlgLeft=175\r\n"
              "\r\n[Extra]\r\nX=\x82\xA0\r\nY=line  break\r\n");
}

TEST(IniFile, AnUnreachablePlaceFails) {
    TTempDir dir;
    WriteFileBytes("plain", "x");
    TIniFile ini("plain/A.INI"); // a file where a folder should be: fails even for root
    EXPECT_FALSE(ini.WriteInteger("Point", "Left", 2));
    EXPECT_EQ(ReadFileBytes("plain"), "x");
}

TEST(IniFile, ReadOnlyFileOrFolderFailsAndLeavesTheFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    TTempDir dir;
    WriteFileBytes("RO.INI", "[Point]\r\nLeft=1\r\n");
    ::chmod("RO.INI", 0444);
    TIniFile ro("RO.INI");
    EXPECT_FALSE(ro.WriteInteger("Point", "Left", 2));
    EXPECT_EQ(ReadFileBytes("RO.INI"), "[Point]\r\nLeft=1\r\n");

    ::mkdir("locked", 0755);
    WriteFileBytes("locked/A.INI", "[Point]\r\nLeft=1\r\n");
    ::chmod("locked", 0555);
    TIniFile locked("locked/A.INI");
    EXPECT_FALSE(locked.WriteInteger("Point", "Left", 2));
    EXPECT_EQ(ReadFileBytes("locked/A.INI"), "[Point]\r\nLeft=1\r\n");
}

TEST(IniFile, APipeInThePlaceOfTheFileReadsAsEmpty) {
    TTempDir dir;
    ASSERT_EQ(::mkfifo("PIPE.INI", 0644), 0);
    const TIniFile ini("PIPE.INI");
    EXPECT_EQ(ini.ReadInteger("Point", "Left", 10), 10);
}

TEST(IniFile, AFolderInThePlaceOfTheFileIsNotReplaced) {
    TTempDir dir;
    ::mkdir("DIR.INI", 0755);
    TIniFile ini("DIR.INI");
    EXPECT_EQ(ini.ReadInteger("Point", "Left", 10), 10);
    EXPECT_FALSE(ini.WriteInteger("Point", "Left", 2));
    struct stat st {};
    ASSERT_EQ(::stat("DIR.INI", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

} // namespace
} // namespace zz
