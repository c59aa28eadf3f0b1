#pragma once
// A board as text: one line per row of the board as its picture shows it
// (top to bottom), one character per column (left to right): a piece's
// letter, '.' for an empty cell, '#' for a place of the grid that is not on
// the board (the hole of a square, the gaps of a player's board). Each line
// ends with '\n'. Plain ASCII, the same bytes in every language.
#include "core/board_tables.h"

#include <cstdint>
#include <span>
#include <string>

namespace zz {

// grid: the cells in the Cells layout (a shorter grid reads as empty past its
// end). A byte that is no piece's letter reads as an empty cell, as the
// picture paints it.
std::string BoardText(const TBoardTables& board, std::span<const std::uint8_t> grid);

} // namespace zz
