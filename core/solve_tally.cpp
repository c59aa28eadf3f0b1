#include "core/solve_tally.h"

#include <algorithm>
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

std::string AddSolves(const std::optional<std::string>& stored, const TSolveTally& added) {
    TSolveTally tally = stored ? ParseSolveTally(*stored).value_or(TSolveTally{}) : TSolveTally{};
    constexpr std::int64_t kTop = 999999999999999;
    const std::int64_t room = kTop - tally.Solves;
    const std::int64_t solves = std::clamp<std::int64_t>(added.Solves, 0, room);
    tally.Solves += solves;
    tally.Assisted += std::clamp<std::int64_t>(added.Assisted, 0, solves);
    return FormatSolveTally(tally);
}

} // namespace zz
