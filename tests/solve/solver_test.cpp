#include "core/xstart.h"
#include "solve/board_count.h"
#include "solve/solver.h"
#include "tests/support/boards.h"
#include "tests/support/reference_search.h"

#include <atomic>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zz {
namespace {

using test::Partial;
using test::TGrid;

std::vector<TGrid> EngineSolutions(const TPuzzleState& s, std::size_t limit = SIZE_MAX) {
    std::vector<TGrid> out;
    TSolver(s).SolveAll(s, [&](const TSolution& solution) {
        out.push_back(solution.Cells());
        return out.size() < limit;
    });
    return out;
}

std::vector<TGrid> ReferenceSolutions(const TPuzzleState& s, std::size_t limit = SIZE_MAX) {
    std::vector<TGrid> out;
    test::ReferenceSolve(s, [&](const TGrid& g) {
        out.push_back(g);
        return out.size() < limit;
    });
    return out;
}

// A small deterministic generator for the positions below.
struct TLcg {
    std::uint32_t State;
    std::uint32_t Next(std::uint32_t n) {
        State = State * 1664525u + 1013904223u;
        return (State >> 8) % n;
    }
};

// Drops up to `tries` pieces at random places where they fit: positions that
// mostly have no completion, some a few.
TPuzzleState RandomPosition(const TPuzzleState& base, TLcg& random, int tries) {
    TPuzzleState s = base;
    for (int t = 0; t < tries; ++t) {
        const int p = static_cast<int>(random.Next(kPaletteCount));
        if (s.PieceStatus[p] != kFree) continue;
        const int o = static_cast<int>(random.Next(static_cast<std::uint32_t>(s.OrientCount(p))));
        const int a =
            s.CellIndex(static_cast<int>(random.Next(static_cast<std::uint32_t>(s.LineCount()))),
                        static_cast<int>(random.Next(static_cast<std::uint32_t>(s.LineLength()))));
        const int cells[5] = {a, a + s.Offset(p, o, 0), a + s.Offset(p, o, 1),
                              a + s.Offset(p, o, 2), a + s.Offset(p, o, 3)};
        bool fits = true;
        for (int c : cells) fits = fits && s.Cells[c] == kEmptyCell;
        if (!fits) continue;
        for (int c : cells) s.Cells[c] = static_cast<std::uint8_t>(kPieceLetters[p]);
        s.PieceStatus[p] = kUsed;
    }
    return s;
}

TEST(Solver, SameCompletionsInTheSameOrderAsThePlainSearch) {
    // Positions of every rectangle: parts of solutions (which have at least
    // one completion) and random drops (mostly none).
    int positions = 0, withCompletions = 0;
    for (int kind = 3; kind <= 6; ++kind) {
        const auto& starts = RectangleBoard(kind)->Starts();
        TLcg random{static_cast<std::uint32_t>(kind)};
        for (int k = 1; k <= static_cast<int>(starts.size()); ++k) {
            const TPuzzleState base = GameWithX(kind, k);
            const std::vector<TGrid> full = EngineSolutions(base);
            std::vector<TPuzzleState> cases;
            for (std::size_t i = 0; i < full.size(); i += full.size() / 3 + 1)
                for (unsigned keep : {0x0007u, 0x0150u, 0x0429u, 0x00F0u, 0x0603u, 0x01A4u})
                    cases.push_back(Partial(base, full[i], keep));
            for (int tries : {6, 8, 10}) cases.push_back(RandomPosition(base, random, tries));

            for (const TPuzzleState& s : cases) {
                int placed = 0;
                for (int p = 0; p < kPaletteCount; ++p) placed += s.PieceStatus[p] == kUsed;
                if (placed < 3) continue; // the plain search is too slow below that
                const std::vector<TGrid> expected = ReferenceSolutions(s);
                ASSERT_EQ(EngineSolutions(s), expected)
                    << "rectangle " << kind << ", start " << k << ", position "
                    << std::string(s.Cells.begin(), s.Cells.begin() + 80);
                ++positions;
                withCompletions += !expected.empty();
            }
        }
    }
    EXPECT_GT(positions, 200);
    EXPECT_GT(withCompletions, 100);
}

TEST(Solver, WholeSearchesFromTheXAloneMatchThePlainSearch) {
    // The narrow rectangles are cheap enough for the plain search to run from
    // the X alone: every start of 20x3 and of 15x4.
    for (int kind : {3, 4})
        for (int k = 1; k <= static_cast<int>(RectangleBoard(kind)->Starts().size()); ++k) {
            const TPuzzleState s = GameWithX(kind, k);
            EXPECT_EQ(EngineSolutions(s), ReferenceSolutions(s)) << kind << "/" << k;
        }
}

// Boards other than the rectangles, searched through the neighbour tables:
// the 8x8 squares with their hole, and the 8x8 without its corners (a board a
// player may draw). Positions laid from their own solutions, and random ones.
TEST(Solver, OnAnyBoardTheSameCompletionsAsThePlainSearch) {
    TBoard corners(8, 8);
    for (const auto& [c, r] : {std::pair{0, 0}, {7, 0}, {0, 7}, {7, 7}}) corners.Set(c, r, false);
    std::vector<TBoardRef> boards = {SquareBoard(1), SquareBoard(2), SquareBoard(3), SquareBoard(4),
                                     TablesOf({TBoardFamily::Player, 1, corners, "corners"})};
    int positions = 0, withCompletions = 0;
    TLcg random{8};
    for (const TBoardRef& board : boards) {
        ASSERT_TRUE(TSolver(*board).Valid()) << board->Id();
        for (int k = 1; k <= static_cast<int>(board->Starts().size()); ++k) {
            const TPuzzleState base = GameWithX(board, k);
            const std::vector<TGrid> full = EngineSolutions(base, 40);
            std::vector<TPuzzleState> cases;
            for (std::size_t i = 0; i < full.size(); i += full.size() / 3 + 1)
                for (unsigned keep : {0x0007u, 0x0150u, 0x0429u, 0x00F0u})
                    cases.push_back(Partial(base, full[i], keep));
            for (int tries : {6, 8, 10}) cases.push_back(RandomPosition(base, random, tries));
            for (const TPuzzleState& s : cases) {
                int placed = 0;
                for (int p = 0; p < kPaletteCount; ++p) placed += s.PieceStatus[p] == kUsed;
                if (placed < 3) continue;
                const std::vector<TGrid> expected = ReferenceSolutions(s);
                ASSERT_EQ(EngineSolutions(s), expected) << board->Id() << ", start " << k;
                EXPECT_EQ(TSolver(s).Count(s.Cells, s.PieceStatus),
                          static_cast<std::int64_t>(expected.size()));
                ++positions;
                withCompletions += !expected.empty();
            }
        }
    }
    EXPECT_GT(positions, 60);
    EXPECT_GT(withCompletions, 30);
}

// The 8x8 square with a 2x2 hole: 65 solutions with the hole in the centre
// (Dana Scott, 1958) and 16,146 over every place of the hole, each solution
// counted once up to the square's turns and reflections. No solution is its
// own image (the twelve pieces differ), so a board with g symmetries has g
// fillings per solution, counted here from every place of the X.
TEST(Solver, TheEightByEightSquareHasThePublishedCounts) {
    std::int64_t total = 0;
    std::set<std::vector<bool>> seen; // the hole's places, one of each orbit
    for (int hc = 0; hc < 7; ++hc)
        for (int hr = 0; hr < 7; ++hr) {
            TBoard cells(8, 8);
            for (int c = hc; c < hc + 2; ++c)
                for (int r = hr; r < hr + 2; ++r) cells.Set(c, r, false);
            std::vector<bool> canonical;
            for (TSymmetry t : {TSymmetry::Identity, TSymmetry::FlipColumns, TSymmetry::FlipRows,
                                TSymmetry::Turn180, TSymmetry::FlipMain, TSymmetry::FlipAnti,
                                TSymmetry::TurnRight, TSymmetry::TurnLeft}) {
                std::vector<bool> image(64);
                for (int c = 0; c < 8; ++c)
                    for (int r = 0; r < 8; ++r) {
                        const TCell to = Transformed(t, {c, r}, 8, 8);
                        image[static_cast<std::size_t>(to.Column * 8 + to.Row)] = cells.Has(c, r);
                    }
                if (canonical.empty() || image < canonical) canonical = image;
            }
            if (!seen.insert(canonical).second) continue;
            const TBoardRef board = TablesOf({TBoardFamily::Player, 1, cells, "hole"});
            const TSolver solver(*board);
            std::int64_t fillings = 0;
            for (int c = 1; c < 7; ++c)
                for (int r = 1; r < 7; ++r) {
                    TPuzzleState s = GameOfBoard(board);
                    bool fits = true;
                    for (const auto& [dc, dr] :
                         {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                        fits = fits && cells.Has(c + dc, r + dr);
                        s.Cells[static_cast<std::size_t>(s.CellIndex(c + dc, r + dr))] = 'X';
                    }
                    if (!fits) continue;
                    s.PieceStatus[kPieceX] = kUsed;
                    fillings += solver.Count(s.Cells, s.PieceStatus);
                }
            const std::int64_t solutions =
                fillings / static_cast<std::int64_t>(board->Symmetries().size());
            if (hc == 3 && hr == 3) {
                EXPECT_EQ(solutions, 65);
                EXPECT_EQ(solutions, SquareBoard(1)->AnswerRecords());
            }
            total += solutions;
        }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(total, 16146);
}

// A board's solutions, each once up to its symmetries, as the board editor
// counts them: the rectangles' and the square's known numbers; a board that
// cannot be filled has none; a cancelled count says so.
TEST(Solver, TheSolutionsOfABoardOnceUpToItsSymmetries) {
    EXPECT_EQ(CountBoardSolutions(*RectangleBoard(6)), 2339);
    EXPECT_EQ(CountBoardSolutions(*RectangleBoard(5)), 1010);
    EXPECT_EQ(CountBoardSolutions(*RectangleBoard(3)), 2);
    EXPECT_EQ(CountBoardSolutions(*SquareBoard(1)), 65);
    TBoard apart(13, 5); // 30 cells, a gap, 30 cells
    for (int r = 0; r < 5; ++r) apart.Set(6, r, false);
    EXPECT_EQ(apart.CellCount(), 60);
    EXPECT_EQ(CountBoardSolutions(*TablesOf({TBoardFamily::Player, 1, apart, "apart"})), 0);
    EXPECT_EQ(CountBoardSolutions(*TablesOf({TBoardFamily::Player, 1, TBoard(8, 8), "64"})), 0);
    std::atomic<bool> cancel{true};
    int reports = 0;
    EXPECT_EQ(CountBoardSolutions(*RectangleBoard(6), &cancel, [&](int, int) { ++reports; }),
              std::nullopt);
    EXPECT_EQ(reports, 0);
    cancel = false;
    std::vector<std::pair<int, int>> seen;
    EXPECT_EQ(CountBoardSolutions(*RectangleBoard(4), &cancel,
                                  [&](int done, int starts) {
                                      seen.push_back({done, starts});
                                  }),
              368);
    EXPECT_EQ(seen.back(), (std::pair{6, 6}));
}

TEST(Solver, CountsOfEveryStart) {
    // Off an axis each solution of the rectangle has its X at exactly one
    // start; on an axis both mirror images have it there.
    for (int kind = 3; kind <= 6; ++kind) {
        TPuzzleState s;
        s = GameOfRectangle(kind);
        const TSolver solver(s);
        const auto& starts = RectangleBoard(kind)->Starts();
        for (int k = 1; k <= static_cast<int>(starts.size()); ++k) {
            TPuzzleState t = s;
            ApplyXStart(t, k);
            const int block = starts[static_cast<std::size_t>(k - 1)].Count;
            const bool axis = MirrorOf(t) != TSymmetry::Identity;
            EXPECT_EQ(solver.SolveAll(t, [](const TSolution&) { return true; }),
                      axis ? 2 * block : block)
                << kind << "/" << k;
        }
    }
}

TEST(Solver, StopsWhenTheCallbackSaysSo) {
    const TPuzzleState s = GameWithX(5, 2);
    std::vector<TGrid> seen;
    const std::int64_t reported = TSolver(s).SolveAll(s, [&](const TSolution& solution) {
        seen.push_back(solution.Cells());
        return seen.size() < 3;
    });
    EXPECT_EQ(reported, 3);
    const std::vector<TGrid> all = EngineSolutions(s);
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(seen, std::vector<TGrid>(all.begin(), all.begin() + 3));
}

TEST(Solver, PlacementsDescribeThePiecesLaid) {
    // Each placement is a free piece in one of its usable orientations,
    // anchored at the first empty cell of the board at that point.
    TPuzzleState s = GameWithX(6, 3);
    const TGrid start = s.Cells;
    int checked = 0;
    TSolver(s).SolveAll(s, [&](const TSolution& solution) {
        TGrid grid = start;
        unsigned used = 0;
        for (const TPlacement& p : solution.Placements()) {
            EXPECT_LT(p.Piece, kPaletteCount);
            EXPECT_FALSE(used >> p.Piece & 1);
            used |= 1u << p.Piece;
            EXPECT_LT(p.Orient, s.OrientCount(p.Piece));
            int first = 0;
            while (grid[first] != kEmptyCell) ++first;
            EXPECT_EQ(p.Anchor, first);
            EXPECT_EQ(std::popcount(p.Mask), 5);
            grid[p.Anchor] = static_cast<std::uint8_t>(kPieceLetters[p.Piece]);
            for (int k = 0; k < 4; ++k)
                grid[p.Anchor + s.Offset(p.Piece, p.Orient, k)] =
                    static_cast<std::uint8_t>(kPieceLetters[p.Piece]);
        }
        EXPECT_EQ(used, (1u << kPaletteCount) - 1);
        EXPECT_EQ(grid, solution.Cells());
        return ++checked < 20;
    });
    EXPECT_EQ(checked, 20);
}

TEST(Solver, PositionsWithoutACompletion) {
    const TPuzzleState x = GameWithX(6, 1);
    struct TCase {
        const char* Name;
        TPuzzleState State;
    };
    std::vector<TCase> cases;
    TPuzzleState noX;
    noX = GameOfRectangle(6); // no X: the empty cells are not five per free piece
    cases.push_back({"no X", noX});
    TPuzzleState complete = x;
    complete.Cells = EngineSolutions(x, 1).at(0);
    complete.PieceStatus.fill(kUsed);
    cases.push_back({"complete board", complete});
    TPuzzleState extraFree = x;
    extraFree.PieceStatus[0] = kFree;
    extraFree.Cells[extraFree.CellIndex(9, 5)] = 'N'; // N on the board but marked free
    cases.push_back({"inconsistent status", extraFree});
    TPuzzleState hole = x;
    hole.Cells[hole.CellIndex(0, 0)] = 'N';
    hole.Cells[hole.CellIndex(0, 5)] = 'N'; // a corner cut off by a stray cell
    hole.PieceStatus[0] = kUsed;
    cases.push_back({"stray cells", hole});
    for (const TCase& c : cases) {
        EXPECT_EQ(TSolver(c.State).SolveAll(c.State, [](const TSolution&) { return true; }), 0)
            << c.Name;
    }

    // A board of other than sixty cells gives a solver that finds nothing.
    const TSolver none(*TablesOf({TBoardFamily::Player, 1, TBoard(8, 8), "64"}));
    EXPECT_FALSE(none.Valid());
    EXPECT_EQ(none.SolveAll(x, [](const TSolution&) { return true; }), 0);
}

// ---- The count and the hint --------------------------------------------------

std::int64_t ReferenceCount(const TPuzzleState& s) {
    std::int64_t n = 0;
    test::ReferenceSolve(s, [&](const TGrid&) { return ++n > 0; });
    return n;
}

TEST(SolverCount, EqualsThePlainSearchOnPositionsOfEveryRectangle) {
    // Parts of solutions (at least one completion each) and random drops
    // (mostly none), from every start of every rectangle.
    int positions = 0, withNone = 0, withMany = 0;
    for (int kind = 3; kind <= 6; ++kind) {
        TLcg random{static_cast<std::uint32_t>(100 + kind)};
        for (int k = 1; k <= static_cast<int>(RectangleBoard(kind)->Starts().size()); ++k) {
            const TPuzzleState base = GameWithX(kind, k);
            const TSolver solver(base);
            const std::vector<TGrid> full = EngineSolutions(base, 40);
            std::vector<TPuzzleState> cases;
            for (std::size_t i = 0; i < full.size(); i += 13)
                for (unsigned keep : {0x0007u, 0x0150u, 0x0429u, 0x0603u, 0x07FEu})
                    cases.push_back(Partial(base, full[i], keep));
            for (int tries : {5, 7, 9, 12}) cases.push_back(RandomPosition(base, random, tries));
            for (const TPuzzleState& s : cases) {
                int placed = 0;
                for (int p = 0; p < kPaletteCount; ++p) placed += s.PieceStatus[p] == kUsed;
                if (placed < 3) continue; // the plain search is too slow below that
                const std::int64_t expected = ReferenceCount(s);
                ASSERT_EQ(solver.Count(s.Cells, s.PieceStatus), expected)
                    << "rectangle " << kind << ", start " << k << ", position "
                    << std::string(s.Cells.begin(), s.Cells.begin() + 80);
                ++positions;
                withNone += expected == 0;
                withMany += expected > 1;
            }
        }
    }
    EXPECT_GT(positions, 150);
    EXPECT_GT(withNone, 10);
    EXPECT_GT(withMany, 20);
}

TEST(SolverCount, FromTheXAloneEqualsTheSolutionsOfEveryStart) {
    // The narrow rectangles against the plain search itself, all four against
    // the engine's enumeration (checked against the plain search above).
    for (int kind = 3; kind <= 6; ++kind)
        for (int k = 1; k <= static_cast<int>(RectangleBoard(kind)->Starts().size()); ++k) {
            const TPuzzleState s = GameWithX(kind, k);
            const TSolver solver(s);
            const std::int64_t count = solver.Count(s.Cells, s.PieceStatus);
            EXPECT_EQ(count, solver.SolveAll(s, [](const TSolution&) { return true; }))
                << kind << "/" << k;
            if (kind <= 4) {
                EXPECT_EQ(count, ReferenceCount(s)) << kind << "/" << k;
            }
        }
}

TEST(SolverCount, PositionsWithoutACompletionAndCutCounts) {
    const TPuzzleState x = GameWithX(6, 1);
    const TSolver solver(x);
    TPuzzleState complete = x;
    complete.Cells = EngineSolutions(x, 1).at(0);
    complete.PieceStatus.fill(kUsed);
    EXPECT_EQ(solver.Count(complete.Cells, complete.PieceStatus), 0);
    TPuzzleState hole = x;
    hole.Cells[hole.CellIndex(0, 0)] = 'N';
    hole.Cells[hole.CellIndex(0, 5)] = 'N';
    hole.PieceStatus[0] = kUsed;
    EXPECT_EQ(solver.Count(hole.Cells, hole.PieceStatus), 0);
    EXPECT_EQ(TSolver(*TablesOf({TBoardFamily::Player, 1, TBoard(8, 8), "64"}))
                  .Count(x.Cells, x.PieceStatus),
              0);

    // A cancelled count and one over its budget say so, and leave nothing
    // behind that would spoil the next count.
    std::atomic<bool> cancel{true};
    EXPECT_EQ(solver.Count(x.Cells, x.PieceStatus, {&cancel, 0}), TSolver::kCountCut);
    EXPECT_EQ(solver.Count(x.Cells, x.PieceStatus, {nullptr, 5000}), TSolver::kCountCut);
    EXPECT_EQ(solver.Count(x.Cells, x.PieceStatus), 442);
}

TEST(SolverHint, FirstPieceOfTheFirstCompletion) {
    for (int kind = 3; kind <= 6; ++kind) {
        TLcg random{static_cast<std::uint32_t>(200 + kind)};
        const TPuzzleState base = GameWithX(kind, 1);
        const TSolver solver(base);
        const std::vector<TGrid> full = EngineSolutions(base, 30);
        std::vector<TPuzzleState> cases = {base};
        for (unsigned keep : {0x0007u, 0x0150u, 0x03FEu})
            cases.push_back(Partial(base, full.back(), keep));
        for (int tries : {5, 8}) cases.push_back(RandomPosition(base, random, tries));
        for (const TPuzzleState& s : cases) {
            const TPuzzleState before = s;
            const std::optional<TPlacement> hint = solver.FirstLaid(s.Cells, s.PieceStatus);
            EXPECT_EQ(s.Cells, before.Cells);
            std::optional<TGrid> first;
            int placed = 0;
            for (int p = 0; p < kPaletteCount; ++p) placed += s.PieceStatus[p] == kUsed;
            if (placed >= 3 || &s == &cases.front()) {
                const std::vector<TGrid> ref = ReferenceSolutions(s, 1);
                if (!ref.empty()) first = ref.front();
            }
            if (!first) {
                if (placed >= 3) {
                    EXPECT_FALSE(hint.has_value()) << kind;
                }
                continue;
            }
            ASSERT_TRUE(hint.has_value()) << kind;
            // The piece that the first completion puts on the first empty cell.
            int a = 0;
            while (s.Cells[a] != kEmptyCell) ++a;
            EXPECT_EQ(hint->Anchor, a);
            EXPECT_EQ(static_cast<char>((*first)[a]), kPieceLetters[hint->Piece]);
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(static_cast<char>((*first)[a + s.Offset(hint->Piece, hint->Orient, k)]),
                          kPieceLetters[hint->Piece]);
        }
    }
}

} // namespace
} // namespace zz
