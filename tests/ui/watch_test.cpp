#include "core/rules.h"
#include "draw/board_drawing.h"
#include "solve/search_steps.h"
#include "solve/solver.h"
#include "tests/support/boards.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/play_fixture.h"
#include "ui/main_form.h"
#include "ui/search_watch.h"
#include "ui/settings.h"

#include <QDeadlineTimer>
#include <QPainter>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

// Its own namespace: a unity build puts this file beside the analysis tests.
namespace zz::watch_test {
using namespace zz::test;
namespace {

const auto& kGame = test::kTenBySixGame;

class WatchTest : public ::testing::Test {
protected:
    WatchTest() {
        Form.show();
        // The X on the 10x6's first start.
        QTest::mousePress(BoardPictureOf(Form), Qt::LeftButton, {},
                          QPoint(30 + 25 + 12, 30 + 50 + 12));
    }

    // The X and the first n moves of the game, loaded.
    void Play(int n) {
        TPuzzleState position = Form.Game();
        while (TakeBackLast(position) >= 0) {
        }
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(PlacePiece(position, kGame[i].Piece, kGame[i].Orient,
                                   position.CellIndex(kGame[i].Column, kGame[i].Row)));
        Form.LoadPosition(position);
    }

    // The watch window opened by its menu entry, or null.
    TSearchWatch* Open() {
        EntryOf(Form, "mnuWatch")->trigger();
        return Form.findChild<TSearchWatch*>();
    }

    // The board picture as a drawing of the position with grid on its board.
    QImage Drawn(const QImage& before, const TGrid& grid) const {
        QImage picture = before;
        TPuzzleState shown = Form.Game();
        shown.Cells = grid;
        DrawBoard(picture, shown);
        return picture;
    }
    QImage Board() const { return BoardPictureOf(Form)->Image(); }
    QImage Palette() const { return PiecePictureOf(Form)->Image(); }

    TTempDir Dir;
    TScriptedServices Services;
    TMainForm Form{Services};
};

// The conditions and the messages of the analysis; with a piece in hand the
// command does nothing at all.
TEST_F(WatchTest, RefusedLikeTheAnalysis) {
    struct TCase {
        int Pieces;
        const char* Message;
    } cases[] = {{11, "完成しとりますがな ﾒﾒ"}, {2, "駒を３個以上置いて下さい！"}};
    for (const TCase& c : cases) {
        Play(c.Pieces);
        const TGrid cells = Form.Game().Cells;
        Services.Events.clear();
        EXPECT_EQ(Open(), nullptr);
        EXPECT_EQ(Form.Message().toStdString(), c.Message);
        EXPECT_EQ(Services.Events, std::vector<std::string>{"beep"});
        EXPECT_EQ(Form.Game().Cells, cells);
    }
    for (int mode : {2, 3, 4}) {
        Play(3);
        PlayToMode(Form, mode);
        Services.Events.clear();
        EXPECT_EQ(Open(), nullptr) << mode;
        EXPECT_TRUE(Services.Events.empty()) << mode;
    }
    EXPECT_EQ(EntryOf(Form, "mnuWatch")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+K")));
}

// At ゆっくり every tick is one step, and the board shows the grid of the
// search after it, pixel for pixel; a pause holds (a tick that comes anyway
// does nothing), → takes exactly one step, Space goes on.
TEST_F(WatchTest, EachStepIsShownAndPauseAndSingleStepHold) {
    Play(4);
    const TPuzzleState before = Form.Game();
    const QImage board = Board();
    TSearchWatch* watch = Open();
    ASSERT_NE(watch, nullptr);
    ASSERT_EQ(watch->Speed(), TWatchSpeed::Slow);
    EXPECT_TRUE(watch->Timer().isActive());
    EXPECT_EQ(watch->Timer().interval(), TSearchWatch::kSlowMs);
    EXPECT_EQ(Board(), board); // nothing shown before the first step

    const TSolver solver(before);
    TSearchStepper mirror(solver, before);
    int laid = 0, removed = 0;
    for (int i = 0; i < 150; ++i) {
        watch->Tick();
        const TSearchStep step = mirror.Step();
        laid += step.Event == TSearchEvent::Laid;
        removed += step.Event == TSearchEvent::Removed;
        ASSERT_EQ(Form.Game().Cells, mirror.Grid()) << i;
        ASSERT_EQ(Board(), Drawn(board, mirror.Grid())) << i;
    }
    EXPECT_GT(laid, 10);
    EXPECT_GT(removed, 10);
    EXPECT_EQ(watch->Stepper().Steps(), 150);

    QTest::keyClick(watch, Qt::Key_Space);
    EXPECT_TRUE(watch->Paused());
    EXPECT_FALSE(watch->Timer().isActive());
    const QImage paused = Board();
    watch->Tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(watch->Stepper().Steps(), 150);
    EXPECT_EQ(Board(), paused);

    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(watch, Qt::Key_Right);
        mirror.Step();
        EXPECT_EQ(watch->Stepper().Steps(), 151 + i);
        EXPECT_EQ(Board(), Drawn(board, mirror.Grid()));
        EXPECT_TRUE(watch->Paused());
    }
    QTest::mouseClick(watch->findChild<QPushButton*>(QStringLiteral("WatchStep")), Qt::LeftButton);
    EXPECT_EQ(watch->Stepper().Steps(), 154);

    QTest::keyClick(watch, Qt::Key_Space);
    EXPECT_FALSE(watch->Paused());
    EXPECT_TRUE(watch->Timer().isActive());
    QTest::keyClick(watch, Qt::Key_2);
    EXPECT_EQ(watch->Timer().interval(), TSearchWatch::kFastMs);
    watch->Tick();
    EXPECT_EQ(watch->Stepper().Steps(), 155);
}

// Stopping, by Esc, the button or closing the window, gives back the board
// and the palette exactly as they were, and the position with them.
TEST_F(WatchTest, StopGivesBackTheBoardExactly) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Play(5);
        const TPuzzleState before = Form.Game();
        const QImage board = Board(), palette = Palette();
        const QString message = Form.Message();
        QPointer<TSearchWatch> watch = Open();
        ASSERT_TRUE(watch);
        for (int i = 0; i < 40; ++i) watch->Tick();
        ASSERT_NE(Board(), board);
        if (way == 0) QTest::keyClick(watch, Qt::Key_Escape);
        if (way == 1)
            QTest::mouseClick(watch->findChild<QPushButton*>(QStringLiteral("WatchStop")),
                              Qt::LeftButton);
        if (way == 2) watch->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(watch);
        EXPECT_TRUE(Form.Game() == before);
        EXPECT_EQ(Board(), board);
        EXPECT_EQ(Palette(), palette);
        EXPECT_EQ(Form.Message(), message);
        EXPECT_FALSE(Form.PlayState().BeforeAnalysis.has_value());
        // The board is the player's again.
        Form.Input(TInput::Of(TInputKind::TakeBack));
        EXPECT_EQ(Form.Game().PlacedCount, before.PlacedCount - 1);
    }
}

// A search that runs to its end says so with the total, and the board is
// back; at 完成だけ the board shows each completion, in the solver's order.
TEST_F(WatchTest, CompletionsOnlyShowsEachCompletionAndTheEndItsTotal) {
    Play(3);
    const TPuzzleState before = Form.Game();
    const QImage board = Board();
    std::vector<TGrid> expected;
    TSolver(before).SolveAll(before, [&](const TSolution& s) {
        expected.push_back(s.Cells());
        return true;
    });
    ASSERT_GT(expected.size(), 2u);
    TSearchWatch* watch = Open();
    ASSERT_NE(watch, nullptr);
    QTest::keyClick(watch, Qt::Key_3);
    std::vector<TGrid> shown;
    QObject::connect(watch, &TSearchWatch::Shows, [&](const TGrid& g) {
        shown.push_back(g);
        EXPECT_EQ(Board(), Drawn(board, g));
    });
    // → runs on to the first completion, and pauses there.
    QTest::keyClick(watch, Qt::Key_Right);
    while (watch->Stepper().Completions() == 0 && !watch->Stepper().Ended()) watch->Tick();
    EXPECT_TRUE(watch->Paused());
    EXPECT_FALSE(watch->Timer().isActive());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Form.Game().Cells, expected[0]);
    QTest::keyClick(watch, Qt::Key_Space);
    // A completion stays on the board for the next tick.
    for (int i = 0; i < 10000 && watch->Holding(); ++i) {
        watch->Tick();
        if (watch->Holding() && shown.size() > 1) {
            EXPECT_EQ(watch->Timer().interval(), TSearchWatch::kCompletionHoldMs);
        }
    }
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(watch->Holding());
    EXPECT_EQ(watch->findChild<QLabel*>(QStringLiteral("WatchState"))->text(),
              QStringLiteral("終了：全 %1 通り").arg(expected.size()));
    EXPECT_TRUE(Form.Game() == before);
    EXPECT_EQ(Board(), board);
    // Once the search is over, the board is the player's.
    Form.Input(TInput::Of(TInputKind::TakeBack));
    EXPECT_EQ(Form.Game().PlacedCount, before.PlacedCount - 1);
}

// 数えるだけ counts the solver's number in slices of the timer, the board
// unchanged all along, while the event loop goes on serving: another timer
// fires between the slices.
TEST_F(WatchTest, CountingOnlyReachesTheCountBetweenOtherEvents) {
    Play(3);
    const TPuzzleState before = Form.Game();
    const QImage board = Board();
    const std::int64_t count = TSolver(before).Count(before.Cells, before.PieceStatus);
    ASSERT_GT(count, 2);
    TSearchWatch* watch = Open();
    ASSERT_NE(watch, nullptr);
    QTest::keyClick(watch, Qt::Key_4);
    ASSERT_EQ(watch->Speed(), TWatchSpeed::CountOnly);
    // A clock that moves a millisecond each time it is read: a slice is a
    // few of its readings, however fast the machine.
    std::int64_t now = 0;
    watch->SetClock([&] { return ++now; });
    int slices = 0, others = 0, othersBetween = 0, lastSlice = -1;
    bool boardKept = true;
    QObject::connect(&watch->Timer(), &QTimer::timeout, [&] {
        ++slices;
        boardKept = boardKept && Board() == board;
    });
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] {
        ++others;
        if (slices != lastSlice) ++othersBetween;
        lastSlice = slices;
    });
    other.start(0);
    // The event loop, one round at a time, until the count is done.
    QDeadlineTimer deadline(60000);
    while (watch->Holding() && !deadline.hasExpired()) QCoreApplication::processEvents();
    other.stop();
    ASSERT_FALSE(watch->Holding());
    EXPECT_EQ(watch->Stepper().Completions(), count);
    EXPECT_GT(slices, 3);
    EXPECT_GE(othersBetween, slices - 1);
    EXPECT_TRUE(boardKept);
    EXPECT_EQ(Board(), board);
    EXPECT_TRUE(Form.Game() == before);
    EXPECT_EQ(watch->findChild<QLabel*>(QStringLiteral("WatchFound"))->text(),
              QStringLiteral("完成 %1 通り").arg(count));
}

// While the search holds the board, the player's inputs and the commands
// that change or read the board are refused (undo, a new board, a viewer, a
// piece, a save); closing the main window stops the search first.
TEST_F(WatchTest, WhileWatchingTheBoardIsTheSearchs) {
    Play(4);
    const TPuzzleState before = Form.Game();
    const QImage board = Board();
    TSearchWatch* watch = Open();
    ASSERT_NE(watch, nullptr);
    for (int i = 0; i < 30; ++i) watch->Tick();
    const TPuzzleState shown = Form.Game();
    const QImage showing = Board();
    Services.Events.clear();
    QTest::keyClick(&Form, Qt::Key_Z, Qt::ControlModifier);
    Form.Input(TInput::Of(TInputKind::Undo));
    Form.Input(TInput::Of(TInputKind::TakeBack));
    Form.Input(TInput::PalettePress(geo::IconCentre(8).Y));
    Form.Input(TInput::Of(TInputKind::PaletteRelease));
    QTest::keyClick(&Form, Qt::Key_T);
    for (TCommand c : {TCommand::NewSet, TCommand::ChoiceRect, TCommand::ToggleShapeViewer,
                       TCommand::ToggleAnswerViewer, TCommand::SaveShape, TCommand::RunAnalysis,
                       TCommand::Hint, TCommand::TakeBack})
        Form.Execute(c);
    EXPECT_TRUE(Form.Game() == shown);
    EXPECT_EQ(Board(), showing);
    EXPECT_EQ(Form.ShapeViewer(), nullptr);
    EXPECT_EQ(Form.AnswerViewer(), nullptr);
    EXPECT_EQ(ModeNumber(Form.PlayState().PlayMode), 1);
    EXPECT_TRUE(Services.Events.empty());
    EXPECT_TRUE(Services.Questions.empty());
    // The command again brings the same window forward.
    EXPECT_EQ(Open(), watch);
    EXPECT_EQ(watch->Stepper().Steps(), 30);

    // Closing the main window: the search stops, the board is the player's.
    QPointer<TSearchWatch> alive = watch;
    Form.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(Form.Game() == before);
    EXPECT_EQ(Board(), board);
}

// A viewer open before the watch cannot put a position on the board the
// search holds; after the watch it can again.
TEST_F(WatchTest, AnOpenViewerWaitsForTheSearch) {
    Play(3);
    const TPuzzleState before = Form.Game();
    TPuzzleState other = before;
    ASSERT_TRUE(PlacePiece(other, kGame[3].Piece, kGame[3].Orient,
                           other.CellIndex(kGame[3].Column, kGame[3].Row)));
    TSearchWatch* watch = Open();
    ASSERT_NE(watch, nullptr);
    for (int i = 0; i < 5; ++i) watch->Tick();
    const TGrid shown = Form.Game().Cells;
    Form.LoadPosition(other); // as a viewer's choice is loaded
    EXPECT_EQ(Form.Game().Cells, shown);
    watch->Stop();
    EXPECT_TRUE(Form.Game() == before);
    Form.LoadPosition(other);
    EXPECT_TRUE(Form.Game() == other);
}

// The speed reaches the settings file only when the player chooses one; the
// next watch opens at it; a strange stored value reads as ゆっくり.
TEST(WatchSettings, TheChosenSpeedIsRememberedAndOnlyThen) {
    const auto openWatch = [](TMainForm& form) {
        form.show();
        QTest::mousePress(BoardPictureOf(form), Qt::LeftButton, {},
                          QPoint(30 + 25 + 12, 30 + 50 + 12));
        TPuzzleState position = form.Game();
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(PlacePiece(position, kGame[i].Piece, kGame[i].Orient,
                                   position.CellIndex(kGame[i].Column, kGame[i].Row)));
        form.LoadPosition(position);
        EntryOf(form, "mnuWatch")->trigger();
        return form.findChild<TSearchWatch*>();
    };
    std::string plain;
    {
        TTempDir dir;
        TScriptedServices services;
        TMainForm form(services);
        form.show();
        form.close();
        plain = ReadFileBytes("ZOZID32.INI");
    }
    {
        TTempDir dir;
        TScriptedServices services;
        {
            TMainForm form(services);
            TSearchWatch* watch = openWatch(form);
            ASSERT_NE(watch, nullptr);
            for (int i = 0; i < 20; ++i) watch->Tick();
            QTest::keyClick(watch, Qt::Key_1); // the speed it has: no choice
            watch->Stop();
            form.close();
        }
        EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), plain);
        {
            TMainForm form(services);
            TSearchWatch* watch = openWatch(form);
            ASSERT_NE(watch, nullptr);
            QTest::keyClick(watch, Qt::Key_3);
            EXPECT_TRUE(QTest::qWaitFor([&] { return SettingsFileOf(form)->Settled(); }, 10000));
            EXPECT_NE(ReadFileBytes("ZOZID32.INI").find("[Option]\r\nWatchSpeed=2\r\n"),
                      std::string::npos);
            form.close();
        }
        {
            TMainForm form(services);
            TSearchWatch* watch = openWatch(form);
            ASSERT_NE(watch, nullptr);
            EXPECT_EQ(watch->Speed(), TWatchSpeed::Completions);
            EXPECT_TRUE(
                watch->findChild<QRadioButton*>(QStringLiteral("WatchSpeed3"))->isChecked());
            form.close();
        }
        for (const char* strange : {"9", "-1", "junk"}) {
            WriteFileBytes("ZOZID32.INI",
                           std::string("[Option]\r\nWatchSpeed=") + strange + "\r\n");
            TMainForm form(services);
            TSearchWatch* watch = openWatch(form);
            ASSERT_NE(watch, nullptr);
            EXPECT_EQ(watch->Speed(), TWatchSpeed::Slow) << strange;
            form.close();
        }
    }
}

// A speed that cannot be written (the folder is gone) is told in the
// message panel; the watch goes on at it.
TEST(WatchSettings, AChoiceThatCannotBeWrittenIsTold) {
    TTempDir dir;
    TScriptedServices services;
    TMainForm form(services);
    form.show();
    QTest::mousePress(BoardPictureOf(form), Qt::LeftButton, {}, QPoint(30 + 25 + 12, 30 + 50 + 12));
    TPuzzleState position = form.Game();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PlacePiece(position, kGame[i].Piece, kGame[i].Orient,
                               position.CellIndex(kGame[i].Column, kGame[i].Row)));
    form.LoadPosition(position);
    EntryOf(form, "mnuWatch")->trigger();
    TSearchWatch* watch = form.findChild<TSearchWatch*>();
    ASSERT_NE(watch, nullptr);
    std::filesystem::remove_all(dir.Path());
    QTest::keyClick(watch, Qt::Key_2);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form.Message() == QStringLiteral("設定を保存できませんでした"); }, 10000));
    EXPECT_EQ(watch->Speed(), TWatchSpeed::Fast);
    EXPECT_TRUE(watch->Holding());
    testing::internal::CaptureStderr();
    form.close();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(form.Game() == position);
}

// Not a check: the picture of the search being watched (docs/watch-search.png),
// made by tools/screenshots.sh, which runs this alone; the folder is
// ZZ_SCREENSHOT_DIR. The main window mid-search with the watch window beside it.
TEST_F(WatchTest, DISABLED_Screenshot) {
    const QString folder = qEnvironmentVariable("ZZ_SCREENSHOT_DIR");
    ASSERT_FALSE(folder.isEmpty());
    Play(3);
    TSearchWatch* watch = Open();
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(watch));
    QTest::keyClick(watch, Qt::Key_Space); // paused: the timer stays out of it
    while (watch->Stepper().Laid().size() < 5) QTest::keyClick(watch, Qt::Key_Right);
    const QImage main = Form.grab().toImage(), side = watch->grab().toImage();
    constexpr int kGap = 12;
    QImage shot(main.width() + kGap + side.width(), std::max(main.height(), side.height()),
                QImage::Format_RGB32);
    shot.fill(QColor(0x3a, 0x6e, 0xa5));
    QPainter painter(&shot);
    painter.drawImage(0, 0, main);
    painter.drawImage(main.width() + kGap, 0, side);
    painter.end();
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/watch-search.png")));
}

} // namespace
} // namespace zz::watch_test
