#include "core/board_text.h"

#include "core/pieces.h"

#include <cstring>

namespace zz {

std::string BoardText(const TBoardTables& board, std::span<const std::uint8_t> grid) {
    std::string text;
    for (int r = 0; r < board.LineLength(); ++r) {
        for (int c = 0; c < board.LineCount(); ++c) {
            if (!board.Board().Has(c, r)) {
                text += '#';
                continue;
            }
            const auto at = static_cast<std::size_t>(board.CellIndex(c, r));
            const std::uint8_t b = at < grid.size() ? grid[at] : kEmptyCell;
            const bool letter = b != 0 && std::memchr(kPieceLetters, b, kPieceCount) != nullptr;
            text += letter ? static_cast<char>(b) : '.';
        }
        text += '\n';
    }
    return text;
}

} // namespace zz
