#include "tests/support/boards.h"

#include "core/rect_config.h"
#include "core/xstart.h"

#include <gtest/gtest.h>

namespace zz::test {
namespace {

bool Fill(TPuzzleState& s) {
    int anchor = 0;
    while (anchor < kGridSize && s.Cells[anchor] != kEmptyCell) ++anchor;
    if (anchor == kGridSize) return true;
    for (int p = 0; p < kPaletteCount; ++p) {
        if (s.PieceStatus[p] != kFree) continue;
        for (int o = 0; o < s.OrientCount(p); ++o) {
            int cells[5] = {anchor};
            bool fits = true;
            for (int k = 0; k < 4 && fits; ++k) {
                cells[k + 1] = anchor + s.Offset(p, o, k);
                fits = cells[k + 1] < kGridSize && s.Cells[cells[k + 1]] == kEmptyCell;
            }
            if (!fits) continue;
            for (int c : cells) s.Cells[c] = static_cast<std::uint8_t>(kPieceLetters[p]);
            s.PieceStatus[p] = kUsed;
            s.PlaceOrder[s.PlacedCount++] = static_cast<std::uint8_t>(p);
            if (Fill(s)) return true;
            s.PlaceOrder[--s.PlacedCount] = kNone;
            s.PieceStatus[p] = kFree;
            for (int c : cells) s.Cells[c] = kEmptyCell;
        }
    }
    return false;
}

} // namespace

bool CompleteBoard(TPuzzleState& state) {
    return Fill(state);
}

void LoadCompletedBoard(TPuzzleState& state, int rectKind, int start) {
    state.RectKind = rectKind;
    InitRectangle(state);
    ApplyXStart(state, start);
    ASSERT_TRUE(CompleteBoard(state)) << rectKind << " start " << start;
    state.PlayMode = ModeChoosePiece;
}

std::array<std::uint8_t, kGridSize> MirroredCells(const TPuzzleState& s, bool leftRight) {
    std::array<std::uint8_t, kGridSize> out = s.Cells;
    for (int c = 0; c < s.LineCount; ++c)
        for (int r = 0; r < s.LineLength; ++r)
            out[s.CellIndex(c, r)] =
                leftRight ? s.Cell(s.LineCount - 1 - c, r) : s.Cell(c, s.LineLength - 1 - r);
    return out;
}

} // namespace zz::test
