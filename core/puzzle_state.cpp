/*
 * Builds an empty game on a given board, fits player names to the fixed field they are saved in,
 * and finds the reflection that leaves an X start in place.
 */
#include "core/puzzle_state.h"

#include "platform/sjis.h"

#include <algorithm>

namespace zz {

const std::array<TColour, kPieceCount> kDefaultPieceColours = {
    Rgb(0, 0, 128),   Rgb(0, 128, 128), Rgb(192, 0, 192),   Rgb(0, 0, 255),
    Rgb(255, 128, 0), Rgb(0, 255, 0),   Rgb(192, 0, 0),     Rgb(0, 255, 255),
    Rgb(0, 128, 0),   Rgb(255, 0, 255), Rgb(128, 128, 128), Rgb(255, 0, 0),
};

TPuzzleState GameOfBoard(TBoardRef board) {
    TPuzzleState state;
    state.Board = std::move(board);
    // Asked of state.Board because board has just been moved from. The board must not be null.
    state.Cells = state.Board->EmptyGrid();
    return state;
}

TUserName FitUserName(const std::string& sjisName) {
    TUserName name{};
    const std::string fitted = SjisFitField(sjisName, 20);
    std::copy_n(fitted.begin(), std::min<std::size_t>(fitted.size(), 20), name.begin());
    name[20] = '\0';
    return name;
}

TSymmetry MirrorOfStart(const TBoardTables& board, int start) {
    const auto& starts = board.Starts();
    // Starts count from 1, so 0, the value before the X is placed, gives Identity, as does a
    // number past the last start.
    if (start < 1 || start > static_cast<int>(starts.size())) return TSymmetry::Identity;
    for (const TSymmetry s : starts[static_cast<std::size_t>(start - 1)].Place.Keeping)
        if (IsMirror(s)) return s;
    return TSymmetry::Identity;
}

TSymmetry MirrorOf(const TPuzzleState& state) {
    return MirrorOfStart(*state.Board, state.XStart);
}

} // namespace zz
