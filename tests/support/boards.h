#pragma once
// Completed boards for tests: a plain depth-first search fills the board of a
// state (first empty cell in grid order, pieces by index, orientations in
// table order), so tests get real solutions of every rectangle.
#include "core/puzzle_state.h"

#include <array>
#include <cstdint>

namespace zz::test {

// One piece of a game: piece, orientation, anchor column and row.
struct TMove {
    int Piece, Orient, Column, Row;
};

// A whole 10x6 game from start 1 (the X centred on column 1, row 2), in the
// order the plain search lays its first solution.
inline constexpr TMove kTenBySixGame[] = {{3, 1, 0, 0}, {2, 2, 0, 3}, {0, 0, 1, 4}, {1, 2, 2, 1},
                                          {6, 7, 2, 3}, {5, 0, 4, 2}, {8, 0, 5, 0}, {4, 3, 5, 4},
                                          {9, 1, 7, 1}, {7, 0, 7, 3}, {10, 1, 9, 0}};

// Fills every empty cell of the board with the free pieces 0..10, recording
// them in PieceStatus, PlaceOrder and PlacedCount as play would. False, and
// the state unchanged, when the board cannot be completed.
bool CompleteBoard(TPuzzleState& state);

// Loads rectangle rectKind, puts X on start k and completes the board: the
// game of a player who has just placed the last piece.
void LoadCompletedBoard(TPuzzleState& state, int rectKind, int start);

// The board mirrored: columns in reverse order (leftRight) or rows in
// reverse order; the border bytes stay where they are.
std::array<std::uint8_t, kGridSize> MirroredCells(const TPuzzleState& state, bool leftRight);

// The position of a completed grid with only the X and the pieces in keep
// (a bit per piece index) left on it.
inline TPuzzleState Partial(const TPuzzleState& base,
                            const std::array<std::uint8_t, kGridSize>& solution, unsigned keep) {
    TPuzzleState s = base;
    s.Cells = solution;
    for (int p = 0; p < kPaletteCount; ++p) {
        const bool kept = keep >> p & 1;
        s.PieceStatus[p] = kept ? kUsed : kFree;
        if (!kept)
            for (std::uint8_t& c : s.Cells)
                if (c == static_cast<std::uint8_t>(kPieceLetters[p])) c = kEmptyCell;
    }
    return s;
}

} // namespace zz::test
