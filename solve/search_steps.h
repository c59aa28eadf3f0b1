#pragma once
// The search of TSolver taken one step at a time, for a player to watch: the
// same depth-first walk (the first empty cell in Cells order, the free pieces
// in index order, each piece's orientations in table order, the same
// pruning), so the same completions come in the same order, but it stops
// after every piece laid, every piece taken away and every completion, and
// goes on from there at the next Step. The grid as it is after each step is
// kept up to date cell by cell.
//
// Everything is made when the stepper is made; a step allocates nothing, so
// a time slice may run many of them.
#include "solve/solver.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zz {

enum class TSearchEvent : std::uint8_t {
    Laid,      // a piece was laid: Placement is where
    Removed,   // the piece laid last was taken away again: Placement is where it was
    Completed, // the grid is complete: one more completion
    Ended,     // nothing is left to try (and every later step says so again)
};

struct TSearchStep {
    TSearchEvent Event = TSearchEvent::Ended;
    TPlacement Placement{}; // Laid, Removed
};

class TSearchStepper {
public:
    // The search of cells with the free pieces of pieceStatus on the solver's
    // board; both are copied. A position that cannot have a completion (see
    // TSolver::Solve) ends at the first step.
    TSearchStepper(const TSolver& solver, const TGrid& cells,
                   const std::array<std::uint8_t, kPieceCount>& pieceStatus);
    TSearchStepper(const TSolver& solver, const TPuzzleState& state)
        : TSearchStepper(solver, state.Cells, state.PieceStatus) {}
    TSearchStepper(const TSearchStepper&) = delete;
    TSearchStepper& operator=(const TSearchStepper&) = delete;

    TSearchStep Step();

    // The grid now: the start with the pieces laid so far.
    const TGrid& Grid() const { return Cells; }
    // The pieces laid so far, in the order they were laid.
    std::span<const TPlacement> Laid() const {
        return {Placed.data(), static_cast<std::size_t>(Depth)};
    }
    std::int64_t Completions() const { return Found; }
    // Steps taken that were not Ended.
    std::int64_t Steps() const { return StepCount; }
    bool Ended() const { return Done; }

private:
    // One position of the walk: its covered cells, its free pieces, and how
    // far the trying of the placements at its first empty cell has come.
    struct TFrame {
        std::uint64_t Board = 0;
        std::uint32_t Free = 0;
        std::uint32_t PiecesLeft = 0; // of Free, the pieces still to try here
        int Piece = -1;               // the piece whose placements are tried now
        unsigned Fits = 0;            // its placements still to try, one bit each
        const std::uint64_t* List = nullptr;
        const std::uint16_t* First = nullptr; // where each piece's placements begin in Table
        std::int64_t FoundBefore = 0;         // completions when this position was entered
        bool Remembered = false;              // a position the dead-end table may keep
    };

    void Enter(std::uint64_t board, std::uint32_t free);
    bool KnownDeadEnd(std::uint64_t board, std::uint32_t free) const;
    void Write(std::uint64_t mask, std::uint8_t value);

    const TSolver& S;
    TGrid Cells;
    int Pieces = 0; // free at the start
    int Depth = 0;  // pieces laid by the search now
    bool Done = false;
    bool CompletionDue = false; // the last piece went down: the next step says so
    std::int64_t Found = 0, StepCount = 0;
    std::array<TFrame, kPaletteCount + 1> Frames{};
    int Top = -1; // the frame of the position now
    std::array<TPlacement, kPaletteCount> Placed{};
    // The positions with a few pieces left that turned out to have no
    // completion, as TSolver's search remembers them.
    struct TDeadEnd {
        std::uint64_t Board = 0;
        std::uint32_t Free = 0;
    };
    std::vector<TDeadEnd> DeadEnds;
};

} // namespace zz
