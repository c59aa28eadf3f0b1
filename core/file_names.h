#pragma once
// The names the player's folder holds, each written here once: the settings
// file and its sections, the files of saved shapes and the answer files.
// They are the old program's names and stay as they are.
#include <string_view>

namespace zz::names {

// ---- The settings file ------------------------------------------------------

inline constexpr char kIniFile[] = "ZOZID32.INI";
// Window and dialog positions.
inline constexpr char kPointSection[] = "Point";
// The player's name (key Name).
inline constexpr char kUserSection[] = "User";
inline constexpr char kNameKey[] = "Name";
// Display settings: the zoom, the status line and the language.
inline constexpr char kOptionSection[] = "Option";
inline constexpr char kZoomKey[] = "Zoom";
inline constexpr char kStatusLineKey[] = "StatusLine";
// The language chosen in the menu ("ja" or "en"), written only once chosen.
inline constexpr char kLanguageKey[] = "Language";
// The best times by start code, without and with hints.
inline constexpr char kBestTimeSection[] = "BestTime";
inline constexpr char kBestTimeHintsSection[] = "BestTimeHints";
// The puzzle of the day: the days solved in a row ("<yyyymmdd>,<days>").
inline constexpr char kDailySection[] = "DailyPuzzle";
inline constexpr char kStreakKey[] = "Streak";
// How many times each start was completed, and how many of those with a hint
// (core/solve_tally.h), by the best times' key.
inline constexpr char kSolvesSection[] = "Solves";

// ---- Saved shapes -----------------------------------------------------------

// One file a start, QUINW<rows>_<start>.ANS (core/xstart.cpp), and one for
// every start of 20x3.
inline constexpr std::string_view kShapeFilePrefix = "QUINW", kShapeFileSuffix = ".ANS";
inline constexpr char kShapeFile20x3[] = "ZOZID320.ANS";

// ---- Answer files -------------------------------------------------------------

// Every solution of a rectangle, by RectKind 3..6.
inline constexpr const char* kAnswerFiles[4] = {"BQUIN320.DAT", "BQUIN415.DAT", "BQUIN512.DAT",
                                                "BQUIN610.DAT"};
inline constexpr std::string_view kAnswerFilePrefix = "BQUIN", kAnswerFileSuffix = ".DAT";
constexpr const char* AnswerFileOf(int rectKind) {
    return rectKind >= 3 && rectKind <= 6 ? kAnswerFiles[rectKind - 3] : nullptr;
}

// ---- The player's boards -------------------------------------------------------

// Text, UTF-8: a board a line (store/board_file.h).
inline constexpr char kBoardsFile[] = "ZOZID32.BRD";

// Whether a file name is one of the game's own files above.
constexpr bool IsGameFile(std::string_view name) {
    const auto framed = [name](std::string_view head, std::string_view tail) {
        return name.size() >= head.size() + tail.size() && name.starts_with(head) &&
               name.ends_with(tail);
    };
    return name == kIniFile || name == kShapeFile20x3 || name == kBoardsFile ||
           framed(kShapeFilePrefix, kShapeFileSuffix) ||
           framed(kAnswerFilePrefix, kAnswerFileSuffix);
}

} // namespace zz::names
