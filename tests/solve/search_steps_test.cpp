#include "core/xstart.h"
#include "solve/search_steps.h"
#include "solve/solver.h"
#include "tests/support/boards.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

// Every allocation of this test program is counted, so that a test can see
// that the steps of a search make none.
namespace {
std::atomic<long> gAllocations{0};
}
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The library's temporary buffers take the nothrow form; it must come from
// the same allocator as the delete above frees into.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

// Its own namespace: a unity build puts this file beside the solver's tests.
namespace zz::stepper_test {
namespace {

using test::Partial;

TGrid FirstCompletion(const TPuzzleState& s, int skip = 0) {
    TGrid grid{};
    TSolver(s).SolveAll(s, [&](const TSolution& solution) {
        grid = solution.Cells();
        return skip-- > 0;
    });
    return grid;
}

// The grid index of each of the board's cells, in Cells order (the bits of
// a placement's mask).
std::vector<int> GridOfBits(const TPuzzleState& s) {
    std::vector<int> grid;
    for (int c = 0; c < s.LineCount(); ++c)
        for (int r = 0; r < s.LineLength(); ++r)
            if (s.Board->Board().Has(c, r)) grid.push_back(s.CellIndex(c, r));
    return grid;
}

// The grid of a start with pieces laid on it.
TGrid WithLaid(TGrid grid, const std::vector<TPlacement>& laid, const std::vector<int>& gridOf) {
    for (const TPlacement& p : laid)
        for (std::size_t n = 0; n < gridOf.size(); ++n)
            if (p.Mask >> n & 1)
                grid[static_cast<std::size_t>(gridOf[n])] =
                    static_cast<std::uint8_t>(kPieceLetters[p.Piece]);
    return grid;
}

// Drops pieces at random places where they fit: positions that mostly have
// no completion.
TPuzzleState RandomPosition(const TPuzzleState& base, std::uint32_t seed, int tries) {
    TPuzzleState s = base;
    const auto next = [&](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    for (int t = 0; t < tries; ++t) {
        const int p = next(kPaletteCount);
        if (s.PieceStatus[p] != kFree) continue;
        const int o = next(s.OrientCount(p));
        const int a = s.CellIndex(next(s.LineCount()), next(s.LineLength()));
        const int cells[5] = {a, a + s.Offset(p, o, 0), a + s.Offset(p, o, 1),
                              a + s.Offset(p, o, 2), a + s.Offset(p, o, 3)};
        bool fits = true;
        for (int c : cells) fits = fits && s.Cells[static_cast<std::size_t>(c)] == kEmptyCell;
        if (!fits) continue;
        for (int c : cells)
            s.Cells[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(kPieceLetters[p]);
        s.PieceStatus[p] = kUsed;
    }
    return s;
}

struct TCase {
    const char* Name;
    TPuzzleState Position;
};

std::vector<TCase> Cases() {
    zz::TBoard corners(8, 8); // named whole: another test of the unity build has a TBoard
    for (const auto& [c, r] : {std::pair{0, 0}, {7, 0}, {0, 7}, {7, 7}}) corners.Set(c, r, false);
    const TBoardRef player = TablesOf({TBoardFamily::Player, 1, corners, "corners"});
    const TPuzzleState ten = GameWithX(6, 1), twenty = GameWithX(3, 2);
    const TPuzzleState square = GameWithX(SquareBoard(1), 1), own = GameWithX(player, 1);
    // Five empty cells too few for the free pieces: no completion.
    TPuzzleState onBoardFree = Partial(ten, FirstCompletion(ten), 0x0007u);
    onBoardFree.PieceStatus[0] = kFree;
    return {
        {"10x6 three pieces", Partial(ten, FirstCompletion(ten, 5), 0x0007u)},
        {"10x6 five pieces", Partial(ten, FirstCompletion(ten, 40), 0x0150u | 0x0003u)},
        {"10x6 one piece short", Partial(ten, FirstCompletion(ten, 2), 0x03FFu)},
        {"20x3 from the X alone", twenty},
        {"15x4 four pieces",
         Partial(GameWithX(4, 1), FirstCompletion(GameWithX(4, 1), 3), 0x0429u)},
        {"8x8 with its hole, three pieces", Partial(square, FirstCompletion(square, 7), 0x0429u)},
        {"8x8 with its hole, six pieces", Partial(square, FirstCompletion(square), 0x00F3u)},
        {"player's board, three pieces", Partial(own, FirstCompletion(own, 1), 0x0150u)},
        {"player's board, X alone's first pieces", Partial(own, FirstCompletion(own), 0x0603u)},
        {"complete already", Partial(ten, FirstCompletion(ten), 0x07FFu)},
        {"a piece on the board marked free", onBoardFree},
        {"10x6 random drops", RandomPosition(ten, 7, 8)},
        {"10x6 more random drops", RandomPosition(ten, 11, 10)},
        {"8x8 random drops", RandomPosition(square, 3, 9)},
        {"player's board random drops", RandomPosition(own, 5, 9)},
    };
}

// Every event of the walk: the grid after it is the start with the pieces
// laid so far; a piece taken away is the one laid last; a completion comes
// right after the last piece went down; the walk ends on the start's grid.
// The completions are TSolver's, in its order, and as many as its count.
TEST(SearchStepper, FindsTheSolversCompletionsInItsOrder) {
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const TPuzzleState& s = c.Position;
        const TSolver solver(s);
        std::vector<TGrid> expected;
        solver.SolveAll(s, [&](const TSolution& solution) {
            expected.push_back(solution.Cells());
            return true;
        });
        const std::int64_t count = solver.Count(s.Cells, s.PieceStatus);
        ASSERT_EQ(count, static_cast<std::int64_t>(expected.size()));

        const std::vector<int> gridOf = GridOfBits(s);
        TSearchStepper stepper(solver, s);
        std::vector<TGrid> found;
        std::vector<TPlacement> laid;
        std::int64_t steps = 0;
        for (;;) {
            const TSearchStep step = stepper.Step();
            if (step.Event == TSearchEvent::Ended) break;
            ++steps;
            switch (step.Event) {
            case TSearchEvent::Laid: {
                // On the first empty cell, in Cells order.
                const std::size_t first =
                    static_cast<std::size_t>(std::countr_zero(step.Placement.Mask));
                EXPECT_EQ(step.Placement.Anchor, gridOf[first]);
                for (std::size_t n = 0; n < first; ++n)
                    EXPECT_NE(stepper.Grid()[static_cast<std::size_t>(gridOf[n])], kEmptyCell);
                laid.push_back(step.Placement);
                break;
            }
            case TSearchEvent::Removed:
                ASSERT_FALSE(laid.empty());
                EXPECT_EQ(step.Placement.Mask, laid.back().Mask);
                EXPECT_EQ(step.Placement.Piece, laid.back().Piece);
                laid.pop_back();
                break;
            case TSearchEvent::Completed:
                found.push_back(stepper.Grid());
                break;
            case TSearchEvent::Ended:
                break;
            }
            ASSERT_EQ(stepper.Laid().size(), laid.size());
            ASSERT_EQ(stepper.Grid(), WithLaid(s.Cells, laid, gridOf)) << "step " << steps;
            ASSERT_EQ(stepper.Completions(), static_cast<std::int64_t>(found.size()));
        }
        EXPECT_EQ(found, expected);
        EXPECT_EQ(stepper.Completions(), count);
        EXPECT_EQ(stepper.Steps(), steps);
        EXPECT_TRUE(stepper.Ended());
        EXPECT_EQ(stepper.Grid(), s.Cells);
        EXPECT_EQ(stepper.Step().Event, TSearchEvent::Ended);
        EXPECT_EQ(stepper.Steps(), steps);
    }
}

// Positions without a completion: those the search walks in vain (random
// drops) end back on their start; those it does not start on (no free piece,
// the wrong number of empty cells) end at once, with no step.
TEST(SearchStepper, PositionsWithoutACompletionEnd) {
    int walked = 0, refused = 0;
    for (const TCase& c : Cases()) {
        const TSolver solver(c.Position);
        if (solver.Count(c.Position.Cells, c.Position.PieceStatus) != 0) continue;
        SCOPED_TRACE(c.Name);
        TSearchStepper stepper(solver, c.Position);
        std::int64_t steps = 0;
        while (stepper.Step().Event != TSearchEvent::Ended) ++steps;
        EXPECT_EQ(stepper.Completions(), 0);
        EXPECT_EQ(stepper.Grid(), c.Position.Cells);
        EXPECT_EQ(stepper.Steps(), steps);
        (steps > 0 ? walked : refused)++;
    }
    EXPECT_GE(walked, 2);
    EXPECT_EQ(refused, 2);
}

// The steps of a search allocate nothing: a time slice may run thousands.
TEST(SearchStepper, StepsAllocateNothing) {
    const TPuzzleState s = GameWithX(6, 1);
    const TSolver solver(s);
    TSearchStepper stepper(solver, s);
    const long before = gAllocations.load();
    std::int64_t completions = 0;
    for (int i = 0; i < 200000; ++i)
        if (stepper.Step().Event == TSearchEvent::Completed) ++completions;
    EXPECT_EQ(gAllocations.load(), before);
    EXPECT_GT(completions, 0);
}

} // namespace
} // namespace zz::stepper_test
