#pragma once
// The game: the rectangle and its tables, the board grid, the pieces on it
// and their order, the chosen X start and the piece colours. What the player
// is doing with it lives in TPlayState (core/play.h), what the screen holds
// in TScreenState (draw/screen_state.h), the settings in TSettings
// (ui/settings.h).
#include "core/geometry.h"

#include <array>
#include <cstdint>
#include <string>

namespace zz {

// 0x00BBGGRR: red in the low byte, then green, then blue.
using TColour = std::uint32_t;
constexpr TColour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<TColour>(r) | static_cast<TColour>(g) << 8 | static_cast<TColour>(b) << 16;
}

inline constexpr std::uint8_t kNone = 99;        // "none" in the selection fields and slots
inline constexpr std::uint8_t kEmptyCell = '\\'; // an empty board cell
inline constexpr std::uint8_t kBorderCell = 'B'; // outside the board
inline constexpr std::uint8_t kFree = 'F';
inline constexpr std::uint8_t kUsed = 'U';
inline constexpr int kGridSize = 175;
inline constexpr int kPieceCount = 12;   // the twelve pentominoes
inline constexpr int kPaletteCount = 11; // all but X, chosen in the palette
inline constexpr int kPieceX = 11;
inline constexpr char kPieceLetters[] = "NYVLUWFZTPIX";

// The piece whose letter is c, or -1 for any other byte.
int PieceIndexOfLetter(std::uint8_t c);

// The piece colours by piece index (N Y V L U W F Z T P I X).
extern const std::array<TColour, kPieceCount> kDefaultPieceColours;

struct TPuzzleState {
    // Board geometry and grid. Cells holds lines of LineLength cells, one per
    // screen column, each followed by one border cell; after the last line
    // every byte is a border cell.
    std::int32_t RectKind = 6;
    std::int32_t LineCount = 0;
    std::int32_t LineLength = 0;
    std::int32_t LineStride = 0;
    std::array<std::uint8_t, kGridSize> Cells{};
    std::array<std::uint8_t, kGridSize> MirrorCells{};
    TRect BoardRect;

    // Pieces on the board.
    std::array<std::uint8_t, kPieceCount> PieceStatus{};
    std::array<std::uint8_t, kPieceCount> PlaceOrder{};
    std::uint8_t PlacedCount = 0;
    std::array<std::uint8_t, kPaletteCount> Candidates{};
    std::uint8_t CandidateLast = 0;

    // Tables of the chosen rectangle. OrientTable: bytes 0..11 the usable
    // orientation count minus one per piece, 12..23 the panel rows per piece,
    // then per piece 8 orientations of 4 offsets at 24 + 32p + 4o + k.
    std::array<std::uint8_t, 408> OrientTable{};
    std::int32_t IStripWidth = 0;
    std::int32_t ViewerClientWidth = 0, ViewerClientHeight = 0, ViewerButtonTop = 0;
    std::string ShapeViewerTitle, AnswerViewerTitle; // Shift_JIS
    std::string AnswerFileName;
    // Where each palette piece's tiles lie in the orientation picture.
    std::array<TRect, kPaletteCount> PieceRegion{};

    // The chosen X start.
    std::array<char, 5> SegmentCode{}; // four digits and a zero byte
    std::string ShapeFileName;
    std::int32_t SegmentFirst = 0, SegmentLast = 0;
    std::string SegmentCaption;
    std::uint8_t XOnMiddleColumn = 0, XOnMiddleRow = 0;

    // Solver and saving.
    std::uint8_t SavingSolverSolution = 0;
    std::uint8_t SolverStop = 0;
    std::uint8_t SameShapeFound = 0;

    std::array<TColour, kPieceCount> PieceColours{};

    // Helpers over the fields.
    int CellIndex(int column, int row) const { return column * LineStride + row; }
    std::uint8_t Cell(int column, int row) const { return Cells[CellIndex(column, row)]; }
    int OrientCount(int piece) const { return OrientTable[piece] + 1; }
    int PanelRows(int piece) const { return OrientTable[12 + piece]; }
    std::uint8_t Offset(int piece, int orient, int k) const {
        return OrientTable[24 + 32 * piece + 4 * orient + k];
    }
    // The tiles' area of the orientation panel for piece p (0..10).
    TRect TilesArea(int p) const { return geo::TilesArea(PanelRows(p), p == 10, IStripWidth); }
};

// The rectangle is filled: the X and the eleven palette pieces are on the
// board. The one test of a finished game; everything else asks this.
inline bool GameComplete(const TPuzzleState& state) {
    return state.PlacedCount >= kPaletteCount;
}

// The X is on the board: the game has begun.
inline bool XPlaced(const TPuzzleState& state) {
    return state.PieceStatus[kPieceX] == kUsed;
}

// All pieces free, no piece placed, the solver flags cleared; Cells untouched.
void ResetPieces(TPuzzleState& state);

// A player name as it is saved: 20 Shift_JIS bytes padded with spaces, then a zero.
using TUserName = std::array<char, 21>;
// A name (Shift_JIS) as a TUserName: cut to 20 bytes at a whole character,
// padded with ASCII spaces, then the zero byte.
TUserName FitUserName(const std::string& sjisName);
inline std::string UserNameText(const TUserName& name) {
    return std::string(name.data(), 20);
}

// Where cell (column, row) lands in the board's mirror image, as an index in
// the Cells layout: left and right swapped (the X start on the middle
// column), or top and bottom (on the middle row). Every mirror of the
// program goes through here.
inline int MirroredCellIndex(const TPuzzleState& state, int column, int row, bool leftRight) {
    return leftRight ? state.CellIndex(state.LineCount - 1 - column, row)
                     : state.CellIndex(column, state.LineLength - 1 - row);
}

// The axis of the mirror that keeps the X start where it is: left-right
// when it lies on the middle column, else top-bottom.
inline bool MirrorsLeftRight(const TPuzzleState& state) {
    return state.XOnMiddleColumn != 0;
}

// The mirror image of a grid in the Cells layout (any array at least as long
// as the board's last cell): left and right swapped, or top and bottom. Only
// the board cells move; every other byte is copied as it is.
template <class TGrid>
TGrid MirroredGrid(const TPuzzleState& state, const TGrid& grid, bool leftRight) {
    TGrid out = grid;
    for (int c = 0; c < state.LineCount; ++c)
        for (int r = 0; r < state.LineLength; ++r)
            out[static_cast<std::size_t>(state.CellIndex(c, r))] =
                grid[static_cast<std::size_t>(MirroredCellIndex(state, c, r, leftRight))];
    return out;
}

} // namespace zz
