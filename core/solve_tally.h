#pragma once
// How many times the player has completed a start, and how many of those
// games used a hint: the settings file's Solves section keeps, by the best
// times' key (BestTimeKey), "<solves>,<assisted>" in decimal. Only a timed
// completion with the status line on counts (as for the best times), and the
// count reaches the file together with a best time: the completions between
// two best times wait in the window until the next one is written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zz {

struct TSolveTally {
    std::int64_t Solves = 0;
    std::int64_t Assisted = 0; // solves with at least one hint
    bool operator==(const TSolveTally&) const = default;
};

// The value read back; nothing for a missing or strange one: not two
// decimal numbers of at most 15 digits with one comma, or more assisted
// solves than solves.
std::optional<TSolveTally> ParseSolveTally(std::string_view text);
std::string FormatSolveTally(const TSolveTally& tally);

// The stored value after more solves (added), or one more (hinted: it used a
// hint). A strange value counts as none and is replaced by a sound one; a
// count at the top of its 15 digits stays there.
std::string AddSolves(const std::optional<std::string>& stored, const TSolveTally& added);
inline std::string CountSolve(const std::optional<std::string>& stored, bool hinted) {
    return AddSolves(stored, {1, hinted ? 1 : 0});
}

} // namespace zz
