#include "store/shape_pages.h"

#include "core/filling.h"
#include "core/xstart.h"
#include "platform/posix_io.h"
#include "platform/sjis.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace zz {
namespace {

// Text up to a zero byte that the field must have: Shift_JIS that decodes
// without a replacement character and holds no control character.
bool TextField(const char* field, std::size_t size) {
    const void* end = std::memchr(field, '\0', size);
    if (!end) return false;
    const std::string_view text(field,
                                static_cast<std::size_t>(static_cast<const char*>(end) - field));
    bool ascii = true;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) return false;
        ascii = ascii && c < 0x80;
    }
    if (ascii) return true;
    // The records of one file mostly share an author: the last answer is
    // kept, so a file of thousands converts its name about once.
    thread_local std::string lastText;
    thread_local bool lastDecodes = false;
    if (text != lastText) {
        lastText = text;
        // U+FFFD, which no Shift_JIS character decodes to, marks a bad byte.
        lastDecodes = FromSjis(text).find("\xEF\xBF\xBD") == std::string::npos;
    }
    return lastDecodes;
}

bool MadeField(const std::array<char, 17>& made) {
    static constexpr char kPattern[] = "dddd/dd/dd dd:dd";
    for (std::size_t i = 0; i < 16; ++i) {
        const char c = made[i];
        if (kPattern[i] == 'd' ? (c < '0' || c > '9') : c != kPattern[i]) return false;
    }
    return made[16] == '\0';
}

std::int64_t Nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

TFileStamp StampOfStat(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size), Nanoseconds(st.st_mtim),
            Nanoseconds(st.st_ctim)};
}

} // namespace

bool ShapeRecordIsWhole(const TBoardTables& board, const TShapeRecord& record) {
    const TGrid cells = CellsOfRecord(board, record.Grid);
    // The grid as a save writes it: every byte that is no board cell is a
    // border byte.
    if (RecordGrid(board, cells) != record.Grid) return false;
    if (!PiecesFillBoard(board, cells.data())) return false;
    if (record.Code[4] != '\0') return false;
    const std::string_view code(record.Code.data(), 4);
    const auto& starts = board.Starts();
    if (std::none_of(starts.begin(), starts.end(),
                     [code](const TStart& start) { return code == start.Code; }))
        return false;
    return TextField(record.Author.data(), record.Author.size()) && MadeField(record.Made);
}

bool StampOf(const std::string& path, TFileStamp& stamp) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    stamp = StampOfStat(st);
    return true;
}

bool ReadShapePages(const std::string& fileName, const TBoardTables& board, TShapePages& pages,
                    const TShapeRecord* keep, std::int64_t near, std::int64_t* found) {
    // Without waiting for a writer, should a pipe have taken the file's name.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    TShapePages out;
    out.Stamp = StampOfStat(st);
    std::int64_t where = -1;
    // In batches of records, whatever the size said: the file may have grown
    // since, and a huge one is never held whole.
    constexpr std::size_t kRecordsPerRead = 512;
    std::vector<TShapeRecord> batch(kRecordsPerRead);
    char* const buffer = reinterpret_cast<char*>(batch.data());
    std::size_t held = 0; // bytes in the buffer, a partial record at its end included
    off_t offset = 0;
    bool failed = false;
    for (;;) {
        // No file the game makes holds more records than the limit: past it
        // the file is not read (a copy of gigabytes would hold the window),
        // and what it holds there counts as damaged.
        if (out.Records >= kShapeRecordLimit) {
            struct stat now {};
            const std::int64_t size = ::fstat(fd, &now) == 0 ? now.st_size : offset;
            const std::int64_t beyond = std::max<std::int64_t>(0, size - offset) + held;
            out.Records += beyond / kShapeRecordSize;
            out.Damaged += (beyond + kShapeRecordSize - 1) / kShapeRecordSize;
            held = 0;
            break;
        }
        const ssize_t r =
            ReadSomeAt(fd, buffer + held, kRecordsPerRead * kShapeRecordSize - held, offset);
        if (r < 0) {
            failed = true;
            break;
        }
        held += static_cast<std::size_t>(r);
        offset += r;
        const std::size_t records = held / kShapeRecordSize;
        if (r > 0 && records < kRecordsPerRead) continue; // fill the batch before checking it
        for (std::size_t i = 0; i < records; ++i, ++out.Records) {
            const TShapeRecord& record = batch[i];
            const bool whole = out.Records < INT32_MAX && ShapeRecordIsWhole(board, record);
            if (whole)
                out.Whole.push_back(static_cast<std::int32_t>(out.Records));
            else
                ++out.Damaged;
            // At `near` when the bytes are still there, else the first copy.
            if (whole && keep && std::memcmp(&record, keep, kShapeRecordSize) == 0 &&
                (where < 0 || out.Records == near))
                where = out.Records;
        }
        const std::size_t rest = held - records * kShapeRecordSize;
        std::memmove(buffer, buffer + records * kShapeRecordSize, rest);
        held = rest;
        if (r == 0) break;
    }
    ::close(fd);
    if (failed) return false;
    if (held > 0) ++out.Damaged; // a record cut off at the end
    pages = std::move(out);
    if (found) *found = where;
    return true;
}

} // namespace zz
