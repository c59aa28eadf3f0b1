#include "draw/pictures.h"

#include "core/xstart.h"
#include "draw/drawing.h"
#include "draw/piece_shapes.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace zz {
namespace {

using namespace vga;

// The colour a piece is drawn in on the orientation tiles, by piece index.
constexpr QRgb kTileColours[kPieceCount] = {Navy,   Teal, Purple, Blue,    Olive,  Lime,
                                            Maroon, Aqua, Green,  Fuchsia, Silver, Red};

// A new picture's memory is asked for whole before the first write: one
// system call in place of a page fault for each of its pages, which at start
// cost more than the drawing (the pictures take about 2.5 MB). Where the
// kernel cannot do it, the pages come on first touch as before.
void Prefault(QImage& image) {
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(image.bits());
    const std::uintptr_t end = begin + static_cast<std::uintptr_t>(image.sizeInBytes());
    const std::uintptr_t first = (begin + page - 1) / page * page, last = end / page * page;
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

QImage NewImage(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    Prefault(image);
    image.fill(colour);
    return image;
}

// Lines and boxes with both ends included, as the layouts give them.
void HLine(QImage& image, int x0, int x1, int y, QRgb c) {
    FillRect(image, {x0, y, x1 + 1, y + 1}, c);
}
void VLine(QImage& image, int x, int y0, int y1, QRgb c) {
    FillRect(image, {x, y0, x + 1, y1 + 1}, c);
}
void Box(QImage& image, int x0, int y0, int x1, int y1, QRgb c) {
    FillRect(image, {x0, y0, x1 + 1, y1 + 1}, c);
}
void Outline(QImage& image, int x0, int y0, int x1, int y1, QRgb c) {
    HLine(image, x0, x1, y0, c);
    HLine(image, x0, x1, y1, c);
    VLine(image, x0, y0, y1, c);
    VLine(image, x1, y0, y1, c);
}

// --- The start mark ---------------------------------------------------------

// Whether pixel (u, v) of a 25-pixel cell block belongs to the start mark: an
// eight-armed star around the centre (12, 12). The upright arms reach from
// 3 to 21 and are three pixels wide near the middle; the diagonal arms are
// shorter; a 5x5 block sits in the middle.
bool StarPixel(int u, int v) {
    const int dx = std::abs(u - 12), dy = std::abs(v - 12);
    if (dx <= 2 && dy <= 2) return true;
    if ((dx == 0 && dy <= 9) || (dy == 0 && dx <= 9)) return true;
    if ((dx <= 1 && dy <= 6) || (dy <= 1 && dx <= 6)) return true;
    if (dx == dy && dx <= 6) return true;
    if (std::abs(dx - dy) == 1 && std::max(dx, dy) <= 4) return true;
    return false;
}

// Draws the star into the cell block whose top left is (x, y).
void DrawStartMark(QImage& image, int x, int y) {
    for (int v = 1; v < 24; ++v)
        for (int u = 1; u < 24; ++u)
            if (StarPixel(u, v)) image.setPixel(x + u, y + v, Red);
}

// --- Boards -----------------------------------------------------------------

} // namespace

void DrawEmptyBoard(QImage& image, int ox, int oy, const TBoardTables& board) {
    using geo::kCellPitch;
    for (int c = 0; c < board.LineCount(); ++c)
        for (int r = 0; r < board.LineLength(); ++r) {
            if (!board.Board().Has(c, r)) continue;
            const int x = ox + kCellPitch * c, y = oy + kCellPitch * r;
            FillRect(image, {x, y, x + kCellPitch, y + kCellPitch}, Silver);
        }
    for (int c = 0; c < board.LineCount(); ++c)
        for (int r = 0; r < board.LineLength(); ++r)
            if (board.Board().Has(c, r))
                FillRect(image, geo::CellInterior(c, r, ox + 1, oy + 1), Black);
    for (const TStart& s : board.Starts())
        DrawStartMark(image, ox + kCellPitch * s.Place.Centre.Column,
                      oy + kCellPitch * s.Place.Centre.Row);
}

namespace {

// --- The orientation panel --------------------------------------------------

QImage MakeImgVect(const QImage& caption) {
    QImage image = NewImage(170, 116, Silver);
    // Raised frame.
    HLine(image, 4, 165, 4, White);
    VLine(image, 4, 4, 110, White);
    HLine(image, 4, 165, 110, Grey);
    VLine(image, 165, 4, 110, Grey);
    // The caption band with its words, drawn in the language's words.
    const QRect& band = kCaptionBand;
    CopyRect(image,
             {band.left(), band.top(), band.left() + band.width(), band.top() + band.height()},
             caption, {0, 0, band.width(), band.height()});
    HLine(image, 5, 164, 29, Grey);
    HLine(image, 5, 164, 30, White);
    // Outer edge lines.
    VLine(image, 169, 0, 115, Grey);
    HLine(image, 0, 169, 115, Grey);
    return image;
}

// --- Orientation tiles ------------------------------------------------------

// The cells of shape as squares on a 7-pixel pitch sharing one-pixel silver
// outlines, centred in the 40x40 tile at (tx, ty); the anchor yellow.
void DrawTileShape(QImage& image, int tx, int ty, const TPieceShape& shape, QRgb colour) {
    const int x0 = tx + (geo::kTile - (7 * shape.Width + 1)) / 2;
    const int y0 = ty + (geo::kTile - (7 * shape.Height + 1)) / 2;
    for (const TBoxCell& c : shape.Cells)
        Outline(image, x0 + 7 * c.Column, y0 + 7 * c.Row, x0 + 7 * c.Column + 7, y0 + 7 * c.Row + 7,
                Silver);
    for (std::size_t k = 0; k < shape.Cells.size(); ++k) {
        const TBoxCell& c = shape.Cells[k];
        Box(image, x0 + 7 * c.Column + 1, y0 + 7 * c.Row + 1, x0 + 7 * c.Column + 6,
            y0 + 7 * c.Row + 6, k == 0 ? Yellow : colour);
    }
}

void DrawEmptyTile(QImage& image, int tx, int ty, QRgb inside) {
    FillRect(image, {tx, ty, tx + geo::kTile, ty + geo::kTile}, White);
    FillRect(image, {tx + 1, ty + 1, tx + geo::kTile - 1, ty + geo::kTile - 1}, inside);
}

QImage MakePenVect() {
    QImage image = NewImage(320, 320, White);
    for (int p = 0; p < kPaletteCount; ++p) {
        for (int o = 0; o < kOrientationTotal[p]; ++o) {
            const TPieceShape shape = PieceShape(p, o);
            const int tx = layout::kBlockLeft[p] + geo::kTile * (o % geo::kTilesPerRow);
            const int ty = layout::kBlockTop[p] + geo::kTile * (o / geo::kTilesPerRow);
            DrawEmptyTile(image, tx, ty, Black);
            DrawTileShape(image, tx, ty, shape, kTileColours[p]);
        }
    }
    DrawEmptyTile(image, layout::kXTileLeft, layout::kXTileTop, Black);
    DrawTileShape(image, layout::kXTileLeft, layout::kXTileTop, PieceShape(kPieceX, 0), Red);
    DrawEmptyTile(image, layout::kMarkTileLeft, layout::kMarkTileTop, White);
    DrawStartMark(image, layout::kMarkTileLeft + 8, layout::kMarkTileTop + 8);
    return image;
}

// --- Palette icons ----------------------------------------------------------

enum TIconState { Normal, Selected, Used };

// The piece of row k in orientation 0: squares on a 5-pixel pitch with shared
// one-pixel outlines, centred in the 30x30 icon at (ix, iy).
void DrawIconPiece(QImage& image, int ix, int iy, int k, TIconState state) {
    const TPieceShape shape = PieceShape(k, 0);
    const int x0 = ix + (geo::kIcon - (5 * shape.Width + 1)) / 2;
    const int y0 = iy + (geo::kIcon - (5 * shape.Height + 1)) / 2;
    const QRgb colour = k == 10 ? White : kTileColours[k];
    if (state == Used) {
        // Engraved: a white outline one pixel down and right of a black one.
        for (const TBoxCell& c : shape.Cells)
            Outline(image, x0 + 5 * c.Column + 1, y0 + 5 * c.Row + 1, x0 + 5 * c.Column + 6,
                    y0 + 5 * c.Row + 6, White);
        for (const TBoxCell& c : shape.Cells)
            Outline(image, x0 + 5 * c.Column, y0 + 5 * c.Row, x0 + 5 * c.Column + 5,
                    y0 + 5 * c.Row + 5, Black);
        return;
    }
    for (const TBoxCell& c : shape.Cells)
        Outline(image, x0 + 5 * c.Column, y0 + 5 * c.Row, x0 + 5 * c.Column + 5, y0 + 5 * c.Row + 5,
                Black);
    for (const TBoxCell& c : shape.Cells)
        Box(image, x0 + 5 * c.Column + 1, y0 + 5 * c.Row + 1, x0 + 5 * c.Column + 4,
            y0 + 5 * c.Row + 4, colour);
}

void DrawIcon(QImage& image, int ix, int iy, int k, TIconState state) {
    const int last = geo::kIcon - 1; // the icon's last pixel column and row
    Box(image, ix, iy, ix + last, iy + last, Silver);
    Outline(image, ix, iy, ix + last, iy + last, Black);
    if (state == Selected) {
        Box(image, ix + 1, iy + 1, ix + 28, iy + 2, Black);
        Box(image, ix + 1, iy + 1, ix + 2, iy + 28, Black);
        HLine(image, ix + 2, ix + 28, iy + 28, White);
        VLine(image, ix + 28, iy + 2, iy + 28, White);
    } else {
        HLine(image, ix + 1, ix + 27, iy + 1, White);
        VLine(image, ix + 1, iy + 1, iy + 27, White);
        HLine(image, ix + 1, ix + 28, iy + 28, Grey);
        VLine(image, ix + 28, iy + 1, iy + 28, Grey);
    }
    DrawIconPiece(image, ix, iy, k, state);
}

QImage MakeImgPIcon() {
    QImage image = NewImage(geo::kIcon * geo::kIconColumns, geo::kIcon * geo::kIconSlots, Silver);
    for (int k = 0; k < kPaletteCount; ++k)
        for (TIconState s : {Normal, Selected, Used})
            DrawIcon(image, geo::kIcon * s, geo::kIcon * k, k, s);
    return image;
}

// --- The program's figure ---------------------------------------------------

// Three by three coloured squares whose right column is cut diagonally, drawn
// into the square (x, y, size) of painter. Without blending at every size, so
// the squares keep their named colours.
void DrawFigure(QPainter& painter, int x, int y, int size) {
    static constexpr QRgb colours[3][3] = {
        {Red, Green, Blue}, {Navy, Fuchsia, Teal}, {Green, Blue, Red}};
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    const int step = size / 3;
    const int margin = (size - 3 * step) / 2;
    const int gap = std::max(1, size / 32);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int left = x + margin + c * step, top = y + margin + r * step;
            const int side = step - gap;
            painter.setBrush(QColor::fromRgb(colours[r][c]));
            if (c < 2) {
                painter.drawRect(left, top, side, side);
            } else {
                // The right column keeps the lower left half of each square.
                const QPoint corners[3] = {
                    {left, top}, {left + side, top + side}, {left, top + side}};
                painter.drawPolygon(corners, 3);
            }
        }
}

QImage MakeProgramIcon(int size, QRgb background) {
    QImage image = NewImage(size, size, background);
    QPainter painter(&image);
    DrawFigure(painter, 0, 0, size);
    return image;
}

// --- Button glyphs ----------------------------------------------------------

// A word in the glyph's colour on a silver face; the disabled image has it
// in black, as the word comes.
TGlyph WordGlyphs(const QImage& word, QRgb colour, bool withDisabled = true) {
    TGlyph glyph{word.copy(), withDisabled ? word : QImage()};
    for (int y = 0; y < glyph.Enabled.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(glyph.Enabled.scanLine(y));
        for (int x = 0; x < glyph.Enabled.width(); ++x)
            if (row[x] == Black) row[x] = colour;
    }
    return glyph;
}

// The mascot: a turtle walking right on a blue chequered ground.
QImage KameGlyph() {
    QImage image = NewImage(28, 28, Silver);
    for (int y = 1; y < 27; ++y)
        for (int x = 1; x < 27; ++x)
            image.setPixel(x, y, ((x - 1) / 4 + (y - 1) / 4) % 2 ? Navy : Blue);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    // Legs, tail and head under the shell.
    painter.setBrush(QColor::fromRgb(Lime));
    painter.drawRect(6, 17, 3, 4);
    painter.drawRect(16, 17, 3, 4);
    painter.drawRect(1, 15, 4, 2);
    painter.drawEllipse(19, 11, 6, 6);
    // Shell with its plates.
    painter.setBrush(QColor::fromRgb(Green));
    painter.setPen(QColor::fromRgb(Black));
    painter.drawChord(3, 7, 19, 19, 0, 180 * 16);
    painter.setPen(QColor::fromRgb(Lime));
    painter.drawLine(8, 10, 8, 15);
    painter.drawLine(12, 9, 12, 15);
    painter.drawLine(16, 10, 16, 15);
    painter.drawLine(5, 13, 19, 13);
    painter.end();
    image.setPixel(23, 13, Black); // eye
    return image;
}

// The answers box: an aqua box with two compartments on a raised face.
QImage EturanGlyph(QRgb face) {
    QImage image = NewImage(32, 32, face);
    HLine(image, 0, 30, 0, White);
    VLine(image, 0, 0, 30, White);
    HLine(image, 0, 31, 31, Black);
    VLine(image, 31, 0, 31, Black);
    HLine(image, 1, 30, 30, Grey);
    VLine(image, 30, 1, 30, Grey);
    Box(image, 6, 9, 25, 23, Aqua);
    Outline(image, 6, 9, 25, 23, Black);
    VLine(image, 15, 9, 23, Black);
    VLine(image, 16, 9, 23, Black);
    // A handle on each compartment.
    HLine(image, 9, 12, 16, Black);
    HLine(image, 19, 22, 16, Black);
    // The lid, seen from the front.
    HLine(image, 7, 24, 7, Black);
    HLine(image, 8, 23, 6, Black);
    return image;
}

void DrawGlyphs(TPictures& p, const TPictureWords& words);

} // namespace

TPictures DrawPictures(const TPictureWords& words, TPictureSet set) {
    TPictures p;
    p.EmptyPanel = MakeImgVect(words.Caption);
    if (set == TPictureSet::FirstShown) {
        // The board picture and the palette drawn in place: the same pixels
        // as the copies below, without the pictures they are copied from.
        p.BoardPicture = NewImage(geo::kMainWidth, geo::kMainHeight, White);
        DrawEmptyBoard(p.BoardPicture, geo::kBoardLeft, geo::kBoardTop, *RectangleBoard(6));
        CopyRect(p.BoardPicture, geo::kPanelOnMain, p.EmptyPanel, layout::kPanelSource);
        p.PiecePicture = NewImage(geo::kPaletteWidth, geo::kPaletteHeight, Silver);
        for (int k = 0; k < kPaletteCount; ++k)
            DrawIcon(p.PiecePicture, 0, geo::kIcon * k, k, Normal);
        DrawGlyphs(p, words);
        return p;
    }

    p.EmptyBoards = NewImage(geo::kCellPitch * geo::kMostColumns, 481, White);
    for (int kind = 3; kind <= 6; ++kind)
        DrawEmptyBoard(p.EmptyBoards, 0, layout::kBoardTops[kind - 3], *RectangleBoard(kind));
    CopyRect(p.EmptyBoards,
             {layout::kPanelCopyLeft, layout::kPanelCopyTop, layout::kPanelCopyLeft + 170,
              layout::kPanelCopyTop + 116},
             p.EmptyPanel, {0, 0, 170, 116});

    p.OrientationTiles = MakePenVect();
    p.PaletteIcons = MakeImgPIcon();

    // The board picture as first shown: the whole 10x6 board drawing, and the
    // empty panel as ClearOrientPanel draws it, so clearing it changes nothing.
    p.BoardPicture = NewImage(geo::kMainWidth, geo::kMainHeight, White);
    {
        using geo::kCellPitch;
        const int columns = layout::kBoardColumns[3], rows = 6, top = layout::kBoardTops[3];
        CopyRect(p.BoardPicture,
                 {geo::kBoardLeft, geo::kBoardTop, geo::kBoardLeft + kCellPitch * columns,
                  geo::kBoardTop + kCellPitch * rows},
                 p.EmptyBoards, {0, top, kCellPitch * columns, top + kCellPitch * rows});
    }
    CopyRect(p.BoardPicture, geo::kPanelOnMain, p.EmptyPanel, layout::kPanelSource);

    p.PiecePicture = p.PaletteIcons.copy(0, 0, geo::kPaletteWidth, geo::kPaletteHeight);
    DrawGlyphs(p, words);
    return p;
}

namespace {

void DrawGlyphs(TPictures& p, const TPictureWords& words) {
    p.ProgramIcon = MakeProgramIcon(32, Silver);

    p.RectButton = {KameGlyph(), {}};
    p.AboutButton = {MakeProgramIcon(28, Silver), {}};
    const auto word = [&](TWord w) -> const QImage& { return words.Words[static_cast<int>(w)]; };
    p.HelpButton = WordGlyphs(word(TWord::Help), Teal);
    p.AnalysisButton = WordGlyphs(word(TWord::Auto), Purple);
    p.UserNameButton = WordGlyphs(word(TWord::Uty), Green);
    p.SaveButton = WordGlyphs(word(TWord::Save), Teal);
    p.ShapesButton = WordGlyphs(word(TWord::Load), Teal);
    p.NewBoardButton = WordGlyphs(word(TWord::New), Purple);
    p.TakeBackButton = WordGlyphs(word(TWord::Back), Green);
    p.QuitButton = WordGlyphs(word(TWord::End), Red, false);
    p.AnswersButton = {EturanGlyph(Silver), EturanGlyph(Grey)};
}

std::atomic<TLanguage> PicturesLanguage{TLanguage::Japanese};

} // namespace

void SetPicturesLanguage(TLanguage language) {
    PicturesLanguage = language;
}

const TPictures& Pictures() {
    // A set per language, each made once on first use and kept.
    static std::once_flag made[kLanguageCount];
    static TPictures sets[kLanguageCount];
    const TLanguage language = PicturesLanguage;
    const int k = static_cast<int>(language);
    std::call_once(made[k], [&] { sets[k] = DrawPictures(EmbeddedPictureWords(language)); });
    return sets[k];
}

const TPictures& FirstShownPictures() {
    static std::once_flag made[kLanguageCount];
    static TPictures sets[kLanguageCount];
    const TLanguage language = PicturesLanguage;
    const int k = static_cast<int>(language);
    std::call_once(made[k], [&] {
        sets[k] = DrawPictures(EmbeddedPictureWords(language), TPictureSet::FirstShown);
    });
    return sets[k];
}

QImage ProgramIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawFigure(painter, 0, 0, size);
    painter.end();
    return image;
}

QIcon ProgramWindowIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    return icon;
}

} // namespace zz
