// The puzzle of the day: the day's position loaded like any other (undone
// like a move), and the streak of days solved in a row, kept in the settings
// file and merged there under its lock, so two copies of the game that
// solve it the same day count it once.
#include "core/daily_streak.h"
#include "core/file_names.h"
#include "platform/ini_file.h"
#include "solve/daily_puzzle.h"
#include "ui/main_form.h"

namespace zz {

namespace {

// The streak the settings file holds now.
std::optional<std::string> StoredStreak(const std::string& iniPath) {
    const TIniFile ini(iniPath);
    std::string value = ini.ReadString(names::kDailySection, names::kStreakKey, "");
    if (value.empty()) return std::nullopt;
    return value;
}

} // namespace

void TMainForm::PlayDailyPuzzle() {
    const TLocalTime now = Services.Now();
    const std::optional<int> day = DayNumberOf(now.Year, now.Month, now.Day);
    if (!day) return;
    const TPuzzleState puzzle = DailyPuzzle(*day);
    LoadPosition(puzzle);
    if (!(State == puzzle)) return; // refused: a piece is carried
    Daily = TDailyGame{*day, puzzle};
    const TCalendarDate date = DateOfDayNumber(*day);
    QString text = tr("今日のパズル %1/%2").arg(date.Month).arg(date.Day);
    if (const int days = StreakShown(StoredStreak(Settings.IniPath), *day); days > 0)
        text += tr("　連続 %1 日").arg(days);
    SetMessage(text);
}

// After each input while the day's puzzle may be on the board: solved by the
// player's own moves (not shown by the analysis, not reached by undo or
// redo), with the given pieces where the puzzle put them, it counts.
void TMainForm::FollowDaily() {
    if (!GameComplete(State) || Play.Travelled || Play.BeforeAnalysis) return;
    const TPuzzleState& given = Daily->Given;
    if (State.Board != given.Board) return;
    for (std::size_t i = 0; i < given.Cells.size(); ++i)
        if (given.Cells[i] != kEmptyCell && given.Cells[i] != State.Cells[i]) return;
    const int day = Daily->Day;
    Daily.reset();
    DailyWrite = SettingsFile->MergeNow(
        names::kDailySection, names::kStreakKey,
        [day](const TSettingValue& stored) { return StreakAfterSolving(stored, day); });
    DailyDay = day;
}

// The streak's write is done: what the file held before it tells the run.
void TMainForm::DailyWritten(const std::optional<std::string>& before, bool written, bool failed) {
    if (!written) {
        if (failed) SetMessage(tr("今日のパズルの記録を保存できませんでした"));
        return;
    }
    const std::optional<std::string> after = StreakAfterSolving(before, DailyDay);
    const std::optional<TStreak> streak = ParseStreak(after ? *after : before.value_or(""));
    if (!after) {
        SetMessage(tr("今日のパズルは解いてあります"));
        return;
    }
    SetMessage(tr("今日のパズル完成！　連続 %1 日").arg(streak ? streak->Days : 1));
}

} // namespace zz
