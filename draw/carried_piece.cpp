#include "draw/carried_piece.h"

#include "draw/drawing.h"
#include "draw/pictures.h"
#include "draw/piece_shapes.h"

namespace zz {
namespace {

constexpr int kSpriteSize = 153;
// Five cells each way, the most a piece spans, less the last pixel.
constexpr int kPaintedSide = 5 * geo::kCellPitch - 1;
constexpr TRect kPaintedSquare{0, 0, kPaintedSide, kPaintedSide};
constexpr int kLimitRight = geo::kSpriteLimitRight, kLimitBottom = geo::kSpriteLimitBottom;

QImage SpriteImage() {
    QImage image(kSpriteSize, kSpriteSize, QImage::Format_RGB32);
    image.fill(vga::White);
    return image;
}

// Box edges for a box of n cells, centred in the painted square on the
// cells' pitch: (5 - n) * 25 / 2, the half pixel dropped.
int BoxStart(int n) {
    return (5 - n) * geo::kCellPitch / 2;
}

} // namespace

void TCarriedPieceImage::MakeImages() {
    if (!MoveXor.isNull()) return;
    MoveXor = SpriteImage();
    MoveAnd = SpriteImage();
    MoveOld = SpriteImage();
    MoveImg = SpriteImage();
}

void TCarriedPieceImage::Layout(int piece, int orient) {
    const TPieceShape shape = PieceShape(piece, orient);
    BoxLeft = BoxStart(shape.Width);
    BoxRight = BoxLeft + geo::kCellPitch * shape.Width - 1;
    BoxTop = BoxStart(shape.Height);
    BoxBottom = BoxTop + geo::kCellPitch * shape.Height - 1;
    for (std::size_t k = 0; k < shape.Cells.size(); ++k) {
        const TBoxCell& c = shape.Cells[k];
        // A cell of the moving image is one pixel narrower and lower than a
        // board cell's interior: it ends where the interior's last pixel is.
        const TRect inside = geo::CellInterior(c.Column, c.Row, BoxLeft + 1, BoxTop + 1);
        CellRects[k] = {inside.Left, inside.Top, inside.Right - 1, inside.Bottom - 1};
    }
    AnchorRect = CellRects[0];
}

void TCarriedPieceImage::MakePieceImage(const TPuzzleState& /*state*/, int p, int o,
                                        TScreenState& screen) {
    MakeImages();
    Layout(p, o);
    screen.SpriteSourceRect = {BoxLeft, BoxTop, BoxRight, BoxBottom};
    screen.SpriteDX = 0;
    screen.SpriteDY = -geo::kCellPitch * ((AnchorRect.Top - BoxTop - 1) / geo::kCellPitch);
    screen.SpriteWidth = BoxRight - BoxLeft;
    screen.SpriteHeight = BoxBottom - BoxTop;
    PaintMoveXor();
    PaintMoveAnd(p);
}

void TCarriedPieceImage::PaintMoveXor() {
    FillRect(MoveXor, kPaintedSquare, vga::Black);
    for (const TRect& r : CellRects) FillRect(MoveXor, r, vga::White);
}

void TCarriedPieceImage::PaintMoveAnd(int p) {
    FillRect(MoveAnd, kPaintedSquare, vga::White);
    const QRgb colour = p >= 0 && p < kPieceCount ? ToRgb32(kDefaultPieceColours[p]) : vga::White;
    for (const TRect& r : CellRects) FillRect(MoveAnd, r, colour);
    FillRect(MoveAnd, AnchorRect, vga::Yellow);
}

TRect TCarriedPieceImage::DrawMovingPiece(QImage& mainImg, TScreenState& state, int x, int y) {
    MakeImages();
    TRect& clip = state.SpriteClipRect;
    clip = state.SpriteSourceRect;
    TRect r;
    r.Left = x + state.SpriteDX - 10;
    r.Top = y + state.SpriteDY - 10;
    r.Right = r.Left + state.SpriteWidth;
    r.Bottom = r.Top + state.SpriteHeight;
    // Cut to the board picture less its last column and row, the sprite's
    // box cut alike.
    ClipPair(QSize(kLimitRight, kLimitBottom), r, QSize(kSpriteSize, kSpriteSize), clip);
    CopyRect(MoveOld, clip, mainImg, r);
    CopyRect(MoveImg, clip, mainImg, r);
    OrCopy(MoveImg, clip, MoveXor, clip);
    AndCopy(MoveImg, clip, MoveAnd, clip);
    CopyRect(mainImg, r, MoveImg, clip);
    state.SpriteRect = r;
    return r;
}

TRect TCarriedPieceImage::EraseMovingPiece(QImage& mainImg, const TScreenState& state) const {
    CopyRect(mainImg, state.SpriteRect, MoveOld, state.SpriteClipRect);
    return state.SpriteRect;
}

} // namespace zz
