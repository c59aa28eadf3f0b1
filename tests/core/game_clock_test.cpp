#include "core/game_clock.h"

#include "core/xstart.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace zz {
namespace {

TEST(GameClock, RunsFromStartToStopAndNotWhilePaused) {
    TGameClock clock;
    EXPECT_FALSE(clock.Started());
    EXPECT_EQ(clock.Elapsed(5000), 0);
    clock.Start(1000);
    EXPECT_EQ(clock.Elapsed(4500), 3500);
    clock.Pause(5000); // minimised for a minute
    EXPECT_EQ(clock.Elapsed(65000), 4000);
    clock.Pause(30000); // a second pause changes nothing
    clock.Resume(65000);
    EXPECT_EQ(clock.Elapsed(66000), 5000);
    clock.Stop(70000);
    EXPECT_TRUE(clock.Finished());
    EXPECT_EQ(clock.Elapsed(999999), 9000);
    clock.Stop(99999); // only a running clock stops
    EXPECT_EQ(clock.Elapsed(0), 9000);
    clock.Start(100000); // a new game from zero
    EXPECT_EQ(clock.Elapsed(100250), 250);
    clock.Reset();
    EXPECT_FALSE(clock.Started());
    EXPECT_EQ(clock.Elapsed(200000), 0);
}

TEST(GameClock, BestTimeValues) {
    struct TCase {
        const char* Text;
        bool WithHints;
        bool Valid;
        std::int64_t Ms;
        int Hints;
    };
    const TCase cases[] = {
        {"83450,0", false, true, 83450, 0}, {"91200,3", true, true, 91200, 3},
        {"91200,3", false, false, 0, 0},    {"83450,0", true, false, 0, 0},
        {"0,0", false, false, 0, 0},        {"", false, false, 0, 0},
        {"abc", false, false, 0, 0},        {"12,", false, false, 0, 0},
        {",0", false, false, 0, 0},         {"-5,0", false, false, 0, 0},
        {"12 ,0", false, false, 0, 0},      {"99999999999999999999,0", false, false, 0, 0},
        {"1000,0,0", false, false, 0, 0},
    };
    for (const TCase& c : cases) {
        const auto best = ParseBestTime(c.Text, c.WithHints);
        EXPECT_EQ(best.has_value(), c.Valid) << c.Text;
        if (best && c.Valid) {
            EXPECT_EQ(*best, (TBestTime{c.Ms, c.Hints})) << c.Text;
        }
    }
    EXPECT_EQ(FormatBestTime({91200, 3}), "91200,3");
    EXPECT_TRUE(IsNewBest(std::nullopt, 5));
    EXPECT_TRUE(IsNewBest(TBestTime{100, 0}, 99));
    EXPECT_FALSE(IsNewBest(TBestTime{100, 0}, 100));
    EXPECT_FALSE(IsNewBest(std::nullopt, 0)); // no game's time
}

TEST(GameClock, ClockText) {
    EXPECT_EQ(ClockText(0), "0:00");
    EXPECT_EQ(ClockText(59999), "0:59");
    EXPECT_EQ(ClockText(83450), "1:23");
    EXPECT_EQ(ClockText(3600000 + 61000), "1:01:01");
    EXPECT_EQ(ClockText(-5), "0:00");
}

// The game at one look: on the board (playing), complete, played to here
// (not undone or redone to), the window minimised.
TGameRecord::TLook Look(bool playing, bool complete = false, bool played = true,
                        bool minimised = false) {
    return {playing, complete, played, minimised};
}

TEST(GameRecord, TheClockFollowsTheGameFromTheXStartToTheCompletedBoard) {
    using TStep = TGameRecord::TStep;
    TGameRecord game;
    EXPECT_EQ(game.Follow(Look(false), 1000), TStep::Nothing); // no X yet
    EXPECT_FALSE(game.GameClock().Started());
    EXPECT_EQ(game.Follow(Look(true), 2000), TStep::Started);
    EXPECT_EQ(game.Follow(Look(true), 3000), TStep::Nothing); // once
    EXPECT_TRUE(game.Ticking());
    game.Pause(4000);
    EXPECT_FALSE(game.Ticking());
    game.Resume(9000);
    EXPECT_EQ(game.Follow(Look(true, true), 10000), TStep::Completed);
    EXPECT_EQ(game.GameClock().Elapsed(50000), 3000);
    EXPECT_EQ(game.Follow(Look(true, true), 11000), TStep::Nothing); // completed once
    EXPECT_FALSE(game.Ticking());
    // A new board: no game, then a new one from zero.
    game.Follow(Look(false), 12000);
    EXPECT_FALSE(game.GameClock().Started());
    // Started while minimised: it waits for the window to come back.
    EXPECT_EQ(game.Follow(Look(true, false, true, true), 13000), TStep::Started);
    EXPECT_EQ(game.GameClock().Elapsed(20000), 0);
    game.Resume(20000);
    EXPECT_EQ(game.GameClock().Elapsed(20500), 500);
}

// A complete board that was not played to its end is no completion: one
// reached by undo or redo, whether the clock runs or the game began there (a
// new board undone), and a game whose first look is already complete.
TEST(GameRecord, OnlyABoardPlayedToItsEndCompletesAGame) {
    using TStep = TGameRecord::TStep;
    const struct {
        const char* What;
        std::vector<TGameRecord::TLook> Looks; // one a second
        TStep Last;
        bool Timed;
    } cases[] = {
        {"played to its end", {Look(true), Look(true, true)}, TStep::Completed, true},
        {"redone to its end", {Look(true), Look(true, true, false)}, TStep::Nothing, true},
        {"redone, then the last piece played",
         {Look(true), Look(true, true, false), Look(true, false, false), Look(true, true)},
         TStep::Completed,
         true},
        {"a new board undone back to a complete one",
         {Look(false), Look(true, true, false)},
         TStep::Nothing,
         false},
        {"a new board undone to a game under way, then finished",
         {Look(false), Look(true, false, false), Look(true, true)},
         TStep::Nothing,
         false},
        {"complete at its first look", {Look(false), Look(true, true)}, TStep::Nothing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TGameRecord game;
        TStep step = TStep::Nothing;
        std::int64_t now = 0;
        for (const TGameRecord::TLook& look : c.Looks) step = game.Follow(look, now += 1000);
        EXPECT_EQ(step, c.Last);
        EXPECT_EQ(game.GameClock().Started(), c.Timed);
        EXPECT_EQ(game.Untimed(), !c.Timed);
        // No game (a new board) ends it either way; the next X starts a timed one.
        game.Follow(Look(false), now += 1000);
        EXPECT_EQ(game.Follow(Look(true), now += 1000), TStep::Started);
    }
}

TEST(GameRecord, HintsCountThePositionsHintedNotThePresses) {
    TPuzzleState s;
    s = GameOfRectangle(6);
    ApplyXStart(s, 1);
    TGameRecord game;
    game.Follow(Look(true), 0);
    const TPositionKey first = PositionOf(s);
    EXPECT_TRUE(game.HintShown(first));
    for (int i = 0; i < 19; ++i) EXPECT_FALSE(game.HintShown(first)); // H held down
    EXPECT_EQ(game.Hints(), 1);
    TPositionKey other = first;
    other.Status[0] = kUsed; // any other position counts again
    EXPECT_TRUE(game.HintShown(other));
    EXPECT_TRUE(game.HintShown(PositionOf(TPuzzleState{})));
    EXPECT_FALSE(game.HintShown(first)); // back where it was hinted: not again
    EXPECT_EQ(game.Hints(), 3);
    // A new game starts with none.
    game.Follow(Look(false), 0);
    EXPECT_EQ(game.Hints(), 0);
    game.Follow(Look(true), 0);
    EXPECT_TRUE(game.HintShown(first));
}

TEST(GameRecord, TheHintBlinksForTwoSecondsOnTheCallersClock) {
    THintBlink blink;
    EXPECT_FALSE(blink.Blinking(0));
    blink.Start(1000);
    const struct {
        std::int64_t At;
        bool Blinking, Shown;
    } cases[] = {{1000, true, true},   {1249, true, true},   {1250, true, false},
                 {1500, true, true},   {2750, true, false},  {2999, true, false},
                 {3000, false, false}, {90000, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(blink.Blinking(c.At), c.Blinking) << c.At;
        EXPECT_EQ(blink.Shown(c.At), c.Shown) << c.At;
    }
    blink.Start(5000);
    EXPECT_TRUE(blink.Shown(5100));
    blink.Stop();
    EXPECT_FALSE(blink.Blinking(5100));
}

// The comparison with the stored value: only a valid, better time of its
// kind replaces it; a damaged value counts as none; a time of zero (a board
// completed at the instant its clock started) replaces nothing.
TEST(GameRecord, ABestTimeIsReplacedOnlyByABetterOne) {
    const struct {
        const char* Stored; // nullptr: no value
        std::int64_t Ms;
        int Hints;
        bool NewBest;
        std::optional<std::int64_t> BestMs;
        const char* Kept; // the new value, or nullptr
    } cases[] = {
        {nullptr, 90000, 0, true, std::nullopt, "90000,0"},
        {"90000,0", 95000, 0, false, 90000, nullptr},
        {"90000,0", 90000, 0, false, 90000, nullptr},
        {"90000,0", 89999, 0, true, 90000, "89999,0"},
        {"90000,0", 0, 0, false, 90000, nullptr},
        {nullptr, 0, 0, false, std::nullopt, nullptr},
        {"4919,0", -5, 0, false, 4919, nullptr},
        {"12x,0", 70000, 0, true, std::nullopt, "70000,0"},
        {"0,0", 70000, 0, true, std::nullopt, "70000,0"},
        {"30000,2", 40000, 1, false, 30000, nullptr},
        {"30000,2", 20000, 3, true, 30000, "20000,3"},
        {"30000,0", 20000, 3, true, std::nullopt, "20000,3"}, // no value of its kind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Stored ? c.Stored : "none") + " vs " + std::to_string(c.Ms));
        const std::optional<std::string> stored =
            c.Stored ? std::optional<std::string>(c.Stored) : std::nullopt;
        const TCompletionRecord r = KeepBestTime(stored, c.Ms, c.Hints);
        EXPECT_EQ(r.NewBest, c.NewBest);
        EXPECT_EQ(r.BestMs, c.BestMs);
        EXPECT_EQ(r.Stored, c.Kept ? std::optional<std::string>(c.Kept) : std::nullopt);
    }
    EXPECT_STREQ(BestTimeSection(0), "BestTime");
    EXPECT_STREQ(BestTimeSection(2), "BestTimeHints");
}

} // namespace
} // namespace zz
