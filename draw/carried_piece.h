#pragma once
// The picture of a piece being dragged: the layout of the chosen piece and
// orientation in a 125x125 square, two masks painted from it, and the
// composing of the moving image over the board picture and its removal.
//
// Over the board, each pixel of the piece's box becomes
// (board OR MoveXor) AND MoveAnd: outside the five cells MoveXor is black and
// MoveAnd white, so the board shows through, also in the gaps between the
// cells; inside them MoveXor is white and MoveAnd holds the cell's colour.
#include "core/puzzle_state.h"
#include "draw/screen_state.h"

#include <QImage>
#include <array>

namespace zz {

class TCarriedPieceImage {
public:
    // The four images, each 153 x 153 and white until painted, are made when
    // the first piece is laid out: a window that has not yet carried a piece
    // holds none of their memory.
    QImage MoveXor; // black, the five cells white
    QImage MoveAnd; // white, the cells in the piece colour, the anchor yellow
    QImage MoveOld; // the board pixels under the moving image
    QImage MoveImg; // where the moving image is composed

    // The layout of the last piece laid out, in sprite coordinates.
    std::array<TRect, 5> CellRects{};
    TRect AnchorRect;
    std::int32_t BoxLeft = 0, BoxRight = 0, BoxTop = 0, BoxBottom = 0;

    // Lays out piece p (0..10) in orientation o, sets SpriteSourceRect,
    // SpriteDX, SpriteDY, SpriteWidth and SpriteHeight, and paints both masks
    // (the cells in the piece's colour).
    void MakePieceImage(const TPuzzleState& state, int p, int o, TScreenState& screen);
    void PaintMoveXor();
    void PaintMoveAnd(int p);

    // Puts the moving image on mainImg for the pointer at (x, y): cut at the
    // picture's right and bottom limits (597, 331) and at 0, the board pixels
    // under it saved in MoveOld. Sets SpriteClipRect and SpriteRect and
    // returns the rectangle drawn.
    TRect DrawMovingPiece(QImage& mainImg, TScreenState& screen, int x, int y);

    // Puts the saved board pixels back where the image was last drawn, and
    // returns that rectangle.
    TRect EraseMovingPiece(QImage& mainImg, const TScreenState& screen) const;

private:
    void MakeImages();
    void Layout(int piece, int orient);
};

} // namespace zz
