#pragma once
// A piece in one orientation as a box of whole cells: the tiles of the
// orientation picture, the palette icons and the moving-piece image are all
// drawn from it.
#include <array>

namespace zz {

struct TBoxCell {
    int Column, Row; // from the box's top left, in cells
};

struct TPieceShape {
    int Width = 0, Height = 0;       // box size in cells
    std::array<TBoxCell, 5> Cells{}; // Cells[0] is the anchor
    const TBoxCell& Anchor() const { return Cells[0]; }
};

// Piece 0..11 in orientation 0..7 of the master list (only the orientations
// the piece has: 8, 4, 2 or 1). The anchor is the top cell of the box's
// leftmost column.
TPieceShape PieceShape(int piece, int orient);

} // namespace zz
