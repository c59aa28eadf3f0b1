// Play by mouse on the main window: the palette, the orientation panel, the
// board press, the dragged piece, take-back and mirror, driven by Qt Test
// events on BoardPicture and PiecePicture.
#include "core/drawn_state.h"
#include "core/jokes.h"
#include "core/rules.h"
#include "draw/carried_piece.h"
#include "draw/drawing.h"
#include "draw/pictures.h"
#include "tests/support/boards.h"
#include "tests/ui/play_fixture.h"
#include "ui/texts.h"

#include <QApplication>
#include <functional>
#include <random>
#include <sstream>

namespace zz {
using namespace zz::test;
namespace {

using test::TMove;

const QString kRefused = QStringLiteral("置けませんよ！");
const QString kNaked = QStringLiteral("いやーん！ 裸になっちゃう！");

// Moves used below on the 10x6 board with the X on start 1.
constexpr TMove kN{0, 0, 3, 0};      // N on (3,0) (4,0) (5,0) (5,1) (6,1)
constexpr TMove kPFits{9, 0, 5, 3};  // P on (5,3) (6,3) (7,3) (5,4) (6,4)
constexpr TMove kIDown{10, 1, 9, 1}; // I down column 9 from row 1

// Where two pictures differ outside `except`: the first pixel, or "".
std::string FirstDifference(const QImage& a, const QImage& b, const QRect& except = {}) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (except.contains(x, y) || a.pixel(x, y) == b.pixel(x, y)) continue;
            std::ostringstream out;
            out << "(" << x << "," << y << "): " << std::hex << a.pixel(x, y) << " vs "
                << b.pixel(x, y);
            return out.str();
        }
    return "";
}

// The icon of row k as the palette shows it, and column (0 normal, 1 pressed,
// 2 used) of the icon picture.
QImage Icon(const QImage& palette, int k) {
    return palette.copy(0, 30 * k, 29, 29);
}
QImage IconPicture(int k, int column) {
    return Pictures().PaletteIcons.copy(30 * column, 30 * k, 29, 29);
}

// The board picture with every cell painted from the state's Cells.
QImage WithBoard(QImage image, const TPuzzleState& state) {
    DrawBoard(image, state);
    return image;
}

class PlayTest : public test::PlayFixture {
protected:
    const QImage& Main() const { return BoardPictureOf(Form)->Image(); }
    const QImage& Palette() const { return PiecePictureOf(Form)->Image(); }
    const TPuzzleState& S() const { return Form.Game(); }
    const TPlayState& P() const { return Form.PlayState(); }
    const TScreenState& Scr() const { return Form.ScreenLayout(); }
    int Mode() const { return ModeNumber(Form.PlayState().PlayMode); }
    std::string Grid() const { return std::string(S().Cells.begin(), S().Cells.end()); }

    // Brings the game into PlayMode `mode` (0..4), with the N on the board
    // when `placed`, the P chosen from mode 2 on and its orientation 0 from
    // mode 3 on. Snap[m] is the board picture as mode m began.
    void Reach(int mode, bool placed = true) {
        Snap[0] = Main();
        if (mode < 1) return;
        StartGame();
        if (placed) Place(kN);
        Snap[1] = Main();
        if (mode < 2) return;
        ClickSlot(9);
        Snap[2] = Main();
        if (mode < 3) return;
        ClickOrient(0);
        Snap[3] = Main();
        if (mode < 4) return;
        ClickOrient(0);
        ASSERT_EQ(Mode(), 4);
    }
    QImage Snap[4];
};

// ---- Palette and orientation panel ------------------------------------------

TEST_F(PlayTest, PaletteChoosesSwitchesAndDeselects) {
    // Before the X start the palette does nothing, not even empty the message.
    ClickSlot(3);
    EXPECT_EQ(Palette(), Pictures().PiecePicture);
    EXPECT_EQ(Mode(), 0);
    EXPECT_FALSE(Form.Message().isEmpty());

    StartGame();
    const QImage started = Main();
    // The bottom row of slot 10 is the I; the button does not matter.
    Form.SetMessage(QStringLiteral("x"));
    QTest::mousePress(PiecePictureOf(Form), Qt::RightButton, {}, QPoint(3, 329));
    EXPECT_EQ(Form.Message(), QString());
    EXPECT_EQ(P().SelectedPiece, 10);
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(Icon(Palette(), 10), IconPicture(10, 1));
    EXPECT_EQ(Main(), started);
    QTest::mouseRelease(PiecePictureOf(Form), Qt::RightButton, {}, QPoint(3, 329));
    EXPECT_EQ(Mode(), 2);
    EXPECT_EQ(P().ShownPiece, 10);
    EXPECT_EQ(P().SelectedOrient, kNone);
    QImage withTiles = started;
    EXPECT_EQ(DrawOrientations(withTiles, S(), 10),
              (TRect{400, 220, 480, 260})); // two tiles on 10x6
    EXPECT_EQ(FirstDifference(Main(), withTiles), "");
    EXPECT_EQ(Icon(Palette(), 10), IconPicture(10, 1));

    // The same icon again closes the panel: everything as before.
    ClickSlot(10);
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(P().SelectedPiece, kNone);
    EXPECT_EQ(P().ShownPiece, kNone);
    EXPECT_EQ(Main(), started);
    EXPECT_EQ(Palette(), Pictures().PiecePicture);

    // F (two tile rows) and then V (one): the panel is cleared between them,
    // the first icon is normal again and the second pressed.
    ClickSlot(6);
    ClickSlot(2);
    EXPECT_EQ(Mode(), 2);
    EXPECT_EQ(P().ShownPiece, 2);
    EXPECT_EQ(P().SelectedPiece, 2);
    QImage expected = started;
    DrawOrientations(expected, S(), 2);
    EXPECT_EQ(FirstDifference(Main(), expected), "");
    EXPECT_EQ(Icon(Palette(), 6), IconPicture(6, 0));
    EXPECT_EQ(Icon(Palette(), 2), IconPicture(2, 1));

    // The palette is still, and nothing changes, while a piece is dragged.
    ClickOrient(0);
    ClickOrient(0);
    ASSERT_EQ(Mode(), 4);
    const QImage dragged = Main(), palette = Palette();
    ClickSlot(5);
    EXPECT_EQ(Mode(), 4);
    EXPECT_EQ(P().SelectedPiece, 2);
    EXPECT_EQ(Main(), dragged);
    EXPECT_EQ(Palette(), palette);
}

// F's orientation 5 is slot (1,1); choosing 0 afterwards moves the mark.
TEST_F(PlayTest, OrientationMarkMovesBetweenSlots) {
    StartGame();
    ClickSlot(6);
    const QImage panel = Main();

    // Below a one-row panel, or on the board, a press means nothing in mode 2.
    ClickBoard(QPoint(420, 310));
    ClickCell(5, 3);
    EXPECT_EQ(Mode(), 2);
    EXPECT_EQ(Main(), panel);

    ClickOrient(5);
    EXPECT_EQ(Mode(), 3);
    EXPECT_EQ(P().SelectedOrient, 5);
    QImage expected = panel;
    InvertRect(expected, {442, 262, 478, 298});
    EXPECT_EQ(FirstDifference(Main(), expected), "");

    ClickOrient(0);
    EXPECT_EQ(Mode(), 3);
    EXPECT_EQ(P().SelectedOrient, 0);
    expected = panel;
    InvertRect(expected, {402, 222, 438, 258});
    EXPECT_EQ(FirstDifference(Main(), expected), "");
}

// ---- Dropping, refusing, returning, taking back -------------------------------

// The board's last pixel column is outside it; the I meets the border bytes.
TEST_F(PlayTest, DropsAtTheBoardsEdges) {
    const struct {
        int Orient;
        QPoint At;
        bool Inside, Fits;
    } cases[] = {
        {1, {279, 100}, false, false},     // outside BoardRect: ignored
        {1, {278, 100}, true, false},      // column 9, row 2: the I runs into the border cell
        {1, {278, 60}, true, true},        // column 9, row 1
        {0, CellPoint(7, 0), true, false}, // columns 10 and 11 lie in the trailing bytes
        {0, CellPoint(5, 0), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Orient << " at " << c.At.x() << "," << c.At.y());
        StartGame();
        Choose(10, c.Orient);
        const std::string grid = Grid();
        const QImage before = Main();
        Form.SetMessage(QStringLiteral("x"));
        ClickBoard(c.At);
        if (c.Fits) {
            EXPECT_EQ(Mode(), 1);
            EXPECT_EQ(S().PlacedCount, 1);
            const int column = (c.At.x() - 30) / 25, row = (c.At.y() - 30) / 25;
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(c.Orient ? S().Cell(column, row + k) : S().Cell(column + k, row), 'I');
            ClickBack();
            continue;
        }
        EXPECT_EQ(Mode(), 3);
        EXPECT_EQ(P().SelectedOrient, c.Orient);
        EXPECT_EQ(Form.Message(), c.Inside ? kRefused : QString());
        EXPECT_EQ(Grid(), grid);
        EXPECT_EQ(Main(), before); // the mark stays
        QTest::mouseClick(BoardPictureOf(Form), Qt::RightButton, {}, CellPoint(0, 0));
    }
}

TEST_F(PlayTest, ReturningAndTakingBackKeepTheOrder) {
    StartGame();
    const QImage started = Main();
    Place(kN);
    Place(kPFits);
    Place(kIDown);
    ASSERT_EQ(S().PlacedCount, 3);
    EXPECT_EQ(Icon(Palette(), 10), IconPicture(10, 2));

    // Column 9's last pixel is outside; the press next to it takes the I off.
    ClickBoard(QPoint(279, 100));
    EXPECT_EQ(S().PlacedCount, 3);
    ClickBoard(QPoint(278, 100));
    EXPECT_EQ(S().PlacedCount, 2);
    EXPECT_EQ(S().Cell(9, 2), '\\');
    EXPECT_EQ(Icon(Palette(), 10), IconPicture(10, 0));
    EXPECT_EQ(S().PieceStatus[10], kFree);
    EXPECT_EQ(Mode(), 1);

    // The X and empty cells stay as they are.
    const std::string grid = Grid();
    ClickCell(1, 2);
    ClickCell(0, 0);
    EXPECT_EQ(Grid(), grid);

    // N then P placed, N clicked off: P moves up.
    Form.SetMessage(QStringLiteral("x"));
    ClickCell(4, 0);
    EXPECT_EQ(Form.Message(), QString());
    EXPECT_EQ(P().SelectedPiece, kNone);
    EXPECT_EQ(S().PlacedCount, 1);
    EXPECT_EQ(S().PlaceOrder[0], 9);
    for (int k = 1; k < kPieceCount; ++k) EXPECT_EQ(S().PlaceOrder[k], kNone) << k;
    EXPECT_EQ(CellColour(3, 0), 0xFF000000u);
    EXPECT_EQ(Icon(Palette(), 0), IconPicture(0, 0));

    // Take-back removes P, and then only the X is left, which stays.
    ClickBack();
    EXPECT_EQ(S().PlacedCount, 0);
    EXPECT_EQ(S().PieceStatus[9], kFree);
    EXPECT_EQ(S().PlaceOrder[0], kNone);
    EXPECT_EQ(Main(), started);
    EXPECT_EQ(Palette(), Pictures().PiecePicture);
    EXPECT_TRUE(Services.Events.empty());
    ClickBack();
    EXPECT_EQ(Services.Events, (std::vector<std::string>{"beep"}));
    EXPECT_EQ(Form.Message(), kNaked);
    EXPECT_EQ(Main(), started);

    // A used icon pressed in the palette takes its piece off, too.
    Place(kPFits);
    Choose(0, 1);
    ClickSlot(9);
    EXPECT_EQ(S().PlacedCount, 0);
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(P().SelectedPiece, kNone);
    EXPECT_EQ(P().ShownPiece, kNone);
    EXPECT_EQ(P().SelectedOrient, kNone);
    EXPECT_EQ(Main(), started);
    EXPECT_EQ(Palette(), Pictures().PiecePicture);
}

// Take-back while an orientation is chosen gives up the choice first.
TEST_F(PlayTest, TakeBackInModeThree) {
    StartGame();
    const QImage started = Main();
    Place(kN);
    Choose(9, 2);
    ASSERT_EQ(Mode(), 3);
    Form.SetMessage(QStringLiteral("x"));
    ClickBack();
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(S().PlacedCount, 0);
    EXPECT_EQ(P().SelectedPiece, 0); // the piece taken back
    EXPECT_EQ(P().ShownPiece, kNone);
    EXPECT_EQ(P().SelectedOrient, kNone);
    EXPECT_EQ(Form.Message(), QString());
    EXPECT_EQ(Main(), started); // the panel is empty, the N gone
    EXPECT_EQ(Palette(), Pictures().PiecePicture);

    // With only the X on the board the choice stays.
    Choose(9, 2);
    const QImage chosen = Main();
    ClickBack();
    EXPECT_EQ(Mode(), 3);
    EXPECT_EQ(Main(), chosen);
    EXPECT_EQ(Form.Message(), kNaked);
    EXPECT_EQ(Services.Beeps, 1);
}

// ---- Modes -------------------------------------------------------------------

// The right button gives up the choice (modes 2, 3) or the drag (mode 4).
class RightButtonTest : public PlayTest, public testing::WithParamInterface<int> {};

TEST_P(RightButtonTest, GivesUpWhatIsChosen) {
    const int from = GetParam();
    Reach(from);
    if (from == 4) MoveTo(AimPoint(4, 1)); // the image over the N
    const QImage before = Main();
    const std::string grid = Grid();
    Form.SetMessage(QStringLiteral("x"));
    QTest::mouseClick(BoardPictureOf(Form), Qt::RightButton, {}, AimPoint(4, 1));
    EXPECT_EQ(Form.Message(), QString());
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(P().SelectedOrient, kNone);
    switch (from) {
    case 0:
    case 1:
        EXPECT_EQ(Mode(), from);
        EXPECT_EQ(Main(), before);
        break;
    case 2:
    case 3:
        EXPECT_EQ(Mode(), 1);
        EXPECT_EQ(P().SelectedPiece, kNone);
        EXPECT_EQ(P().ShownPiece, kNone);
        EXPECT_EQ(FirstDifference(Main(), Snap[1]), ""); // the panel is empty
        EXPECT_EQ(Icon(Palette(), 9), IconPicture(9, 0));
        break;
    case 4:
        // No trace of the image; the P's tiles again, unmarked.
        EXPECT_EQ(Mode(), 2);
        EXPECT_EQ(P().SelectedPiece, 9);
        EXPECT_EQ(FirstDifference(Main(), Snap[2]), "");
        EXPECT_EQ(Icon(Palette(), 9), IconPicture(9, 1));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RightButtonTest, testing::Values(0, 1, 2, 3, 4));

// Each way into the rules through the window changes PlayMode as the rules
// say: the palette, the panel's tiles, a press and a drag on the board, the
// right button and the take-back button. (Every mode against every input is
// the rules' own table, without a window.)
enum class TEvent {
    StartMark,     // a press on start 1's mark
    PaletteFree,   // press and release on the T, free
    PalettePlaced, // ... on the N, on the board
    SlotOther,     // a press on the P's slot 1
    SlotChosen,    // a press on slot 0 (chosen from mode 3 on)
    BoardFits,     // a press where the P fits
    BoardRefused,  // a press with the P's anchor on the X
    RightButton,
    TakeBack,
};

struct TTransition {
    const char* Name;
    int From;
    bool Placed; // the N on the board
    TEvent Event;
    int To;
};

class TransitionTest : public PlayTest, public testing::WithParamInterface<TTransition> {
protected:
    void Do(TEvent event) {
        switch (event) {
        case TEvent::StartMark:
            ClickCell(1, 2);
            break;
        case TEvent::PaletteFree:
            ClickSlot(8);
            break;
        case TEvent::PalettePlaced:
            ClickSlot(0);
            break;
        case TEvent::SlotOther:
            ClickOrient(1);
            break;
        case TEvent::SlotChosen:
            ClickOrient(0);
            break;
        case TEvent::BoardFits:
            MoveTo(AimPoint(5, 3));
            ClickBoard(AimPoint(5, 3));
            break;
        case TEvent::BoardRefused:
            MoveTo(AimPoint(1, 2));
            ClickBoard(AimPoint(1, 2));
            break;
        case TEvent::RightButton:
            QTest::mouseClick(BoardPictureOf(Form), Qt::RightButton);
            break;
        case TEvent::TakeBack:
            ClickBack();
            break;
        }
    }
};

TEST_P(TransitionTest, ChangesPlayMode) {
    const TTransition& t = GetParam();
    Reach(t.From, t.Placed);
    ASSERT_EQ(Mode(), t.From);
    Do(t.Event);
    EXPECT_EQ(Mode(), t.To);
}

const TTransition kTransitions[] = {
    {"StartMarkPlacesTheX", 0, false, TEvent::StartMark, 1},
    {"FreeIconOpensThePanel", 1, true, TEvent::PaletteFree, 2},
    {"PlacedIconReturnsInModeThree", 3, true, TEvent::PalettePlaced, 1},
    {"SlotChoosesTheOrientation", 2, true, TEvent::SlotOther, 3},
    {"DropFits", 3, true, TEvent::BoardFits, 1},
    {"ChosenSlotStartsADrag", 3, true, TEvent::SlotChosen, 4},
    {"DragDropRefused", 4, true, TEvent::BoardRefused, 2},
    {"RightButtonInModeFour", 4, true, TEvent::RightButton, 2},
    {"TakeBackInModeTwo", 2, true, TEvent::TakeBack, 1},
};

INSTANTIATE_TEST_SUITE_P(Both, TransitionTest, testing::ValuesIn(kTransitions),
                         [](const testing::TestParamInfo<TTransition>& param) {
                             return std::string(param.param.Name);
                         });

// ---- The dragged piece ------------------------------------------------------

// The image follows the pointer over the board, the panel and the edges, is
// cut at 597 and 331 and at 0, and every pixel outside it stays as it was.
TEST_F(PlayTest, DragLeavesNoTrace) {
    Reach(3);
    const QImage marked = Main();
    ClickOrient(0);
    const struct {
        QPoint At;
        TRect Sprite; // where the image lies on BoardPicture
    } path[] = {
        {AimPoint(3, 3), {105, 105, 179, 154}},   // P 0: a box of 3x2 cells
        {QPoint(560, 320), {550, 310, 597, 331}}, // cut at the right and the bottom
        {QPoint(596, 331), {586, 321, 597, 331}}, // the last pixels the pointer reaches
        {QPoint(3, 2), {0, 0, 67, 41}},           // cut at the left and the top
        {SlotPoint(2), {490, 230, 564, 279}},     // over the panel
        {SlotPoint(0), {410, 230, 484, 279}},     // over its mark
        {AimPoint(9, 5), {255, 155, 329, 204}},
    };
    for (const auto& step : path) {
        SCOPED_TRACE(testing::Message() << step.At.x() << "," << step.At.y());
        MoveTo(step.At);
        EXPECT_EQ(Scr().SpriteRect, step.Sprite);
        EXPECT_EQ(P().DragX, step.At.x());
        EXPECT_EQ(P().DragY, step.At.y());
        EXPECT_EQ(FirstDifference(Main(), marked, ToQRect(step.Sprite)), "");
        if (step.At.x() < 590) {
            EXPECT_EQ(Main().pixel(step.At), vga::Yellow); // the anchor under the pointer
        }
    }
    // A press outside the board goes on dragging; nothing changes.
    const QImage shown = Main();
    ClickBoard(QPoint(300, 250));
    EXPECT_EQ(Mode(), 4);
    EXPECT_EQ(Main(), shown);
    // Back to where it began, then a refused drop on the X: the panel's
    // tiles come back without the mark.
    MoveTo(SlotPoint(0));
    EXPECT_EQ(FirstDifference(Main(), marked, ToQRect(Scr().SpriteRect)), "");
    MoveTo(AimPoint(1, 2));
    ClickBoard(AimPoint(1, 2));
    EXPECT_EQ(Form.Message(), kRefused);
    EXPECT_EQ(Mode(), 2);
    EXPECT_EQ(FirstDifference(Main(), Snap[2]), "");
}

// Moves outside the picture (seen while a button is held) are not followed.
TEST_F(PlayTest, MovesOutsideThePictureAreIgnored) {
    Reach(4);
    MoveTo(AimPoint(3, 3));
    const QImage shown = Main();
    const TRect sprite = Scr().SpriteRect;
    for (QPoint p : {QPoint(-5, 100), QPoint(598, 100), QPoint(100, 332), QPoint(5000, 5000)}) {
        QMouseEvent move(QEvent::MouseMove, p, BoardPictureOf(Form)->mapToGlobal(p), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(BoardPictureOf(Form), &move);
    }
    EXPECT_EQ(Scr().SpriteRect, sprite);
    EXPECT_EQ(Main(), shown);
}

// A drop from a drag leaves exactly what a drop by a click leaves.
TEST_F(PlayTest, DragDropEqualsClickDrop) {
    Reach(1);
    Place(kPFits);
    const QImage clicked = Main(), palette = Palette();
    const std::string grid = Grid();
    ClickBack();
    // Dropped off the aim, the image's cells lie across the grid lines.
    PickUp(kPFits.Piece, kPFits.Orient);
    for (QPoint p : {AimPoint(4, 1), QPoint(590, 300), AimPoint(5, 2) + QPoint(13, 14)}) MoveTo(p);
    const QPoint drop = AimPoint(5, 3) + QPoint(13, 14);
    MoveTo(drop);
    ClickBoard(drop);
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(FirstDifference(Main(), clicked), "");
    EXPECT_EQ(Palette(), palette);
    EXPECT_EQ(Mode(), 1);
}

// Each move repaints the rectangle the image left and the one it went to.
TEST_F(PlayTest, AMoveRepaintsOnlyTheTwoSpriteRectangles) {
    Reach(4);
    MoveTo(AimPoint(2, 4));
    QApplication::processEvents();
    test::TPaintSpy board(BoardPictureOf(Form)), palette(PiecePictureOf(Form));
    const QRect from = ToQRect(Scr().SpriteRect);
    MoveTo(AimPoint(6, 2));
    const QRect to = ToQRect(Scr().SpriteRect);
    QApplication::processEvents();
    ASSERT_FALSE(board.Painted.isEmpty());
    EXPECT_TRUE((board.Painted - QRegion(from) - QRegion(to)).isEmpty());
    EXPECT_TRUE(palette.Painted.isEmpty());
}

// ---- A whole game -------------------------------------------------------------

// From start 1 to the completed rectangle: even moves by clicks, odd ones
// carried over the board; a remark after each drop but the last, which is
// congratulated.
TEST_F(PlayTest, AWholeGameByMouse) {
    StartGame(6, 1);
    const int remarks[] = {0, 17, 106, 3, 58, 99, 1, 2, 44, 105};
    for (int r : remarks) Services.Randoms.push_back(r);
    Services.Randoms.push_back(2);
    int i = 0;
    for (const TMove& m : test::kTenBySixGame) {
        SCOPED_TRACE(i);
        if (i % 2 == 0)
            Place(m);
        else
            Carry(m, {QPoint(590, 320), SlotPoint(1), AimPoint(m.Column + 1, m.Row)});
        ASSERT_EQ(S().PlacedCount, i + 1);
        ASSERT_EQ(Mode(), 1);
        if (i < 10) {
            EXPECT_EQ(Form.Message(), FromSjisQ(PlayMessage(remarks[i])));
        }
        ++i;
    }
    EXPECT_EQ(Form.Message(), FromSjisQ(DoneMessage(2)));
    EXPECT_TRUE(Form.Message().startsWith(QStringLiteral("あんたは　えらいぃぃぃ！")));
    std::vector<int> limits(10, kPlayMessageCount);
    limits.push_back(kDoneMessageCount);
    EXPECT_EQ(Services.RandomLimits, limits);

    // The board, line by line (a screen column and its border byte each).
    EXPECT_EQ(Grid(), "LLXVVVB"
                      "LXXXNVB"
                      "LYXFNVB"
                      "LYFFNNB"
                      "YYWFFNB"
                      "TYWWUUB"
                      "TTTWWUB"
                      "TPPZUUB"
                      "PPPZZZB"
                      "IIIIIZB" +
                          std::string(kGridSize - 70, 'B'));
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 6; ++r) {
            const int p = PieceIndexOfLetter(S().Cell(c, r));
            ASSERT_GE(p, 0) << c << "," << r;
            EXPECT_EQ(CellColour(c, r), ToRgb32(kDefaultPieceColours[p])) << c << "," << r;
        }
    // Nothing but the painted cells changed: no image, an empty panel, and
    // every icon shows its piece used.
    EXPECT_EQ(FirstDifference(Main(), WithBoard(Pictures().BoardPicture, S())), "");
    QImage used = Pictures().PiecePicture;
    for (int k = 0; k < kPaletteCount; ++k)
        CopyRect(used, {0, 30 * k, 29, 30 * k + 29}, Pictures().PaletteIcons,
                 {60, 30 * k, 89, 30 * k + 29});
    EXPECT_EQ(Palette(), used);
}

// ---- Mirror -----------------------------------------------------------------

struct TMirrorCase {
    int Kind, Start;
    bool LeftRight;
    const char* Caption;
    TMove First, Second;
};

class MirrorTest : public PlayTest, public testing::WithParamInterface<TMirrorCase> {};

TEST_P(MirrorTest, FlipsEveryPieceAndBack) {
    const TMirrorCase& m = GetParam();
    StartGame(m.Kind, m.Start);
    ASSERT_TRUE(MirrorButtonOf(Form)->isVisible());
    EXPECT_EQ(MirrorButtonOf(Form)->text(), QString::fromUtf8(m.Caption));
    Place(m.First);
    Place(m.Second);
    ASSERT_EQ(S().PlacedCount, 2);
    const TPuzzleState before = S();
    const QImage shown = Main(), palette = Palette();
    Form.SetMessage(QStringLiteral("x"));

    QTest::mouseClick(MirrorButtonOf(Form), Qt::LeftButton);
    EXPECT_EQ(S().Cells, test::MirroredCells(before, m.LeftRight));
    EXPECT_EQ(S().PlaceOrder, before.PlaceOrder);
    EXPECT_EQ(S().PieceStatus, before.PieceStatus);
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(Form.Message(), QStringLiteral("x"));
    EXPECT_EQ(FirstDifference(Main(), WithBoard(shown, S())), "");
    EXPECT_EQ(Palette(), palette);

    QTest::mouseClick(MirrorButtonOf(Form), Qt::LeftButton);
    EXPECT_EQ(S().Cells, before.Cells);
    EXPECT_EQ(Main(), shown);
}

INSTANTIATE_TEST_SUITE_P(Axes, MirrorTest,
                         testing::Values(
                             // 20x3, the X in the middle row: top and bottom swap.
                             TMirrorCase{3, 1, false, "前後反転", {10, 0, 5, 0}, {3, 0, 4, 1}},
                             // 15x4, the X in the middle column: left and right swap.
                             TMirrorCase{4, 6, true, "左右反転", {10, 0, 0, 0}, {3, 0, 1, 2}}));

// The mirror during a drag: the image comes off, the board flips, the image
// goes back on at the pointer; moving on leaves the flipped board only.
TEST_F(PlayTest, MirrorDuringADragLeavesNoStalePicture) {
    StartGame(3, 1);
    Place({3, 0, 4, 0});
    ClickSlot(10);
    const QImage panel = Main();
    ClickOrient(0);
    const QImage marked = Main();
    ClickOrient(0);
    MoveTo(AimPoint(4, 0)); // the image over the L's top row
    const TRect sprite = Scr().SpriteRect;
    QTest::mouseClick(MirrorButtonOf(Form), Qt::LeftButton);
    EXPECT_EQ(Mode(), 4);
    EXPECT_EQ(Scr().SpriteRect, sprite);
    EXPECT_EQ(Main().pixel(AimPoint(4, 0)), vga::Yellow);
    EXPECT_EQ(S().Cell(4, 0), '\\'); // the L is now in the bottom row
    EXPECT_EQ(S().Cell(4, 2), 'L');
    EXPECT_EQ(FirstDifference(Main(), WithBoard(marked, S()), ToQRect(sprite)), "");

    MoveTo(AimPoint(10, 0));
    EXPECT_EQ(FirstDifference(Main(), WithBoard(marked, S()), ToQRect(Scr().SpriteRect)), "");
    QTest::mouseClick(BoardPictureOf(Form), Qt::RightButton);
    EXPECT_EQ(FirstDifference(Main(), WithBoard(panel, S())), "");
}

// ---- Drawing the difference ----------------------------------------------------

// The two pictures drawn from nothing for a drawn state of this game: the
// first pictures, the boards' area wiped once a rectangle was chosen, the
// empty board, its cells, the panel's tiles and mark, the icons, the carried
// image on top.
struct TFromScratch {
    QImage Board, Palette;
};
TFromScratch FromScratch(const TPuzzleState& state, const TDrawnState& shown) {
    TFromScratch out{Pictures().BoardPicture, Pictures().PiecePicture};
    TScreenState screen;
    if (shown.Board.AreaWipes > 0) WipeBoardArea(out.Board, 6);
    DrawBoardWithStartMarks(out.Board, state);
    if (shown.Board.CellsPainted) DrawBoard(out.Board, state);
    if (shown.PanelPiece != kNone) DrawOrientations(out.Board, state, shown.PanelPiece);
    if (shown.MarkedTile != kNone) InvertTileMark(out.Board, shown.MarkedTile);
    for (int k = 0; k < kPaletteCount; ++k)
        ShowIcon(out.Palette, k, static_cast<int>(shown.Icons[static_cast<std::size_t>(k)]));
    if (shown.Sprite.Shown) {
        TCarriedPieceImage sprite;
        sprite.MakePieceImage(state, shown.Sprite.Piece, shown.Sprite.Orient, screen);
        sprite.DrawMovingPiece(out.Board, screen, shown.Sprite.At.X, shown.Sprite.At.Y);
    }
    return out;
}

// Random play through the window's one entry for inputs (a palette press
// always ends in its release; whether take back, the mirror and the new
// boards act is the rules' one guard's to say). After every input the pictures drawn step by step
// are the pictures drawn from nothing for what the game and the play want shown, and the mirror
// button and the cursor frame agree with it.
TEST_F(PlayTest, RandomPlayDrawsWhatAFreshDrawingShows) {
    Services.RandomFallback = 0;
    int carried = 0, marked = 0, wiped = 0; // steps that showed each
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        TMainForm form(Services);
        std::mt19937 random(seed);
        const auto below = [&random](int n) { return static_cast<int>(random() % unsigned(n)); };
        bool paletteHeld = false;
        for (int step = 0; step < 150; ++step) {
            const TPoint cell = geo::CellCentre(below(20), below(6));
            const TPoint tile = geo::TileCentre(below(geo::kTileCount));
            TInput in = TInput::Of(TInputKind::KeyHome);
            switch (paletteHeld ? 0 : 1 + below(12)) {
            case 0:
                in = TInput::Of(TInputKind::PaletteRelease);
                paletteHeld = false;
                break;
            case 1:
                in = TInput::PalettePress(geo::IconCentre(below(kPaletteCount)).Y);
                paletteHeld = true;
                break;
            case 2:
            case 3:
                in = TInput::Press(cell.X, cell.Y, below(5) ? TButton::Left : TButton::Right,
                                   below(8) == 0);
                break;
            case 4:
                in = TInput::Press(tile.X, tile.Y);
                break;
            case 5:
                in = below(2) ? TInput::Release(cell.X, cell.Y) : TInput::Release(tile.X, tile.Y);
                break;
            case 6:
                in = TInput::Move(cell.X + below(25) - 12, cell.Y + below(25) - 12);
                break;
            case 7:
                in = TInput::Of(TInputKind::KeyPiece, below(kPaletteCount));
                break;
            case 8:
                in = TInput::Of(TInputKind::KeyTile, below(geo::kTileCount));
                break;
            case 9:
                in = TInput::Of(TInputKind::KeyMove, below(4));
                break;
            case 10:
                in = TInput::Of(below(2) ? TInputKind::KeyTurn : TInputKind::KeyEscape, below(3));
                break;
            case 11: {
                const TInputKind kinds[] = {TInputKind::Undo, TInputKind::Redo, TInputKind::Hint,
                                            TInputKind::KeyEnter};
                in = TInput::Of(kinds[below(4)]);
                break;
            }
            case 12: {
                // Whether they act in this mode is the rules' own question.
                const int pick = below(6);
                in = pick < 2   ? TInput::Of(TInputKind::TakeBack)
                     : pick < 4 ? TInput::Of(TInputKind::Mirror)
                                : TInput::Of(TInputKind::NewBoard, below(2) ? 0 : 3 + below(4));
                break;
            }
            }
            form.Input(in);
            SCOPED_TRACE(testing::Message()
                         << "step " << step << " input " << static_cast<int>(in.Kind) << " ("
                         << in.X << ", " << in.Y << ") " << in.Arg);
            ASSERT_TRUE(form.Shown() == Wanted(form.Game(), form.PlayState()));
            const TFromScratch fresh = FromScratch(form.Game(), form.Shown());
            if (BoardPictureOf(form)->Image() != fresh.Board) {
                ASSERT_EQ(FirstDifference(BoardPictureOf(form)->Image(), fresh.Board), "");
            }
            if (PiecePictureOf(form)->Image() != fresh.Palette) {
                ASSERT_EQ(FirstDifference(PiecePictureOf(form)->Image(), fresh.Palette), "");
            }
            carried += form.Shown().Sprite.Shown;
            marked += form.Shown().MarkedTile != kNone;
            wiped += form.Shown().Board.AreaWipes > 0 && form.Shown().Board.CellsPainted;
            ASSERT_EQ(MirrorButtonOf(form)->isVisibleTo(&form),
                      form.Shown().Mirror != TMirrorLook::Hidden);
            if (form.Shown().Mirror != TMirrorLook::Hidden) {
                ASSERT_EQ(MirrorButtonOf(form)->text(),
                          form.Shown().Mirror == TMirrorLook::LeftRight
                              ? QStringLiteral("左右反転")
                              : QStringLiteral("前後反転"));
            }
            ASSERT_EQ(BoardPictureOf(form)->Frame().isEmpty(), !form.PlayState().CursorShown);
        }
    }
    EXPECT_GT(carried, 0);
    EXPECT_GT(marked, 0);
    EXPECT_GT(wiped, 0);
}

// A position loaded whole is drawn by the redraw as a fresh drawing shows
// it, whatever was in hand (the choice is given up, a carried piece refuses
// the load), and is undone like a move of the player's.
TEST_F(PlayTest, ALoadedPositionIsDrawnFreshAndUndoneLikeAMove) {
    TPuzzleState xOnStart2 = GameOfRectangle(6);
    ApplyXStart(xOnStart2, 2);
    TPuzzleState completed;
    ASSERT_NO_FATAL_FAILURE(test::LoadCompletedBoard(completed, 6, 1));
    TPuzzleState partial = completed;
    for (int i = 0; i < 4; ++i) ASSERT_GE(TakeBackLast(partial), 0);
    const TPuzzleState* positions[] = {&xOnStart2, &completed, &partial};
    for (int mode = 0; mode <= 4; ++mode)
        for (const TPuzzleState* position : positions) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " position "
                                            << static_cast<int>(position - positions[0]));
            Form.LoadPosition(xOnStart2);
            PlayToMode(Form, mode);
            const TPuzzleState before = S();
            Form.LoadPosition(*position);
            if (mode == 4) { // the carried piece first goes down or back
                EXPECT_TRUE(S() == before);
                EXPECT_EQ(Mode(), 4);
                PlayToMode(Form, 1);
                continue;
            }
            EXPECT_TRUE(S() == *position);
            EXPECT_EQ(Mode(), 1);
            ASSERT_TRUE(Form.Shown() == Wanted(S(), P()));
            const TFromScratch fresh = FromScratch(S(), Form.Shown());
            EXPECT_EQ(FirstDifference(Main(), fresh.Board), "");
            EXPECT_EQ(FirstDifference(Palette(), fresh.Palette), "");
            if (before == *position) continue;
            Form.Input(TInput::Of(TInputKind::Undo));
            EXPECT_TRUE(S() == before);
            const TFromScratch back = FromScratch(S(), Form.Shown());
            EXPECT_EQ(FirstDifference(Main(), back.Board), "");
            EXPECT_EQ(FirstDifference(Palette(), back.Palette), "");
        }
}

// A mark moved from one tile to another takes the old square back and
// inverts the new one; a piece chosen again shows its tiles afresh, without
// a mark; undo and redo keep a placed piece's icon used.
TEST_F(PlayTest, TheDifferenceDrawnForTheMarkThePanelAndTheIcons) {
    StartGame();
    const QImage started = Main();
    ClickSlot(6); // F: eight tiles
    const QImage tiles = Main();
    ClickOrient(2);
    ClickOrient(5);
    QImage expected = tiles;
    InvertTileMark(expected, 5);
    EXPECT_EQ(FirstDifference(Main(), expected), "");

    ClickSlot(9); // the P: the F's panel and mark go
    ClickSlot(6); // the F again: its tiles without the mark
    EXPECT_EQ(Form.Shown().MarkedTile, kNone);
    EXPECT_EQ(FirstDifference(Main(), tiles), "");
    EXPECT_EQ(Icon(Palette(), 9), IconPicture(9, 0));
    EXPECT_EQ(Icon(Palette(), 6), IconPicture(6, 1));

    ClickSlot(6); // nothing chosen
    Place(kN);
    ASSERT_EQ(S().PlacedCount, 1);
    for (int round = 0; round < 2; ++round) {
        Form.Input(TInput::Of(TInputKind::Undo));
        EXPECT_EQ(Icon(Palette(), 0), IconPicture(0, 0));
        EXPECT_EQ(FirstDifference(Main(), WithBoard(started, S())), "");
        Form.Input(TInput::Of(TInputKind::Redo));
        EXPECT_EQ(Icon(Palette(), 0), IconPicture(0, 2));
        EXPECT_EQ(FirstDifference(Main(), WithBoard(started, S())), "");
    }
}

} // namespace
} // namespace zz
