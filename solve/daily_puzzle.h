#pragma once
// The puzzle of the day: a built-in board, an X start and a few pieces
// already in place, chosen from the date alone, so that every copy of the
// game offers the same puzzle on the same day, without a network. The pieces
// given are taken from one of the start's solutions, so the puzzle always
// has one.
#include "core/puzzle_state.h"

namespace zz {

// How many pieces besides the X the puzzle puts on the board.
inline constexpr int kDailyGivenPieces = 3;

// The puzzle of day number `day` (core/daily_streak.h: days from
// 1970-01-01): the position a player starts it from, the X and the given
// pieces placed. The same day gives the same position, always.
TPuzzleState DailyPuzzle(int day);

} // namespace zz
