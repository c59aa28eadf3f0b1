#pragma once
// The positions of one game, for undo and redo: every input that changes the
// game leaves the position it made here, and undo and redo go back and forth
// between them. A position is what the board shows and the pieces are (the
// cells, the pieces' states and order, the X start with its mirror axis);
// what the player is doing with it (a chosen piece, a carried one) is not.
#include "core/puzzle_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zz {

struct TGamePosition {
    std::array<std::uint8_t, kGridSize> Cells{};
    std::array<std::uint8_t, kPieceCount> PieceStatus{};
    std::array<std::uint8_t, kPieceCount> PlaceOrder{};
    std::uint8_t PlacedCount = 0;
    // The X start: its block, code and files, and the axis the mirror
    // button flips about.
    std::array<char, 5> SegmentCode{};
    std::int32_t SegmentFirst = 0, SegmentLast = 0;
    std::string SegmentCaption, ShapeFileName;
    std::uint8_t XOnMiddleColumn = 0, XOnMiddleRow = 0;

    bool operator==(const TGamePosition&) const = default;
    // The X is on the board: the game is past the choice of its start.
    bool XPlaced() const { return PieceStatus[kPieceX] == kUsed; }
};

TGamePosition GamePositionOf(const TPuzzleState& game);
// Puts a position back into the game (of the same rectangle).
void RestoreGamePosition(TPuzzleState& game, const TGamePosition& position);

class THistory {
public:
    // The game went from `before` to `after` by one action: `after` becomes
    // the current position, and the positions that were undone are gone.
    void Record(const TGamePosition& before, const TGamePosition& after);
    // The position before the current one, or after it; nullptr when there
    // is none. The current position moves to it.
    const TGamePosition* Undo();
    const TGamePosition* Redo();
    bool CanUndo() const { return Current > 0; }
    bool CanRedo() const { return Current + 1 < Positions.size(); }
    // A new rectangle: nothing to go back to.
    void Clear();

    // The oldest positions are dropped beyond this many, so that endless
    // mirroring cannot grow the list without end.
    static constexpr std::size_t kLimit = 1000;

private:
    std::vector<TGamePosition> Positions;
    std::size_t Current = 0; // index in Positions, when there are any
};

} // namespace zz
