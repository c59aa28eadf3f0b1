#pragma once
// The game record: the position alone, all that a saved game or a step of
// undo needs: the board (its tables, shared), the grid of cells, the pieces
// on it and their order, and the X start. A position is a value: copying it
// keeps it, comparing it compares positions. What the player is doing with
// it lives in TPlayState (core/play.h), what the window shows in
// TDrawnState (core/drawn_state.h), the settings in ui.
#include "core/board_tables.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zz {

// 0x00BBGGRR: red in the low byte, then green, then blue.
using TColour = std::uint32_t;
constexpr TColour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<TColour>(r) | static_cast<TColour>(g) << 8 | static_cast<TColour>(b) << 16;
}

// The piece colours by piece index (N Y V L U W F Z T P I X).
extern const std::array<TColour, kPieceCount> kDefaultPieceColours;

struct TPuzzleState {
    // The board, never null: 10x6 until another is chosen.
    TBoardRef Board = RectangleBoard(6);
    // The board's cells (empty, a piece's letter) in the board's grid layout;
    // every other byte is a border byte.
    TGrid Cells = Board->EmptyGrid();
    // Which pieces are on the board, in what order they came, how many of
    // the palette's.
    std::array<std::uint8_t, kPieceCount> PieceStatus = AllFree();
    std::array<std::uint8_t, kPieceCount> PlaceOrder = NoneOrdered();
    std::uint8_t PlacedCount = 0;
    // The X start (1-based, of Board->Starts()), or 0 before the X is placed.
    int XStart = 0;

    bool operator==(const TPuzzleState&) const = default;

    // The board's tables, as the rules ask them.
    int RectKind() const { return Board->RectKind(); }
    int LineCount() const { return Board->LineCount(); }
    int LineLength() const { return Board->LineLength(); }
    int LineStride() const { return Board->LineStride(); }
    TRect BoardRect() const { return Board->BoardRect(); }
    int CellIndex(int column, int row) const { return Board->CellIndex(column, row); }
    std::uint8_t Cell(int column, int row) const {
        return Cells[static_cast<std::size_t>(CellIndex(column, row))];
    }
    int OrientCount(int piece) const { return Board->OrientCount(piece); }
    int PanelRows(int piece) const { return Board->PanelRows(piece); }
    int Offset(int piece, int orient, int k) const { return Board->Offset(piece, orient, k); }
    TRect TilesArea(int piece) const { return Board->TilesArea(piece); }

    static constexpr std::array<std::uint8_t, kPieceCount> AllFree() {
        std::array<std::uint8_t, kPieceCount> a{};
        a.fill(kFree);
        return a;
    }
    static constexpr std::array<std::uint8_t, kPieceCount> NoneOrdered() {
        std::array<std::uint8_t, kPieceCount> a{};
        a.fill(kNone);
        return a;
    }
};

// An empty game on a board, waiting for the X.
TPuzzleState GameOfBoard(TBoardRef board);

// The rectangle is filled: the X and the eleven palette pieces are on the
// board. The one test of a finished game; everything else asks this.
inline bool GameComplete(const TPuzzleState& state) {
    return state.PlacedCount >= kPaletteCount;
}

// The X is on the board: the game has begun.
inline bool XPlaced(const TPuzzleState& state) {
    return state.PieceStatus[kPieceX] == kUsed;
}

// The X start the game has, or nullptr before the X.
inline const TStart* StartOf(const TPuzzleState& state) {
    const auto& starts = state.Board->Starts();
    if (state.XStart < 1 || state.XStart > static_cast<int>(starts.size())) return nullptr;
    return &starts[static_cast<std::size_t>(state.XStart - 1)];
}
// Its code ("0601"), as saved shapes and best times keep it; empty before the X.
inline std::string_view StartCode(const TPuzzleState& state) {
    const TStart* start = StartOf(state);
    return start ? std::string_view(start->Code) : std::string_view();
}
// The file of shapes saved from the game's start; empty before the X.
inline const std::string& ShapeFileOf(const TPuzzleState& state) {
    static const std::string none;
    const TStart* start = StartOf(state);
    return start ? start->ShapeFile : none;
}

// A player name as it is saved: 20 Shift_JIS bytes padded with spaces, then a zero.
using TUserName = std::array<char, 21>;
// A name (Shift_JIS) as a TUserName: cut to 20 bytes at a whole character,
// padded with ASCII spaces, then the zero byte.
TUserName FitUserName(const std::string& sjisName);
inline std::string UserNameText(const TUserName& name) {
    return std::string(name.data(), 20);
}

// ---- The mirror of a start ----------------------------------------------------

// The symmetry the mirror button applies: the first reflection of the board
// that keeps the X start where it is (in the order of TSymmetry: left-right,
// top-bottom, the diagonals), or Identity when there is none. Every mirror of
// the program (the button, the duplicate test, the answer files, the found
// marks, the filter, the counts) asks this.
TSymmetry MirrorOf(const TPuzzleState& state);
// The same for start k (1-based) of a board.
TSymmetry MirrorOfStart(const TBoardTables& board, int start);

// Where cell (column, row) lands under symmetry s, as an index in the Cells
// layout.
inline int TransformedCellIndex(const TBoardTables& board, int column, int row, TSymmetry s) {
    const TCell to = Transformed(s, {column, row}, board.LineCount(), board.LineLength());
    return board.CellIndex(to.Column, to.Row);
}

// The image of a grid in the Cells layout under a symmetry of the board.
// Only the board's cells move; every other byte is copied as it is.
template <class TAnyGrid>
TAnyGrid TransformedGrid(const TBoardTables& board, const TAnyGrid& grid, TSymmetry s) {
    TAnyGrid out = grid;
    for (int c = 0; c < board.LineCount(); ++c)
        for (int r = 0; r < board.LineLength(); ++r) {
            if (!board.Board().Has(c, r)) continue;
            const TCell from = Transformed(s, {c, r}, board.LineCount(), board.LineLength());
            out[static_cast<std::size_t>(board.CellIndex(c, r))] =
                grid[static_cast<std::size_t>(board.CellIndex(from.Column, from.Row))];
        }
    return out;
}

} // namespace zz
