/*
 * Holds the fixed data of the four 60-cell rectangles and of the twelve pieces' orientations, and
 * fills a game state from it. The rectangle kind, 3 to 6, is the number of cells in a line and,
 * less 3, the row in each per-rectangle table. GameOfRectangle stores the kind and calls
 * InitRectangle, which lays out the grid, then turns the orientation steps into byte offsets for
 * that grid's stride, and last sizes the palette blocks from the panel rows it has just computed.
 */
#include "core/rect_config.h"

#include "core/file_names.h"
#include "core/language.h"
#include "platform/sjis.h"

#include <algorithm>

namespace zz {
namespace {

using O = std::array<TCellStep, 4>;

// One rectangle's layout: LineCount lines of LineLength cells, then the widths and heights copied
// into the state, then the two viewer titles.
struct TRectRow {
    int LineCount, LineLength;
    int IStripWidth, ViewerWidth, ViewerHeight, ViewerButtonTop;
    const char* ShapeTitle; // UTF-8
    const char* AnswerTitle;
};

// Ordered by kind, since the row is found as kind - 3: the first is 20 lines of 3, the last 10
// lines of 6.
const TRectRow kRectRows[4] = {
    {20, 3, 40, 560, 185, 145, QT_TRANSLATE_NOOP("zz::TRectConfig", "完成形閲覧 QUIN3*20"),
     QT_TRANSLATE_NOOP("zz::TRectConfig", "全解答閲覧 QUIN3*20")},
    {15, 4, 40, 435, 210, 170, QT_TRANSLATE_NOOP("zz::TRectConfig", "完成形閲覧 QUIN4*15"),
     QT_TRANSLATE_NOOP("zz::TRectConfig", "全解答閲覧 QUIN4*15")},
    {12, 5, 80, 360, 225, 185, QT_TRANSLATE_NOOP("zz::TRectConfig", "完成形閲覧 QUIN5*12"),
     QT_TRANSLATE_NOOP("zz::TRectConfig", "全解答閲覧 QUIN5*12")},
    {10, 6, 80, 340, 260, 220, QT_TRANSLATE_NOOP("zz::TRectConfig", "完成形閲覧 QUIN6*10"),
     QT_TRANSLATE_NOOP("zz::TRectConfig", "全解答閲覧 QUIN6*10")},
};

// Usable orientations per rectangle (rows 3, 4, 5 and 6) and piece N..X.
const int kUsable[4][kPieceCount] = {
    {4, 4, 4, 4, 4, 4, 8, 4, 4, 8, 1, 1},
    {8, 8, 4, 8, 4, 4, 8, 4, 4, 8, 1, 1},
    {8, 8, 4, 8, 4, 4, 8, 4, 4, 8, 2, 1},
    {8, 8, 4, 8, 4, 4, 8, 4, 4, 8, 2, 1},
};

// Left, Top, Right of each palette piece's block in the orientation picture;
// the bottom follows from the panel rows, the I block's right from IStripWidth.
const TRect kRegionBase[kPaletteCount] = {
    {0, 0, 159, 0},     {0, 80, 159, 0},    {0, 160, 159, 0},   {0, 200, 159, 0},
    {0, 280, 159, 0},   {160, 0, 319, 0},   {160, 40, 319, 0},  {160, 120, 319, 0},
    {160, 160, 319, 0}, {160, 200, 319, 0}, {160, 280, 200, 0},
};

} // namespace

// Orientations of each piece with no regard to the rectangle; the same numbers as the rows for
// kinds 5 and 6 in kUsable.
const std::array<int, kPieceCount> kOrientationTotal = {8, 8, 4, 8, 4, 4, 8, 4, 4, 8, 2, 1};

const std::array<std::array<O, 8>, kPieceCount> kOrientationSteps = {{
    // N
    {{O{{{1, 0}, {2, 0}, {2, 1}, {3, 1}}}, O{{{1, -1}, {1, 0}, {2, -1}, {3, -1}}},
      O{{{1, 0}, {2, -1}, {2, 0}, {3, -1}}}, O{{{1, 0}, {1, 1}, {2, 1}, {3, 1}}},
      O{{{0, 1}, {1, -2}, {1, -1}, {1, 0}}}, O{{{0, 1}, {1, 1}, {1, 2}, {1, 3}}},
      O{{{0, 1}, {0, 2}, {1, 2}, {1, 3}}}, O{{{0, 1}, {0, 2}, {1, -1}, {1, 0}}}}},
    // Y
    {{O{{{1, 0}, {2, 0}, {2, 1}, {3, 0}}}, O{{{1, 0}, {1, 1}, {2, 0}, {3, 0}}},
      O{{{1, 0}, {2, -1}, {2, 0}, {3, 0}}}, O{{{1, -1}, {1, 0}, {2, 0}, {3, 0}}},
      O{{{1, -2}, {1, -1}, {1, 0}, {1, 1}}}, O{{{1, -1}, {1, 0}, {1, 1}, {1, 2}}},
      O{{{0, 1}, {0, 2}, {0, 3}, {1, 2}}}, O{{{0, 1}, {0, 2}, {0, 3}, {1, 1}}}}},
    // V
    {{O{{{1, 0}, {2, 0}, {2, 1}, {2, 2}}}, O{{{1, 0}, {2, -2}, {2, -1}, {2, 0}}},
      O{{{0, 1}, {0, 2}, {1, 2}, {2, 2}}}, O{{{0, 1}, {0, 2}, {1, 0}, {2, 0}}}}},
    // L
    {{O{{{1, 0}, {2, 0}, {3, 0}, {3, 1}}}, O{{{0, 1}, {1, 0}, {2, 0}, {3, 0}}},
      O{{{1, 0}, {2, 0}, {3, -1}, {3, 0}}}, O{{{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
      O{{{1, -3}, {1, -2}, {1, -1}, {1, 0}}}, O{{{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
      O{{{0, 1}, {0, 2}, {0, 3}, {1, 3}}}, O{{{0, 1}, {0, 2}, {0, 3}, {1, 0}}}}},
    // U
    {{O{{{0, 1}, {1, 0}, {2, 0}, {2, 1}}}, O{{{0, 2}, {1, 0}, {1, 1}, {1, 2}}},
      O{{{0, 1}, {0, 2}, {1, 0}, {1, 2}}}, O{{{0, 1}, {1, 1}, {2, 0}, {2, 1}}}}},
    // W
    {{O{{{1, 0}, {1, 1}, {2, 1}, {2, 2}}}, O{{{1, -1}, {1, 0}, {2, -2}, {2, -1}}},
      O{{{0, 1}, {1, 1}, {1, 2}, {2, 2}}}, O{{{0, 1}, {1, -1}, {1, 0}, {2, -1}}}}},
    // F
    {{O{{{1, 0}, {1, 1}, {1, 2}, {2, 1}}}, O{{{1, 0}, {1, 1}, {2, -1}, {2, 0}}},
      O{{{1, -1}, {1, 0}, {1, 1}, {2, 1}}}, O{{{0, 1}, {1, -1}, {1, 0}, {2, 0}}},
      O{{{1, -1}, {1, 0}, {1, 1}, {2, -1}}}, O{{{0, 1}, {1, 1}, {1, 2}, {2, 1}}},
      O{{{1, -2}, {1, -1}, {1, 0}, {2, -1}}}, O{{{1, -1}, {1, 0}, {2, 0}, {2, 1}}}}},
    // Z
    {{O{{{1, 0}, {1, 1}, {1, 2}, {2, 2}}}, O{{{0, 1}, {1, 0}, {2, -1}, {2, 0}}},
      O{{{1, -2}, {1, -1}, {1, 0}, {2, -2}}}, O{{{0, 1}, {1, 1}, {2, 1}, {2, 2}}}}},
    // T
    {{O{{{1, 0}, {1, 1}, {1, 2}, {2, 0}}}, O{{{1, 0}, {2, -1}, {2, 0}, {2, 1}}},
      O{{{0, 1}, {0, 2}, {1, 1}, {2, 1}}}, O{{{1, -2}, {1, -1}, {1, 0}, {2, 0}}}}},
    // P
    {{O{{{0, 1}, {1, 0}, {1, 1}, {2, 0}}}, O{{{0, 1}, {1, -1}, {1, 0}, {1, 1}}},
      O{{{0, 1}, {0, 2}, {1, 1}, {1, 2}}}, O{{{1, -1}, {1, 0}, {2, -1}, {2, 0}}},
      O{{{0, 1}, {1, 0}, {1, 1}, {2, 1}}}, O{{{0, 1}, {0, 2}, {1, 0}, {1, 1}}},
      O{{{0, 1}, {1, 0}, {1, 1}, {1, 2}}}, O{{{1, 0}, {1, 1}, {2, 0}, {2, 1}}}}},
    // I
    {{O{{{1, 0}, {2, 0}, {3, 0}, {4, 0}}}, O{{{0, 1}, {0, 2}, {0, 3}, {0, 4}}}}},
    // X
    {{O{{{1, -1}, {1, 0}, {1, 1}, {2, 0}}}}},
}};

int UsableOrientations(int rectKind, int piece) {
    // A kind or piece out of range has 0 orientations, so a loop over them does nothing.
    if (rectKind < 3 || rectKind > 6 || piece < 0 || piece >= kPieceCount) return 0;
    return kUsable[rectKind - 3][piece];
}

void InitRectangle(TPuzzleState& state) {
    // The caller sets RectKind first; any other kind leaves the state untouched.
    if (state.RectKind < 3 || state.RectKind > 6) return;
    const TRectRow& row = kRectRows[state.RectKind - 3];
    const int stride = row.LineLength + 1;

    // Everything becomes border first, then the loop opens the board's own cells.
    state.Cells.fill(kBorderCell);
    for (int j = 0; j < row.LineCount; ++j)
        for (int i = 0; i < row.LineLength; ++i) state.Cells[j * stride + i] = kEmptyCell;

    state.BoardRect = geo::BoardRect(row.LineCount, row.LineLength);
    state.LineCount = row.LineCount;
    state.LineLength = row.LineLength;
    state.LineStride = stride;

    ResetPieces(state);

    if (state.RectKind == 3) state.ShapeFileName = names::kShapeFile20x3;

    state.AnswerFileName = names::AnswerFileOf(state.RectKind);
    // The table's titles are UTF-8, while the state keeps them in Shift_JIS.
    state.ShapeViewerTitle = ToSjis(row.ShapeTitle);
    state.AnswerViewerTitle = ToSjis(row.AnswerTitle);

    // Layout: 12 bytes of highest orientation index, 12 of panel rows, then 32 per piece, 4 for
    // each of 8 orientations. Slots of unusable orientations stay 0.
    state.OrientTable.fill(0);
    for (int p = 0; p < kPieceCount; ++p) {
        const int usable = kUsable[state.RectKind - 3][p];
        state.OrientTable[p] = static_cast<std::uint8_t>(usable - 1);
        // Four tiles to a panel row, rounded up: 1, 2 or 4 orientations take one row, 8 take two.
        state.OrientTable[12 + p] = static_cast<std::uint8_t>((usable + 3) / 4);
        for (int o = 0; o < usable; ++o)
            for (int k = 0; k < 4; ++k) {
                const TCellStep s = kOrientationSteps[p][o][k];
                // The same step gives another offset in each rectangle: (2, 1) is 9 at stride 4
                // and 15 at stride 7. Offsets are positive and at most 28, so they fit in a byte.
                state.OrientTable[24 + 32 * p + 4 * o + k] =
                    static_cast<std::uint8_t>(s.Dc * stride + s.Dr);
            }
    }

    state.IStripWidth = row.IStripWidth;
    state.ViewerClientWidth = row.ViewerWidth;
    state.ViewerClientHeight = row.ViewerHeight;
    state.ViewerButtonTop = row.ViewerButtonTop;

    for (int p = 0; p < kPaletteCount; ++p) {
        state.PieceRegion[p] = kRegionBase[p];
        // Panel rows are 40 high, so this has to follow the filling of OrientTable. N is 40 high
        // with 4 orientations and 80 with 8, just reaching the top of Y's block.
        state.PieceRegion[p].Bottom = kRegionBase[p].Top + 40 * state.OrientTable[12 + p];
    }
    // Piece 10 is the I: its strip is 40 wide with one orientation, 80 with two, replacing the
    // right edge copied from the base table.
    TRect& iRegion = state.PieceRegion[10];
    iRegion.Right = iRegion.Left + state.IStripWidth;
}

TPuzzleState GameOfRectangle(int rectKind) {
    TPuzzleState state;
    // Set before the call, because InitRectangle takes the kind from the state.
    state.RectKind = rectKind;
    InitRectangle(state);
    return state;
}

} // namespace zz
