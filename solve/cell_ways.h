#pragma once
// How many ways each empty cell of a position can still be covered: the
// placements of the free pieces (each usable orientation, anywhere) that lie
// wholly on empty cells and cover the cell. The cell with the fewest is the
// hint's pointer to where the player is most constrained.
#include "core/puzzle_state.h"

#include <array>
#include <optional>

namespace zz {

// For every grid index (Cells layout), the number of fitting placements of
// the free palette pieces that cover it; 0 for a cell that is not empty.
std::array<int, kGridSize> CellWays(const TPuzzleState& state);

struct THardestCell {
    int Cell = 0; // grid index (Cells layout)
    int Ways = 0;
    bool operator==(const THardestCell&) const = default;
};
// The empty cell with the fewest ways, the first in Cells order among equals;
// nothing when no cell is empty.
std::optional<THardestCell> HardestCell(const TPuzzleState& state);

} // namespace zz
