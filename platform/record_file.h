#pragma once
// Binary files of fixed-size records, opened, used and closed within one
// command. Every failure comes back as a result code; nothing throws.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zz {

enum class TFileResult {
    Ok,
    NotFound,    // the path does not exist
    OpenFailed,  // exists but cannot be opened as a regular file in this mode
    NotOpen,     // no file is open
    OutOfRange,  // no whole record at that number
    ReadFailed,  // the record could not be read in full
    WriteFailed, // the record could not be written in full (nothing was left behind)
};

class TRecordFile {
public:
    explicit TRecordFile(std::size_t recordSize) : RecordSize(recordSize) {}
    ~TRecordFile() { Close(); }
    TRecordFile(const TRecordFile&) = delete;
    TRecordFile& operator=(const TRecordFile&) = delete;

    // Opens an existing regular file for reading only.
    TFileResult OpenRead(const std::string& path);
    // Opens an existing regular file for reading and writing.
    TFileResult OpenUpdate(const std::string& path);
    // Opens for reading and writing, creating an empty file when it is missing.
    TFileResult OpenOrCreate(const std::string& path);
    void Close();
    bool IsOpen() const { return Fd >= 0; }

    // Number of whole records; a partial record at the end is not counted.
    std::int64_t RecordCount() const;
    // Moves to record n; n may equal RecordCount() (the place to append).
    TFileResult Seek(std::int64_t n);
    std::int64_t Position() const { return Current; }
    // Reads the record at the position into buffer (RecordSize bytes) and
    // moves on by one record.
    TFileResult Read(void* buffer);
    // Reads count whole records from the position into buffer (count times
    // RecordSize bytes) in as few reads as the system allows, and moves on
    // by count; OutOfRange when the file holds fewer, and nothing moves.
    TFileResult ReadMany(void* buffer, std::int64_t count);
    // Writes one record at the position in a single write and moves on. When
    // it fails while appending, the file is cut back to where it was, so a
    // failed append never leaves a partial record behind.
    TFileResult Write(const void* buffer);

    std::size_t Size() const { return RecordSize; }

private:
    TFileResult Open(const std::string& path, int flags);

    std::size_t RecordSize;
    int Fd = -1;
    std::int64_t Current = 0;
};

// True when something (a file, a folder, anything) exists at path.
bool PathExists(const std::string& path);

} // namespace zz
