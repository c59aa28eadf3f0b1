#include "store/shape_pages.h"

#include "core/xstart.h"
#include "platform/sjis.h"
#include "tests/support/boards.h"
#include "tests/support/test_dir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace zz {
namespace {

using test::ReadFileBytes;
using test::TTempDir;
using test::WriteFileBytes;

std::string RecordBytes(const TShapeRecord& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// A record as the game saves it: rectangle rectKind, X at start k, mirrored
// left to right when asked (the mirror button), by the player or the solver.
TShapeRecord SavedShape(int rectKind, int start, bool mirrored = false, bool solver = false,
                        TLocalTime when = {2001, 2, 3, 9, 5}) {
    TPuzzleState s;
    test::LoadCompletedBoard(s, rectKind, start);
    if (mirrored) s.Cells = test::MirroredCells(s, true);
    return MakeShapeRecord(s, solver ? kSolverAuthorName : FitUserName(ToSjis("青銅の亀")), when);
}

TEST(ShapeRecordIsWhole, SavedShapesOfEveryRectangleAreWhole) {
    // Of 20x3 only the first start has solutions.
    for (auto [kind, start] : {std::pair{3, 1}, {4, 1}, {4, 6}, {5, 1}, {5, 2}, {6, 1}, {6, 4}})
        for (bool mirrored : {false, true}) {
            SCOPED_TRACE(testing::Message() << kind << " start " << start << " " << mirrored);
            EXPECT_TRUE(
                ShapeRecordIsWhole(*RectangleBoard(kind), SavedShape(kind, start, mirrored)));
            EXPECT_TRUE(
                ShapeRecordIsWhole(*RectangleBoard(kind), SavedShape(kind, start, mirrored, true)));
        }
    // Codes of every 20x3 start share one file.
    TShapeRecord r = SavedShape(3, 1);
    std::memcpy(r.Code.data(), "0308", 5);
    EXPECT_TRUE(ShapeRecordIsWhole(*RectangleBoard(3), r));
    // An ASCII name, and one ending early at its zero byte.
    r = SavedShape(6, 1);
    std::memcpy(r.Author.data(), "Anne\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 21);
    EXPECT_TRUE(ShapeRecordIsWhole(*RectangleBoard(6), r));
}

// Each damage alone, on a whole 10x6 record.
TEST(ShapeRecordIsWhole, DamagedRecordsAreNot) {
    const TShapeRecord good = SavedShape(6, 1);
    const int stride = 7;
    struct TCase {
        const char* Name;
        std::function<void(TShapeRecord&)> Damage;
    } cases[] = {
        {"all 0xFF", [](TShapeRecord& r) { std::memset(&r, 0xFF, sizeof r); }},
        {"all zero", [](TShapeRecord& r) { std::memset(&r, 0, sizeof r); }},
        {"random bytes",
         [](TShapeRecord& r) {
             std::mt19937 random(7);
             auto* bytes = reinterpret_cast<unsigned char*>(&r);
             for (std::size_t i = 0; i < sizeof r; ++i)
                 bytes[i] = static_cast<unsigned char>(random());
         }},
        {"an empty cell", [&](TShapeRecord& r) { r.Grid[3 * stride + 2] = kEmptyCell; }},
        {"two cells of two pieces swapped",
         [&](TShapeRecord& r) {
             // Two neighbours of different letters: each piece loses its shape.
             for (int i = 0;; ++i)
                 if (r.Grid[static_cast<std::size_t>(i)] !=
                         r.Grid[static_cast<std::size_t>(i + 1)] &&
                     i % stride < 5) {
                     std::swap(r.Grid[static_cast<std::size_t>(i)],
                               r.Grid[static_cast<std::size_t>(i + 1)]);
                     break;
                 }
         }},
        {"a line's border byte", [&](TShapeRecord& r) { r.Grid[6] = 'X'; }},
        {"a border byte past the board", [](TShapeRecord& r) { r.Grid[79] = 0; }},
        {"a code of another rectangle",
         [](TShapeRecord& r) { std::memcpy(r.Code.data(), "0401", 5); }},
        {"a start the rectangle lacks",
         [](TShapeRecord& r) { std::memcpy(r.Code.data(), "0608", 5); }},
        {"a code without its zero", [](TShapeRecord& r) { r.Code[4] = '1'; }},
        {"a name without its zero", [](TShapeRecord& r) { r.Author[20] = ' '; }},
        {"a name with a lone lead byte", [](TShapeRecord& r) { r.Author[19] = '\x82'; }},
        {"a name with a bad trail byte",
         [](TShapeRecord& r) { std::memcpy(r.Author.data(), "\x82\x0A", 2); }},
        {"a name with a control character", [](TShapeRecord& r) { r.Author[18] = '\x1B'; }},
        {"a date of another form",
         [](TShapeRecord& r) { std::memcpy(r.Made.data(), "2001-02-03 09:05", 16); }},
        {"a date with a letter", [](TShapeRecord& r) { r.Made[15] = 'x'; }},
        {"a date without its zero", [](TShapeRecord& r) { r.Made[16] = ' '; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TShapeRecord r = good;
        c.Damage(r);
        EXPECT_FALSE(ShapeRecordIsWhole(*RectangleBoard(6), r));
    }
    // Another rectangle's whole record, and another board's.
    for (int kind = 3; kind <= 5; ++kind) {
        EXPECT_FALSE(ShapeRecordIsWhole(*RectangleBoard(kind), good)) << kind;
        EXPECT_FALSE(ShapeRecordIsWhole(*RectangleBoard(6), SavedShape(kind, 1))) << kind;
    }
    EXPECT_FALSE(ShapeRecordIsWhole(*SquareBoard(1), good));
}

// A file of whole and damaged records, identical copies and a record cut off
// at the end: what is whole, what is not, and where a record went.
TEST(ReadShapePages, CountsWholeAndDamagedRecordsAndFindsARecordByItsBytes) {
    TTempDir dir;
    const TShapeRecord a = SavedShape(6, 1), b = SavedShape(6, 1, true);
    const std::string damaged(123, '\xFF');
    // 0 a, 1 damaged, 2 b, 3 a, 4 damaged, 5 b, then 50 bytes of a record.
    const std::string file = RecordBytes(a) + damaged + RecordBytes(b) + RecordBytes(a) + damaged +
                             RecordBytes(b) + RecordBytes(a).substr(0, 50);
    WriteFileBytes("QUINW6_1.ANS", file);

    struct TCase {
        const TShapeRecord* Keep;
        std::int64_t Near, Found;
    } cases[] = {
        {&a, 3, 3},  // still where it was, though an earlier copy exists
        {&a, 2, 0},  // elsewhere: the first copy
        {&b, -1, 2}, // no place given
        {&b, 5, 5},
    };
    for (const TCase& c : cases) {
        TShapePages pages;
        std::int64_t found = -7;
        ASSERT_TRUE(
            ReadShapePages("QUINW6_1.ANS", *RectangleBoard(6), pages, c.Keep, c.Near, &found));
        EXPECT_EQ(found, c.Found) << c.Near;
        EXPECT_EQ(pages.Records, 6);
        EXPECT_EQ(pages.Whole, (std::vector<std::int32_t>{0, 2, 3, 5}));
        EXPECT_EQ(pages.Damaged, 3); // two records and the cut one
    }
    TShapeRecord other = SavedShape(6, 2);
    TShapePages pages;
    std::int64_t found = 0;
    ASSERT_TRUE(ReadShapePages("QUINW6_1.ANS", *RectangleBoard(6), pages, &other, 0, &found));
    EXPECT_EQ(found, -1);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), file); // reading writes nothing

    // Read as another rectangle's file, nothing of it is whole.
    ASSERT_TRUE(ReadShapePages("QUINW6_1.ANS", *RectangleBoard(5), pages));
    EXPECT_TRUE(pages.Whole.empty());
    EXPECT_EQ(pages.Damaged, 7);
}

// More records than one batch of the reading, with damage at a batch's edge.
TEST(ReadShapePages, ReadsPastItsBatches) {
    TTempDir dir;
    std::string file;
    for (int i = 0; i < 1500; ++i)
        file += i == 511 || i == 512 ? std::string(123, 'B') : RecordBytes(SavedShape(6, 1));
    WriteFileBytes("QUINW6_1.ANS", file);
    TShapePages pages;
    ASSERT_TRUE(ReadShapePages("QUINW6_1.ANS", *RectangleBoard(6), pages));
    EXPECT_EQ(pages.Records, 1500);
    EXPECT_EQ(pages.Damaged, 2);
    ASSERT_EQ(pages.Whole.size(), 1498u);
    EXPECT_EQ(pages.Whole[510], 510);
    EXPECT_EQ(pages.Whole[511], 513);
    EXPECT_EQ(pages.Whole.back(), 1499);
}

// No file, a folder, a pipe: not read, and what was read stays (a pipe is
// refused without waiting for a writer).
TEST(ReadShapePages, WhatCannotBeReadLeavesThePagesAsTheyWere) {
    TTempDir dir;
    TShapePages pages;
    pages.Records = 4;
    pages.Whole = {1, 2};
    ASSERT_EQ(::mkdir("DIR.ANS", 0755), 0);
    ASSERT_EQ(::mkfifo("PIPE.ANS", 0644), 0);
    for (const char* name : {"NONE.ANS", "DIR.ANS", "PIPE.ANS"}) {
        EXPECT_FALSE(ReadShapePages(name, *RectangleBoard(6), pages)) << name;
        EXPECT_EQ(pages.Records, 4);
        EXPECT_EQ(pages.Whole, (std::vector<std::int32_t>{1, 2}));
    }
    TFileStamp stamp;
    EXPECT_FALSE(StampOf("NONE.ANS", stamp));
}

// The stamp read with the records is the file's until it changes: an append,
// a replacement by a rename (even one of the same size), a rewrite in place.
TEST(ReadShapePages, TheStampChangesWithTheFile) {
    TTempDir dir;
    const std::string one = RecordBytes(SavedShape(6, 1)), two = RecordBytes(SavedShape(6, 2));
    WriteFileBytes("QUINW6_1.ANS", one);
    TShapePages pages;
    ASSERT_TRUE(ReadShapePages("QUINW6_1.ANS", *RectangleBoard(6), pages));
    TFileStamp now;
    ASSERT_TRUE(StampOf("QUINW6_1.ANS", now));
    EXPECT_EQ(now, pages.Stamp);

    const auto changed = [&] {
        TFileStamp after;
        return StampOf("QUINW6_1.ANS", after) && !(after == pages.Stamp);
    };
    WriteFileBytes("QUINW6_1.ANS", one + two);
    EXPECT_TRUE(changed());
    ASSERT_TRUE(ReadShapePages("QUINW6_1.ANS", *RectangleBoard(6), pages));
    WriteFileBytes("other", two + one);
    ASSERT_EQ(std::rename("other", "QUINW6_1.ANS"), 0);
    EXPECT_TRUE(changed());
    ASSERT_TRUE(ReadShapePages("QUINW6_1.ANS", *RectangleBoard(6), pages));
    EXPECT_EQ(pages.Whole, (std::vector<std::int32_t>{0, 1}));
}

} // namespace
} // namespace zz
