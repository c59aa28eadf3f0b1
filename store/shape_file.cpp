#include "store/shape_file.h"

#include "platform/file_replace.h"
#include "platform/posix_io.h"
#include "platform/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zz {
namespace {

// Whether a board's lines fit in the 80 bytes of a stored grid as they are;
// every built-in board's do.
bool LinesFit(const TBoardTables& board) {
    return board.LineCount() * board.LineStride() <= 80;
}

// Compares every board cell of two grids in the Cells layout.
bool SameCells(const TBoardTables& board, const TGrid& a, const TGrid& b) {
    for (int c = 0; c < board.LineCount(); ++c)
        for (int r = 0; r < board.LineLength(); ++r) {
            if (!board.Board().Has(c, r)) continue;
            const auto at = static_cast<std::size_t>(board.CellIndex(c, r));
            if (a[at] != b[at]) return false;
        }
    return true;
}

} // namespace

const std::array<char, 21> kSolverAuthorName = {
    '\x82', '\x62', '\x82', '\x8F', '\x82', '\x8D', // Ｃｏｍ
    '\x81', '\x40',                                 // full-width space
    '\x82', '\xBF', '\x82', '\xE1', '\x82', '\xF1', // ちゃん
    ' ',    ' ',    ' ',    ' ',    ' ',    ' ',    '\0',
};

std::string FormatMadeTime(const TLocalTime& t) {
    // Clamped so the text is always exactly 16 characters.
    const auto clamp = [](int v, int hi) { return std::clamp(v, 0, hi); };
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", clamp(t.Year, 9999),
                  clamp(t.Month, 99), clamp(t.Day, 99), clamp(t.Hour, 99), clamp(t.Minute, 99));
    return text;
}

TShapeRecord MakeShapeRecord(const TPuzzleState& state, const TUserName& author,
                             const TLocalTime& now) {
    TShapeRecord record{};
    record.Author = author;
    const std::string_view code = StartCode(state);
    std::copy_n(code.begin(), std::min<std::size_t>(code.size(), 4), record.Code.begin());
    const std::string made = FormatMadeTime(now);
    std::copy_n(made.begin(), std::min<std::size_t>(made.size(), 16), record.Made.begin());
    record.Grid = RecordGrid(*state.Board, state.Cells);
    return record;
}

std::array<std::uint8_t, 80> RecordGrid(const TBoardTables& board, const TGrid& cells) {
    std::array<std::uint8_t, 80> grid;
    if (LinesFit(board)) {
        std::copy_n(cells.begin(), grid.size(), grid.begin());
        return grid;
    }
    grid.fill(kBorderCell);
    std::size_t n = 0;
    for (int c = 0; c < board.LineCount(); ++c)
        for (int r = 0; r < board.LineLength(); ++r)
            if (board.Board().Has(c, r) && n < grid.size())
                grid[n++] = cells[static_cast<std::size_t>(board.CellIndex(c, r))];
    return grid;
}

TGrid CellsOfRecord(const TBoardTables& board, const std::array<std::uint8_t, 80>& grid) {
    TGrid cells = board.EmptyGrid();
    if (LinesFit(board)) {
        for (int c = 0; c < board.LineCount(); ++c)
            for (int r = 0; r < board.LineLength(); ++r)
                if (board.Board().Has(c, r)) {
                    const auto at = static_cast<std::size_t>(board.CellIndex(c, r));
                    cells[at] = grid[at];
                }
        return cells;
    }
    std::size_t n = 0;
    for (int c = 0; c < board.LineCount(); ++c)
        for (int r = 0; r < board.LineLength(); ++r)
            if (board.Board().Has(c, r) && n < grid.size())
                cells[static_cast<std::size_t>(board.CellIndex(c, r))] = grid[n++];
    return cells;
}

TSymmetry MirrorOfRecord(const TBoardTables& board, const TShapeRecord& record) {
    // The start's four characters; a damaged record's missing zero after
    // them does not hide them.
    const std::string code(record.Code.data(), 4);
    const auto& starts = board.Starts();
    for (std::size_t k = 0; k < starts.size(); ++k)
        if (starts[k].Code == code) return MirrorOfStart(board, static_cast<int>(k) + 1);
    return TSymmetry::Identity;
}

bool HoldsStoredShape(const TBoardTables& board, const TGrid& cells, const TShapeRecord& record) {
    const TGrid stored = CellsOfRecord(board, record.Grid);
    if (SameCells(board, cells, stored)) return true;
    // The mirror image counts only for the X starts that lie on a mirror
    // axis, named by the record's own code.
    const TSymmetry mirror = MirrorOfRecord(board, record);
    return mirror != TSymmetry::Identity &&
           SameCells(board, cells, TransformedGrid(board, stored, mirror));
}

namespace {

// Records per read: about a megabyte, so a whole file of the game takes one
// or two reads.
constexpr std::int64_t kBatch = 8192;

// Whether one of the first `count` records of the file holds the board in
// Cells; a record that cannot be read ends the test, as the end does.
bool HoldsSameShape(int fd, std::int64_t count, const TPuzzleState& state) {
    std::vector<TShapeRecord> records(static_cast<std::size_t>(std::min(kBatch, count)));
    for (std::int64_t first = 0; first < count; first += kBatch) {
        const std::int64_t n = std::min(kBatch, count - first);
        if (!ReadFullAt(fd, records.data(), static_cast<std::size_t>(n) * kShapeRecordSize,
                        static_cast<off_t>(first) * static_cast<off_t>(kShapeRecordSize)))
            return false;
        for (std::int64_t i = 0; i < n; ++i)
            if (HoldsStoredShape(*state.Board, state.Cells, records[static_cast<std::size_t>(i)]))
                return true;
    }
    return false;
}

std::int64_t WholeRecords(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_size) / static_cast<std::int64_t>(kShapeRecordSize);
}

void SetOversized(TFileError& error, const std::string& fileName, std::int64_t count) {
    error.Problem = TFileProblem::Oversized;
    error.Errno = 0;
    error.Text = fileName + " holds " + std::to_string(count) +
                 " records, more than any file of shapes can: not read";
}

} // namespace

bool FindSameShape(const TPuzzleState& state, bool& same, TFileError& error) {
    error = {};
    same = false;
    const std::string& fileName = ShapeFileOf(state);
    TRecordFile file(kShapeRecordSize);
    if (file.OpenRead(fileName) != TFileResult::Ok) return true; // holds nothing
    const std::int64_t count = file.RecordCount();
    if (count > kShapeRecordLimit) {
        SetOversized(error, fileName, count);
        return false;
    }
    std::vector<TShapeRecord> records(static_cast<std::size_t>(std::min(kBatch, count)));
    for (std::int64_t first = 0; first < count; first += kBatch) {
        const std::int64_t n = std::min(kBatch, count - first);
        // A record that cannot be read ends the test, as the end of the file does.
        if (file.ReadMany(records.data(), n) != TFileResult::Ok) break;
        for (std::int64_t i = 0; i < n; ++i)
            if (HoldsStoredShape(*state.Board, state.Cells, records[static_cast<std::size_t>(i)])) {
                same = true;
                return true;
            }
    }
    return true;
}

bool FindSameShape(const TPuzzleState& state) {
    bool same = false;
    TFileError ignored;
    FindSameShape(state, same, ignored);
    return same;
}

namespace {

TSaveResult AppendLocked(const TPuzzleState& state, const TUserName& author, const TLocalTime& now,
                         bool refuseSameShape, const TFileWait& wait, TFileError& error) {
    TFileLock lock;
    if (!lock.Lock(ShapeFileOf(state), true, error, wait)) return TSaveResult::Failed;
    const int fd = lock.Fd();
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error.FromErrno(errno, ShapeFileOf(state), "cannot read");
        return TSaveResult::Failed;
    }
    // After the last whole record as the file is now: a partial record left at
    // the end by a crash is written over, so every record stays at a multiple
    // of 123.
    const std::int64_t count = WholeRecords(st);
    if (refuseSameShape) {
        // A file no game could have made is left as it is.
        if (count > kShapeRecordLimit) {
            SetOversized(error, ShapeFileOf(state), count);
            return TSaveResult::Failed;
        }
        if (HoldsSameShape(fd, count, state)) return TSaveResult::SameShape;
    }
    const off_t end = static_cast<off_t>(count) * static_cast<off_t>(kShapeRecordSize);
    // The partial record's bytes, to put back should the write fail half-way.
    std::string stump(static_cast<std::size_t>(st.st_size - end), '\0');
    if (!stump.empty() && !ReadFullAt(fd, stump.data(), stump.size(), end)) stump.clear();
    const TShapeRecord record = MakeShapeRecord(state, author, now);
    // One write: a short one is a failure, undone below.
    const ssize_t w = RetryOnSignal([&] { return ::pwrite(fd, &record, kShapeRecordSize, end); });
    if (w == static_cast<ssize_t>(kShapeRecordSize)) return TSaveResult::Saved;
    // A short write leaves no error number of its own: the disk is full (or
    // the size limit reached).
    error.FromErrno(w < 0 ? errno : ENOSPC, ShapeFileOf(state), "cannot write");
    // A short write (a full disk, a size limit) leaves part of a record: the
    // file goes back to its old size and bytes.
    if (w > 0 && end + w > st.st_size) {
        if (::ftruncate(fd, st.st_size) != 0) { /* the caller reports the failure */
        }
    }
    if (w > 0 && !stump.empty()) {
        if (!WriteFullAt(fd, stump.data(), stump.size(), end)) { /* as above */
        }
    }
    return TSaveResult::Failed;
}

} // namespace

bool AppendShapeRecord(const TPuzzleState& state, const TUserName& author, const TLocalTime& now) {
    TFileError error;
    return AppendLocked(state, author, now, false, {}, error) == TSaveResult::Saved;
}

TSaveResult SaveNewShape(const TPuzzleState& state, const TUserName& author,
                         const TLocalTime& now) {
    TFileError error;
    return AppendLocked(state, author, now, true, {}, error);
}

TSaveResult SaveNewShape(const TPuzzleState& state, const TUserName& author, const TLocalTime& now,
                         const TFileWait& wait, TFileError& error) {
    error = {};
    return AppendLocked(state, author, now, true, wait, error);
}

std::int64_t ShapeRecordCount(const std::string& fileName) {
    TRecordFile file(kShapeRecordSize);
    if (file.OpenRead(fileName) != TFileResult::Ok) return -1;
    return file.RecordCount();
}

bool ReadShapeRecord(const std::string& fileName, std::int64_t n, TShapeRecord& record) {
    TRecordFile file(kShapeRecordSize);
    if (file.OpenRead(fileName) != TFileResult::Ok) return false;
    if (file.Seek(n) != TFileResult::Ok) return false;
    return file.Read(&record) == TFileResult::Ok;
}

std::vector<TShapeRecord> ReadShapeRecords(const std::string& fileName) {
    TRecordFile file(kShapeRecordSize);
    if (file.OpenRead(fileName) != TFileResult::Ok) return {};
    // Straight into the records, in as few reads as the system allows.
    std::vector<TShapeRecord> records(
        static_cast<std::size_t>(std::min(file.RecordCount(), kShapeRecordLimit)));
    if (!records.empty() &&
        file.ReadMany(records.data(), static_cast<std::int64_t>(records.size())) != TFileResult::Ok)
        return {};
    return records;
}

namespace {

// One try of ReadShapeRecordsShared; Replaced when another writer put a new
// file under the name while this one waited for the lock.
enum class TReadTry { Done, Replaced };

TReadTry ReadSharedOnce(const std::string& fileName, int waitMs, TShapeRead& out) {
    out = {};
    const int fd = RetryOnSignal(
        [&] { return ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); });
    if (fd < 0) {
        out.Problem = errno == ENOENT || errno == ENOTDIR ? TFileProblem::Missing
                      : errno == EACCES                   ? TFileProblem::NoPermission
                                                          : TFileProblem::Other;
        return TReadTry::Done;
    }
    const auto done = [&](TFileProblem problem, TReadTry result = TReadTry::Done) {
        ::close(fd);
        out.Problem = problem;
        if (problem != TFileProblem::None) out.Records.clear();
        return result;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return done(TFileProblem::Other);
    if (!S_ISREG(st.st_mode)) return done(TFileProblem::NotAFile);
    // A shared lock, polled so that the wait has a bound.
    for (int waited = 0;; waited += 2) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) break;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) break; // no locks here: read without one
        if (waited >= waitMs) return done(TFileProblem::InUse);
        ::usleep(2000);
    }
    // The name may hold a new file now (a delete replaced it meanwhile).
    struct stat named {};
    if (::fstat(fd, &st) != 0) return done(TFileProblem::Other);
    if (::stat(fileName.c_str(), &named) == 0 &&
        (named.st_ino != st.st_ino || named.st_dev != st.st_dev))
        return done(TFileProblem::Other, TReadTry::Replaced);
    // The size under the lock: an append finished before it is whole.
    const std::int64_t count = std::min(WholeRecords(st), kShapeRecordLimit);
    out.Records.resize(static_cast<std::size_t>(count));
    if (count > 0 &&
        !ReadFullAt(fd, out.Records.data(), static_cast<std::size_t>(count) * kShapeRecordSize, 0))
        return done(TFileProblem::Other);
    return done(TFileProblem::None);
}

} // namespace

TShapeRead ReadShapeRecordsShared(const std::string& fileName, int waitMs) {
    TShapeRead out;
    for (int tries = 0; tries < 8; ++tries)
        if (ReadSharedOnce(fileName, waitMs, out) == TReadTry::Done) return out;
    return out;
}

TDeleteOutcome DeleteShapeRecord(const std::string& fileName, const TShapeRecord& record,
                                 std::int64_t shown, const TFileWait& wait) {
    TDeleteOutcome out;
    TFileLock lock;
    if (!lock.Lock(fileName, false, out.Error, wait)) {
        // No file at all: nothing of it is left to delete.
        if (out.Error.Problem == TFileProblem::Missing) out.Result = TDeleteResult::Gone;
        out.Count = out.Result == TDeleteResult::Gone ? 0 : -1;
        return out;
    }
    const int fd = lock.Fd();
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        out.Error.FromErrno(errno, fileName, "cannot read");
        out.Count = -1;
        return out;
    }
    const std::int64_t count = WholeRecords(st);
    out.Count = count;
    const auto cannotRead = [&] {
        out.Error.FromErrno(errno != 0 ? errno : EIO, fileName, "cannot read");
        out.Count = -1;
        return out;
    };
    // At the shown place if it still holds the bytes, else the first record
    // that does, read in batches.
    std::int64_t found = -1;
    if (shown >= 0 && shown < count) {
        TShapeRecord there{};
        errno = 0;
        if (!ReadFullAt(fd, &there, kShapeRecordSize, static_cast<off_t>(shown) * kShapeRecordSize))
            return cannotRead();
        if (std::memcmp(&there, &record, kShapeRecordSize) == 0) found = shown;
    }
    if (found < 0) {
        std::vector<TShapeRecord> records(static_cast<std::size_t>(std::min(kBatch, count)));
        for (std::int64_t first = 0; found < 0 && first < count; first += kBatch) {
            const std::int64_t n = std::min(kBatch, count - first);
            errno = 0;
            if (!ReadFullAt(fd, records.data(), static_cast<std::size_t>(n) * kShapeRecordSize,
                            static_cast<off_t>(first) * static_cast<off_t>(kShapeRecordSize)))
                return cannotRead();
            for (std::int64_t i = 0; found < 0 && i < n; ++i)
                if (std::memcmp(&records[static_cast<std::size_t>(i)], &record, kShapeRecordSize) ==
                    0)
                    found = first + i;
            if (wait.Pause) wait.Pause(0);
        }
    }
    if (found < 0) {
        out.Result = TDeleteResult::Gone;
        return out;
    }
    // A file that may not be written stays as it is, even where its folder
    // would let it be replaced.
    const std::string target = FollowLinks(fileName);
    if (::access(target.c_str(), W_OK) != 0) {
        out.Error.FromErrno(errno, target, "cannot write");
        return out;
    }
    // Everything else stays as it was, a partial record at the end included,
    // copied from the locked file into the new one without passing through
    // memory.
    const off_t cut = static_cast<off_t>(found) * static_cast<off_t>(kShapeRecordSize);
    const off_t rest = cut + static_cast<off_t>(kShapeRecordSize);
    const bool replaced = ReplaceFileWith(
        target,
        [&](int to) {
            return CopyFileRange(fd, 0, cut, to, 0, wait.Pause) &&
                   CopyFileRange(fd, rest, st.st_size - rest, to, cut, wait.Pause);
        },
        -1, out.Error);
    if (!replaced) return out;
    out.Result = TDeleteResult::Deleted;
    out.Index = found;
    out.Count = count - 1;
    return out;
}

} // namespace zz
