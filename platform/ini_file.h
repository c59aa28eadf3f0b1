#pragma once
// A Windows-style profile (INI) file over raw bytes. Values are kept as the
// bytes they are (the program stores Shift_JIS); section and key names match
// without regard to ASCII case. A missing file, section or key reads as the
// default. Lines may end with CR LF, LF or CR alone. Writing keeps every
// other line as it was, creates the file when it is missing and ends every
// line with CR LF. A leading UTF-8 byte-order mark
// is skipped when reading and written back in front of the file.
#include "platform/file_replace.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace zz {

// Memory for a file's bytes, taken straight from the system in large pages
// where it offers them: a huge settings file is read at a fraction of the
// cost of ordinary small pages.
class TFileBuffer {
public:
    TFileBuffer() = default;
    ~TFileBuffer();
    TFileBuffer(const TFileBuffer&) = delete;
    TFileBuffer& operator=(const TFileBuffer&) = delete;

    // Reads an open file to its end; false when it cannot be read.
    bool ReadFrom(int fd, std::size_t sizeHint);
    std::string_view View() const { return {Data, Size}; }
    void Clear();

private:
    bool Grow(std::size_t capacity);
    char* Data = nullptr;
    std::size_t Size = 0;
    std::size_t Capacity = 0;
};

class TIniFile {
public:
    // Reads the file once; a file that cannot be read counts as empty.
    explicit TIniFile(std::string path);
    // The lines point into the object's own text.
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const std::string& Path() const { return FilePath; }

    // Decimal or 0x hexadecimal, with an optional sign; anything else (also a
    // number out of the 32-bit range) gives the default.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t def) const;
    // The value with surrounding blanks removed and, when it is quoted, the
    // quotes removed.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;

    // Each write updates the file on disk at once (as a whole new file that
    // replaces the old one, so a failed write leaves the old file intact).
    // Returns false when the file could not be written.
    bool WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Many keys at once: Set changes only the copy in memory, Save then
    // writes the whole file once.
    void SetInteger(std::string_view section, std::string_view key, std::int32_t value);
    void SetString(std::string_view section, std::string_view key, std::string_view value);
    bool HasKey(std::string_view section, std::string_view key) const;

    // Writes the file. A symbolic link stays a link: the file it points to is
    // rewritten. The new text goes to a new file beside it that then takes
    // its place; when that folder does not let a new file be made but the
    // file itself is writable, the file is rewritten in place, only after the
    // room for the new text has been reserved, and put back as it was if the
    // write fails. A file that is not a regular writable file is left alone.
    // Returns false when the file could not be written, with the reason in
    // why when it is given.
    bool Save(TFileError* why = nullptr) const;

private:
    const std::string_view* FindValueLine(std::string_view section, std::string_view key) const;
    std::string_view Keep(std::string line);
    template <class TTake>
    bool BuildText(std::string& buffer, std::size_t chunk, TTake&& take) const;
    bool WriteText(int fd) const;
    bool SaveTo(TFileError& error) const;

    std::string FilePath;
    // The file's bytes as read, and the lines changed or added since; Lines
    // (without line ends) point into the two. A huge file thus costs one
    // buffer and one view per line, however many keys are set.
    TFileBuffer Text;
    std::deque<std::string> NewLines;
    std::vector<std::string_view> Lines;
    bool ByteOrderMark = false;
};

// The profile integer syntax on its own: decimal or 0x hex, optional sign,
// surrounding blanks allowed; false for anything else.
bool ParseProfileInteger(std::string_view text, std::int32_t& value);

} // namespace zz
