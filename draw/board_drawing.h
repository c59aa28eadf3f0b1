#pragma once
// The drawing operations of the main window's two pictures: the board picture
// (BoardPicture: the board, the orientation panel) and the palette (PiecePicture). Each
// draws from the puzzle state with fills and copies out of the carried
// pictures, and returns the rectangle it changed so that only that part is
// repainted.
#include "core/puzzle_state.h"
#include "draw/screen_state.h"

#include <QImage>

#include <cstdint>
#include <span>

namespace zz {

// Paints every board cell of a grid in the Cells layout as a 23x23 square on
// a 25-pixel pitch, the first at (left, top): the piece's colour, black for
// an empty cell and for any byte that is no piece letter (a damaged file), or
// that lies past the grid's end. The gaps keep what the picture had there.
TRect PaintCells(QImage& image, const TPuzzleState& state, std::span<const std::uint8_t> grid,
                 int left, int top);

// Paints every cell interior of the board from Cells: black when empty, the
// piece's colour otherwise. Grid lines and start marks are not painted over
// by anything but the cells.
TRect DrawBoard(QImage& mainImg, const TPuzzleState& state);

// A viewer's picture: the silver board area from its top left corner, whose
// gaps between the squares PaintCells leaves.
TRect PaintViewerBoardArea(QImage& image, const TPuzzleState& state);

// The empty panel, then the empty board with its start marks (a rectangle's
// copied from EmptyBoards, any other board drawn in place).
TRect DrawBoardWithStartMarks(QImage& mainImg, const TPuzzleState& state);

// The empty orientation panel.
TRect ClearOrientPanel(QImage& mainImg);

// The orientation tiles of piece p (0..10) into the panel.
TRect DrawOrientations(QImage& mainImg, const TPuzzleState& state, int p);

// Inverts the mark square of tile e (0..7): once shows the mark, twice
// takes it away.
TRect InvertTileMark(QImage& mainImg, int e);

// Icon k (0..10) of the palette in one of its states: 0 normal, 1 pressed,
// 2 used.
TRect ShowIcon(QImage& imgPice, int k, int column);

// White over the area of the largest rectangle, and of a board of as many
// rows where it is taller, so that nothing of a larger board stays visible
// under a smaller one.
TRect WipeBoardArea(QImage& mainImg, int rows);

// The rectangle of EmptyBoards holding the empty board of rectKind (3..6), as
// DrawBoardWithStartMarks copies it onto BoardRect.
TRect BoardSourceRect(int rectKind);

} // namespace zz
