#pragma once
// The search for every completion of a position: the one engine behind the
// automatic analysis and the answer-file generator.
//
// It finds the completions in a fixed order: it always covers the first empty
// cell in Cells order (down each line, line after line), tries the free
// pieces N..I in index order and each piece's orientations in OrientTable
// order, and goes depth-first. Pruning only cuts branches that hold no
// completion, so it never changes which completions come out or their order.
//
// Inside, the board is a 64-bit mask of its sixty cells, numbered in Cells
// order (set = covered; on a rectangle, bit = column x rows + row); the first
// empty cell is found by counting trailing zeros, and each cell has its own
// tables of the placements anchored there that fit on the board. Any board
// of sixty cells can be searched; the rectangles find their neighbours by
// shifts, any other board by a table.
#include "core/puzzle_state.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace zz {

// One piece laid by the search.
struct TPlacement {
    std::uint8_t Piece;   // piece index 0..10
    std::uint8_t Orient;  // orientation number in OrientTable
    std::uint16_t Anchor; // grid index (Cells layout) of its first cell
    std::uint64_t Mask;   // its five cells on the 64-bit board
};

// A completion as the callback sees it: the position it started from and the
// pieces the search laid, in the order it laid them.
class TSolution {
public:
    TSolution(const std::array<std::uint8_t, kGridSize>& start, std::span<const TPlacement> laid,
              const std::int16_t* gridOfBit)
        : Start(start), Laid(laid), GridOfBit(gridOfBit) {}

    std::span<const TPlacement> Placements() const { return Laid; }
    // The completed grid in the Cells layout: the start with every laid
    // piece's letter written into its five cells.
    void WriteCells(std::array<std::uint8_t, kGridSize>& cells) const;
    std::array<std::uint8_t, kGridSize> Cells() const {
        std::array<std::uint8_t, kGridSize> cells;
        WriteCells(cells);
        return cells;
    }

private:
    const std::array<std::uint8_t, kGridSize>& Start;
    std::span<const TPlacement> Laid;
    const std::int16_t* GridOfBit; // the grid index of each of the board's sixty cells
};

// Called at each completion; returns true to go on, false to stop the search.
// A plain function pointer with a context keeps the search free of
// allocation; SolveAll wraps any callable.
using TSolutionSink = bool (*)(void* context, const TSolution& solution);

// How a count may be cut short: a flag another thread sets to cancel it, and
// a number of search steps after which it gives up (0: no limit).
struct TCountLimits {
    const std::atomic<bool>* Cancel = nullptr;
    std::int64_t StepBudget = 0;
};

class TSolver {
public:
    // Takes the board's cells and usable orientations; Cells and PieceStatus
    // are read by Solve. A board that has not exactly sixty cells yields a
    // solver that finds nothing.
    explicit TSolver(const TBoardTables& board);
    explicit TSolver(const TPuzzleState& state) : TSolver(*state.Board) {}

    bool Valid() const { return LineCount > 0; }

    // Every completion of cells with the pieces 0..10 that pieceStatus marks
    // free (X is never laid by the search), in search order, until the sink
    // returns false. Neither argument is changed. Returns the number of
    // completions reported. A position without a free piece, or whose empty
    // cells are not exactly five per free piece, has no completion.
    std::int64_t Solve(const std::array<std::uint8_t, kGridSize>& cells,
                       const std::array<std::uint8_t, kPieceCount>& pieceStatus, TSolutionSink sink,
                       void* context) const;

    template <class F>
    std::int64_t SolveAll(const std::array<std::uint8_t, kGridSize>& cells,
                          const std::array<std::uint8_t, kPieceCount>& pieceStatus,
                          F&& onSolution) const {
        using TF = std::remove_reference_t<F>;
        return Solve(
            cells, pieceStatus,
            [](void* context, const TSolution& s) -> bool {
                return (*static_cast<TF*>(context))(s);
            },
            const_cast<void*>(static_cast<const void*>(&onSolution)));
    }

    // The same, with the position of a state.
    template <class F> std::int64_t SolveAll(const TPuzzleState& state, F&& onSolution) const {
        return SolveAll(state.Cells, state.PieceStatus, std::forward<F>(onSolution));
    }

    static constexpr std::int64_t kCountCut = -1;

    // The number of completions of the position, the same number Solve
    // reports, without building a single one: positions met again (the same
    // covered cells and free pieces) are counted once and remembered.
    // Returns kCountCut when cancelled or over the budget.
    std::int64_t Count(const std::array<std::uint8_t, kGridSize>& cells,
                       const std::array<std::uint8_t, kPieceCount>& pieceStatus,
                       const TCountLimits& limits = {}) const;

    // The first piece the search lays in its first completion (the piece on
    // the first empty cell), or nothing when the position has no completion.
    std::optional<TPlacement>
    FirstLaid(const std::array<std::uint8_t, kGridSize>& cells,
              const std::array<std::uint8_t, kPieceCount>& pieceStatus) const;

private:
    friend class TSearch;
    friend class TCounter;
    friend class TSearchStepper;

    // The dead ends the search remembers: positions with kRememberFrom to
    // kRememberTo pieces left that have no completion, in a direct-mapped
    // table of 2^kDeadEndBits slots.
    static constexpr int kDeadEndBits = 14;
    static constexpr int kRememberFrom = 3, kRememberTo = 6;
    static std::size_t DeadEndSlot(std::uint64_t board, std::uint32_t free) {
        const std::uint64_t hash =
            (board ^ std::uint64_t{free} << 40) * std::uint64_t{0x9E3779B97F4A7C15};
        return static_cast<std::size_t>(hash >> (64 - kDeadEndBits));
    }

    // The position as the search sees it; false when it cannot have a completion.
    bool Position(const std::array<std::uint8_t, kGridSize>& cells,
                  const std::array<std::uint8_t, kPieceCount>& pieceStatus, std::uint64_t& board,
                  std::uint32_t& free) const;

    // A placement in the tables: its cells in bits 0..59, its orientation
    // number in bits 60..62 (no cell lives there).
    using TEntry = std::uint64_t;
    static constexpr std::uint64_t kCells = (std::uint64_t{1} << 60) - 1;
    static constexpr int kOrientShift = 60;

    // The four cells whose state picks an anchor's list: the two below it and
    // the two beside those in the next line (on another board, the cells
    // that many places further in Cells order). Bits from 60 on read as
    // empty; no placement covers them, so that changes no list.
    static int PatternOf(std::uint64_t board, int bit, int rows) {
        return static_cast<int>(((board >> (bit + 1)) & 3) | (((board >> bit) >> rows) & 3) << 2);
    }
    int GridOfBit(int b) const { return GridOf[static_cast<std::size_t>(b)]; }
    int BitOfGrid(int g) const; // -1 off the board

    // True when some empty cell has no empty neighbour: a hole of one cell,
    // which no piece can fill.
    bool HasLoneHole(std::uint64_t board) const {
        const std::uint64_t empty = ~board & kCells;
        const std::uint64_t near = ((empty >> 1) & NotBottom) | ((empty << 1) & NotTop) |
                                   (empty >> LineLength) | (empty << LineLength);
        return (empty & ~near) != 0;
    }
    // The same on a board that is no rectangle, where only the cells next to
    // the piece just laid (placed) can have become such a hole.
    bool LeavesLoneHole(std::uint64_t next, std::uint64_t placed) const {
        std::uint64_t around = 0;
        for (std::uint64_t m = placed; m; m &= m - 1)
            around |= Near[static_cast<std::size_t>(std::countr_zero(m))];
        const std::uint64_t empty = ~next & kCells;
        for (std::uint64_t m = around & empty; m; m &= m - 1)
            if (!(Near[static_cast<std::size_t>(std::countr_zero(m))] & empty)) return true;
        return false;
    }
    // One bit per placement of list[0, count) that fits on board and leaves
    // no lone hole; all of a piece's placements at once, without a branch each.
    unsigned FittingPlacements(std::uint64_t board, const TEntry* list, int count) const {
        unsigned fits = 0;
        if (!General) {
            for (int i = 0; i < count; ++i) {
                const std::uint64_t next = board | (list[i] & kCells);
                fits |= static_cast<unsigned>(!(board & list[i]) & !HasLoneHole(next)) << i;
            }
            return fits;
        }
        for (int i = 0; i < count; ++i) {
            const std::uint64_t placed = list[i] & kCells;
            if (!(board & placed) && !LeavesLoneHole(board | placed, placed)) fits |= 1u << i;
        }
        return fits;
    }

    int LineCount = 0, LineLength = 0, LineStride = 0;
    // Not a rectangle: neighbours come from Near, not from shifts.
    bool General = false;
    std::uint64_t NotTop = 0, NotBottom = 0;    // cells that have a neighbour above / below
    std::array<std::int16_t, 60> GridOf{};      // the grid index of each cell
    std::array<std::int8_t, kGridSize> BitOf{}; // the cell of each grid index, or -1
    std::array<std::uint64_t, 60> Near{};       // each cell's neighbours on the board
    // For anchor bit b and the pattern of its four nearby cells, the
    // placements that do not meet those cells where they are covered, by
    // piece: Table[First[b][pattern][p] .. First[b][pattern][p + 1]); and the
    // pieces that have any there.
    std::array<std::array<std::array<std::uint16_t, kPaletteCount + 1>, 16>, 60> First{};
    std::array<std::array<std::uint16_t, 16>, 60> Pieces{};
    std::vector<TEntry> Table;
};

} // namespace zz
