#pragma once
// The puzzle of the day's streak: the days solved in a row, as the settings
// file keeps it ("<yyyymmdd>,<days>": the last day solved and the run of
// days up to it). Days are numbered from 1970-01-01 (day 0) of the local
// calendar; nothing here reads a clock.
#include <optional>
#include <string>
#include <string_view>

namespace zz {

// The day number of a calendar date, and back. Dates outside the years
// 1..9999 or that do not exist (the 30th of February) give nothing.
std::optional<int> DayNumberOf(int year, int month, int day);
struct TCalendarDate {
    int Year = 1970, Month = 1, Day = 1;
    bool operator==(const TCalendarDate&) const = default;
};
TCalendarDate DateOfDayNumber(int dayNumber);

struct TStreak {
    int LastDay = 0; // day number of the last day solved
    int Days = 0;    // days solved in a row up to it, at least 1
    bool operator==(const TStreak&) const = default;
};

// The stored value read back; nothing for a missing or strange one (not a
// real date of eight digits, a comma and a count of 1..100000 days).
std::optional<TStreak> ParseStreak(std::string_view text);
std::string FormatStreak(const TStreak& streak);

// The puzzle of day `day` was solved: the streak to store, or nothing when
// the stored one stays (that day, or a later one, was solved already, so a
// second solve never counts twice). The day after the last one solved adds
// one; any other day starts a new run of 1. A strange stored value counts
// as no streak.
std::optional<std::string> StreakAfterSolving(const std::optional<std::string>& stored, int day);

// The run of days to show on `today`: the stored streak while it can still
// go on (its last day is today or yesterday), else 0.
int StreakShown(const std::optional<std::string>& stored, int today);

} // namespace zz
