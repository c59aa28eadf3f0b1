#include "store/shape_file.h"

#include "platform/file_replace.h"
#include "platform/record_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zz {
namespace {

// True when the board geometry lies inside the 80 bytes of a stored grid;
// every rectangle does, a state that was never initialised does not.
bool GridFits(const TPuzzleState& s) {
    return s.LineCount > 0 && s.LineLength > 0 && s.LineStride == s.LineLength + 1 &&
           s.LineCount * s.LineStride <= 80;
}

// Compares every board cell of cells with the same cell of a stored grid.
bool MatchCells(const TPuzzleState& s, const std::array<std::uint8_t, kGridSize>& cells,
                const std::array<std::uint8_t, 80>& grid) {
    if (!GridFits(s)) return false;
    for (int c = 0; c < s.LineCount; ++c)
        for (int r = 0; r < s.LineLength; ++r) {
            const auto at = static_cast<std::size_t>(s.CellIndex(c, r));
            if (cells[at] != grid[at]) return false;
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

TShapeRecord MakeShapeRecord(const TPuzzleState& state, const TUserName& player,
                             const TLocalTime& now) {
    TShapeRecord record{};
    record.Author = state.SavingSolverSolution == 1 ? kSolverAuthorName : player;
    record.Code = state.SegmentCode;
    const std::string made = FormatMadeTime(now);
    std::copy_n(made.begin(), std::min<std::size_t>(made.size(), 16), record.Made.begin());
    std::copy_n(state.Cells.begin(), record.Grid.size(), record.Grid.begin());
    return record;
}

bool MatchStored(const TPuzzleState& s, const std::array<std::uint8_t, 80>& grid) {
    return MatchCells(s, s.Cells, grid);
}

bool MatchStoredLeftRight(const TPuzzleState& s, const std::array<std::uint8_t, 80>& grid) {
    return GridFits(s) && MatchStored(s, MirroredGrid(s, grid, true));
}

bool MatchStoredTopBottom(const TPuzzleState& s, const std::array<std::uint8_t, 80>& grid) {
    return GridFits(s) && MatchStored(s, MirroredGrid(s, grid, false));
}

bool HoldsStoredShape(const TPuzzleState& s, const std::array<std::uint8_t, kGridSize>& cells,
                      const TShapeRecord& record) {
    if (MatchCells(s, cells, record.Grid)) return true;
    // The mirror image counts only for the X starts that lie on a mirror
    // axis, named by the record's own code.
    const std::string code = FieldText(record.Code);
    const char kind = code.size() > 1 ? code[1] : '\0';
    const char start = code.size() > 3 ? code[3] : '\0';
    const bool topBottom =
        kind == '3' || (kind == '5' && (start == '1' || start == '3' || start == '5' ||
                                        start == '7' || start == '9'));
    const bool leftRight = kind == '4' && start == '6';
    if (!GridFits(s) || !(topBottom || leftRight)) return false;
    return MatchCells(s, cells, MirroredGrid(s, record.Grid, leftRight));
    return false;
}

void FindSameShape(TPuzzleState& state) {
    state.SameShapeFound = 0;
    TRecordFile file(kShapeRecordSize);
    if (file.OpenRead(state.ShapeFileName) != TFileResult::Ok) return;
    TShapeRecord record{};
    // A record that cannot be read ends the test, as the end of the file does.
    while (file.Read(&record) == TFileResult::Ok) {
        if (HoldsStoredShape(state, state.Cells, record)) {
            state.SameShapeFound = 1;
            break;
        }
    }
}

bool AppendShapeRecord(const TPuzzleState& state, const TUserName& player, const TLocalTime& now) {
    TRecordFile file(kShapeRecordSize);
    if (file.OpenOrCreate(state.ShapeFileName) != TFileResult::Ok) return false;
    // After the last whole record: a partial record left at the end by a
    // crash is written over, so every record stays at a multiple of 123.
    const std::int64_t end = file.RecordCount();
    if (file.Seek(end) != TFileResult::Ok) return false;
    // The partial record's bytes, byte by byte, to put back should the write
    // fail half-way (the file keeps its size then, but not those bytes).
    TRecordFile bytes(1);
    std::string stump;
    if (bytes.OpenUpdate(state.ShapeFileName) == TFileResult::Ok &&
        bytes.Seek(end * static_cast<std::int64_t>(kShapeRecordSize)) == TFileResult::Ok) {
        char byte = 0;
        while (bytes.Read(&byte) == TFileResult::Ok) stump.push_back(byte);
    }
    const TShapeRecord record = MakeShapeRecord(state, player, now);
    if (file.Write(&record) == TFileResult::Ok) return true;
    if (!stump.empty() &&
        bytes.Seek(end * static_cast<std::int64_t>(kShapeRecordSize)) == TFileResult::Ok)
        for (const char byte : stump)
            if (bytes.Write(&byte) != TFileResult::Ok) break;
    return false;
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

} // namespace zz

namespace zz {

std::vector<TShapeRecord> ReadShapeRecords(const std::string& fileName) {
    std::vector<TShapeRecord> records;
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes)) return records;
    records.resize(bytes.size() / kShapeRecordSize);
    if (!records.empty())
        std::memcpy(records.data(), bytes.data(), records.size() * kShapeRecordSize);
    return records;
}

bool DeleteShapeRecord(const std::string& fileName, std::int64_t n) {
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes)) return false;
    const std::int64_t count = static_cast<std::int64_t>(bytes.size() / kShapeRecordSize);
    if (n < 0 || n >= count) return false;
    // Everything else stays as it was, a partial record at the end included.
    bytes.erase(static_cast<std::size_t>(n) * kShapeRecordSize, kShapeRecordSize);
    // The file keeps its permission bits; one that may not be written stays as it is.
    struct stat old {};
    if (::stat(fileName.c_str(), &old) != 0 || !S_ISREG(old.st_mode) ||
        ::access(fileName.c_str(), W_OK) != 0)
        return false;
    std::string error;
    return ReplaceFile(fileName, bytes, static_cast<int>(old.st_mode & 07777), error);
}

} // namespace zz
