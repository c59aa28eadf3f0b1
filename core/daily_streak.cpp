#include "core/daily_streak.h"

#include "core/decimal.h"

#include <chrono>
#include <cstdio>

namespace zz {

namespace {

constexpr int kMaxStreakDays = 100000;

} // namespace

std::optional<int> DayNumberOf(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return {};
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return {};
    return static_cast<int>(std::chrono::sys_days{date}.time_since_epoch().count());
}

TCalendarDate DateOfDayNumber(int dayNumber) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{dayNumber}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

std::optional<TStreak> ParseStreak(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma != 8) return {};
    std::int64_t ymd = 0, count = 0;
    if (!ParseDecimal(text.substr(0, 8), ymd) || !ParseDecimal(text.substr(9), count)) return {};
    const std::optional<int> day =
        DayNumberOf(static_cast<int>(ymd / 10000), static_cast<int>(ymd / 100 % 100),
                    static_cast<int>(ymd % 100));
    if (!day || count < 1 || count > kMaxStreakDays) return {};
    return TStreak{*day, static_cast<int>(count)};
}

std::string FormatStreak(const TStreak& streak) {
    const TCalendarDate d = DateOfDayNumber(streak.LastDay);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d,%d", d.Year, d.Month, d.Day, streak.Days);
    return text;
}

std::optional<std::string> StreakAfterSolving(const std::optional<std::string>& stored, int day) {
    const std::optional<TStreak> before = stored ? ParseStreak(*stored) : std::nullopt;
    if (before && before->LastDay >= day) return {};
    TStreak after{day, 1};
    if (before && before->LastDay == day - 1 && before->Days < kMaxStreakDays)
        after.Days = before->Days + 1;
    return FormatStreak(after);
}

int StreakShown(const std::optional<std::string>& stored, int today) {
    const std::optional<TStreak> streak = stored ? ParseStreak(*stored) : std::nullopt;
    if (!streak || streak->LastDay < today - 1 || streak->LastDay > today) return 0;
    return streak->Days;
}

} // namespace zz
