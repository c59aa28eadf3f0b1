#pragma once
// The files of completed shapes: one per X start (QUINW4_1.ANS .. QUINW6_7.ANS,
// the squares' QUINW8C_1.ANS ..), one for every start of 20x3 (ZOZID320.ANS)
// and one for every start of a player's board, each a plain run of 123-byte
// records in the order they were saved. Saving appends; deleting a record
// rewrites the file whole.
#include "core/puzzle_state.h"
#include "platform/file_replace.h"
#include "platform/platform_services.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zz {

// One saved shape, byte for byte as it lies in the file.
struct TShapeRecord {
    std::array<char, 21> Author;       // 20 Shift_JIS bytes padded with spaces, then a zero
    std::array<char, 5> Code;          // the X start's code: four digits, then a zero
    std::array<char, 17> Made;         // "yyyy/mm/dd hh:mm" in local time, then a zero
    std::array<std::uint8_t, 80> Grid; // the board (MakeShapeRecord)
};
inline constexpr std::size_t kShapeRecordSize = 123;
static_assert(sizeof(TShapeRecord) == kShapeRecordSize);
static_assert(offsetof(TShapeRecord, Code) == 21 && offsetof(TShapeRecord, Made) == 26 &&
              offsetof(TShapeRecord, Grid) == 43);

// The author of the shapes the automatic analysis saves: "Ｃｏｍ　ちゃん" in
// Shift_JIS, six spaces, then the zero byte.
extern const std::array<char, 21> kSolverAuthorName;

// "yyyy/mm/dd hh:mm", every number zero-padded.
std::string FormatMadeTime(const TLocalTime& time);

// The record of the board now in Cells, saved by author at the given time
// (the player's name, or kSolverAuthorName for the analysis's saves). Its
// grid holds the first 80 bytes of Cells where the board's lines fit in them
// (every built-in board), else the board's cells one after another, column
// by column, then border bytes.
TShapeRecord MakeShapeRecord(const TPuzzleState& state, const TUserName& author,
                             const TLocalTime& now);
// The 80 bytes of a record's grid for cells in the Cells layout of the board,
// and back: the Cells layout, border bytes where the board has no cell.
std::array<std::uint8_t, 80> RecordGrid(const TBoardTables& board, const TGrid& cells);
TGrid CellsOfRecord(const TBoardTables& board, const std::array<std::uint8_t, 80>& grid);

// The mirror image of a stored record that counts as its shape too: that of
// the start the record's own code names (MirrorOfStart), or Identity when the
// code names no start of the board on a mirror axis.
TSymmetry MirrorOfRecord(const TBoardTables& board, const TShapeRecord& record);

// Whether cells (the Cells layout of the board) hold the shape of a stored
// record: its grid as it is, or its mirror image where the record's code
// names an X start on a mirror axis.
bool HoldsStoredShape(const TBoardTables& board, const TGrid& cells, const TShapeRecord& record);

// More whole records than a ShapeFile of the game ever holds: a file keeps
// distinct shapes, and the rectangle with the most has 9,356 fillings (10x6's
// 2,339 solutions, each in four positions), a start's file only a part of
// them. A file with more is damaged (or not the game's): its records are not
// compared one by one (2 GB of them would take the window for a minute), and
// nothing is saved into it.
inline constexpr std::int64_t kShapeRecordLimit = 100000;

// Whether a record of the game's ShapeFile holds the board in Cells, or its
// mirror image where the record's own code names an X start on a mirror
// axis. A missing or unreadable file holds nothing; a partial record at the
// end is not a record. The records are read in large batches. False, with the
// reason Oversized, when the file has more than kShapeRecordLimit records;
// else true, with same set.
bool FindSameShape(const TPuzzleState& state, bool& same, TFileError& error);
bool FindSameShape(const TPuzzleState& state);

// Every write to a ShapeFile (an append, a delete) happens under an exclusive
// lock on the file (TFileLock) and works on what the file holds under it, so
// two copies of the game in one folder lose and duplicate nothing.

// Appends the board in Cells as a new record of the ShapeFile, creating the
// file when it is missing. The record goes right after the last whole record
// as the file is under the lock, over any partial one a crash left at the
// end. Returns false when the file could not be opened, created or written;
// the whole records are then as they were and no part of the new one is left
// behind.
bool AppendShapeRecord(const TPuzzleState& state, const TUserName& author, const TLocalTime& now);

enum class TSaveResult { Saved, SameShape, Failed };

// The save of the game and of the analysis: under one lock, the test of
// FindSameShape over the records the file holds now (another copy of the game
// may have saved the shape since it was asked) and then the append. The lock
// is waited for as wait says (the first form: for as long as it takes). On
// Failed, error says why: the file in use, not writable, full, Oversized
// (nothing is saved into a file past kShapeRecordLimit records), ...
TSaveResult SaveNewShape(const TPuzzleState& state, const TUserName& author, const TLocalTime& now);
TSaveResult SaveNewShape(const TPuzzleState& state, const TUserName& author, const TLocalTime& now,
                         const TFileWait& wait, TFileError& error);

// Number of whole records in a ShapeFile, or -1 when it cannot be opened.
std::int64_t ShapeRecordCount(const std::string& fileName);

// Reads record n (0-based); false when the file cannot be opened or has no
// whole record n.
bool ReadShapeRecord(const std::string& fileName, std::int64_t n, TShapeRecord& record);

// Every whole record of a ShapeFile, in order, read in one go; none when it
// cannot be read. Of a file past kShapeRecordLimit records, only the first
// kShapeRecordLimit.
std::vector<TShapeRecord> ReadShapeRecords(const std::string& fileName);

// Every whole record of a ShapeFile as ReadShapeRecords reads them, for a
// reader that must not show a file half-way through another program's
// change: the file is read under a shared lock, which a writer's exclusive
// one keeps off, tried for at most waitMs milliseconds (then InUse, and no
// records). Missing for no file (no records either); NotAFile for a named
// pipe or a folder in its place, never opened in a way that blocks. A
// filesystem without locks is read without one.
struct TShapeRead {
    std::vector<TShapeRecord> Records;
    TFileProblem Problem = TFileProblem::None;
};
TShapeRead ReadShapeRecordsShared(const std::string& fileName, int waitMs);

enum class TDeleteResult {
    Deleted, // the record is gone from the file
    Gone,    // the file no longer holds it (another copy deleted it); nothing changed
    Failed,  // the file could not be rewritten; it is exactly as it was
};

struct TDeleteOutcome {
    TDeleteResult Result = TDeleteResult::Failed;
    std::int64_t Index = -1; // Deleted: where the record was (0-based)
    std::int64_t Count = 0;  // whole records the file holds afterwards (-1 when unreadable)
    TFileError Error;        // Failed: why
};

// Deletes a record the player sees, found by its 123 bytes in the file as it
// is under the lock: at index `shown` when that record still holds them,
// else the first record that does. The file is rewritten whole, through a
// new file that then takes its place (its link, owner, permissions, access
// control list and attributes kept), so the other records (and any partial
// record at the end) stay byte for byte in their order. The file is streamed
// into the new one, never held in memory, whatever its size. The lock is
// waited for as wait says (by default for as long as it takes).
TDeleteOutcome DeleteShapeRecord(const std::string& fileName, const TShapeRecord& record,
                                 std::int64_t shown, const TFileWait& wait = {});

// A fixed-width text field as text: its bytes up to the first zero, or all of
// them when it has none.
template <std::size_t N> std::string FieldText(const std::array<char, N>& field) {
    std::size_t n = 0;
    while (n < N && field[n] != '\0') ++n;
    return std::string(field.data(), n);
}

} // namespace zz
