/*
 * Moves a piece's picture over the main image without losing what lies beneath it. MakePice lays
 * out the piece's cells and paints two masks from them; DrawMovingPiece saves the background,
 * merges it with the masks off screen and copies the result back. It leaves the target and clip
 * rectangles in the screen state for EraseMovingPiece, so a drawn piece must be erased before the
 * next draw.
 */
#include "draw/move_pice.h"

#include "draw/drawing.h"
#include "draw/pictures.h"
#include "draw/piece_shapes.h"

namespace zz {
namespace {

constexpr int kSpriteSize = 153;
constexpr TRect kPaintedSquare{0, 0, 124, 124};
constexpr int kLimitRight = geo::kSpriteLimitRight, kLimitBottom = geo::kSpriteLimitBottom;

QImage SpriteImage() {
    QImage image(kSpriteSize, kSpriteSize, QImage::Format_RGB32);
    image.fill(vga::White);
    return image;
}

// Box edges for a box of n cells, centred in the painted square on a
// 25-pixel pitch: (5 - n) * 25 / 2, the half pixel dropped.
int BoxStart(int n) {
    return (5 - n) * 25 / 2;
}

} // namespace

TMakeMovePice::TMakeMovePice()
    : MoveXor(SpriteImage()), MoveAnd(SpriteImage()), MoveOld(SpriteImage()),
      MoveImg(SpriteImage()) {}

void TMakeMovePice::Layout(int piece, int orient) {
    const TPieceShape shape = PieceShape(piece, orient);
    BoxLeft = BoxStart(shape.Width);
    BoxRight = BoxLeft + 25 * shape.Width - 1;
    BoxTop = BoxStart(shape.Height);
    BoxBottom = BoxTop + 25 * shape.Height - 1;
    for (std::size_t k = 0; k < shape.Cells.size(); ++k) {
        const TBoxCell& c = shape.Cells[k];
        CellRects[k] = {BoxLeft + 1 + 25 * c.Column, BoxTop + 1 + 25 * c.Row,
                        BoxLeft + 23 + 25 * c.Column, BoxTop + 23 + 25 * c.Row};
    }
    AnchorRect = CellRects[0];
}

void TMakeMovePice::MakePice(const TPuzzleState& state, int p, int o, TScreenState& screen) {
    Layout(p, o);
    screen.SpriteSourceRect = {BoxLeft, BoxTop, BoxRight, BoxBottom};
    screen.SpriteDX = 0;
    // Lifts the box by the anchor's row, so that (x, y) falls in the anchor's row: row 2 gives
    // -50.
    screen.SpriteDY = -25 * ((AnchorRect.Top - BoxTop - 1) / 25);
    screen.SpriteWidth = BoxRight - BoxLeft;
    screen.SpriteHeight = BoxBottom - BoxTop;
    PaintMoveXor();
    PaintMoveAnd(state, p);
}

// White cells on black: the OR whitens the cells and keeps the background between them.
void TMakeMovePice::PaintMoveXor() {
    FillRect(MoveXor, kPaintedSquare, vga::Black);
    for (const TRect& r : CellRects) FillRect(MoveXor, r, vga::White);
}

void TMakeMovePice::PaintMoveAnd(const TPuzzleState& state, int p) {
    FillRect(MoveAnd, kPaintedSquare, vga::White);
    const QRgb colour = p >= 0 && p < kPieceCount ? ToRgb32(state.PieceColours[p]) : vga::White;
    for (const TRect& r : CellRects) FillRect(MoveAnd, r, colour);
    // Comes last because CellRects includes the anchor, which would otherwise keep the piece's
    // colour.
    FillRect(MoveAnd, AnchorRect, vga::Yellow);
}

TRect TMakeMovePice::DrawMovingPiece(QImage& mainImg, TScreenState& state, int x, int y) {
    TRect& clip = state.SpriteClipRect;
    const TRect& source = state.SpriteSourceRect;
    clip = source;
    TRect r;
    r.Left = x + state.SpriteDX - 10;
    r.Top = y + state.SpriteDY - 10;
    r.Right = r.Left + state.SpriteWidth;
    r.Bottom = r.Top + state.SpriteHeight;
    // Each cut shortens source and target equally, so nothing is stretched: a Left of -7 becomes 0
    // and the clip starts 7 pixels further in.
    if (r.Left < 0) {
        clip.Left = source.Left - r.Left;
        r.Left = 0;
    }
    if (r.Right > kLimitRight) {
        clip.Right = source.Right - (r.Right - kLimitRight);
        r.Right = kLimitRight;
    }
    if (r.Top < 0) {
        clip.Top = source.Top - r.Top;
        r.Top = 0;
    }
    if (r.Bottom > kLimitBottom) {
        clip.Bottom = source.Bottom - (r.Bottom - kLimitBottom);
        r.Bottom = kLimitBottom;
    }
    // Must run before the main image is written, or MoveOld would hold the piece itself.
    CopyRect(MoveOld, clip, mainImg, r);
    CopyRect(MoveImg, clip, mainImg, r);
    // The OR must come first: only on whitened cells does the AND give the exact piece colour.
    OrCopy(MoveImg, clip, MoveXor, clip);
    AndCopy(MoveImg, clip, MoveAnd, clip);
    CopyRect(mainImg, r, MoveImg, clip);
    state.SpriteRect = r;
    return r;
}

TRect TMakeMovePice::EraseMovingPiece(QImage& mainImg, const TScreenState& state) const {
    CopyRect(mainImg, state.SpriteRect, MoveOld, state.SpriteClipRect);
    return state.SpriteRect;
}

} // namespace zz
