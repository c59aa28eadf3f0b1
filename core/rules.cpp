#include "core/rules.h"

namespace zz {

bool PlacePiece(TPuzzleState& state, int p, int o, int a) {
    if (p < 0 || p >= kPaletteCount || o < 0 || o >= state.OrientCount(p)) return false;
    if (a < 0 || a >= kGridSize || state.Cells[a] != kEmptyCell) return false;
    for (int k = 0; k < 4; ++k) {
        const int at = a + state.Offset(p, o, k);
        if (at >= kGridSize || state.Cells[at] != kEmptyCell) return false;
    }
    const std::uint8_t letter = static_cast<std::uint8_t>(kPieceLetters[p]);
    state.Cells[a] = letter;
    for (int k = 0; k < 4; ++k) state.Cells[a + state.Offset(p, o, k)] = letter;
    state.PieceStatus[p] = kUsed;
    state.PlaceOrder[state.PlacedCount] = static_cast<std::uint8_t>(p);
    ++state.PlacedCount;
    return true;
}

namespace {

void ClearLetter(TPuzzleState& state, int p) {
    const std::uint8_t letter = static_cast<std::uint8_t>(kPieceLetters[p]);
    for (int c = 0; c < state.LineCount; ++c)
        for (int r = 0; r < state.LineLength; ++r) {
            std::uint8_t& cell = state.Cells[state.CellIndex(c, r)];
            if (cell == letter) cell = kEmptyCell;
        }
}

} // namespace

void LiftPiece(TPuzzleState& state, int p) {
    if (p < 0 || p >= kPaletteCount) return;
    for (int j = 0; j < state.PlacedCount; ++j) {
        if (state.PlaceOrder[j] != p) continue;
        for (int k = j + 1; k < state.PlacedCount; ++k)
            state.PlaceOrder[k - 1] = state.PlaceOrder[k];
        --state.PlacedCount;
        state.PlaceOrder[state.PlacedCount] = kNone;
        break;
    }
    state.PieceStatus[p] = kFree;
    ClearLetter(state, p);
}

int TakeBackLast(TPuzzleState& state) {
    if (state.PlacedCount == 0) return -1;
    --state.PlacedCount;
    const int p = state.PlaceOrder[state.PlacedCount];
    state.PlaceOrder[state.PlacedCount] = kNone;
    if (p >= kPaletteCount) return -1; // a damaged order holds no piece to give back
    state.PieceStatus[p] = kFree;
    ClearLetter(state, p);
    return p;
}

bool MirrorBoard(TPuzzleState& state) {
    const bool leftRight = MirrorsLeftRight(state);
    if (!leftRight && state.XOnMiddleRow == 0) return false;
    state.MirrorCells = MirroredGrid(state, state.Cells, leftRight);
    state.Cells = state.MirrorCells; // the border cells come back as they were
    return true;
}

} // namespace zz
