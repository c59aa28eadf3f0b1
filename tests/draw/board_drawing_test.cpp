#include "core/xstart.h"
#include "draw/board_drawing.h"
#include "draw/drawing.h"
#include "draw/pictures.h"
#include "tests/draw/picture_checks.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace zz {
namespace {

using test::ToQ;

// The board picture and the palette as the window first shows them, with
// the state as the window's creation leaves it, on rectangle kind.
class BoardDrawing : public ::testing::Test {
protected:
    void Load(int kind) { State = GameOfRectangle(kind); }
    void SetUp() override { Load(6); }

    // The 23x23 interior of board cell (c, r).
    static QRect Interior(int c, int r) { return QRect(31 + 25 * c, 31 + 25 * r, 23, 23); }
    bool Uniform(int c, int r, QRgb colour) const {
        return test::AllPixels(Main, Interior(c, r), [&](QRgb p) { return p == colour; });
    }

    TPuzzleState State;
    TScreenState Screen;
    QImage Main = Pictures().BoardPicture;
    QImage Pice = Pictures().PiecePicture;
};

// The start marks of each empty board, as its picture places them.
struct TMarks {
    int Kind;
    std::vector<std::pair<int, int>> Cells; // (column, row)
};
std::vector<TMarks> StartMarks() {
    auto row = [](int r, int from, int to) {
        std::vector<std::pair<int, int>> cells;
        for (int c = from; c <= to; ++c) cells.push_back({c, r});
        return cells;
    };
    auto join = [](std::vector<std::pair<int, int>> a, const std::vector<std::pair<int, int>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    return {{3, row(1, 2, 9)},
            {4, row(1, 2, 7)},
            {5, join(row(1, 2, 5), row(2, 1, 5))},
            {6, join(row(1, 2, 4), row(2, 1, 4))}};
}

TEST_F(BoardDrawing, IntVectShowsTheEmptyBoardWithMarksInExactlyTheStartCells) {
    for (const TMarks& marks : StartMarks()) {
        SCOPED_TRACE(marks.Kind);
        WipeBoardArea(Main, 6);
        Load(marks.Kind);
        const QImage before = Main;
        const TRect changed = DrawBoardWithStartMarks(Main, State);
        EXPECT_TRUE(test::ChangesWithin(before, Main, ToQ(changed)));

        // The board is its picture in EmptyBoards, copied onto BoardRect.
        const TRect source = BoardSourceRect(marks.Kind);
        EXPECT_EQ(source.Width(), State.BoardRect().Width());
        EXPECT_EQ(source.Height(), State.BoardRect().Height());
        EXPECT_EQ(Main.copy(ToQ(State.BoardRect())), Pictures().EmptyBoards.copy(ToQ(source)));

        for (int c = 0; c < State.LineCount(); ++c)
            for (int r = 0; r < State.LineLength(); ++r) {
                const bool marked = std::find(marks.Cells.begin(), marks.Cells.end(),
                                              std::make_pair(c, r)) != marks.Cells.end();
                EXPECT_EQ(
                    test::AnyPixel(Main, Interior(c, r), [](QRgb p) { return p == vga::Red; }),
                    marked)
                    << c << "," << r;
                EXPECT_TRUE(test::AllPixels(
                    Main, Interior(c, r), [](QRgb p) { return p == vga::Red || p == vga::Black; }));
                // The top and left lines of the cell's block are grid lines.
                EXPECT_EQ(Main.pixel(30 + 25 * c, 30 + 25 * r + 12), vga::Silver);
                EXPECT_EQ(Main.pixel(30 + 25 * c + 12, 30 + 25 * r), vga::Silver);
                EXPECT_EQ(Main.pixel(30 + 25 * c + 24, 30 + 25 * r + 12),
                          c + 1 < State.LineCount() ? vga::Silver : vga::White);
            }
        // The panel is empty again.
        EXPECT_EQ(Main.copy(ToQ(geo::kPanelOnMain)),
                  Pictures().BoardPicture.copy(ToQ(geo::kPanelOnMain)));
    }
}

// A board other than the four rectangles is drawn cell by cell: each cell
// black inside its silver frame, the hole left white, a red mark on each
// start.
TEST_F(BoardDrawing, IntVectDrawsAnyBoardCellByCell) {
    DrawOrientations(Main, State, 0);
    WipeBoardArea(Main, 8);
    State = GameOfBoard(SquareBoard(1));
    const QImage before = Main;
    const TRect changed = DrawBoardWithStartMarks(Main, State);
    EXPECT_TRUE(test::ChangesWithin(before, Main, ToQ(changed)));
    EXPECT_EQ(Main.copy(ToQ(geo::kPanelOnMain)),
              Pictures().BoardPicture.copy(ToQ(geo::kPanelOnMain)));
    std::set<std::pair<int, int>> marks;
    for (const TStart& start : State.Board->Starts())
        marks.insert({start.Place.Centre.Column, start.Place.Centre.Row});
    EXPECT_EQ(marks, (std::set<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 2}}));
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) {
            SCOPED_TRACE(testing::Message() << c << "," << r);
            const bool hole = c >= 3 && c <= 4 && r >= 3 && r <= 4;
            const QPoint centre(43 + 25 * c, 43 + 25 * r);
            if (hole) {
                EXPECT_TRUE(Uniform(c, r, vga::White));
            } else if (marks.count({c, r})) {
                EXPECT_NE(Main.pixel(centre), vga::Black);
            } else {
                EXPECT_TRUE(Uniform(c, r, vga::Black));
            }
        }
}

// The 10x6 board of EmptyBoards is the board of the first picture, so choosing
// 10x6 again leaves its cells and marks as they were.
TEST_F(BoardDrawing, TenBySixAgainLeavesTheFirstPictureUnchanged) {
    EXPECT_EQ(Pictures().EmptyBoards.copy(0, 300, 250, 150),
              Pictures().BoardPicture.copy(30, 30, 250, 150));
    DrawBoardWithStartMarks(Main, State);
    EXPECT_EQ(Main, Pictures().BoardPicture);
}

TEST_F(BoardDrawing, AfterTheXStartTheXIsRedAndEveryOtherCellBlack) {
    for (const TMarks& marks : StartMarks()) {
        SCOPED_TRACE(marks.Kind);
        WipeBoardArea(Main, 6);
        Load(marks.Kind);
        DrawBoardWithStartMarks(Main, State);
        const auto [column, row] = marks.Cells.back();
        ASSERT_TRUE(SelectXStart(State, column, row));
        const QImage before = Main;
        const TRect changed = DrawBoard(Main, State);
        EXPECT_EQ(changed, (TRect{31, 31, 30 + 25 * State.LineCount() - 1,
                                  30 + 25 * State.LineLength() - 1}));
        EXPECT_TRUE(test::ChangesWithin(before, Main, ToQ(changed)));
        for (int c = 0; c < State.LineCount(); ++c)
            for (int r = 0; r < State.LineLength(); ++r) {
                const bool x = std::abs(c - column) + std::abs(r - row) <= 1;
                EXPECT_TRUE(Uniform(c, r, x ? vga::Red : vga::Black)) << c << "," << r;
            }
        // Grid lines are never painted.
        EXPECT_EQ(Main.pixel(30 + 25 * column + 24, 30 + 25 * row + 5), vga::Silver);
    }
}

TEST_F(BoardDrawing, DrawBoardOnAFullBoardPaintsEveryCellInItsPiecesColour) {
    for (int kind : {3, 4, 5, 6}) {
        SCOPED_TRACE(kind);
        Load(kind);
        std::set<QRgb> seen;
        int n = 0;
        for (int c = 0; c < State.LineCount(); ++c)
            for (int r = 0; r < State.LineLength(); ++r)
                State.Cells[State.CellIndex(c, r)] = kPieceLetters[n++ % kPieceCount];
        DrawBoard(Main, State);
        n = 0;
        for (int c = 0; c < State.LineCount(); ++c)
            for (int r = 0; r < State.LineLength(); ++r) {
                const QRgb colour = ToRgb32(kDefaultPieceColours[n++ % kPieceCount]);
                EXPECT_TRUE(Uniform(c, r, colour)) << c << "," << r;
                seen.insert(Main.pixel(Interior(c, r).center()));
            }
        EXPECT_EQ(seen.size(), 12u);
        EXPECT_FALSE(seen.count(vga::Black));
    }
}

// After the rectangle dialog the caller whites out the largest board's area
// before the new board is drawn.
TEST_F(BoardDrawing, WhiteFillLeavesNoTraceOfTwentyByThreeUnderTenBySix) {
    Load(3);
    DrawBoardWithStartMarks(Main, State);
    ASSERT_TRUE(SelectXStart(State, 9, 1));
    DrawBoard(Main, State);
    EXPECT_EQ(WipeBoardArea(Main, 3), (TRect{30, 30, 529, 180}));
    EXPECT_EQ(WipeBoardArea(Main, 8), (TRect{30, 30, 529, 230}));
    Load(6);
    DrawBoardWithStartMarks(Main, State);
    const QRect board = ToQ(State.BoardRect());
    for (int y = 30; y < 180; ++y)
        for (int x = 30; x < 529; ++x)
            if (!board.contains(x, y)) {
                ASSERT_EQ(Main.pixel(x, y), vga::White) << x << "," << y;
            }
    // The copy leaves out the board's right and bottom frame lines.
    EXPECT_EQ(Main.pixel(279, 100), vga::White);
    EXPECT_EQ(Main.pixel(100, 179), vga::White);
}

// Piece p's block of tiles in OrientationTiles on rectangle kind: its left and top
// corner, as many rows as it has (the I's strip as wide as its tiles).
TRect RegionOf(int p, int kind) {
    const TRect base[kPaletteCount] = {
        {0, 0, 159, 0},     {0, 80, 159, 0},    {0, 160, 159, 0},   {0, 200, 159, 0},
        {0, 280, 159, 0},   {160, 0, 319, 0},   {160, 40, 319, 0},  {160, 120, 319, 0},
        {160, 160, 319, 0}, {160, 200, 319, 0}, {160, 280, 200, 0},
    };
    TRect region = base[p];
    const TPuzzleState s = GameOfRectangle(kind);
    region.Bottom = region.Top + 40 * s.PanelRows(p);
    if (p == kPieceI) region.Right = region.Left + 40 * s.OrientCount(p);
    return region;
}

// Rows of tiles and the panel's clickable area, by rectangle and piece.
TEST_F(BoardDrawing, VectPiceShowsThePiecesTilesInItsPanelArea) {
    //                       N  Y  V  L  U  W  F  Z  T  P
    const int rows[4][10] = {{1, 1, 1, 1, 1, 1, 2, 1, 1, 2},
                             {2, 2, 1, 2, 1, 1, 2, 1, 1, 2},
                             {2, 2, 1, 2, 1, 1, 2, 1, 1, 2},
                             {2, 2, 1, 2, 1, 1, 2, 1, 1, 2}};
    const int iTiles[4] = {1, 1, 2, 2};
    for (int kind : {3, 4, 5, 6}) {
        Load(kind);
        for (int p = 0; p < kPaletteCount; ++p) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " piece " << p);
            ClearOrientPanel(Main);
            const QImage before = Main;
            const TRect changed = DrawOrientations(Main, State, p);
            const TRect expected = p == 10 ? TRect{400, 220, 400 + 40 * iTiles[kind - 3], 260}
                                           : TRect{400, 220, 559, 220 + 40 * rows[kind - 3][p]};
            EXPECT_EQ(changed, expected);
            EXPECT_TRUE(test::ChangesWithin(before, Main, ToQ(expected)));
            // The tiles come from the piece's region, which lies inside OrientationTiles.
            const TRect region = RegionOf(p, kind);
            EXPECT_TRUE(QRect(0, 0, 320, 320).contains(ToQ(region)));
            EXPECT_EQ(Main.copy(ToQ(expected)), Pictures().OrientationTiles.copy(ToQ(region)));
            // Tiles are 40 pixels apart: a white parting column after each.
            EXPECT_EQ(Main.pixel(400 + 39, 240), vga::White);
            EXPECT_EQ(Main.pixel(400 + 20, 220), vga::White);
        }
    }
}

TEST_F(BoardDrawing, ClearOrientPanelRemovesTilesAndMarks) {
    DrawOrientations(Main, State, 6); // F: two rows
    InvertRect(Main, {442, 262, 478, 298});
    EXPECT_EQ(ClearOrientPanel(Main), (TRect{395, 189, 565, 304}));
    EXPECT_EQ(Main, Pictures().BoardPicture);
    // The inner area begins at (400,220) under the caption band's lines.
    EXPECT_EQ(Main.pixel(400, 220), vga::Silver);
    EXPECT_EQ(Main.pixel(399, 220), vga::White);
    EXPECT_EQ(Main.pixel(400, 219), vga::White);
    EXPECT_EQ(Main.pixel(400, 218), 0xFF808080u);
    EXPECT_EQ(Main.pixel(560, 250), 0xFF808080u); // the frame's right edge
}

// Each icon in its three states, copied onto the palette's one column; the
// normal one brings the first picture back.
TEST_F(BoardDrawing, ShowIconCopiesOneIconInEachState) {
    for (int k = 0; k < kPaletteCount; ++k) {
        SCOPED_TRACE(k);
        Pice = Pictures().PiecePicture;
        const TRect slot{0, 30 * k, 29, 30 * k + 29};
        for (int column : {2, 1, 0}) {
            const QImage before = Pice;
            const TRect changed = ShowIcon(Pice, k, column);
            EXPECT_EQ(changed, slot);
            EXPECT_TRUE(test::ChangesWithin(before, Pice, ToQ(changed)));
            EXPECT_EQ(Pice.copy(ToQ(slot)),
                      Pictures().PaletteIcons.copy(30 * column, 30 * k, 29, 29));
        }
        EXPECT_EQ(Pice, Pictures().PiecePicture);
    }
}

} // namespace
} // namespace zz
