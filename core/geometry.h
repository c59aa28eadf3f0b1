#pragma once
// Where things lie on the main window's two pictures, in their pixels: the
// board cells on the board picture (BoardPicture), the tiles of the orientation
// panel below and right of the board, and the icons of the palette (PiecePicture).
// Every conversion between a cell, a tile or an icon and pixels goes through
// here: the drawing, the rules of play and the tests all use the same numbers.
// All rectangles have Right and Bottom exclusive.
#include <cstdint>

namespace zz {

// A pixel rectangle; Right and Bottom are exclusive, for hit tests as well as
// for fills and copies.
struct TRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    constexpr std::int32_t Width() const { return Right - Left; }
    constexpr std::int32_t Height() const { return Bottom - Top; }
    constexpr bool Contains(std::int32_t x, std::int32_t y) const {
        return Left <= x && x < Right && Top <= y && y < Bottom;
    }
    bool operator==(const TRect&) const = default;
};

struct TPoint {
    std::int32_t X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};

// A board cell by its screen column and row.
struct TCell {
    int Column = 0, Row = 0;
    bool operator==(const TCell&) const = default;
};

namespace geo {

// ---- The board picture -------------------------------------------------------

inline constexpr int kMainWidth = 598, kMainHeight = 332;
// The moving image is cut here: it never covers x 597 or y 331.
inline constexpr int kSpriteLimitRight = 597, kSpriteLimitBottom = 331;

// The board's top left corner; cells lie on a 25-pixel pitch, their painted
// interiors 23 pixels square between one-pixel grid lines.
inline constexpr int kBoardLeft = 30, kBoardTop = 30, kCellPitch = 25, kCellInside = 23;
// The widest board has 20 columns (20x3), the tallest 6 rows (10x6).
inline constexpr int kMostColumns = 20, kMostRows = 6;

// A board of columns x rows cells from (left, top), without its last pixel
// column and row.
constexpr TRect BoardRectAt(int left, int top, int columns, int rows) {
    return {left, top, left + kCellPitch * columns - 1, top + kCellPitch * rows - 1};
}
// The board's area for hit tests: its last pixel column and row lie outside.
constexpr TRect BoardRect(int columns, int rows) {
    return BoardRectAt(kBoardLeft, kBoardTop, columns, rows);
}
// The largest board's area, white before a smaller board is drawn.
inline constexpr TRect kAllBoardsArea{kBoardLeft, kBoardTop,
                                      kBoardLeft + kCellPitch* kMostColumns - 1,
                                      kBoardTop + kCellPitch* kMostRows};

// The cell under a point of the board (division truncating toward zero, as
// hit tests inside BoardRect need it).
constexpr TCell CellAt(int x, int y) {
    return {(x - kBoardLeft) / kCellPitch, (y - kBoardTop) / kCellPitch};
}
// The painted interior of a cell: 23x23 pixels inside the grid lines.
constexpr TRect CellInterior(int column, int row, int left = kBoardLeft + 1,
                             int top = kBoardTop + 1) {
    return {left + kCellPitch * column, top + kCellPitch * row,
            left + kCellInside + kCellPitch * column, top + kCellInside + kCellPitch * row};
}
// The middle of a cell.
constexpr TPoint CellCentre(int column, int row) {
    return {kBoardLeft + 12 + kCellPitch * column, kBoardTop + 12 + kCellPitch * row};
}
// 10 pixels right of and below the top left of a cell's block: with the
// pointer there the moving image lies exactly over the board's cells.
constexpr TPoint AimPoint(int column, int row) {
    return {kBoardLeft + 10 + kCellPitch * column, kBoardTop + 10 + kCellPitch * row};
}
// The board cursor's frame: two pixels wide, on the grid lines around the
// cell (and the board's outer line), never on a cell's interior.
inline constexpr int kCursorFrameWidth = 2;
constexpr TRect CursorFrame(int column, int row) {
    return {kBoardLeft - 1 + kCellPitch * column, kBoardTop - 1 + kCellPitch * row,
            kBoardLeft + 26 + kCellPitch * column, kBoardTop + 26 + kCellPitch * row};
}

// ---- The orientation panel ---------------------------------------------------

// The empty panel as it is copied onto the board picture; its tiles begin at
// (400, 220), four tiles of 40 pixels to a row, two rows.
inline constexpr TRect kPanelOnMain{395, 189, 565, 304};
inline constexpr int kTileLeft = 400, kTileTop = 220, kTile = 40, kTilesPerRow = 4;
inline constexpr int kTileCount = 8;

// The tile (orientation number) under a point of the panel.
constexpr int TileAt(int x, int y) {
    return (x - kTileLeft) / kTile + kTilesPerRow * ((y - kTileTop) / kTile);
}
// The middle of tile e.
constexpr TPoint TileCentre(int e) {
    return {kTileLeft + 20 + kTile * (e % kTilesPerRow),
            kTileTop + 20 + kTile * (e / kTilesPerRow)};
}
// The inverted square that marks the chosen tile: 2 pixels inside it.
constexpr TRect TileMark(int e) {
    const int c = e % kTilesPerRow, r = e / kTilesPerRow;
    return {kTileLeft + 2 + kTile * c, kTileTop + 2 + kTile * r, kTileLeft + 38 + kTile * c,
            kTileTop + 38 + kTile * r};
}
// Where a piece's tiles lie on the panel: one row of four, two rows, or the
// I's strip of iStripWidth pixels.
constexpr TRect TilesArea(int rows, bool isI, int iStripWidth) {
    if (isI) return {kTileLeft, kTileTop, kTileLeft + iStripWidth, kTileTop + kTile};
    return {kTileLeft, kTileTop, 559, rows == 2 ? 300 : 260};
}

// ---- The palette -------------------------------------------------------------

inline constexpr int kIcon = 30;
inline constexpr int kPaletteWidth = 30, kPaletteHeight = 330;
// The icon slot under a palette y (may lie past the last slot).
constexpr int PaletteSlotAt(int y) {
    return y / kIcon;
}
// Icon k's place in a column of icons: column 0 of the icon picture holds
// the normal icons (and is the palette's only column), 1 the pressed ones, 2
// the used ones. Each copy moves 29x29 pixels: the last row and column of a
// 30-pixel icon stay.
constexpr TRect IconRect(int k, int column = 0) {
    return {kIcon * column, kIcon * k, kIcon * column + 29, kIcon * k + 29};
}
constexpr TPoint IconCentre(int k) {
    return {15, kIcon * k + 15};
}
inline constexpr TRect kPaletteColumn{0, 0, 29, 329};
// The picture of the icons: the three columns of icons, a slot for each
// palette piece.
inline constexpr int kIconColumns = 3, kIconSlots = kPaletteHeight / kIcon;

// ---- The main window ---------------------------------------------------------

// Its client area: the board picture at the top left, right of it the
// palette's raised panel, below both the row of buttons and the message
// panel.
inline constexpr int kPalettePanelWidth = 34, kButtonRowHeight = 36;
inline constexpr int kClientWidth = kMainWidth + kPalettePanelWidth; // 632
inline constexpr int kClientHeight = kMainHeight + kButtonRowHeight; // 368
inline constexpr TRect kBoardPicture{0, 0, kMainWidth, kMainHeight};
inline constexpr TRect kPalettePanel{kMainWidth, 0, kClientWidth, kMainHeight};
inline constexpr TRect kButtonRow{0, kMainHeight, kClientWidth, kClientHeight};

// ---- The viewers -------------------------------------------------------------

// The board picture of the two viewers: room for the widest and the tallest
// board, the cells from its top left corner.
inline constexpr int kViewerImageWidth = kCellPitch * kMostColumns; // 500
inline constexpr int kViewerImageHeight = kCellPitch * kMostRows;   // 150
// The row of panels lies this far above the row of buttons, whose top each
// rectangle sets (TPuzzleState::ViewerButtonTop).
inline constexpr int kViewerPanelRise = 28;
// The room a viewer keeps free at its right edge when a text grows into it
// (a longer translation).
inline constexpr int kViewerRightMargin = 10;
// The all-answers viewer's close button in that row: its left and its size.
inline constexpr int kAnswersCloseLeft = 171;
inline constexpr int kAnswersCloseWidth = 76;
inline constexpr int kAnswersCloseHeight = 26;

// ---- The main window's controls -----------------------------------------------

// The palette picture's top left corner in the client area (inside its frame).
inline constexpr TPoint kPaletteOrigin{kMainWidth + 2, 1};
// The row of buttons below the pictures: 32-pixel squares side by side, the
// first (the rectangle choice) at kFirstButtonLeft, 2 pixels below the row's top.
inline constexpr int kButtonRowTop = kMainHeight, kButton = 32, kFirstButtonLeft = 310;
inline constexpr int kButtonCount = 10;
// The buttons in the row's order.
inline constexpr int kRectButton = 0, kAboutButton = 1, kHelpButton = 2, kAnalysisButton = 3,
                     kUserButton = 4, kSaveButton = 5, kShapesButton = 6, kNewButton = 7,
                     kTakeBackButton = 8, kQuitButton = 9;
// Button i of the row, in the client area.
constexpr TRect ButtonRect(int i) {
    return {kFirstButtonLeft + kButton * i, kButtonRowTop + 2, kFirstButtonLeft + kButton * (i + 1),
            kButtonRowTop + 2 + kButton};
}
// The message panel: the row's left part, up to a pixel before the first
// button, as high as the buttons.
inline constexpr TRect kMessagePanel{1, ButtonRect(0).Top, ButtonRect(0).Left - 1,
                                     ButtonRect(0).Bottom};
// The two controls over the board picture: the all-answers button and the
// mirror button (shown only when the X lies on a mirror axis).
inline constexpr TRect kAnswersButton{16, 288, 48, 320};
inline constexpr TRect kMirrorButton{16, 248, 113, 281};
// Whether a board of columns x rows cells fits the main window's board
// picture: the rectangles' area (20 x 6), or, left of the orientation panel
// and above the mirror button, 14 x 8 (the squares with their hole).
constexpr bool BoardFitsTheWindow(int columns, int rows) {
    const bool wide = columns <= kMostColumns && rows <= kMostRows;
    const bool tall = kBoardLeft + kCellPitch * columns < kPanelOnMain.Left &&
                      kBoardTop + kCellPitch * rows + 1 < kMirrorButton.Top;
    return wide || tall;
}
static_assert(BoardFitsTheWindow(20, 3) && BoardFitsTheWindow(8, 8) && BoardFitsTheWindow(14, 8) &&
              !BoardFitsTheWindow(15, 7) && !BoardFitsTheWindow(8, 9));

} // namespace geo
} // namespace zz
