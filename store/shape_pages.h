#pragma once
// What the completed-shape viewer may show of a ShapeFile: which of its
// records are whole shapes, how many are not, and the file's stamp, by which
// the viewer sees that another copy of the game changed it.
#include "store/shape_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zz {

// Whether a record is a saved shape of the board as a save writes one: its
// board cells a filling of the board by the twelve pieces (each letter on
// five cells in one of its piece's orientations), every other byte of the
// grid a border byte 'B', its code one of the board's X starts, its author
// Shift_JIS text without control characters ending in a zero byte, its date
// "yyyy/mm/dd hh:mm" and a zero byte. Random bytes, a record of another
// board, a grid with a hole are not.
bool ShapeRecordIsWhole(const TBoardTables& board, const TShapeRecord& record);

// A file as stat sees it (the file a link names): when none of these
// changed, neither did its records.
struct TFileStamp {
    std::uint64_t Device = 0, Inode = 0;
    std::int64_t Size = -1;
    std::int64_t ModifiedNs = 0, ChangedNs = 0;
    bool operator==(const TFileStamp&) const = default;
};

// The stamp of the file at path now; false when it cannot be reached.
bool StampOf(const std::string& path, TFileStamp& stamp);

struct TShapePages {
    TFileStamp Stamp;                // the file as it was read
    std::int64_t Records = 0;        // its 123-byte records, whole or not
    std::vector<std::int32_t> Whole; // the positions of its whole records, ascending
    std::int64_t Damaged = 0;        // the records that are not, a partial one at the end included
};

// Reads the ShapeFile once, in batches of records, and checks every record
// for the board; past kShapeRecordLimit records nothing more is read, and
// the rest of the file counts as damaged records. With keep, found is set to where keep's 123 bytes
// are now: at record `near` when they are still there, else the first record holding them, else -1.
// False, with pages unchanged, when the file cannot be opened as a regular file or read. Nothing is
// ever written.
bool ReadShapePages(const std::string& fileName, const TBoardTables& board, TShapePages& pages,
                    const TShapeRecord* keep = nullptr, std::int64_t near = -1,
                    std::int64_t* found = nullptr);

} // namespace zz
