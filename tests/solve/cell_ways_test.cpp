// The ways to cover each empty cell against a count from first principles:
// the twelve pentominoes drawn here as pictures, turned and flipped into
// every distinct shape, tried at every place on the board.
#include "core/xstart.h"
#include "solve/cell_ways.h"
#include "tests/support/boards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zz {
namespace {

using TShape = std::vector<std::pair<int, int>>; // (column, row), normalised

// Each piece as five '#' in a picture of rows.
const std::pair<char, std::vector<std::string>> kPictures[] = {
    {'N', {"##..", ".###"}},
    {'Y', {"####", ".#.."}},
    {'V', {"#..", "#..", "###"}},
    {'L', {"####", "#..."}},
    {'U', {"#.#", "###"}},
    {'W', {"#..", "##.", ".##"}},
    {'F', {".##", "##.", ".#."}},
    {'Z', {"##.", ".#.", ".##"}},
    {'T', {"###", ".#.", ".#."}},
    {'P', {"##", "##", "#."}},
    {'I', {"#####"}},
};

TShape Normalised(TShape s) {
    int c0 = 1000, r0 = 1000;
    for (const auto& [c, r] : s) c0 = std::min(c0, c), r0 = std::min(r0, r);
    for (auto& [c, r] : s) c -= c0, r -= r0;
    std::sort(s.begin(), s.end());
    return s;
}

// Every distinct orientation of a piece.
std::set<TShape> ShapesOf(char letter) {
    TShape base;
    for (const auto& [l, rows] : kPictures)
        if (l == letter)
            for (int r = 0; r < static_cast<int>(rows.size()); ++r)
                for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c)
                    if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#')
                        base.emplace_back(c, r);
    EXPECT_EQ(base.size(), 5u) << letter;
    std::set<TShape> shapes;
    TShape s = base;
    for (int flip = 0; flip < 2; ++flip) {
        for (int turn = 0; turn < 4; ++turn) {
            shapes.insert(Normalised(s));
            for (auto& [c, r] : s) std::tie(c, r) = std::pair{-r, c}; // a quarter turn
        }
        for (auto& [c, r] : s) c = -c;
    }
    return shapes;
}

// The ways of cell (column, row), counted placement by placement.
int PlainWays(const TPuzzleState& s, int column, int row) {
    const auto empty = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < s.LineCount() && r < s.LineLength() &&
               s.Cell(c, r) == kEmptyCell;
    };
    if (!empty(column, row)) return 0;
    int ways = 0;
    for (int p = 0; p < kPaletteCount; ++p) {
        if (s.PieceStatus[static_cast<std::size_t>(p)] != kFree) continue;
        for (const TShape& shape : ShapesOf(kPieceLetters[p]))
            for (const auto& [dc, dr] : shape) { // the shape's cell that lies on (column, row)
                bool fits = true;
                for (const auto& [c, r] : shape)
                    fits = fits && empty(column - dc + c, row - dr + r);
                ways += fits;
            }
    }
    return ways;
}

void Lay(TPuzzleState& s, const test::TMove& m) {
    const int a = s.CellIndex(m.Column, m.Row);
    for (int k = -1; k < 4; ++k)
        s.Cells[static_cast<std::size_t>(k < 0 ? a : a + s.Offset(m.Piece, m.Orient, k))] =
            static_cast<std::uint8_t>(kPieceLetters[m.Piece]);
    s.PieceStatus[static_cast<std::size_t>(m.Piece)] = kUsed;
}

TEST(CellWays, EveryCellAndTheHardestAgreeWithAPlainCount) {
    std::vector<std::pair<std::string, TPuzzleState>> positions;
    positions.emplace_back("10x6 start 1", GameWithX(6, 1));
    TPuzzleState played = GameWithX(6, 1);
    for (int i = 0; i < 4; ++i) Lay(played, test::kTenBySixGame[i]);
    positions.emplace_back("10x6 four pieces", played);
    Lay(played, test::kTenBySixGame[6]); // out of order: another corner of the search
    positions.emplace_back("10x6 five pieces", played);
    positions.emplace_back("20x3 start 1", GameWithX(3, 1));
    positions.emplace_back("8x8 hole", GameWithX(SquareBoard(1), 1));
    positions.emplace_back("8x8 hole start 2", GameWithX(SquareBoard(3), 2));
    for (const auto& [name, s] : positions) {
        SCOPED_TRACE(name);
        const std::array<int, kGridSize> ways = CellWays(s);
        std::optional<THardestCell> plain;
        for (int c = 0; c < s.LineCount(); ++c)
            for (int r = 0; r < s.LineLength(); ++r) {
                const int g = s.CellIndex(c, r);
                const int n = PlainWays(s, c, r);
                EXPECT_EQ(ways[static_cast<std::size_t>(g)], n) << c << "," << r;
                if (s.Cell(c, r) == kEmptyCell && (!plain || n < plain->Ways))
                    plain = THardestCell{g, n};
            }
        ASSERT_TRUE(plain);
        EXPECT_EQ(HardestCell(s), plain);
    }
}

TEST(CellWays, AFullBoardHasNoHardestCellAndADeadCellHasNoWay) {
    TPuzzleState full;
    test::LoadCompletedBoard(full, 6, 1);
    EXPECT_EQ(HardestCell(full), std::nullopt);
    // A corner cell walled in: no piece reaches it, though later cells have
    // none either.
    TPuzzleState s = GameWithX(6, 1);
    for (const auto& [c, r] : {std::pair{0, 1}, {1, 0}, {9, 4}, {8, 5}})
        s.Cells[static_cast<std::size_t>(s.CellIndex(c, r))] = 'B';
    const auto hardest = HardestCell(s);
    ASSERT_TRUE(hardest);
    EXPECT_EQ(*hardest, (THardestCell{s.CellIndex(0, 0), 0}));
}

} // namespace
} // namespace zz
