/*
 * Checks TRecordFile, which treats a file as a row of records of one fixed size, five bytes here,
 * numbered from 0. A test opens the file, seeks to a record, and reads or writes; success moves
 * the position on past what was handled, and a position equal to RecordCount is the place to
 * append. Records are runs of one letter, so the bytes compared after Close show which record
 * landed where.
 */
#include "platform/record_file.h"
#include "tests/support/test_dir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace zz {
namespace {

using test::ReadFileBytes;
using test::TTempDir;
using test::WriteFileBytes;

// The string returned is a temporary: its data() holds until the end of the full expression, long
// enough for the Write call it is passed to.
std::string Record(char c) {
    return std::string(5, c);
}

TEST(RecordFile, CreatesAppendsAndReadsWholeRecords) {
    TTempDir dir;
    TRecordFile f(5);
    ASSERT_EQ(f.OpenOrCreate("R.DAT"), TFileResult::Ok);
    EXPECT_EQ(f.RecordCount(), 0);
    ASSERT_EQ(f.Seek(0), TFileResult::Ok);
    ASSERT_EQ(f.Write(Record('a').data()), TFileResult::Ok);
    ASSERT_EQ(f.Write(Record('b').data()), TFileResult::Ok);
    EXPECT_EQ(f.RecordCount(), 2);
    f.Close();
    EXPECT_EQ(ReadFileBytes("R.DAT"), "aaaaabbbbb");

    ASSERT_EQ(f.OpenRead("R.DAT"), TFileResult::Ok);
    char buffer[5];
    ASSERT_EQ(f.Seek(1), TFileResult::Ok);
    ASSERT_EQ(f.Read(buffer), TFileResult::Ok);
    EXPECT_EQ(std::string(buffer, 5), Record('b'));
    // Reading record 1 moved the position to 2, the count, where nothing is left to read. Seek
    // would accept 2 as the place to append, but 3 would leave a gap.
    EXPECT_EQ(f.Read(buffer), TFileResult::OutOfRange);
    EXPECT_EQ(f.Seek(3), TFileResult::OutOfRange);
    EXPECT_EQ(f.Seek(-1), TFileResult::OutOfRange);
}

TEST(RecordFile, PartialTailIsNotARecordAndAppendsStayAligned) {
    TTempDir dir;
    WriteFileBytes("R.DAT", "aaaaabbbbbcc");
    TRecordFile f(5);
    ASSERT_EQ(f.OpenUpdate("R.DAT"), TFileResult::Ok);
    EXPECT_EQ(f.RecordCount(), 2);
    char buffer[5];
    ASSERT_EQ(f.Seek(2), TFileResult::Ok);
    EXPECT_EQ(f.Read(buffer), TFileResult::OutOfRange);
    ASSERT_EQ(f.Seek(f.RecordCount()), TFileResult::Ok);
    // Twelve bytes hold two whole records and two spare bytes. The append goes to offset 2 * 5 =
    // 10, not to the end at 12, so it covers the cc and the file becomes 15 bytes long.
    ASSERT_EQ(f.Write(Record('d').data()), TFileResult::Ok);
    f.Close();
    EXPECT_EQ(ReadFileBytes("R.DAT"), "aaaaabbbbbddddd");
}

TEST(RecordFile, ReadManyTakesOnlyWholeRecordsTheFileHolds) {
    TTempDir dir;
    WriteFileBytes("R.DAT", "aaaaabbbbbcccccdd");
    TRecordFile f(5);
    ASSERT_EQ(f.OpenRead("R.DAT"), TFileResult::Ok);
    std::string buffer(15, '-');
    // The file has 17 bytes, three whole records and two over. From position 1 two records remain,
    // so a count of 3 is one too many.
    ASSERT_EQ(f.Seek(1), TFileResult::Ok);
    // More than the file holds whole (the partial tail is none), or a
    // negative count: refused, the buffer and the position unchanged.
    for (std::int64_t count : {3, -1}) {
        EXPECT_EQ(f.ReadMany(buffer.data(), count), TFileResult::OutOfRange) << count;
        EXPECT_EQ(f.Position(), 1);
    }
    EXPECT_EQ(buffer, std::string(15, '-'));
    ASSERT_EQ(f.ReadMany(buffer.data(), 2), TFileResult::Ok);
    EXPECT_EQ(buffer.substr(0, 10), "bbbbbccccc");
    EXPECT_EQ(f.Position(), 3);
    EXPECT_EQ(f.ReadMany(buffer.data(), 0), TFileResult::Ok);
    EXPECT_EQ(f.ReadMany(buffer.data(), 1), TFileResult::OutOfRange);
}

TEST(RecordFile, OpenFailures) {
    TTempDir dir;
    TRecordFile f(5);
    EXPECT_EQ(f.OpenRead("MISSING.DAT"), TFileResult::NotFound);
    EXPECT_EQ(f.OpenUpdate("MISSING.DAT"), TFileResult::NotFound);
    EXPECT_FALSE(f.IsOpen());
    ASSERT_EQ(::mkdir("folder", 0755), 0);
    EXPECT_EQ(f.OpenRead("folder"), TFileResult::OpenFailed);
    ASSERT_EQ(::mkfifo("pipe", 0644), 0); // refused at once, not waited on
    EXPECT_EQ(f.OpenRead("pipe"), TFileResult::OpenFailed);
    EXPECT_EQ(f.OpenOrCreate("pipe"), TFileResult::OpenFailed);
    char buffer[5];
    EXPECT_EQ(f.Read(buffer), TFileResult::NotOpen);
    EXPECT_EQ(f.Write(buffer), TFileResult::NotOpen);
    EXPECT_TRUE(PathExists("folder"));
    EXPECT_FALSE(PathExists("MISSING.DAT"));
}

TEST(RecordFile, WriteOnAReadOnlyOpenFailsAndChangesNothing) {
    TTempDir dir;
    WriteFileBytes("R.DAT", "aaaaa");
    TRecordFile f(5);
    ASSERT_EQ(f.OpenRead("R.DAT"), TFileResult::Ok);
    ASSERT_EQ(f.Seek(1), TFileResult::Ok);
    EXPECT_EQ(f.Write(Record('z').data()), TFileResult::WriteFailed);
    f.Close();
    EXPECT_EQ(ReadFileBytes("R.DAT"), "aaaaa");
}

TEST(RecordFile, ShortAppendIsRolledBack) {
    TTempDir dir;
    WriteFileBytes("R.DAT", "aaaaa");
    TRecordFile f(5);
    ASSERT_EQ(f.OpenUpdate("R.DAT"), TFileResult::Ok);
    ASSERT_EQ(f.Seek(1), TFileResult::Ok);
    // A file size limit of 7 bytes lets only two bytes of the record through,
    // as a full disk would.
    TFileResult result = TFileResult::Ok;
    ASSERT_TRUE(test::WithFileSizeLimit(7, [&] { result = f.Write(Record('b').data()); }));
    EXPECT_EQ(result, TFileResult::WriteFailed);
    f.Close();
    // Without the rollback the file would be aaaaabb, seven bytes with a partial tail.
    EXPECT_EQ(ReadFileBytes("R.DAT"), "aaaaa");
}

} // namespace
} // namespace zz
