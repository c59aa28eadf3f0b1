// The collection window in the real main window: opened by its key, its
// counts and pictures, a picture opening the all-answers viewer at its record
// (after a Load to its start, undone like a move; refused while a piece is
// carried), and the counts kept right while two other processes save, a
// delete goes through the shape viewer and another program holds a file.
#include "solve/answer_file.h"
#include "store/shape_file.h"
#include "tests/support/process.h"
#include "tests/ui/play_fixture.h"
#include "ui/answer_viewer.h"
#include "ui/collection_view.h"
#include "ui/shape_viewer.h"

#include <QListView>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/wait.h>
#include <thread>

namespace zz::test {
namespace {

const TLocalTime kClock{2001, 2, 3, 9, 5};

int RunWriter(const std::string& arguments) {
    const int status = std::system(("'" ZZ_WRITER_DRIVER "' " + arguments).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CollectionTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        for (const char* name : {"BQUIN610.DAT", "BQUIN512.DAT"})
            std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/" + name, name);
    }
    TCollectionView* View() { return Form.CollectionView(); }
    // A reading asked for and waited for (the window's events handled meanwhile).
    void ReadAgain() {
        const int done = View()->ReadingsDone();
        View()->Refresh();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return View()->ReadingsDone() > done && !View()->Reading(); }, 20000));
    }
    const TStartTally& Tally(int board, int start) {
        for (const TStartTally& t : View()->Counts().Boards[static_cast<std::size_t>(board)].Starts)
            if (t.Start == start) return t;
        static const TStartTally none;
        ADD_FAILURE() << "no start " << start;
        return none;
    }
    void ClickPicture(int row) {
        QListView* list = View()->Pictures;
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
};

TEST_F(CollectionTest, CountsShowsPicturesAndOpensTheViewerAtOne) {
    ASSERT_EQ(RunWriter("fill-whole QUINW6_1.ANS 5"), 0);
    LoadCompleted(Form, 5, 1); // a 12x5 solution saved by the game
    ASSERT_TRUE(AppendShapeRecord(Form.Game(), Form.PlayerSettings().UserName, kClock));
    const TPuzzleState saved12 = Form.Game();

    QTest::keyClick(&Form, Qt::Key_J, Qt::ControlModifier);
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(EntryOf(Form, "mnuCollection")->shortcuts().contains(QKeySequence("Ctrl+J")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return View()->HasCounts(); }, 20000));
    std::int64_t all = 0;
    for (const TBoardRef& b : BuiltInBoards()) all += b->AnswerRecords();
    EXPECT_EQ(View()->TotalText->text(), QStringLiteral("全体: 6 / %1 の解を発見").arg(all));
    EXPECT_EQ(Tally(0, 1).Found, 5);
    EXPECT_EQ(Tally(0, 1).Total, RectangleBoard(6)->Starts()[0].Count);
    EXPECT_EQ(Tally(1, 1).Found, 1);
    EXPECT_EQ(View()->Table->topLevelItem(0)->text(1), QStringLiteral("5 / 2339"));
    EXPECT_EQ(View()->Table->topLevelItem(0)->text(0), QStringLiteral("10×6"));
    EXPECT_FALSE(View()->Table->topLevelItem(0)->icon(2).isNull()); // the bar

    // The pictures of 10x6's start 1, each in its pieces' colours.
    View()->ChooseLine(0, 1);
    ASSERT_EQ(View()->Picks().size(), 5u);
    const TBoardRef ten = RectangleBoard(6);
    for (int i = 0; i < 5; ++i) {
        const TCollectionView::TPick pick = View()->Picks()[static_cast<std::size_t>(i)];
        TAnswerRecord answer;
        ASSERT_EQ(ReadAnswerRecord("BQUIN610.DAT", *ten, pick.Record, answer), TFileResult::Ok);
        const QImage picture = View()
                                   ->Pictures->model()
                                   ->index(i, 0)
                                   .data(Qt::DecorationRole)
                                   .value<QPixmap>()
                                   .toImage();
        ASSERT_EQ(picture.size(), QSize(50, 30));
        for (int c = 0; c < 10; ++c)
            for (int r = 0; r < 6; ++r) {
                const char letter = static_cast<char>(answer.Grid[ten->CellIndex(c, r)]);
                const TColour want =
                    kDefaultPieceColours[std::string_view(kPieceLetters).find(letter)];
                EXPECT_EQ(picture.pixel(c * 5 + 1, r * 5 + 1),
                          qRgb(want & 0xff, want >> 8 & 0xff, want >> 16 & 0xff))
                    << i << " " << c << "," << r;
            }
    }

    // A click on the third: the game goes to 10x6's start 1 (it was on 12x5)
    // and the viewer shows that record.
    const std::int64_t third = View()->Picks()[2].Record;
    ClickPicture(2);
    EXPECT_EQ(Form.Game(), GameWithX(ten, 1));
    ASSERT_NE(Form.AnswerViewer(), nullptr);
    EXPECT_EQ(Form.AnswerViewer()->Browser().Current(), third);
    TAnswerRecord answer;
    ASSERT_EQ(ReadAnswerRecord("BQUIN610.DAT", *ten, third, answer), TFileResult::Ok);
    EXPECT_EQ(Form.AnswerViewer()->NumberText(), QString::number(answer.Number));
    // Undone like a move; the viewer of the start that went closes with it
    // (it would show 10x6's solutions with marks read from 12x5's file).
    Form.Input(TInput::Of(TInputKind::Undo));
    EXPECT_EQ(Form.Game(), saved12);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form.AnswerViewer() == nullptr; }, 2000));

    // Enter on the current picture, on the game's own start: no Load.
    LoadStarted(Form, 6, 1);
    const TPuzzleState started = Form.Game();
    View()->Pictures->setCurrentIndex(View()->Pictures->model()->index(4, 0));
    View()->Pictures->setFocus();
    QTest::keyClick(View()->Pictures, Qt::Key_Return);
    ASSERT_NE(Form.AnswerViewer(), nullptr);
    EXPECT_EQ(Form.AnswerViewer()->Browser().Current(), View()->Picks()[4].Record);
    EXPECT_EQ(Form.Game(), started);

    // While a piece is carried the board stays, with the rules' message.
    Form.AnswerViewer()->close();
    LoadStarted(Form, 6, 2);
    PlayToMode(Form, 4);
    const TPuzzleState carrying = Form.Game();
    ClickPicture(0);
    EXPECT_EQ(Form.Game(), carrying);
    EXPECT_EQ(ModeNumber(Form.PlayState().PlayMode), 4);
    EXPECT_EQ(Form.AnswerViewer(), nullptr);
    EXPECT_EQ(Form.Message(), QStringLiteral("駒を持っている間は盤を替えられません"));

    // The key again closes it.
    PlayToMode(Form, 1);
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    QTest::keyClick(&Form, Qt::Key_J, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return View() == nullptr; }, 2000));
}

// Two other copies of the game save into one start's file while the window
// reads it again and again: the count only grows and ends at every distinct
// solution once. A delete in the real shape viewer is counted at once
// (through the change notice). A file another program holds leaves the
// last counts, said to be so, and the window never waits for it.
TEST_F(CollectionTest, StaysRightWithTwoWritersADeleteAndALockedFile) {
    ASSERT_EQ(RunWriter("fill-whole source.ANS 30"), 0);
    Form.Execute(TCommand::ToggleCollection);
    ASSERT_NE(View(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ReadAgain());
    EXPECT_EQ(Tally(0, 1).Found, 0);

    const std::string driver = "'" ZZ_WRITER_DRIVER "'";
    const auto writer = [&](int from) {
        return "( for i in $(seq " + std::to_string(from) + " " + std::to_string(from + 19) +
               "); do " + driver + " save-record QUINW6_1.ANS source.ANS $i; done )";
    };
    std::atomic<bool> written{false};
    int status = -1;
    std::thread writers([&] {
        status = std::system((writer(0) + " & " + writer(10) + " & wait").c_str());
        written = true;
    });
    std::int64_t last = 0;
    while (!written) {
        ASSERT_NO_FATAL_FAILURE(ReadAgain());
        const std::int64_t found = Tally(0, 1).Found;
        EXPECT_GE(found, last);
        EXPECT_LE(found, 30);
        last = found;
    }
    writers.join();
    EXPECT_EQ(status, 0) << "the writers failed";
    // The other copies' last saves are read as the window is activated.
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    const int readings = View()->ReadingsDone();
    View()->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return View()->ReadingsDone() > readings && !View()->Reading(); }, 20000));
    EXPECT_EQ(Tally(0, 1).Found, 30);
    EXPECT_EQ(ShapeRecordCount("QUINW6_1.ANS"), 30);

    // A delete through the shape viewer of the game's start.
    LoadStarted(Form, 6, 1);
    Form.Execute(TCommand::ToggleShapeViewer);
    ASSERT_NE(Form.ShapeViewer(), nullptr);
    Services.Answers = {true};
    const int before = View()->ReadingsDone();
    Form.ShapeViewer()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return QApplication::activeWindow() == Form.ShapeViewer(); }, 2000));
    QTest::keyClick(Form.ShapeViewer()->windowHandle(), Qt::Key_Delete);
    ASSERT_EQ(ShapeRecordCount("QUINW6_1.ANS"), 29);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return View()->ReadingsDone() > before && !View()->Reading() && Tally(0, 1).Found == 29;
        },
        20000));
    EXPECT_TRUE(View()->StatusText->text().isEmpty());

    // Another program holds the file's lock.
    // (The shell locks the file, then becomes the sleep that holds it.)
    const std::string pid =
        Output("sh -c 'exec 9<QUINW6_1.ANS && flock 9 && exec sleep 60' >/dev/null 2>&1 & echo $!");
    ASSERT_TRUE(WaitUntil(
        [] { return !Output("flock -n QUINW6_1.ANS true >/dev/null 2>&1 || echo held").empty(); }));
    // The window's thread goes on meanwhile: a timer of 10 ms keeps firing
    // through the reading's wait for the lock (300 ms on the worker).
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(10);
    ASSERT_NO_FATAL_FAILURE(ReadAgain());
    tick.stop();
    EXPECT_GE(ticks, 10);
    EXPECT_EQ(Tally(0, 1).Found, 29);
    EXPECT_TRUE(Tally(0, 1).Stale);
    EXPECT_EQ(View()->StatusText->text(),
              QStringLiteral("使用中のファイルがあります。前回の数を表示しています"));
    ::kill(std::stoi(pid), SIGTERM);
    ::waitpid(std::stoi(pid), nullptr, WNOHANG);
    ASSERT_TRUE(WaitUntil(
        [] { return Output("flock -n QUINW6_1.ANS true >/dev/null 2>&1 || echo held").empty(); }));
    ASSERT_NO_FATAL_FAILURE(ReadAgain());
    EXPECT_FALSE(Tally(0, 1).Stale);
    EXPECT_TRUE(View()->StatusText->text().isEmpty());
}

// docs/collection.png (tools/screenshots.sh): some solutions of 10x6 and
// 12x5 found, a best time and solves kept.
TEST_F(CollectionTest, DISABLED_Screenshot) {
    const QString folder = qEnvironmentVariable("ZZ_SCREENSHOT_DIR");
    ASSERT_FALSE(folder.isEmpty());
    ASSERT_EQ(RunWriter("fill-whole QUINW6_1.ANS 40"), 0);
    LoadCompleted(Form, 5, 1);
    ASSERT_TRUE(AppendShapeRecord(Form.Game(), Form.PlayerSettings().UserName, kClock));
    WriteFileBytes("ZOZID32.INI", "[BestTime]\r\n0601=154000,0\r\n[BestTimeHints]\r\n0501="
                                  "98000,2\r\n[Solves]\r\n0601=5,1\r\n0501=2,2\r\n");
    Form.Execute(TCommand::ToggleCollection);
    ASSERT_NE(View(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ReadAgain());
    View()->Table->topLevelItem(0)->setExpanded(true);
    View()->ChooseLine(0, 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(View()));
    QApplication::processEvents();
    EXPECT_TRUE(View()->grab().save(folder + QStringLiteral("/collection.png")));
}

} // namespace
} // namespace zz::test
