#pragma once
// The completions of a position counted two ways: every filling of the empty
// cells, as the search finds them, and each filling together with its mirror
// image once, as the answer files keep the solutions of an X start that lies
// on a mirror axis of the rectangle (the all-answers viewer's filter counts
// those). The two differ only where both a filling and its mirror image
// complete the position, as they do while the board is as symmetric as the
// start.
#include "core/puzzle_state.h"
#include "solve/solver.h"

#include <cstdint>
#include <optional>

namespace zz {

struct TCompletionCounts {
    std::int64_t All = 0;
    std::int64_t WithoutMirror = 0; // a filling and its mirror image counted once
    bool operator==(const TCompletionCounts&) const = default;
};

// Both numbers for the state's position (its Cells and PieceStatus, its X
// start's mirror axis); nothing when the count was cancelled or went over
// the budget (each of the at most two searches has the whole budget).
std::optional<TCompletionCounts> CountCompletions(const TSolver& solver, const TPuzzleState& state,
                                                  const TCountLimits& limits = {});

} // namespace zz
