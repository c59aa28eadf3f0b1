#pragma once
// The four rectangles (20x3, 15x4, 12x5, 10x6, named by their row count
// RectKind 3..6) and everything that differs between them.
#include "core/puzzle_state.h"

#include <array>

namespace zz {

// One cell of a piece relative to its anchor (the top cell of its leftmost
// column): dc columns right, dr rows down.
struct TCellStep {
    std::int8_t Dc, Dr;
};

// The master list of orientations: per piece up to eight orientations, each
// the four non-anchor cells in ascending grid order. Only the first
// kOrientationTotal[p] entries of a piece exist.
extern const std::array<std::array<std::array<TCellStep, 4>, 8>, kPieceCount> kOrientationSteps;
extern const std::array<int, kPieceCount> kOrientationTotal;

// Usable orientation count of piece p on rectangle kind (3..6): those of the
// master list, in order, whose height fits the board.
int UsableOrientations(int rectKind, int piece);

// Loads the grid, geometry, orientation table, panel layout, viewer sizes,
// file names and captions of state.RectKind, then resets the pieces. Draws
// nothing. Any RectKind outside 3..6 changes nothing.
void InitRectangle(TPuzzleState& state);

// A game of rectangle rectKind (3..6) with its tables set, waiting for the X.
TPuzzleState GameOfRectangle(int rectKind);

} // namespace zz
