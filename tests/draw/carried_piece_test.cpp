#include "core/xstart.h"
#include "draw/board_drawing.h"
#include "draw/carried_piece.h"
#include "draw/drawing.h"
#include "draw/pictures.h"
#include "tests/draw/picture_checks.h"

#include <array>
#include <gtest/gtest.h>
#include <set>

namespace zz {
namespace {

using test::ToQ;

class MovingPiece : public ::testing::Test {
protected:
    void SetUp() override { State = GameOfRectangle(6); }
    void Choose(int piece, int orient) { Sprite.MakePieceImage(State, piece, orient, Screen); }
    // Every orientation of every palette piece, with its shape.
    template <typename F> void ForEachOrientation(F check) {
        for (int p = 0; p < kPaletteCount; ++p)
            for (std::size_t o = 0; o < test::ShapeTexts(p).size(); ++o) {
                SCOPED_TRACE(testing::Message() << "piece " << p << " orientation " << o);
                Choose(p, static_cast<int>(o));
                check(p, test::ParseShape(test::ShapeTexts(p)[o]));
            }
    }

    TPuzzleState State;
    TScreenState Screen;
    TCarriedPieceImage Sprite;
    QImage Main = Pictures().BoardPicture;
};

// Made when the first piece is laid out, white until painted.
TEST_F(MovingPiece, FourSpriteImages) {
    const std::array<const QImage*, 4> images = {&Sprite.MoveXor, &Sprite.MoveAnd, &Sprite.MoveOld,
                                                 &Sprite.MoveImg};
    for (const QImage* image : images) EXPECT_TRUE(image->isNull());
    Sprite.MakePieceImage(State, 0, 0, Screen);
    QImage white(153, 153, QImage::Format_RGB32);
    white.fill(vga::White);
    for (const QImage* image : images) {
        EXPECT_EQ(image->size(), QSize(153, 153));
        EXPECT_EQ(image->format(), QImage::Format_RGB32);
    }
    EXPECT_EQ(Sprite.MoveOld, white);
    EXPECT_EQ(Sprite.MoveImg, white);
}

// The box is centred in the 125-pixel square on a 25-pixel pitch, the cells
// are 22-pixel squares three pixels apart, and the anchor's row gives
// SpriteDY; checked against the table of shapes for every orientation.
TEST_F(MovingPiece, LayoutOfEveryPieceAndOrientation) {
    const int boxStart[6] = {0, 50, 37, 25, 12, 0};
    ForEachOrientation([&](int, const test::TShapeText& shape) {
        const int left = boxStart[shape.Width], top = boxStart[shape.Height];
        EXPECT_EQ(Sprite.BoxLeft, left);
        EXPECT_EQ(Sprite.BoxTop, top);
        EXPECT_EQ(Sprite.BoxRight, left + 25 * shape.Width - 1);
        EXPECT_EQ(Sprite.BoxBottom, top + 25 * shape.Height - 1);
        EXPECT_EQ(Screen.SpriteSourceRect,
                  (TRect{Sprite.BoxLeft, Sprite.BoxTop, Sprite.BoxRight, Sprite.BoxBottom}));
        EXPECT_EQ(Screen.SpriteWidth, 25 * shape.Width - 1);
        EXPECT_EQ(Screen.SpriteHeight, 25 * shape.Height - 1);
        EXPECT_EQ(Screen.SpriteDX, 0);
        EXPECT_EQ(Screen.SpriteDY, -25 * shape.Anchor.second);
        std::set<std::pair<int, int>> cells;
        for (const TRect& r : Sprite.CellRects) {
            EXPECT_EQ(r.Width(), 22);
            EXPECT_EQ(r.Height(), 22);
            EXPECT_EQ((r.Left - left - 1) % 25, 0);
            EXPECT_EQ((r.Top - top - 1) % 25, 0);
            cells.insert({(r.Left - left - 1) / 25, (r.Top - top - 1) / 25});
        }
        EXPECT_EQ(cells, shape.Cells);
        EXPECT_EQ(
            Sprite.AnchorRect,
            (TRect{left + 1 + 25 * shape.Anchor.first, top + 1 + 25 * shape.Anchor.second,
                   left + 23 + 25 * shape.Anchor.first, top + 23 + 25 * shape.Anchor.second}));
    });
}

TEST_F(MovingPiece, LayoutExamples) {
    Choose(0, 0); // N
    EXPECT_EQ(Screen.SpriteSourceRect, (TRect{12, 37, 111, 86}));
    EXPECT_EQ(Screen.SpriteWidth, 99);
    EXPECT_EQ(Screen.SpriteHeight, 49);
    EXPECT_EQ(Screen.SpriteDY, 0);
    const std::set<std::tuple<int, int, int, int>> n0 = {
        {13, 38, 35, 60}, {38, 38, 60, 60}, {63, 38, 85, 60}, {63, 63, 85, 85}, {88, 63, 110, 85}};
    std::set<std::tuple<int, int, int, int>> seen;
    for (const TRect& r : Sprite.CellRects) seen.insert({r.Left, r.Top, r.Right, r.Bottom});
    EXPECT_EQ(seen, n0);
    EXPECT_EQ(Sprite.AnchorRect, (TRect{13, 38, 35, 60}));

    Choose(0, 4);
    EXPECT_EQ(Screen.SpriteSourceRect, (TRect{37, 12, 86, 111}));
    EXPECT_EQ(Sprite.AnchorRect, (TRect{38, 63, 60, 85}));
    EXPECT_EQ(Screen.SpriteDY, -50);
    Choose(3, 4); // L: the anchor is the bottom left cell
    EXPECT_EQ(Screen.SpriteDY, -75);
    Choose(2, 1); // V
    EXPECT_EQ(Screen.SpriteSourceRect, (TRect{25, 25, 99, 99}));
    EXPECT_EQ(Sprite.AnchorRect, (TRect{26, 76, 48, 98}));
    EXPECT_EQ(Screen.SpriteDY, -50);
    Choose(10, 0); // I, the widest
    EXPECT_EQ(Screen.SpriteSourceRect, (TRect{0, 50, 124, 74}));
    EXPECT_EQ(Screen.SpriteWidth, 124);
    EXPECT_EQ(Screen.SpriteHeight, 24);
    Choose(10, 1);
    EXPECT_EQ(Screen.SpriteSourceRect, (TRect{50, 0, 74, 124}));
}

// MoveXor is black with the five cells white; MoveAnd white with the cells in
// the piece's colour and the anchor yellow: exactly, so that the board shows
// through everywhere else.
TEST_F(MovingPiece, MasksHoldExactlyBlackOrWhiteOutsideTheCells) {
    ForEachOrientation([&](int p, const test::TShapeText&) {
        const QRgb colour = ToRgb32(kDefaultPieceColours[p]);
        for (int y = 0; y < 124; ++y)
            for (int x = 0; x < 124; ++x) {
                bool inCell = false, inAnchor = ToQ(Sprite.AnchorRect).contains(x, y);
                for (const TRect& r : Sprite.CellRects) inCell |= ToQ(r).contains(x, y);
                ASSERT_EQ(Sprite.MoveXor.pixel(x, y), inCell ? vga::White : vga::Black)
                    << x << "," << y;
                ASSERT_EQ(Sprite.MoveAnd.pixel(x, y), inAnchor ? vga::Yellow
                                                      : inCell ? colour
                                                               : vga::White)
                    << x << "," << y;
            }
    });
}

// With the pointer at (x, y) the anchor's yellow square begins at (x-9, y-9).
TEST_F(MovingPiece, AnchorStartsNinePixelsLeftOfAndAboveThePointer) {
    const int x = 250, y = 200;
    ForEachOrientation([&](int, const test::TShapeText&) {
        QImage image = Pictures().BoardPicture;
        Sprite.DrawMovingPiece(image, Screen, x, y);
        const QRect yellow =
            test::BoundingBox(image, image.rect(), [](QRgb c) { return c == vga::Yellow; });
        EXPECT_EQ(yellow, QRect(x - 9, y - 9, 22, 22));
    });
}

// Over a painted board the cells show the piece, and everything else in the
// box, also the gaps between the cells, keeps the board's pixels; erasing
// puts the board back exactly.
TEST_F(MovingPiece, ComposedImageShowsTheBoardBetweenTheCellsAndErasesCleanly) {
    int n = 0;
    for (int c = 0; c < State.LineCount(); ++c)
        for (int r = 0; r < State.LineLength(); ++r)
            State.Cells[State.CellIndex(c, r)] = kPieceLetters[n++ % kPieceCount];
    DrawBoard(Main, State);
    const QImage board = Main;
    ForEachOrientation([&](int p, const test::TShapeText&) {
        const int x = 140, y = 130;
        const TRect drawn = Sprite.DrawMovingPiece(Main, Screen, x, y);
        EXPECT_EQ(drawn, Screen.SpriteRect);
        EXPECT_EQ(Screen.SpriteRect.Width(), Screen.SpriteWidth);
        EXPECT_EQ(Screen.SpriteClipRect, Screen.SpriteSourceRect);
        EXPECT_TRUE(test::ChangesWithin(board, Main, ToQ(drawn)));
        const int dx = drawn.Left - Screen.SpriteSourceRect.Left;
        const int dy = drawn.Top - Screen.SpriteSourceRect.Top;
        for (int sy = Screen.SpriteSourceRect.Top; sy < Screen.SpriteSourceRect.Bottom; ++sy)
            for (int sx = Screen.SpriteSourceRect.Left; sx < Screen.SpriteSourceRect.Right; ++sx) {
                bool inCell = false;
                for (const TRect& r : Sprite.CellRects) inCell |= ToQ(r).contains(sx, sy);
                const QRgb expected = ToQ(Sprite.AnchorRect).contains(sx, sy) ? vga::Yellow
                                      : inCell ? ToRgb32(kDefaultPieceColours[p])
                                               : board.pixel(sx + dx, sy + dy);
                ASSERT_EQ(Main.pixel(sx + dx, sy + dy), expected) << sx << "," << sy;
            }
        EXPECT_EQ(Sprite.EraseMovingPiece(Main, Screen), drawn);
        EXPECT_EQ(Main, board);
    });
}

// The image is cut at x 597 and y 331 and at 0; the visible part keeps its
// size in both rectangles, and after moving away nothing is left behind.
TEST_F(MovingPiece, ClippedAtThePicturesLimits) {
    const QImage board = Main;
    struct TCase {
        int Piece, Orient, X, Y;
        TRect Screen; // where the image lies after clipping
    } cases[] = {
        {10, 0, 590, 100, {580, 90, 597, 114}},  // I lying: cut on the right
        {10, 1, 300, 320, {290, 310, 314, 331}}, // I standing: cut at the bottom
        {3, 4, 5, 20, {0, 0, 44, 34}}, // L standing, anchor at the bottom: cut left and top
        {0, 0, 597, 331, {587, 321, 597, 331}}, // N in the corner
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Piece << "/" << c.Orient);
        Choose(c.Piece, c.Orient);
        Sprite.DrawMovingPiece(Main, Screen, c.X, c.Y);
        EXPECT_EQ(Screen.SpriteRect, c.Screen);
        EXPECT_EQ(Screen.SpriteClipRect.Width(), Screen.SpriteRect.Width());
        EXPECT_EQ(Screen.SpriteClipRect.Height(), Screen.SpriteRect.Height());
        EXPECT_TRUE(test::ChangesWithin(board, Main, QRect(0, 0, 597, 331)));
        // The visible part is the matching part of the box.
        const int dx = Screen.SpriteRect.Left - (c.X + Screen.SpriteDX - 10);
        const int dy = Screen.SpriteRect.Top - (c.Y + Screen.SpriteDY - 10);
        EXPECT_EQ(Screen.SpriteClipRect.Left, Screen.SpriteSourceRect.Left + dx);
        EXPECT_EQ(Screen.SpriteClipRect.Top, Screen.SpriteSourceRect.Top + dy);
        // Moving back to the middle and away again leaves no trace.
        Sprite.EraseMovingPiece(Main, Screen);
        Sprite.DrawMovingPiece(Main, Screen, 200, 150);
        Sprite.EraseMovingPiece(Main, Screen);
        EXPECT_EQ(Main, board);
    }
}

} // namespace
} // namespace zz
