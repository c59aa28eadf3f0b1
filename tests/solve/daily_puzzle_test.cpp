// The puzzle of the day: chosen from the day alone, always solvable.
#include "solve/daily_puzzle.h"

#include "core/daily_streak.h"
#include "solve/solver.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace zz {
namespace {

std::string Picture(const TPuzzleState& s) {
    std::string text = s.Board->Id() + ":" + std::to_string(s.XStart) + ":";
    for (int c = 0; c < s.LineCount(); ++c)
        for (int r = 0; r < s.LineLength(); ++r)
            text += static_cast<char>(s.Cells[static_cast<std::size_t>(s.CellIndex(c, r))]);
    return text;
}

TEST(DailyPuzzle, EveryDayOfAYearIsABuiltInBoardWithGivenPiecesAndASolution) {
    const int first = *DayNumberOf(2027, 1, 1);
    std::set<std::string> puzzles;
    std::map<std::string, int> boards;
    for (int day = first; day < first + 365; ++day) {
        const TPuzzleState game = DailyPuzzle(day);
        SCOPED_TRACE(day);
        ASSERT_NE(game.Board->Family(), TBoardFamily::Player);
        ASSERT_TRUE(XPlaced(game));
        ASSERT_EQ(game.PlacedCount, kDailyGivenPieces);
        int covered = 0;
        for (int c = 0; c < game.LineCount(); ++c)
            for (int r = 0; r < game.LineLength(); ++r)
                covered += game.Board->Board().Has(c, r) &&
                           game.Cells[static_cast<std::size_t>(game.CellIndex(c, r))] != kEmptyCell;
        EXPECT_EQ(covered, 5 * (1 + kDailyGivenPieces));
        for (int g = 0; g < kDailyGivenPieces; ++g)
            EXPECT_EQ(game.PieceStatus[game.PlaceOrder[static_cast<std::size_t>(g)]], kUsed);
        EXPECT_GE(TSolver(game).Count(game.Cells, game.PieceStatus), 1);
        puzzles.insert(Picture(game));
        ++boards[game.Board->Id()];
    }
    EXPECT_GE(puzzles.size(), 360u); // hardly a day repeats another
    EXPECT_EQ(boards.size(), BuiltInBoards().size()) << "every built-in board comes up";
}

// Every copy of the game, of this version and later ones, offers the same
// puzzle on the same day: the choice depends on the day alone.
TEST(DailyPuzzle, TheSameDayGivesTheSamePuzzleInEveryCopy) {
    const int day = *DayNumberOf(2026, 12, 18);
    EXPECT_EQ(Picture(DailyPuzzle(day)), Picture(DailyPuzzle(day)));
    EXPECT_NE(Picture(DailyPuzzle(day)), Picture(DailyPuzzle(day + 1)));
    // 2026-12-18: the 8x8 square with its hole at the centre ('B'), start 2.
    EXPECT_EQ(Picture(DailyPuzzle(day)),
              R"(8x8c:2:\\\X\\\\\\XXX\\\\\\XTTT\\\\BBT\\LL\BBT\\L\\\\\\\LU\U\\\\LUUU\\\\)");
}

} // namespace
} // namespace zz
