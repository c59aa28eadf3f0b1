#include "solve/daily_puzzle.h"

#include "core/xstart.h"
#include "solve/solver.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace zz {

namespace {

// A well-mixed number from a small one: consecutive days give unrelated
// choices. Fixed forever: changing it changes every day's puzzle.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The puzzle picks among the first few completions in the search's order,
// which is fixed, so that finding them takes a moment only.
constexpr int kSolutionsToPickFrom = 16;

} // namespace

TPuzzleState DailyPuzzle(int day) {
    std::uint64_t seed = Mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(day)));
    const auto next = [&seed](std::uint64_t n) {
        seed = Mix(seed);
        return static_cast<std::size_t>(seed % n);
    };

    const std::vector<TBoardRef> boards = BuiltInBoards();
    const TBoardRef& board = boards[next(boards.size())];
    // The starts at which the board has solutions (every built-in board has some).
    std::vector<int> starts;
    for (std::size_t k = 0; k < board->Starts().size(); ++k)
        if (board->Starts()[k].Count > 0) starts.push_back(static_cast<int>(k) + 1);
    TPuzzleState game = GameWithX(board, starts[next(starts.size())]);

    std::vector<TGrid> solutions;
    TSolver(game).SolveAll(game, [&](const TSolution& solution) {
        solutions.push_back(solution.Cells());
        return static_cast<int>(solutions.size()) < kSolutionsToPickFrom;
    });
    if (solutions.empty()) return game;
    const TGrid& solution = solutions[next(solutions.size())];

    std::array<int, kPaletteCount> pieces;
    std::iota(pieces.begin(), pieces.end(), 0);
    for (int i = kPaletteCount - 1; i > 0; --i)
        std::swap(pieces[static_cast<std::size_t>(i)],
                  pieces[next(static_cast<std::uint64_t>(i) + 1)]);
    std::sort(pieces.begin(), pieces.begin() + kDailyGivenPieces);
    for (int g = 0; g < kDailyGivenPieces; ++g) {
        const int p = pieces[static_cast<std::size_t>(g)];
        const auto letter = static_cast<std::uint8_t>(kPieceLetters[p]);
        for (std::size_t i = 0; i < solution.size(); ++i)
            if (solution[i] == letter) game.Cells[i] = letter;
        game.PieceStatus[static_cast<std::size_t>(p)] = kUsed;
        game.PlaceOrder[game.PlacedCount++] = static_cast<std::uint8_t>(p);
    }
    return game;
}

} // namespace zz
