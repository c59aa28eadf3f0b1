#include "solve/solver.h"

#include <bit>

namespace zz {

void TSolution::WriteCells(std::array<std::uint8_t, kGridSize>& cells) const {
    cells = Start;
    for (const TPlacement& p : Laid)
        for (std::uint64_t m = p.Mask; m; m &= m - 1)
            cells[static_cast<std::size_t>(GridOfBit[std::countr_zero(m)])] =
                static_cast<std::uint8_t>(kPieceLetters[p.Piece]);
}

TSolver::TSolver(const TBoardTables& state) {
    const TBoard& cells = state.Board();
    if (cells.CellCount() != 60) return;
    const int columns = state.LineCount(), rows = state.LineLength();
    LineCount = columns;
    LineLength = rows;
    LineStride = state.LineStride();
    General = !cells.IsRectangle();
    // The board's cells in Cells order, and their neighbours.
    BitOf.fill(-1);
    int n = 0;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            if (cells.Has(c, r)) {
                GridOf[static_cast<std::size_t>(n)] =
                    static_cast<std::int16_t>(state.CellIndex(c, r));
                BitOf[static_cast<std::size_t>(state.CellIndex(c, r))] =
                    static_cast<std::int8_t>(n);
                ++n;
            }
    for (int b = 0; b < 60; ++b) {
        const int g = GridOfBit(b);
        for (const int step : {-1, 1, -LineStride, LineStride}) {
            const int bit = BitOfGrid(g + step);
            if (bit >= 0) Near[static_cast<std::size_t>(b)] |= std::uint64_t{1} << bit;
        }
        if (b % rows != 0) NotTop |= std::uint64_t{1} << b;
        if (b % rows != rows - 1) NotBottom |= std::uint64_t{1} << b;
    }

    // Each orientation's offsets are grid offsets from the anchor; a cell that
    // lands on a line's border byte or past the last line is off the board,
    // exactly where the byte grid would meet a border cell.
    Table.reserve(10240); // the largest rectangle needs about 9700
    std::array<std::array<TEntry, 8>, kPaletteCount> fitting;
    std::array<int, kPaletteCount> fitCount;
    for (int b = 0; b < 60; ++b) {
        const int anchor = GridOfBit(b);
        for (int p = 0; p < kPaletteCount; ++p) {
            fitCount[p] = 0;
            for (int o = 0; o < state.OrientCount(p) && o < 8; ++o) {
                std::uint64_t mask = std::uint64_t{1} << b;
                for (int k = 0; k < 4; ++k) {
                    const int bit = BitOfGrid(anchor + state.Offset(p, o, k));
                    mask = bit < 0 ? 0 : mask | std::uint64_t{1} << bit;
                }
                if (std::popcount(mask) == 5)
                    fitting[p][fitCount[p]++] = mask | std::uint64_t(o) << kOrientShift;
            }
        }
        for (int pattern = 0; pattern < 16; ++pattern) {
            // The covered ones among the four nearby cells.
            std::uint64_t covered = 0;
            for (int i = 0; i < 4; ++i) {
                const int bit = b + (i < 2 ? 1 + i : rows + i - 2);
                if ((pattern >> i & 1) && bit < 60) covered |= std::uint64_t{1} << bit;
            }
            for (int p = 0; p < kPaletteCount; ++p) {
                First[b][pattern][p] = static_cast<std::uint16_t>(Table.size());
                for (int i = 0; i < fitCount[p]; ++i)
                    if (!(fitting[p][i] & covered)) Table.push_back(fitting[p][i]);
                if (Table.size() > First[b][pattern][p]) Pieces[b][pattern] |= 1u << p;
            }
            First[b][pattern][kPaletteCount] = static_cast<std::uint16_t>(Table.size());
        }
    }
}

int TSolver::BitOfGrid(int g) const {
    if (g < 0 || g >= kGridSize) return -1;
    return BitOf[static_cast<std::size_t>(g)];
}

// One run of the search. The recursion keeps the board and the free pieces in
// registers; the placements laid so far wait in Laid for a completion.
class TSearch {
public:
    TSearch(const TSolver& solver, const std::array<std::uint8_t, kGridSize>& start,
            TSolutionSink sink, void* context)
        : S(solver), Start(start), Sink(sink), Context(context), Table(solver.Table.data()),
          DeadEnds(TakeDeadEndTable()) {}
    ~TSearch() { ReturnDeadEndTable(DeadEnds); }
    TSearch(const TSearch&) = delete;
    TSearch& operator=(const TSearch&) = delete;

    void Run(std::uint64_t board, std::uint32_t free) {
        Pieces = std::popcount(free);
        Search(board, free, 0);
    }
    std::int64_t Found = 0;

private:
    // A position is its covered cells and its free pieces; what can still be
    // laid from it does not depend on how it was reached. Positions with a
    // few pieces left that turned out to have no completion are remembered in
    // a small direct-mapped table, so the same dead end is not searched twice.
    struct TDeadEnd {
        std::uint64_t Board = 0;
        std::uint32_t Free = 0;
    };
    static constexpr int kDeadEndBits = TSolver::kDeadEndBits;
    static constexpr int kRememberFrom = TSolver::kRememberFrom, kRememberTo = TSolver::kRememberTo;
    using TDeadEndTable = std::vector<TDeadEnd>;

    // Each thread keeps one table for its searches and clears it for each;
    // fresh memory would cost a page fault per page at every search. A search
    // started from inside another one's callback gets a table of its own.
    static TDeadEndTable& Spare() {
        thread_local TDeadEndTable spare;
        return spare;
    }
    static TDeadEndTable TakeDeadEndTable() {
        TDeadEndTable table = std::move(Spare());
        table.assign(std::size_t{1} << kDeadEndBits, TDeadEnd{});
        return table;
    }
    static void ReturnDeadEndTable(TDeadEndTable& table) { Spare() = std::move(table); }

    void Search(std::uint64_t board, std::uint32_t free, int depth) {
        const int left = Pieces - depth;
        if (left < kRememberFrom || left > kRememberTo) return Expand(board, free, depth);
        TDeadEnd& slot = DeadEnds[TSolver::DeadEndSlot(board, free)];
        if (slot.Board == board && slot.Free == free) return;
        const std::int64_t before = Found;
        Expand(board, free, depth);
        if (Found == before && !Stop) slot = {board, free};
    }

    void Expand(std::uint64_t board, std::uint32_t free, int depth) {
        if (free == 0) return Report(depth);
        // There is an empty cell: five of them per free piece.
        const int b = std::countr_zero(~board);
        const int pattern = TSolver::PatternOf(board, b, S.LineLength);
        const auto& first = S.First[b][pattern];
        if (depth + 1 == Pieces) {
            // The last piece: the five empty cells are one of its placements
            // at this anchor, or there is no completion.
            const int p = std::countr_zero(free);
            const std::uint64_t empty = ~board & TSolver::kCells;
            for (const TSolver::TEntry *e = Table + first[p], *end = Table + first[p + 1]; e != end;
                 ++e)
                if ((*e & TSolver::kCells) == empty) {
                    Laid[depth] = {*e, p};
                    return Report(depth + 1);
                }
            return;
        }
        for (std::uint32_t f = free & S.Pieces[b][pattern]; f; f &= f - 1) {
            const int p = std::countr_zero(f);
            const TSolver::TEntry* list = Table + first[p];
            unsigned fits = S.FittingPlacements(board, list, first[p + 1] - first[p]);
            for (; fits; fits &= fits - 1) {
                const TSolver::TEntry e = list[std::countr_zero(fits)];
                Laid[depth] = {e, p};
                Search(board | (e & TSolver::kCells), free & ~(1u << p), depth + 1);
                if (Stop) return;
            }
        }
    }

    void Report(int depth) {
        ++Found;
        std::array<TPlacement, kPaletteCount> placements;
        for (int i = 0; i < depth; ++i) {
            const std::uint64_t mask = Laid[i].Entry & TSolver::kCells;
            placements[i] = {static_cast<std::uint8_t>(Laid[i].Piece),
                             static_cast<std::uint8_t>(Laid[i].Entry >> TSolver::kOrientShift),
                             static_cast<std::uint16_t>(S.GridOfBit(std::countr_zero(mask))), mask};
        }
        const TSolution solution(Start, {placements.data(), static_cast<std::size_t>(depth)},
                                 S.GridOf.data());
        if (!Sink(Context, solution)) Stop = true;
    }

    struct TLaid {
        TSolver::TEntry Entry;
        int Piece;
    };

    const TSolver& S;
    const std::array<std::uint8_t, kGridSize>& Start;
    TSolutionSink Sink;
    void* Context;
    const TSolver::TEntry* Table;
    bool Stop = false;
    int Pieces = 0; // free at the start
    std::array<TLaid, kPaletteCount> Laid{};
    TDeadEndTable DeadEnds;
};

bool TSolver::Position(const std::array<std::uint8_t, kGridSize>& cells,
                       const std::array<std::uint8_t, kPieceCount>& pieceStatus,
                       std::uint64_t& board, std::uint32_t& free) const {
    if (!Valid()) return false;
    board = 0;
    for (int b = 0; b < 60; ++b)
        if (cells[GridOfBit(b)] != kEmptyCell) board |= std::uint64_t{1} << b;
    free = 0;
    for (int p = 0; p < kPaletteCount; ++p)
        if (pieceStatus[p] == kFree) free |= 1u << p;
    return free != 0 && std::popcount(~board & kCells) == 5 * std::popcount(free);
}

std::int64_t TSolver::Solve(const std::array<std::uint8_t, kGridSize>& cells,
                            const std::array<std::uint8_t, kPieceCount>& pieceStatus,
                            TSolutionSink sink, void* context) const {
    std::uint64_t board = 0;
    std::uint32_t free = 0;
    if (!Position(cells, pieceStatus, board, free)) return 0;
    TSearch search(*this, cells, sink, context);
    search.Run(board, free);
    return search.Found;
}

std::optional<TPlacement>
TSolver::FirstLaid(const std::array<std::uint8_t, kGridSize>& cells,
                   const std::array<std::uint8_t, kPieceCount>& pieceStatus) const {
    std::optional<TPlacement> first;
    SolveAll(cells, pieceStatus, [&](const TSolution& solution) {
        if (!solution.Placements().empty()) first = solution.Placements().front();
        return false;
    });
    return first;
}

// The count: the same walk as the search (first empty cell, the placements
// that fit there, no one-cell holes), but a position's count depends only on
// its covered cells and free pieces, so each is worked out once. The counts
// live in a direct-mapped table; a slot taken by another position is simply
// overwritten, which costs time, never a wrong number.
class TCounter {
public:
    TCounter(const TSolver& solver, const TCountLimits& limits)
        : S(solver), Table(solver.Table.data()), Limits(limits), Memo(TakeMemo()) {}
    ~TCounter() { Spare() = std::move(Memo); }
    TCounter(const TCounter&) = delete;
    TCounter& operator=(const TCounter&) = delete;

    std::int64_t Run(std::uint64_t board, std::uint32_t free) {
        const std::int64_t n = Count(board, free, std::popcount(free));
        return Cut ? TSolver::kCountCut : n;
    }

private:
    // A slot belongs to the count whose stamp it carries; every count takes
    // a new stamp, so the table never needs clearing (which would cost more
    // than a small count itself).
    // Sixteen bytes: the free pieces (11 bits) and the stamp share a word,
    // and a position with at most six pieces left has far fewer than 2^32
    // completions.
    struct TMemo {
        std::uint64_t Board = 0;
        std::uint32_t Tag = 0; // free pieces | stamp << 11
        std::uint32_t Completions = 0;
    };
    static constexpr std::uint32_t kStampLimit = 1u << 21;
    static constexpr int kMemoBits = 14;
    static constexpr int kMemoFrom = 3, kMemoTo = 6; // pieces left
    struct TMemoTable {
        std::vector<TMemo> Slots;
        std::uint32_t Stamp = 0;
    };
    static TMemoTable& Spare() {
        thread_local TMemoTable spare;
        return spare;
    }
    static TMemoTable TakeMemo() {
        TMemoTable table = std::move(Spare());
        if (table.Slots.empty() || ++table.Stamp == kStampLimit) {
            table.Slots.assign(std::size_t{1} << kMemoBits, TMemo{});
            table.Stamp = 1;
        }
        return table;
    }

    // Cancellation is looked at every few thousand steps: often enough to stop
    // within a fraction of a millisecond, rarely enough to cost nothing.
    bool OutOfTime() {
        if (Cut) return true;
        if ((++Steps & 4095) != 0) return false;
        if (Limits.Cancel && Limits.Cancel->load(std::memory_order_relaxed)) Cut = true;
        if (Limits.StepBudget > 0 && Steps >= Limits.StepBudget) Cut = true;
        return Cut;
    }

    std::int64_t Count(std::uint64_t board, std::uint32_t free, int left) {
        if (free == 0) return 1;
        if (OutOfTime()) return 0;
        const int b = std::countr_zero(~board);
        const int pattern = TSolver::PatternOf(board, b, S.LineLength);
        const auto& first = S.First[b][pattern];
        if (left == 1) {
            const int p = std::countr_zero(free);
            const std::uint64_t empty = ~board & TSolver::kCells;
            for (const TSolver::TEntry *e = Table + first[p], *end = Table + first[p + 1]; e != end;
                 ++e)
                if ((*e & TSolver::kCells) == empty) return 1;
            return 0;
        }
        TMemo* slot = nullptr;
        const std::uint32_t tag = free | Memo.Stamp << 11;
        if (left >= kMemoFrom && left <= kMemoTo) {
            const std::uint64_t hash =
                (board ^ std::uint64_t{free} << 40) * std::uint64_t{0x9E3779B97F4A7C15};
            slot = &Memo.Slots[hash >> (64 - kMemoBits)];
            if (slot->Tag == tag && slot->Board == board) return slot->Completions;
        }
        std::int64_t total = 0;
        for (std::uint32_t f = free & S.Pieces[b][pattern]; f; f &= f - 1) {
            const int p = std::countr_zero(f);
            const TSolver::TEntry* list = Table + first[p];
            unsigned fits = S.FittingPlacements(board, list, first[p + 1] - first[p]);
            for (; fits; fits &= fits - 1)
                total += Count(board | (list[std::countr_zero(fits)] & TSolver::kCells),
                               free & ~(1u << p), left - 1);
        }
        // A count cut short is not the position's count: never remember it.
        if (slot && !Cut) *slot = {board, tag, static_cast<std::uint32_t>(total)};
        return total;
    }

    const TSolver& S;
    const TSolver::TEntry* Table;
    TCountLimits Limits;
    TMemoTable Memo;
    std::int64_t Steps = 0;
    bool Cut = false;
};

std::int64_t TSolver::Count(const std::array<std::uint8_t, kGridSize>& cells,
                            const std::array<std::uint8_t, kPieceCount>& pieceStatus,
                            const TCountLimits& limits) const {
    std::uint64_t board = 0;
    std::uint32_t free = 0;
    if (!Position(cells, pieceStatus, board, free)) return 0;
    TCounter counter(*this, limits);
    return counter.Run(board, free);
}

} // namespace zz
