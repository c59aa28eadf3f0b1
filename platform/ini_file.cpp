#include "platform/ini_file.h"

#include "platform/file_replace.h"

#include <cerrno>
#include <fcntl.h>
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
    std::string text;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char buffer[4096];
        for (;;) {
            const ssize_t r = ::read(fd, buffer, sizeof buffer);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            text.append(buffer, static_cast<std::size_t>(r));
        }
    }
    ::close(fd);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Lines.push_back(std::move(line));
        start = end + 1;
    }
}

const std::string* TIniFile::FindValueLine(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (const std::string& line : Lines) {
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
    const std::string* line = FindValueLine(section, key);
    if (!line) return std::string(def);
    std::string_view k, v;
    KeyValue(*line, k, v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t def) const {
    const std::string* line = FindValueLine(section, key);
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
                Lines[i] = std::string(k) + "=" + newValue; // the key keeps its spelling
                return Save();
            }
            if (!Trim(Lines[i]).empty()) insertAt = i + 1;
        }
    }
    if (sectionLine == Lines.size()) {
        if (!Lines.empty() && !Trim(Lines.back()).empty()) Lines.emplace_back();
        Lines.push_back("[" + std::string(section) + "]");
        Lines.push_back(entry);
    } else {
        Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    }
    return Save();
}

bool TIniFile::Save() const {
    std::string text;
    for (const std::string& line : Lines) {
        text += line;
        text += "\r\n";
    }
    // A read-only settings file stays untouched, as the profile API would leave it.
    struct stat old {};
    const bool exists = ::stat(FilePath.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || ::access(FilePath.c_str(), W_OK) != 0)) return false;

    // A whole new file takes the old one's place, keeping its permissions.
    std::string error;
    return ReplaceFile(FilePath, text, exists ? static_cast<int>(old.st_mode & 07777) : -1, error);
}

} // namespace zz
