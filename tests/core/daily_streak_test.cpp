// The puzzle of the day's streak: dates, the stored value and the run of days.
#include "core/daily_streak.h"

#include <gtest/gtest.h>

namespace zz {
namespace {

TEST(DailyStreak, DayNumbersFollowTheCalendar) {
    EXPECT_EQ(DayNumberOf(1970, 1, 1), 0);
    EXPECT_EQ(DayNumberOf(2026, 12, 18), 20805);
    EXPECT_EQ(DayNumberOf(2024, 2, 29), *DayNumberOf(2024, 2, 28) + 1);
    EXPECT_EQ(DayNumberOf(2025, 3, 1), *DayNumberOf(2025, 2, 28) + 1);
    EXPECT_EQ(DayNumberOf(2025, 2, 29), std::nullopt);
    EXPECT_EQ(DayNumberOf(2026, 13, 1), std::nullopt);
    EXPECT_EQ(DayNumberOf(0, 1, 1), std::nullopt);
    EXPECT_EQ(DateOfDayNumber(20805), (TCalendarDate{2026, 12, 18}));
    EXPECT_EQ(DateOfDayNumber(-1), (TCalendarDate{1969, 12, 31}));
}

TEST(DailyStreak, StoredValuesReadBackOrCountAsNone) {
    const int day = *DayNumberOf(2026, 12, 18);
    EXPECT_EQ(ParseStreak("20261218,5"), (TStreak{day, 5}));
    EXPECT_EQ(FormatStreak({day, 5}), "20261218,5");
    for (const char* strange : {"", "20261218", "20261218,", "20261218,0", "20261218,-1",
                                "20261318,3", "20250229,1", "2026121,3", "202612180,3",
                                "20261218,3x", " 20261218,3", "20261218,100001", "abcdefgh,1"})
        EXPECT_EQ(ParseStreak(strange), std::nullopt) << strange;
}

TEST(DailyStreak, SolvingExtendsStartsOrKeepsTheRun) {
    const int day = *DayNumberOf(2026, 12, 18);
    struct TCase {
        std::optional<std::string> Stored;
        int Day;
        std::optional<std::string> After;
    };
    const TCase cases[] = {
        {std::nullopt, day, "20261218,1"}, // the first day solved
        {"20261217,4", day, "20261218,5"}, // the day after: one more
        {"20261216,4", day, "20261218,1"}, // a day missed: a new run
        {"20261218,5", day, std::nullopt}, // solved again the same day: counts once
        {"20261219,2", day, std::nullopt}, // a later day already solved: kept
        {"garbage", day, "20261218,1"},    // a strange value is no streak
        {"20241231,9", *DayNumberOf(2025, 1, 1), "20250101,10"}, // over a year's end
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StreakAfterSolving(c.Stored, c.Day), c.After) << c.Stored.value_or("(none)");
}

TEST(DailyStreak, TheRunShownEndsTheDayAfterAMissedDay) {
    const int day = *DayNumberOf(2026, 12, 18);
    EXPECT_EQ(StreakShown("20261218,5", day), 5);
    EXPECT_EQ(StreakShown("20261217,5", day), 5); // today's may still come
    EXPECT_EQ(StreakShown("20261216,5", day), 0);
    EXPECT_EQ(StreakShown("20261219,5", day), 0); // the clock went back
    EXPECT_EQ(StreakShown(std::nullopt, day), 0);
    EXPECT_EQ(StreakShown("x", day), 0);
}

} // namespace
} // namespace zz
