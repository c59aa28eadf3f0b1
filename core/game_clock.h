#pragma once
// The clock of one game and the records kept of it: the clock runs from the
// X start to the completed rectangle and stands still while it is paused (the
// window minimised); the hints taken are the positions hinted; a completed
// game's time is kept as the start's best. Times are milliseconds of a
// monotonic clock that the caller reads and passes in, so the rules here need
// no clock of their own; nothing here knows of a window.
#include "core/file_names.h"
#include "core/puzzle_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Whether a game's time beats the best so far (none counts as beaten). A
// time of zero or less is no game's: it beats nothing.
inline bool IsNewBest(const std::optional<TBestTime>& best, std::int64_t ms) {
    return ms > 0 && (!best || ms < best->Ms);
}

// The settings file's sections of the best times, without hints and with.
using names::kBestTimeHintsSection;
using names::kBestTimeSection;
inline const char* BestTimeSection(int hints) {
    return hints > 0 ? kBestTimeHintsSection : kBestTimeSection;
}
// The key of the game's start in those sections: its code ("0601", "8103");
// a player's board numbers its starts from 9001 like every other, so its
// keys begin with the board's own name: "u1f2e3d4c-9001".
inline std::string BestTimeKey(const TPuzzleState& state) {
    const std::string code(StartCode(state));
    if (state.Board->Family() != TBoardFamily::Player) return code;
    return state.Board->Id() + "-" + code;
}

// A completed game's time against the start's best of its kind (with hints
// or without) as the settings file holds it (stored: the key's value in
// BestTimeSection(hints), nothing when there is none). Only the comparison:
// the caller reads and writes the file, and compares again with what the file
// holds when it writes, so that a better time kept meanwhile stays.
struct TCompletionRecord {
    std::int64_t Ms = 0;
    int Hints = 0;
    std::optional<std::int64_t> BestMs; // the best before this game, if any
    bool NewBest = false;
    std::optional<std::string> Stored; // with NewBest: the key's new value
};
TCompletionRecord KeepBestTime(const std::optional<std::string>& stored, std::int64_t ms,
                               int hints);

// A position of the game as the hints tell positions apart: the board's
// cells and which pieces are free.
struct TPositionKey {
    std::array<std::uint8_t, kGridSize> Cells{};
    std::array<std::uint8_t, kPieceCount> Status{};
    bool operator==(const TPositionKey&) const = default;
};
inline TPositionKey PositionOf(const TPuzzleState& state) {
    return {state.Cells, state.PieceStatus};
}

// One game from the X start to the completed rectangle: its clock and the
// positions the player asked a hint for. The owner tells it what the game is
// now (Follow) and when a hint is shown; it says when the game starts and
// when it is complete.
class TGameRecord {
public:
    enum class TStep { Nothing, Started, Completed };

    // The game as it is at one look.
    struct TLook {
        bool Playing = false;   // the X is on the board (else there is no game)
        bool Complete = false;  // every cell is filled
        bool Played = true;     // the position came by the player's own move, not
                                // by undo, redo or the analysis's showing
        bool Minimised = false; // the window is minimised now
    };

    // The game as it is now: no game (before the X start) puts the clock and
    // the hints back to nothing; the first look at a game played from its
    // start starts the clock, paused when the window is minimised now; the
    // first look at a board completed by a move of the player's stops it. A
    // game whose first look is a board reached by undo or redo, or a complete
    // one, was not played from its start: it is not timed, and its completion
    // is no record.
    TStep Follow(const TLook& look, std::int64_t now);
    // Whether this game is one the clock could not follow from its start.
    bool Untimed() const { return IsUntimed; }

    // A hint was shown at a position: true when it is the first at that
    // position (it counts), false when it was hinted before (shown again
    // without counting).
    bool HintShown(const TPositionKey& position);
    int Hints() const { return static_cast<int>(Hinted.size()); }

    void Pause(std::int64_t now) { Clock.Pause(now); }
    void Resume(std::int64_t now) { Clock.Resume(now); }
    const TGameClock& GameClock() const { return Clock; }
    // Whether the clock runs and so the shown time changes.
    bool Ticking() const { return Clock.Started() && !Clock.Finished() && !Clock.Paused(); }

private:
    TGameClock Clock;
    bool IsUntimed = false;
    std::vector<TPositionKey> Hinted;
};

// The hint's blink: shown and hidden in turn, every kBlinkStepMs, for
// kBlinkSteps steps from its start (about two seconds), then gone. Read at
// any moment of the caller's clock, so no timer decides what is shown.
class THintBlink {
public:
    static constexpr std::int64_t kBlinkStepMs = 250;
    static constexpr int kBlinkSteps = 8;
    void Start(std::int64_t now) {
        Since = now;
        Running = true;
    }
    void Stop() { Running = false; }
    // Whether it is still blinking at now (it stops for good once over).
    bool Blinking(std::int64_t now) const;
    // Whether the outline is shown at now.
    bool Shown(std::int64_t now) const;

private:
    std::int64_t Since = 0;
    bool Running = false;
};

// "m:ss" under an hour, "h:mm:ss" from there on; whole seconds, cut down.
std::string ClockText(std::int64_t ms);

} // namespace zz
