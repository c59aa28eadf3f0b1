#include "solve/answer_file.h"
#include "tests/support/test_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zz {
namespace {

TEST(AnswerFile, FormatsOfTheFourRectangles) {
    struct TRow {
        int Kind;
        const char* Name;
        int Size, Grid;
    } rows[] = {{3, "BQUIN320.DAT", 82, 79},
                {4, "BQUIN415.DAT", 78, 75},
                {5, "BQUIN512.DAT", 74, 71},
                {6, "BQUIN610.DAT", 72, 69}};
    for (const TRow& r : rows) {
        const TAnswerFormat* f = AnswerFormatOf(r.Kind);
        ASSERT_NE(f, nullptr);
        EXPECT_STREQ(f->FileName, r.Name);
        EXPECT_EQ(f->RecordSize, r.Size);
        EXPECT_EQ(f->GridBytes, r.Grid);
        EXPECT_EQ(f->LineLength, r.Kind);
        EXPECT_EQ(f->LineCount * f->LineLength, 60);
    }
    EXPECT_EQ(AnswerFormatOf(2), nullptr);
    EXPECT_EQ(AnswerFormatOf(7), nullptr);
}

// A record of 15x4 built from a grid whose cell (c, r) holds 'a' + c and
// whose line ends hold 'B'.
std::array<std::uint8_t, kGridSize> PatternGrid(int rows, int columns) {
    std::array<std::uint8_t, kGridSize> cells;
    cells.fill(kBorderCell);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            cells[c * (rows + 1) + r] = static_cast<std::uint8_t>('a' + c);
    return cells;
}

TEST(AnswerFile, RecordLayout) {
    const TAnswerFormat& f = *AnswerFormatOf(4);
    std::string bytes;
    AppendAnswerRecord(f, 0x0102, PatternGrid(4, 15), bytes);
    ASSERT_EQ(bytes.size(), 78u);
    EXPECT_EQ(bytes[0], '\x02'); // Number, little-endian
    EXPECT_EQ(bytes[1], '\x01');
    for (int c = 0; c < 15; ++c) {
        EXPECT_EQ(bytes[2 + c * 5], 'B');
        for (int r = 0; r < 4; ++r) EXPECT_EQ(bytes[3 + c * 5 + r], 'a' + c);
    }
    EXPECT_EQ(bytes[77], '\0'); // the spare byte

    // 10x6: the grid starts at offset 2, its first cell is the byte at 3.
    bytes.clear();
    AppendAnswerRecord(*AnswerFormatOf(6), 7, PatternGrid(6, 10), bytes);
    ASSERT_EQ(bytes.size(), 72u);
    EXPECT_EQ(bytes[2], 'B');
    EXPECT_EQ(bytes[3], 'a');
    EXPECT_EQ(bytes[71], 'j');
}

TEST(AnswerFile, ReadsARecordIntoTheCellsLayout) {
    test::TTempDir dir;
    std::string bytes;
    for (int n = 1; n <= 3; ++n)
        AppendAnswerRecord(*AnswerFormatOf(4), static_cast<std::uint16_t>(n * 300),
                           PatternGrid(4, 15), bytes);
    test::WriteFileBytes("BQUIN415.DAT", bytes);
    TAnswerRecord record;
    ASSERT_EQ(ReadAnswerRecord("BQUIN415.DAT", 4, 2, record), TFileResult::Ok);
    EXPECT_EQ(record.Number, 900);
    for (int c = 0; c < 15; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_EQ(record.Grid[c * 5 + r], 'a' + c);
        if (c < 14) {
            EXPECT_EQ(record.Grid[c * 5 + 4], 'B'); // the next line's unread byte
        }
    }
    EXPECT_EQ(record.Grid[75], 0); // beyond the 75 bytes taken
}

TEST(AnswerFile, DamagedFilesAreRefusedAndChangeNothing) {
    test::TTempDir dir;
    std::string one;
    AppendAnswerRecord(*AnswerFormatOf(6), 1, PatternGrid(6, 10), one);
    test::WriteFileBytes("whole.dat", one + one);
    test::WriteFileBytes("short.dat", one + one.substr(0, 40));
    test::WriteFileBytes("tiny.dat", "xy");
    test::WriteFileBytes("empty.dat", "");
    std::filesystem::create_directory("folder.dat");
    struct TCase {
        const char* Path;
        int Kind;
        std::int64_t Index;
        TFileResult Expected;
    } cases[] = {
        {"whole.dat", 6, 1, TFileResult::Ok},
        {"whole.dat", 6, 2, TFileResult::OutOfRange},
        {"whole.dat", 6, -1, TFileResult::OutOfRange},
        {"whole.dat", 6, 1LL << 40, TFileResult::OutOfRange},
        {"short.dat", 6, 1, TFileResult::OutOfRange}, // a partial record is no record
        {"tiny.dat", 6, 0, TFileResult::OutOfRange},
        {"empty.dat", 3, 0, TFileResult::OutOfRange},
        {"missing.dat", 6, 0, TFileResult::NotFound},
        {"folder.dat", 6, 0, TFileResult::OpenFailed},
        {"whole.dat", 7, 0, TFileResult::OpenFailed},
    };
    for (const TCase& c : cases) {
        TAnswerRecord record;
        record.Number = 4242;
        record.Grid.fill('q');
        EXPECT_EQ(ReadAnswerRecord(c.Path, c.Kind, c.Index, record), c.Expected)
            << c.Path << " " << c.Index;
        if (c.Expected != TFileResult::Ok) {
            EXPECT_EQ(record.Number, 4242) << c.Path;
            EXPECT_EQ(record.Grid[0], 'q') << c.Path;
        }
    }
}

} // namespace
} // namespace zz
