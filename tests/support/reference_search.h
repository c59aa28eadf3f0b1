#pragma once
// The plain search over the byte grid, step by step as the game's analysis
// is defined: cover the first empty cell in Cells order with each free piece
// in index order and each of its orientations in OrientTable order, test the
// four other cells by byte, go one level deeper, take the piece back. No
// pruning, no tables. The engine is checked against it.
#include "core/puzzle_state.h"

#include <array>
#include <functional>

namespace zz::test {

using TGrid = std::array<std::uint8_t, kGridSize>;

// Every completion of the state's position, in the order found, until
// onSolution returns false. The state is left as it was.
void ReferenceSolve(const TPuzzleState& state, const std::function<bool(const TGrid&)>& onSolution);

} // namespace zz::test
