#pragma once
// The files of all solutions, one per rectangle: fixed-size records back to
// back, no header. A record is the solution's number (u16, little-endian),
// then the board line after line, each line one byte that is never read ('B')
// followed by the line's cells top to bottom (piece letters); the 15x4 records
// end with one spare zero byte, which keeps them an even size.
#include "core/puzzle_state.h"
#include "core/xstart.h"
#include "platform/record_file.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace zz {

struct TAnswerFormat {
    int RectKind;
    const char* FileName;
    int RecordSize;
    int GridBytes; // bytes taken from offset 3 on: the grid in the Cells layout
    int LineCount, LineLength;
};

// The four rectangles' formats, 20x3 to 10x6.
std::span<const TAnswerFormat> AnswerFormats();
// The format of rectKind (3..6), or nullptr.
const TAnswerFormat* AnswerFormatOf(int rectKind);

inline constexpr int kAnswerGridMax = 79;

// One record as the viewer uses it.
struct TAnswerRecord {
    std::uint16_t Number = 0;
    // Cell (column c, row r) is Grid[c * (LineLength + 1) + r]; only the
    // format's GridBytes are read from the file, the rest stay zero.
    std::array<std::uint8_t, kAnswerGridMax> Grid{};
};

// Reads record index (0-based) of the answer file at path for rectKind. On
// any failure (no such file, not a regular file, no whole record there, an
// unknown rectKind) returns the reason and leaves record unchanged. The bytes
// are taken as they are: the caller decides what to do with a byte that is
// not a piece letter.
TFileResult ReadAnswerRecord(const std::string& path, int rectKind, std::int64_t index,
                             TAnswerRecord& record);

// The start of rectKind whose block of solutions holds record index (a start
// with a caption: the starts of 20x3 other than the first own no record), or
// nullptr when no start's block reaches that far.
const TXStart* OwnerOfRecord(int rectKind, std::int64_t index);

// Whether a record is a whole solution of its rectangle with the X where the
// start owning record index puts it: every cell of the rectangle holds a
// piece letter, each of the twelve letters covers five cells in one of its
// piece's orientations (mirror images included), and the X covers exactly
// its start's five cells. The number and the bytes that are never read (the
// lines' first bytes, the spare byte) are not looked at.
bool AnswerIsSound(int rectKind, std::int64_t index, const TAnswerRecord& record);

// What an answer file holds, for the viewer to trust it or to tell why not.
struct TAnswerFileCheck {
    // Whole records; -1 when the file cannot be opened as a regular file or
    // a record cannot be read.
    std::int64_t Records = -1;
    // Records of the starts' blocks that are no solution in their place
    // (records past the last block are never shown and not counted).
    std::int64_t Damaged = 0;
    // When no record is sound but the file read as another rectangle's file
    // holds sound records, that rectangle's kind (3..6); else 0.
    int OtherRectKind = 0;
};

// Reads the whole records of the starts' blocks of the answer file at path
// for rectKind once and checks them (what follows the blocks is counted, not
// read). Fast enough for every opening of the viewer: under a millisecond
// for the largest file, whatever its size.
TAnswerFileCheck CheckAnswerFile(const std::string& path, int rectKind);

// How many records a complete answer file of rectKind holds: the end of the
// last X start's block (0 for an unknown kind).
std::int64_t ExpectedAnswerRecords(int rectKind);

// Whether the X start chosen in the state (its SegmentCode) has a block of
// solutions of its own. The starts of 20x3 other than the first have none:
// no solution has its X there, and their record range 0..0 is the first
// start's record.
bool SegmentHasSolutions(const TPuzzleState& state);

// Appends the record of a completed grid (Cells layout) to bytes.
void AppendAnswerRecord(const TAnswerFormat& format, std::uint16_t number,
                        const std::array<std::uint8_t, kGridSize>& cells, std::string& bytes);

} // namespace zz
