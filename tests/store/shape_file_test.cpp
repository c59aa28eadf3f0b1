#include "store/shape_file.h"

#include "core/xstart.h"
#include "platform/sjis.h"
#include "store/shape_pages.h"
#include "tests/support/boards.h"
#include "tests/support/sanitizer.h"
#include "tests/support/test_dir.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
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

constexpr TLocalTime kClock{2001, 2, 3, 9, 5};

// The player's name as the game keeps it.
const TUserName& PlayerName() {
    static const TUserName name = FitUserName(ToSjis("青銅の亀"));
    return name;
}

// A player on a completed board of rectangle rectKind with X at start k.
TPuzzleState Player(int rectKind, int start) {
    TPuzzleState s;
    test::LoadCompletedBoard(s, rectKind, start);
    return s;
}

// A state of rectangle rectKind whose board holds a letter pattern with no
// mirror symmetry; only the letters matter to the duplicate test.
TPuzzleState Patterned(int rectKind, int salt) {
    TPuzzleState s = GameOfRectangle(rectKind);
    s.XStart = 1; // the file and the code of start 1 (the pattern has no X)
    for (int c = 0; c < s.LineCount(); ++c)
        for (int r = 0; r < s.LineLength(); ++r)
            s.Cells[s.CellIndex(c, r)] =
                static_cast<std::uint8_t>(kPieceLetters[(c * 5 + r * 7 + c * r + salt) % 12]);
    return s;
}

std::string Bytes(const TShapeRecord& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// The X on the start of that code (the game's start names the file and
// the record's code).
void SetCode(TPuzzleState& s, const char* code) {
    const auto& starts = s.Board->Starts();
    for (std::size_t k = 0; k < starts.size(); ++k)
        if (starts[k].Code == code) s.XStart = static_cast<int>(k) + 1;
}

TEST(ShapeFile, FirstSaveCreatesTheFileWithExactlyTheRecordBytes) {
    TTempDir dir;
    TPuzzleState s = Player(6, 1);
    ASSERT_EQ(ShapeFileOf(s), "QUINW6_1.ANS");
    ASSERT_TRUE(AppendShapeRecord(s, PlayerName(), kClock));

    std::string expected = ToSjis("青銅の亀") + std::string(12, ' ') + '\0';
    expected += std::string("0601") + '\0';
    expected += std::string("2001/02/03 09:05") + '\0';
    expected += std::string(reinterpret_cast<const char*>(s.Cells.data()), 80);
    ASSERT_EQ(expected.size(), 123u);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), expected);
    // The grid keeps the line layout: a border byte ends every line and
    // fills the bytes after the last one.
    for (int i : {6, 13, 69, 70, 79}) EXPECT_EQ(expected[43 + i], 'B') << i;
    EXPECT_EQ(expected.find('\\', 43), std::string::npos); // no empty cell in a saved shape

    // The next save goes right after it.
    ASSERT_TRUE(AppendShapeRecord(s, kSolverAuthorName, {2024, 12, 31, 23, 59}));
    const std::string both = ReadFileBytes("QUINW6_1.ANS");
    ASSERT_EQ(both.size(), 246u);
    EXPECT_EQ(both.substr(0, 123), expected);
    EXPECT_EQ(both.substr(123 + 26, 17), std::string("2024/12/31 23:59") + '\0');
}

TEST(ShapeFile, TheSolverSavesUnderItsOwnName) {
    TPuzzleState s = Player(6, 2);
    EXPECT_EQ(std::string(kSolverAuthorName.data(), 21),
              ToSjis("Ｃｏｍ　ちゃん") + std::string(6, ' ') + '\0');
    EXPECT_EQ(FromSjis(std::string(kSolverAuthorName.data(), 14)), "Ｃｏｍ　ちゃん");

    EXPECT_EQ(MakeShapeRecord(s, kSolverAuthorName, kClock).Author, kSolverAuthorName);
    EXPECT_EQ(MakeShapeRecord(s, PlayerName(), kClock).Author, PlayerName());
}

TEST(ShapeFile, MadeIsZeroPaddedLocalTime) {
    const std::pair<TLocalTime, const char*> cases[] = {
        {{2001, 2, 3, 9, 5}, "2001/02/03 09:05"},
        {{1999, 12, 31, 23, 59}, "1999/12/31 23:59"},
        {{2030, 1, 1, 0, 0}, "2030/01/01 00:00"},
        {{12345, 100, -1, 24, 60}, "9999/99/00 24:60"}, // never longer than the field
    };
    for (const auto& [time, text] : cases) {
        EXPECT_EQ(FormatMadeTime(time), text);
        TShapeRecord r = MakeShapeRecord(Patterned(6, 0), PlayerName(), time);
        EXPECT_EQ(std::string(r.Made.data(), 17), std::string(text) + '\0');
    }
}

// The mirror image of a stored shape counts as stored exactly for the codes
// of X starts on a mirror axis, whatever start the board now has.
TEST(ShapeFile, DuplicateAndMirrorRulesFollowTheStoredCode) {
    struct TCase {
        int RectKind;
        const char* Code;
        bool LeftRight, TopBottom;
    } cases[] = {
        {3, "0301", false, true},  {3, "0305", false, true},  {3, "0308", false, true},
        {4, "0401", false, false}, {4, "0405", false, false}, {4, "0406", true, false},
        {5, "0501", false, true},  {5, "0502", false, false}, {5, "0504", false, false},
        {5, "0507", false, true},  {5, "0509", false, true},  {6, "0601", false, false},
        {6, "0606", false, false}, {6, "0607", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        TTempDir dir;
        TPuzzleState stored = Patterned(c.RectKind, 0);
        SetCode(stored, c.Code);
        ASSERT_TRUE(AppendShapeRecord(stored, PlayerName(), kClock));

        TPuzzleState now = stored;
        const auto leftRight = test::MirroredCells(stored, true);
        const auto topBottom = test::MirroredCells(stored, false);
        ASSERT_NE(leftRight, stored.Cells);
        ASSERT_NE(topBottom, stored.Cells);

        EXPECT_EQ(FindSameShape(now), true);
        now.Cells = leftRight;
        EXPECT_EQ(FindSameShape(now), c.LeftRight) << "left-right";
        now.Cells = topBottom;
        EXPECT_EQ(FindSameShape(now), c.TopBottom) << "top-bottom";
        now.Cells = Patterned(c.RectKind, 1).Cells;
        EXPECT_EQ(FindSameShape(now), false) << "another shape";
    }
}

// With real solutions: the mirror of a 15x4 start-6 shape is refused, the
// mirror of a 10x6 shape is a shape of its own.
TEST(ShapeFile, MirroredSolutions) {
    TTempDir dir;
    TPuzzleState s = Player(4, 6);
    ASSERT_TRUE(AppendShapeRecord(s, PlayerName(), kClock));
    s.Cells = test::MirroredCells(s, true);
    EXPECT_EQ(FindSameShape(s), true);

    TPuzzleState t = Player(6, 3);
    ASSERT_TRUE(AppendShapeRecord(t, PlayerName(), kClock));
    for (bool leftRight : {true, false}) {
        t.Cells = test::MirroredCells(Player(6, 3), leftRight);
        EXPECT_EQ(FindSameShape(t), false);
    }
}

TEST(ShapeFile, AllStartsOf20x3ShareOneFileEachRecordWithItsCode) {
    TTempDir dir;
    TPuzzleState first = Player(3, 1);
    ASSERT_EQ(ShapeFileOf(first), "ZOZID320.ANS");
    ASSERT_TRUE(AppendShapeRecord(first, PlayerName(), kClock));
    TPuzzleState fifth = Patterned(3, 4);
    SetCode(fifth, "0305");
    ASSERT_TRUE(AppendShapeRecord(fifth, PlayerName(), kClock));

    const std::string bytes = ReadFileBytes("ZOZID320.ANS");
    ASSERT_EQ(bytes.size(), 246u);
    EXPECT_EQ(bytes.substr(21, 5), std::string("0301") + '\0');
    EXPECT_EQ(bytes.substr(123 + 21, 5), std::string("0305") + '\0');
    EXPECT_EQ(ShapeRecordCount("ZOZID320.ANS"), 2);
    TShapeRecord r{};
    ASSERT_TRUE(ReadShapeRecord("ZOZID320.ANS", 1, r));
    EXPECT_EQ(Bytes(r), bytes.substr(123));

    for (const TPuzzleState* board : {&first, &fifth}) {
        TPuzzleState now = *board;
        EXPECT_EQ(FindSameShape(now), true);
        now.Cells = test::MirroredCells(*board, false);
        EXPECT_EQ(FindSameShape(now), true);
    }
}

// A file cut short inside a record: readers see its whole records, the
// duplicate test never matches the stump, and the next record replaces the
// stump so that every later record stays aligned.
TEST(ShapeFile, PartialTailIsIgnoredAndOverwritten) {
    TTempDir dir;
    TPuzzleState a = Patterned(6, 0), b = Patterned(6, 1), c = Patterned(6, 2);
    for (TPuzzleState* s : {&a, &b, &c}) SetCode(*s, "0601");
    ASSERT_TRUE(AppendShapeRecord(a, PlayerName(), kClock));
    const std::string whole = ReadFileBytes("QUINW6_1.ANS");
    const std::string stump = Bytes(MakeShapeRecord(b, PlayerName(), kClock)).substr(0, 100);
    WriteFileBytes("QUINW6_1.ANS", whole + stump);

    EXPECT_EQ(ShapeRecordCount("QUINW6_1.ANS"), 1);
    TShapeRecord r{};
    EXPECT_FALSE(ReadShapeRecord("QUINW6_1.ANS", 1, r));
    EXPECT_EQ(FindSameShape(b), false);
    EXPECT_EQ(FindSameShape(a), true);

    ASSERT_TRUE(AppendShapeRecord(c, PlayerName(), kClock));
    const std::string after = ReadFileBytes("QUINW6_1.ANS");
    ASSERT_EQ(after.size(), 246u);
    EXPECT_EQ(after.substr(0, 123), whole);
    EXPECT_EQ(after.substr(123), Bytes(MakeShapeRecord(c, PlayerName(), kClock)));
    EXPECT_EQ(FindSameShape(c), true);
}

TEST(ShapeFile, EmptyAndMissingFilesHoldNothing) {
    TTempDir dir;
    TPuzzleState s = Player(6, 1);
    EXPECT_EQ(ShapeRecordCount("QUINW6_1.ANS"), -1);
    EXPECT_EQ(FindSameShape(s), false);
    EXPECT_FALSE(test::ReadFileBytes("QUINW6_1.ANS").size()); // the test creates nothing

    WriteFileBytes("QUINW6_1.ANS", "");
    EXPECT_EQ(ShapeRecordCount("QUINW6_1.ANS"), 0);
    TShapeRecord r{};
    EXPECT_FALSE(ReadShapeRecord("QUINW6_1.ANS", 0, r));
    EXPECT_EQ(FindSameShape(s), false);
    ASSERT_TRUE(AppendShapeRecord(s, PlayerName(), kClock));
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), Bytes(MakeShapeRecord(s, PlayerName(), kClock)));
}

// Names that cannot be opened or created: nothing is found, nothing is
// written, nothing is created and the save says it failed.
TEST(ShapeFile, UnreadableNamesFailWithoutHarm) {
    TTempDir dir;
    ASSERT_EQ(::mkdir("QUINW6_1.ANS", 0755), 0);
    // The game's own file is a folder: nothing found, nothing saved.
    const TPuzzleState s = Player(6, 1);
    EXPECT_EQ(FindSameShape(s), false);
    EXPECT_FALSE(AppendShapeRecord(s, PlayerName(), kClock));
    for (const std::string& name :
         {std::string("QUINW6_1.ANS"), std::string("NO_SUCH_DIR/QUINW6_1.ANS"),
          std::string(300, 'Q'), std::string()}) {
        SCOPED_TRACE(name.substr(0, 30));
        EXPECT_EQ(ShapeRecordCount(name), -1);
        TShapeRecord r{};
        EXPECT_FALSE(ReadShapeRecord(name, 0, r));
    }
    struct stat st {};
    ASSERT_EQ(::stat("QUINW6_1.ANS", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_NE(::stat("NO_SUCH_DIR", &st), 0);
}

// A disk that fills up in the middle of the record: the save reports the
// failure and the file keeps exactly its old bytes, its stump included.
TEST(ShapeFile, FailedWriteLeavesTheFileAsItWas) {
    for (const std::size_t stump : {std::size_t{0}, std::size_t{40}}) {
        SCOPED_TRACE(stump);
        TTempDir dir;
        TPuzzleState s = Player(6, 1);
        ASSERT_TRUE(AppendShapeRecord(s, PlayerName(), kClock));
        const std::string before = ReadFileBytes("QUINW6_1.ANS") + std::string(stump, 'Z');
        WriteFileBytes("QUINW6_1.ANS", before);

        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 123 + 60; // room for part of a second record only
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = AppendShapeRecord(s, PlayerName(), kClock);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(written);
        EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), before);
    }
}

// Records of a damaged file: a code without its zero, a code too short to
// name a start, grid bytes that are no cell codes. The test reads them
// without reading past a field and matches only what is really equal.
TEST(ShapeFile, DamagedRecordsAreComparedSafely) {
    TTempDir dir;
    TPuzzleState s = Patterned(3, 0);
    TShapeRecord odd = MakeShapeRecord(s, PlayerName(), kClock);
    odd.Code = {'0', '3', '0', '1', '7'}; // no zero byte
    TShapeRecord shortCode = MakeShapeRecord(s, PlayerName(), kClock);
    shortCode.Code = {'0', '\0', '\0', '\0', '\0'};
    TShapeRecord junk = MakeShapeRecord(s, PlayerName(), kClock);
    for (std::size_t i = 0; i < junk.Grid.size(); ++i)
        junk.Grid[i] = static_cast<std::uint8_t>(i * 37);
    WriteFileBytes(ShapeFileOf(s), Bytes(junk) + Bytes(shortCode) + Bytes(odd));

    EXPECT_EQ(FieldText(odd.Code), "03017");
    EXPECT_EQ(FieldText(shortCode.Code), "0");
    s.Cells = test::MirroredCells(s, false);
    // only the third record's code allows the mirror image
    EXPECT_EQ(FindSameShape(s), true);
    WriteFileBytes(ShapeFileOf(s), Bytes(junk) + Bytes(shortCode));
    EXPECT_EQ(FindSameShape(s), false);
}

// Random files, mostly bytes of the kinds a record holds: every reader
// takes exactly the whole records, and a save always lands right after them
// and is found again.
TEST(ShapeFile, RandomFilesKeepTheirWholeRecords) {
    std::mt19937 random(20010203);
    const std::string alphabet =
        std::string(kPieceLetters) + std::string("\\B03456 \0\x82\xFF", 11);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        TTempDir dir;
        const int kind = 3 + static_cast<int>(random() % 4);
        const TPuzzleState s = Patterned(kind, static_cast<int>(random() % 12));
        const std::string name = ShapeFileOf(s);
        std::string bytes(random() % 1000, '\0');
        for (char& b : bytes) b = alphabet[random() % alphabet.size()];
        WriteFileBytes(name, bytes);

        const std::int64_t count = static_cast<std::int64_t>(bytes.size() / 123);
        EXPECT_EQ(ShapeRecordCount(name), count);
        TShapeRecord r{};
        for (std::int64_t n = 0; n < count; ++n) {
            ASSERT_TRUE(ReadShapeRecord(name, n, r));
            EXPECT_EQ(Bytes(r), bytes.substr(static_cast<std::size_t>(n) * 123, 123));
        }
        EXPECT_FALSE(ReadShapeRecord(name, count, r));

        ASSERT_TRUE(AppendShapeRecord(s, PlayerName(), kClock));
        const std::string after = ReadFileBytes(name);
        ASSERT_EQ(after.size(), static_cast<std::size_t>(count + 1) * 123);
        EXPECT_EQ(after.substr(0, static_cast<std::size_t>(count) * 123),
                  bytes.substr(0, static_cast<std::size_t>(count) * 123));
        EXPECT_EQ(FindSameShape(s), true);
    }
}

// ---- Deleting a record ---------------------------------------------------------

// The names in the current folder, sorted: a temporary file left behind shows.
std::vector<std::string> FilesHere() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Deletes record n as the viewer does: by the bytes it read there.
bool DeleteAt(const std::string& fileName, std::int64_t n) {
    TShapeRecord shown{};
    ReadShapeRecord(fileName, n, shown); // none: a record no file holds
    return DeleteShapeRecord(fileName, shown, n).Result == TDeleteResult::Deleted;
}

TEST(ShapeFileDelete, RewritesTheFileWithoutTheRecordAndKeepsTheRestByteForByte) {
    TTempDir dir;
    std::string records[4];
    for (int i = 0; i < 4; ++i)
        records[i] = Bytes(MakeShapeRecord(Patterned(6, i), PlayerName(), kClock));
    const std::string stump = "\x82\x62partial"; // a partial record a crash left at the end
    WriteFileBytes("QUINW6_1.ANS", records[0] + records[1] + records[2] + records[3] + stump);
    ::chmod("QUINW6_1.ANS", 0640);

    ASSERT_TRUE(DeleteAt("QUINW6_1.ANS", 1));
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), records[0] + records[2] + records[3] + stump);
    struct stat st {};
    ASSERT_EQ(::stat("QUINW6_1.ANS", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_TRUE(DeleteAt("QUINW6_1.ANS", 2)); // the last whole one
    ASSERT_TRUE(DeleteAt("QUINW6_1.ANS", 0));
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), records[2] + stump);
    EXPECT_EQ(ReadShapeRecords("QUINW6_1.ANS").size(), 1u);
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"QUINW6_1.ANS"}); // nothing left behind
}

TEST(ShapeFileDelete, AFailedDeleteLosesNothing) {
    TTempDir dir;
    const std::string bytes = Bytes(MakeShapeRecord(Patterned(6, 1), PlayerName(), kClock)) +
                              Bytes(MakeShapeRecord(Patterned(6, 2), PlayerName(), kClock));
    WriteFileBytes("QUINW6_1.ANS", bytes);
    // No such record, no such file.
    EXPECT_FALSE(DeleteAt("QUINW6_1.ANS", 2));
    EXPECT_FALSE(DeleteAt("QUINW6_1.ANS", -1));
    EXPECT_FALSE(DeleteAt("QUINW6_2.ANS", 0));
    EXPECT_NE(::access("QUINW6_2.ANS", F_OK), 0);
    // A folder in the file's place is not rewritten.
    ASSERT_EQ(::mkdir("QUINW6_3.ANS", 0755), 0);
    EXPECT_FALSE(DeleteAt("QUINW6_3.ANS", 0));
    EXPECT_TRUE(std::filesystem::is_directory("QUINW6_3.ANS"));
    ::rmdir("QUINW6_3.ANS");
    // The rewrite dies half-way (the file size limit stops the write; this
    // fails for root too): the old file stays, the temporary one goes.
    bool deleted = true;
    ASSERT_TRUE(test::WithFileSizeLimit(100, [&] { deleted = DeleteAt("QUINW6_1.ANS", 1); }));
    EXPECT_FALSE(deleted);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), bytes);
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"QUINW6_1.ANS"});
    // It works again once the way is clear.
    EXPECT_TRUE(DeleteAt("QUINW6_1.ANS", 1));
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), bytes.substr(0, 123));
}

// A board drawn by a player whose grid is longer than a record's 80 bytes:
// the record keeps its cells one after the other, and the shape is found
// again and whole.
TEST(ShapeFile, APlayersWideBoardIsKeptCellByCell) {
    TTempDir dir;
    TBoard cells(11, 7, false);
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 6; ++r) cells.Set(c, r, true);
    cells.Set(0, 0, false);
    cells.Set(9, 0, false);
    cells.Set(10, 5, true);
    cells.Set(0, 6, true);
    const TBoardRef board = TablesOf({TBoardFamily::Player, 1, cells, "wide"});
    ASSERT_GT(board->LineCount() * board->LineStride(), 80);
    TPuzzleState s;
    bool filled = false;
    for (int k = 1; k <= static_cast<int>(board->Starts().size()) && !filled; ++k) {
        s = GameWithX(board, k);
        filled = test::CompleteBoard(s);
    }
    ASSERT_TRUE(filled);
    ASSERT_TRUE(AppendShapeRecord(s, PlayerName(), kClock));
    TShapeRecord r{};
    ASSERT_TRUE(ReadShapeRecord(ShapeFileOf(s), 0, r));
    EXPECT_TRUE(ShapeRecordIsWhole(*board, r));
    EXPECT_EQ(CellsOfRecord(*board, r.Grid), s.Cells);
    EXPECT_TRUE(FindSameShape(s));
}

TEST(ShapeFileMatch, HoldsStoredShapeUsesTheRecordsOwnMirror) {
    // The same test as saving's: the grid as it is, or mirrored where the
    // stored start lies on a mirror axis.
    TPuzzleState s = Patterned(5, 3);
    TShapeRecord r = MakeShapeRecord(s, PlayerName(), kClock);
    EXPECT_TRUE(HoldsStoredShape(*s.Board, s.Cells, r));
    const auto flipped = test::MirroredCells(s, false);
    std::memcpy(r.Code.data(), "0501", 5);
    EXPECT_TRUE(HoldsStoredShape(*s.Board, flipped, r));
    std::memcpy(r.Code.data(), "0502", 5);
    EXPECT_FALSE(HoldsStoredShape(*s.Board, flipped, r));
}

} // namespace
} // namespace zz

// ---- Two copies of the game on one file ----------------------------------------

namespace zz {
namespace {

// The delete finds the record the player sees by its bytes in the file as
// it is now, whatever another copy did since the viewer read it.
TEST(ShapeFileDelete, FindsTheShownRecordByItsBytes) {
    TTempDir dir;
    std::string r[4];
    TShapeRecord shown[4];
    for (int i = 0; i < 4; ++i) {
        shown[i] = MakeShapeRecord(Patterned(6, i), PlayerName(), kClock);
        r[i] = Bytes(shown[i]);
    }
    // The viewer shows No.3 (r[2]); another copy deletes No.1 meanwhile.
    WriteFileBytes("QUINW6_1.ANS", r[1] + r[2] + r[3]);
    TDeleteOutcome done = DeleteShapeRecord("QUINW6_1.ANS", shown[2], 2);
    EXPECT_EQ(done.Result, TDeleteResult::Deleted);
    EXPECT_EQ(done.Index, 1);
    EXPECT_EQ(done.Count, 2);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), r[1] + r[3]);
    // Deleted by the other copy as well: gone, nothing changes.
    done = DeleteShapeRecord("QUINW6_1.ANS", shown[2], 1);
    EXPECT_EQ(done.Result, TDeleteResult::Gone);
    EXPECT_EQ(done.Count, 2);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), r[1] + r[3]);
    // Byte-identical records: the one at the shown place when it holds them,
    // else the first.
    WriteFileBytes("QUINW6_1.ANS", r[0] + r[1] + r[2] + r[1] + r[3]);
    EXPECT_EQ(DeleteShapeRecord("QUINW6_1.ANS", shown[1], 3).Index, 3);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), r[0] + r[1] + r[2] + r[3]);
    WriteFileBytes("QUINW6_1.ANS", r[0] + r[1] + r[2] + r[1]);
    EXPECT_EQ(DeleteShapeRecord("QUINW6_1.ANS", shown[1], 2).Index, 1);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), r[0] + r[2] + r[1]);
    // The whole file gone: so is the record.
    ::unlink("QUINW6_1.ANS");
    done = DeleteShapeRecord("QUINW6_1.ANS", shown[1], 0);
    EXPECT_EQ(done.Result, TDeleteResult::Gone);
    EXPECT_EQ(done.Count, 0);
}

// The save tests again under the lock: a shape another copy saved while the
// question was open is refused, and nothing is written.
TEST(ShapeFile, SaveNewShapeRefusesAShapeSavedMeanwhile) {
    TTempDir dir;
    TPuzzleState s = Player(6, 1);
    EXPECT_EQ(FindSameShape(s), false);
    ASSERT_TRUE(AppendShapeRecord(s, PlayerName(), {2001, 1, 1, 0, 0})); // the other copy
    const std::string before = ReadFileBytes("QUINW6_1.ANS");
    EXPECT_EQ(SaveNewShape(s, PlayerName(), kClock), TSaveResult::SameShape);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), before);
    TPuzzleState other = Patterned(6, 3);
    EXPECT_EQ(SaveNewShape(other, PlayerName(), kClock), TSaveResult::Saved);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"),
              before + Bytes(MakeShapeRecord(other, PlayerName(), kClock)));
}

// A shape file that is a link stays one: saves and deletes reach its target.
TEST(ShapeFile, ALinkedFileStaysALink) {
    TTempDir dir;
    ASSERT_EQ(::mkdir("shared", 0755), 0);
    ASSERT_EQ(::symlink("shared/mine.ANS", "QUINW6_1.ANS"), 0); // dangling until the first save
    TPuzzleState a = Patterned(6, 1), b = Patterned(6, 2);
    ASSERT_TRUE(AppendShapeRecord(a, PlayerName(), kClock));
    ASSERT_TRUE(AppendShapeRecord(b, PlayerName(), kClock));
    ASSERT_TRUE(DeleteAt("QUINW6_1.ANS", 0));
    EXPECT_TRUE(std::filesystem::is_symlink("QUINW6_1.ANS"));
    EXPECT_EQ(ReadFileBytes("shared/mine.ANS"), Bytes(MakeShapeRecord(b, PlayerName(), kClock)));
    EXPECT_EQ(FilesHere(), (std::vector<std::string>{"QUINW6_1.ANS", "shared"}));
}

// Owner and folder: a delete as root keeps the file's owner; one that may
// not be made says why and changes nothing.
TEST(ShapeFileDelete, KeepsTheOwnerOrSaysWhyNot) {
    TTempDir dir;
    ASSERT_EQ(::chmod(".", 0777), 0);
    const std::string two = Bytes(MakeShapeRecord(Patterned(6, 1), PlayerName(), kClock)) +
                            Bytes(MakeShapeRecord(Patterned(6, 2), PlayerName(), kClock));
    WriteFileBytes("QUINW6_1.ANS", two);
    ASSERT_EQ(::chmod("QUINW6_1.ANS", 0666), 0);
    if (::geteuid() == 0) {
        // Root replaces another user's file and gives it back to them.
        ASSERT_EQ(::chown("QUINW6_1.ANS", 65534, 65534), 0);
        ASSERT_TRUE(DeleteAt("QUINW6_1.ANS", 0));
        struct stat st {};
        ASSERT_EQ(::stat("QUINW6_1.ANS", &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
        EXPECT_EQ(st.st_mode & 07777, 0666u);
        WriteFileBytes("QUINW6_1.ANS", two);
        ASSERT_EQ(::chown("QUINW6_1.ANS", 0, 0), 0);
        // Another user may write root's file (0666) but not take it over.
        const auto refused = AsUnprivileged([] {
            TShapeRecord shown{};
            if (!ReadShapeRecord("QUINW6_1.ANS", 0, shown)) return false;
            const TDeleteOutcome done = DeleteShapeRecord("QUINW6_1.ANS", shown, 0);
            return done.Result == TDeleteResult::Failed &&
                   done.Error.Problem == TFileProblem::OtherOwner && done.Error.Owner == 0;
        });
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(*refused);
        EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), two);
        ASSERT_EQ(::chown("QUINW6_1.ANS", 65534, 65534), 0);
    }
    // A folder where no new file may be made (root ignores the bits: only
    // the unprivileged part runs).
    ASSERT_EQ(::chmod(".", 0555), 0);
    const auto locked = AsUnprivileged([] {
        TShapeRecord shown{};
        if (!ReadShapeRecord("QUINW6_1.ANS", 1, shown)) return false;
        const TDeleteOutcome done = DeleteShapeRecord("QUINW6_1.ANS", shown, 1);
        return done.Result == TDeleteResult::Failed &&
               done.Error.Problem == TFileProblem::FolderLocked;
    });
    ::chmod(".", 0755);
    if (!locked) GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_TRUE(*locked);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), two);
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"QUINW6_1.ANS"});
}

// ---- Large and huge files ------------------------------------------------------

// count distinct records of 10x6, start 1, none of them the shape of a
// Patterned board (three cells are no piece's letters).
std::string ManyRecords(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        TPuzzleState s = Patterned(6, i % 12);
        s.Cells[s.CellIndex(0, 0)] = static_cast<std::uint8_t>('a' + i % 26);
        s.Cells[s.CellIndex(0, 1)] = static_cast<std::uint8_t>('a' + i / 26 % 26);
        s.Cells[s.CellIndex(0, 2)] = static_cast<std::uint8_t>('a' + i / 676 % 26);
        SetCode(s, "0601");
        bytes += Bytes(MakeShapeRecord(s, PlayerName(), kClock));
    }
    return bytes;
}

// The readers of a file of 9,000 shapes (more than a start can have) read it
// in a few large reads, not one per record.
TEST(ShapeFile, ReadersReadInLargeBatches) {
    TTempDir dir;
    if (!test::ReadsSoFar()) GTEST_SKIP() << "no /proc/self/io";
    const std::string bytes = ManyRecords(9000);
    WriteFileBytes("QUINW6_1.ANS", bytes);
    TPuzzleState s = Patterned(6, 5); // in no record
    SetCode(s, "0601");
    TShapeRecord last{};
    std::memcpy(&last, bytes.data() + 8999 * kShapeRecordSize, kShapeRecordSize);
    struct TCase {
        const char* Name;
        std::function<bool()> Run;
    } cases[] = {
        {"the test before the question", [&] { return !FindSameShape(s); }},
        {"the test and the append under the lock",
         [&] { return SaveNewShape(s, PlayerName(), kClock) == TSaveResult::Saved; }},
        {"the viewers' whole read",
         [&] { return ReadShapeRecords("QUINW6_1.ANS").size() == 9001; }},
        {"a delete that looks for its record",
         [&] { return DeleteShapeRecord("QUINW6_1.ANS", last, 3).Index == 8999; }},
    };
    for (const TCase& c : cases) {
        const test::TReads before = *test::ReadsSoFar();
        EXPECT_TRUE(c.Run()) << c.Name;
        const test::TReads after = *test::ReadsSoFar();
        EXPECT_LE(after.Calls - before.Calls, 8) << c.Name;
    }
}

// No game makes a file of more than kShapeRecordLimit records. Up to it every
// record is compared; past it (2 GB of them would hold the window for a
// minute) the file is not read and nothing is saved into it, with the reason.
TEST(ShapeFile, AFileLargerThanAnyGameMakesIsNeitherReadNorSavedInto) {
    TTempDir dir;
    TPuzzleState s = Patterned(6, 1);
    SetCode(s, "0601");
    const std::string first = Bytes(MakeShapeRecord(Patterned(6, 2), PlayerName(), kClock));
    struct TCase {
        const char* Name;
        off_t Size;
        bool Saved;
    } cases[] = {
        {"as many records as a file may hold", kShapeRecordLimit * 123, true},
        {"one more", (kShapeRecordLimit + 1) * 123, false},
        {"2 GB", 2LL << 30, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The real records, then zeros (sparse).
        WriteFileBytes("QUINW6_1.ANS", first);
        ASSERT_EQ(::truncate("QUINW6_1.ANS", c.Size), 0);
        const auto before = test::ReadsSoFar();
        TFileError error;
        bool same = false;
        EXPECT_EQ(FindSameShape(s, same, error), c.Saved);
        EXPECT_FALSE(same);
        EXPECT_EQ(SaveNewShape(s, PlayerName(), kClock, {}, error),
                  c.Saved ? TSaveResult::Saved : TSaveResult::Failed);
        EXPECT_EQ(error.Problem, c.Saved ? TFileProblem::None : TFileProblem::Oversized);
        if (!c.Saved && before) {
            EXPECT_LT(test::ReadsSoFar()->Bytes - before->Bytes, 1 << 20) << "read, though refused";
        }
        struct stat st {};
        ASSERT_EQ(::stat("QUINW6_1.ANS", &st), 0);
        EXPECT_EQ(st.st_size, c.Saved ? c.Size + 123 : c.Size);
        TShapeRecord kept{};
        ASSERT_TRUE(ReadShapeRecord("QUINW6_1.ANS", 0, kept));
        EXPECT_EQ(Bytes(kept), first);
        // The viewers read no more than a file may hold.
        EXPECT_EQ(ReadShapeRecords("QUINW6_1.ANS").size(),
                  static_cast<std::size_t>(
                      std::min<std::int64_t>(c.Size / 123 + c.Saved, kShapeRecordLimit)));
    }
}

// A delete streams the file from the old one into the new one: a file larger
// than the process's whole address space is deleted from, the records around
// the deleted one stay byte for byte, and its holes stay holes (a sparse file
// of a gigabyte costs no gigabyte of disk).
TEST(ShapeFileDelete, StreamsAFileLargerThanTheAddressSpaceAndKeepsItsHoles) {
    TTempDir dir;
    const std::string head = ManyRecords(3);
    const std::string tail = ManyRecords(2).substr(0, 200); // a record, and a partial one
    constexpr off_t kSize = 1LL << 30;
    WriteFileBytes("QUINW6_1.ANS", head);
    ASSERT_EQ(::truncate("QUINW6_1.ANS", kSize - static_cast<off_t>(tail.size())), 0);
    {
        FILE* f = std::fopen("QUINW6_1.ANS", "ab");
        ASSERT_TRUE(f);
        std::fwrite(tail.data(), 1, tail.size(), f);
        std::fclose(f);
    }
    const pid_t child = ::fork();
    if (child == 0) {
#ifndef ZZ_ADDRESS_SANITIZER
        const rlimit small{256 << 20, 256 << 20};
        if (::setrlimit(RLIMIT_AS, &small) != 0) ::_exit(3);
#endif
        TShapeRecord shown{};
        std::memcpy(&shown, head.data() + 123, 123);
        try {
            const TDeleteOutcome done = DeleteShapeRecord("QUINW6_1.ANS", shown, 1);
            ::_exit(done.Result == TDeleteResult::Deleted && done.Index == 1 ? 0 : 1);
        } catch (...) {
            ::_exit(2); // out of memory
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    struct stat st {};
    ASSERT_EQ(::stat("QUINW6_1.ANS", &st), 0);
    EXPECT_EQ(st.st_size, kSize - 123);
    EXPECT_LT(st.st_blocks * 512, 16 << 20) << "the holes were written out";
    const int fd = ::open("QUINW6_1.ANS", O_RDONLY);
    std::string start(246, '\0'), end(tail.size(), '\0');
    ASSERT_EQ(::pread(fd, start.data(), start.size(), 0), 246);
    ASSERT_EQ(::pread(fd, end.data(), end.size(), st.st_size - static_cast<off_t>(tail.size())),
              static_cast<ssize_t>(tail.size()));
    ::close(fd);
    EXPECT_EQ(start, head.substr(0, 123) + head.substr(246));
    EXPECT_EQ(end, tail);
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"QUINW6_1.ANS"});
}

} // namespace
} // namespace zz
