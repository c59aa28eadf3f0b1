#include "core/game_clock.h"

#include "core/rect_config.h"
#include "core/xstart.h"
#include "platform/ini_file.h"
#include "tests/support/test_dir.h"

#include <gtest/gtest.h>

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
}

TEST(GameClock, ClockText) {
    EXPECT_EQ(ClockText(0), "0:00");
    EXPECT_EQ(ClockText(59999), "0:59");
    EXPECT_EQ(ClockText(83450), "1:23");
    EXPECT_EQ(ClockText(3600000 + 61000), "1:01:01");
    EXPECT_EQ(ClockText(-5), "0:00");
}

TEST(GameRecord, TheClockFollowsTheGameFromTheXStartToTheCompletedBoard) {
    using TStep = TGameRecord::TStep;
    TGameRecord game;
    EXPECT_EQ(game.Follow(false, false, false, 1000), TStep::Nothing); // no X yet
    EXPECT_FALSE(game.GameClock().Started());
    EXPECT_EQ(game.Follow(true, false, false, 2000), TStep::Started);
    EXPECT_EQ(game.Follow(true, false, false, 3000), TStep::Nothing); // once
    EXPECT_TRUE(game.Ticking());
    game.Pause(4000);
    EXPECT_FALSE(game.Ticking());
    game.Resume(9000);
    EXPECT_EQ(game.Follow(true, true, false, 10000), TStep::Completed);
    EXPECT_EQ(game.GameClock().Elapsed(50000), 3000);
    EXPECT_EQ(game.Follow(true, true, false, 11000), TStep::Nothing); // completed once
    EXPECT_FALSE(game.Ticking());
    // A new board: no game, then a new one from zero.
    game.Follow(false, false, false, 12000);
    EXPECT_FALSE(game.GameClock().Started());
    // Started while minimised: it waits for the window to come back.
    EXPECT_EQ(game.Follow(true, false, true, 13000), TStep::Started);
    EXPECT_EQ(game.GameClock().Elapsed(20000), 0);
    game.Resume(20000);
    EXPECT_EQ(game.GameClock().Elapsed(20500), 500);
}

TEST(GameRecord, HintsCountThePositionsHintedNotThePresses) {
    TPuzzleState s;
    s.RectKind = 6;
    InitRectangle(s);
    ApplyXStart(s, 1);
    TGameRecord game;
    game.Follow(true, false, false, 0);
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
    game.Follow(false, false, false, 0);
    EXPECT_EQ(game.Hints(), 0);
    game.Follow(true, false, false, 0);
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

TEST(GameRecord, BestTimesAreKeptPerStartAndKind) {
    test::TTempDir dir;
    test::WriteFileBytes("ZOZID32.INI", "[BestTime]\r\n0602=12x,0\r\n");
    const auto keep = [](const char* code, std::int64_t ms, int hints) {
        return KeepBestTime("ZOZID32.INI", code, ms, hints);
    };
    TCompletionRecord r = keep("0601", 90000, 0);
    EXPECT_TRUE(r.NewBest);
    EXPECT_FALSE(r.BestMs);
    r = keep("0601", 95000, 0); // slower: the best stays and is said
    EXPECT_FALSE(r.NewBest);
    EXPECT_EQ(r.BestMs, 90000);
    r = keep("0601", 30000, 2); // faster with hints: a best of its own kind
    EXPECT_TRUE(r.NewBest);
    EXPECT_FALSE(r.BestMs);
    r = keep("0602", 70000, 0); // a damaged value counts as none and is replaced
    EXPECT_TRUE(r.NewBest);
    EXPECT_TRUE(r.Saved);
    const TIniFile ini("ZOZID32.INI");
    EXPECT_EQ(ini.ReadString(kBestTimeSection, "0601", ""), "90000,0");
    EXPECT_EQ(ini.ReadString(kBestTimeHintsSection, "0601", ""), "30000,2");
    EXPECT_EQ(ini.ReadString(kBestTimeSection, "0602", ""), "70000,0");
}

} // namespace
} // namespace zz
