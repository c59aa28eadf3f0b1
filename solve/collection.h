#pragma once
// The player's collection: for each board and each of its X starts, how many
// of the start's solutions the player has saved. A start of a board with an
// answer file counts its solutions by the found marks (FoundMarks: a saved
// shape holds an answer when equal to it, or to its mirror image where the
// start lies on a mirror axis), so a solution saved twice counts once and
// shapes saved from other starts count nowhere. A board without one (a
// player's board, or an answer file missing or unreadable) counts the
// distinct sound shapes saved from the start (a shape and its mirror image
// once on a mirror axis); a player's board's number of solutions is counted
// by the search, once a start in a run of the game. Damaged records (of either file) count as
// nothing; nothing is ever written. The best time and the solve counts come from the settings file.
#include "core/board_tables.h"
#include "core/solve_tally.h"
#include "platform/file_replace.h"
#include "store/shape_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zz {

// One found solution: its record in the board's answer file (-1 when the
// board is counted without one) and its cells in the Cells layout.
struct TFoundSolution {
    std::int64_t Record = -1;
    TGrid Cells{};
};

struct TStartTally {
    int Start = 0;                         // 1-based, of the board's starts
    std::int64_t Found = 0;                // distinct solutions found
    std::int64_t Total = -1;               // the start's solutions; -1: unknown
    std::vector<TFoundSolution> Solutions; // the found ones, in answer-file or saving order
    // The shape file could not be read now (InUse: another program holds its
    // lock); the counts are the last ones read, when there were any.
    TFileProblem Problem = TFileProblem::None;
    bool Stale = false;                      // the counts are from an earlier reading
    std::optional<std::int64_t> BestMs;      // the best time without hints
    std::optional<std::int64_t> BestHintsMs; // and with them
    std::optional<TSolveTally> Solves;
};

struct TBoardTally {
    TBoardRef Board;
    std::vector<TStartTally> Starts; // the starts that can have solutions
    bool WithAnswers = false;        // counted against the board's answer file
    std::int64_t Found() const;
    // -1 when any start's number is unknown.
    std::int64_t Total() const;
};

struct TCollection {
    std::vector<TBoardTally> Boards;
    std::int64_t Found() const;
    std::int64_t Total() const; // over the boards whose totals are known
    bool AnyStale() const;
};

// Where the files are and how long a reader waits for a shape file's lock.
struct TCollectionSource {
    std::string Dir = ".";
    std::string IniPath; // the settings file (none: no best times)
    int LockWaitMs = 0;
};

// Counts one board. last: the same board's previous tally (or null), whose
// counts a start keeps when its shape file is in use now.
TBoardTally TallyBoard(const TBoardRef& board, const TCollectionSource& source,
                       const TBoardTally* last = nullptr);

// Every board in order: the built-in ones (BuiltInBoards), then the given
// player's boards. last: the previous collection (its boards are found by
// their Id).
TCollection TallyCollection(const std::vector<TBoardRef>& boards, const TCollectionSource& source,
                            const TCollection* last = nullptr);

} // namespace zz
