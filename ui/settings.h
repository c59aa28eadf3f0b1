#pragma once
// The player's settings as the settings file ZOZID32.INI holds them: where
// the file and the current folder are, the player's name and the places of
// the dialogs and viewers. Read when the main window is created, written
// when it closes.
#include "core/file_names.h"
#include "core/puzzle_state.h"

#include <cstdint>
#include <string>

namespace zz {

// Every position read from the settings file is clamped to
// -kPositionLimit..kPositionLimit before anything is done with it: no
// desktop reaches that far, and it leaves room in the int range for the sums
// with window sizes, frames and scale factors that follow.
inline constexpr std::int32_t kPositionLimit = 1000000;

// The settings file's name in the current folder.
inline constexpr const char* kIniFileName = names::kIniFile;

// A screen position of a window (its left and top edge).
struct TWindowPos {
    std::int32_t Left = 0, Top = 0;
    bool operator==(const TWindowPos&) const = default;
};

// The dialogs' positions before the player first places them (the
// settings' defaults): such a dialog opens centred on the main window.
inline constexpr TWindowPos kRectDlgNeverPlaced{175, 120};
inline constexpr TWindowPos kUserDlgNeverPlaced{155, 140};
inline constexpr TWindowPos kAboutBoxNeverPlaced{150, 110};

struct TSettings {
    // The settings file by its name in the current directory, which the
    // game never leaves: a name relative to it works however deep the
    // folder, where a whole path could pass the system's length limit.
    std::string IniPath;
    std::string CurrentDir; // without a trailing separator; for messages
    // The settings file's whole path, as the player is told it.
    std::string ShownIniPath() const { return CurrentDir + "/" + IniPath; }
    TUserName UserName{}; // 20 Shift_JIS bytes padded with spaces, then a zero
    TWindowPos RectDlgPos, AnswerViewerPos, ShapeViewerPos, UserDlgPos, AboutBoxPos;

    std::string UserNameText() const { return zz::UserNameText(UserName); }
    void SetUserName(const std::string& sjisName) { UserName = FitUserName(sjisName); }
};

} // namespace zz
