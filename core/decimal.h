#pragma once
// A number as the settings file keeps it: plain decimal digits, at most
// fifteen of them, nothing else (no sign, no space).
#include <charconv>
#include <cstdint>
#include <string_view>

namespace zz {

inline bool ParseDecimal(std::string_view text, std::int64_t& value) {
    if (text.empty() || text.size() > 15) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

} // namespace zz
