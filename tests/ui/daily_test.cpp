// The puzzle of the day in the window: loaded like a move, solved by the
// player's own moves, its streak kept once a day in the settings file.
#include "core/daily_streak.h"
#include "platform/ini_file.h"
#include "solve/daily_puzzle.h"
#include "solve/solver.h"
#include "tests/ui/play_fixture.h"

#include <QApplication>

#include <fstream>

namespace zz {
using namespace zz::test;
namespace {

class DailyTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Services.Clock = {2026, 12, 18, 9, 30};
    }
    int Day() const { return *DayNumberOf(2026, 12, 18); }
    void Settle() { QApplication::processEvents(); }
    void WaitWritten() {
        Settle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return SettingsFileOf(Form)->Settled(); }, 10000));
        Settle();
    }
    std::string Streak() {
        return TIniFile("ZOZID32.INI").ReadString("DailyPuzzle", "Streak", "none");
    }
    // The rest of the puzzle played through the mouse, as the search lays
    // its first completion (with elsewhere: the first that does not cover
    // the given pieces' cells as the puzzle did).
    void Finish(bool elsewhere = false) {
        const TPuzzleState s = Form.Game();
        const TPuzzleState given = DailyPuzzle(Day());
        std::vector<TMove> moves;
        TSolver(s).SolveAll(s, [&](const TSolution& solution) {
            const TGrid cells = solution.Cells();
            bool same = true;
            for (std::size_t i = 0; i < cells.size(); ++i)
                same = same && (given.Cells[i] == kEmptyCell || given.Cells[i] == cells[i]);
            if (elsewhere && same) return true;
            for (const TPlacement& p : solution.Placements())
                moves.push_back(
                    {p.Piece, p.Orient, p.Anchor / s.LineStride(), p.Anchor % s.LineStride()});
            return false;
        });
        ASSERT_EQ(static_cast<int>(moves.size()), kPaletteCount - s.PlacedCount);
        for (const TMove& m : moves) {
            Place(m);
            Settle();
        }
        ASSERT_TRUE(GameComplete(Form.Game()));
        WaitWritten();
    }
};

TEST_F(DailyTest, TheDaysPuzzleIsLoadedByItsKeyAndUndoneLikeAMove) {
    StartGame(); // a game under way first
    const TPuzzleState before = Form.Game();
    QTest::keyClick(&Form, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(Form.Game() == DailyPuzzle(Day()));
    EXPECT_EQ(Form.Message(), QStringLiteral("今日のパズル 12/18"));
    QTest::keyClick(&Form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Form.Game() == before);
    // Refused with a piece in hand or carried: nothing changes.
    PlayToMode(Form, 2);
    const TPuzzleState carrying = Form.Game();
    Form.Execute(TCommand::DailyPuzzle);
    EXPECT_TRUE(Form.Game() == carrying);
}

TEST_F(DailyTest, SolvedByThePlayerItExtendsTheStreakOnceADayAndIsNoBestTime) {
    {
        std::ofstream ini("ZOZID32.INI");
        ini << "[DailyPuzzle]\r\nStreak=20261217,4\r\n";
    }
    StatusLineActionOf(Form)->trigger(); // the clock runs, and best times are kept
    WaitWritten();
    Form.Execute(TCommand::DailyPuzzle);
    EXPECT_EQ(Form.Message(), QStringLiteral("今日のパズル 12/18　連続 4 日"));
    Finish();
    EXPECT_EQ(Streak(), "20261218,5");
    EXPECT_EQ(Form.Message(), QStringLiteral("今日のパズル完成！　連続 5 日"));
    // Pieces were given: the game is no record of the start.
    EXPECT_EQ(TIniFile("ZOZID32.INI").ReadString("BestTime", BestTimeKey(Form.Game()), "none"),
              "none");

    // The same day again: the streak stays.
    Form.Execute(TCommand::DailyPuzzle);
    Finish();
    EXPECT_EQ(Streak(), "20261218,5");
    EXPECT_EQ(Form.Message(), QStringLiteral("今日のパズルは解いてあります"));
}

TEST_F(DailyTest, AGameThatLostAGivenPieceDoesNotCount) {
    Form.Execute(TCommand::DailyPuzzle);
    // The given pieces taken back and the board finished otherwise: not the
    // day's puzzle any more.
    for (int i = 0; i < kDailyGivenPieces; ++i) Form.Execute(TCommand::TakeBack);
    ASSERT_EQ(Form.Game().PlacedCount, 0);
    Finish(true);
    EXPECT_EQ(Streak(), "none");
}

} // namespace
} // namespace zz
