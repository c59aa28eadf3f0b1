#include "solve/cell_ways.h"

namespace zz {

std::array<int, kGridSize> CellWays(const TPuzzleState& state) {
    std::array<int, kGridSize> ways{};
    const auto empty = [&](int g) {
        return g >= 0 && g < kGridSize && state.Cells[static_cast<std::size_t>(g)] == kEmptyCell;
    };
    for (int anchor = 0; anchor < kGridSize; ++anchor) {
        if (!empty(anchor)) continue;
        for (int p = 0; p < kPaletteCount; ++p) {
            if (state.PieceStatus[static_cast<std::size_t>(p)] != kFree) continue;
            for (int o = 0; o < state.OrientCount(p); ++o) {
                bool fits = true;
                for (int k = 0; k < 4 && fits; ++k) fits = empty(anchor + state.Offset(p, o, k));
                if (!fits) continue;
                ++ways[static_cast<std::size_t>(anchor)];
                for (int k = 0; k < 4; ++k)
                    ++ways[static_cast<std::size_t>(anchor + state.Offset(p, o, k))];
            }
        }
    }
    return ways;
}

std::optional<THardestCell> HardestCell(const TPuzzleState& state) {
    const std::array<int, kGridSize> ways = CellWays(state);
    std::optional<THardestCell> hardest;
    // Grid indices ascend in Cells order: down each line, line after line.
    for (int g = 0; g < kGridSize; ++g) {
        if (state.Cells[static_cast<std::size_t>(g)] != kEmptyCell) continue;
        const int n = ways[static_cast<std::size_t>(g)];
        if (!hardest || n < hardest->Ways) hardest = THardestCell{g, n};
    }
    return hardest;
}

} // namespace zz
