#pragma once
// Completed boards for tests: a plain depth-first search fills the board of a
// state (first empty cell in grid order, pieces by index, orientations in
// table order), so tests get real solutions of every rectangle.
#include "core/puzzle_state.h"

#include <array>
#include <cstdint>

namespace zz::test {

// Fills every empty cell of the board with the free pieces 0..10, recording
// them in PieceStatus, PlaceOrder and PlacedCount as play would. False, and
// the state unchanged, when the board cannot be completed.
bool CompleteBoard(TPuzzleState& state);

// Loads rectangle rectKind, puts X on start k and completes the board: the
// state of a player who has just placed the last piece (PlayMode 1). The
// settings fields of the state (name, positions, colours) are kept.
void LoadCompletedBoard(TPuzzleState& state, int rectKind, int start);

// The board mirrored: columns in reverse order (leftRight) or rows in
// reverse order; the border bytes stay where they are.
std::array<std::uint8_t, kGridSize> MirroredCells(const TPuzzleState& state, bool leftRight);

} // namespace zz::test
