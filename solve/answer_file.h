#pragma once
// The files of all solutions, one per rectangle: fixed-size records back to
// back, no header. A record is the solution's number (u16, little-endian),
// then the board line after line, each line one byte that is never read ('B')
// followed by the line's cells top to bottom (piece letters); the 15x4 records
// end with one spare zero byte, which keeps them an even size.
#include "core/puzzle_state.h"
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

// The number of whole records in the answer file at path for rectKind, each
// of them read once to be sure it can be; -1 when the file cannot be opened
// as a regular file or a record cannot be read.
std::int64_t ReadableAnswerRecords(const std::string& path, int rectKind);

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
