#pragma once
// Whether a grid in the layout of Cells is a filling of its rectangle by the
// twelve pentominoes: the one test behind the answer files' check and the
// saved shapes' check.
#include "core/rect_config.h"

#include <cstdint>

namespace zz {

// The board cells of grid (lineCount lines of lineLength cells, each line
// followed by one more byte, as in Cells) each hold a piece letter, and each
// of the twelve letters covers five cells in one of its piece's orientations
// of the master list (mirror images included). When it does and xAnchor is
// given, it gets the X's anchor cell (the top cell of its leftmost column,
// the one left of its centre). The bytes between and after the lines are not
// looked at.
bool PiecesFillBoard(const std::uint8_t* grid, int lineCount, int lineLength,
                     TCellStep* xAnchor = nullptr);

} // namespace zz
