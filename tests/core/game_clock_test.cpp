#include "core/game_clock.h"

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

} // namespace
} // namespace zz
