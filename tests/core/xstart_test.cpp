#include "core/xstart.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace zz {
namespace {

std::string Code(const TPuzzleState& s) {
    return std::string(StartCode(s));
}

TEST(XStart, OnlyTheMarkedCellsAreStarts) {
    // The marked cells of each rectangle, by (column, row).
    struct TRow {
        int Kind;
        std::set<std::pair<int, int>> Marks;
    } rows[] = {
        {3, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}}},
        {4, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}},
        {5, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {6, {{2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
    };
    for (const TRow& row : rows) {
        const TPuzzleState empty = GameOfRectangle(row.Kind);
        for (int c = 0; c < empty.LineCount(); ++c)
            for (int r = 0; r < empty.LineLength(); ++r) {
                TPuzzleState s = empty;
                const bool chosen = SelectXStart(s, c, r);
                EXPECT_EQ(chosen, row.Marks.count({c, r}) == 1) << row.Kind << ":" << c << "," << r;
                if (!chosen) {
                    EXPECT_EQ(s.Cells, empty.Cells);
                }
            }
    }
}

// A chosen start: the X as a plus around the cell, no other piece yet, and
// the start's code, shape file, answers and mirror; a cell that is no start
// is refused first.
TEST(XStart, AChosenStartPlacesTheXAndNamesItsFilesAndAnswers) {
    struct TCase {
        int Kind, Column, Row;
        const char* Code;
        const char* ShapeFile;
        int First, Last;
        const char* Caption;
        TSymmetry Mirror;
    } cases[] = {
        {6, 1, 2, "0601", "QUINW6_1.ANS", 0, 441, "(1-442)", TSymmetry::Identity},
        {5, 5, 2, "0509", "QUINW5_9.ANS", 985, 1009, "(986-1010)", TSymmetry::FlipRows},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Code);
        TPuzzleState s = GameOfRectangle(t.Kind);
        EXPECT_FALSE(SelectXStart(s, 1, 1));
        ASSERT_TRUE(SelectXStart(s, t.Column, t.Row));
        const int c = t.Column, r = t.Row;
        for (auto [x, y] : {std::pair{c - 1, r}, {c, r - 1}, {c, r}, {c, r + 1}, {c + 1, r}})
            EXPECT_EQ(s.Cell(x, y), 'X') << x << "," << y;
        int xs = 0;
        for (std::uint8_t b : s.Cells) xs += b == 'X';
        EXPECT_EQ(xs, 5);
        EXPECT_EQ(Code(s), t.Code);
        EXPECT_EQ(ShapeFileOf(s), t.ShapeFile);
        EXPECT_EQ(StartOf(s)->First, t.First);
        EXPECT_EQ(StartOf(s)->Last(), t.Last);
        EXPECT_EQ(StartOf(s)->Caption(), t.Caption);
        EXPECT_EQ(MirrorOf(s), t.Mirror);
        EXPECT_EQ(s.PieceStatus[kPieceX], kUsed);
        EXPECT_EQ(s.PlacedCount, 0);
        for (std::uint8_t slot : s.PlaceOrder) EXPECT_EQ(slot, kNone);
        for (int p = 0; p < kPieceX; ++p) EXPECT_EQ(s.PieceStatus[p], kFree);
    }
}

// The mirror of a start: top-bottom on the 20x3 and on the 12x5's middle
// row, left-right on the 15x4's middle column, none elsewhere.
TEST(XStart, MirrorOfEveryStart) {
    for (int kind = 3; kind <= 6; ++kind) {
        const auto& starts = RectangleBoard(kind)->Starts();
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const TPuzzleState s = GameWithX(kind, static_cast<int>(k) + 1);
            const TCell at = starts[k].Place.Centre;
            const bool column = kind == 4 && k + 1 == 6;
            const bool row = kind == 3 || (kind == 5 && at.Row == 2);
            EXPECT_EQ(MirrorOf(s), column ? TSymmetry::FlipColumns
                                   : row  ? TSymmetry::FlipRows
                                          : TSymmetry::Identity)
                << kind << "/" << k + 1;
            // Where there is a mirror, the X really lies on its axis.
            if (column) {
                EXPECT_EQ(2 * at.Column, s.LineCount() - 1);
            }
            if (row) {
                EXPECT_EQ(2 * at.Row, s.LineLength() - 1);
            }
        }
    }
}

TEST(XStart, SegmentsAreConsecutiveAndCaptionsFollowThem) {
    const int totals[] = {0, 0, 0, 0, 368, 1010, 2339};
    for (int kind = 4; kind <= 6; ++kind) {
        int next = 0;
        int k = 0;
        for (const TStart& s : RectangleBoard(kind)->Starts()) {
            ++k;
            EXPECT_EQ(s.First, next);
            EXPECT_GE(s.Last(), s.First);
            EXPECT_EQ(s.Caption(),
                      "(" + std::to_string(s.First + 1) + "-" + std::to_string(s.Last() + 1) + ")");
            EXPECT_EQ(std::string(s.Code), "0" + std::to_string(kind) + "0" + std::to_string(k));
            EXPECT_EQ(std::string(s.ShapeFile),
                      "QUINW" + std::to_string(kind) + "_" + std::to_string(k) + ".ANS");
            next = s.Last() + 1;
        }
        EXPECT_EQ(next, totals[kind]);
    }
}

} // namespace
} // namespace zz
