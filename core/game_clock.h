#pragma once
// The clock of one game and the best times: the clock runs from the X start
// to the completed rectangle and stands still while it is paused (the window
// minimised). Times are milliseconds of a monotonic clock that the caller
// reads and passes in, so the rules here need no clock of their own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zz {

class TGameClock {
public:
    // From zero, running (also when paused before: a new game starts shown).
    void Start(std::int64_t now);
    // The game is over: the time stays as it is from now on.
    void Stop(std::int64_t now);
    // Back to no game at all.
    void Reset();
    // Minimised and back: the time between does not count.
    void Pause(std::int64_t now);
    void Resume(std::int64_t now);

    std::int64_t Elapsed(std::int64_t now) const;
    bool Started() const { return Phase != TPhase::Idle; }
    bool Finished() const { return Phase == TPhase::Finished; }
    bool Paused() const { return IsPaused; }

private:
    enum class TPhase { Idle, Running, Finished };
    TPhase Phase = TPhase::Idle;
    bool IsPaused = false;
    std::int64_t Counted = 0; // time counted up to Since
    std::int64_t Since = 0;   // when the clock last started to run
};

// A best time as the settings file keeps it: "<milliseconds>,<hints>".
struct TBestTime {
    std::int64_t Ms = 0;
    int Hints = 0;
    bool operator==(const TBestTime&) const = default;
};

// The value read back; nothing for a missing or damaged one (not two
// non-negative decimal numbers with a comma, a time of zero, or a number of
// hints that does not belong: withHints wants at least one, else none).
std::optional<TBestTime> ParseBestTime(std::string_view text, bool withHints);
std::string FormatBestTime(const TBestTime& best);

// Whether a game's time beats the best so far (none counts as beaten).
inline bool IsNewBest(const std::optional<TBestTime>& best, std::int64_t ms) {
    return !best || ms < best->Ms;
}

// "m:ss" under an hour, "h:mm:ss" from there on; whole seconds, cut down.
std::string ClockText(std::int64_t ms);

} // namespace zz
