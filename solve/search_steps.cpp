#include "solve/search_steps.h"

#include <bit>

namespace zz {

TSearchStepper::TSearchStepper(const TSolver& solver, const TGrid& cells,
                               const std::array<std::uint8_t, kPieceCount>& pieceStatus)
    : S(solver), Cells(cells) {
    std::uint64_t board = 0;
    std::uint32_t free = 0;
    if (!S.Position(cells, pieceStatus, board, free)) {
        Done = true;
        return;
    }
    DeadEnds.assign(std::size_t{1} << TSolver::kDeadEndBits, TDeadEnd{});
    Pieces = std::popcount(free);
    Enter(board, free);
}

// A new position on the stack; its first empty cell picks its placements.
void TSearchStepper::Enter(std::uint64_t board, std::uint32_t free) {
    const int b = std::countr_zero(~board);
    const int pattern = TSolver::PatternOf(board, b, S.LineLength);
    const int left = std::popcount(free);
    TFrame& f = Frames[static_cast<std::size_t>(++Top)];
    f.Board = board;
    f.Free = free;
    f.PiecesLeft = free & S.Pieces[b][pattern];
    f.Piece = -1;
    f.Fits = 0;
    f.First = S.First[b][pattern].data();
    f.FoundBefore = Found;
    f.Remembered = left >= TSolver::kRememberFrom && left <= TSolver::kRememberTo;
}

bool TSearchStepper::KnownDeadEnd(std::uint64_t board, std::uint32_t free) const {
    const int left = std::popcount(free);
    if (left < TSolver::kRememberFrom || left > TSolver::kRememberTo) return false;
    const TDeadEnd& slot = DeadEnds[TSolver::DeadEndSlot(board, free)];
    return slot.Board == board && slot.Free == free;
}

void TSearchStepper::Write(std::uint64_t mask, std::uint8_t value) {
    for (std::uint64_t m = mask; m; m &= m - 1)
        Cells[static_cast<std::size_t>(S.GridOfBit(std::countr_zero(m)))] = value;
}

TSearchStep TSearchStepper::Step() {
    if (Done) return {};
    if (CompletionDue) {
        CompletionDue = false;
        ++Found;
        ++StepCount;
        return {TSearchEvent::Completed, {}};
    }
    for (;;) {
        TFrame& f = Frames[static_cast<std::size_t>(Top)];
        // The piece this position laid last is still down: it goes first.
        if (Depth > Top) {
            --Depth;
            const TPlacement& gone = Placed[static_cast<std::size_t>(Depth)];
            Write(gone.Mask, kEmptyCell);
            ++StepCount;
            return {TSearchEvent::Removed, gone};
        }
        // The next placement that fits here: the current piece's, else the
        // next free piece's in index order.
        while (f.Fits == 0 && f.PiecesLeft != 0) {
            f.Piece = std::countr_zero(f.PiecesLeft);
            f.PiecesLeft &= f.PiecesLeft - 1;
            const std::size_t p = static_cast<std::size_t>(f.Piece);
            f.List = S.Table.data() + f.First[p];
            f.Fits = S.FittingPlacements(f.Board, f.List, f.First[p + 1] - f.First[p]);
        }
        if (f.Fits != 0) {
            const TSolver::TEntry e = f.List[std::countr_zero(f.Fits)];
            f.Fits &= f.Fits - 1;
            const std::uint64_t mask = e & TSolver::kCells;
            TPlacement& laid = Placed[static_cast<std::size_t>(Depth++)];
            laid = {static_cast<std::uint8_t>(f.Piece),
                    static_cast<std::uint8_t>(e >> TSolver::kOrientShift),
                    static_cast<std::uint16_t>(S.GridOfBit(std::countr_zero(mask))), mask};
            Write(mask, static_cast<std::uint8_t>(kPieceLetters[f.Piece]));
            const std::uint64_t board = f.Board | mask;
            const std::uint32_t free = f.Free & ~(1u << f.Piece);
            if (free == 0)
                CompletionDue = true;
            else if (!KnownDeadEnd(board, free))
                Enter(board, free);
            ++StepCount;
            return {TSearchEvent::Laid, laid};
        }
        // Every placement here tried: a position of few pieces without a
        // completion is remembered, and the walk goes back to the one before.
        if (f.Remembered && Found == f.FoundBefore)
            DeadEnds[TSolver::DeadEndSlot(f.Board, f.Free)] = {f.Board, f.Free};
        if (--Top < 0) {
            Done = true;
            return {};
        }
    }
}

} // namespace zz
