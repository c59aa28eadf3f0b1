// The status line, the count of completions, the hint, the clock with the
// best times, and the viewers' found marks, filter, position and deletion.
#include "platform/ini_file.h"
#include "solve/answer_file.h"
#include "solve/cell_ways.h"
#include "solve/solver.h"
#include "store/shape_file.h"
#include "tests/support/reference_search.h"
#include "tests/ui/play_fixture.h"
#include "ui/answer_viewer.h"
#include "ui/change_notice.h"
#include "ui/main_form_progress.h"
#include "ui/shape_viewer.h"

#include <QApplication>
#include <QMenuBar>
#include <filesystem>
#include <functional>
#include <optional>

namespace zz {
using namespace zz::test;
namespace {

using test::kTenBySixGame;
using test::ReadFileBytes;
using test::WriteFileBytes;

class ProgressTest : public test::PlayFixture {
protected:
    TProgress& P() { return *ProgressOf(Form); }
    QString Line() { return StatusLineOf(Form)->text(); }
    // The queued refresh that follows every input, run now.
    void Settle() { QApplication::processEvents(); }
    void TurnOn() {
        StatusLineActionOf(Form)->trigger();
        Settle();
    }
    // The settings file's writer (a thread of its own) through with what it
    // was given, and its reports told to the window.
    void WaitWritten() {
        Settle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return SettingsFileOf(Form)->Settled(); }, 10000));
        Settle();
    }
    // Drops a free piece, through the mouse, where it fits but leaves the
    // board without a completion.
    void PlaceDeadEnd() {
        const TPuzzleState& s = Form.Game();
        const TSolver solver(s);
        for (int p = 0; p < kPaletteCount; ++p) {
            if (s.PieceStatus[p] != kFree) continue;
            for (int o = 0; o < s.OrientCount(p); ++o)
                for (int c = 0; c < s.LineCount(); ++c)
                    for (int r = 0; r < s.LineLength(); ++r) {
                        TPuzzleState t = s;
                        const int a = t.CellIndex(c, r);
                        const int cells[5] = {a, a + t.Offset(p, o, 0), a + t.Offset(p, o, 1),
                                              a + t.Offset(p, o, 2), a + t.Offset(p, o, 3)};
                        bool fits = true;
                        for (int i : cells) fits = fits && t.Cells[i] == kEmptyCell;
                        if (!fits) continue;
                        for (int i : cells)
                            t.Cells[i] = static_cast<std::uint8_t>(kPieceLetters[p]);
                        t.PieceStatus[p] = kUsed;
                        // Not a hole of one cell: a dead end only a search finds.
                        if (solver.Count(t.Cells, t.PieceStatus) != 0 || c == 0) continue;
                        Place({p, o, c, r});
                        ASSERT_EQ(Form.Game().PieceStatus[p], kUsed);
                        return;
                    }
        }
        FAIL() << "no dead end";
    }
    std::int64_t ReferenceCount() {
        std::int64_t n = 0;
        test::ReferenceSolve(Form.Game(), [&](const test::TGrid&) { return ++n > 0; });
        return n;
    }
};

// ---- The status line ----------------------------------------------------------

TEST_F(ProgressTest, OffItLeavesTheWindowAsItWasOnItAddsOneLineBelow) {
    EXPECT_FALSE(P().StatusLineOn());
    EXPECT_FALSE(StatusLineOf(Form)->isVisible());
    EXPECT_EQ(Form.centralWidget()->size(), QSize(632, 368));
    StartGame();
    Place(kTenBySixGame[0]);
    Settle();
    const QSize before = Form.size();
    const QImage off = Form.grab().toImage();

    TurnOn();
    EXPECT_TRUE(StatusLineOf(Form)->isVisible());
    EXPECT_EQ(Form.centralWidget()->size(), QSize(632, 368 + TStatusLine::kHeight));
    EXPECT_EQ(Form.size(), before + QSize(0, TStatusLine::kHeight));
    EXPECT_EQ(StatusLineOf(Form)->geometry(), QRect(0, 368, 632, TStatusLine::kHeight));
    EXPECT_EQ(StatusLineOf(Form)->font().families().last(), QStringLiteral("ＭＳ 明朝"));

    TurnOn(); // the same entry again: off
    EXPECT_FALSE(StatusLineOf(Form)->isVisible());
    EXPECT_EQ(Form.size(), before);
    EXPECT_EQ(Form.grab().toImage(), off);
}

TEST_F(ProgressTest, NeverSwitchedTheSettingsFileIsUntouched) {
    StartGame();
    for (const test::TMove& m : kTenBySixGame) Place(m);
    Settle();
    QTest::keyClick(&Form, Qt::Key_H); // a hint on a complete board says so
    Form.close();
    const std::string ini = ReadFileBytes("ZOZID32.INI");
    EXPECT_EQ(ini.find("StatusLine"), std::string::npos);
    EXPECT_EQ(ini.find("BestTime"), std::string::npos);
}

TEST_F(ProgressTest, TheSwitchIsRememberedInTheSettingsFile) {
    TurnOn();
    EXPECT_TRUE(StatusLineActionOf(Form)->isChecked());
    WaitWritten(); // at once, off the window's thread
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), "[Option]\r\nStatusLine=1\r\n"); // that key alone
    TMainForm second(Services);
    EXPECT_TRUE(ProgressOf(second)->StatusLineOn());
    EXPECT_TRUE(StatusLineActionOf(second)->isChecked());
    TurnOn();
    WaitWritten();
    EXPECT_EQ(TIniFile("ZOZID32.INI").ReadInteger("Option", "StatusLine", 1), 0);
    TMainForm third(Services);
    EXPECT_FALSE(ProgressOf(third)->StatusLineOn());
}

TEST_F(ProgressTest, SaysWhatToDoNext) {
    TurnOn();
    EXPECT_EQ(Line(), QStringLiteral("＊からＸの位置をクリック"));
    StartGame();
    Settle();
    QTRY_VERIFY_WITH_TIMEOUT(!P().CountRunning(), 10000);
    EXPECT_TRUE(Line().startsWith(QStringLiteral("駒を選んでください　残りの解: 442")))
        << Line().toStdString();
    ClickSlot(3);
    Settle();
    EXPECT_TRUE(Line().startsWith(QStringLiteral("向きを選んでください")));
    ClickOrient(1);
    Settle();
    EXPECT_TRUE(Line().startsWith(QStringLiteral("置く位置をクリック")));
    ClickCell(0, 0);
    Settle();
    EXPECT_TRUE(Line().startsWith(QStringLiteral("駒を選んでください")));
}

// ---- Completions left ------------------------------------------------------------

TEST_F(ProgressTest, CountAfterEveryChangeEqualsThePlainSearch) {
    TurnOn();
    StartGame();
    // The count in, whether counted at once or by the worker.
    const auto counted = [&] {
        Settle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !P().CountRunning(); }, 20000));
        Settle();
    };
    // The game's own moves (one completion left at the end), then pieces
    // that leave none, then taken back again.
    for (int i = 0; i < 10; ++i) {
        Place(kTenBySixGame[i]);
        counted();
        if (i < 2) continue; // the plain search is too slow below three pieces
        const std::int64_t expected = ReferenceCount();
        ASSERT_GT(expected, 0);
        EXPECT_TRUE(Line().contains(QStringLiteral("残りの解: ") + QString::number(expected)))
            << i << " " << Line().toStdString();
    }
    ClickBack();
    ClickBack();
    counted();
    EXPECT_TRUE(Line().contains(QStringLiteral("残りの解: ") + QString::number(ReferenceCount())));
    PlaceDeadEnd();
    counted();
    ASSERT_EQ(ReferenceCount(), 0);
    EXPECT_TRUE(Line().contains(QStringLiteral("この配置では完成できません")))
        << Line().toStdString();
}

TEST_F(ProgressTest, ALongCountRunsOffTheMainThreadAndTheNextChangeCancelsIt) {
    TurnOn();
    CounterOf(Form)->InlineStepBudget = 1; // every count goes to the worker
    StartGame();
    Settle();
    EXPECT_TRUE(P().CountRunning());
    EXPECT_TRUE(Line().contains(QStringLiteral("残りの解: …")));
    // The board changes before the count is in: only the new position's
    // count is ever shown.
    Place(kTenBySixGame[0]);
    Settle();
    QTRY_VERIFY_WITH_TIMEOUT(!P().CountRunning(), 10000);
    const std::int64_t expected =
        TSolver(Form.Game()).Count(Form.Game().Cells, Form.Game().PieceStatus);
    EXPECT_TRUE(Line().contains(QStringLiteral("残りの解: ") + QString::number(expected)))
        << Line().toStdString();
    EXPECT_NE(expected, 442);
}

// ---- The hint ------------------------------------------------------------------------

TEST_F(ProgressTest, HintOutlinesTheFirstPieceOfTheFirstCompletionAndChangesNothing) {
    TurnOn();
    StartGame();
    for (int i = 0; i < 3; ++i) Place(kTenBySixGame[(i * 5) % 11]);
    Settle();
    const TPuzzleState before = Form.Game();
    const TPlayMode modeBefore = Form.PlayState().PlayMode;
    const QImage board = BoardPictureOf(Form)->Image();
    const QString message = Form.Message();

    std::optional<test::TGrid> first;
    test::ReferenceSolve(Form.Game(), [&](const test::TGrid& g) {
        first = g;
        return false;
    });
    ASSERT_TRUE(first);
    int a = 0;
    while (before.Cells[a] != kEmptyCell) ++a;
    std::vector<std::pair<int, int>> expected; // the cells of the piece on the first empty cell
    for (int i = 0; i < kGridSize; ++i)
        if ((*first)[i] == (*first)[a] && before.Cells[i] == kEmptyCell)
            expected.emplace_back(i / before.LineStride(), i % before.LineStride());

    // The third step shows the piece.
    for (int press = 0; press < 3; ++press) QTest::keyClick(&Form, Qt::Key_H);
    Settle();
    EXPECT_EQ(P().HintStep(), 3);
    EXPECT_TRUE(P().HintBlinking());
    EXPECT_TRUE(HintOverlayOf(Form)->isVisible());
    auto shown = HintOverlayOf(Form)->Cells();
    const auto shown0 = shown;
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(P().HintsTaken(), 1);
    EXPECT_TRUE(Line().contains(QStringLiteral("ヒント 1"))) << Line().toStdString();
    // Nothing placed: the state, the board picture and the message panel.
    EXPECT_EQ(Form.Game().Cells, before.Cells);
    EXPECT_EQ(Form.Game().PieceStatus, before.PieceStatus);
    EXPECT_EQ(Form.Game().PlacedCount, before.PlacedCount);
    EXPECT_EQ(Form.PlayState().PlayMode, modeBefore);
    EXPECT_EQ(BoardPictureOf(Form)->Image(), board);
    EXPECT_EQ(Form.Message(), message);
    // It blinks on the services' clock, a quarter second on and off, for
    // two seconds, and goes.
    const std::int64_t start = Services.MonotonicClock;
    for (const auto& [after, visible] :
         {std::pair{250, false}, std::pair{500, true}, std::pair{1999, false}}) {
        Services.MonotonicClock = start + after;
        P().BlinkTick();
        EXPECT_TRUE(P().HintBlinking()) << after;
        EXPECT_EQ(HintOverlayOf(Form)->isVisible(), visible) << after;
    }
    Services.MonotonicClock = start + 2000;
    P().BlinkTick();
    EXPECT_FALSE(P().HintBlinking());
    EXPECT_FALSE(HintOverlayOf(Form)->isVisible());
    EXPECT_EQ(BoardPictureOf(Form)->Image(), board);

    // The menu entry does the same; at the same position it is shown again
    // but not counted again.
    ViewMenuOf(Form)->actions().back()->trigger();
    EXPECT_TRUE(P().HintBlinking());
    EXPECT_TRUE(HintOverlayOf(Form)->isVisible());
    EXPECT_EQ(HintOverlayOf(Form)->Cells(), shown0);
    EXPECT_EQ(P().HintsTaken(), 1);
    ClickBack(); // a change of the board takes the outline away
    Settle();
    EXPECT_FALSE(P().HintBlinking());
    EXPECT_FALSE(HintOverlayOf(Form)->isVisible());
    QTest::keyClick(&Form, Qt::Key_H); // a new position counts
    EXPECT_EQ(P().HintsTaken(), 2);
    Place(kTenBySixGame[10]); // and back to the one hinted first: not again
    Settle();
    ASSERT_EQ(Form.Game().Cells, before.Cells);
    for (int press = 0; press < 3; ++press) QTest::keyClick(&Form, Qt::Key_H);
    EXPECT_TRUE(P().HintBlinking());
    EXPECT_EQ(HintOverlayOf(Form)->Cells(), shown0);
    EXPECT_EQ(P().HintsTaken(), 2);
    EXPECT_TRUE(Line().contains(QStringLiteral("ヒント 2"))) << Line().toStdString();
}

TEST_F(ProgressTest, HintWithoutACompletionSaysSo) {
    StartGame();
    Place(kTenBySixGame[0]);
    Place(kTenBySixGame[1]);
    PlaceDeadEnd();
    Settle();
    ASSERT_EQ(ReferenceCount(), 0);
    const auto cells = Form.Game().Cells;
    QTest::keyClick(&Form, Qt::Key_H);
    // The status line is off: the message panel says it.
    EXPECT_EQ(Form.Message(), QStringLiteral("この配置では完成できません（ヒントなし）"));
    EXPECT_FALSE(P().HintBlinking());
    EXPECT_EQ(P().HintsTaken(), 0);
    EXPECT_EQ(Form.Game().Cells, cells);
    // Before the X start the command does nothing.
    PlayToMode(Form, 0);
    Form.SetMessage(QStringLiteral("前"));
    QTest::keyClick(&Form, Qt::Key_H);
    EXPECT_EQ(Form.Message(), QStringLiteral("前"));
}

// ---- The hint in steps ------------------------------------------------------------------

class HintStepsTest : public ProgressTest {
protected:
    using TCells = std::vector<std::pair<int, int>>;
    // The cells the hint outlines now, sorted; none while it is hidden.
    TCells Outlined() {
        if (!P().HintBlinking()) return {};
        TCells cells = HintOverlayOf(Form)->Cells();
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    // The cells of the piece the search lays on the first empty cell in its
    // first completion, sorted.
    TCells FirstPiece() {
        const TPuzzleState& s = Form.Game();
        const std::optional<TPlacement> first = TSolver(s).FirstLaid(s.Cells, s.PieceStatus);
        if (!first) return {};
        TCells cells;
        for (int k = -1; k < 4; ++k) {
            const int g = first->Anchor + (k < 0 ? 0 : s.Offset(first->Piece, first->Orient, k));
            cells.emplace_back(g / s.LineStride(), g % s.LineStride());
        }
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    void Press() {
        QTest::keyClick(&Form, Qt::Key_H);
        Settle();
    }
};

// Positions × presses: what each press says (the status line off: the
// message panel) and which cells it outlines.
TEST_F(HintStepsTest, EachPressAtAPositionTakesTheNextStep) {
    struct TStep {
        QString Message;
        TCells Cells;
    };
    const auto table = [&](const char* name, const std::function<void()>& reach,
                           const std::function<std::vector<TStep>()>& expected, int hints) {
        SCOPED_TRACE(name);
        if (Form.PlayState().PlayMode != TPlayMode::ChooseX) {
            Services.Answers.push_back(true);
            NewBoardActionOf(Form)->trigger(); // a fresh game, its hints none
            Settle();
        }
        reach();
        Settle();
        const std::vector<TStep> steps = expected();
        const auto cells = Form.Game().Cells;
        const QImage board = BoardPictureOf(Form)->Image();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            Form.SetMessage(QStringLiteral("前"));
            Press();
            // A count that went to the worker, in.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !P().CountRunning(); }, 20000));
            Settle();
            EXPECT_EQ(Form.Message(), steps[i].Message) << "press " << i + 1;
            EXPECT_EQ(Outlined(), steps[i].Cells) << "press " << i + 1;
        }
        EXPECT_EQ(P().HintsTaken(), hints);
        EXPECT_EQ(Form.Game().Cells, cells); // nothing placed
        EXPECT_EQ(BoardPictureOf(Form)->Image(), board);
    };
    const auto finishable = [&] {
        const TPuzzleState& s = Form.Game();
        const std::int64_t n = TSolver(s).Count(s.Cells, s.PieceStatus);
        const std::optional<THardestCell> cell = HardestCell(s);
        EXPECT_GT(n, 0);
        EXPECT_TRUE(cell);
        const QString text = QStringLiteral("完成できます（%1 通り）").arg(n);
        const TCells hardest = {{cell->Cell / s.LineStride(), cell->Cell % s.LineStride()}};
        const QString where =
            QStringLiteral("置き方がいちばん少ないマス（%1 通り）").arg(cell->Ways);
        return std::vector<TStep>{{text, {}},
                                  {where, hardest},
                                  {QString(), FirstPiece()},
                                  {QStringLiteral("前"), FirstPiece()}};
    };
    table(
        "three pieces",
        [&] {
            StartGame();
            for (int i = 0; i < 3; ++i) Place(kTenBySixGame[i]);
        },
        finishable, 1);
    table(
        "one completion left",
        [&] {
            StartGame();
            for (int i = 0; i < 9; ++i) Place(kTenBySixGame[i]);
        },
        finishable, 1);
    table(
        "a start on a mirror axis", [&] { StartGame(5, 1); },
        [&] {
            std::vector<TStep> steps = finishable();
            steps[0].Message = QStringLiteral("完成できます（164 通り、鏡像を除き 82 通り）");
            return steps;
        },
        1);
    const QString none = QStringLiteral("この配置では完成できません（ヒントなし）");
    table(
        "no completion",
        [&] {
            StartGame();
            Place(kTenBySixGame[0]);
            Place(kTenBySixGame[1]);
            PlaceDeadEnd();
        },
        [&] {
            return std::vector<TStep>(4, TStep{none, {}});
        },
        0);
    table(
        "complete",
        [&] {
            StartGame();
            for (const test::TMove& m : kTenBySixGame) Place(m);
        },
        [&] {
            return std::vector<TStep>(3, TStep{QStringLiteral("もう完成しています"), {}});
        },
        0);
}

TEST_F(HintStepsTest, AChangeOfPositionStartsAgainAndEachPositionCountsOnce) {
    StartGame();
    Place(kTenBySixGame[0]);
    Settle();
    Press();
    Press();
    ASSERT_EQ(P().HintStep(), 2);
    const TCells cell = Outlined();
    ASSERT_EQ(cell.size(), 1u);
    // Choosing a piece changes no position: the steps go on.
    ClickSlot(kTenBySixGame[1].Piece);
    Settle();
    Press();
    EXPECT_EQ(P().HintStep(), 3);
    EXPECT_EQ(Outlined(), FirstPiece());
    EXPECT_EQ(P().HintsTaken(), 1);

    // The piece chosen above, dropped: a new position.
    ClickOrient(kTenBySixGame[1].Orient);
    ClickCell(kTenBySixGame[1].Column, kTenBySixGame[1].Row);
    Settle();
    ASSERT_EQ(Form.Game().PlacedCount, 2);
    EXPECT_EQ(P().HintStep(), 0);
    EXPECT_TRUE(Outlined().empty());
    Press();
    EXPECT_EQ(P().HintStep(), 1);
    EXPECT_TRUE(Form.Message().startsWith(QStringLiteral("完成できます")))
        << Form.Message().toStdString();
    EXPECT_TRUE(Outlined().empty());
    EXPECT_EQ(P().HintsTaken(), 2);

    ClickBack(); // back where it was hinted: the first step again, not counted again
    Settle();
    Press();
    EXPECT_EQ(P().HintStep(), 1);
    EXPECT_TRUE(Outlined().empty());
    Press();
    EXPECT_EQ(Outlined(), cell);
    EXPECT_EQ(P().HintsTaken(), 2);
    // Undo is a change of position too.
    QTest::keyClick(&Form, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(P().HintStep(), 0);
    EXPECT_TRUE(Outlined().empty());
}

TEST_F(HintStepsTest, TheCountMayComeLaterAndTheWindowNeverWaitsForIt) {
    CounterOf(Form)->InlineStepBudget = 1; // every count goes to the worker
    StartGame();
    Settle();
    EXPECT_FALSE(P().CountRunning()); // the status line off: nothing counted
    const QString counting = QStringLiteral("完成できます（何通りか数えています…）");
    Press();
    // Back at once, the count still running.
    EXPECT_TRUE(P().CountRunning());
    EXPECT_EQ(Form.Message(), counting);
    EXPECT_EQ(P().HintsTaken(), 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Form.Message() == QStringLiteral("完成できます（442 通り）"); }, 20000))
        << Form.Message().toStdString();

    // Pressed on before the count is in: the next step, which the count
    // coming in later leaves as it is.
    Place(kTenBySixGame[0]);
    Settle();
    Press();
    EXPECT_EQ(Form.Message(), counting);
    Press();
    const QString where = Form.Message();
    EXPECT_TRUE(where.startsWith(QStringLiteral("置き方がいちばん少ないマス")))
        << where.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !P().CountRunning(); }, 20000));
    Settle();
    EXPECT_EQ(Form.Message(), where);

    // The status line on: the texts go to it; switched off while the count
    // runs, the count goes on and the message panel gets it.
    TurnOn();
    Place(kTenBySixGame[1]);
    Settle();
    const std::int64_t left = ReferenceCount();
    QTest::keyClick(&Form, Qt::Key_H); // no event handled before the line is read
    EXPECT_TRUE(Line().contains(counting)) << Line().toStdString();
    TurnOn();
    ASSERT_FALSE(P().StatusLineOn());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Form.Message() == QStringLiteral("完成できます（%1 通り）").arg(left); },
        20000))
        << Form.Message().toStdString();
}

// ---- The clock and the best times -----------------------------------------------------

class ClockTest : public ProgressTest {
protected:
    // A whole game from start 1, the clock moved by ms over it; one hint
    // taken before each of the pieces 2 to hints + 1, each pressed presses
    // times.
    void PlayGame(std::int64_t ms, int hints = 0, int presses = 1) {
        StartGame();
        Settle();
        for (std::size_t i = 0; i < std::size(kTenBySixGame); ++i) {
            if (i >= 1 && static_cast<int>(i) <= hints)
                for (int h = 0; h < presses; ++h) QTest::keyClick(&Form, Qt::Key_H);
            Place(kTenBySixGame[i]);
            Services.MonotonicClock += ms / 11;
            if (i == 10) Services.MonotonicClock += ms % 11;
            Settle();
        }
        WaitWritten(); // the best time compared and kept
    }
    void NewBoard() {
        Services.Answers.push_back(true);
        NewBoardActionOf(Form)->trigger();
        Settle();
    }
    std::string Best(const char* section) {
        return TIniFile("ZOZID32.INI").ReadString(section, "0601", "");
    }
};

TEST_F(ClockTest, RunsFromTheXStartToTheCompletedRectangleAndPausesWhenMinimised) {
    TurnOn();
    Services.MonotonicClock = 5000;
    EXPECT_FALSE(P().Clock().Started());
    StartGame();
    Settle();
    Services.MonotonicClock += 61000;
    Place(kTenBySixGame[0]);
    Settle();
    EXPECT_TRUE(Line().endsWith(QStringLiteral("時間 1:01"))) << Line().toStdString();
    Form.setWindowState(Qt::WindowMinimized);
    Settle();
    Services.MonotonicClock += 3600000; // an hour away
    Form.setWindowState(Qt::WindowNoState);
    Settle();
    Services.MonotonicClock += 2000;
    for (int i = 1; i < 11; ++i) Place(kTenBySixGame[i]);
    WaitWritten();
    EXPECT_TRUE(P().Clock().Finished());
    EXPECT_EQ(P().Clock().Elapsed(Services.MonotonicClock), 63000);
    Services.MonotonicClock += 50000; // stands still once complete
    EXPECT_EQ(P().Clock().Elapsed(Services.MonotonicClock), 63000);
    EXPECT_EQ(Line(), QStringLiteral("完成！　時間 1:03　新記録！"));
    EXPECT_EQ(Best("BestTime"), "63000,0");
}

TEST_F(ClockTest, BestTimesWithAndWithoutHintsAreKeptApart) {
    TurnOn();
    PlayGame(90000);
    EXPECT_EQ(Best("BestTime"), "90000,0");
    NewBoard();
    EXPECT_FALSE(P().Clock().Started());
    PlayGame(95000); // slower: the best stays
    EXPECT_EQ(Line(), QStringLiteral("完成！　時間 1:35　最高 1:30"));
    EXPECT_EQ(Best("BestTime"), "90000,0");
    NewBoard();
    PlayGame(30000, 2); // faster, but with hints: a best of its own kind
    EXPECT_EQ(P().HintsTaken(), 2);
    EXPECT_EQ(Line(), QStringLiteral("完成！　時間 0:30（補助あり・ヒント 2）　新記録！"));
    EXPECT_EQ(Best("BestTime"), "90000,0");
    EXPECT_EQ(Best("BestTimeHints"), "30000,2");
    NewBoard();
    PlayGame(80000); // a new best without hints
    EXPECT_EQ(Best("BestTime"), "80000,0");
    EXPECT_EQ(Best("BestTimeHints"), "30000,2");
    EXPECT_EQ(TIniFile("ZOZID32.INI").ReadString("BestTime", "0602", "none"), "none");
}

// A complete board brought back by undo or redo is no finished game: no
// time, no record, nothing written; the best time stays byte for byte and
// the next slower game is no record either.
TEST_F(ClockTest, UndoAndRedoAroundAFinishNeverMakeARecord) {
    TurnOn();
    PlayGame(4919);
    EXPECT_EQ(Line(), QStringLiteral("完成！　時間 0:04　新記録！"));
    const std::string finished = ReadFileBytes("ZOZID32.INI");
    ASSERT_EQ(Best("BestTime"), "4919,0");
    const auto key = [&](int k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        QTest::keyClick(&Form, k, m);
        Settle();
        WaitWritten();
        EXPECT_FALSE(Line().contains(QStringLiteral("新記録"))) << Line().toStdString();
        EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), finished);
    };
    key(Qt::Key_Z); // the last piece off
    key(Qt::Key_Y); // and back: complete again
    EXPECT_EQ(Line(), QStringLiteral("完成！　ヒント 0　時間 0:04"));
    NewBoard();
    key(Qt::Key_Z); // the new board undone: the complete board, no game of the clock's
    EXPECT_EQ(Line(), QStringLiteral("完成！"));
    key(Qt::Key_Y);
    key(Qt::Key_Z);
    key(Qt::Key_Z); // a piece off a board the clock never saw played
    ClickBack();    // and another; then both dropped again by hand
    Settle();
    Place(kTenBySixGame[9]);
    Place(kTenBySixGame[10]);
    Settle();
    WaitWritten();
    EXPECT_EQ(Line(), QStringLiteral("完成！"));
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), finished);
    // A real game from the X start again, slower: the best stays; only the
    // count of solves grows.
    NewBoard();
    PlayGame(60000);
    EXPECT_EQ(Line(), QStringLiteral("完成！　時間 1:00　最高 0:04"));
    EXPECT_EQ(Best("BestTime"), "4919,0");
    EXPECT_EQ(Best("Solves"), "2,0");
}

// Every timed solve counts, with those that took a hint; the count reaches
// the file with the next best time (a slower game leaves the file's bytes as
// they were), and a strange value there is replaced by a sound one.
TEST_F(ClockTest, EverySolveIsCountedWithOrWithoutANewBest) {
    WriteFileBytes("ZOZID32.INI", "[Solves]\r\n0601=3,9\r\n"); // strange: counts as none
    TurnOn();
    PlayGame(90000);
    EXPECT_EQ(Best("Solves"), "1,0");
    NewBoard();
    PlayGame(95000, 1); // with a hint: assisted
    EXPECT_EQ(Best("Solves"), "2,1");
    NewBoard();
    PlayGame(99000); // slower: the best stays, the solve counts
    EXPECT_EQ(Best("Solves"), "3,1");
    EXPECT_EQ(Best("BestTime"), "90000,0");
    NewBoard();
    PlayGame(50000);
    EXPECT_EQ(Best("Solves"), "4,1");
    EXPECT_EQ(Best("BestTime"), "50000,0");
}

TEST_F(ClockTest, HoldingHAtOnePositionCountsOneHint) {
    TurnOn();
    PlayGame(40000, 1, 20); // H held: twenty presses at one position
    EXPECT_EQ(P().HintsTaken(), 1);
    EXPECT_EQ(Line(), QStringLiteral("完成！　時間 0:40（補助あり・ヒント 1）　新記録！"));
    EXPECT_EQ(Best("BestTimeHints"), "40000,1");
    EXPECT_EQ(Best("BestTime"), "");
}

TEST_F(ClockTest, ADamagedEntryIsIgnoredAndReplacedOnlyByAValidBest) {
    WriteFileBytes("ZOZID32.INI", "[BestTime]\r\n0601=12x,0\r\n0602=5000,7\r\n");
    TurnOn();
    PlayGame(600000);
    EXPECT_EQ(Line(), QStringLiteral("完成！　時間 10:00　新記録！"));
    EXPECT_EQ(Best("BestTime"), "600000,0");
    // Another start's damaged entry stays as it was.
    EXPECT_EQ(TIniFile("ZOZID32.INI").ReadString("BestTime", "0602", ""), "5000,7");
}

// ---- The analysis -----------------------------------------------------------------------

TEST_F(ProgressTest, TheAnalysisReportsItsCountInTheStatusLine) {
    StartGame();
    for (int i = 0; i < 4; ++i) Place(kTenBySixGame[i]);
    Settle();
    const std::int64_t expected = ReferenceCount();
    ASSERT_GT(expected, 1);
    // Off: the messages as they always were, nothing else.
    Services.DefaultAnswer = true; // save every one, go on
    QTest::mouseClick(AnalysisButtonOf(Form), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Form.Message(), QStringLiteral("解析終了しました。"));
    EXPECT_FALSE(StatusLineOf(Form)->isVisible());

    TurnOn();
    Services.Answers = {false, true}; // the first not saved; all the others saved again: duplicates
    QTest::mouseClick(AnalysisButtonOf(Form), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Form.Message(), QStringLiteral("解析終了しました。"));
    EXPECT_TRUE(Line().endsWith(QStringLiteral("解析: 完成 ") + QString::number(expected) +
                                QStringLiteral(" 通り、保存 0 件")))
        << Line().toStdString();
    // The completions it showed are no finished games.
    WaitWritten();
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), "[Option]\r\nStatusLine=1\r\n");
    // The next change of the board brings the figures back.
    ClickBack();
    Settle();
    EXPECT_TRUE(Line().contains(QStringLiteral("残りの解: ")));
}

// ---- The all-answers viewer ----------------------------------------------------------------

class FoundTest : public ProgressTest {
protected:
    void CopyAnswerFile(const char* name) {
        std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/" + name, name);
    }
    // X start k of rectangle kind applied, play begun.
    void Begin(int kind, int k) { LoadStarted(Form, kind, k); }
    std::vector<TAnswerRecord> Block() {
        const TPuzzleState& s = Form.Game();
        std::vector<TAnswerRecord> out;
        for (int i = StartOf(s)->First; i <= StartOf(s)->Last(); ++i) {
            TAnswerRecord r;
            EXPECT_EQ(ReadAnswerRecord(s.Board->AnswerFile(), *s.Board, i, r), TFileResult::Ok);
            out.push_back(r);
        }
        return out;
    }
    // Saves the grid (rows reversed when flipped) as the player would: the
    // record's bytes as far as its grid goes, the border bytes after it the
    // board's own.
    void Save(const TAnswerRecord& r, bool flipped) {
        TPuzzleState s = Form.Game();
        std::copy_n(r.Grid.begin(), s.Board->AnswerRecordSize() - 3, s.Cells.begin());
        if (flipped) s.Cells = test::MirroredCells(s, false);
        ASSERT_TRUE(AppendShapeRecord(s, Form.PlayerSettings().UserName, {2001, 2, 3, 9, 5}));
    }
    TAnswerViewer* Open() {
        QTest::mouseClick(AnswersButtonOf(Form), Qt::LeftButton);
        return Form.AnswerViewer();
    }
};

TEST_F(FoundTest, MarksSavedSolutionsAndTheirMirrorImagesWhereTheStartAllowsIt) {
    // 12x5 start 1 lies on the middle row: the mirror image of a solution is
    // the same solution. 10x6 start 1 has no mirror.
    for (auto [kind, file, k] :
         {std::tuple{5, "BQUIN512.DAT", 1}, std::tuple{6, "BQUIN610.DAT", 1}}) {
        SCOPED_TRACE(file);
        CopyAnswerFile(file);
        Begin(kind, k);
        const std::vector<TAnswerRecord> block = Block();
        Save(block[3], false);
        Save(block[10], true); // mirrored
        Save(block[3], false); // twice is still one
        TAnswerViewer* v = Open();
        ASSERT_NE(v, nullptr);
        const bool mirror = kind == 5;
        const int found = mirror ? 2 : 1;
        EXPECT_EQ(v->FoundTally->text(),
                  QStringLiteral("発見 %1 / %2").arg(found).arg(block.size()));
        EXPECT_EQ(v->FoundMark->text(), QString()); // record 1 is not saved
        for (int i : {3, 10, 4}) {
            v->RecordScroll->setValue(StartOf(Form.Game())->First + i);
            const bool marked = i == 3 || (i == 10 && mirror);
            EXPECT_EQ(v->FoundMark->text(), marked ? QStringLiteral("★発見済") : QString()) << i;
        }
        // The old controls keep their places; the new ones sit in free space.
        EXPECT_EQ(v->BoardPicture->geometry(), QRect(24, 32, 500, 150));
        EXPECT_EQ(v->RecordNumber->x(), 16);
        EXPECT_LE(v->AgreeingOnly->geometry().right(), v->width());
        EXPECT_LE(v->FoundMark->geometry().right(), v->width());
        QTest::mouseClick(v->CloseButton, Qt::LeftButton);
        QApplication::processEvents();
        std::filesystem::remove(ShapeFileOf(Form.Game()));
    }
}

TEST_F(FoundTest, TheSwitchPagesThroughTheSolutionsThatAgreeWithTheBoard) {
    CopyAnswerFile("BQUIN610.DAT");
    Begin(6, 1);
    const std::vector<TAnswerRecord> block = Block();
    // Three pieces of solution 200 on the board, three that leave it more
    // than one completion.
    const TAnswerRecord& target = block[200];
    std::array<int, 3> chosen{};
    for (int a = 0; a < 11 && !chosen[0]; ++a)
        for (int b = a + 1; b < 11 && !chosen[0]; ++b)
            for (int c = b + 1; c < 11 && !chosen[0]; ++c) {
                TPuzzleState t = Form.Game();
                for (int p : {a, b, c}) {
                    for (int i = 0; i < 70; ++i)
                        if (target.Grid[i] == static_cast<std::uint8_t>(kPieceLetters[p]))
                            t.Cells[i] = target.Grid[i];
                    t.PieceStatus[p] = kUsed;
                }
                if (TSolver(t).Count(t.Cells, t.PieceStatus) > 5) chosen = {a + 100, b, c};
            }
    ASSERT_NE(chosen[0], 0);
    chosen[0] -= 100;
    TPuzzleState position = Form.Game();
    for (int p : chosen) {
        for (int i = 0; i < 70; ++i)
            if (target.Grid[i] == static_cast<std::uint8_t>(kPieceLetters[p]))
                position.Cells[i] = target.Grid[i];
        position.PieceStatus[p] = kUsed;
        position.PlaceOrder[position.PlacedCount++] = static_cast<std::uint8_t>(p);
    }
    Form.LoadPosition(position);
    Settle();
    // Without a mirror, the solutions that agree are the completions.
    const std::int64_t completions = ReferenceCount();
    ASSERT_GT(completions, 1);
    TAnswerViewer* v = Open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->AgreeingOnly->text(), QStringLiteral("盤と合う解のみ(&A) (%1)").arg(completions));
    QTest::mouseClick(v->AgreeingOnly, Qt::LeftButton, {}, QPoint(8, 11));
    ASSERT_TRUE(v->AgreeingOnly->isChecked());
    EXPECT_EQ(v->RecordScroll->minimum(), 0);
    EXPECT_EQ(v->RecordScroll->maximum(), completions - 1);
    bool sawTarget = false;
    for (int pos = 0; pos < completions; ++pos) {
        v->RecordScroll->setValue(pos);
        const TAnswerRecord& shown = block[static_cast<std::size_t>(v->Browser().Current())];
        for (int c = 0; c < 10; ++c)
            for (int r = 0; r < 6; ++r) {
                const std::uint8_t cell = Form.Game().Cell(c, r);
                if (cell == kEmptyCell) continue;
                ASSERT_EQ(shown.Grid[Form.Game().CellIndex(c, r)], cell) << pos;
            }
        sawTarget = sawTarget || v->Browser().Current() == 200;
        EXPECT_EQ(v->RecordNumber->text().left(6), QStringLiteral("閲覧番号: "));
    }
    EXPECT_TRUE(sawTarget);

    // A piece that fits no solution: none agree.
    PlaceDeadEnd();
    Settle();
    EXPECT_EQ(v->AgreeingOnly->text(), QStringLiteral("盤と合う解のみ(&A) (0)"));
    EXPECT_EQ(v->RecordNumber->text(), TAnswerViewer::NoAgreeingText());
    EXPECT_FALSE(v->RecordScroll->isEnabled());
    // Off again: the whole block.
    QTest::mouseClick(v->AgreeingOnly, Qt::LeftButton, {}, QPoint(8, 11));
    EXPECT_TRUE(v->RecordScroll->isEnabled());
    EXPECT_EQ(v->RecordScroll->minimum(), 0);
    EXPECT_EQ(v->RecordScroll->maximum(), 441);
}

TEST_F(FoundTest, BothViewersFollowSavesAndDeletesWhileOpen) {
    CopyAnswerFile("BQUIN610.DAT");
    StartGame();
    for (const test::TMove& m : kTenBySixGame) Place(m);
    Settle();
    const std::vector<TAnswerRecord> block = Block();
    const auto onBoard = [&](const TAnswerRecord& r) {
        for (int c = 0; c < 10; ++c)
            for (int row = 0; row < 6; ++row)
                if (r.Grid[Form.Game().CellIndex(c, row)] != Form.Game().Cell(c, row)) return false;
        return true;
    };
    const auto mine = std::find_if(block.begin(), block.end(), onBoard) - block.begin();
    ASSERT_LT(mine, static_cast<std::ptrdiff_t>(block.size()));
    Save(block[mine == 0 ? 1 : 0], false); // one saved before
    const int first = StartOf(Form.Game())->First;

    TAnswerViewer* all = Open();
    ASSERT_NE(all, nullptr);
    QTest::mouseClick(ShapesButtonOf(Form), Qt::LeftButton);
    TShapeViewer* pat = Form.ShapeViewer();
    ASSERT_NE(pat, nullptr);
    all->RecordScroll->setValue(first + static_cast<int>(mine));
    EXPECT_EQ(all->FoundTally->text(), QStringLiteral("発見 1 / 442"));
    EXPECT_EQ(all->FoundMark->text(), QString());
    EXPECT_TRUE(pat->RecordAndAuthor->text().startsWith(QStringLiteral("No.1 / 1  ")));

    // Saved from the game: both viewers count it at once.
    Services.Answers = {true};
    QTest::mouseClick(SaveButtonOf(Form), Qt::LeftButton);
    Settle();
    EXPECT_EQ(all->FoundTally->text(), QStringLiteral("発見 2 / 442"));
    EXPECT_EQ(all->FoundMark->text(), QStringLiteral("★発見済"));
    EXPECT_TRUE(pat->RecordAndAuthor->text().startsWith(QStringLiteral("No.1 / 2  ")));
    EXPECT_EQ(pat->RecordScroll->maximum(), 1);

    // Deleted in the shape viewer: the all-answers viewer forgets it.
    pat->RecordScroll->setValue(1);
    Services.Answers = {true};
    QTest::mouseClick(pat->DeleteButton, Qt::LeftButton);
    Settle();
    EXPECT_EQ(all->FoundTally->text(), QStringLiteral("発見 1 / 442"));
    EXPECT_EQ(all->FoundMark->text(), QString());
    EXPECT_TRUE(pat->RecordAndAuthor->text().startsWith(QStringLiteral("No.1 / 1  ")));

    // The filter follows the board as it changes.
    EXPECT_EQ(all->AgreeingOnly->text(), QStringLiteral("盤と合う解のみ(&A) (1)"));
    for (int i = 0; i < 8; ++i) ClickBack();
    Settle();
    const std::int64_t completions = ReferenceCount();
    ASSERT_GT(completions, 1);
    EXPECT_EQ(all->AgreeingOnly->text(),
              QStringLiteral("盤と合う解のみ(&A) (%1)").arg(completions));
}

TEST_F(ProgressTest, ASymmetricStartSaysWhatEachCountCounts) {
    TurnOn();
    // 12x5, X on the middle row: each filling and its mirror image, and the
    // answer file's one of each pair.
    StartGame(5, 1);
    Settle();
    QTRY_VERIFY_WITH_TIMEOUT(!P().CountRunning(), 10000);
    EXPECT_TRUE(
        Line().startsWith(QStringLiteral("駒を選んでください　残りの解: 164（鏡像を除き 82）　")))
        << Line().toStdString();
    // A piece off the axis: the board is no longer its own mirror image and
    // the two numbers are one.
    const QFont face = StatusLineOf(Form)->font();
    EXPECT_EQ(face.pixelSize(), 15);
    // The longest such line there can be (the largest count of a symmetric
    // board is this one) is drawn smaller to fit whole; the next line that
    // fits has the usual face again.
    TStatusFigures longest;
    longest.NextStep = NextStepText(Form.Game(), TPlayMode::Dragging);
    longest.Completions = CompletionsText({TCountShown::TKind::Known, 164, 82});
    longest.Hints = 10;
    longest.ClockMs = 36000000 - 1;
    StatusLineOf(Form)->Show(longest);
    EXPECT_LT(StatusLineOf(Form)->font().pixelSize(), 15);
    EXPECT_LE(StatusLineOf(Form)->fontMetrics().horizontalAdvance(StatusLineOf(Form)->text()),
              StatusLineOf(Form)->contentsRect().width() - StatusLineOf(Form)->indent())
        << Line().toStdString();
    P().RefreshNow();
    EXPECT_EQ(StatusLineOf(Form)->font(), face);

    const TSolver solver(Form.Game());
    const std::optional<TPlacement> first =
        solver.FirstLaid(Form.Game().Cells, Form.Game().PieceStatus);
    ASSERT_TRUE(first);
    const int stride = Form.Game().LineStride();
    ASSERT_EQ(first->Anchor % stride, 0); // on the top row, off the axis
    Place({first->Piece, first->Orient, first->Anchor / stride, first->Anchor % stride});
    Settle();
    QTRY_VERIFY_WITH_TIMEOUT(!P().CountRunning(), 10000);
    const std::int64_t left = solver.Count(Form.Game().Cells, Form.Game().PieceStatus);
    ASSERT_GT(left, 0);
    EXPECT_TRUE(Line().startsWith(QStringLiteral("駒を選んでください　残りの解: ") +
                                  QString::number(left) + QStringLiteral("　ヒント")))
        << Line().toStdString();
}

TEST(ChangeNotice, ToldOnceAfterTheEventMergedAndHeldWhileTheAnalysisRuns) {
    TChangeNotice notice;
    std::vector<TChanges> told;
    QObject::connect(&notice, &TChangeNotice::Changed,
                     [&](TChanges what) { told.push_back(what); });
    notice.Post(kBoardChange);
    notice.Post(kModeChange);
    EXPECT_TRUE(told.empty()); // not while the event is handled
    QApplication::processEvents();
    EXPECT_EQ(told, std::vector<TChanges>{kBoardChange | kModeChange});
    QApplication::processEvents();
    EXPECT_EQ(told.size(), 1u); // nothing new, nothing told

    notice.Hold();
    notice.Post(kBoardChange);
    QApplication::processEvents();
    notice.Post(kShapesChange);
    QApplication::processEvents();
    EXPECT_EQ(told.size(), 1u);
    notice.Release();
    EXPECT_EQ(told.back(), kBoardChange | kShapesChange);
    EXPECT_EQ(told.size(), 2u);
}

TEST(StatusLineText, TheCountSaysBothNumbersOnlyWhereTheyDiffer) {
    using TKind = TCountShown::TKind;
    const struct {
        TCountShown Count;
        const char* Text;
    } cases[] = {
        {{TKind::Known, 68, 34}, "残りの解: 68（鏡像を除き 34）"},
        {{TKind::Known, 4, 2}, "残りの解: 4（鏡像を除き 2）"},
        {{TKind::Known, 442, 442}, "残りの解: 442"},
        {{TKind::Known, 0, 0}, "この配置では完成できません"},
        {{TKind::Counting, 0, 0}, "残りの解: …"},
        {{TKind::None, 0, 0}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompletionsText(c.Count), QString::fromUtf8(c.Text)) << c.Text;
}

TEST(StatusLineText, ASolveWithHintsIsMarkedAssistedBesideItsTime) {
    const struct {
        std::int64_t Ms;
        int Hints;
        std::optional<std::int64_t> Best;
        bool NewBest;
        const char* Text;
    } cases[] = {
        {83000, 0, std::nullopt, true, "時間 1:23　新記録！"},
        {83000, 0, 60000, false, "時間 1:23　最高 1:00"},
        {83000, 2, std::nullopt, true, "時間 1:23（補助あり・ヒント 2）　新記録！"},
        {83000, 1, 90000, false, "時間 1:23（補助あり・ヒント 1）　最高 1:30"},
        {83000, 2, std::nullopt, false, "時間 1:23（補助あり・ヒント 2）"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompletionText(c.Ms, c.Hints, c.Best, c.NewBest), QString::fromUtf8(c.Text))
            << c.Text;
}

// ---- The completed-shape viewer ------------------------------------------------------------

TEST_F(ProgressTest, ShapeViewerShowsThePositionAndDeletesAfterAQuestion) {
    LoadCompleted(Form, 6, 1); // the last piece just placed
    std::string records;
    for (int i = 0; i < 3; ++i) {
        TPuzzleState s = Form.Game();
        s.Cells = test::MirroredCells(Form.Game(), i == 1); // three different grids
        if (i == 2) s.Cells = test::MirroredCells(Form.Game(), false);
        const TShapeRecord r =
            MakeShapeRecord(s, Form.PlayerSettings().UserName, {2001, 1, 1 + i, 0, 0});
        records += std::string(reinterpret_cast<const char*>(&r), sizeof r);
    }
    WriteFileBytes("QUINW6_1.ANS", records);
    QTest::mouseClick(ShapesButtonOf(Form), Qt::LeftButton);
    TShapeViewer* v = Form.ShapeViewer();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->DeleteButton, nullptr);
    EXPECT_TRUE(v->RecordAndAuthor->text().startsWith(QStringLiteral("No.1 / 3  完成者 : ")));
    v->RecordScroll->setValue(1);
    EXPECT_TRUE(v->RecordAndAuthor->text().startsWith(QStringLiteral("No.2 / 3  ")));
    EXPECT_LE(v->DeleteButton->geometry().right(), v->width());

    Services.Answers = {false};
    QTest::mouseClick(v->DeleteButton, Qt::LeftButton);
    EXPECT_EQ(Services.Questions.back(), "この完成形を削除しますか？");
    EXPECT_EQ(Services.QuestionKinds.back(), TQuestionKind::Confirmation);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), records);

    Services.Answers = {true};
    QTest::mouseClick(v->DeleteButton, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), records.substr(0, 123) + records.substr(246));
    EXPECT_EQ(v->RecordScroll->maximum(), 1);
    EXPECT_TRUE(v->RecordAndAuthor->text().startsWith(QStringLiteral("No.2 / 2  ")));
    EXPECT_EQ(v->DateLine->text(), QStringLiteral("作成日時 : 2001/01/03 00:00"));

    // A delete that cannot be written loses nothing and says so (the file
    // size limit stops the rewrite half-way; this fails for root too).
    Services.Answers = {true};
    ASSERT_TRUE(
        test::WithFileSizeLimit(100, [&] { QTest::mouseClick(v->DeleteButton, Qt::LeftButton); }));
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), records.substr(0, 123) + records.substr(246));
    EXPECT_EQ(v->DateLine->text(), QStringLiteral("削除できませんでした！"));
    // The beep, then a box with the reason.
    ASSERT_GE(Services.Events.size(), 2u);
    EXPECT_EQ(Services.Events[Services.Events.size() - 2], "beep");
    EXPECT_EQ(Services.Events.back(), "message:完成形を削除できませんでした。\nQUINW6_1.ANS\n"
                                      "ファイルの大きさの上限を超えます");

    // The last ones go: the viewer closes with them.
    Services.Answers = {true, true};
    QTest::mouseClick(v->DeleteButton, Qt::LeftButton);
    QTest::mouseClick(v->DeleteButton, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), std::string());
    EXPECT_EQ(Form.ShapeViewer(), nullptr);
}

} // namespace
} // namespace zz

namespace zz {
namespace {

// Not a check: draws the pictures of the documentation. Run with
// ZZ_SCREENSHOT_DIR=docs and --gtest_also_run_disabled_tests
// --gtest_filter='*DISABLED_Screenshots*'.
TEST_F(FoundTest, DISABLED_Screenshots) {
    const char* dir = std::getenv("ZZ_SCREENSHOT_DIR");
    ASSERT_NE(dir, nullptr);
    const std::string out = std::filesystem::absolute(dir).string();
    CopyAnswerFile("BQUIN610.DAT");
    TurnOn();
    StartGame();
    Settle();
    for (int i = 0; i < 4; ++i) Place(kTenBySixGame[i]);
    Services.MonotonicClock += 97000;
    ClickSlot(kTenBySixGame[4].Piece);
    Settle();
    for (int press = 0; press < 3; ++press) QTest::keyClick(&Form, Qt::Key_H);
    Settle();
    Form.grab().save(QString::fromStdString(out + "/status-line.png"));

    const std::vector<TAnswerRecord> block = Block();
    for (int i : {0, 2, 5, 17, 30, 41, 57, 80, 99, 120, 201, 333}) Save(block[i], false);
    TAnswerViewer* v = Open();
    ASSERT_NE(v, nullptr);
    v->RecordScroll->setValue(2);
    Settle();
    v->grab().save(QString::fromStdString(out + "/found-marks.png"));
}

} // namespace
} // namespace zz
