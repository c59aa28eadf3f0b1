// Play by keys on the shown main window: the keys reach the game without a
// click first, the cursor's frame is drawn over the board picture and never
// into it, a whole 10x6 game is played by keys alone, and Escape closes the
// help window that has the focus.
#include "core/jokes.h"
#include "draw/drawing.h"
#include "draw/pictures.h"
#include "tests/support/boards.h"
#include "tests/ui/play_fixture.h"
#include "ui/help_window.h"
#include "ui/texts.h"

#include <QApplication>
#include <QTextBrowser>

namespace zz {
using namespace zz::test;
namespace {

class KeysTest : public test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    }
    // A real key event for the window, as the platform delivers it to
    // whatever has the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(Form.windowHandle(), key, modifiers);
    }
    void CursorTo(int column, int row) {
        Key(Qt::Key_Home);
        for (int c = 0; c < column; ++c) Key(Qt::Key_Right);
        for (int r = 0; r < row; ++r) Key(Qt::Key_Down);
    }
    int Mode() const { return ModeNumber(Form.PlayState().PlayMode); }
    const TPuzzleState& S() const { return Form.Game(); }
    const QImage& Main() const { return BoardPictureOf(Form)->Image(); }
};

// Pieces by letter, tiles by digit, the cursor by Home and the arrows, the
// drop by Enter: a whole game; every cell shows its piece's colour, the
// picture holds no trace of the cursor or the moving image.
TEST_F(KeysTest, AWholeGameByKeys) {
    for (int r = 0; r < 11; ++r) Services.Randoms.push_back(r % 5);
    CursorTo(1, 2);
    Key(Qt::Key_Space); // the X on start 1
    ASSERT_EQ(Mode(), 1);
    for (const test::TMove& m : test::kTenBySixGame) {
        SCOPED_TRACE(testing::Message() << "piece " << m.Piece);
        // Lower case but one: either case chooses the piece.
        const auto key = static_cast<Qt::Key>(Qt::Key_A + (kPieceLetters[m.Piece] - 'A'));
        Key(key, m.Piece == 3 ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_EQ(Mode(), 2);
        Key(static_cast<Qt::Key>(Qt::Key_1 + m.Orient));
        ASSERT_EQ(Mode(), 3);
        CursorTo(m.Column, m.Row);
        Key(m.Piece % 2 ? Qt::Key_Return : Qt::Key_Enter);
        ASSERT_EQ(Mode(), 1);
    }
    EXPECT_EQ(S().PlacedCount, 11);
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 6; ++r) {
            const int p = PieceIndexOfLetter(S().Cell(c, r));
            ASSERT_GE(p, 0) << c << "," << r;
            EXPECT_EQ(CellColour(c, r), ToRgb32(kDefaultPieceColours[p])) << c << "," << r;
        }
    QImage expected = Pictures().BoardPicture;
    DrawBoard(expected, S());
    EXPECT_EQ(Main(), expected);
    EXPECT_EQ(Form.Message(), FromSjisQ(DoneMessage(0)));
}

// The frame is on screen around the cursor's cell, not in the picture.
TEST_F(KeysTest, TheCursorFrameIsShownAndLeavesNoTrace) {
    StartGame();
    const QImage before = Main();
    EXPECT_EQ(BoardPictureOf(Form)->Frame(), QRect());
    Key(Qt::Key_Right);
    EXPECT_TRUE(Form.PlayState().CursorShown);
    EXPECT_EQ(Form.PlayState().Cursor, (TCell{1, 0}));
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Down);
    const QRect frame = ToQRect(geo::CursorFrame(1, 3));
    EXPECT_EQ(BoardPictureOf(Form)->Frame(), frame);
    EXPECT_EQ(Main(), before);
    const QImage shown =
        BoardPictureOf(Form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QPoint p :
         {frame.topLeft(), frame.bottomRight(), QPoint(frame.center().x(), frame.top() + 1),
          QPoint(frame.left() + 1, frame.center().y())})
        EXPECT_EQ(shown.pixel(p), TImageView::kFrameColour) << p.x() << "," << p.y();
    EXPECT_EQ(shown.pixel(CellPoint(1, 3)),
              before.pixel(CellPoint(1, 3))); // the cell shows through
    // Moved on, the old place shows the picture again.
    Key(Qt::Key_Home);
    const QImage moved =
        BoardPictureOf(Form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(moved.copy(frame), before.copy(frame));
}

// With an orientation chosen the piece follows the cursor as the carried
// piece is drawn; R turns it; Escape gives it up without a trace.
TEST_F(KeysTest, TheChosenPieceFollowsTheCursor) {
    StartGame();
    const QImage started = Main();
    Key(Qt::Key_P);
    const QImage panel = Main();
    Key(Qt::Key_1); // the piece shows at the cursor at once, on the top left cell
    EXPECT_EQ(Main().pixel(AimPoint(0, 0)), 0xFFFFFF00u);
    CursorTo(5, 3);
    EXPECT_EQ(Main().pixel(AimPoint(5, 3)), 0xFFFFFF00u); // the anchor, yellow
    EXPECT_EQ(Main().pixel(CellPoint(6, 4)), ToRgb32(kDefaultPieceColours[9]));
    Key(Qt::Key_R);
    EXPECT_EQ(Form.PlayState().SelectedOrient, TurnedOrientation(S(), 9, 0, TTurn::Clockwise));
    EXPECT_EQ(Main().pixel(AimPoint(5, 3)), 0xFFFFFF00u);
    Key(Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(Form.PlayState().SelectedOrient, 0);
    // Exactly the carried piece's image over the marked panel and the board.
    TCarriedPieceImage sprite;
    TScreenState screen;
    sprite.MakePieceImage(S(), 9, 0, screen);
    QImage expected = panel;
    InvertRect(expected, geo::TileMark(0));
    sprite.DrawMovingPiece(expected, screen, AimPoint(5, 3).x(), AimPoint(5, 3).y());
    EXPECT_EQ(Main(), expected);
    // Escape gives the choice up: no trace of the image, the panel empty.
    Key(Qt::Key_Escape);
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(Main(), started);
    EXPECT_NE(panel, started);
}

// The keys act as soon as the window is active, with no click first, and
// not while the help window is active; there Escape closes it.
TEST_F(KeysTest, KeysNeedNoClickAndEscapeClosesTheHelp) {
    CursorTo(1, 2);
    Key(Qt::Key_Return);
    EXPECT_EQ(Mode(), 1);

    THelpWindow help;
    help.OpenTopic(QStringLiteral("CONTENTS"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
    help.Browser()->setFocus();
    QTest::keyClick(help.windowHandle(), Qt::Key_N);
    EXPECT_EQ(Mode(), 1); // the game did not see it
    QTest::keyClick(help.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
}

// The two pictures of the window, to compare positions by their pixels.
struct TPictures {
    QImage Main, Palette;
    bool operator==(const TPictures&) const = default;
};

// Backspace takes back, as its button; Ctrl+Z undoes the last action,
// whatever it was, and Ctrl+Y and Ctrl+Shift+Z redo it. After each, the
// pictures are those of the position it went to, pixel for pixel, back to
// the empty board before the X.
TEST_F(KeysTest, TakeBackUndoAndRedoKeys) {
    const auto shown = [this] { return TPictures{Main(), PiecePictureOf(Form)->Image()}; };
    const TPictures empty = shown();
    StartGame();
    Place(test::kTenBySixGame[0]);
    const TPictures one = shown();
    Place(test::kTenBySixGame[1]);
    const TPictures two = shown();
    std::vector<TCommand> requested;
    QObject::connect(&Form, &TMainForm::CommandRequested,
                     [&](TCommand c) { requested.push_back(c); });

    Key(Qt::Key_Backspace);
    EXPECT_EQ(S().PlacedCount, 1);
    EXPECT_EQ(requested, std::vector<TCommand>{TCommand::TakeBack});
    EXPECT_TRUE(shown() == one);
    Key(Qt::Key_Z, Qt::ControlModifier); // the take back undone
    EXPECT_EQ(S().PlacedCount, 2);
    EXPECT_TRUE(shown() == two);
    Key(Qt::Key_Z, Qt::ControlModifier); // the second drop undone
    EXPECT_TRUE(shown() == one);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(shown() == two);
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(shown() == two);
    EXPECT_EQ(requested, std::vector<TCommand>{TCommand::TakeBack}); // undo is no command

    for (int i = 0; i < 3; ++i) Key(Qt::Key_Z, Qt::ControlModifier); // both drops and the X
    EXPECT_EQ(Mode(), 0);
    EXPECT_TRUE(shown() == empty);
    EXPECT_EQ(Form.Message(), QStringLiteral("駒Ｘを置く位置を＊から選択"));
    Key(Qt::Key_Z, Qt::ControlModifier); // nothing before that
    EXPECT_TRUE(shown() == empty);
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Mode(), 1);
    EXPECT_TRUE(shown() == two);
}

// A new board and a mirror are undone with their pictures and the mirror
// button; a piece chosen is given up first, its panel emptied.
TEST_F(KeysTest, UndoOfANewBoardAndOfAMirror) {
    const auto shown = [this] { return TPictures{Main(), PiecePictureOf(Form)->Image()}; };
    StartGame(4, 6); // 15x4 on the middle column
    ASSERT_FALSE(MirrorButtonOf(Form)->isHidden());
    Place({0, 0, 0, 0});
    const TPictures before = shown();
    MirrorButtonOf(Form)->click();
    const TPictures mirrored = shown();
    ASSERT_FALSE(mirrored == before);
    Choose(9, 0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Mode(), 1);
    EXPECT_TRUE(shown() == before);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(shown() == mirrored);

    Services.Answers.push_back(true);
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Mode(), 0);
    EXPECT_TRUE(MirrorButtonOf(Form)->isHidden());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Mode(), 1);
    EXPECT_TRUE(shown() == mirrored);
    EXPECT_FALSE(MirrorButtonOf(Form)->isHidden());
    EXPECT_TRUE(MirrorActionOf(Form)->isEnabled());
}

// H while a piece is carried says why there is no hint, and the piece stays
// carried.
TEST_F(KeysTest, HintWhileCarrying) {
    StartGame();
    PickUp(9, 0);
    ASSERT_EQ(Mode(), 4);
    Key(Qt::Key_H);
    EXPECT_EQ(Form.Message(), QStringLiteral("駒を持っている間はヒントを出せません"));
    EXPECT_EQ(Mode(), 4);
}

// Enter pressed twice on the cell where the first one dropped a piece
// leaves the piece there, as a double-click does.
TEST_F(KeysTest, EnterTwiceDropsOnce) {
    StartGame();
    Choose(9, 0);
    CursorTo(5, 3);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    EXPECT_EQ(S().PlacedCount, 1);
    EXPECT_EQ(S().Cell(5, 3), 'P');
}

// The second press of a double-click on the piece just dropped leaves it.
TEST_F(KeysTest, DoubleClickDropsOnce) {
    StartGame();
    Choose(9, 0);
    QTest::mouseDClick(BoardPictureOf(Form), Qt::LeftButton, {}, CellPoint(5, 3));
    EXPECT_EQ(S().PlacedCount, 1);
    EXPECT_EQ(S().Cell(5, 3), 'P');
    EXPECT_NE(Form.Message(), QString()); // the remark stays
}

// Pressed on the marked tile, carried onto the board and let go: dropped.
TEST_F(KeysTest, ReleaseOnTheBoardDrops) {
    StartGame();
    Choose(9, 0);
    QTest::mousePress(BoardPictureOf(Form), Qt::LeftButton, {}, SlotPoint(0));
    QTest::mouseMove(BoardPictureOf(Form), QPoint(300, 200));
    QTest::mouseMove(BoardPictureOf(Form), AimPoint(5, 3));
    QTest::mouseRelease(BoardPictureOf(Form), Qt::LeftButton, {}, AimPoint(5, 3));
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(S().Cell(5, 3), 'P');
    QImage expected = Pictures().BoardPicture;
    DrawBoard(expected, S());
    EXPECT_EQ(Main(), expected);
}

} // namespace
} // namespace zz
