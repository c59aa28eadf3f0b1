#pragma once
// The pictures the program carries, drawn once in code to their layouts (the
// sizes, regions and named colours the drawing operations rely on) and kept
// in memory. All are RGB32 images, so the bitwise copies stay exact.
#include "core/language.h"
#include "core/puzzle_state.h"
#include "draw/picture_words.h"

#include <QIcon>
#include <QImage>

namespace zz {

// The standard sixteen colours the pictures are drawn in.
namespace vga {
inline constexpr QRgb Black = 0xFF000000, Maroon = 0xFF800000, Green = 0xFF008000,
                      Olive = 0xFF808000, Navy = 0xFF000080, Purple = 0xFF800080, Teal = 0xFF008080,
                      Silver = 0xFFC0C0C0, Grey = 0xFF808080, Red = 0xFFFF0000, Lime = 0xFF00FF00,
                      Yellow = 0xFFFFFF00, Blue = 0xFF0000FF, Fuchsia = 0xFFFF00FF,
                      Aqua = 0xFF00FFFF, White = 0xFFFFFFFF;
} // namespace vga

// A button's picture: the enabled image, and the disabled one where the
// button has two (null otherwise).
struct TGlyph {
    QImage Enabled;
    QImage Disabled;
};

struct TPictures {
    // The four empty boards with their start marks, stacked at the left edge
    // (tops 0, 75, 175, 300), and a copy of the empty panel at (305,185).
    QImage EmptyBoards; // 500x481
    // The empty orientation panel: frame, caption band, inner area.
    QImage EmptyPanel; // 170x116
    // The orientation tiles: 8x8 tiles of 40x40, one orientation each.
    QImage OrientationTiles; // 320x320
    // The palette icons: a row per palette piece, normal, selected and used.
    QImage PaletteIcons; // 90x330
    // The board picture and the palette as the main window first shows them.
    QImage BoardPicture; // 598x332
    QImage PiecePicture; // 30x330
    // The program's figure.
    QImage ProgramIcon; // 32x32

    TGlyph RectButton, AboutButton, HelpButton, AnalysisButton, UserNameButton, SaveButton,
        ShapesButton, NewBoardButton, TakeBackButton,
        QuitButton;       // 28x28 each
    TGlyph AnswersButton; // 32x32 each
};

// The language of the pictures' words: Japanese until another is set. Set it
// before the first Pictures(); a later change gives the other language's set
// from the next call on, the sets already handed out staying valid.
void SetPicturesLanguage(TLanguage language);

// The pictures in the set language, drawn on first use with the words made at
// build time: no font is opened.
const TPictures& Pictures();

// The pictures the main window shows first (BoardPicture, PiecePicture, the
// glyphs and the icon, EmptyPanel), the same pixels as Pictures()' but drawn
// alone; the others are null. The first frame needs no more, and the rest
// are drawn when play first draws from them.
const TPictures& FirstShownPictures();

enum class TPictureSet { All, FirstShown };
// Draws a fresh set with these words (what Pictures() and FirstShownPictures()
// do once).
TPictures DrawPictures(const TPictureWords& words, TPictureSet set = TPictureSet::All);

// An empty board from (ox, oy): each cell of the board a 25-pixel block of
// silver grid lines around a black interior, and the board's start marks.
// The rest of the picture keeps what it had.
void DrawEmptyBoard(QImage& image, int ox, int oy, const TBoardTables& board);

// The program's figure at several sizes, for the windows' title bars.
QIcon ProgramWindowIcon();
// The figure alone at one size, on a transparent ground (the desktop icons).
QImage ProgramIconImage(int size);

// Where the pictures' regions lie.
namespace layout {
inline constexpr int kBoardTops[4] = {0, 75, 175, 300};   // in EmptyBoards, by RectKind 3..6
inline constexpr int kBoardColumns[4] = {20, 15, 12, 10}; // the boards' widths in cells
inline constexpr int kPanelCopyLeft = 305, kPanelCopyTop = 185;
// The empty panel: all of EmptyPanel but its last column and row, stretched by
// one pixel in width onto the board picture (geo::kPanelOnMain).
inline constexpr TRect kPanelSource{0, 0, 169, 115};
// The palette pieces' blocks of tiles in OrientationTiles (top left), and the tiles of
// the X piece and of a start mark.
inline constexpr int kBlockLeft[11] = {0, 0, 0, 0, 0, 160, 160, 160, 160, 160, 160};
inline constexpr int kBlockTop[11] = {0, 80, 160, 200, 280, 0, 40, 120, 160, 200, 280};
inline constexpr int kXTileLeft = 240, kXTileTop = 280;
inline constexpr int kMarkTileLeft = 280, kMarkTileTop = 280;
} // namespace layout

} // namespace zz
