#include "solve/collection.h"

#include "core/file_names.h"
#include "core/game_clock.h"
#include "core/xstart.h"
#include "solve/answer_file.h"
#include "solve/answer_match.h"
#include "tests/support/boards.h"
#include "tests/support/test_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zz {
namespace {

const TLocalTime kNow{2001, 2, 3, 9, 5};

// The game of start k of a board with the cells of a grid laid on it, as a
// player who completed it has it.
TPuzzleState Completed(const TBoardRef& board, int k, const TGrid& cells) {
    TPuzzleState s = GameWithX(board, k);
    for (int c = 0; c < s.LineCount(); ++c)
        for (int r = 0; r < s.LineLength(); ++r)
            if (board->Board().Has(c, r)) {
                const auto i = static_cast<std::size_t>(s.CellIndex(c, r));
                s.Cells[i] = cells[i];
            }
    return s;
}

TGrid CellsOf(const TBoardTables& board, const TAnswerRecord& answer) {
    TGrid cells = board.EmptyGrid();
    std::copy_n(answer.Grid.begin(), board.AnswerGridBytes() - 1, cells.begin());
    return cells;
}

void Save(const TPuzzleState& s) {
    ASSERT_TRUE(AppendShapeRecord(s, FitUserName("tester"), kNow));
}

// The first start of a board on a mirror axis.
int MirroredStart(const TBoardTables& board) {
    for (int k = 1; k <= static_cast<int>(board.Starts().size()); ++k)
        if (MirrorOfStart(board, k) != TSymmetry::Identity && board.Starts()[k - 1].Count > 1)
            return k;
    return 0;
}

std::vector<std::int64_t> Records(const TStartTally& t) {
    std::vector<std::int64_t> out;
    for (const TFoundSolution& f : t.Solutions) out.push_back(f.Record);
    return out;
}

// A solution saved twice, or once as itself and once as its mirror image,
// counts once; a damaged saved record and a damaged answer count nothing;
// the files stay byte for byte; the best times and solves are read.
TEST(Collection, CountsEachFoundSolutionOnce) {
    test::TTempDir dir;
    const TBoardRef board = RectangleBoard(5); // 12x5: starts on its middle line
    const std::string answerFile = board->AnswerFile();
    std::string answers = test::ReadFileBytes(std::string(ZZ_ANSWER_DIR) + "/" + answerFile);
    const int k = MirroredStart(*board);
    ASSERT_GT(k, 0);
    const TStart& start = board->Starts()[static_cast<std::size_t>(k - 1)];
    ASSERT_GE(start.Count, 3);
    // The block's third answer damaged in the file: no longer a solution.
    const std::size_t third =
        static_cast<std::size_t>((start.First + 2) * board->AnswerRecordSize()) + 3;
    answers[third] = answers[third] == 'N' ? 'Y' : 'N';
    test::WriteFileBytes(answerFile, answers);

    const std::vector<TAnswerRecord> block =
        ReadAnswerRecords(answerFile, *board, start.First, start.Last());
    const TGrid first = CellsOf(*board, block[0]);
    const TGrid second = CellsOf(*board, block[1]);
    Save(Completed(board, k, first));
    Save(Completed(board, k, first)); // found twice
    Save(Completed(board, k, TransformedGrid(*board, second, MirrorOfStart(*board, k))));
    Save(Completed(board, k, CellsOf(*board, block[2]))); // its answer is damaged
    // A damaged saved record: its grid all one letter.
    TShapeRecord junk = MakeShapeRecord(Completed(board, k, first), FitUserName("x"), kNow);
    junk.Grid.fill('N');
    std::string shapes = test::ReadFileBytes(start.ShapeFile);
    shapes.append(reinterpret_cast<const char*>(&junk), sizeof junk);
    test::WriteFileBytes(start.ShapeFile, shapes);
    const std::string key = BestTimeKey(GameWithX(board, k));
    test::WriteFileBytes("ZOZID32.INI", "[BestTime]\n" + key + "=65000,0\n[BestTimeHints]\n" + key +
                                            "=5000,2\n[Solves]\n" + key + "=4,1\n");

    const TBoardTally tally = TallyBoard(board, {".", "ZOZID32.INI", 0});
    ASSERT_TRUE(tally.WithAnswers);
    const TStartTally* t = nullptr;
    for (const TStartTally& s : tally.Starts)
        if (s.Start == k) t = &s;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Found, 2);
    EXPECT_EQ(t->Total, start.Count);
    EXPECT_EQ(Records(*t), (std::vector<std::int64_t>{start.First, start.First + 1}));
    EXPECT_EQ(t->Solutions[0].Cells, first);
    EXPECT_EQ(t->BestMs, 65000);
    EXPECT_EQ(t->BestHintsMs, 5000);
    EXPECT_EQ(t->Solves, (TSolveTally{4, 1}));
    EXPECT_EQ(tally.Found(), 2);
    EXPECT_EQ(tally.Total(), board->AnswerRecords()); // 1,010
    EXPECT_EQ(test::ReadFileBytes(start.ShapeFile), shapes);
    EXPECT_EQ(test::ReadFileBytes(answerFile), answers);
    // Every other start found nothing.
    for (const TStartTally& s : tally.Starts)
        if (s.Start != k) {
            EXPECT_EQ(s.Found, 0) << s.Start;
        }
}

// 20x3's file holds every start's shapes: only the start with solutions is
// listed; without the answer file a board counts its distinct sound saves
// and keeps the numbers its tables know.
TEST(Collection, WithoutAnAnswerFileCountsDistinctSaves) {
    test::TTempDir dir;
    TPuzzleState s;
    test::LoadCompletedBoard(s, 6, 1);
    Save(s);
    Save(s);
    const TBoardTally tally = TallyBoard(RectangleBoard(6), {".", "", 0});
    EXPECT_FALSE(tally.WithAnswers);
    ASSERT_EQ(tally.Starts.size(), RectangleBoard(6)->Starts().size());
    EXPECT_EQ(tally.Starts[0].Found, 1);
    EXPECT_EQ(tally.Starts[0].Solutions[0].Record, -1);
    EXPECT_EQ(tally.Total(), 2339);
    EXPECT_EQ(TallyBoard(RectangleBoard(3), {".", "", 0}).Starts.size(), 1u);
}

// A player's board: the distinct sound shapes of each start, a mirror image
// of one counting once; its solutions counted as the answer files count them
// (here a board with the 12x5's cells: the same numbers).
TEST(Collection, PlayerBoardCountsDistinctShapesPerStart) {
    test::TTempDir dir;
    TBoardSource source;
    source.Family = TBoardFamily::Player;
    source.Cells = zz::TBoard(12, 5);
    source.Name = "mine";
    const TBoardRef board = TablesOf(source);
    const int k = MirroredStart(*board) ? MirroredStart(*board) : 1;
    TPuzzleState s = GameWithX(board, k);
    ASSERT_TRUE(test::CompleteBoard(s));
    Save(s);
    TPuzzleState mirrored = s;
    mirrored.Cells = TransformedGrid(*board, s.Cells, MirrorOfStart(*board, k));
    Save(mirrored);
    TPuzzleState other = GameWithX(board, k == 1 ? 2 : 1);
    ASSERT_TRUE(test::CompleteBoard(other));
    Save(other);
    const TBoardTally tally = TallyBoard(board, {".", "", 0});
    EXPECT_EQ(tally.Total(), RectangleBoard(5)->AnswerRecords()); // 1,010
    EXPECT_EQ(tally.Found(), 2);
    for (const TStartTally& t : tally.Starts) {
        EXPECT_EQ(t.Total,
                  RectangleBoard(5)->Starts()[static_cast<std::size_t>(t.Start - 1)].Count);
        EXPECT_EQ(t.Found, t.Start == k || t.Start == other.XStart ? 1 : 0) << t.Start;
    }
}

// Another program holds the shape file's lock: the last counts stay, said to
// be old; once it lets go the file is read again.
TEST(Collection, KeepsTheLastCountsWhileAFileIsLocked) {
    test::TTempDir dir;
    TPuzzleState s;
    test::LoadCompletedBoard(s, 6, 1);
    Save(s);
    const TBoardTally before = TallyBoard(RectangleBoard(6), {".", "", 0});
    ASSERT_EQ(before.Starts[0].Found, 1);
    const int fd = ::open(ShapeFileOf(s).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // A child holds it as well as this descriptor: a real other process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    ::close(fd);
    TBoardTally busy = TallyBoard(RectangleBoard(6), {".", "", 20}, &before);
    EXPECT_EQ(busy.Starts[0].Problem, TFileProblem::InUse);
    EXPECT_TRUE(busy.Starts[0].Stale);
    EXPECT_EQ(busy.Starts[0].Found, 1);
    TCollection all;
    all.Boards.push_back(busy);
    EXPECT_TRUE(all.AnyStale());
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const TBoardTally after = TallyBoard(RectangleBoard(6), {".", "", 20}, &busy);
    EXPECT_EQ(after.Starts[0].Problem, TFileProblem::None);
    EXPECT_FALSE(after.Starts[0].Stale);
    EXPECT_EQ(after.Starts[0].Found, 1);
}

// A named pipe or a folder in a shape file's place is no file: it is not
// opened in a way that blocks, and the start counts nothing.
TEST(Collection, ANamedPipeOrAFolderIsNoShapeFile) {
    test::TTempDir dir;
    const std::string& name = RectangleBoard(6)->Starts()[0].ShapeFile;
    ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(RectangleBoard(6)->Starts()[1].ShapeFile.c_str(), 0755), 0);
    const TBoardTally tally = TallyBoard(RectangleBoard(6), {".", "", 0});
    EXPECT_EQ(tally.Starts[0].Problem, TFileProblem::NotAFile);
    EXPECT_EQ(tally.Starts[1].Problem, TFileProblem::NotAFile);
    EXPECT_EQ(tally.Found(), 0);
}

} // namespace
} // namespace zz
