/*
 * Checks how TIniFile parses INI text and what bytes a write leaves on disk. The tests put exact
 * bytes into a temporary folder, read or change keys through a TIniFile, and compare the whole
 * file, so a lost line or a wrong line end shows up. WriteInteger and WriteString reach the disk
 * by themselves, while SetInteger and SetString wait for Save. Where permissions matter, the write
 * runs through AsUnprivileged, since root is not held back by mode bits.
 */
#include "platform/ini_file.h"
#include "tests/support/test_dir.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zz {
namespace {

using test::AsUnprivileged;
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

// The trimmed value has to be a number from end to end: an optional sign, then decimal digits or
// 0x with hex digits. Other text gives the default, 99, which no valid row has as its result. Hex
// may fill all 32 bits, so 0xFFFFFFFF reads as -1, but decimal 2147483648 is one past the largest
// value and is refused, not wrapped.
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
    // Top stands only in the second [POINT]. Sections of the same name are not merged, so the
    // search ends in the first one and gives the default.
    EXPECT_EQ(ini.ReadInteger("Point", "Top", 0), 0);
}

// Spaces around a value are dropped unless a pair of quotes holds them, and the quotes are not
// part of the result. Bytes above 0x7F come back as they stand in the file, with no change of
// character set.
TEST(IniFile, StringsAreRawBytesTrimmedAndUnquoted) {
    TTempDir dir;
    WriteFileBytes("A.INI", "[User]\r\nName=  \x90\xC2\x93\xBA  \r\nQ=\"  x  \"\r\nE=\r\n");
    const TIniFile ini("A.INI");
    EXPECT_EQ(ini.ReadString("User", "Name", ""), "\x90\xC2\x93\xBA");
    EXPECT_EQ(ini.ReadString("User", "Q", ""), "  x  ");
    // A key with nothing after its = is present, so it gives the empty text and not the default.
    EXPECT_EQ(ini.ReadString("User", "E", "def"), "");
}

TEST(IniFile, WritingCreatesTheFileWithCrLf) {
    TTempDir dir;
    TIniFile ini("NEW.INI");
    ASSERT_TRUE(ini.WriteInteger("Point", "Left", 10));
    ASSERT_TRUE(ini.WriteInteger("Point", "Top", -3));
    ASSERT_TRUE(ini.WriteString("User", "Name", "\x90\xC2\x93\xBA  "));
    ASSERT_TRUE(ini.WriteInteger("Point", "Top", 4)); // replaced in place
    // An empty line sets off a section added after existing text; the first section of a new file
    // gets none.
    EXPECT_EQ(ReadFileBytes("NEW.INI"),
              "[Point]\r\nLeft=10\r\nTop=4\r\n\r\n[User]\r\nName=\x90\xC2\x93\xBA  \r\n");
    const TIniFile back("NEW.INI");
    EXPECT_EQ(back.ReadInteger("point", "top", 0), 4);
}

// CR LF, LF and a lone CR all end a line, in any mix; the rewrite keeps
// every line and ends each with CR LF.
TEST(IniFile, LinesEndWithCrLfLfOrCrAlone) {
    struct TCase {
        const char* Name;
        // The last row below traces as follows: CR LF and CR are two empty lines, CR ends [Point],
        // the next CR LF is an empty line, LF ends Left=1, and the CR after it is one more empty
        // line. So LF CR counts as two ends, unlike CR LF.
        std::string Text, Written;
    } cases[] = {
        {"CR LF", "[Point]\r\nLeft=1\r\nTop=2\r\n", "[Point]\r\nLeft=5\r\nTop=2\r\n"},
        {"LF", "[Point]\nLeft=1\nTop=2\n", "[Point]\r\nLeft=5\r\nTop=2\r\n"},
        {"CR", "[Point]\rLeft=1\rTop=2\r", "[Point]\r\nLeft=5\r\nTop=2\r\n"},
        {"CR, no last end", "[Point]\rLeft=1\rTop=2", "[Point]\r\nLeft=5\r\nTop=2\r\n"},
        {"mixed", "[Point]\rLeft=1\nTop=2\r\n", "[Point]\r\nLeft=5\r\nTop=2\r\n"},
        {"empty lines of each kind", "\r\n\r[Point]\r\r\nLeft=1\n\rTop=2",
         "\r\n\r\n[Point]\r\n\r\nLeft=5\r\n\r\nTop=2\r\n"},
    };
    TTempDir dir;
    for (const TCase& c : cases) {
        WriteFileBytes("A.INI", c.Text);
        TIniFile ini("A.INI");
        EXPECT_EQ(ini.ReadInteger("Point", "Left", 0), 1) << c.Name;
        EXPECT_EQ(ini.ReadInteger("Point", "Top", 0), 2) << c.Name;
        ini.SetInteger("Point", "Left", 5);
        ASSERT_TRUE(ini.Save()) << c.Name;
        EXPECT_EQ(ReadFileBytes("A.INI"), c.Written) << c.Name;
    }
}

// A new key goes after the last line with text in its section, ahead of the empty line before
// [Extra]. A replaced key keeps the spelling the file has, so writing top gives Top=9, and a line
// without = stays with its spaces.
TEST(IniFile, WritingKeepsEveryOtherLine) {
    TTempDir dir;
    WriteFileBytes("A.INI",
                   "; comment\n[Point]\nLeft=1\n  odd line  \nTop=2\n\n[Extra]\nX=\x82\xA0\n");
    TIniFile ini("A.INI");
    ASSERT_TRUE(ini.WriteInteger("POINT", "top", 9));
    ASSERT_TRUE(ini.WriteInteger("Point", "RectDlgLeft", 175));
    // CR and LF in a value each become a space; written raw, they would split the value and leave
    // break as a line of its own.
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

// A folder that the unprivileged user cannot write into.
void LockedFolder(const std::string& path) {
    ASSERT_EQ(::chmod(".", 0755), 0); // the temporary folder is private to its owner
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    // Under root the folder belongs to root, and 0755 already keeps other users from writing.
    // Without root the test owns the folder, so it has to take the write bit from itself.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(path.c_str(), 0555), 0);
    }
}

// A file that the unprivileged user may write.
void UserFile(const std::string& path, const std::string& bytes, mode_t mode) {
    WriteFileBytes(path, bytes);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

using test::Listing;

TEST(IniFile, AReadOnlyFileFailsAndStaysAsItWas) {
    TTempDir dir;
    LockedFolder("locked");
    UserFile("RO.INI", "[Point]\r\nLeft=1\r\n", 0444);
    UserFile("locked/RO.INI", "[Point]\r\nLeft=1\r\n", 0444);
    // Run without root, the temporary folder is writable, so a new file could be renamed over
    // RO.INI there despite its mode. The write has to respect the file's own mode in both places.
    for (const char* path : {"RO.INI", "locked/RO.INI"}) {
        const auto saved = AsUnprivileged([&] {
            TIniFile ini(path);
            return ini.WriteInteger("Point", "Left", 2);
        });
        if (!saved) GTEST_SKIP() << "cannot run as an unprivileged user";
        EXPECT_FALSE(*saved) << path;
        EXPECT_EQ(ReadFileBytes(path), "[Point]\r\nLeft=1\r\n") << path;
    }
}

// A writable file in a folder where no new file can be made is rewritten in
// place, longer or shorter, and nothing is left beside it.
TEST(IniFile, AWritableFileInAReadOnlyFolderIsRewrittenInPlace) {
    TTempDir dir;
    LockedFolder("locked");
    const std::string before = "; keep\r\n[Point]\r\nLeft=1\r\nTop=123456789\r\n";
    UserFile("locked/A.INI", before, 0644);
    struct stat st {};
    ASSERT_EQ(::stat("locked/A.INI", &st), 0);
    const auto saved = AsUnprivileged([] {
        TIniFile ini("locked/A.INI");
        ini.SetInteger("Point", "Left", 22);
        ini.SetString("User", "Name", "abc");
        return ini.Save();
    });
    if (!saved) GTEST_SKIP() << "cannot run as an unprivileged user";
    ASSERT_TRUE(*saved);
    const std::string longer =
        "; keep\r\n[Point]\r\nLeft=22\r\nTop=123456789\r\n\r\n[User]\r\nName=abc\r\n";
    EXPECT_EQ(ReadFileBytes("locked/A.INI"), longer);
    EXPECT_EQ(Listing("locked"), std::vector<std::string>{"A.INI"});
    struct stat after {};
    ASSERT_EQ(::stat("locked/A.INI", &after), 0);
    EXPECT_EQ(after.st_ino, st.st_ino); // the same file, not a new one

    // Top goes from nine digits to one, so the new text is eight bytes shorter. Without a cut to
    // the new length, the last eight bytes of the old text would remain at the end.
    ASSERT_EQ(AsUnprivileged([] {
                  TIniFile ini("locked/A.INI");
                  ini.SetInteger("Point", "Top", 1);
                  return ini.Save();
              }),
              std::optional<bool>(true));
    EXPECT_EQ(ReadFileBytes("locked/A.INI"),
              "; keep\r\n[Point]\r\nLeft=22\r\nTop=1\r\n\r\n[User]\r\nName=abc\r\n");
}

// When the longer text does not fit (here: a file size limit), the rewrite
// in place fails before a byte changes.
TEST(IniFile, ARewriteInPlaceThatDoesNotFitLeavesTheFile) {
    TTempDir dir;
    LockedFolder("locked");
    const std::string before = "[Point]\r\nLeft=1\r\n";
    UserFile("locked/A.INI", before, 0644);
    const auto saved = AsUnprivileged([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // The file holds 17 bytes, so a limit of 21 leaves room for the old text but not for a
        // name of 200 letters. A write at the limit returns an error because SIGXFSZ is ignored
        // above; by default that signal ends the process.
        const rlimit limit{before.size() + 4, before.size() + 4};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return true; // reads as a failed test
        TIniFile ini("locked/A.INI");
        ini.SetString("User", "Name", std::string(200, 'n'));
        return ini.Save();
    });
    if (!saved) GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_FALSE(*saved);
    EXPECT_EQ(ReadFileBytes("locked/A.INI"), before);
    EXPECT_EQ(Listing("locked"), std::vector<std::string>{"A.INI"});
}

// A settings file that is a symbolic link stays one: the file it points to
// gets the new text (also through a second link, or when it does not exist
// yet).
TEST(IniFile, ASymbolicLinkStaysAndItsTargetIsRewritten) {
    TTempDir dir;
    ASSERT_EQ(::mkdir("real", 0755), 0);
    WriteFileBytes("real/z.ini", "[Point]\r\nLeft=1\r\n");
    ASSERT_EQ(::symlink("real/z.ini", "A.INI"), 0);
    ASSERT_EQ(::symlink((dir.Path() + "/A.INI").c_str(), "B.INI"), 0);
    ASSERT_EQ(::symlink("real/missing.ini", "C.INI"), 0);
    for (const char* link : {"A.INI", "B.INI"}) {
        TIniFile ini(link);
        // The first pass writes 2 through A.INI, so B.INI reads 2 and not 1, which shows that both
        // names lead to one file.
        EXPECT_EQ(ini.ReadInteger("Point", "Left", 0), std::string(link) == "A.INI" ? 1 : 2);
        EXPECT_TRUE(ini.WriteInteger("Point", "Left", 2));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
    EXPECT_EQ(ReadFileBytes("real/z.ini"), "[Point]\r\nLeft=2\r\n");
    TIniFile dangling("C.INI");
    EXPECT_TRUE(dangling.WriteInteger("Point", "Top", 3));
    EXPECT_TRUE(std::filesystem::is_symlink("C.INI"));
    EXPECT_EQ(ReadFileBytes("real/missing.ini"), "[Point]\r\nTop=3\r\n");
    EXPECT_EQ(Listing("real"), (std::vector<std::string>{"missing.ini", "z.ini"}));
}

// The first three bytes are the UTF-8 mark. Left in the text, they would keep the first line from
// starting with [ and [Point] would not be found. [User] gets no empty line before it, since the
// rewrite adds one just for a section it creates.
TEST(IniFile, AByteOrderMarkIsSkippedAndKept) {
    TTempDir dir;
    WriteFileBytes("A.INI", "\xEF\xBB\xBF[Point]\r\nLeft=5\r\n[User]\r\nName=x\r\n");
    TIniFile ini("A.INI");
    EXPECT_EQ(ini.ReadInteger("Point", "Left", 0), 5); // the first section is found
    EXPECT_TRUE(ini.WriteInteger("Point", "Left", 6));
    EXPECT_EQ(ReadFileBytes("A.INI"), "\xEF\xBB\xBF[Point]\r\nLeft=6\r\n[User]\r\nName=x\r\n");
}

// Set changes only the copy in memory; Save writes everything once.
TEST(IniFile, ManyKeysAreWrittenInOneSave) {
    TTempDir dir;
    WriteFileBytes("A.INI", "[Point]\r\nLeft=1\r\n");
    TIniFile ini("A.INI");
    ini.SetInteger("Point", "Left", 2);
    ini.SetInteger("Point", "Top", 3);
    ini.SetString("User", "Name", "n");
    EXPECT_TRUE(ini.HasKey("point", "TOP"));
    EXPECT_FALSE(ini.HasKey("Point", "Width"));
    EXPECT_EQ(ReadFileBytes("A.INI"), "[Point]\r\nLeft=1\r\n");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadFileBytes("A.INI"), "[Point]\r\nLeft=2\r\nTop=3\r\n\r\n[User]\r\nName=n\r\n");
}

TEST(IniFile, APipeInThePlaceOfTheFileReadsAsEmpty) {
    TTempDir dir;
    ASSERT_EQ(::mkfifo("PIPE.INI", 0644), 0);
    // Opening a pipe for reading normally waits for a writer. None ever comes here, so a plain
    // blocking open would hang the test.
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
