#include "core/solve_tally.h"

#include <charconv>

namespace zz {
namespace {

bool ParseCount(std::string_view text, std::int64_t& value) {
    if (text.empty() || text.size() > 15) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

} // namespace

std::optional<TSolveTally> ParseSolveTally(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    TSolveTally tally;
    if (!ParseCount(text.substr(0, comma), tally.Solves) ||
        !ParseCount(text.substr(comma + 1), tally.Assisted) || tally.Assisted > tally.Solves)
        return std::nullopt;
    return tally;
}

std::string FormatSolveTally(const TSolveTally& tally) {
    return std::to_string(tally.Solves) + "," + std::to_string(tally.Assisted);
}

std::string CountSolve(const std::optional<std::string>& stored, bool hinted) {
    TSolveTally tally = stored ? ParseSolveTally(*stored).value_or(TSolveTally{}) : TSolveTally{};
    // A count at the top of its 15 digits stays there.
    constexpr std::int64_t kTop = 999999999999999;
    if (tally.Solves < kTop) {
        ++tally.Solves;
        if (hinted) ++tally.Assisted;
    }
    return FormatSolveTally(tally);
}

} // namespace zz
