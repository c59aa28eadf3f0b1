#include "platform/ini_file.h"

#include "platform/file_replace.h"
#include "platform/posix_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zz {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The section name of a "[name]" line, or false when the line is not one.
bool SectionName(std::string_view line, std::string_view& name) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return false;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    name = Trim(line.substr(1, close - 1));
    return true;
}

// Key and value of a "key=value" line, or false for any other line.
bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[') return false;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return !key.empty();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A value must stay on its line: line breaks inside it become blanks.
std::string OneLine(std::string_view value) {
    std::string s(value);
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

const char kByteOrderMark[] = "\xEF\xBB\xBF";

bool WriteAllAt(int fd, std::string_view data, off_t offset) {
    return WriteFullAt(fd, data.data(), data.size(), offset);
}

// Reads the rest of the file straight into text; sizeHint (the size the
// file had) spares the copying, a file that grows meanwhile is read whole.
bool ReadAll(int fd, std::string& text, std::size_t sizeHint = 0) {
    std::size_t used = text.size();
    text.resize(used + std::max<std::size_t>(sizeHint, 65536));
    for (;;) {
        if (used == text.size()) text.resize(used + std::max<std::size_t>(used / 2, 65536));
        const ssize_t r = ReadSome(fd, text.data() + used, text.size() - used);
        if (r <= 0) {
            text.resize(used);
            return r == 0;
        }
        used += static_cast<std::size_t>(r);
    }
}

// The file rewritten where it is, for a folder that allows no new file (or
// a file that may be written but belongs to someone else, whose ownership a
// replacement would take). The room for a longer text is reserved before the
// first byte changes, so a full disk cannot cut it short; if a write still
// fails, the old bytes are written back. Returns 0, or the error number.
int RewriteInPlace(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    struct stat st {};
    std::string old;
    // Only a file read whole, as it is now, is touched: its bytes are the way back.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !ReadAll(fd, old) ||
        old.size() != static_cast<std::size_t>(st.st_size)) {
        ::close(fd);
        return EIO;
    }
    const off_t oldSize = static_cast<off_t>(old.size());
    if (text.size() > old.size()) {
        const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(text.size()));
        if (reserved != 0) {
            // A failed reservation may have lengthened the file: cut it back.
            if (::ftruncate(fd, oldSize) != 0) { /* the old bytes themselves are unchanged */
            }
            ::close(fd);
            return reserved;
        }
    }
    int failure = 0;
    if (!WriteAllAt(fd, text, 0) || ::ftruncate(fd, static_cast<off_t>(text.size())) != 0 ||
        ::fsync(fd) != 0)
        failure = errno != 0 ? errno : EIO;
    if (failure && WriteAllAt(fd, old, 0)) {
        if (::ftruncate(fd, oldSize) != 0) { /* nothing more to try */
        }
    }
    if (::close(fd) != 0 && !failure) failure = errno;
    return failure;
}

} // namespace

bool ParseProfileInteger(std::string_view text, std::int32_t& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    std::int64_t v = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        if (text.size() > 8) return false;
        for (char c : text) {
            const int d = HexDigit(c);
            if (d < 0) return false;
            v = v * 16 + d;
        }
        // Eight hex digits cover the whole 32-bit pattern, as the profile API reads them.
        std::int32_t bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        value = negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(bits)) : bits;
        return true;
    }
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

TIniFile::TIniFile(std::string path) : FilePath(std::move(path)) {
    const int fd =
        ::open(FilePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); // never wait on a pipe
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        !Text.ReadFrom(fd, static_cast<std::size_t>(st.st_size) + 1))
        Text.Clear(); // a file that fails midway reads as empty
    ::close(fd);
    std::string_view text = Text.View();
    if (text.starts_with(kByteOrderMark)) {
        ByteOrderMark = true;
        text.remove_prefix(3);
    }
    Lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    // A line ends at CR LF, LF or a lone CR (old Macintosh files). The next
    // LF is looked for only once the lines have passed the last one found,
    // so a huge file of CR alone is read in one pass as well.
    const char* const start = text.data();
    const std::size_t size = text.size();
    std::size_t at = 0, lf = 0;
    bool lfFound = false;
    while (at < size) {
        if (!lfFound || lf < at) {
            const void* p = std::memchr(start + at, '\n', size - at);
            lf = p ? static_cast<std::size_t>(static_cast<const char*>(p) - start) : size;
            lfFound = true;
        }
        const void* q = std::memchr(start + at, '\r', lf - at);
        const std::size_t cr =
            q ? static_cast<std::size_t>(static_cast<const char*>(q) - start) : lf;
        const std::size_t end = std::min(cr, lf);
        Lines.push_back(text.substr(at, end - at));
        at = end + (cr + 1 == lf ? 2 : 1); // CR LF is one line end
    }
}

TFileBuffer::~TFileBuffer() {
    Clear();
}

void TFileBuffer::Clear() {
    if (Data) ::munmap(Data, Capacity);
    Data = nullptr;
    Size = Capacity = 0;
}

bool TFileBuffer::Grow(std::size_t capacity) {
    constexpr std::size_t kLargePage = 2u << 20;
    capacity = (capacity + kLargePage - 1) / kLargePage * kLargePage;
    void* p = Data ? ::mremap(Data, Capacity, capacity, MREMAP_MAYMOVE)
                   : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                            -1, 0);
    if (p == MAP_FAILED) return false;
    ::madvise(p, capacity, MADV_HUGEPAGE); // a hint: without it, ordinary pages
    Data = static_cast<char*>(p);
    Capacity = capacity;
    return true;
}

bool TFileBuffer::ReadFrom(int fd, std::size_t sizeHint) {
    for (;;) {
        if (Size == Capacity && !Grow(std::max(Size + sizeHint, Capacity * 2 + 1))) return false;
        const ssize_t r = ReadSome(fd, Data + Size, Capacity - Size);
        if (r < 0) return false;
        if (r == 0) return true;
        Size += static_cast<std::size_t>(r);
    }
}

std::string_view TIniFile::Keep(std::string line) {
    return NewLines.emplace_back(std::move(line)); // a deque never moves what it holds
}

bool TIniFile::HasKey(std::string_view section, std::string_view key) const {
    return FindValueLine(section, key) != nullptr;
}

const std::string_view* TIniFile::FindValueLine(std::string_view section,
                                                std::string_view key) const {
    bool inSection = false;
    for (const std::string_view& line : Lines) {
        std::string_view name, k, v;
        if (SectionName(line, name)) {
            if (inSection) return nullptr; // only the first section of that name counts
            inSection = SameName(name, section);
        } else if (inSection && KeyValue(line, k, v) && SameName(k, key)) {
            return &line;
        }
    }
    return nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
    const std::string_view* line = FindValueLine(section, key);
    if (!line) return std::string(def);
    std::string_view k, v;
    KeyValue(*line, k, v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t def) const {
    const std::string_view* line = FindValueLine(section, key);
    if (!line) return def;
    std::string_view k, v;
    KeyValue(*line, k, v);
    std::int32_t value = 0;
    return ParseProfileInteger(v, value) ? value : def;
}

bool TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    return WriteString(section, key, std::to_string(value));
}

bool TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    SetString(section, key, value);
    return Save();
}

void TIniFile::SetInteger(std::string_view section, std::string_view key, std::int32_t value) {
    SetString(section, key, std::to_string(value));
}

void TIniFile::SetString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string newValue = OneLine(value);
    std::string entry = std::string(key) + "=" + newValue;
    // Locate the section and, inside it, the key or the place after its last entry.
    std::size_t sectionLine = Lines.size();
    std::size_t insertAt = Lines.size();
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        std::string_view name, k, v;
        if (SectionName(Lines[i], name)) {
            if (sectionLine != Lines.size()) break; // end of our section
            if (SameName(name, section)) {
                sectionLine = i;
                insertAt = i + 1;
            }
        } else if (sectionLine != Lines.size()) {
            if (KeyValue(Lines[i], k, v) && SameName(k, key)) {
                Lines[i] = Keep(std::string(k) + "=" + newValue); // the key keeps its spelling
                return;
            }
            if (!Trim(Lines[i]).empty()) insertAt = i + 1;
        }
    }
    if (sectionLine == Lines.size()) {
        if (!Lines.empty() && !Trim(Lines.back()).empty()) Lines.emplace_back();
        std::string header = "[";
        header.append(section).append("]");
        Lines.push_back(Keep(std::move(header)));
        Lines.push_back(Keep(std::move(entry)));
    } else {
        Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(insertAt), Keep(std::move(entry)));
    }
}

// The one place the file's text is made: the byte-order mark when the file
// had one, then every line ended by CR LF. The text grows in buffer and is
// handed to take each time it reaches chunk bytes, and once at the end; take
// empties the buffer (or keeps it, when the whole text is wanted).
template <class TTake>
bool TIniFile::BuildText(std::string& buffer, std::size_t chunk, TTake&& take) const {
    buffer.clear();
    if (ByteOrderMark) buffer = kByteOrderMark;
    for (const std::string_view line : Lines) {
        buffer += line;
        buffer += "\r\n";
        if (buffer.size() >= chunk && !take(buffer)) return false;
    }
    return take(buffer);
}

bool TIniFile::WriteText(int fd) const {
    // Through one buffer of a megabyte: a huge file is never copied whole.
    constexpr std::size_t kChunk = 1 << 20;
    std::string buffer;
    buffer.reserve(kChunk + 4096);
    off_t offset = 0;
    return BuildText(buffer, kChunk, [&](std::string& part) {
        const bool ok = WriteAllAt(fd, part, offset);
        offset += static_cast<off_t>(part.size());
        part.clear();
        return ok;
    });
}

bool TIniFile::Save(TFileError* why) const {
    TFileError error;
    const bool saved = SaveTo(error);
    if (why) *why = error;
    return saved;
}

bool TIniFile::SaveTo(TFileError& error) const {
    const std::string target = FollowLinks(FilePath);
    // A read-only settings file stays untouched, as the profile API would leave it.
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        error.Problem = TFileProblem::NotAFile;
        error.Text = "not a regular file: " + target;
        return false;
    }
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        error.FromErrno(errno, target, "cannot write");
        if (old.st_uid != ::geteuid()) {
            error.Problem = TFileProblem::OtherOwner;
            error.Owner = old.st_uid;
        }
        return false;
    }
    if (ReplaceFileWith(
            target, [this](int fd) { return WriteText(fd); }, -1, error))
        return true;
    if (!exists) return false;
    std::string text; // the whole text, to know its size before a byte changes
    BuildText(text, std::string::npos, [](const std::string&) { return true; });
    const int failure = RewriteInPlace(target, text);
    if (failure == 0) {
        error = {};
        return true;
    }
    // The first reason stays unless the second says more (a full disk, a limit).
    if (error.Problem == TFileProblem::FolderLocked || error.Problem == TFileProblem::OtherOwner) {
        if (failure != EACCES && failure != EPERM) error.FromErrno(failure, target, "cannot write");
    }
    return false;
}

} // namespace zz
