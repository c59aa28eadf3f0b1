#include "core/solve_tally.h"

#include "core/decimal.h"

#include <algorithm>

namespace zz {
std::optional<TSolveTally> ParseSolveTally(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    TSolveTally tally;
    if (!ParseDecimal(text.substr(0, comma), tally.Solves) ||
        !ParseDecimal(text.substr(comma + 1), tally.Assisted) || tally.Assisted > tally.Solves)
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
